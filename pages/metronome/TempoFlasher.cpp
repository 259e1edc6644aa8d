/*
 * Polls the metronome on a 20 ms timer and flashes the whole component when a new beat begins.
 * Each timer call takes a snapshot with readInputs, tick compares its beat with the last one and
 * sets the flash flags, and paint turns these into a colour. A new flash also runs
 * updateFromSettings, which re-reads the settings and stops the timer if the metronome is no
 * longer running or the beat flash is switched off.
 */
#include "pages/metronome/TempoFlasher.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/Metronome.h"

#include <cmath>

TempoFlasher::TempoFlasher (ViewContext c) : context (c)
{
    setName ("tempoFlasher");
    setComponentID ("tempoFlasher");
    setInterceptsMouseClicks (false, false);
}

TempoFlasher::~TempoFlasher()
{
    stopTimer();
}

void TempoFlasher::updateFromSettings()
{
    const auto& config = context.config();
    barFlashesOnly = config.metro_visual_bar;
    auto* bridge = context.controller();
    const bool running = bridge != nullptr && bridge->isMetronomeRunning();
    setActive (running && config.metro_visual_beat);
    repaint();
}

void TempoFlasher::setActive (bool shouldBeActive)
{
    active = shouldBeActive;

    if (active && context.config().metro_visual_beat)
    {
        startTimer (20);
    }
    else
    {
        // The timer is what ends a flash, so the flags are cleared by hand before it stops.
        clearFlash();
        stopTimer();
    }

    repaint();
}

void TempoFlasher::clearFlash()
{
    beatFlash = accentFlash = false;
    flashEndTime = 0;
}

TempoFlasher::Inputs TempoFlasher::readInputs (const ViewContext& context)
{
    Inputs in;
    const auto& config = context.config();
    in.visualBeat = config.metro_visual_beat;
    in.mainBeatsPerBar = config.metro_meter;
    in.meterCode = config.metro_meter_code;
    in.subdivisionCode = config.metro_subdiv_code;
    in.syncOffsetSeconds = config.avsync_offset;
    in.accentAllowed = context.config().getCurrentMetronomePresetGroup().accent_allowed;

    if (auto* bridge = context.controller())
    {
        in.deviceRunning = bridge->isAudioDeviceRunning();
        in.latencySeconds = config.ableton_link_enabled ? 0.0 : bridge->getAudioEngineHost().deviceLatencySeconds;
    }

    if (auto* metronome = context.metronome())
    {
        in.metronomeExists = true;
        in.running = metronome->running;
        in.countInActive = metronome->countInEnabled && metronome->inCountIn;
        in.countInBeats = metronome->countInLength;
        in.metronomeBeatsPerBar = metronome->beatsPerBar;
        in.tempo = metronome->tempo;
        in.remainingBarFraction = metronome->barPhase;   // 1 at the downbeat, falling to 0
        in.beatScale = metronome->beatScale;
        in.barSilenced = metronome->barMuted;
        in.beatSilenced = metronome->beatMuted;

        // The muted beats as the audio thread plays them (a preset sequence changes them).
        in.mutedBeats = metronome->getPlayedSilentBeats();
    }

    return in;
}

bool TempoFlasher::isGroupedBeat (int meterCode, int t) noexcept
{
    switch (meterCode)
    {
        // For code 402 the groups start at beats 0, 3 and 5; a code not listed lets every beat
        // through.
        case 300: case 301: case 302: case 303: return t % 3 == 0;
        case 400: return t == 0 || t == 3;
        case 401: return t == 0 || t == 2;
        case 402: return t == 0 || t == 3 || t == 5;
        case 403: return t == 0 || t == 2 || t == 4;
        case 404: return t == 0 || t == 2 || t == 5;
        default:  return true;
    }
}

bool TempoFlasher::tick (const Inputs& in, juce::uint32 now)
{
    if (! in.visualBeat || ! in.deviceRunning || ! in.metronomeExists)
        return false;

    // The signed difference stays right when the millisecond counter wraps: an end time of
    // 0xFFFFFFFE and a now of 3 give 5. Zero means that no flash is pending.
    if (flashEndTime != 0 && (juce::int32) (now - flashEndTime) >= 0)
    {
        clearFlash();
        repaint();
        return false;
    }

    // No tempo yet (nothing applied): no beats to find.
    if (! (in.tempo > 0.0) || ! std::isfinite (in.tempo))
        return false;

    const float secondsPerBeat = 60.0f / (float) in.tempo;
    const double latencyBeats = in.latencySeconds / secondsPerBeat;
    const double syncBeats = in.syncOffsetSeconds / secondsPerBeat;

    int b = in.running ? (in.countInActive ? in.countInBeats : in.metronomeBeatsPerBar)
                       : in.mainBeatsPerBar;
    // The phase counts down, so 0.75 left of a 4-beat bar is position 1.
    double r = (1.0 - in.remainingBarFraction) * in.metronomeBeatsPerBar;

    if (in.subdivisionCode == 460 || in.subdivisionCode == 465 || in.subdivisionCode == 468)
    {
        b /= 3;
        r /= 3.0;
    }

    const int n = juce::jmax (b, 1);
    const double offset = syncBeats + (lastBeat == -2 ? 0.0 : latencyBeats);

    // Just after the downbeat the heard beat still belongs to the previous bar: position 0.02 with
    // offset 0.04 in 4 beats becomes 3.98, which is beat 3.
    if (r < offset)
        r += n;
    r -= offset;

    const int t = (((int) std::floor (r)) % n + n) % n;

    // A beat flashes once. In a one-beat bar the number stays 0, so a position that fell back
    // marks the new beat.
    if (t == lastBeat && (n != 1 || r > lastBeatPosition))
    {
        lastBeatPosition = r;
        return false;
    }

    // Stays set until a flash uses it, so a muted downbeat passes its accent to the next beat that
    // flashes.
    if (t == 0)
        barStart = true;

    bool flashes = ! (in.barSilenced || in.beatSilenced);

    if (flashes && in.beatScale > 1.0)
        flashes = isGroupedBeat (in.meterCode, t);

    if (flashes && in.mutedBeats.contains (t))
        flashes = false;

    if (flashes)
    {
        if (in.accentAllowed && barStart)
            accentFlash = true;
        else
            beatFlash = true;

        repaint();
        // The flash lasts 0.3 of a beat, about 150 ms at 120 beats per minute.
        flashEndTime = now + (juce::uint32) (secondsPerBeat * 0.3f * 1000.0f);
        barStart = false;
    }

    // Muted beats are remembered as well, or they would be examined again at each tick.
    lastBeat = t;
    lastBeatPosition = r;
    return flashes;
}

void TempoFlasher::timerCallback()
{
    // A new flash re-reads the settings and the run state (a stopped run ends it).
    if (tick (readInputs (context), juce::Time::getMillisecondCounter()))
        updateFromSettings();
}

void TempoFlasher::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);

    // With barFlashesOnly set a plain beat is still timed but not drawn.
    if (accentFlash)
        g.fillAll (accentColour);
    else if (beatFlash && ! barFlashesOnly)
        g.fillAll (beatColour);
}
