#pragma once

// A page test over the program's own record: a fresh configuration and a temperament store
// for each test, no live tuner, the page in a real test window and, when asked, an engine
// controller (without engines). Shared by the page fixtures.

#include "PageTestWindow.h"
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace pagetest
{

template <typename Page>
class PageStateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        savedConfig = state->config;
        state->config = ZVConfig();
        state->temperamentStore = &store;
        state->liveTuner = nullptr;
    }

    void TearDown() override
    {
        // The page goes before the controller it may talk to.
        pageWindow.reset();
        shownPage.reset();
        auto* state = AppState::getInstance();
        state->actionBridge = nullptr;
        bridge.reset();
        state->config = savedConfig;
        state->temperamentStore = nullptr;
        state->liveTuner = nullptr;
    }

    ZVConfig& config()  { return AppState::getInstance()->config; }

    /** Keeps the page, at that size, until the test ends (or the next one), in a test window
        (pageWindow) unless inWindow is false. */
    Page& holdPage (std::unique_ptr<Page> page, int width, int height, bool inWindow = true)
    {
        pageWindow.reset();
        shownPage = std::move (page);
        shownPage->setSize (width, height);

        if (inWindow)
            pageWindow = std::make_unique<TestWindow> (*shownPage);

        return *shownPage;
    }

    /** Puts an engine controller (no engines) in AppState until the test ends; its bubble
        messages are collected in bubbles. Made before the page, as the program does. */
    ActionBridge& makeController()
    {
        auto* state = AppState::getInstance();
        bridge = std::make_unique<ActionBridge> (*state);
        bridge->bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        state->actionBridge = bridge.get();
        return *bridge;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemperamentStore store;
    ZVConfig savedConfig;
    juce::StringArray bubbles;
    std::unique_ptr<ActionBridge> bridge;
    std::unique_ptr<Page> shownPage;
    std::unique_ptr<TestWindow> pageWindow;
};

} // namespace pagetest
