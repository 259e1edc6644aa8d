#pragma once

namespace juce { class Component; }
class ViewContext;

/** The marker base of MainComponent and of every tab page.

    It is not a component itself: each class deriving from it also derives from
    juce::Component. Code inside a page finds its page with findParentZorventaTunerPage.
*/
class ZorventaTunerPage
{
public:
    virtual ~ZorventaTunerPage() = default;

    /** True for MainComponent, false for the tab pages. */
    bool isMainComponent = false;
};

/** The nearest enclosing page of a component: the component itself or the first of its
    parents that is a ZorventaTunerPage. Null when there is none (or for a null component).
*/
ZorventaTunerPage* findParentZorventaTunerPage (juce::Component* component);

/** The same page as a component (every page is one), or null. */
juce::Component* findParentZorventaTunerPageComponent (juce::Component* component);

/** Whether the compact, phone-like layout is in force in the context. Always false on the
    desktop, so every caller takes its desktop branch.
*/
bool isMobileLayoutMode (const ViewContext& context);
