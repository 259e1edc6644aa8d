#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

/** The small waveform of a recording: draws a thumbnail it does not own (normally the
    recorder's live one, which grows while a recording runs), or says that nothing was
    recorded while there is nothing to draw.

    It repaints whenever its thumbnail reports a change.
*/
class RecordingThumbnail : public juce::Component,
                           public juce::ChangeListener
{
public:
    RecordingThumbnail() = default;
    ~RecordingThumbnail() override;

    /** Draws another thumbnail (null for none) from now on; the component stops listening to the old one. */
    void setThumbnail (juce::AudioThumbnail* newThumbnail);
    juce::AudioThumbnail* getThumbnail() const noexcept  { return thumbnail; }

    /** Whether the waveform spans the whole width. If not, the width stands for at least
        30 seconds, so a short recording grows from the left. */
    void setDisplayFullThumbnail (bool displayFull);
    bool isDisplayingFullThumbnail() const noexcept  { return displayFullThumbnail; }

    void paint (juce::Graphics&) override;
    /** Repaints when the message comes from the thumbnail it draws. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void drawWaveform (juce::Graphics&);
    void drawNothingRecorded (juce::Graphics&);

    juce::AudioThumbnail* thumbnail = nullptr;
    bool displayFullThumbnail = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingThumbnail)
};
