#pragma once

#include "app/BaseZvtTransportSource.h"
#include "audio/playback/StretchingFilePlayer.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

/** The playback transport: plays one audio file (a recording or an imported file) at a changed
    tempo with its pitch kept and at a changed pitch with its tempo kept, optionally looping a
    range, through the time-stretching player. One per process; the controller owns it, plays it
    through its transport player and opens, starts, stops and closes files through it.

    Change messages go out on play, on pause, when a file has opened, when opening failed and
    when the end of the file was reached. A 200 ms poll, running from a load until stop(),
    notices the player's events.

    Threads: message thread, but for getNextAudioBlock (audio thread: it try-locks and renders
    silence when the lock is busy) and prepareToPlay (takes the lock).
*/
class ZvtTransportSource : public BaseZvtTransportSource,
                           public juce::ChangeBroadcaster,
                           private juce::Timer
{
public:
    /** A transport whose player decodes on diskThread (run by the caller). */
    explicit ZvtTransportSource (juce::TimeSliceThread& diskThread);
    ~ZvtTransportSource() override;

    /** Starts opening path: pauses, leaves the loop, resets tempo and pitch to 0 and starts the
        poll. Always true; the outcome arrives as a change message (isLoaded / hasOpenFailed). */
    bool loadFile (const juce::String& path);

    /** Clears reached-end, starts the player and sends a change message. */
    void play();
    /** Pauses at once and sends a change message. */
    void pause();
    /** Pauses, clears loaded and reached-end and stops the poll; no change message. */
    void stop();

    bool hasReachedEnd() const noexcept   { return reachedEnd; }
    bool isLoaded() const noexcept        { return loaded; }
    /** The last load failed; getOpenFailureText() names the file and the reason. */
    bool hasOpenFailed() const noexcept   { return openFailed; }
    juce::String getOpenFailureText() const;

    /** The two parts of the transposition, and their total in cents as given to the player
        (truncated toward zero). */
    void setPitchSemitones (double semitones);
    void setPitchCents (double cents);
    void setPitchShiftCents (double totalCents);
    double getPitchSemitones() const noexcept   { return pitchSemitones; }
    double getPitchCents() const noexcept       { return pitchCents; }
    double getPitchShiftCents() const noexcept  { return pitchShift; }

    /** The player itself (tests and benchmarks). */
    QuorAudio::StretchingFilePlayer& getPlayer() noexcept { return *player; }

    //==============================================================================
    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;
    void setNextReadPosition (juce::int64 newPosition) override;
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override;
    bool isLooping() const override;
    void setLooping (bool shouldLoop) override;

    void setLoopRangeSamples (juce::int64 start, juce::int64 length) override;
    void getLoopRangeSamples (juce::int64& start, juce::int64& length) override;
    void setPositionSeconds (double seconds, bool andStop) override;
    double getPositionSeconds() override;
    double getLengthSeconds() override;
    void setLoopRangeSeconds (double start, double length) override;
    void getLoopRangeSeconds (double& start, double& length) override;
    void setGain (float gain) override;
    float getGain() override;
    void setTempoPercent (double percent) override;
    double getTempoPercent() override;
    bool isPlaying() override;

private:
    void timerCallback() override;
    void setLoaded (bool isNowLoaded);
    bool renderFrames (juce::AudioBuffer<float>& buffer, int startSample, int numFrames) noexcept;

    std::unique_ptr<QuorAudio::StretchingFilePlayer> player;
    std::atomic<double> sampleRate { 44100.0 };   // written where the device starts
    bool looping = false;
    double loopStart = 0.0, loopLength = 0.0;
    std::atomic<float> gain { 1.0f };
    double tempoPercent = 0.0;
    double pitchSemitones = 0.0, pitchCents = 0.0, pitchShift = 0.0;
    juce::AudioBuffer<float> interleaved;
    juce::CriticalSection audioLock;
    bool loaded = false, reachedEnd = false, openFailed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZvtTransportSource)
};
