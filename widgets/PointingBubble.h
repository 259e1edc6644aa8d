#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>

/** A message bubble that points at a control or an area of its parent and stays whole inside
    that parent.

    The framework's bubble centres itself on what it points at and leaves the rest to the
    parent's clipping, so a bubble for a control near an edge loses its side; it also stays
    where it was shown when the window changes size. This one is pushed back inside the
    parent with its arrow still on the target, is placed again whenever the parent or the
    target moves or changes size, and hides when the target is no longer on screen.
*/
class PointingBubble final : public juce::BubbleMessageComponent,
                             private juce::ComponentListener
{
public:
    explicit PointingBubble (int fadeOutMs = 150);
    ~PointingBubble() override;

    /** Shows the message pointing at target, which must lie inside this bubble's parent (add
        the bubble to its parent first). The arguments after the message are those of
        juce::BubbleMessageComponent::showAt. */
    void showPointingAt (juce::Component& target, const juce::AttributedString& message, int durationMs,
                         bool clickDismisses);

    /** Shows the message pointing at an area of the parent; the function is asked again for
        the area whenever the parent changes size. */
    void showPointingAt (std::function<juce::Rectangle<int>()> areaInParent, const juce::AttributedString& message,
                         int durationMs, bool clickDismisses);

    /** The text with line breaks put into every word wider than maxWidth in font, so that
        the bubble's layout (which breaks lines only at spaces) can keep it narrow: a sentence
        in a script written without spaces is one such word. The pieces of a word come out of
        about equal width. */
    static juce::String breakWideWords (const juce::String& text, const juce::Font& font, float maxWidth);

    /** A message as the bubbles show it: centred, in the 12-point font, in the colour, its
        wide words broken (see breakWideWords). */
    static juce::AttributedString messageText (const juce::String& text, juce::Colour colour);

    /** The widest line the bubble lays its text out in. */
    static constexpr float maxTextWidth = 256.0f;

    /** The point of the arrow, in this component's coordinates. */
    juce::Point<int> getArrowTip() const noexcept { return tip; }

    /** The rectangle of the text body, in this component's coordinates. */
    juce::Rectangle<int> getBody() const noexcept { return body; }

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    void place();
    void watch (juce::Component* parent, juce::Component* newTarget);
    void followChange();
    void hideWithoutPoll();

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    void sleepUntilClickedOrDue (int durationMs);
    void sleepUntilDue();
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    std::function<juce::Rectangle<int>()> area;
    juce::Component::SafePointer<juce::Component> target;
    juce::Component::SafePointer<juce::Component> watchedParent;
    juce::Rectangle<int> body;
    juce::Point<int> tip;
    bool pointsAtComponent = false;
    juce::uint32 dueAt = 0;   ///< the end of the bubble's time (millisecond counter), 0 for none

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PointingBubble)
};
