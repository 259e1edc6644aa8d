#pragma once

#include "app/ActionBridge.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** Writes part of a recording, from startSeconds for lengthSeconds, as "<name>-trim.wav" beside
    it (numbered when taken), on the controller's pool thread. It reads and writes in chunks, so
    that a long recording needs little memory, with the recording's channels, rate and at least
    16 bits.

    With replaceSource the trimmed file takes the recording's place once it is complete: a WAV
    recording keeps its name, another format becomes "<name>.wav" and the recording goes after
    that; the recording's loop side file goes as well, its loop points no longer fit.

    The result reaches the controller as its pending playback request. A failed trim removes
    what it wrote, leaves the recording as it was and tells the user in a bubble. A job stopped
    by the pool (the controller is going) removes what it wrote and tells nothing.
*/
class ActionBridge::TrimFileJob : public juce::ThreadPoolJob
{
public:
    TrimFileJob (ActionBridge& owner, const juce::String& sourcePath, double startSeconds,
                 double lengthSeconds, bool replaceSource);

    JobStatus runJob() override;

    /** Where a trim of source goes: "<name>-trim.wav" in its folder, "-trim(2).wav" and so on
        when taken. */
    static juce::File trimTargetFor (const juce::File& source);

    /** The loop side file of a recording: "." + its file name + ".json" beside it. */
    static juce::File loopSideFileOf (const juce::File& recording);

private:
    struct OpenedSource;

    bool writeTrimmedCopy (juce::AudioFormatManager& formats, const juce::File& source, const juce::File& target);
    bool copyRange (OpenedSource& opened, juce::int64 first, juce::int64 count, const juce::File& target);
    bool copyChunks (OpenedSource& opened, juce::AudioFormatWriter& writer, juce::int64 first, juce::int64 count);
    void replaceSourceWith (const juce::File& source, const juce::File& trimmed);

    ActionBridge& bridge;
    juce::String sourcePath;
    double startSeconds, lengthSeconds;
    bool replaceSource;
    juce::AudioFormatManager* sharedFormats;   // AppState's, taken on the message thread

    JUCE_DECLARE_NON_COPYABLE (TrimFileJob)
};
