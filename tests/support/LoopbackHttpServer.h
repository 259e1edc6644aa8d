#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>

namespace zvtest
{

/** A small HTTP/1.0 server on 127.0.0.1 for tests of code that downloads: each path answers
    with a status, a body and optional headers; a reply may announce more bytes than it sends
    (a dropped connection) or redirect elsewhere. One connection at a time, on its own thread.
*/
class LoopbackHttpServer final : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::MemoryBlock body;
        juce::String location;          ///< set: a 302 redirect to this address
        juce::int64 announcedSize = -1; ///< -1: the body's size
        bool neverAnswer = false;       ///< accept the request and say nothing until the server goes
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    /** The port it listens on (0 when it could not start). */
    int getPort() const noexcept { return port; }

    /** "http://127.0.0.1:<port>" + path. */
    juce::String address (const juce::String& path) const;

    void setReply (const juce::String& path, const Reply& reply);
    void setText (const juce::String& path, const juce::String& text, int status = 200);

    /** Paths asked for so far. */
    juce::StringArray getRequests() const;

    /** The request headers of the last request. */
    juce::String getLastRequestHeaders() const;

private:
    void run() override;
    void serve (juce::StreamingSocket& client);

    juce::StreamingSocket listener;
    int port = 0;
    mutable std::mutex lock;
    std::map<juce::String, Reply> replies;
    juce::StringArray requests;
    juce::String lastHeaders;
};

} // namespace zvtest
