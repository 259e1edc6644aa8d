/*
 * Switches the plot between its active, frozen and light states, turns a time span into samples
 * per point, and draws the background, waveform and frame. Activation fetches the application's
 * live tuner and starts a timer whose ticks resolve pending pitches and then repaint. A paint
 * works out one set of metrics and passes it to both the waveform and the pitch trace, so the two
 * share their columns. Those metrics use font heights chosen in resized, so a layout has to come
 * before a useful paint.
 */
#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace
{
// At 431 samples per point and 44100 Hz a point lasts about 9.8 ms, so one repaint moves the plot
// by about five points.
constexpr int repaintIntervalMs = 50;
// computeMetrics takes the same 10 pixels off the width as a literal, so a change here needs the
// matching change there.
constexpr float leftMargin = 10.0f;
constexpr juce::uint32 waveformColourArgb = 0xff3d8aba;
constexpr juce::uint32 lightHintColour = 0x66333333;

/** A colour of float components, each channel the round-half-to-even of c x 255. */
juce::Colour colourFromComponents (float r, float g, float b, float a = 1.0f)
{
    const auto channel = [] (float c)
    {
        return (juce::uint8) (c <= 0.0f ? 0 : (c >= 1.0f ? 255 : (int) std::nearbyint (c * 255.0f)));
    };
    return juce::Colour (channel (r), channel (g), channel (b), channel (a));
}

/** The one place a ring value enters the waveform's geometry: a sound, bounded offset. */
float waveOffset (float value, float midY, float scale) noexcept
{
    // With midY 100, a value of 1 at scale 4 gives 400 and is limited to 200. That is still beyond
    // the edge, so a loud point looks clipped while its coordinates stay small enough for the int
    // conversions.
    const float offset = midY * value * scale;
    jassert (std::isfinite (offset));
    return std::isfinite (offset) ? juce::jlimit (-2.0f * midY, 2.0f * midY, offset) : 0.0f;
}
} // namespace

//==============================================================================
AudioLiveScrollingDisplay::AudioLiveScrollingDisplay()
{
    // An opaque component must cover its whole area itself; paint does so by filling the
    // background first.
    setOpaque (true);
    clearRings();
    palette = initPalette (false);
    loadClefImages();
}

AudioLiveScrollingDisplay::~AudioLiveScrollingDisplay()
{
    stopTimer();
}

void AudioLiveScrollingDisplay::startRepaintsUnlessFrozen()
{
    if (! isFrozen())
        startTimer (repaintIntervalMs);
}

void AudioLiveScrollingDisplay::setActive (bool shouldBeActive)
{
    // A repeated call with the same state ends here and does not fetch the tuner again, so a
    // replaced live tuner needs setTuner or a stop and a new start.
    if (shouldBeActive == isActive())
        return;

    active.store (shouldBeActive, std::memory_order_relaxed);

    if (shouldBeActive)
    {
        setTuner (AppState::getInstance()->liveTuner);

        // A span given before the tuner existed gets its samples per point now.
        if (timeSpanAwaitsTuner)
            setTimeSpan (timeSpan);

        startRepaintsUnlessFrozen();
    }
    else
    {
        stopTimer();
        setTuner (nullptr);
    }
}

void AudioLiveScrollingDisplay::setFrozen (bool shouldBeFrozen)
{
    if (shouldBeFrozen == isFrozen())
        return;

    frozen.store (shouldBeFrozen, std::memory_order_relaxed);
    chrome.setFrozen (shouldBeFrozen);

    if (shouldBeFrozen)
        stopTimer();
    else
        startTimer (repaintIntervalMs);
}

void AudioLiveScrollingDisplay::setExpanded (bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    chrome.setExpanded (shouldBeExpanded);
}

void AudioLiveScrollingDisplay::setLightStaffColours (bool light)
{
    if (light == lightStaffColours)
        return;

    lightStaffColours = light;
    // The new palette is in place before the clef images are loaded again, and the hint labels,
    // which keep their own colour, are updated separately.
    palette = initPalette (light);
    loadClefImages();
    chrome.setHintColour (juce::Colour (light ? lightHintColour : AnalysisPlotChrome::hintColour));
    repaint();
}

void AudioLiveScrollingDisplay::setAmplitudeScale (float scale)
{
    amplitudeScale = scale;

    // A frozen display has no timer to show the new scale.
    if (isFrozen())
        repaint();
}

