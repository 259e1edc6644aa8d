#include "shell/CancellableWebRequest.h"

#include <optional>

#include "shell/ReleaseInfo.h"

CancellableWebRequest::CancellableWebRequest (const juce::URL& u, juce::Thread* t, int timeout, int numRedirects,
                                              const juce::String& extraHeaders)
    : url (u), thread (t), timeoutMs (timeout), redirectsLeft (numRedirects), headers (extraHeaders)
{
    if (thread != nullptr)
        thread->addListener (this);
}

CancellableWebRequest::~CancellableWebRequest()
{
    if (thread != nullptr)
        thread->removeListener (this);
}

void CancellableWebRequest::exitSignalSent()
{
    const juce::ScopedLock sl (streamLock);
    cancelled = true;

    if (stream != nullptr)
        stream->cancel();
}

bool CancellableWebRequest::shouldStop() const
{
    return thread != nullptr && thread->threadShouldExit();
}

bool CancellableWebRequest::open()
{
    // Held in an optional and replaced by emplace: the framework's URL assignment copies an
    // empty post-data block through memcpy with a null pointer.
    std::optional<juce::URL> hop (url);

    for (;;)
    {
        const auto& target = *hop;
        auto next = std::make_unique<juce::WebInputStream> (target, false);
        next->withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (0);

        if (headers.isNotEmpty())
            next->withExtraHeaders (headers);

        juce::WebInputStream* current = nullptr;
        {
            const juce::ScopedLock sl (streamLock);

            if (cancelled || shouldStop())
                return false;

            stream = std::move (next);
            current = stream.get();
        }

        if (! current->connect (nullptr))
            return false;

        const auto status = current->getStatusCode();

        if (status == 200)
            return true;

        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
            return false;

        // The framework's header list loses the first header after the status line; a
        // Location there is not seen and the redirect fails, which is the safe way round.
        const auto location = current->getResponseHeaders().getValue ("Location", {}).trim();

        if (redirectsLeft-- <= 0 || location.isEmpty())
            return false;

        // A location without a scheme is a path on the same server.
        const auto resolved = location.contains ("://")
                                  ? juce::URL (location)
                                  : juce::URL (target.getScheme() + "://" + target.getDomain()
                                               + (target.getPort() != 0 ? ":" + juce::String (target.getPort()) : juce::String())
                                               + (location.startsWithChar ('/') ? location : "/" + location));

        if (! ReleaseInfo::isAllowedRedirect (target, resolved))
            return false;

        hop.emplace (resolved);
    }
}

int CancellableWebRequest::read (void* buffer, int maxBytes)
{
    if (shouldStop() || stream == nullptr || stream->isExhausted())
        return 0;

    return stream->read (buffer, maxBytes);
}

bool CancellableWebRequest::isError() const
{
    return stream == nullptr || stream->isError();
}
