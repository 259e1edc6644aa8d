#include "shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/AnalysisWindow.h"
#include "shell/ContainerComponent.h"
#include "shell/CustomLayoutView.h"
#include "shell/CustomLayoutWindow.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/CustomTooltipWindow.h"
#include "shell/LayoutManagerWindow.h"
#include "shell/MetronomeWindow.h"
#include "shell/PlayFilesWindow.h"
#include "shell/PreferencesWindow.h"
#include "widgets/ImageSpinner.h"
#include "shell/SoundWindow.h"
#include "shell/SwipeOutMixerView.h"
#include "shell/TunerWindow.h"
#include "shell/UiTranslation.h"
#include "pages/analysis/AnalysisPage.h"
#include "pages/metronome/CountInView.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StreaksOnboardView.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/metronome/TimerDisplayView.h"
#include "pages/preferences/PreferencesView.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/VisualTouchInterface.h"

namespace
{
ZVConfig& config() { return AppState::getInstance()->config; }
WindowLayoutState& windowLayout() { return config().mainWindowLayout; }

juce::Rectangle<int> boundsOf (const WindowState& state)
{
    return { state.left, state.top, state.width, state.height };
}

void storeBounds (WindowState& state, juce::Component* window)
{
    if (window == nullptr)
        return;

    const auto b = window->getBounds();
    state.left = b.getX();
    state.top = b.getY();
    state.width = b.getWidth();
    state.height = b.getHeight();
}

/** A detached window's close button: its bounds go into its record, then the page is attached
    again once the click that asked has finished (attaching deletes the window). */
template <typename Window>
void closeAttaches (Window& window, WindowState& record, MainComponent& owner, void (MainComponent::*attach) (bool))
{
    window.onCloseButton = [&window, &record, safe = juce::Component::SafePointer<MainComponent> (&owner), attach]
    {
        storeBounds (record, &window);
        juce::MessageManager::callAsync ([safe, attach]
        {
            if (safe != nullptr)
                (safe.getComponent()->*attach) (true);
        });
    };
}
} // namespace

