#include "widgets/CallOutsInWindow.h"

namespace
{
void collectOutside (juce::Component& window, juce::Component& under,
                     juce::Array<juce::Component::SafePointer<juce::CallOutBox>>& found)
{
    for (auto* child : under.getChildren())
    {
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
        {
            if (! box->isVisible())
                continue;

            const auto inWindow = window.getLocalArea (&under, box->getBounds());

            if (! under.getLocalBounds().contains (box->getBounds()) || ! window.getLocalBounds().contains (inWindow))
                found.add (box);

            continue;
        }

        collectOutside (window, *child, found);
    }
}
} // namespace

int CallOutsInWindow::closeThoseOutside (juce::Component& window)
{
    juce::Array<juce::Component::SafePointer<juce::CallOutBox>> outside;
    collectOutside (window, window, outside);

    // Dismissing is asynchronous: the boxes go once the resize that found them has finished.
    for (auto& box : outside)
        if (box != nullptr)
            box->dismiss();

    return outside.size();
}
