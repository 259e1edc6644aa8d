#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** An HTTP GET on a worker thread that the thread's exit signal cancels at once, even while
    the request waits for the server, so quitting never waits for a request to time out.

    Redirects are followed here rather than by the framework, and only those that
    ReleaseInfo::isAllowedRedirect accepts (same scheme, host and port): the server's answer
    must not send the request to another host or off https.
*/
class CancellableWebRequest final : private juce::Thread::Listener
{
public:
    /** thread may be null (then only the time-out ends a stalled request). */
    CancellableWebRequest (const juce::URL& url, juce::Thread* thread, int timeoutMs, int numRedirects,
                           const juce::String& extraHeaders = {});
    ~CancellableWebRequest() override;

    /** Connects, following up to numRedirects allowed redirects; true when the server
        answered with status 200. */
    bool open();

    /** Reads up to maxBytes into buffer; 0 or less at the end, on an error or when cancelled. */
    int read (void* buffer, int maxBytes);

    /** The transfer broke off (cancelled, or the connection failed after it began). */
    bool isError() const;

private:
    void exitSignalSent() override;
    bool shouldStop() const;

    juce::URL url;
    juce::Thread* thread;
    int timeoutMs, redirectsLeft;
    juce::String headers;

    // The exit signal comes from another thread while open() may be replacing the stream.
    juce::CriticalSection streamLock;
    std::unique_ptr<juce::WebInputStream> stream;
    bool cancelled = false;
};
