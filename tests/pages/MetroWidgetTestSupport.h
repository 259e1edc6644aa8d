#pragma once

// Helpers of the metronome widget tests: a real window that takes synthesised mouse events
// through its peer (the framework's whole mouse path), the message loop, painting to images.

#include "app/AppState.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace metrotest
{
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline juce::Image paintToImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

/** A top-level window showing one component at (0, 0) of its own size. */
class TestWindow
{
public:
    explicit TestWindow (juce::Component& c) : content (c)
    {
        window.setBounds (30, 30, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()));
        content.setTopLeftPosition (0, 0);
        window.addAndMakeVisible (content);
        window.addToDesktop (0);
        window.setVisible (true);
        pump (50);
    }

    ~TestWindow()
    {
        window.removeChildComponent (&content);
        window.removeFromDesktop();
    }

    juce::Component& getWindow() noexcept { return window; }

    void send (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
        {
            ADD_FAILURE() << "the test window has no peer";
            return;
        }
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    void press (juce::Point<float> p, juce::ModifierKeys b = juce::ModifierKeys::leftButtonModifier) { send (p, b); }
    void drag (juce::Point<float> p, juce::ModifierKeys b = juce::ModifierKeys::leftButtonModifier) { send (p, b); }
    void release (juce::Point<float> p) { send (p, {}); }
    void click (juce::Point<float> p, juce::ModifierKeys b = juce::ModifierKeys::leftButtonModifier)
    {
        send (p, {});
        press (p, b);
        release (p);
    }

private:
    juce::Component window;
    juce::Component& content;
};

/** A fresh configuration for each test, the old one put back afterwards. */
class ScopedFreshConfig
{
public:
    ScopedFreshConfig()  { saved = AppState::getInstance()->config; AppState::getInstance()->config = ZVConfig(); }
    ~ScopedFreshConfig() { AppState::getInstance()->config = saved; }

private:
    ZVConfig saved;
};
} // namespace metrotest
