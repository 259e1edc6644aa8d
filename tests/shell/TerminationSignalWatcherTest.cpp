// A kill turned into the program's own quit: it comes after what the window system sent before
// it, even while the message loop is busy, and a kill during start-up is kept for later.

#include "shell/TerminationSignalWatcher.h"

#include "ShellTestSupport.h"

#include <csignal>
#include <thread>

namespace
{
/** Runs a program to its end without running the message loop, so that what the window system
    sends meanwhile waits, unread, for the loop. */
bool runWithoutPumping (const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start (command, 0) && process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
}
} // namespace

TEST (TerminationSignalWatcher, AKillQuitsWithTheWindowSizeTheWindowSystemGaveBeforeIt)
{
    shelltest::initialiseGui();
    // Painted before the test goes on: a paint talks to the window system, and could read
    // its events in while the loop is busy.
    struct Window final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); ++paints; }
        int paints = 0;
    } window;
    window.setBounds (100, 100, 300, 200);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return window.isShowing() && window.paints > 0; }));
    ASSERT_TRUE (zvtest::pumpPostedMessages());

    auto& watcher = TerminationSignalWatcher::getInstance();
    const auto id = juce::String ((juce::uint64) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle());

    // The new size still on the connection when the kill comes, or already read into the X
    // library's queue by a call of the program that waited for the server's answer (a look at
    // the pointer here; a paint does the same), where polling the connection does not see it.
    struct Case { const char* name; int width, height; bool readIntoQueue; };
    for (const Case& c : { Case { "in the queue", 420, 260, true }, Case { "on the connection", 380, 240, false } })
    {
        SCOPED_TRACE (c.name);
        juce::Rectangle<int> boundsAtQuit;
        bool quit = false;
        watcher.start ([&] { boundsAtQuit = window.getBounds(); quit = true; });

        // The window system resizes the window; the size is known to it (a round trip has
        // been made after the resize) and on its way to the program when the kill comes.
        ASSERT_TRUE (runWithoutPumping ({ "xdotool", "windowsize", "--sync", id, juce::String (c.width), juce::String (c.height) }));
        ASSERT_TRUE (runWithoutPumping ({ "xdotool", "getwindowgeometry", id }));
        if (c.readIntoQueue)
            (void) juce::Desktop::getInstance().getMousePosition();

        // A loop busy with its own messages for longer than any short poll of the signal.
        for (int i = 0; i < 40; ++i)
            juce::MessageManager::callAsync ([] { std::this_thread::sleep_for (std::chrono::milliseconds (10)); });
        std::raise (SIGTERM);

        EXPECT_TRUE (shelltest::pumpUntil ([&] { return quit; }, 10000));
        EXPECT_EQ (boundsAtQuit.getWidth(), c.width) << boundsAtQuit.toString();
        EXPECT_EQ (boundsAtQuit.getHeight(), c.height) << boundsAtQuit.toString();
    }
    watcher.stop();
}

TEST (TerminationSignalWatcher, AKillBeforeTheWatchStartsIsActedOnOnceItDoes)
{
    shelltest::initialiseGui();
    auto& watcher = TerminationSignalWatcher::getInstance();
    watcher.catchSignals();
    std::raise (SIGTERM);   // with the default action this would end the tests

    int quits = 0;
    watcher.start ([&] { ++quits; });
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return quits > 0; }));
    std::raise (SIGTERM);
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    watcher.stop();
    EXPECT_EQ (quits, 1) << "the quit is asked for once";
}
