/*
 * Builds the main window's content and connects it to the shared AppState. The constructor
 * registers the component, starts the bridge and loads the translation before creating pages and
 * tabs. Pages belong to this component, while each tab owns just a thin container around a page,
 * so tabs can be rebuilt without losing pages. The destructor undoes the registrations and takes
 * everything down in a fixed order.
 */
#include "app/shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/shell/CustomLayoutView.h"
#include "app/shell/UiTranslation.h"
#include "pages/analysis/AnalysisPage.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/preferences/PreferencesView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/VisualTouchInterface.h"

namespace
{
/** A tab's content: gives its one child its whole area and passes visibility on. */
class ContainerComponent final : public juce::Component
{
public:
    void resized() override
    {
        if (auto* child = getChildComponent (0))
            child->setBounds (getLocalBounds());
    }

    void visibilityChanged() override
    {
        // If another window has borrowed the page, the container has no child, and hiding the tab
        // leaves that page visible.
        if (auto* child = getChildComponent (0))
            child->setVisible (isVisible());
    }
};
} // namespace

MainComponent::MainComponent()
{
    isMainComponent = true;

    auto* state = AppState::getInstance();
    state->mainComponent = this;
    state->config.windowLayoutSource = this;

    if (auto* bridge = state->actionBridge)
    {
        // Set before the engine is initialised, so that a message sent during start-up already has
        // a receiver; the safe pointer turns late messages into no-ops.
        bridge->bubbleMessageHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
                                       (const juce::String& text, int ms, int width)
        {
            if (safe != nullptr)
                safe->showBubbleMessage (text, ms, nullptr, width);
        };

        bridge->initialiseEngine();
    }

    const auto& override = state->config.language_override;

    // The default translation is loaded both when no override is set and when the chosen one fails
    // to load. This precedes the tabs, whose names are translated once, as they are added.
    if (override.empty() || ! loadUiTranslation (juce::String (override)))
        loadUiTranslation ({});

    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtBottom);
    addAndMakeVisible (*tabs);
    tabs->setTabBarDepth (50);

    tunerPage = std::make_unique<TunerPage> (true);
    metronomePage = std::make_unique<MetronomePage>();
    soundPage = std::make_unique<ToneGenPage> (state->config.tone_play_type, true, true);
    stringTunerPage = std::make_unique<ToneGenPage> (1, true, true);
    analysisPage = std::make_unique<AnalysisPage> (true, true);
    preferencesView = std::make_unique<PreferencesView>();
    customLayoutView = std::make_unique<CustomLayoutView>();

    rebuildTabs();
    tabs->setCurrentTabIndex (0);
    tabs->getTabbedButtonBar().setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff66ccff));

    menuBar = std::make_unique<juce::MenuBarComponent>();
    menuBar->setWantsKeyboardFocus (true);
    addAndMakeVisible (*menuBar);

    touchOverlay = std::make_unique<VisualTouchInterface>();
    // Added last, so the overlay lies above the tabs and menu bar; the listener flag also brings
    // it the mouse events of nested children.
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);

    tabs->getTabbedButtonBar().setMinimumTabScaleFactor (0.1);
    tabs->setOutline (0);
    // Holds because paint fills the whole area.
    setOpaque (true);
    // Comes last, since it triggers resized, which then finds every child in place.
    setSize (320, 584);
}

MainComponent::~MainComponent()
{
    auto* state = AppState::getInstance();

    if (state->actionBridge != nullptr)
        state->actionBridge->bubbleMessageHandler = nullptr;

    currentBubble = nullptr;

    // Cleared only if it still points here, so that another registered source is left alone.
    if (state->config.windowLayoutSource == this)
        state->config.windowLayoutSource = nullptr;

    // The listener list holds a plain pointer, so the overlay must leave it before being deleted.
    if (touchOverlay != nullptr)
        removeMouseListener (touchOverlay.get());

    touchOverlay = nullptr;
    menuBar = nullptr;
    // The tab containers go before the pages they show; a container detaches its page without
    // deleting it.
    tabs = nullptr;
    customLayoutView = nullptr;
    preferencesView = nullptr;
    stringTunerPage = nullptr;
    soundPage = nullptr;
    analysisPage = nullptr;
    metronomePage = nullptr;
    tunerPage = nullptr;

    if (state->mainComponent == this)
        state->mainComponent = nullptr;
}

