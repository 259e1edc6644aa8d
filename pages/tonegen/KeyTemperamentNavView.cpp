/*
 * Puts a key and temperament page into a navigation container as its first page, leaving layout,
 * header and button handling to the base class.
 */
#include "pages/tonegen/KeyTemperamentNavView.h"

#include "pages/tonegen/KeyTemperamentView.h"

KeyTemperamentNavView::KeyTemperamentNavView (const ViewContext& context)
    : ConfigNavigationController (context, TRANS ("Key/Temperament"))
{
    doneButtonEnabled = true;
    pushView (nullptr, new KeyTemperamentView (context));
}

KeyTemperamentNavView::~KeyTemperamentNavView() = default;

std::unique_ptr<KeyTemperamentNavView> makeKeyTemperamentNavView (const ViewContext& context)
{
    return std::make_unique<KeyTemperamentNavView> (context);
}

// JUCE calls this on showing as well as on hiding, so the header is updated both times.
void KeyTemperamentNavView::visibilityChanged()  { updateHeader(); }

void KeyTemperamentNavView::paint (juce::Graphics& g)
{
    // An opaque fill, so nothing behind the container shows through.
    g.fillAll (juce::Colour (0xff070707));
}

void KeyTemperamentNavView::updateLayout()   { ConfigNavigationController::updateLayout(); }
void KeyTemperamentNavView::updateHeader()   { ConfigNavigationController::updateHeader(); }
void KeyTemperamentNavView::buttonClicked (juce::Button* b)  { ConfigNavigationController::buttonClicked (b); }
