/*
 * Builds a two-row icon list with the first row marked and passes a chosen row to the listeners,
 * ending the round as soon as one of them deletes the chooser.
 */
#include "pages/metronome/MetTypeChooser.h"

MetTypeChooser::MetTypeChooser()
    : IconRowChooser ({ juce::translate ("Simple"), juce::translate ("Advanced") },
                      { embeddedIcon ("metro_icon_png"), embeddedIcon ("metro_plus_icon_png") },
                      165, 92)
{
    setCurrentRow (0);
}

void MetTypeChooser::notifyTypeChosen (MetTypeChooser* chooser, int row)
{
    if (chooser == nullptr)
        return;

    // A listener may close the call-out and so delete the chooser.
    const juce::Component::BailOutChecker checker (chooser);
    chooser->listeners.callChecked (checker, [chooser, row] (Listener& l) { l.metTypeChosen (chooser, row); });
}
