// The pitch trace of the scrolling display: against the cents scale around the nearest note,
// or on the staff.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "audio/pitch/tuner/AudioTuner.h"

void AudioLiveScrollingDisplay::paintPitchTrace (juce::Graphics&, const PaintMetrics&, const QuorAudio::AudioTuner&)
{
}
