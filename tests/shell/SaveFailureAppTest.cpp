// The real application on a full disk: its own timed save fails, the window says so once, the
// last good settings stay, and the next save once there is room again writes them.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/SaveProblemNotice.h"
#include "app/SettingsStore.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"

#include "ShellTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/TestScratch.h"

TEST (SaveFailureApp, AFullDiskIsToldOnceInTheWindowAndTheLastGoodSettingsStay)
{
    (void) shelltest::useScratchHome (zvtest::testScratch(), "save-failure-home");
    std::unique_ptr<ZorventaTunerApplication> app;
    auto* main = shelltest::startProgram (app);
    ASSERT_NE (main, nullptr);
    auto* state = AppState::getInstance();
    auto* bridge = state->actionBridge;
    (void) bridge->saveAllSettings();

    const auto config = state->dataFolder.getChildFile (SettingsStore::configFileName);
    const auto good = config.loadFileAsString();
    ASSERT_TRUE (good.isNotEmpty());

    // Every message still reaches the window; the test counts them on the way.
    int messages = 0;
    auto toWindow = bridge->bubbleMessageHandler;
    bridge->bubbleMessageHandler = [&] (const juce::String& text, int ms, int width)
    {
        ++messages;
        toWindow (text, ms, width);
    };

    // The message names the folder and the files, among them the one changed here.
    const auto lead = SaveProblemNotice::settingsMessage (state->dataFolder, {});
    auto isTheMessage = [&] (const juce::String& text)
    {
        return text.startsWith (lead) && text.contains (SettingsStore::configFileName);
    };
    bool told = false, bubbleInWindow = false;
    int messagesWhileFull = 0;
    {
        const zvtest::FileSizeLimit full (64);
        state->config.reference_freq = 443.0;

        // The program's own timed save finds the change.
        told = shelltest::pumpUntil ([&] { return isTheMessage (main->getLastBubbleText()); }, 20000);
        auto* bubble = main->getCurrentBubble();
        bubbleInWindow = bubble != nullptr && bubble->isVisible() && bubble->getParentComponent() == main;

        // Saved again and again, and as a quit saves: nothing more is said.
        bridge->saveChangedSettings();
        bridge->saveChangedSettings();
        (void) bridge->saveAllSettings();
        messagesWhileFull = messages;
    }

    EXPECT_TRUE (told) << main->getLastBubbleText();
    EXPECT_TRUE (bubbleInWindow);
    EXPECT_EQ (messagesWhileFull, 1);
    EXPECT_EQ (config.loadFileAsString(), good);

    // Room again: the timed save writes the change, quietly.
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return config.loadFileAsString() != good; }, 20000));
    EXPECT_EQ (messages, 1);
    EXPECT_FALSE (bridge->getSaveProblemNotice().isFailing());

    bridge->bubbleMessageHandler = toWindow;
    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
