#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The pop-up bubble in which pages show small option panels, pointing at the control that
    opened them. Adds to the framework's call-out a filter that lets chosen components outside
    the box receive mouse events while the box is modal, and a hook run when it is hidden.

    Constructed directly, the box does not own its content, which must outlive it;
    launchAsynchronously shows a box that owns its content and deletes both when dismissed
    (a click outside, Escape or the framework's dismiss command).
*/
class QuorCallOutBox : public juce::CallOutBox
{
public:
    using EventFilter = std::function<bool (const juce::Component*)>;

    /** Points at area, in parent's coordinates (screen coordinates without a parent). */
    QuorCallOutBox (juce::Component& content, juce::Rectangle<int> area, juce::Component* parent,
                    EventFilter filter);

    /** Answers whether a mouse event may reach target outside the box while it is modal;
        an empty filter lets nothing through. */
    EventFilter modalEventFilter;

    /** Run each time the box is hidden (not when it is shown). */
    std::function<void()> onHidden;

    bool canModalEventBeSentToComponent (const juce::Component* target) override;
    void setVisible (bool shouldBeVisible) override;

    /** Shows a modal box that owns content and is deleted with it when dismissed; the caller
        must not keep a pointer to content. Returns the box. */
    static juce::CallOutBox& launchAsynchronously (std::unique_ptr<juce::Component> content,
                                                   juce::Rectangle<int> area, juce::Component* parent,
                                                   EventFilter filter);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorCallOutBox)
};
