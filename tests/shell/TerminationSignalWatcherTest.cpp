// A kill quits the program the normal way, after what was already waiting: a resize that came
// while the message thread was busy is in the bounds the quit saves.

#include "shell/TerminationSignalWatcher.h"

#include "ShellTestSupport.h"
#include "support/PumpUntil.h"

#include <csignal>
#include <string>
#include <vector>

TEST (TerminationSignalWatcher, WhatWasWaitingWhenTheSignalCameIsHandledBeforeTheQuit)
{
    shelltest::initialiseGui();
    std::vector<std::string> order;
    auto& watcher = TerminationSignalWatcher::getInstance();
    watcher.start ([&] { order.push_back ("quit"); });

    // The watcher looks a few times and finds nothing.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    ASSERT_TRUE (order.empty());

    // The signal comes while the message thread is busy (as during start-up): the watcher's
    // timer falls due and a message sent meanwhile waits behind it.
    std::raise (SIGTERM);
    juce::Thread::sleep (500);
    juce::MessageManager::callAsync ([&] { order.push_back ("waiting"); });

    EXPECT_TRUE (zvtest::pumpUntil ([&] { return order.size() == 2; }, 10000));
    watcher.stop();
    EXPECT_EQ (order, (std::vector<std::string> { "waiting", "quit" }));
}
