#pragma once

// The record/play sidebar and the tempo and pitch call-out as the user works them: buttons
// found by their text, pressed with mouse events, sliders dragged to a value.

#include "support/PumpUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace playbacktest
{
/** Whether a component goes by the text: its name, its title or a button's text. */
inline bool isCalled (juce::Component& c, const juce::String& text)
{
    if (c.getName() == text || c.getTitle() == text)
        return true;

    auto* button = dynamic_cast<juce::Button*> (&c);
    return button != nullptr && button->getButtonText() == text;
}

/** The first descendant of root, depth first, of the type that goes by the text, or null. */
template <typename Type>
Type* findCalled (juce::Component& root, const juce::String& text)
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && isCalled (*child, text))
            return typed;
        if (auto* found = findCalled<Type> (*child, text))
            return found;
    }
    return nullptr;
}

inline juce::Button* findButton (juce::Component& root, const juce::String& text)  { return findCalled<juce::Button> (root, text); }

/** A sidebar and the call-out it opens, worked through mouse events on their window. */
struct Controls
{
    juce::Component& sidebar;
    /** A mouse event at a point of the screen, gapMs after the one before. */
    std::function<void (juce::Point<float>, bool down, int gapMs)> mouseAt;
    /** The tempo and pitch call-out, null while there is none. */
    std::function<juce::Component*()> callOut;
    /** Stands in for a button that is missing, so that the test fails rather than crashes. */
    juce::Button& missing;

    juce::Button& button (const juce::String& text) const
    {
        auto* found = findButton (sidebar, text);
        EXPECT_NE (found, nullptr) << "the sidebar has no button \"" << text << "\"";
        return found != nullptr ? *found : missing;
    }

    /** Presses and releases the mouse over a showing button; the program acts on the release. */
    void click (juce::Button& b) const
    {
        EXPECT_TRUE (b.isShowing() && b.isEnabled()) << b.getName() << " cannot be clicked";
        const auto centre = b.localPointToGlobal (b.getLocalBounds().getCentre().toFloat());
        mouseAt (centre, false, 400);
        mouseAt (centre, true, 40);
        mouseAt (centre, false, 40);
    }

    /** Opens the call-out through "Tempo + Pitch" when it is not open, and drags the slider
        titled so from where it stands to the value. */
    void setSlider (const juce::String& title, double value) const
    {
        if (! isCallOutOpen())
        {
            click (button ("Tempo + Pitch"));
            EXPECT_TRUE (zvtest::pumpUntil ([this] { return isCallOutOpen(); }, 10000)) << "the tempo and pitch call-out did not open";
            if (! isCallOutOpen())
                return;
        }

        auto* slider = findCalled<juce::Slider> (*callOut(), title);
        EXPECT_NE (slider, nullptr) << "the call-out has no slider \"" << title << "\"";
        if (slider == nullptr)
            return;

        drag (*slider, value);
        EXPECT_EQ (slider->getValue(), value) << title;
    }

    /** Dismisses the call-out and waits until it has gone. */
    void closeCallOut() const
    {
        if (auto* box = dynamic_cast<juce::CallOutBox*> (callOut()))
            box->dismiss();

        EXPECT_TRUE (zvtest::pumpUntil ([this] { return ! isCallOutOpen() && juce::Component::getCurrentlyModalComponent() == nullptr; }, 10000))
            << "the call-out stays open";
    }

private:
    bool isCallOutOpen() const
    {
        auto* box = callOut();
        return box != nullptr && box->isShowing();
    }

    /** Down on the slider, a drag in steps to where the value lies, up: on the value's place for
        a slider that jumps to the mouse, else as far as the slider's drag sensitivity asks. A
        long pause first, so that the press never makes a double click with the one before. */
    void drag (juce::Slider& slider, double value) const
    {
        const double from = slider.getValue();
        const auto along = [&slider] (double v, float across)
        {
            const auto at = (float) slider.getPositionOfValue (v);
            return slider.localPointToGlobal (slider.isHorizontal() ? juce::Point<float> (at, across) : juce::Point<float> (across, at));
        };
        const float middle = (slider.isHorizontal() ? slider.getHeight() : slider.getWidth()) * 0.5f;
        const auto start = slider.getSliderSnapsToMousePosition() ? along (from, middle) : slider.localPointToGlobal (slider.getLocalBounds().getCentre().toFloat());
        auto end = start;

        if (slider.getSliderSnapsToMousePosition())
            end = along (value, middle);
        else
        {
            const auto distance = (float) ((slider.valueToProportionOfLength (value) - slider.valueToProportionOfLength (from)) * slider.getMouseDragSensitivity());
            end += slider.isHorizontal() ? juce::Point<float> (distance, 0.0f) : juce::Point<float> (0.0f, -distance);
        }

        EXPECT_TRUE (slider.isShowing()) << slider.getTitle() << " is not on screen";
        mouseAt (start, false, 1000);
        mouseAt (start, true, 40);
        for (int step = 1; step <= 4; ++step)
            mouseAt (start + (end - start) * (step / 4.0f), true, 40);
        mouseAt (end, false, 40);
    }
};
} // namespace playbacktest