//==============================================================================
MainComponent::MainComponent()
{
    isMainComponent = true;

    auto* state = AppState::getInstance();

    activitySpinner = std::make_unique<ImageSpinner>();
    activitySpinner->setName ("activitySpinner");
    activitySpinner->setComponentID ("activitySpinner");
    addChildComponent (*activitySpinner);

    state->mainComponent = this;
    state->config.windowLayoutSource = this;

    // The tone controls reach the shell through these hooks; they are cleared again on exit.
    ToneControlHooks::refreshAllPages() = [safe = juce::Component::SafePointer<MainComponent> (this)] (bool relayout)
    {
        if (safe != nullptr)
            safe->refreshAllPages (relayout);
    };
    ToneControlHooks::makeTemperamentChooser() = [] (ViewContext c) -> ConfigBaseView* { return new TemperamentChooserEditor (c, true); };
    ToneControlHooks::showFiles() = [safe = juce::Component::SafePointer<MainComponent> (this)]
    {
        if (safe != nullptr)
            safe->showFilesRequested();
    };
    ToneControlHooks::showPracticeTimerMenu() = [safe = juce::Component::SafePointer<MainComponent> (this)] (juce::Component* c)
    {
        if (safe != nullptr)
            safe->showPracticeTimerMenu (c);
    };
    ToneControlHooks::showPitchStatsOptions() = [safe = juce::Component::SafePointer<MainComponent> (this)] (juce::Component* c)
    {
        if (safe != nullptr)
            safe->showPitchStatsOptions (c);
    };

    if (auto* bridge = state->actionBridge)
    {
        bridge->bubbleMessageHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
                                       (const juce::String& text, int ms, int width)
        {
            if (safe != nullptr)
                safe->showBubbleMessage (text, ms, nullptr, width);
        };

        bridge->streaksOnboardingShowing = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            return safe != nullptr && safe->streaksPanelShown;
        };

        // The metronome tab's icon tells the basic from the advanced metronome.
        bridge->metronomeModeChanged = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            if (safe != nullptr)
            {
                safe->updateTabIcons();
                safe->resized();
            }
        };

        bridge->initialiseEngine();
    }

    const auto& override = state->config.language_override;

    if (override.empty() || ! loadUiTranslation (juce::String (override)))
        loadUiTranslation ({});

    tabs = std::make_unique<CustomTabbedComponent> (*this);
    addAndMakeVisible (*tabs);
    tabs->setTabBarDepth (50);

    tunerPage = std::make_unique<TunerPage> (ViewContext::program(), true);
    installTunerPageHooks (*tunerPage);
    tunerPage->onStringTunerRequested = [this] { switchToStringTuner(); };
    metronomePage = std::make_unique<MetronomePage> (ViewContext::program());
    soundPage = std::make_unique<ToneGenPage> (ViewContext::program(), state->config.tone_play_type, true, true);
    stringTunerPage = std::make_unique<ToneGenPage> (ViewContext::program(), 1, true, true);
    stringTunerPage->onTargetTunerRequested = [this] { switchToTargetTuner(); };
    analysisPage = std::make_unique<AnalysisPage> (true, true);
    preferencesView = std::make_unique<PreferencesView>();
    customLayoutView = std::make_unique<CustomLayoutView>();

    // The Sound modes and the layout manager that were detached open again in their windows.
    auto& layout = windowLayout();
    const std::pair<std::unique_ptr<SoundWindow>*, std::pair<WindowState*, int>> soundModes[] = {
        { &pitchWheelWindow, { &layout.soundWheelWindow, tonePlayWheel } },
        { &pitchGridWindow, { &layout.soundGridWindow, tonePlayGrid } },
        { &stringTunerWindow, { &layout.soundStringWindow, tonePlayStrings } },
        { &keyboardWindow, { &layout.soundKeysWindow, tonePlayKeyboard } },
    };
    const decltype (&MainComponent::setPitchWheelAttached) soundAttach[] = {
        &MainComponent::setPitchWheelAttached, &MainComponent::setPitchGridAttached,
        &MainComponent::setStringTunerAttached, &MainComponent::setKeyboardAttached
    };

    for (size_t i = 0; i < std::size (soundModes); ++i)
    {
        auto& [slot, recordAndType] = soundModes[i];

        if (! recordAndType.first->attached)
        {
            *slot = std::make_unique<SoundWindow> (recordAndType.second, boundsOf (*recordAndType.first));
            closeAttaches (**slot, *recordAndType.first, *this, soundAttach[i]);
        }
    }

    if (! layout.layoutManagerWindow.attached)
    {
        layoutManagerWindow = std::make_unique<LayoutManagerWindow> (boundsOf (layout.layoutManagerWindow));
        closeAttaches (*layoutManagerWindow, layout.layoutManagerWindow, *this, &MainComponent::setLayoutManagerAttached);
    }

    levelMixer = std::make_unique<SwipeOutMixerView>();
    levelMixer->onHideRequested = [this] { hideLevelMixer(); };
    addChildComponent (*levelMixer);

    rebuildTabs();
    customLayoutView->resetLayout();
    postCustomLayoutRestore();

    for (auto& entry : layout.analysisWindows)
        analysisWindows.push_back (std::make_unique<AnalysisWindow> (
            entry.plotType, *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height),
            entry.maximised));

    for (auto& entry : layout.customLayoutWindows)
        customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (
            *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.layout));

    tabs->setCurrentTabIndex (0);
    tabs->getTabbedButtonBar().setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff66ccff));

    metronomePanel = std::make_unique<MetronomePage> (ViewContext::program());
    metronomePanel->setComponentID ("metronomePanel");
    addChildComponent (*metronomePanel);
    metronomePanel->isPanel = true;
    metronomePanel->panelPortrait = portrait;
    metronomePanel->updateLayoutMode();

    panelHintLabel = std::make_unique<juce::Label>();
    panelHintLabel->setText (juce::CharPointer_UTF8 ("\xe2\x96\xbc"), juce::dontSendNotification);
    panelHintLabel->setJustificationType (juce::Justification::centred);
    addChildComponent (*panelHintLabel);

    countInView = std::make_unique<CountInView> (ViewContext::program());
    addChildComponent (*countInView);

    recordSidebar = std::make_unique<RecordPlaySidebar> (false);
    addChildComponent (*recordSidebar);
    recordSidebar->addListener (this);
    recordSidebar->onTempoPitch = [this] (juce::Component* source) { showPitchStretchCallout (source); };
    recordSidebar->isRecording = [] { return ActionBridge::isRecording(); };
    recordSidebar->onRecordMic = []
    {
        if (auto* bridge = AppState::getInstance()->actionBridge)
        {
            if (ActionBridge::isRecording())
                bridge->stopRecording();
            else
                bridge->startMicRecording();
        }
    };
    recordSidebar->getRecordInstrumentsButton().setVisible (true);
    recordSidebar->rebuildLayout();
    recordSidebar->updateButtonStates();
    recordSidebar->setVisible (! isMobileLayoutMode());

    dropHighlight = std::make_unique<juce::DrawableRectangle>();
    dropHighlight->setFill (juce::Colour (0x33808080));
    dropHighlight->setStrokeThickness (0.0f);
    dropHighlightComponent = std::make_unique<juce::Component> ("dropHighlight");
    dropHighlightComponent->setInterceptsMouseClicks (false, false);
    dropHighlightComponent->addAndMakeVisible (*dropHighlight);

    menuBar = std::make_unique<juce::MenuBarComponent>();
    menuBar->setWantsKeyboardFocus (true);
    addAndMakeVisible (*menuBar);
    addChildComponent (*dropHighlightComponent);

    touchOverlay = std::make_unique<VisualTouchInterface> (ViewContext::program());
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);

    setInterceptsMouseClicks (false, true);
    activitySpinner->toBehind (nullptr);
    activitySpinner->toFront (false);
    activitySpinner->setImage (EmbeddedPictures::get ("activity_spinner_png"));
    activitySpinner->setInterceptsMouseClicks (false, false);
    setOpaque (true);
    setSize (320, 584);

    metronomePanel->addMouseListener (this, true);

    activitySpinner->setAlpha (0.7f);
    tabs->getTabbedButtonBar().setMinimumTabScaleFactor (0.1);
    tabs->setOutline (0);

    startTimer (0, 500);
    startTimer (6, 500);
    startTimer (countInPollTimer, 50);

    setRecordSidebarVisible (! isMobileLayoutMode() && state->config.recordingSidebarAlwaysOn);

    if (ActionBridge::maybeShowStreaksPage (state->config, (double) juce::Time::currentTimeMillis() * 0.001))
        showStreaksOnboarding (true, false, true);
}

