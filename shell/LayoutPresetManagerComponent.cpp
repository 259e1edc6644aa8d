/*
 * Builds the two preset lists, shows them as tabs and gives the tabs a look of their own. The
 * constructor and destructor do the work; resized() lets the tabs fill the component.
 */
#include "shell/LayoutPresetManagerComponent.h"

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/PresetTabComponent.h"
#include "widgets/ZVTLookAndFeel.h"

LayoutPresetManagerComponent::LayoutPresetManagerComponent()
{
    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    addAndMakeVisible (*tabs);

    // Without a main component the custom-view list is built with a null view.
    auto* main = AppState::getInstance()->mainComponent;
    windowLayoutList = std::make_unique<PresetTabComponent> (nullptr, true, false, false, nullptr);
    customViewList = std::make_unique<PresetTabComponent> (main != nullptr ? main->getCustomLayoutView() : nullptr,
                                                           false, false, false, nullptr);

    const juce::Colour background (0xff1a1a1a);
    // The false leaves ownership with the unique_ptr members, so the tabs do not delete the lists
    // as well.
    tabs->addTab (juce::translate ("Window Layouts"), background, windowLayoutList.get(), false);
    tabs->addTab (juce::translate ("Custom View Presets"), background, customViewList.get(), false);
    tabs->setIndent (0);
    tabs->setTabBarDepth (38);
    tabs->getTabbedButtonBar().setMinimumTabScaleFactor (0.1);

    lookAndFeel = std::make_unique<ZVTLookAndFeel>();
    lookAndFeel->setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xffd3d3d3));
    lookAndFeel->setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffe9e9e9));
    tabs->setLookAndFeel (lookAndFeel.get());
}

LayoutPresetManagerComponent::~LayoutPresetManagerComponent()
{
    // Components keep just a plain pointer to their look, so it is detached before it is deleted.
    tabs->setLookAndFeel (nullptr);
    lookAndFeel = nullptr;
    customViewList = nullptr;
    windowLayoutList = nullptr;
    tabs = nullptr;
}

void LayoutPresetManagerComponent::resized()
{
    tabs->setBounds (getLocalBounds());
}
