// The polyrhythm page's beat grids: their shape, the pad toggles and the beat highlight.

#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"

#include <cmath>

using MetronomeBeatMath::padBit;

// Shapes one grid from the settings and copies the stored pattern into its pads; polyGrid picks
// the poly beat's settings instead of the main ones. The beats-only setting applies to the main
// grid alone.
void MetroPolyrhythmConfigView::configureBeatGrid (BeatToggleGrid& grid, bool polyGrid)
{
    const auto& c = settings();
    const int code = polyGrid ? c.polymetercode : c.metro_meter_code;
    const bool beatsOnly = polyGrid ? false : c.met_use_beats_only;
    const auto beatMask = polyGrid ? c.polybeatmask : c.mainBeatMask;
    const auto accentMask = polyGrid ? c.polyaccentmask : c.mainAccentMask;

    // A non-zero meter code decides the beat count; with code 0 the plain count setting is used.
    // The limit below matches the 64-bit masks and guarantees at least one pad, hence at least one
    // row.
    int beats = code != 0 ? QuorAudio::RhythmVocabulary::meterCodeBeatCount (code)
                          : (polyGrid ? c.polybeats_per_bar : c.met_top_count);
    beats = juce::jlimit (1, 64, beats);

    grid.setNumberOfPads (beats);
    if (code != 0 && ! beatsOnly && beats <= 13)
        grid.setGroupingForMeter (code, beats);
    else
    {
        // Rows of eight with the rest in the last one: 20 beats give 3 rows of 8, 8 and (19 % 8) +
        // 1 = 4. Taking 1 off before the remainder makes 16 beats end in a full row of 8, not an
        // empty one.
        const int rows = (int) std::ceil (beats * 0.125);
        grid.setNumberOfSegments (rows);
        for (int r = 0; r < rows; ++r)
            grid.setSegmentSize (r < rows - 1 ? 8 : ((beats - 1) % 8) + 1, r);
    }
    grid.updateGrid (false);

    for (int i = 0; i < grid.getNumberOfPads(); ++i)
    {
        auto* pad = grid.getPad (i);
        if (pad == nullptr)
            continue;
        const bool on = (beatMask & padBit (i)) != 0, accented = (accentMask & padBit (i)) != 0;
        if (pad->on != on || pad->accent != accented)
        {
            pad->on = on;
            pad->accent = accented;
            grid.refreshPad (i);
        }
        pad->label.setText (juce::String::formatted ("%d", i + 1), juce::dontSendNotification);
    }
    grid.repaint();
}

// Steps one pad through off, plain beat, accented beat and back to off, writing straight into the
// settings through the mask references.
void MetroPolyrhythmConfigView::toggleBeat (int pad, bool polyGrid)
{
    auto& c = settings();
    auto& beatMask = polyGrid ? c.polybeatmask : c.mainBeatMask;
    auto& accentMask = polyGrid ? c.polyaccentmask : c.mainAccentMask;
    const auto bit = padBit (pad);   // pads past the 64-bit masks carry no pattern
    if (bit == 0)
        return;

    if ((beatMask & bit) == 0)
    {
        // A beat switched on starts plain, so an accent bit left in the settings for a silent pad
        // is dropped here.
        beatMask |= bit;
        accentMask &= ~bit;
    }
    else if ((accentMask & bit) == 0)
        accentMask |= bit;
    else
    {
        beatMask &= ~bit;
        accentMask &= ~bit;
    }

    // The masks are already changed at this point, so the callback, the metronome and the page
    // refresh that follow work from the new pattern.
    if (onSettingsApplied)
        onSettingsApplied();
    reapplyToMetronome();
    if (auto* b = bridge())
        b->notifyMetronomeStateChanged();
    updateFromSettings();
}

// Returns false for a grid that is not one of this page's two, leaving the settings alone.
bool MetroPolyrhythmConfigView::beatToggleGridPressed (BeatToggleGrid& grid, int pad, const juce::MouseEvent&)
{
    if (&grid != &beatGridA && &grid != &beatGridB)
        return false;
    toggleBeat (pad, &grid == &beatGridB);
    return true;
}

bool MetroPolyrhythmConfigView::beatToggleGridDragged (BeatToggleGrid& grid, int, int toPad, const juce::MouseEvent& e)
{
    // A drag counts as a press on the pad it enters, so that pad moves on by one state.
    return beatToggleGridPressed (grid, toPad, e);
}

//==============================================================================
void MetroPolyrhythmConfigView::startHighlightTimer()
{
    startTimer (highlightTimerId, settings().metro_meter == 1 ? 20 : 50);
}

void MetroPolyrhythmConfigView::timerCallback (int timerID)
{
    if (timerID == highlightTimerId)
        updateBeatHighlights();
}

