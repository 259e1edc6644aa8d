/*
 * Supplies the rows and icons of the list and passes a chosen row number on to the listeners.
 */
#include "pages/tonegen/TonePlayTypeChooser.h"

TonePlayTypeChooser::TonePlayTypeChooser()
    : IconRowChooser ({ TRANS ("Pitch Wheel"), TRANS ("Pitch Grid"), TRANS ("Keyboard") },
                      { embeddedIcon ("wheel2_icon_png"), embeddedIcon ("grid_icon1_png"), embeddedIcon ("grandpiano_icon_png") },
                      165, 138)
{
}

void TonePlayTypeChooser::chooseRow (int row)
{
    // Once a listener has deleted the chooser, the checker ends the round of calls.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, row] (Listener& l) { l.playTypeChosen (this, row); });
}
