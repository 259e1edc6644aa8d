/*
 * Runs page tests against the shared AppState, set to default settings for each test and put back
 * afterwards, and drives components with mouse input. SetUp builds an ActionBridge on that state
 * and hooks its tone slot engine, so outgoing messages gather in a list that takeNoteOns() reads
 * and empties. Tests change settings through config(), which refers to the live record and not to
 * a copy. OnScreen gives a component the native window that click() needs, so it must be destroyed
 * before the component it refers to.
 */
#pragma once

// A real engine controller behind AppState for the tone controls, with every MIDI message
// it sends to the synthesiser recorded.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace tonetest
{
    class ControllerFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* state = AppState::getInstance();
            savedConfig = state->config;
            state->config = ZVConfig();
            state->config.auto_root_detect = false;
            state->config.double_tap_key_change = false;
            state->currentPatch = nullptr;
            QuorAudio::setCurrentNamingSystem (0);
            bridge = std::make_unique<ActionBridge> (*state);
            bridge->getToneSlotEngine().synthMidiObserver = [this] (const juce::MidiMessage& m) { sent.push_back (m); };
            state->actionBridge = bridge.get();
        }

        void TearDown() override
        {
            auto* state = AppState::getInstance();
            state->actionBridge = nullptr;
            // The bridge is destroyed here rather than with the members: sent is declared after
            // it, so it would go first while the observer could still write to it. AppState's
            // pointer is cleared beforehand, so it never dangles.
            bridge.reset();
            state->config = savedConfig;
            state->currentPatch = nullptr;
            QuorAudio::setCurrentNamingSystem (0);
        }

        /** The note numbers of the note-ons sent since the last call. */
        std::vector<int> takeNoteOns()
        {
            std::vector<int> out;
            for (auto& m : sent)
                if (m.isNoteOn())
                    out.push_back (m.getNoteNumber());
            // Everything recorded is dropped, note-offs included, so the next call reports just
            // what was sent after this one.
            sent.clear();
            return out;
        }

        std::vector<int> activeNotes() const
        {
            std::vector<int> out;
            for (int i = 0; i < ActionBridge::numToneSlots; ++i)
                if (bridge->getToneSlot (i).active)
                    out.push_back (bridge->getToneSlot (i).requestedNote);
            return out;
        }

        ZVConfig& config() { return AppState::getInstance()->config; }

        // Declared first and so destroyed last, which keeps JUCE running while the other members
        // go.
        juce::ScopedJuceInitialiser_GUI gui;
        ZVConfig savedConfig;
        std::unique_ptr<ActionBridge> bridge;
        std::vector<juce::MidiMessage> sent;
    };

    inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> pos, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, pos, now, 1, dragged);
    }

    /** Puts a component on the desktop at its size for the life of the object. */
    struct OnScreen
    {
        explicit OnScreen (juce::Component& c) : component (c)
        {
            component.addToDesktop (0);
            component.setTopLeftPosition (40, 40);
            component.setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        }

        ~OnScreen() { component.removeFromDesktop(); }

        /** A real left click through the window's peer, at a point of the component. */
        void click (juce::Point<float> position)
        {
            auto* peer = component.getPeer();
            // A fatal assertion leaves this function but not the calling test, which carries on.
            ASSERT_NE (peer, nullptr);
            const auto send = [peer, position] (juce::ModifierKeys buttons)
            {
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                        juce::Time::currentTimeMillis());
            };
            // A move without buttons comes first, so the pointer is already over the target when
            // the press arrives.
            send ({});
            send (juce::ModifierKeys::leftButtonModifier);
            send ({});
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }

        juce::Component& component;
    };

    inline juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }
}