// The timer stops first, so no later tick lights a pad again after the loop has cleared both
// grids.
void MetroPolyrhythmConfigView::clearBeatHighlights()
{
    stopTimer (highlightTimerId);
    for (auto* grid : { &beatGridA, &beatGridB })
        for (int i = 0; i < grid->getNumberOfPads(); ++i)
            if (auto* pad = grid->getPad (i); pad != nullptr && (pad->highlighted || pad->highlightAlternate))
            {
                pad->highlighted = false;
                pad->highlightAlternate = false;
                grid->refreshPad (i);
            }
}

namespace
{
/** Lights pad `lit` of the first n pads (none for -1), redrawing only pads that change. */
void lightPads (BeatToggleGrid& grid, int n, int lit, bool silenced)
{
    for (int i = 0; i < juce::jmin (n, grid.getNumberOfPads()); ++i)
        if (auto* pad = grid.getPad (i))
        {
            const bool h = i == lit;
            // The silenced flag goes to each of the first n pads, not just the lit one, so muting
            // changes the look of the whole bar.
            if (pad->highlighted != h || pad->highlightAlternate != silenced)
            {
                pad->highlighted = h;
                pad->highlightAlternate = silenced;
                grid.refreshPad (i);
            }
        }
}

void unlightPad (BeatToggleGrid& grid)
{
    if (auto* pad = grid.getPad (0); pad != nullptr && (pad->highlighted || pad->highlightAlternate))
    {
        pad->highlighted = false;
        pad->highlightAlternate = false;
        grid.refreshPad (0);
    }
}
} // namespace

// One highlight tick: gathers bar position, beat counts and latency, lets the highlight object
// decide, then applies its step to the grids. Without a metronome, a bridge or a running audio
// device the pads stay as they are.
void MetroPolyrhythmConfigView::updateBeatHighlights()
{
    auto* metronome = context.metronome();
    auto* b = bridge();
    if (metronome == nullptr || b == nullptr || ! b->isAudioDeviceRunning())
        return;

    const auto& c = settings();
    const float bpm = (float) (metronome->tempo.load() * metronome->tempoRatio.load());
    // A tempo of zero or less falls back to 0.5 s per beat, that is 120 bpm, which keeps the
    // latency division below finite.
    const float secondsPerBeat = bpm > 0.0f ? 60.0f / bpm : 0.5f;

    PolyBeatHighlight::Input in;
    // Latency is turned from seconds into beats: 0.1 s at 120 bpm is 0.1 / 0.5 = 0.2 beats.
    in.latencyBeats = (outputLatencySeconds ? outputLatencySeconds() : 0.0) / secondsPerBeat;
    in.running = b->isMetronomeRunning();
    const bool countInSounding = metronome->countInEnabled.load() && metronome->inCountIn.load();
    if (in.running)
    {
        // During a count-in both grids count its beats, whatever the bar's own meters are.
        in.countA = countInSounding ? metronome->countInBeats.load() : metronome->beatsPerBar.load();
        in.countB = countInSounding ? metronome->countInBeats.load() : metronome->polyBeats.load();
        in.polyOn = metronome->polyBeatsOn.load();
    }
    else
    {
        in.countA = c.metro_meter;
        in.countB = c.polybeats_per_bar;
        in.polyOn = c.polybeat_enabled;
    }

    // The bar phase runs down, so 1 minus it is the part already played. At phase 0.75 a bar of 4
    // against 3 stands at 1.0 on grid A and 0.75 on grid B.
    const double played = 1.0 - metronome->barPhase.load();
    in.posA = played * metronome->beatsPerBar.load();
    in.posB = played * metronome->polyBeats.load();

    // Pulses grouped in threes: a 12-pulse bar shows 4 beats.
    const int s = c.metro_subdiv_code;
    // Count and position are divided together so that they stay in the same unit. A count below 3
    // becomes 0 here, which the jmax (1, ...) further down turns back into one pad.
    if (s == 460 || s == 465 || s == 468)
    {
        in.countA /= 3;
        in.posA /= 3.0;
    }
    in.showBeat = ! countInSounding && c.metro_curr_beat;

    const auto step = highlight.tick (in);
    if (step.relight)
    {
        const bool silenced = metronome->barMuted.load() || metronome->beatMuted.load();
        lightPads (beatGridA, juce::jmax (1, in.countA), step.padA, silenced);
        if (in.polyOn)
            lightPads (beatGridB, juce::jmax (1, in.countB), step.padB, silenced);
    }
    if (step.unlightA)
        unlightPad (beatGridA);
    if (step.unlightB)
        unlightPad (beatGridB);
}
