#include "support/JackTestServer.h"

#include <jack/jack.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace zvtest
{

namespace
{
    std::atomic<int> serverCounter { 0 };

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

bool JackTestServer::start (int sampleRate, int period, int timeoutMs)
{
    stop();
    rate = sampleRate;
    periodFrames = period;
    lastError.clear();

    const juce::String rateText (sampleRate), periodText (period);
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
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            lastError = "jackd ended at once (status " + juce::String (status) + ")";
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

void JackTestServer::stop()
{
    if (pid <= 0)
        return;

    kill (pid, SIGTERM);
    if (! waitForExit (pid, 3000))
    {
        kill (pid, SIGKILL);
        waitForExit (pid, 3000);
    }
    pid = -1;
}

} // namespace zvtest
