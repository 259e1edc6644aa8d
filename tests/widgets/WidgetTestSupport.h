#pragma once

// Shared helpers of the widget tests: the framework is started once for the program, paint
// goes into images, and mouse events are fed to a real window through its peer, so they
// take the framework's whole mouse path (hover, press, drag, release).

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
/** Runs the message loop for a while (timers, animations, posted messages). */
void pump (int milliseconds);

/** Paints a component (with its children) into a new transparent ARGB image. */
juce::Image paintToImage (juce::Component& component);

/** Whether any pixel in the area (in image coordinates) has a non-zero alpha. */
bool anyPainted (const juce::Image& image, juce::Rectangle<int> area);

/** Sets the interface language of the configuration for the lifetime of the object (and
    clears the locale variables, so that only the configured language counts). */
class ScopedUiLanguage
{
public:
    explicit ScopedUiLanguage (const juce::String& configured, const char* systemLocale = nullptr);
    ~ScopedUiLanguage();

private:
    std::string previous;
    juce::StringPairArray savedEnvironment;
};

/** A real top-level window that shows one component at (0, 0) of its own size and
    delivers synthesised mouse events to it through the window's peer. */
class TestWindow
{
public:
    explicit TestWindow (juce::Component& content);
    ~TestWindow();

    juce::Component& getWindow() noexcept { return window; }

    void move (juce::Point<float> position);
    void press (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void drag (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<float> position);

    /** Move, press and release at one place. */
    void click (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons);

    juce::Component window;
    juce::Component& content;
};
} // namespace widgettest
