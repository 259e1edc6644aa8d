/*
 * Fills the navigation controller with a single TapTempoOptionsView at construction, paints the
 * background and leaves layout, header and button handling to the base class.
 */
#include "pages/metronome/TapTempoOptionsViewNav.h"

#include "pages/metronome/TapTempoOptionsView.h"

TapTempoOptionsViewNav::TapTempoOptionsViewNav (ViewContext c)
    : ConfigNavigationController (c, juce::translate ("Tap Tempo Options"))
{
    pushView (nullptr, new TapTempoOptionsView (context));
}

TapTempoOptionsViewNav::~TapTempoOptionsViewNav() = default;

TapTempoOptionsView* TapTempoOptionsViewNav::getOptionsView() const noexcept
{
    // Null when there is no view or the current one is of another type; the count is tested first
    // so that getCurrentView is not called without views.
    return dynamic_cast<TapTempoOptionsView*> (getNumViews() > 0 ? getCurrentView() : nullptr);
}

void TapTempoOptionsViewNav::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}

void TapTempoOptionsViewNav::updateLayout()  { ConfigNavigationController::updateLayout(); }
void TapTempoOptionsViewNav::updateHeader()  { ConfigNavigationController::updateHeader(); }

void TapTempoOptionsViewNav::buttonClicked (juce::Button* b)
{
    ConfigNavigationController::buttonClicked (b);
}