MainComponent::~MainComponent()
{
    auto* state = AppState::getInstance();

    ToneControlHooks::refreshAllPages() = nullptr;
    ToneControlHooks::makeTemperamentChooser() = nullptr;
    ToneControlHooks::showFiles() = nullptr;
    ToneControlHooks::showPracticeTimerMenu() = nullptr;
    ToneControlHooks::showPitchStatsOptions() = nullptr;

    if (state->actionBridge != nullptr)
    {
        state->actionBridge->bubbleMessageHandler = nullptr;
        state->actionBridge->streaksOnboardingShowing = nullptr;
        state->actionBridge->metronomeModeChanged = nullptr;
    }

    if (recordSidebar != nullptr)
        recordSidebar->removeListener (this);

    if (state->config.windowLayoutSource == this)
        state->config.windowLayoutSource = nullptr;

    // Pages first (a window that borrowed one only finds it gone), then the windows.
    tunerPage = nullptr;
    stringTunerPage = nullptr;
    soundPage = nullptr;
    analysisPage = nullptr;
    metronomePage = nullptr;
    preferencesView = nullptr;
    analysisWindows.clear();
    pitchWheelWindow = nullptr;
    pitchGridWindow = nullptr;
    stringTunerWindow = nullptr;
    keyboardWindow = nullptr;
    layoutManagerWindow = nullptr;
    tabs = nullptr;
    activitySpinner = nullptr;
    levelMixer = nullptr;

    if (touchOverlay != nullptr)
        removeMouseListener (touchOverlay.get());

    touchOverlay = nullptr;
    menuBar = nullptr;
    dropHighlightComponent = nullptr;
    dropHighlight = nullptr;
    currentBubble = nullptr;
    panelHintLabel = nullptr;
    metronomePanel = nullptr;

    // The tooltip window lives in the main window, not here.
    delete tooltipWindow;

    customLayoutView = nullptr;
    customLayoutWindows.clear();
    preferencesWindow = nullptr;
    metronomeWindow = nullptr;
    tunerWindow = nullptr;
    playFilesWindow = nullptr;

    if (state->mainComponent == this)
        state->mainComponent = nullptr;
}

juce::TabbedComponent& MainComponent::getTabs() noexcept
{
    return *tabs;
}

//==============================================================================
int MainComponent::getPrefsTabIndex() const
{
    return isMobileLayoutMode() ? 4 : 5;
}

juce::Component* MainComponent::getTabContainer (int tabIndex) const
{
    return tabs != nullptr ? tabs->getTabContentComponent (tabIndex) : nullptr;
}

void MainComponent::attachPageToContainer (juce::Component* page, int tabIndex)
{
    auto* container = getTabContainer (tabIndex);

    if (page == nullptr || container == nullptr)
        return;

    page->setVisible (true);
    container->addAndMakeVisible (page);
    container->resized();
}

void MainComponent::rebuildTabs()
{
    tabs->clearTabs();
    auto& layout = windowLayout();

    auto addTab = [this] (const juce::String& name)
    {
        auto* container = new ContainerComponent();
        tabs->addTab (name, juce::Colour (0xff000000), container, true);
        return container;
    };

    auto* tunerContainer = addTab (TRANS ("Tuner"));
    if (isTunerAttached())
    {
        tunerPage->setVisible (true);
        tunerContainer->addAndMakeVisible (*tunerPage);
    }
    else
    {
        tunerWindow = std::make_unique<TunerWindow> (boundsOf (layout.tunerWindow));
        installTunerPageHooks (*tunerWindow->page);
        closeAttaches (*tunerWindow, layout.tunerWindow, *this, &MainComponent::setTunerAttached);
    }

    addTab (TRANS ("Sound"))->addAndMakeVisible (*soundPage);
    addTab (TRANS ("Analysis"))->addAndMakeVisible (*analysisPage);

    auto* metroContainer = addTab (TRANS ("Metro"));
    if (isMetronomeAttached())
    {
        metroContainer->addAndMakeVisible (*metronomePage);
    }
    else
    {
        metronomeWindow = std::make_unique<MetronomeWindow> (*metronomePage, boundsOf (layout.metronomeWindow));
        closeAttaches (*metronomeWindow, layout.metronomeWindow, *this, &MainComponent::setMetronomeAttached);
    }

    if (! isMobileLayoutMode())
    {
        addTab (TRANS ("Custom"))->addAndMakeVisible (*customLayoutView);
        customLayoutView->resized();
    }

    auto* prefsContainer = addTab (TRANS ("Prefs"));
    if (isPreferencesAttached())
    {
        preferencesView->setVisible (true);
        prefsContainer->addAndMakeVisible (*preferencesView);
    }
    else
    {
        preferencesWindow = std::make_unique<PreferencesWindow> (*preferencesView, boundsOf (layout.preferencesWindow));
        closeAttaches (*preferencesWindow, layout.preferencesWindow, *this, &MainComponent::setPreferencesAttached);
    }

    // The gestures are seen on the contents of the first four tabs.
    for (int i = 0; i <= metroTab; ++i)
        if (auto* container = getTabContainer (i))
            container->addMouseListener (this, true);

    buildTabIcons();

    setTabButtonAlpha (tunerTab, isTunerTabAvailable());
    setTabButtonAlpha (soundTab, isSoundTabAvailable());
    setTabButtonAlpha (metroTab, isMetronomeAttached());
}