void AudioLiveScrollingDisplay::setTimeSpan (float seconds)
{
    // Kept as given until a live tuner's rate turns it into samples per point, so the
    // page's slider shows the stored span before the engine runs.
    const float span = juce::jlimit (0.02f, 35.0f, std::isfinite (seconds) ? seconds : 10.0f);
    // A NaN or infinite request has become 10 seconds by now, before the clamp, so the stored span
    // is finite even if the function returns early below.
    timeSpan = span;
    timeSpanAwaitsTuner = true;

    const auto* tuner = AppState::getInstance()->liveTuner;
    if (tuner == nullptr)
        return;

    const double rate = tuner->getSampleRate();
    // Written as a negated comparison so that a NaN rate is refused too. The waiting flag is still
    // set at this point, so the next activation tries again.
    if (! (rate > 0.0) || ! std::isfinite (rate))
        return;

    timeSpanAwaitsTuner = false;

    // At 44100 Hz and 10 seconds, 441000 / 1024 = 430.66 rounds to 431. The lower bound of 1
    // matters for short spans: 0.02 seconds at 8000 Hz gives 0.16, which would round to 0.
    const int perPoint = juce::jmax (1, (int) lrintf ((float) (rate * (double) span / ringSize)));
    samplesPerPoint.store (perPoint, std::memory_order_relaxed);
    // Stores the span that the whole number of samples really covers, so getTimeSpan can differ
    // slightly from the request: 431 * 1024 / 44100 is about 10.008 seconds, not 10.
    timeSpan = (float) (perPoint * ringSize / rate);
}

void AudioLiveScrollingDisplay::setStaffMode()
{
    // Only the flag changes here; the staff unit and the staff's font heights follow at the next
    // resized.
    staffMode = true;
}

void AudioLiveScrollingDisplay::timerCallback()
{
    resolvePendingPoints();
    repaint();
}

void AudioLiveScrollingDisplay::mouseDown (const juce::MouseEvent& e)
{
    if (chrome.countTap (e))
        setFrozen (! isFrozen());
}

//==============================================================================
void AudioLiveScrollingDisplay::resized()
{
    const int w = getWidth(), h = getHeight();
    const auto hf = (float) h;

    if (staffMode)
    {
        const float base = h > 300 ? 148.0f : (h > 200 ? 100.0f : 50.0f);
        // The staff takes 90 percent of the height, at least 100 pixels, but leaves base free. At
        // a height of 400, base is 148 and the staff gets min (360, 252) = 252.
        const float staffHeight = juce::jmin (juce::jmax (0.9f * hf, 100.0f), hf - base);
        // Clef mode 0 divides the height into 21 units and the others into 15, so 252 pixels give
        // units of 12 or 16.8. The small font follows the unit: 2 * 12 = 24 is limited to 22.
        staffUnit = staffHeight / (AppState::getInstance()->config.clef_mode == 0 ? 21.0f : 15.0f);
        smallFontHeight = juce::jlimit (5.0f, 22.0f, 2.0f * staffUnit);
        largeFontHeight = juce::jlimit (18.0f, 32.0f, 0.065f * hf);
    }
    else
    {
        // A wide plot may use larger text: at a height of 500 the wish is 22.5, kept above a width
        // of 600 but cut to 16 at or below it.
        smallFontHeight = juce::jlimit (12.0f, w > 600 ? 28.0f : 16.0f, 0.045f * hf);
        largeFontHeight = pitchPlotSize == 2 ? juce::jlimit (16.0f, 24.0f, 0.06f * hf)
                                             : juce::jlimit (14.0f, 24.0f, 0.05f * hf);
    }

    chrome.layout (w, h);
}

