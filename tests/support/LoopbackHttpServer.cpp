/*
 * Answers HTTP requests on a loopback port from a table of prepared replies. The constructor binds
 * a port and starts the thread; run() accepts one connection at a time and hands it to serve(),
 * which reads the request head, logs it, looks up the path and writes the reply. Tests fill the
 * table and read the log from their own thread meanwhile, so replies, requests and lastHeaders are
 * accessed under lock.
 */
#include "support/LoopbackHttpServer.h"

namespace zvtest
{

LoopbackHttpServer::LoopbackHttpServer() : juce::Thread ("LoopbackHttpServer")
{
    // Tries up to 50 random ports from 20000 to 49999; if none can be bound, port stays 0 and no
    // thread starts.
    for (int candidate = 0; candidate < 50 && port == 0; ++candidate)
    {
        const int p = 20000 + juce::Random::getSystemRandom().nextInt (30000);

        if (listener.createListener (p, "127.0.0.1"))
            port = p;
    }

    if (port != 0)
        startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The flag goes up before the listener closes, so that run() sees it once its wait for a
    // connection ends.
    signalThreadShouldExit();
    listener.close();
    stopThread (4000);
}

juce::String LoopbackHttpServer::address (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

void LoopbackHttpServer::setReply (const juce::String& path, const Reply& reply)
{
    std::lock_guard<std::mutex> l (lock);
    replies[path] = reply;
}

void LoopbackHttpServer::setText (const juce::String& path, const juce::String& text, int status)
{
    Reply r;
    r.status = status;
    r.body.assign (text.toRawUTF8(), text.getNumBytesAsUTF8());
    setReply (path, r);
}

juce::StringArray LoopbackHttpServer::getRequests() const
{
    std::lock_guard<std::mutex> l (lock);
    return requests;
}

juce::String LoopbackHttpServer::getLastRequestHeaders() const
{
    std::lock_guard<std::mutex> l (lock);
    return lastHeaders;
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

        if (client == nullptr)
            continue;

        serve (*client);
    }
}

void LoopbackHttpServer::serve (juce::StreamingSocket& client)
{
    juce::MemoryOutputStream request;
    char c = 0;

    // Read the request head up to the blank line.
    while (! request.toString().contains ("\r\n\r\n") && request.getDataSize() < 65536)
    {
        // A client that closes, or sends nothing for 2 s, is dropped without a reply or a log
        // entry.
        if (client.waitUntilReady (true, 2000) != 1 || client.read (&c, 1, false) != 1)
            return;
        request.writeByte (c);
    }

    const auto head = request.toString();
    // "GET /a.zip HTTP/1.1" gives "/a.zip"; a query string stays part of the key.
    const auto path = head.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    Reply reply;
    bool found = false;
    {
        std::lock_guard<std::mutex> l (lock);
        requests.add (path);
        lastHeaders = head;
        if (auto it = replies.find (path); it != replies.end())
        {
            // Copied, so the lock is free while the reply is sent or withheld.
            reply = it->second;
            found = true;
        }
    }

    if (! found)
        reply.status = 404;

    if (reply.neverAnswer)
    {
        // This holds the only server thread, so no other request is answered until shutdown.
        while (! threadShouldExit())
            juce::Thread::sleep (10);
        return;
    }

    juce::String answer;
    answer << "HTTP/1.0 " << reply.status << (reply.status == 200 ? " OK" : reply.status == 302 ? " Found" : " Error") << "\r\n";
    // Servers lead with headers like this one; the framework's header list drops the first.
    answer << "Server: zvtest\r\n";

    if (reply.location.isNotEmpty())
        answer << "Location: " << reply.location << "\r\n";

    // With announcedSize 1000 and a 10-byte body, the client is promised 1000 bytes and gets 10
    // before run() drops the connection.
    const auto size = reply.announcedSize >= 0 ? reply.announcedSize : (juce::int64) reply.body.size();
    answer << "Content-Length: " << size << "\r\nConnection: close\r\n\r\n";

    client.write (answer.toRawUTF8(), (int) answer.getNumBytesAsUTF8());
    if (reply.body.size() > 0)
        client.write (reply.body.data(), (int) reply.body.size());
}

} // namespace zvtest
