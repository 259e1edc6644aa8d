#include "shell/CancellableWebRequest.h"

CancellableWebRequest::CancellableWebRequest (const juce::URL& url, juce::Thread* t, int timeoutMs, int numRedirects,
                                              const juce::String& extraHeaders)
    : stream (url, false), thread (t)
{
    stream.withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (numRedirects);

    if (extraHeaders.isNotEmpty())
        stream.withExtraHeaders (extraHeaders);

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
    stream.cancel();
}

bool CancellableWebRequest::open()
{
    if (thread != nullptr && thread->threadShouldExit())
        return false;

    return stream.connect (nullptr) && stream.getStatusCode() == 200;
}

int CancellableWebRequest::read (void* buffer, int maxBytes)
{
    if ((thread != nullptr && thread->threadShouldExit()) || stream.isExhausted())
        return 0;

    return stream.read (buffer, maxBytes);
}

bool CancellableWebRequest::isError() const
{
    return stream.isError();
}
