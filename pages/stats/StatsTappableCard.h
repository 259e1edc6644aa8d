#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

/** The shared part of the statistics cards that open the session page when tapped: the
    card's rounded background (highlighted while pressed, as long as its chevron shows), the
    chevron at its right edge and the tap itself.

    None of the card's children takes clicks, the chevron included, so a press anywhere on
    the card is the card's; releasing it over the card calls tapped. Message thread only.
*/
class StatsTappableCard : public juce::Component
{
public:
    bool isPressed() const noexcept                  { return pressed; }
    juce::ImageComponent& getChevron() noexcept      { return chevron; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    StatsTappableCard();

    /** Adds the card's children, visible and letting clicks through; the chevron stays on top. */
    void addClickThroughChildren (std::initializer_list<juce::Component*> children);

    /** A press was released over the card. */
    virtual void tapped() = 0;

    juce::ImageComponent chevron;

private:
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsTappableCard)
};
