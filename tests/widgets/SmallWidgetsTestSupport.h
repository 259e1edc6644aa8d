#pragma once

#include "app/AppState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace smallwidgets_test
{
    /** A mouse event at pos (in c's coordinates) from the desktop's main mouse source. */
    inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> pos, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, pos, now, 1, dragged);
    }

    inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> pos, bool dragged = false)
    {
        return mouseAt (c, pos.toFloat(), dragged);
    }

    /** Runs the message loop for ms milliseconds (timers, async updates, animations). */
    inline void pump (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    /** A desktop window holding one component at its full size, for tests that need a peer
        (real mouse input through the peer, focus, call-out boxes).
    */
    struct TestWindow
    {
        TestWindow (juce::Component& content, int w, int h)
        {
            holder.setSize (w, h);
            holder.setOpaque (true);
            holder.addAndMakeVisible (content);
            content.setBounds (0, 0, w, h);
            holder.addToDesktop (0);
            holder.setTopLeftPosition (40, 40);
            holder.setVisible (true);
            pump (50);
        }

        ~TestWindow()
        {
            holder.removeFromDesktop();
        }

        juce::ComponentPeer& peer()  { return *holder.getPeer(); }

        /** Feeds one event through the peer as the mouse (mods say whether a button is down). */
        void mouse (juce::Point<float> posInHolder, bool buttonDown)
        {
            peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, posInHolder,
                                     buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                     juce::MouseInputSource::defaultPressure, 0.0f,
                                     juce::Time::currentTimeMillis());
            pump (5);
        }

        struct Holder : juce::Component
        {
            void paint (juce::Graphics& g) override  { g.fillAll (juce::Colours::black); }
        } holder;
    };
}

namespace smallwidgets_test
{
    /** Deletes the process-wide AppState when it goes, so that each test starts from the
        default configuration. Declare it before the widgets that use AppState. */
    struct FreshAppState
    {
        FreshAppState()   { AppState::deleteInstance(); }
        ~FreshAppState()  { AppState::deleteInstance(); }
        ZVConfig& config()  { return AppState::getInstance()->config; }
    };
}
