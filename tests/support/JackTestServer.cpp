#include "support/JackTestServer.h"

#include <jack/jack.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace zvtest
{

namespace
{
    std::atomic<int> serverCounter { 0 };

    // Fewer than JACK's eight registry places: a server killed outright keeps its place.
    constexpr int numSlots = 6;

    bool waitForExit (pid_t pid, int timeoutMs)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 10)
        {
            int status = 0;
            const pid_t r = waitpid (pid, &status, WNOHANG);
            if (r == pid || r < 0)
                return true;
            juce::Thread::sleep (10);
        }
        return false;
    }
}

JackTestServer::JackTestServer()
    : name ("zvtest_" + juce::String ((int) getpid()) + "_" + juce::String (++serverCounter))
{
}

JackTestServer::~JackTestServer()
{
    stop();
    releaseSlot();
}

bool JackTestServer::acceptsClients (const juce::String& serverName)
{
    jack_status_t status {};
    auto options = (jack_options_t) (JackNoStartServer | JackServerName);
    if (auto* client = jack_client_open ("zvprobe", options, &status, serverName.toRawUTF8()))
    {
        jack_client_close (client);
        return true;
    }
    return false;
}

bool JackTestServer::takeSlot (int timeoutMs)
{
    if (slotFd >= 0)
        return true;

    for (int waited = 0; waited < timeoutMs; waited += 50)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const auto path = "/dev/shm/zvtest-jack-slot-" + juce::String (slot);
            const int fd = open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0)
                return true;   // no shared folder to queue in: start unqueued

            if (flock (fd, LOCK_EX | LOCK_NB) == 0)
            {
                slotFd = fd;
                return true;
            }
            close (fd);
        }
        juce::Thread::sleep (50);
    }
    return false;
}

void JackTestServer::releaseSlot()
{
    if (slotFd >= 0)
        close (slotFd);
    slotFd = -1;
}

bool JackTestServer::start (int sampleRate, int period, int timeoutMs)
{
    stop();
    rate = sampleRate;
    periodFrames = period;
    lastError.clear();

    // Other test programs' servers can hold every slot for a while: waiting for one is not
    // part of the start-up time asked for.
    if (! takeSlot (300000))
    {
        lastError = "no JACK server slot came free within 300 s";
        return false;
    }

    // On a fully loaded machine a server has been seen to take its first client and then
    // turn the framework's clients away: one that does not stay up and reachable the way the
    // framework reaches it is started once more.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (! launch (timeoutMs))
            return false;
        if (staysUp (100))
            return true;
        if (hasEnded())
            lastError = "jackd ended just after it accepted a client (status " + juce::String (lastExitStatus) + ")";
        stop();
    }
    return false;
}

bool JackTestServer::launch (int timeoutMs)
{
    const juce::String rateText (rate), periodText (periodFrames);
    const pid_t child = fork();

    if (child < 0)
    {
        lastError = "fork failed";
        return false;
    }

    if (child == 0)
    {
        // A test program that dies (a failed assertion, a crash) takes its server with it.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        // The server's own chatter stays out of the test output.
        const int devNull = open ("/dev/null", O_WRONLY);
        if (devNull >= 0)
        {
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
        }
        execlp ("jackd", "jackd", "--no-realtime", "-n", name.toRawUTF8(), "-d", "dummy",
                "-r", rateText.toRawUTF8(), "-p", periodText.toRawUTF8(), (char*) nullptr);
        _exit (127);
    }

    pid = child;
    setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
    setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);

    for (int waited = 0; waited < timeoutMs; waited += 20)
    {
        if (hasEnded())
        {
            lastError = "jackd ended at once (status " + juce::String (lastExitStatus) + ")";
            return false;
        }

        if (acceptsClients (name))
            return true;

        juce::Thread::sleep (20);
    }

    lastError = "jackd did not accept clients within " + juce::String (timeoutMs) + " ms";
    stop();
    return false;
}

bool JackTestServer::hasEnded()
{
    int status = 0;
    if (pid > 0 && waitpid (pid, &status, WNOHANG) == pid)
    {
        pid = -1;
        lastExitStatus = status;
        return true;
    }
    return pid <= 0;
}

bool JackTestServer::staysUp (int ms)
{
    for (int waited = 0; waited < ms; waited += 20)
    {
        juce::Thread::sleep (20);
        if (hasEnded())
            return false;
    }
    if (! acceptsClients (name) || hasEnded())
        return false;

    // The framework's back end names no server: it takes JACK_DEFAULT_SERVER. Such a client
    // must find this server too before a test opens a device on it.
    for (int waited = 0; waited < 3000; waited += 50)
    {
        jack_status_t status {};
        if (auto* client = jack_client_open ("zvprobe", JackNoStartServer, &status))
        {
            jack_client_close (client);
            return true;
        }
        lastError = "a client naming no server did not find it (status " + juce::String ((int) status) + ")";
        if (hasEnded())
            return false;
        juce::Thread::sleep (50);
    }
    return false;
}

void JackTestServer::stop()
{
    if (pid > 0)
    {
        // A server ending on SIGTERM gives its registry place back; a killed one does not.
        kill (pid, SIGTERM);
        if (! waitForExit (pid, 10000))
        {
            kill (pid, SIGKILL);
            waitForExit (pid, 3000);
        }
        pid = -1;
    }
}

} // namespace zvtest
