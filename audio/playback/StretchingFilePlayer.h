#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace QuorAudio
{

/** Plays one audio file with its tempo and its pitch changed independently, optionally
    looping over a range of it: the file player behind the playback transport.

    Opening is asynchronous: open() returns at once and getLatestEvent() later reports once
    that the file opened (opened) or could not be opened (openFailed; getOpenFailureText()
    then says why, naming the file). The file is decoded ahead on the given disk thread and
    stretched (Rubber Band, real-time mode, its finer engine) on the player's own thread a
    short way ahead of the audio thread, whose processStereo() only copies finished frames out
    of a lock-free queue.

    Positions are those of the sample being heard: they allow for the stretcher's delay and for
    what is queued, and a seek or a loop jump shows its target at once.

    Threads: every function but processStereo() is called from one control thread (the
    message thread); the getters and the three settings may also be read or set from any
    thread. processStereo() runs on the audio thread and never allocates, locks or waits.
*/
class StretchingFilePlayer
{
public:
    /** What getLatestEvent() reports. */
    enum Event
    {
        noEvent = 0,
        openFailed = 2,
        opened = 10
    };

    /** Why a file could not be opened, for a caller that words the message itself. */
    enum class OpenFailure
    {
        none,
        missing,            // no such file
        empty,              // no bytes, or no audio frames
        unsupportedFormat,  // a kind of file no reader here decodes (AAC/M4A, CAF, ...)
        damaged             // a known kind whose contents cannot be read
    };

    /** A player that decodes on diskThread (which the caller runs) and renders at
        outputSampleRate. Creates the player's own stretching thread. */
    StretchingFilePlayer (juce::TimeSliceThread& diskThread, int outputSampleRate);

    /** Stops the stretching thread and leaves the disk thread. */
    ~StretchingFilePlayer();

    //==============================================================================
    /** Closes any open file (paused, loop left) and starts opening path: WAV, AIFF, FLAC, Ogg
        Vorbis or MP3. The outcome arrives through getLatestEvent(). */
    void open (const juce::String& path);

    /** The latest event since the last call, each reported once: noEvent when nothing new
        happened. */
    int getLatestEvent();

    /** After openFailed: a message for the user that names the file and says why. */
    juce::String getOpenFailureText() const;

    /** After openFailed: the reason, from which a caller can make its own (translated) text. */
    OpenFailure getOpenFailureReason() const noexcept;

    /** A file is open (opened has been reported or is pending). */
    bool isOpen() const noexcept;

    /** True once each time the heard position has reached the end of the file (never while
        looping); playback is paused there. */
    bool eofHasBeenReached();

    //==============================================================================
    void play();
    /** Pauses at once; the position stays. */
    void pause();
    bool isPlaying() const noexcept;

    /** Moves the playhead to ms (clamped to the file), stopping when andStop is set. The
        stretcher starts afresh there. */
    void setPosition (double ms, bool andStop);

    /** Loops the range of lengthMs from startMs endlessly; the stretcher is fed across the loop
        point without a reset. jumpToStartAndPlay moves to startMs and plays; otherwise the
        playhead stays where it is and wraps when it reaches the loop's end. */
    void loop (double startMs, double lengthMs, bool jumpToStartAndPlay);

    /** Leaves the loop: playing goes on to the end of the file. */
    void exitLoop();

    bool isLooping() const noexcept;

    //==============================================================================
    /** Audio thread: writes numFrames interleaved stereo frames into out, replacing what it
        held, scaled by volume. False, with out left as it was, when nothing plays (paused,
        nothing open, at the end) or nothing is ready yet. */
    bool processStereo (float* out, int numFrames, float volume) noexcept;

    //==============================================================================
    /** The open file's length, its heard position and the position to show, in milliseconds;
        0 while nothing is open. The heard and shown positions are the same. */
    double getDurationMs() const noexcept;
    double getPositionMs() const noexcept;
    double getDisplayPositionMs() const noexcept;

    /** The rate processStereo() renders at (the device's). */
    void setOutputSampleRate (int rate);
    int getOutputSampleRate() const noexcept;

    /** Speed: 1 plays at the file's own tempo; 0.25 to 2 (clamped). The pitch stays. */
    void setPlaybackRate (double rate);
    double getPlaybackRate() const noexcept;

    /** Transposition in cents (-2400 to 2400, clamped); the tempo stays. */
    void setPitchShiftCents (int cents);
    int getPitchShiftCents() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (StretchingFilePlayer)
};

} // namespace QuorAudio