//==============================================================================
juce::Image MainComponent::loadIcon (const char* resourceName)
{
    return EmbeddedPictures::get (resourceName);
}

void MainComponent::addTintedIconVariants (juce::Array<juce::Image>& normal, juce::Array<juce::Image>& selected,
                                           const juce::Image& source)
{
    auto tinted = [&source] (juce::Colour colour)
    {
        if (! source.isValid())
            return juce::Image();

        juce::Image image (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
        juce::Graphics g (image);
        g.setColour (colour);
        g.drawImageAt (source, 0, 0, true);
        return image;
    };

    normal.add (tinted (juce::Colour (0xffcccccc)));
    selected.add (tinted (juce::Colour (0xff66ccff)));
}

void MainComponent::buildTabIcons()
{
    for (auto& list : tabIcons)
        list.clear();

    for (auto* pair : { &soundIcons, &tunerIcons, &metroIcons, &customIcons, &prefsIcons })
        for (auto& list : *pair)
            list.clear();

    const char* defaults[] = { "tuning_icon2_png", "wheel2_icon_png", "waveform2_icon_png", "metronome_off_png",
                               "tuning_icon2_png", "gears_icon_png" };
    auto& bar = tabs->getTabbedButtonBar();

    for (int tab = 0; tab < 6; ++tab)
    {
        if (tab == customTab && isMobileLayoutMode())
            continue;

        const int buttonIndex = tab == 5 ? getPrefsTabIndex() : tab;
        auto* button = dynamic_cast<CustomTabbedComponent::CustomTabBarButton*> (bar.getTabButton (buttonIndex));

        if (button == nullptr)
            continue;

        auto* icon = new juce::ImageComponent ("tabIcon");
        icon->setSize (32, 32);
        addTintedIconVariants (tabIcons[0], tabIcons[1], loadIcon (defaults[tab]));

        if (tab <= metroTab || tab == 5)
            icon->setAccessible (false);

        // A click on the icon is a click on its tab button.
        icon->setInterceptsMouseClicks (false, false);

        button->setIconAboveText (icon);
    }

    for (auto* name : { "wheel2_icon_png", "grid_icon1_png", "grandpiano_icon_png" })
        addTintedIconVariants (soundIcons[0], soundIcons[1], loadIcon (name));
    for (auto* name : { "target_tuner_mono_icon_png", "tuningpegs_mono_png" })
        addTintedIconVariants (tunerIcons[0], tunerIcons[1], loadIcon (name));
    for (auto* name : { "metro_icon_png", "metro_plus_icon_png" })
        addTintedIconVariants (metroIcons[0], metroIcons[1], loadIcon (name));
    addTintedIconVariants (customIcons[0], customIcons[1], loadIcon ("tuning_icon2_png"));
    addTintedIconVariants (prefsIcons[0], prefsIcons[1], loadIcon ("gears_icon_png"));

    updateTabIcons();
}

const juce::Image& MainComponent::getTabIcon (int tab, bool selected) const
{
    static const juce::Image none;
    const auto& cfg = config();
    const int s = selected ? 1 : 0;

    auto pick = [&] (const juce::Array<juce::Image>& list, int i) -> const juce::Image&
    {
        return juce::isPositiveAndBelow (i, list.size()) ? list.getReference (i) : none;
    };

    if (tab == tunerTab)
        return pick (tunerIcons[(size_t) s], cfg.tuning_page_type == 0 ? 0 : 1);
    if (tab == soundTab)
        return pick (soundIcons[(size_t) s], cfg.tone_play_type == tonePlayWheel ? 0 : cfg.tone_play_type == tonePlayGrid ? 1 : 2);
    if (tab == analysisTab)
        return pick (tabIcons[(size_t) s], analysisTab);
    if (tab == metroTab)
        return pick (metroIcons[(size_t) s], cfg.use_basic_met ? 0 : 1);
    if (tab == getPrefsTabIndex())
        return pick (prefsIcons[(size_t) s], 0);
    if (tab == customTab)
        return pick (customIcons[(size_t) s], 0);
    return none;
}

void MainComponent::updateTabIcons()
{
    if (tabs == nullptr)
        return;

    auto& bar = tabs->getTabbedButtonBar();
    const int current = tabs->getCurrentTabIndex();

    for (int i = 0; i < bar.getNumTabs(); ++i)
    {
        auto* button = bar.getTabButton (i);
        auto* icon = button != nullptr ? dynamic_cast<juce::ImageComponent*> (button->getExtraComponent()) : nullptr;

        if (icon == nullptr)
            break;

        icon->setImage (getTabIcon (i, i == current));
    }
}

void MainComponent::setTabButtonAlpha (int tabIndex, bool full)
{
    if (tabs != nullptr)
        if (auto* button = tabs->getTabbedButtonBar().getTabButton (tabIndex))
            button->setAlpha (full ? 1.0f : 0.5f);
}

//==============================================================================
void MainComponent::tabChanged (int index)
{
    soundTabJustSelected = index == soundTab;
    tunerTabJustSelected = index == tunerTab;
    metroTabJustSelected = index == metroTab;

    if (index < getPrefsTabIndex() && ! startupTabPending)
        config().last_used_page = index;

    if (panelShown && metronomePanel != nullptr)
    {
        panelShown = false;
        metronomePanel->setBounds (panelBoundsHidden);
        metronomePanel->setVisible (false);
    }

    updateTabIcons();
}

void MainComponent::notifyPageShown (int index)
{
    if (auto* container = getTabContainer (index))
        container->visibilityChanged();

    auto tell = [] (juce::Component* page)
    {
        if (page != nullptr)
            page->visibilityChanged();
    };

    if (index == tunerTab)
    {
        tell (tunerPage.get());
        tell (stringTunerPage.get());
    }
    else if (index == soundTab)      tell (soundPage.get());
    else if (index == analysisTab)   tell (analysisPage.get());
    else if (index == metroTab)      tell (metronomePage.get());
    else if (index == getPrefsTabIndex()) tell (preferencesView.get());
}

int MainComponent::findNextAvailableTab (int from)
{
    const int prefs = isMobileLayoutMode() ? 4 : 5;

    for (int i = 1; i <= 5; ++i)
    {
        const int c = (from + i) % 6;

        if ((c == tunerTab && isTunerTabAvailable()) || (c == soundTab && isSoundTabAvailable())
            || c == analysisTab || (c == metroTab && isMetronomeAttached())
            || (c == prefs && isMobileLayoutMode()))
            return c;
    }

    return analysisTab;
}

void MainComponent::selectNextAvailableTab (int from)
{
    tabs->setCurrentTabIndex (findNextAvailableTab (from));
}

void MainComponent::selectTab (int index)
{
    if (tabs == nullptr || ! juce::isPositiveAndBelow (index, tabs->getNumTabs()))
        return;

    tabs->setCurrentTabIndex (index);
    notifyPageShown (index);
}

//==============================================================================
bool MainComponent::isTunerAttached()          { return windowLayout().tunerWindow.attached; }
bool MainComponent::isStringTunerAttached()    { return windowLayout().soundStringWindow.attached; }
bool MainComponent::isPitchWheelAttached()     { return windowLayout().soundWheelWindow.attached; }
bool MainComponent::isPitchGridAttached()      { return windowLayout().soundGridWindow.attached; }
bool MainComponent::isKeyboardAttached()       { return windowLayout().soundKeysWindow.attached; }
bool MainComponent::isMetronomeAttached()      { return windowLayout().metronomeWindow.attached; }
bool MainComponent::isPreferencesAttached()    { return windowLayout().preferencesWindow.attached; }
bool MainComponent::isLayoutManagerAttached()  { return windowLayout().layoutManagerWindow.attached; }
bool MainComponent::isTunerTabAvailable()      { return isTunerAttached() || isStringTunerAttached(); }

bool MainComponent::isSoundTabAvailable()
{
    return isPitchWheelAttached() || isPitchGridAttached() || isKeyboardAttached();
}

void MainComponent::installTunerPageHooks (TunerPage& page)
{
    // The tab's page and the detached window's page both reach the shell's menus and bubbles;
    // only the tab's page switches to the string tuner (the window has no tuner-type switch).
    page.onShowFilesRequested = [this] { showFilesRequested(); };
    page.onShowPracticeTimerMenu = [this] (juce::Component& bar) { showPracticeTimerMenu (&bar); };
    page.onShowPitchStatsOptions = [this] (juce::Component& bar) { showPitchStatsOptions (&bar); };
    page.onBubbleMessage = [this] (const juce::String& text, int ms, juce::Component* target, int width)
    {
        showBubbleMessage (text, ms, target, width);
    };
}

void MainComponent::setTunerAttached (bool attached)
{
    auto& record = windowLayout().tunerWindow;
    record.attached = attached;

    if (attached)
    {
        tunerWindow = nullptr;
    }
    else
    {
        if (tunerWindow == nullptr)
        {
            tunerWindow = std::make_unique<TunerWindow> (boundsOf (record));
            installTunerPageHooks (*tunerWindow->page);
            closeAttaches (*tunerWindow, record, *this, &MainComponent::setTunerAttached);
        }

        if (tabs->getCurrentTabIndex() == tunerTab)
            selectNextAvailableTab (tunerTab);
    }

    setTabButtonAlpha (tunerTab, isTunerTabAvailable());
}

void MainComponent::setStringTunerAttached (bool attached)
{
    auto& record = windowLayout().soundStringWindow;
    record.attached = attached;

    if (attached)
    {
        stringTunerWindow = nullptr;
    }
    else
    {
        if (stringTunerWindow == nullptr)
        {
            stringTunerWindow = std::make_unique<SoundWindow> (tonePlayStrings, boundsOf (record));
            closeAttaches (*stringTunerWindow, record, *this, &MainComponent::setStringTunerAttached);
        }

        if (tabs->getCurrentTabIndex() == tunerTab)
            selectNextAvailableTab (tunerTab);
    }

    setTabButtonAlpha (tunerTab, isTunerTabAvailable());
}

void MainComponent::setPitchWheelAttached (bool attached)
{
    auto& record = windowLayout().soundWheelWindow;
    record.attached = attached;

    if (attached)
    {
        pitchWheelWindow = nullptr;
        setSoundPlayType (tonePlayWheel);
    }
    else
    {
        if (pitchWheelWindow == nullptr)
        {
            pitchWheelWindow = std::make_unique<SoundWindow> (tonePlayWheel, boundsOf (record));
            closeAttaches (*pitchWheelWindow, record, *this, &MainComponent::setPitchWheelAttached);
        }

        if (tabs->getCurrentTabIndex() == soundTab)
            selectNextAvailableTab (soundTab);

        selectAttachedSoundMode();
    }

    setTabButtonAlpha (soundTab, isSoundTabAvailable());
}

void MainComponent::setPitchGridAttached (bool attached)
{
    auto& record = windowLayout().soundGridWindow;
    record.attached = attached;

    if (attached)
    {
        pitchGridWindow = nullptr;
        setSoundPlayType (tonePlayGrid);
    }
    else
    {
        if (pitchGridWindow == nullptr)
        {
            pitchGridWindow = std::make_unique<SoundWindow> (tonePlayGrid, boundsOf (record));
            closeAttaches (*pitchGridWindow, record, *this, &MainComponent::setPitchGridAttached);
        }

        if (tabs->getCurrentTabIndex() == soundTab)
            selectNextAvailableTab (soundTab);

        selectAttachedSoundMode();
    }

    setTabButtonAlpha (soundTab, isSoundTabAvailable());
}

void MainComponent::setKeyboardAttached (bool attached)
{
    auto& record = windowLayout().soundKeysWindow;
    record.attached = attached;

    if (attached)
    {
        keyboardWindow = nullptr;
        setSoundPlayType (tonePlayKeyboard);
    }
    else
    {
        if (keyboardWindow == nullptr)
        {
            keyboardWindow = std::make_unique<SoundWindow> (tonePlayKeyboard, boundsOf (record));
            closeAttaches (*keyboardWindow, record, *this, &MainComponent::setKeyboardAttached);
        }

        if (tabs->getCurrentTabIndex() == soundTab)
            selectNextAvailableTab (soundTab);

        selectAttachedSoundMode();
    }

    setTabButtonAlpha (soundTab, isSoundTabAvailable());
}

void MainComponent::setMetronomeAttached (bool attached)
{
    auto& record = windowLayout().metronomeWindow;
    record.attached = attached;

    if (attached)
    {
        metronomeWindow = nullptr;
        attachPageToContainer (metronomePage.get(), metroTab);
    }
    else
    {
        if (metronomeWindow == nullptr)
        {
            metronomeWindow = std::make_unique<MetronomeWindow> (*metronomePage, boundsOf (record));
            closeAttaches (*metronomeWindow, record, *this, &MainComponent::setMetronomeAttached);
        }

        if (tabs->getCurrentTabIndex() == metroTab)
            selectNextAvailableTab (metroTab);
    }

    setTabButtonAlpha (metroTab, attached);
}

void MainComponent::setPreferencesAttached (bool attached)
{
    auto& record = windowLayout().preferencesWindow;
    record.attached = attached;

    if (attached)
    {
        preferencesWindow = nullptr;
        attachPageToContainer (preferencesView.get(), getPrefsTabIndex());
    }
    else
    {
        if (preferencesWindow == nullptr)
        {
            preferencesWindow = std::make_unique<PreferencesWindow> (*preferencesView, boundsOf (record));
            closeAttaches (*preferencesWindow, record, *this, &MainComponent::setPreferencesAttached);
        }

        if (tabs->getCurrentTabIndex() == getPrefsTabIndex())
            selectNextAvailableTab (getPrefsTabIndex());
    }
}

void MainComponent::setLayoutManagerAttached (bool attached)
{
    auto& record = windowLayout().layoutManagerWindow;
    record.attached = attached;

    if (attached)
    {
        layoutManagerWindow = nullptr;
        return;
    }

    if (layoutManagerWindow == nullptr)
    {
        layoutManagerWindow = std::make_unique<LayoutManagerWindow> (boundsOf (record));
        closeAttaches (*layoutManagerWindow, record, *this, &MainComponent::setLayoutManagerAttached);
    }

    layoutManagerWindow->toFront (true);
}

void MainComponent::selectAttachedSoundMode()
{
    if (! isSoundTabAvailable())
    {
        setSoundPlayType (tonePlayWheel);
        return;
    }

    for (int i = 0; i < 3; ++i)
    {
        const int r = (config().tone_play_type + i) % 3;

        if (r == 0 && isPitchWheelAttached())  { setSoundPlayType (tonePlayWheel); return; }
        if (r == 1 && isPitchGridAttached())   { setSoundPlayType (tonePlayGrid); return; }
        if (r == 2 && isKeyboardAttached())    { setSoundPlayType (tonePlayKeyboard); return; }
    }
}

void MainComponent::attachAllPages()
{
    if (! isTunerAttached())        setTunerAttached (true);
    if (! isMetronomeAttached())    setMetronomeAttached (true);
    if (! isPreferencesAttached())  setPreferencesAttached (true);
    if (! isPitchWheelAttached())   setPitchWheelAttached (true);
    if (! isPitchGridAttached())    setPitchGridAttached (true);
    if (! isStringTunerAttached())  setStringTunerAttached (true);
    if (! isKeyboardAttached())     setKeyboardAttached (true);

    analysisWindows.clear();
    customLayoutWindows.clear();
    playFilesWindow = nullptr;
}

bool MainComponent::hasDetachedWindows() const
{
    return ! (isTunerAttached() && isStringTunerAttached() && isMetronomeAttached() && isPreferencesAttached()
              && isPitchGridAttached() && isKeyboardAttached() && isPitchWheelAttached() && analysisWindows.empty());
}

//==============================================================================
void MainComponent::openAnalysisWindow (int plotType)
{
    analysisWindows.push_back (std::make_unique<AnalysisWindow> (plotType, *this, juce::Rectangle<int> (100, 100, 500, 650), false));
}

void MainComponent::openCustomLayoutWindow()
{
    customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (*this, juce::Rectangle<int> (100, 100, 800, 800),
                                                                         CustomWindowLayoutState (0)));
}

