/*
 * Tracks a press on a card from mouse down to release and calls the subclass's tapped when the
 * release lies inside. The pressed flag drives the highlight in paint.
 */
#include "pages/stats/StatsTappableCard.h"
#include "pages/stats/StatsAggregatedResultsRow.h"
#include "widgets/EmbeddedPictures.h"

StatsTappableCard::StatsTappableCard()
{
    chevron.setImage (EmbeddedPictures::getDisclosure(), juce::RectanglePlacement::centred);
    addClickThroughChildren ({ &chevron });
}

void StatsTappableCard::addClickThroughChildren (std::initializer_list<juce::Component*> children)
{
    for (auto* child : children)
    {
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (child);
    }

    // Subclasses add their children after the chevron, which would otherwise end up beneath them.
    // The false keeps the focus where it is.
    chevron.toFront (false);
}

void StatsTappableCard::paint (juce::Graphics& g)
{
    StatsAggregatedResultsRow::paintCard (g, getLocalBounds().toFloat(), pressed && chevron.isVisible());
}

void StatsTappableCard::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void StatsTappableCard::mouseUp (const juce::MouseEvent& e)
{
    const juce::Component::SafePointer<StatsTappableCard> self (this);

    if (getLocalBounds().contains (e.getPosition()))
        tapped();   // may close the page that holds the card

    // Once tapped has deleted the card, its members must not be touched.
    if (self == nullptr)
        return;

    // Also reached after a release outside the card, so the highlight never sticks.
    pressed = false;
    repaint();
}
