#pragma once

#include "shell/MainComponent.h"

/** The main tabs, at the bottom. Tab changes, tab right-clicks and the creation of the tab
    buttons go to the owning MainComponent. */
class MainComponent::CustomTabbedComponent final : public juce::TabbedComponent
{
public:
    class CustomTabBarButton;

    explicit CustomTabbedComponent (MainComponent& owner);

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void popupMenuClickOnTab (int tabIndex, const juce::String& tabName) override;
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    MainComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTabbedComponent)
};

/** A tab button whose clicks MainComponent sees first (to open the type choosers or the
    page's window); unhandled clicks behave as the framework's tab button does. Its icon sits
    above the text. */
class MainComponent::CustomTabbedComponent::CustomTabBarButton final : public juce::TabBarButton
{
public:
    CustomTabBarButton (const juce::String& name, juce::TabbedButtonBar& bar, MainComponent& owner);

    void clicked (const juce::ModifierKeys& modifiers) override;

    /** The icon sits centred at the top and the text fills the rest below it: the
        framework's tab button can only put its extra component beside the text. */
    void resized() override;
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;

    /** Where the icon and the text go. */
    juce::Rectangle<int> getIconArea() const;
    juce::Rectangle<int> getTextAreaBelowIcon() const;

    /** Puts the icon above the text; the button owns it. */
    void setIconAboveText (juce::Component* icon);

private:
    MainComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTabBarButton)
};