void MainComponent::closeWindow (juce::Component* window)
{
    auto removeFrom = [window] (auto& list)
    {
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->get() == window)
            {
                list.erase (it);
                return true;
            }
        }

        return false;
    };

    if (! removeFrom (analysisWindows))
        removeFrom (customLayoutWindows);
}

AnalysisWindow* MainComponent::getAnalysisWindow (int i) const
{
    return juce::isPositiveAndBelow (i, (int) analysisWindows.size()) ? analysisWindows[(size_t) i].get() : nullptr;
}

void MainComponent::showFilesRequested()
{
    if (playFilesWindow == nullptr)
        playFilesWindow = std::make_unique<PlayFilesWindow>();

    playFilesWindow->setVisible (true);
    playFilesWindow->toFront (true);
}

//==============================================================================
void MainComponent::saveWindowStates (WindowLayoutState& layout)
{
    auto& live = windowLayout();
    const std::tuple<WindowState*, const WindowState*, juce::Component*> records[] = {
        { &layout.tunerWindow, &live.tunerWindow, tunerWindow.get() },
        { &layout.soundWheelWindow, &live.soundWheelWindow, pitchWheelWindow.get() },
        { &layout.soundGridWindow, &live.soundGridWindow, pitchGridWindow.get() },
        { &layout.soundStringWindow, &live.soundStringWindow, stringTunerWindow.get() },
        { &layout.soundKeysWindow, &live.soundKeysWindow, keyboardWindow.get() },
        { &layout.metronomeWindow, &live.metronomeWindow, metronomeWindow.get() },
        { &layout.preferencesWindow, &live.preferencesWindow, preferencesWindow.get() },
        { &layout.layoutManagerWindow, &live.layoutManagerWindow, layoutManagerWindow.get() },
    };

    for (auto& [target, source, window] : records)
    {
        if (target != source)
            *target = *source;

        storeBounds (*target, window);
    }

    layout.analysisWindows.clear();

    for (auto& window : analysisWindows)
    {
        const auto b = window->getBounds();
        layout.analysisWindows.push_back ({ window->getPlotType(), b.getX(), b.getY(), b.getWidth(), b.getHeight(),
                                            window->isPlotMaximised() });
    }

    layout.customLayoutWindows.clear();

    for (auto& window : customLayoutWindows)
    {
        const auto b = window->getBounds();
        layout.customLayoutWindows.push_back ({ window->getLayoutState(), b.getX(), b.getY(), b.getWidth(), b.getHeight() });
    }

    if (customLayoutView != nullptr)
        layout.customLayoutDetail = customLayoutView->getLayoutState();

    if (tabs != nullptr)
        layout.mainWindowTab = tabs->getCurrentTabIndex();
}

