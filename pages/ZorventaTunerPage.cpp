/*
 * Walks up from a component, itself included, to the nearest page, and reads the compact-layout
 * flag from the context's shared state.
 */
#include "pages/ZorventaTunerPage.h"

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

ZorventaTunerPage* findParentZorventaTunerPage (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* page = dynamic_cast<ZorventaTunerPage*> (c))
            return page;

    return nullptr;
}

juce::Component* findParentZorventaTunerPageComponent (juce::Component* component)
{
    // A cross-cast between two unrelated bases of the page object; a null page gives null.
    return dynamic_cast<juce::Component*> (findParentZorventaTunerPage (component));
}

bool isMobileLayoutMode (const ViewContext& context)
{
    return context.shared().compactLayout;
}
