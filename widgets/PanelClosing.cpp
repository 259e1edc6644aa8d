/*
 * Closes a panel through its parents; a dialog window wins even over a nearer call-out box.
 */
#include "PanelClosing.h"

void closeEnclosingPanel (juce::Component& panel)
{
    if (auto* dialog = panel.findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (1);
    else if (auto* box = panel.findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
    else
        panel.setVisible (false);
}
