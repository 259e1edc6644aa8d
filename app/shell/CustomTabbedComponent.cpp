/*
 * Forwards tab events to the main component: tab changes, popup-menu clicks and, through a button
 * class of its own, plain clicks. The tab bar asks for one button per added tab and owns the
 * result. Clicks reach the main component first and get JUCE's normal handling only if it declines
 * them.
 */
#include "app/shell/CustomTabbedComponent.h"

#include "widgets/ZVTLookAndFeel.h"

MainComponent::CustomTabbedComponent::CustomTabbedComponent (MainComponent& mainComponent)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtBottom), owner (mainComponent)
{
}

void MainComponent::CustomTabbedComponent::currentTabChanged (int newIndex, const juce::String&)
{
    // With no tab selected JUCE's index is -1, so tabChanged has to accept that value.
    owner.tabChanged (newIndex);
}

void MainComponent::CustomTabbedComponent::popupMenuClickOnTab (int tabIndex, const juce::String&)
{
    owner.showTabMenu (tabIndex);
}

juce::TabBarButton* MainComponent::CustomTabbedComponent::createTabButton (const juce::String& tabName, int)
{
    auto* button = new CustomTabBarButton (tabName, getTabbedButtonBar(), owner);
    button->setTitle (tabName);
    button->setWantsKeyboardFocus (true);
    return button;
}

//==============================================================================
MainComponent::CustomTabbedComponent::CustomTabBarButton::CustomTabBarButton (const juce::String& name,
                                                                               juce::TabbedButtonBar& bar,
                                                                               MainComponent& mainComponent)
    : juce::TabBarButton (name, bar), owner (mainComponent)
{
}

void MainComponent::CustomTabbedComponent::CustomTabBarButton::clicked (const juce::ModifierKeys& modifiers)
{
    // Read at click time, because a button's position changes when tabs are added or removed.
    const int index = getIndex();

    // True means the click is used up: the base call below, which would select the tab or open its
    // popup menu, is skipped.
    if (owner.tabButtonClicked (index, modifiers))
        return;

    juce::TabBarButton::clicked (modifiers);
}

void MainComponent::CustomTabbedComponent::CustomTabBarButton::setIconAboveText (juce::Component* icon)
{
    // The framework places extra components only before or after the text; the program's
    // look-and-feel reads this property to put it above.
    if (icon != nullptr)
        icon->getProperties().set (ZVTLookAndFeel::tabExtraPlacementProperty, "above");

    // The button takes ownership of the icon and lays itself out again here, so the property must
    // be set before this call.
    setExtraComponent (icon, juce::TabBarButton::beforeText);
}