AudioLiveScrollingDisplay::Palette AudioLiveScrollingDisplay::initPalette (bool light)
{
    // Roles only the waveform and pitch plot uses (never light) keep their one colour.
    Palette p;
    p.background       = light ? colourFromComponents (0.8f, 0.8f, 0.8f) : colourFromComponents (0.1f, 0.1f, 0.1f);
    // These equal the label colours 0x66333333 and 0x66ffffff, since 0.4 becomes 102 (0x66) and
    // 0.2 becomes 51 (0x33). Change both places together.
    p.hintText         = light ? colourFromComponents (0.2f, 0.2f, 0.2f, 0.4f) : colourFromComponents (1.0f, 1.0f, 1.0f, 0.4f);
    p.centsText        = light ? colourFromComponents (0.2f, 0.2f, 0.2f, 0.7f) : colourFromComponents (1.0f, 1.0f, 1.0f, 0.7f);
    p.noteName         = light ? colourFromComponents (0.1f, 0.1f, 0.1f) : colourFromComponents (0.8f, 0.8f, 0.5f);
    p.inTune           = light ? colourFromComponents (0.1f, 0.6f, 0.1f) : colourFromComponents (0.0f, 0.9f, 0.0f);
    p.outOfTuneFlat    = colourFromComponents (0.9f, 0.6f, 0.0f);
    p.outOfTuneSharp   = colourFromComponents (0.71f, 0.4f, 0.77f);
    p.beyondRangeFlat  = colourFromComponents (1.0f, 0.1f, 0.1f);
    p.beyondRangeSharp = colourFromComponents (1.0f, 0.0f, 0.686f);
    p.silence          = colourFromComponents (0.7f, 0.7f, 0.7f);
    p.inTuneBand       = colourFromComponents (0.0f, 0.9f, 0.0f, 0.1f);

    const auto glow = [light] (juce::Colour* pair, juce::Colour normal, juce::Colour lightOne)
    {
        const auto opaque = light ? lightOne : normal;
        pair[0] = opaque;
        // The alpha goes through the same rounding as the other channels: 0.05 becomes 13 and 0.15
        // becomes 38.
        pair[1] = opaque.withAlpha (light ? colourFromComponents (0, 0, 0, 0.05f).getAlpha()
                                          : colourFromComponents (0, 0, 0, 0.15f).getAlpha());
    };
    glow (p.glowOutFlat,     colourFromComponents (1.0f, 0.7f, 0.1f),    colourFromComponents (0.75f, 0.45f, 0.0f));
    glow (p.glowBeyondFlat,  colourFromComponents (1.0f, 0.2f, 0.2f),    colourFromComponents (0.7f, 0.2f, 0.2f));
    glow (p.glowOutSharp,    colourFromComponents (0.71f, 0.4f, 0.77f),  colourFromComponents (0.6f, 0.1f, 0.9f));
    glow (p.glowBeyondSharp, colourFromComponents (1.0f, 0.0f, 0.686f),  colourFromComponents (0.7f, 0.0f, 0.59f));

    p.staffWaveform = light ? colourFromComponents (0.16f, 0.46f, 0.68f) : juce::Colour (waveformColourArgb);
    return p;
}

//==============================================================================
void AudioLiveScrollingDisplay::paint (juce::Graphics& g)
{
    g.fillAll (palette.background);

    if (const auto* tuner = AppState::getInstance()->liveTuner)
    {
        // A frozen display has no timer: points the tuner reached since are resolved here.
        if (isFrozen())
            resolvePendingPoints();

        // Computed once per paint, after the pending points are resolved. The trace is drawn after
        // the waveform and so lies over it, and the frame comes last to cover whatever reaches the
        // edges.
        const auto metrics = computeMetrics();

        if (showWaveform && ! staffMode)
            paintWaveform (g, metrics);

        if (showPitch || staffMode)
            paintPitchTrace (g, metrics, *tuner);
    }

    AnalysisPlotChrome::paintFrame (g, getLocalBounds());
}

AudioLiveScrollingDisplay::PaintMetrics AudioLiveScrollingDisplay::computeMetrics() const
{
    PaintMetrics m;
    m.width = getWidth();
    m.height = getHeight();
    m.midY = (float) m.height / 2.0f;
    m.midYi = m.height / 2;
    // Rounded up so that a bar is a whole number of pixels: a width of 800 gives 1, 1100 gives 2.
    // Wide plots therefore show fewer points instead of leaving gaps.
    m.barWidth = juce::jmax ((int) std::ceil ((float) m.width / (float) ringSize), 1);
    m.labelColumn = showPitch ? juce::jmax ((int) std::rint (2.0f * largeFontHeight + 4.0f), 26) : 10;
    // With a width of 800, a label column of 32 and bars of 1 pixel, 758 points fit. The limits
    // give 0 for a plot narrower than its margins and keep the paint loops within one turn of the
    // ring.
    m.visiblePoints = juce::jlimit (0, ringSize, (int) lrintf ((float) (m.width - m.labelColumn - 10) / (float) m.barWidth));
    return m;
}

