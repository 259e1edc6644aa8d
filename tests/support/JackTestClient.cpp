/*
 * Plays a buffer into JACK and records two inputs, with the test's thread preparing the buffers
 * and JACK's process callback moving the samples. Atomics carry requests one way and progress the
 * other: setPlayback() and startRecording() fill in their data before raising a flag, and
 * process() publishes the frame counts and start frames that the getters read. A recorded position
 * is a server frame minus the recording's start frame, which is how skipped cycles become the gaps
 * that getMissedStretches() lists.
 */
#include "support/JackTestClient.h"

#include <juce_events/juce_events.h>

#include <jack/jack.h>

#include <limits>
#include <thread>

namespace zvtest
{

JackTestClient::JackTestClient (juce::String clientName) : name (std::move (clientName)) {}

JackTestClient::~JackTestClient()
{
    close();
}

bool JackTestClient::open()
{
    close();
    jack_status_t status {};
    // With JackUseExactName a taken name makes the open fail; otherwise JACK would rename the
    // client, and port names such as "zvtest:out" would miss it.
    client = jack_client_open (name.toRawUTF8(), (jack_options_t) (JackNoStartServer | JackUseExactName), &status);

    if (client == nullptr)
        return false;

    outPort = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    inPorts[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    inPorts[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, processCallback, this);

    if (outPort == nullptr || inPorts[0] == nullptr || inPorts[1] == nullptr || jack_activate (client) != 0)
    {
        close();
        return false;
    }
    return true;
}

void JackTestClient::close()
{
    if (client == nullptr)
        return;

    // Deactivating stops the process callback before the client and port pointers it uses are
    // cleared.
    jack_deactivate (client);
    jack_client_close (client);
    client = nullptr;
    outPort = inPorts[0] = inPorts[1] = nullptr;

    // A recording belongs to the server's frame clock; reopened (on a restarted server, whose
    // clock starts again) the client must not write on from where the old one stood.
    recordRequested.store (false);
}

bool JackTestClient::connect (const juce::String& source, const juce::String& destination)
{
    if (client == nullptr)
        return false;

    const int r = jack_connect (client, source.toRawUTF8(), destination.toRawUTF8());
    // EEXIST means the two ports are already connected, which is the state the caller asked for.
    return r == 0 || r == EEXIST;
}

void JackTestClient::setPlayback (const juce::AudioBuffer<float>& signal, bool loop)
{
    playing.store (false);
    playback.makeCopyOf (signal);
    loopPlayback = loop;
    playPosition = 0;
    playRestart.store (true);
    // Raised last, so a cycle that sees it also sees the signal, loop flag and restart request; an
    // empty signal leaves it down.
    playing.store (playback.getNumSamples() > 0);
}

void JackTestClient::startRecording (int maxFrames)
{
    recordRequested.store (false);
    // A cycle that saw the old request may still be writing into the buffer about to be resized.
    while (recordWriting.load())
        std::this_thread::yield();
    recordCapacity.store (0);
    recording.setSize (2, juce::jmax (1, maxFrames));
    recording.clear();
    recorded.store (0);
    numMissed.store (0);
    missedFrom.store (-1);
    // A negative start tells process() to take its next cycle's frame as position 0.
    recordStartFrame.store (-1);
    recordCapacity.store (maxFrames);
    recordRequested.store (true);
}

std::int64_t JackTestClient::frameTimeMicros (std::int64_t frame) const
{
    return client != nullptr ? (std::int64_t) jack_frames_to_time (client, (jack_nframes_t) frame) : 0;
}

std::int64_t JackTestClient::serverTimeMicros()
{
    return (std::int64_t) jack_get_time();
}

juce::AudioBuffer<float> JackTestClient::getRecording() const
{
    const int n = getNumRecorded();
    juce::AudioBuffer<float> out (2, juce::jmax (1, n));
    out.clear();
    for (int ch = 0; ch < 2; ++ch)
        if (n > 0)
            out.copyFrom (ch, 0, recording, ch, 0, n);
    if (n == 0)
        out.setSize (2, 0);
    return out;
}

juce::Array<juce::Range<int>> JackTestClient::getMissedStretches() const
{
    juce::Array<juce::Range<int>> out;
    const int n = numMissed.load (std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        out.add (missed[(size_t) i]);
    if (const int from = missedFrom.load (std::memory_order_acquire); from >= 0)
        out.add ({ from, std::numeric_limits<int>::max() });
    return out;
}

void JackTestClient::noteMissedFrames (int from, int to) noexcept
{
    const int n = numMissed.load (std::memory_order_relaxed);
    if (n < maxMissedStretches)
    {
        missed[(size_t) n] = { from, to };
        numMissed.store (n + 1, std::memory_order_release);
    }
    else if (missedFrom.load (std::memory_order_relaxed) < 0)
    {
        // With all the places in missed taken, only the start of the first further gap is kept;
        // getMissedStretches() then reports everything from there on as missed.
        missedFrom.store (from, std::memory_order_release);
    }
}

bool JackTestClient::waitUntil (const std::function<bool()>& pred, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! pred())
    {
        // Asks once more after the deadline, since the condition may have come true during the
        // last wait.
        if (juce::Time::getMillisecondCounter() > end)
            return pred();

        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
            mm->runDispatchLoopUntil (5);
        else
            juce::Thread::sleep (5);
    }
    return true;
}

int JackTestClient::processCallback (unsigned int numFrames, void* arg)
{
    return static_cast<JackTestClient*> (arg)->process (numFrames);
}

int JackTestClient::process (unsigned int numFrames)
{
    const int n = (int) numFrames;
    // The server's frame clock: a cycle this client missed (an xrun) leaves a silent gap in
    // the recording instead of pulling later frames forward.
    const auto now = (std::int64_t) jack_last_frame_time (client);

    auto* out = static_cast<float*> (jack_port_get_buffer (outPort, numFrames));
    juce::FloatVectorOperations::clear (out, n);

    if (playing.load (std::memory_order_acquire))
    {
        if (playRestart.exchange (false))
        {
            playPosition = 0;
            playStartFrame.store (now);
        }

        const int length = playback.getNumSamples();
        const float* src = playback.getReadPointer (0);

        for (int i = 0; i < n && playPosition < length; ++i)
        {
            out[i] = src[playPosition++];
            // For 300 samples started at frame 1000 in cycles of 256, the last one falls at i = 43
            // of the cycle at 1256, so the end frame is 1300.
            if (loopPlayback && playPosition >= length)
                playPosition = 0;
            else if (playPosition >= length)
                playEndFrame.store (now + i + 1);
        }
    }

    // Raised before the request is read, while startRecording() clears the request before it reads
    // this flag. With sequentially consistent atomics, either this cycle sees the request gone or
    // startRecording() sees the flag and waits.
    recordWriting.store (true);
    if (recordRequested.load())
    {
        const int capacity = recordCapacity.load (std::memory_order_relaxed);

        if (recordStartFrame.load() < 0)
            recordStartFrame.store (now);

        // With capacity 1000, a start at frame 5000 and cycles of 256, missing the cycle at 5512
        // leaves recorded at 512. The cycle at 5768 then gets done = 768, notes 512 to 768 as
        // missed and copies only the 232 frames that still fit.
        const int done = (int) juce::jmin ((std::int64_t) capacity, now - recordStartFrame.load());
        const int count = juce::jmin (n, capacity - done);
        if (const int before = recorded.load (std::memory_order_relaxed); done > before)
            noteMissedFrames (before, done);
        if (count > 0)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto* in = static_cast<const float*> (jack_port_get_buffer (inPorts[ch], numFrames));
                recording.copyFrom (ch, done, in, count);
            }
            recorded.store (done + count, std::memory_order_release);
        }
    }
    recordWriting.store (false);

    return 0;
}

} // namespace zvtest