void MainComponent::postCustomLayoutRestore()
{
    if (customLayoutView != nullptr)
        customLayoutView->postLayoutState (windowLayout().customLayoutDetail);
}

void MainComponent::captureWindowLayout (WindowLayoutState& layout)
{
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

void MainComponent::applyWindowLayoutPreset (int index)
{
    const auto& presets = config().windowLayoutPresets;

    // Checked before anything closes, so a stale index leaves the windows as they are.
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    const auto preset = presets[(size_t) index].state;
    attachAllPages();

    // The layout manager window is not part of a preset: it stays as it is.
    auto& live = windowLayout();
    const auto layoutManagerRecord = live.layoutManagerWindow;
    live = preset;
    live.layoutManagerWindow = layoutManagerRecord;

    if (auto* window = getTopLevelComponent(); window != nullptr && window != this && preset.mainWidth > 0
                                               && preset.mainHeight > 0)
        window->setBounds (preset.mainLeft, preset.mainTop, preset.mainWidth, preset.mainHeight);

    // attachAllPages set every flag; the preset's clear ones are detached again.
    const std::pair<bool, void (MainComponent::*) (bool)> detach[] = {
        { preset.soundWheelWindow.attached, &MainComponent::setPitchWheelAttached },
        { preset.soundGridWindow.attached, &MainComponent::setPitchGridAttached },
        { preset.soundStringWindow.attached, &MainComponent::setStringTunerAttached },
        { preset.soundKeysWindow.attached, &MainComponent::setKeyboardAttached },
        { preset.tunerWindow.attached, &MainComponent::setTunerAttached },
        { preset.metronomeWindow.attached, &MainComponent::setMetronomeAttached },
        { preset.preferencesWindow.attached, &MainComponent::setPreferencesAttached },
    };

    for (auto& [attached, setAttached] : detach)
        if (! attached)
            (this->*setAttached) (false);

    if (customLayoutView != nullptr)
        customLayoutView->setLayoutState (preset.customLayoutDetail);

    if (juce::isPositiveAndBelow (preset.mainWindowTab, tabs->getNumTabs()))
    {
        tabs->setCurrentTabIndex (preset.mainWindowTab);
        notifyPageShown (preset.mainWindowTab);
    }

    for (auto& entry : preset.analysisWindows)
        analysisWindows.push_back (std::make_unique<AnalysisWindow> (
            entry.plotType, *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.maximised));

    for (auto& entry : preset.customLayoutWindows)
        customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (
            *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.layout));
}