void AudioLiveScrollingDisplay::paintWaveform (juce::Graphics& g, const PaintMetrics& m)
{
    // This limit has to agree with the one that decides what waveRing holds, peaks or signed sums,
    // because bars drop values that are not positive.
    if (getSamplesPerPoint() > 6)
        paintPeakBars (g, m);
    else
        paintSumLine (g, m);
}

juce::Colour AudioLiveScrollingDisplay::waveformColour (float timbre) const
{
    if (! timbreColours)
        return juce::Colour (waveformColourArgb);

    float rgb[3] = {};
    QuorAudio::accuracyToColour (timbre, timbreColourMax, rgb);
    return colourFromComponents (rgb[0], rgb[1], rgb[2]);
}

void AudioLiveScrollingDisplay::paintPeakBars (juce::Graphics& g, const PaintMetrics& m)
{
    // Newest first, from the right; a bar's colour is worked out again only when its timbre changes.
    const int newest = writeIndex.load (std::memory_order_relaxed) + ringSize - 1;
    float lastTimbre = -1.0f;
    bool firstBar = true;
    g.setColour (waveformColour (lastTimbre));

    for (int age = 0; age < m.visiblePoints; ++age)
    {
        // The ringSize added to newest keeps the index from going negative: with writeIndex 5,
        // newest is 1028, so age 0 reads slot 4 and age 5 reads slot 1023. writeIndex is read
        // once, so points arriving during the loop do not shift the bars.
        const auto slot = (size_t) ((newest - age) % ringSize);
        const int h = (int) lrintf (waveOffset (waveRing[slot].load (std::memory_order_relaxed), m.midY, amplitudeScale));
        if (h <= 0)
            continue;

        const float timbre = timbreRing[slot].load (std::memory_order_relaxed);
        if (timbreColours && (firstBar || timbre != lastTimbre))
        {
            firstBar = false;
            lastTimbre = timbre;
            g.setColour (waveformColour (timbre));
        }

        // The newest bar ends where the label column begins: with 758 points of 1 pixel it starts
        // at 10 + 757 = 767. The bar is mirrored about the middle, so h = 25 around midY 100 spans
        // 75 to 125.
        const float x = leftMargin + (float) ((m.visiblePoints - 1 - age) * m.barWidth);
        g.fillRect ((int) x, (int) (m.midY - (float) h), m.barWidth, 2 * h);
    }
}

void AudioLiveScrollingDisplay::paintSumLine (juce::Graphics& g, const PaintMetrics& m)
{
    // Over the top edge and back along the middle, so the clipped stroke leaves only the trace
    // and the middle-line stubs to the edges.
    const auto w = (float) m.width;
    const int newest = writeIndex.load (std::memory_order_relaxed) + ringSize - 1;

    // The path is a member and still holds the previous paint's points.
    wavePath.clear();
    wavePath.startNewSubPath (-4.0f, -4.0f);
    wavePath.lineTo (w + 2.0f, -4.0f);
    wavePath.lineTo (w + 2.0f, m.midY);

    float lastOffset = 0.0f;
    for (int age = 0; age < m.visiblePoints; ++age)
    {
        const auto slot = (size_t) ((newest - age) % ringSize);
        const float offset = waveOffset (waveRing[slot].load (std::memory_order_relaxed), m.midY, amplitudeScale);
        // Points within 2 pixels of the last kept offset are left out, which keeps the path short
        // in quiet stretches. The comparison is with the kept point, not the neighbour, so a slow
        // drift still shows once it adds up to 2 pixels.
        if (std::abs (offset - lastOffset) < 2.0f)
            continue;

        lastOffset = offset;
        wavePath.lineTo (leftMargin + (float) ((m.visiblePoints - 1 - age) * m.barWidth), m.midY - offset);
    }

    wavePath.lineTo (-4.0f, m.midY);

    // The line is a single stroke and so has one colour, that of the newest point, unlike the
    // bars, which are coloured one by one.
    g.setColour (waveformColour (timbreRing[(size_t) (newest % ringSize)].load (std::memory_order_relaxed)));
    g.strokePath (wavePath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
