/*
 * Passes tab changes, tab menus and clicks on to the owning MainComponent, and draws tabs whose
 * icon sits above the text. A click goes to the owner first and reaches the standard handling only
 * if the owner declines it. Layout and painting share the same icon rectangle, so the text starts
 * where the icon ends.
 */
#include "shell/CustomTabbedComponent.h"

#include "widgets/ZVTLookAndFeel.h"

MainComponent::CustomTabbedComponent::CustomTabbedComponent (MainComponent& mainComponent)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtBottom), owner (mainComponent)
{
}

void MainComponent::CustomTabbedComponent::currentTabChanged (int newIndex, const juce::String&)
{
    owner.tabChanged (newIndex);
}

void MainComponent::CustomTabbedComponent::popupMenuClickOnTab (int tabIndex, const juce::String&)
{
    owner.showTabMenu (tabIndex);
}

juce::TabBarButton* MainComponent::CustomTabbedComponent::createTabButton (const juce::String& tabName, int)
{
    // The tab bar takes ownership of the returned button.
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
    const int index = getIndex();

    // True means the owner has dealt with the click. The base call below is what selects the tab
    // or opens its menu, so neither happens then.
    if (owner.tabButtonClicked (index, modifiers))
        return;

    juce::TabBarButton::clicked (modifiers);
}

void MainComponent::CustomTabbedComponent::CustomTabBarButton::setIconAboveText (juce::Component* icon)
{
    // Set before the icon is handed over, so the mark is in place by the time the button lays it
    // out. The button then owns the icon; null removes the present one.
    if (icon != nullptr)
        icon->getProperties().set (ZVTLookAndFeel::tabExtraPlacementProperty, "above");

    setExtraComponent (icon, juce::TabBarButton::beforeText);
    resized();
}

juce::Rectangle<int> MainComponent::CustomTabbedComponent::CustomTabBarButton::getIconArea() const
{
    auto* icon = getExtraComponent();

    if (icon == nullptr)
        return {};

    const auto active = getActiveArea();
    // At most 32 pixels, with 12 of the height kept back. An area 80 by 50 gives 32; at 80 by 30
    // the icon is 18 and ends 21 below the top, leaving 9 for text. Heights under 12 give size 0.
    const int size = juce::jmin (32, active.getWidth(), juce::jmax (0, active.getHeight() - 12));
    return { active.getCentreX() - size / 2, active.getY() + 3, size, size };
}

juce::Rectangle<int> MainComponent::CustomTabbedComponent::CustomTabBarButton::getTextAreaBelowIcon() const
{
    auto area = getActiveArea();

    if (getExtraComponent() != nullptr)
        area.setTop (getIconArea().getBottom());

    return area;
}

void MainComponent::CustomTabbedComponent::CustomTabBarButton::resized()
{
    if (auto* icon = getExtraComponent())
        icon->setBounds (getIconArea());
}

void MainComponent::CustomTabbedComponent::CustomTabBarButton::paintButton (juce::Graphics& g, bool isMouseOver,
                                                                             bool isMouseDown)
{
    if (getExtraComponent() == nullptr)
    {
        juce::TabBarButton::paintButton (g, isMouseOver, isMouseDown);
        return;
    }

    const auto active = getActiveArea();
    auto fill = getTabBackgroundColour();

    // A black front tab skips the blue fill and can still brighten when pressed.
    if (isFrontTab() && fill != juce::Colours::black)
        fill = juce::Colour (0xff003366);
    else if (isMouseDown)
        fill = fill.brighter (0.1f);

    g.setColour (fill);
    g.fillRect (active.reduced (1));

    auto& bar = getTabbedButtonBar();
    const int colourId = isFrontTab() ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;
    // A colour set on the bar wins; otherwise the text contrasts with the fill chosen above,
    // slightly faded unless hovered or pressed.
    auto colour = bar.isColourSpecified (colourId) ? bar.findColour (colourId)
                                                   : fill.contrasting().withMultipliedAlpha (isMouseOver || isMouseDown ? 1.0f : 0.8f);

    const auto text = getTextAreaBelowIcon();
    // A text area 15 high gives a 12 point font, and the cap limits it to 24. The underline marks
    // keyboard focus.
    auto font = juce::Font (juce::jmin ((float) text.getHeight(), 30.0f) * 0.8f);
    font.setUnderline (hasKeyboardFocus (false));
    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (getButtonText().trim(), text, juce::Justification::centred, 1, 0.7f);
}