//==============================================================================
void MainComponent::switchToTargetTuner()
{
    auto* container = getTabContainer (tunerTab);

    if (container == nullptr)
        return;

    container->removeChildComponent (stringTunerPage.get());
    stringTunerPage->setVisible (false);
    tunerPage->setVisible (true);
    container->addAndMakeVisible (*tunerPage);
    container->resized();
    container->repaint();
    tunerPage->visibilityChanged();
    stringTunerPage->visibilityChanged();
    config().tuning_page_type = 0;
    updateTabIcons();
}

void MainComponent::switchToStringTuner()
{
    auto* container = getTabContainer (tunerTab);

    if (container == nullptr)
        return;

    container->removeChildComponent (tunerPage.get());
    tunerPage->setVisible (false);
    stringTunerPage->setVisible (true);
    container->addAndMakeVisible (*stringTunerPage);
    container->resized();
    container->repaint();
    stringTunerPage->visibilityChanged();
    tunerPage->visibilityChanged();
    config().tuning_page_type = 1;
    updateTabIcons();
}

void MainComponent::setSoundPlayType (int playType)
{
    config().tone_play_type = playType;

    if (soundPage != nullptr)
    {
        soundPage->setPlayType (playType);
        soundPage->applyDisplayOptions();
        soundPage->updateSettingsLabels();
        soundPage->resized();
    }

    updateTabIcons();
}

