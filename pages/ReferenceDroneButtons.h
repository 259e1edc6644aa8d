#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The three interval buttons of the listening drones, shown on the tuner and Sound pages:
    each reads its drone's interval (its step name, or its number of semitones where the name
    table has none) and is lit while its drone is enabled. */
namespace ReferenceDroneButtons
{
/** Relabels and re-lights the button of drone 0, 1 or 2, naming the step in the rhythm
    tables of the context. */
void refresh (const ViewContext& context, juce::Button& button, int drone);
}
