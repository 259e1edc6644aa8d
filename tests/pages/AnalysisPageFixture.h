#pragma once

// The analysis page in a real test window over the program's own record, with a fresh
// configuration for each test and, when asked, an engine controller (without engines).

#include "PageTestWindow.h"
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/analysis/AnalysisPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace analysispage
{

class PageFixture : public ::testing::Test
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

    /** A page of that size and kind; shown in a test window (pageWindow) until the test ends
        unless inWindow is false. */
    AnalysisPage& showPage (int width = 1000, int height = 760, bool headerControls = true,
                            bool saveSelectedPlot = true, bool inWindow = true)
    {
        pageWindow.reset();
        shownPage = std::make_unique<AnalysisPage> (ViewContext::program(), saveSelectedPlot, headerControls);
        shownPage->setSize (width, height);

        if (inWindow)
            pageWindow = std::make_unique<pagetest::TestWindow> (*shownPage);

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
    std::unique_ptr<AnalysisPage> shownPage;
    std::unique_ptr<pagetest::TestWindow> pageWindow;
};

} // namespace analysispage