void MainComponent::rebuildTabs()
{
    // Deletes the old containers, which releases the pages for adding again below.
    tabs->clearTabs();

    const auto& config = AppState::getInstance()->config;
    // Type 1 puts the string tuner in the first tab; any other value gives the normal tuner page.
    juce::Component* tunerTabPage = config.tuning_page_type == 1 ? static_cast<juce::Component*> (stringTunerPage.get())
                                                                  : tunerPage.get();

    const std::pair<const char*, juce::Component*> pages[] = {
        { "Tuner", tunerTabPage },       { "Sound", soundPage.get() },
        { "Analysis", analysisPage.get() }, { "Metro", metronomePage.get() },
        { "Custom", customLayoutView.get() }, { "Prefs", preferencesView.get() }
    };

    for (auto& [name, page] : pages)
    {
        // Without this tab later ones move down: "Prefs" has index 4 instead of 5. A stored tab
        // index therefore depends on the layout mode.
        if (juce::String (name) == "Custom" && isMobileLayoutMode())
            continue;

        auto* container = new ContainerComponent();
        container->addAndMakeVisible (page);
        // The final true hands the container, not the page, to the tab component.
        tabs->addTab (juce::translate (name), juce::Colour (0xff000000), container, true);
    }
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void MainComponent::resized()
{
    auto area = getLocalBounds();

    // The menu strip takes 24 pixels only when the model has menus. At 320 x 584 the tabs then get
    // 320 x 560, otherwise the full height.
    if (menuBar != nullptr && menuBar->getModel() != nullptr && ! menuBar->getModel()->getMenuBarNames().isEmpty())
        menuBar->setBounds (area.removeFromTop (24));
    else if (menuBar != nullptr)
        menuBar->setBounds ({});

    if (tabs != nullptr)
        tabs->setBounds (area);

    if (touchOverlay != nullptr)
        touchOverlay->setBounds (getLocalBounds());
}

void MainComponent::setMenuBarModel (juce::MenuBarModel* model)
{
    if (menuBar != nullptr)
        menuBar->setModel (model);

    // A new model changes the strip's height but not this component's size, so the layout has to
    // be run by hand.
    resized();
}

void MainComponent::saveWindowStates (WindowLayoutState& layout)
{
    if (tabs != nullptr)
        layout.mainWindowTab = tabs->getCurrentTabIndex();
}

void MainComponent::captureWindowLayout (WindowLayoutState& layout)
{
    // A component without a parent is its own top level; in that case the stored bounds stay as
    // they are and only the tab is saved.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
    {
        const auto bounds = window->getBounds();
        layout.mainLeft = bounds.getX();
        layout.mainTop = bounds.getY();
        layout.mainWidth = bounds.getWidth();
        layout.mainHeight = bounds.getHeight();
    }

    saveWindowStates (layout);
}

juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    // This target handles no commands itself, so they pass to the nearest parent that is a command
    // target.
    return findFirstTargetParentComponent();
}

void MainComponent::showBubbleMessage (const juce::String& text, int milliseconds, juce::Component* target, int width)
{
    lastBubbleText = text;
    // Replacing the pointer deletes the previous bubble, which also removes it from this
    // component.
    currentBubble = std::make_unique<juce::BubbleMessageComponent> (300);
    addChildComponent (*currentBubble);

    juce::AttributedString message;
    message.append (text, juce::Font (15.0f), juce::Colours::white);
    message.setJustification (juce::Justification::centred);
    message.setWordWrap (juce::AttributedString::byWord);

    // Without a target the bubble points at a centred box at least 100 wide: in a 320 x 584 area,
    // width 50 gives 100 x 40 at (110, 272).
    const auto area = target != nullptr ? getLocalArea (target, target->getLocalBounds())
                                        : getLocalBounds().withSizeKeepingCentre (juce::jmax (width, 100), 40);
    // A click dismisses the bubble. The last argument keeps it from deleting itself, since
    // currentBubble owns it.
    currentBubble->showAt (area, message, milliseconds, true, false);
}
