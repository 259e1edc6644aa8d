#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <functional>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace zvtest
{

/** A JACK client of the tests' own that plays a signal into the program and records what
    the program puts out, on the JACK server named by JACK_DEFAULT_SERVER (JackTestServer).

    It has one output port "out" (played) and two input ports "in_1", "in_2" (recorded).
    Recorded frames are placed by the server's frame clock, so a cycle the client missed (an
    xrun on a busy machine) leaves a silent gap rather than shifting what follows; frame
    positions in a recording are therefore server frames counted from its start.

    Usage:
        JackTestClient client ("zvtest");
        ASSERT_TRUE (client.open());
        client.setPlayback (TestSignals::sine (440.0, 48000.0, 48000), true);
        client.connect ("zvtest:out", "Zorventa:in_1");
        client.connect ("Zorventa:out_1", "zvtest:in_1");
        client.startRecording (48000 * 2);
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 48000; }, 5000);
        auto recorded = client.getRecording();

    All methods but the process callback run on the test's thread; buffers are allocated
    before activation, so the process callback never allocates.
*/
class JackTestClient
{
public:
    explicit JackTestClient (juce::String clientName = "zvtest");
    ~JackTestClient();

    JackTestClient (const JackTestClient&) = delete;
    JackTestClient& operator= (const JackTestClient&) = delete;

    /** Connects to the server, registers the ports and activates; false when no server. */
    bool open();

    /** Disconnects; a recording ends (what it holds stays readable). */
    void close();
    bool isOpen() const noexcept  { return client != nullptr; }

    /** Connects two ports by full name ("client:port"); false when JACK refuses. */
    bool connect (const juce::String& source, const juce::String& destination);

    /** Channel 0 of signal is played from the next cycle on (looped, or once then silence).
        Call before open() or while nothing plays. */
    void setPlayback (const juce::AudioBuffer<float>& signal, bool loop);

    /** Plays the signal again from its start in the next cycle. */
    void restartPlayback()  { playRestart.store (true); }

    /** Starts recording up to maxFrames frames of both inputs from the next cycle. */
    void startRecording (int maxFrames);

    int getNumRecorded() const noexcept  { return recorded.load (std::memory_order_acquire); }

    /** The frames recorded so far (two channels). */
    juce::AudioBuffer<float> getRecording() const;

    /** The stretches of the recording (frames from its start) that hold silence because this
        client missed the cycles that carried them: a sound that began in one is found only
        where the recording resumes. The last stretch runs to the end of the recording when
        more were missed than are kept. */
    juce::Array<juce::Range<int>> getMissedStretches() const;

    /** The server frame at which the recording began and at which the playback last
        restarted. */
    std::int64_t getRecordingStartFrame() const noexcept  { return recordStartFrame.load(); }
    std::int64_t getPlaybackStartFrame() const noexcept   { return playStartFrame.load(); }

    /** Whether a signal played once has been played out since it last (re)started. */
    bool hasPlayedOut() const noexcept
    {
        const auto start = playStartFrame.load();
        return start >= 0 && playEndFrame.load() > start;
    }

    const juce::String& getName() const  { return name; }

    /** The server's clock (jack_get_time, microseconds) at which a server frame begins its
        cycle; 0 while not open. */
    std::int64_t frameTimeMicros (std::int64_t frame) const;
    /** The server's clock now, in microseconds. */
    static std::int64_t serverTimeMicros();

    /** Runs the JUCE message loop (when there is one) until pred holds or timeoutMs passed;
        returns pred's last answer. */
    static bool waitUntil (const std::function<bool()>& pred, int timeoutMs);

private:
    static int processCallback (unsigned int numFrames, void* arg);
    int process (unsigned int numFrames);

    juce::String name;
    jack_client_t* client = nullptr;
    jack_port_t* outPort = nullptr;
    jack_port_t* inPorts[2] { nullptr, nullptr };

    juce::AudioBuffer<float> playback;
    bool loopPlayback = false;
    std::atomic<bool> playing { false }, playRestart { false };
    int playPosition = 0;

    juce::AudioBuffer<float> recording;
    std::atomic<int> recordCapacity { 0 }, recorded { 0 };
    std::atomic<bool> recordRequested { false }, recordWriting { false };

    std::atomic<std::int64_t> recordStartFrame { -1 }, playStartFrame { -1 }, playEndFrame { -1 };

    // Written by the process callback only, published by numMissed; one past the last kept,
    // missedFrom marks where the recording stopped being accounted for.
    static constexpr int maxMissedStretches = 64;
    std::array<juce::Range<int>, maxMissedStretches> missed {};
    std::atomic<int> numMissed { 0 }, missedFrom { -1 };

    void noteMissedFrames (int from, int to) noexcept;
};

} // namespace zvtest
