#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace zvtest
{

/** A private JACK server with the dummy driver, for tests that need a real audio device
    without a sound card.

    start() runs `jackd --no-realtime -n <unique name> -d dummy -r <rate> -p <period>`, sets
    JACK_DEFAULT_SERVER to that name (the framework's JACK back end and JackTestClient connect
    to the server it names) and waits until a client can connect. Each server gets a name of
    its own (process id and a counter), so test programs running in parallel never meet.
    stop() (also run by the destructor) ends the server and waits for it; start() can be
    called again to bring a server of the same name back, as a server restart would.

    JACK keeps one registry of servers per shared-memory folder, with room for eight; a ninth
    server hangs or leaves its clients unable to connect. So every server first takes one of
    a few slots (lock files in /dev/shm, which the scripts starting jackd share through
    jack_slot.sh) and waits while all are taken: parallel test programs queue instead of
    failing. The slot stays with the object until it is destroyed, so a stopped server comes
    back at once.

    Usage:
        JackTestServer server;
        ASSERT_TRUE (server.start (48000, 256)) << server.getLastError();
        ... open devices: the framework's "JACK" device type now finds the "system" device ...
*/
class JackTestServer
{
public:
    JackTestServer();
    ~JackTestServer();

    JackTestServer (const JackTestServer&) = delete;
    JackTestServer& operator= (const JackTestServer&) = delete;

    /** Starts the server (stopping a running one first); false, with getLastError, when it
        does not accept clients within timeoutMs. */
    bool start (int sampleRate = 48000, int period = 1024, int timeoutMs = 5000);

    /** Ends the server (SIGTERM, then SIGKILL after 10 s) and waits for it. */
    void stop();

    bool isRunning() const noexcept          { return pid > 0; }
    const juce::String& getName() const      { return name; }
    int getSampleRate() const noexcept       { return rate; }
    int getPeriod() const noexcept           { return periodFrames; }
    const juce::String& getLastError() const { return lastError; }

    /** True when the server process has ended without stop(), e.g. for a test's message when
        a device did not open; getExitStatus then tells how. */
    bool hasEnded();
    int getExitStatus() const noexcept       { return lastExitStatus; }

    /** True when a client can connect to the server of this name now. */
    static bool acceptsClients (const juce::String& serverName);

private:
    bool takeSlot (int timeoutMs);
    bool launch (int timeoutMs);
    bool staysUp (int ms);
    void releaseSlot();

    juce::String name, lastError;
    pid_t pid = -1;
    int slotFd = -1;
    int lastExitStatus = 0;
    int rate = 0, periodFrames = 0;
};

} // namespace zvtest
