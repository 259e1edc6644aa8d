#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"

AudioLiveScrollingDisplay::AudioLiveScrollingDisplay()
{
    setOpaque (true);
    clearRings();
    palette = initPalette (false);
}

AudioLiveScrollingDisplay::~AudioLiveScrollingDisplay()
{
    stopTimer();
}

void AudioLiveScrollingDisplay::setActive (bool shouldBeActive)  { active = shouldBeActive; }
void AudioLiveScrollingDisplay::setFrozen (bool shouldBeFrozen)  { frozen = shouldBeFrozen; chrome.setFrozen (shouldBeFrozen); }
void AudioLiveScrollingDisplay::setExpanded (bool shouldBeExpanded)  { expanded = shouldBeExpanded; chrome.setExpanded (shouldBeExpanded); }
void AudioLiveScrollingDisplay::setLightStaffColours (bool light)  { lightStaffColours = light; }
void AudioLiveScrollingDisplay::setAmplitudeScale (float scale)  { amplitudeScale = scale; }
void AudioLiveScrollingDisplay::setTimeSpan (float seconds)  { timeSpan = seconds; }
void AudioLiveScrollingDisplay::setStaffMode()  { staffMode = true; }
void AudioLiveScrollingDisplay::resolvePendingPoints() {}

void AudioLiveScrollingDisplay::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                                                  int numOutputChannels, int numSamples,
                                                                  const juce::AudioIODeviceCallbackContext&)
{
    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
}

void AudioLiveScrollingDisplay::audioDeviceAboutToStart (juce::AudioIODevice*)  { clearRings(); }
void AudioLiveScrollingDisplay::audioDeviceStopped()  { clearRings(); }

void AudioLiveScrollingDisplay::paint (juce::Graphics& g)
{
    g.fillAll (palette.background);
    AnalysisPlotChrome::paintFrame (g, getLocalBounds());
}

void AudioLiveScrollingDisplay::resized()  { chrome.layout (getWidth(), getHeight()); }
void AudioLiveScrollingDisplay::mouseDown (const juce::MouseEvent& e)  { if (chrome.countTap (e)) setFrozen (! isFrozen()); }
void AudioLiveScrollingDisplay::timerCallback()  { resolvePendingPoints(); repaint(); }

void AudioLiveScrollingDisplay::clearRings() noexcept
{
    for (int i = 0; i < ringSize; ++i)
    {
        waveRing[(size_t) i].store (0.0f, std::memory_order_relaxed);
        pitchRing[(size_t) i].store (0.0f, std::memory_order_relaxed);
        timbreRing[(size_t) i].store (-1.0f, std::memory_order_relaxed);
    }
    accumulator = 0.0f;
    countdown = 0;
}

void AudioLiveScrollingDisplay::addInputSample (float) noexcept {}

AudioLiveScrollingDisplay::Palette AudioLiveScrollingDisplay::initPalette (bool light)
{
    Palette p;
    p.background = juce::Colour (light ? 0xffcccccc : 0xff1a1a1a);
    return p;
}

AudioLiveScrollingDisplay::PaintMetrics AudioLiveScrollingDisplay::computeMetrics() const  { return {}; }
void AudioLiveScrollingDisplay::paintWaveform (juce::Graphics&, const PaintMetrics&) {}
