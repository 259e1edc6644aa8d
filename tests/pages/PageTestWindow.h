#pragma once

// A real top-level window under the test display that shows one component and feeds it
// synthesised mouse events through the window's peer (the framework's whole mouse path).

#include "support/PumpUntil.h"
#include "support/WindowFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace pagetest
{
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

using zvtest::pumpUntil;

/** The framework's windows use window-manager atoms that only a window manager creates; the
    bare test display has none, so they are made once, on a connection kept open. */
void makeWindowManagerAtoms();

class TestWindow
{
public:
    explicit TestWindow (juce::Component& c) : content (c)
    {
        makeWindowManagerAtoms();
        window.setBounds (30, 30, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()));
        content.setTopLeftPosition (0, 0);
        window.addAndMakeVisible (content);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (false);
        pump (50);
        // Focused, the program counts as the foreground one, so call-outs stay open.
        if (! zvtest::focusNewWindow (window))
            ADD_FAILURE() << "the display never gave the test window the focus";
    }

    ~TestWindow()
    {
        window.removeChildComponent (&content);
        window.removeFromDesktop();
    }

    juce::Component& getWindow() noexcept  { return window; }

    void send (juce::Point<float> p, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    /** Presses at the centre of a component (anywhere inside the window). */
    void press (juce::Component& c, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        const auto p = pointOf (c);
        send (p, {});
        send (p, buttons);
    }

    void release (juce::Component& c)  { send (pointOf (c), {}); }

    void click (juce::Component& c, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        press (c, buttons);
        release (c);
        pump (20);
    }

    /** Clicks a list row (scrolled into view first). */
    void clickRow (juce::ListBox& list, int row, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        list.scrollToEnsureRowIsOnscreen (row);
        pump (10);
        const auto p = window.getLocalPoint (&list, list.getRowPosition (row, true).getCentre()).toFloat();
        send (p, {});
        send (p, buttons);
        send (p, {});
        pump (20);
    }

    /** The centre of a component (anywhere inside the window), in the window's coordinates. */
    juce::Point<float> pointOf (juce::Component& c)
    {
        return window.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    /** Gestures at a point of the window (in its coordinates). pressAt sends the press alone,
        without a move there first; none of these delivers messages afterwards. */
    void pressAt (juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)  { send (p, buttons); }
    void dragTo (juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)   { send (p, buttons); }
    void releaseAt (juce::Point<float> p)  { send (p, {}); }

    void clickAt (juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send (p, {});
        pressAt (p, buttons);
        releaseAt (p);
    }

private:
    juce::Component window;
    juce::Component& content;
};

/** Counts the change messages of a broadcaster. */
struct ChangeCounter final : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b)  { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override  { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override  { ++count; }

    /** Delivers pending messages, then the count. */
    int get()  { pump (30); return count; }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};
} // namespace pagetest
