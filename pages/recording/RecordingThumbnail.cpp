/*
 * Paints either the waveform of the thumbnail it was last given or a short notice, and moves its
 * listener registration along with the pointer: setThumbnail and the destructor unregister from
 * the old thumbnail, so that one must still exist at that moment.
 */
#include "pages/recording/RecordingThumbnail.h"

namespace
{
constexpr double shortestSpanSeconds = 30.0;
constexpr int waveformInset = 2;
}

RecordingThumbnail::~RecordingThumbnail()
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);
}

void RecordingThumbnail::setThumbnail (juce::AudioThumbnail* newThumbnail)
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);

    thumbnail = newThumbnail;

    if (thumbnail != nullptr)
        thumbnail->addChangeListener (this);

    repaint();   // the new source may hold a waveform already
}

void RecordingThumbnail::setDisplayFullThumbnail (bool displayFull)
{
    displayFullThumbnail = displayFull;
    repaint();
}

void RecordingThumbnail::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff555555));
    g.setColour (juce::Colour (0xffd3d3d3));

    if (thumbnail != nullptr && thumbnail->getTotalLength() > 0.0)
        drawWaveform (g);
    else
        drawNothingRecorded (g);
}

void RecordingThumbnail::drawWaveform (juce::Graphics& g)
{
    const auto length = thumbnail->getTotalLength();
    // The end time sets the scale: a 10 s recording fills the left third of the width, and one of
    // 30 s or more fills all of it. With the full display on, 10 s fill the width too.
    const auto endTime = displayFullThumbnail ? length : juce::jmax (length, shortestSpanSeconds);
    thumbnail->drawChannels (g, getLocalBounds().reduced (waveformInset), 0.0, endTime, 1.0f);
}

void RecordingThumbnail::drawNothingRecorded (juce::Graphics& g)
{
    g.setFont (14.0f);
    g.drawFittedText (TRANS ("(No file recorded)"), getLocalBounds(), juce::Justification::centred, 2);
}

void RecordingThumbnail::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == thumbnail)
        repaint();
}
