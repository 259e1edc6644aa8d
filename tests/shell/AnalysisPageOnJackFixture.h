#pragma once

// The real program on a private JACK server at 48 kHz with its Analysis tab in front, worked
// only through mouse and key events on the main window's peer. A second JACK client plays
// tones into the program's first input; the tests' own client hears its first output.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/analysis/AnalysisPage.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "support/JackTestClient.h"
#include "support/TestSignals.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"
#include <functional>

namespace shelltest
{

class AnalysisPageOnJack : public ApplicationOnJack
{
protected:
    /** Long enough for any step of the program on a loaded or instrumented build. */
    static constexpr int patienceMs = 30000;

    void TearDown() override
    {
        player.close();
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Starts the program in the named scratch home, gives the main window the size, and
        brings the Analysis tab to the front with a click on its tab. */
    void launchOnTheAnalysisTab (const char* homeName, int windowWidth = 1400, int windowHeight = 900)
    {
        Launch how = engineAndDeviceLaunch (homeName);
        how.savesRateAndBlockSize = true;
        startApplication (how);
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_NE (state->liveTuner, nullptr);
        ASSERT_TRUE (waitForStartupPage (*main));

        resizeWindow (windowWidth, windowHeight);
        ASSERT_FALSE (HasFatalFailure());
        app->getMainWindow()->toFront (true);

        page = main->getAnalysisPage();
        ASSERT_NE (page, nullptr);
        auto* tab = main->getTabs().getTabbedButtonBar().getTabButton (MainComponent::analysisTab);
        ASSERT_NE (tab, nullptr);
        click (*tab);
        ASSERT_TRUE (pumpUntil ([this] { return page->isShowing() && page->isPageTimerRunning(); }, patienceMs))
            << "the Analysis tab did not come to the front";
    }

    void resizeWindow (int width, int height)
    {
        auto* window = app->getMainWindow();
        window->setSize (width, height);
        ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() == width && window->getHeight() == height; }, patienceMs));
        pump (50);
    }

    QuorAudio::AudioTuner& liveTuner()  { return *state->liveTuner; }

    //==============================================================================
    /** A mouse event through the main window's peer at a point of the screen, stamped gapMs
        after the one before. */
    void mouseAt (juce::Point<float> screen, juce::ModifierKeys buttons, int gapMs)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
    }

    static juce::Point<float> centreOf (const juce::Component& c)  { return c.getLocalBounds().getCentre().toFloat(); }

    /** Moves to the point of the component, presses the button there and lets go, gapMs after
        the last event (more than the double-click time by default). */
    void clickAt (juce::Component& c, juce::Point<float> local,
                  juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier, int gapMs = 800)
    {
        const auto at = c.localPointToGlobal (local);
        mouseAt (at, {}, gapMs);
        mouseAt (at, button, 40);
        mouseAt (at, {}, 40);
        pump (30);
    }

    void click (juce::Component& c)       { clickAt (c, centreOf (c)); }
    void rightClick (juce::Component& c)  { clickAt (c, centreOf (c), juce::ModifierKeys::rightButtonModifier); }

    /** Two clicks at the centre, the second pressed 200 ms after the first. */
    void doubleClick (juce::Component& c)
    {
        const auto at = c.localPointToGlobal (centreOf (c));
        mouseAt (at, {}, 800);
        mouseAt (at, juce::ModifierKeys::leftButtonModifier, 40);
        mouseAt (at, {}, 30);
        mouseAt (at, juce::ModifierKeys::leftButtonModifier, 170);
        mouseAt (at, {}, 30);
        pump (30);
    }

    /** A press at a point of the component, dragged right in steps to the distance, and let go. */
    void swipeRight (juce::Component& c, juce::Point<float> from, int distance)
    {
        const auto start = c.localPointToGlobal (from);
        mouseAt (start, {}, 800);
        mouseAt (start, juce::ModifierKeys::leftButtonModifier, 40);

        for (int dx = 10; dx < distance + 10; dx += 10)
        {
            mouseAt (start.translated ((float) juce::jmin (dx, distance), 0.0f), juce::ModifierKeys::leftButtonModifier, 20);
            pump (10);
        }

        mouseAt (start.translated ((float) distance, 0.0f), {}, 30);
        pump (30);
    }

    /** A key press through the main window's peer, to whatever has the focus. */
    void pressKey (const juce::KeyPress& key)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        pump (30);
    }

    /** Escape, pressed until no call-out is open any more (a call-out ignores it in its first
        200 ms); false when one stays open. */
    bool closeCallOutsWithEscape()
    {
        return pumpUntil ([this]
        {
            if (! isAnyCallOutOpen())
                return true;
            pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
            return false;
        }, patienceMs);
    }

    //==============================================================================
    /** The call-outs showing anywhere in the main window (a page may open one on itself; the
        shell keeps some of its own hidden between uses). */
    juce::Array<juce::CallOutBox*> openCallOuts() const
    {
        juce::Array<juce::CallOutBox*> boxes;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child); box != nullptr && box->isVisible())
                    boxes.add (box);
                walk (*child);
            }
        };
        walk (*main->getTopLevelComponent());
        return boxes;
    }

    /** The content of an open call-out, as the given type; null when none. */
    template <typename Content>
    Content* openCallOut() const
    {
        for (auto* box : openCallOuts())
            if (auto* content = dynamic_cast<Content*> (box->getChildComponent (0)))
                return content;
        return nullptr;
    }

    template <typename Content>
    Content* waitForCallOut()
    {
        Content* content = nullptr;
        pumpUntil ([&] { content = openCallOut<Content>(); return content != nullptr && content->isShowing(); }, patienceMs);
        return content;
    }

    bool isAnyCallOutOpen() const  { return ! openCallOuts().isEmpty(); }

    /** A click on a row of a list in a call-out. */
    void clickRow (juce::ListBox& list, int row)
    {
        list.scrollToEnsureRowIsOnscreen (row);
        pump (20);
        clickAt (list, list.getRowPosition (row, true).getCentre().toFloat());
    }

    //==============================================================================
    /** Plays the signal into the program's first input from now on (once, or looped). */
    void play (const juce::AudioBuffer<float>& signal, bool loop)
    {
        player.setPlayback (signal, loop);
        if (! player.isOpen())
        {
            ASSERT_TRUE (player.open());
            ASSERT_TRUE (player.connect (player.getName() + ":out", "Zorventa:in_1"));
        }
        player.restartPlayback();
    }

    void playTone (double hz)  { play (zvtest::TestSignals::loopedTone (hz), true); }

    /** Digital silence at the program's input from now on. */
    void silenceInput()  { player.close(); }

    /** Runs the message loop until the live tuner has taken the given seconds of input more. */
    void letPlay (double seconds)
    {
        const auto until = liveTuner().getInputSampleCount() + (std::int64_t) (seconds * jackRate);
        EXPECT_TRUE (pumpUntil ([&] { return liveTuner().getInputSampleCount() >= until; }, (int) (seconds * 1000.0) + patienceMs));
    }

    zvtest::JackTestClient player { "zvtone" };
    AnalysisPage* page = nullptr;
};

} // namespace shelltest
