#include "shell/TunerWindow.h"

#include "pages/tuner/TunerPage.h"

TunerWindow::TunerWindow (juce::Rectangle<int> bounds) : PageWindow (juce::translate ("Tuner")), page (new TunerPage (ViewContext::program(), true))
{
    holdPage (page, true, bounds);

    // The tuner type cannot be switched from the window.
    for (auto* child : page->getChildren())
        if (child->getName() == "tunermode")
            child->setVisible (false);

    page->visibilityChanged();
}