void MainComponent::showAutoExercisePanel()
{
    if (soundPage != nullptr)
        soundPage->setAutoExercisePanelVisible (true);
}

bool MainComponent::backButtonPressed()
{
    const int current = tabs->getCurrentTabIndex();

    if (current == tunerTab && stringTunerPage != nullptr && stringTunerPage->getParentComponent() == getTabContainer (tunerTab))
        return stringTunerPage->handleBackButton();

    if (current == soundTab && soundPage != nullptr)
        return soundPage->handleBackButton();

    // The other pages have no pop-ups of their own yet.
    return false;
}

void MainComponent::setRecordSidebarVisible (bool visible)
{
    if (recordSidebar != nullptr)
        recordSidebar->setVisible (visible);

    refreshRecordSidebars();
}

void MainComponent::refreshRecordSidebars()
{
    if (tunerPage != nullptr)        tunerPage->updateRecordSidebarVisibility();
    if (stringTunerPage != nullptr)  stringTunerPage->updateRecordPlayVisibility();
    if (soundPage != nullptr)        soundPage->updateRecordPlayVisibility();
    if (analysisPage != nullptr)     analysisPage->updateRecordPlayVisibility();
    resized();
}

//==============================================================================
void MainComponent::bringToFront (juce::Component* window)
{
    if (window != nullptr)
    {
        window->setVisible (true);
        window->toFront (true);
    }
}

void MainComponent::showPreferences()
{
    if (isPreferencesAttached())
        setPreferencesAttached (false);
    else
        bringToFront (preferencesWindow.get());
}

void MainComponent::chooseInstrumentSound()
{
    if (soundPage == nullptr)
        return;

    if (isSoundTabAvailable())
    {
        tabs->setCurrentTabIndex (soundTab);
        bringToFront (getTopLevelComponent());
    }

    soundPage->showInstrumentChooser();
}

void MainComponent::showMetronomeOptions()
{
    if (metronomePage == nullptr)
        return;

    if (isMetronomeAttached())
    {
        tabs->setCurrentTabIndex (metroTab);
        bringToFront (getTopLevelComponent());
    }
    else
    {
        bringToFront (metronomeWindow.get());
    }

    metronomePage->showMetronomeOptions();
}

// The metronome page has no preset-group editors yet, so there is never a target.
bool MainComponent::copySelectedPresets()             { return false; }
bool MainComponent::pasteCopiedPresets()              { return false; }
bool MainComponent::isMetronomePresetEditorShowing() const { return false; }

void MainComponent::refreshLayoutManager()
{
    if (layoutManagerWindow != nullptr)
        layoutManagerWindow->refreshPresets();

    refreshPresetsBroadcaster.sendChangeMessage();
}

void MainComponent::applyInstrumentRangeToSoundPage()
{
    if (soundPage != nullptr)
        soundPage->applyInstrumentNoteRange();
}
