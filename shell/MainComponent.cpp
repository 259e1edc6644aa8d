/*
 * Builds the main window's content and connects it with the rest of the program. The constructor
 * installs the hooks, then makes the pages, windows, tabs and overlays, sets the size and starts
 * the timers; the destructor clears the hooks first and then takes the parts down in a set order.
 * Calls from the tone controls and the action bridge arrive through those hooks and end in methods
 * that switch, refresh or raise pages. Pages may be shown in a tab or in a window, so many methods
 * first ask where a page is, or whether it exists.
 */
#include "shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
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

//==============================================================================
MainComponent::MainComponent()
{
    isMainComponent = true;

    auto* state = AppState::getInstance();

    // Made before installShellHooks(), whose instrumentLoaded handler asks for the spinner to be
    // hidden.
    activitySpinner = std::make_unique<ImageSpinner>();
    activitySpinner->setName ("activitySpinner");
    activitySpinner->setComponentID ("activitySpinner");
    addChildComponent (*activitySpinner);

    // Set before the pages and windows are built, since components such as
    // LayoutPresetManagerComponent look up the main component here in their constructors.
    state->mainComponent = this;
    state->config.windowLayoutSource = this;

    installShellHooks();

    const auto& override = state->config.language_override;

    // An empty override, or one that cannot be loaded, falls back to the call without a language.
    // This comes before createPages() because a text translated in a constructor stays as it was
    // at that moment.
    if (override.empty() || ! loadUiTranslation (juce::String (override)))
        loadUiTranslation ({});

    createPages();
    reopenDetachedPageWindows();

    levelMixer = std::make_unique<SwipeOutMixerView>();
    levelMixer->onHideRequested = [this] { hideLevelMixer(); };
    addChildComponent (*levelMixer);

    rebuildTabs();
    customLayoutView->resetLayout();
    postCustomLayoutRestore();

    reopenLayoutWindows();

    tabs->setCurrentTabIndex (0);
    tabs->getTabbedButtonBar().setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff66ccff));

    createMetronomePanel();
    createRecordSidebar();
    createMenuBarAndOverlays();

    // Clicks on the bare background pass through this component, while its children still get
    // theirs.
    setInterceptsMouseClicks (false, true);
    activitySpinner->toBehind (nullptr);
    // The menu bar and overlays were added after the spinner and would cover it. It comes up
    // without taking the keyboard focus, and below it is told to let clicks through to what it
    // covers.
    activitySpinner->toFront (false);
    activitySpinner->setImage (EmbeddedPictures::get ("activity_spinner_png"));
    activitySpinner->setInterceptsMouseClicks (false, false);
    setOpaque (true);
    // The change of size calls resized() at once, so it waits until the children have been made.
    setSize (320, 584);

    // The true also brings in events from the controls nested inside the panel.
    metronomePanel->addMouseListener (this, true);

    activitySpinner->setAlpha (0.7f);
    tabs->getTabbedButtonBar().setMinimumTabScaleFactor (0.1);
    tabs->setOutline (0);

    // The timers are told apart by their IDs. The tooltip one is started again by
    // CustomTooltipWindow's destructor when that window goes while this component still refers to
    // it.
    startTimer (0, 500);
    startTimer (tooltipWindowTimer, 500);
    startTimer (countInPollTimer, 50);

    // The count-in poll sleeps while the metronome is stopped; a start wakes it.
    if (auto* bridge = state->actionBridge)
        bridge->metronomeStartRequested = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            // If the poll is already running, this merely restarts its 50 ms interval.
            if (safe != nullptr)
                safe->startTimer (countInPollTimer, 50);
        };

    // Replaces the visibility chosen in createRecordSidebar(): there a non-mobile layout is
    // enough, here the "always on" setting is needed too. With the setting off, the sidebar ends
    // up hidden on either layout.
    setRecordSidebarVisible (! isMobileLayoutMode (ViewContext::program()) && state->config.recordingSidebarAlwaysOn);

    // The clerk gets the time in seconds with a fraction: 1700000000500 ms becomes 1700000000.5.
    if (PracticeSessionClerk::maybeShowStreaksPage (state->config, (double) juce::Time::currentTimeMillis() * 0.001))
        showStreaksOnboarding (true, false, true);
}

MainComponent::~MainComponent()
{
    auto* state = AppState::getInstance();

    // The hooks outlive this object. Their SafePointers turn null only in the base class's
    // destructor, after this body, so a hook left in place could still call into a component that
    // has lost its pages.
    ToneControlHooks::refreshAllPages() = nullptr;
    ToneControlHooks::makeTemperamentChooser() = nullptr;
    ToneControlHooks::showFiles() = nullptr;
    ToneControlHooks::showPitchStretchCallout() = nullptr;
    ToneControlHooks::showPracticeTimerMenu() = nullptr;
    ToneControlHooks::showPitchStatsOptions() = nullptr;

    if (state->actionBridge != nullptr)
    {
        state->actionBridge->bubbleMessageHandler = nullptr;
        state->actionBridge->sessionPageHandler = nullptr;
        state->actionBridge->statsPageShowingHandler = nullptr;
        state->actionBridge->statsPageHandler = nullptr;
        state->actionBridge->overlayShowingHandler = nullptr;
        state->actionBridge->getPracticeSession().streaksOnboardingShowing = nullptr;
        state->actionBridge->metronomeModeChanged = nullptr;
        state->actionBridge->instrumentLoaded = nullptr;
        state->actionBridge->metronomeStartRequested = nullptr;
    }

    // The sidebar is not destroyed in this body, so it must stop referring to this listener here.
    if (recordSidebar != nullptr)
        recordSidebar->removeListener (this);

    // Cleared only while it still points here, so a source set by another object stays;
    // mainComponent gets the same test at the end.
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
    // Goes before customLayoutView, because its custom-view list was built with a pointer to that
    // view.
    layoutManagerWindow = nullptr;
    tabs = nullptr;
    activitySpinner = nullptr;
    levelMixer = nullptr;

    // The overlay listens to this component's mouse events and must be taken off the list before
    // it is deleted.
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

    // Cleared last, so that parts destroyed above can still look up the main component.
    if (state->mainComponent == this)
        state->mainComponent = nullptr;
}

//==============================================================================
void MainComponent::installShellHooks()
{
    auto* state = AppState::getInstance();

    // The tone controls reach the shell through these hooks; they are cleared again on exit.
    ToneControlHooks::refreshAllPages() = [safe = juce::Component::SafePointer<MainComponent> (this)] (bool relayout)
    {
        if (safe != nullptr)
            safe->refreshAllPages (relayout);
    };
    // Captures nothing and keeps no pointer to the new editor, so the caller has to take it over.
    ToneControlHooks::makeTemperamentChooser() = [] (ViewContext c) -> ConfigBaseView* { return new TemperamentChooserEditor (c, true); };
    ToneControlHooks::showFiles() = [safe = juce::Component::SafePointer<MainComponent> (this)]
    {
        if (safe != nullptr)
            safe->showFilesRequested();
    };
    ToneControlHooks::showPitchStretchCallout() = [safe = juce::Component::SafePointer<MainComponent> (this)] (juce::Component* c)
    {
        if (safe != nullptr)
            safe->showPitchStretchCallout (c);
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

    // The handlers hold a SafePointer because the bridge may call them after this component is
    // gone: the ones that act then do nothing, and the ones that answer a question return false.
    if (auto* bridge = state->actionBridge)
    {
        bridge->bubbleMessageHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
                                       (const juce::String& text, int ms, int width)
        {
            if (safe != nullptr)
                safe->showBubbleMessage (text, ms, nullptr, width);
        };

        bridge->sessionPageHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
                                     (double start, double end, bool liveSession, juce::int64 timedEventId)
        {
            if (safe != nullptr)
                safe->showSessionPage ({ start, end }, liveSession, timedEventId);
        };

        bridge->statsPageShowingHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            return safe != nullptr && safe->isStatsPageVisible();
        };

        bridge->statsPageHandler = [safe = juce::Component::SafePointer<MainComponent> (this)] (bool show, bool animate)
        {
            if (safe != nullptr)
                safe->showStatsPage (show, animate);
        };

        bridge->overlayShowingHandler = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            return safe != nullptr && safe->isOverlayShowing();
        };

        bridge->getPracticeSession().streaksOnboardingShowing = [safe = juce::Component::SafePointer<MainComponent> (this)]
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

        // A new instrument brings its own name, range and octave to the pages.
        bridge->instrumentLoaded = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            if (safe != nullptr)
            {
                // False asks for a refresh without a new layout. The note range is applied to the
                // sound page separately, and the spinner is taken away last.
                safe->refreshAllPages (false);
                safe->applyInstrumentRangeToSoundPage();
                safe->setActivitySpinnerVisible (false);
            }
        };

        // Comes after the handlers are in place, so that what the engine reports while starting
        // can reach them. The constructor has not called createPages() yet, so code reached from
        // here must cope with null pages, as applyInstrumentRangeToSoundPage() does.
        bridge->initialiseEngine();
    }
}

//==============================================================================
void MainComponent::createPages()
{
    auto* state = AppState::getInstance();

    tabs = std::make_unique<CustomTabbedComponent> (*this);
    addAndMakeVisible (*tabs);
    tabs->setTabBarDepth (50);

    tunerPage = std::make_unique<TunerPage> (ViewContext::program(), true);
    installTunerPageHooks (*tunerPage);
    // A plain this is enough here: the page belongs to this component and is destroyed in its
    // destructor's body.
    tunerPage->onStringTunerRequested = [this] { switchToStringTuner(); };
    metronomePage = std::make_unique<MetronomePage> (ViewContext::program());
    soundPage = std::make_unique<ToneGenPage> (ViewContext::program(), state->config.tone_play_type, true, true);
    // The same class as the sound page, but with the play type fixed at 1 instead of taken from
    // the configuration.
    stringTunerPage = std::make_unique<ToneGenPage> (ViewContext::program(), 1, true, true);
    stringTunerPage->onTargetTunerRequested = [this] { switchToTargetTuner(); };
    analysisPage = std::make_unique<AnalysisPage> (ViewContext::program(), true, true);
    installAnalysisPageHooks (*analysisPage);
    preferencesView = std::make_unique<PreferencesView>();
    customLayoutView = std::make_unique<CustomLayoutView>();
}

//==============================================================================
void MainComponent::createMetronomePanel()
{
    // A second metronome page, separate from metronomePage, so the panel can be on screen whatever
    // the tab or window shows. It starts hidden.
    metronomePanel = std::make_unique<MetronomePage> (ViewContext::program());
    metronomePanel->setComponentID ("metronomePanel");
    addChildComponent (*metronomePanel);
    // Both values are set before updateLayoutMode(), so that the layout is worked out for a panel
    // in the current orientation.
    metronomePanel->isPanel = true;
    metronomePanel->panelPortrait = portrait;
    metronomePanel->updateLayoutMode();

    panelHintLabel = std::make_unique<juce::Label>();
    // The text is given as UTF-8 bytes, and a juce::String made from a plain char pointer expects
    // ASCII; hence the explicit wrapper.
    panelHintLabel->setText (juce::CharPointer_UTF8 ("\xe2\x96\xbc"), juce::dontSendNotification);
    panelHintLabel->setJustificationType (juce::Justification::centred);
    addChildComponent (*panelHintLabel);

    countInView = std::make_unique<CountInView> (ViewContext::program());
    addChildComponent (*countInView);
}

//==============================================================================
void MainComponent::createRecordSidebar()
{
    recordSidebar = std::make_unique<RecordPlaySidebar> (false);
    addChildComponent (*recordSidebar);
    // Paired with removeListener() in the destructor.
    recordSidebar->addListener (this);
    recordSidebar->onTempoPitch = [this] (juce::Component* source) { showPitchStretchCallout (source); };
    recordSidebar->showRecordInstrumentsButton();
    recordSidebar->updateButtonStates();
    recordSidebar->setVisible (! isMobileLayoutMode (ViewContext::program()));
}

//==============================================================================
void MainComponent::createMenuBarAndOverlays()
{
    dropHighlight = std::make_unique<juce::DrawableRectangle>();
    dropHighlight->setFill (juce::Colour (0x33808080));
    dropHighlight->setStrokeThickness (0.0f);
    dropHighlightComponent = std::make_unique<juce::Component> ("dropHighlight");
    // The highlight lies over other components, so it must let the mouse through to them. It is
    // added hidden further down.
    dropHighlightComponent->setInterceptsMouseClicks (false, false);
    dropHighlightComponent->addAndMakeVisible (*dropHighlight);

    menuBar = std::make_unique<juce::MenuBarComponent>();
    menuBar->setWantsKeyboardFocus (true);
    addAndMakeVisible (*menuBar);
    addChildComponent (*dropHighlightComponent);

    touchOverlay = std::make_unique<VisualTouchInterface> (ViewContext::program());
    // Added last, so it lies above the children added before it; the constructor later raises just
    // the spinner over it. As a nested mouse listener it also sees events that go to other
    // children.
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);
}

//==============================================================================
void MainComponent::switchToTargetTuner()
{
    auto* container = getTabContainer (tunerTab);

    // Without a tuner tab nothing changes, and the stored page type stays as it was.
    if (container == nullptr)
        return;

    // The old page leaves before the new one enters, so the container holds one tuner page at a
    // time. backButtonPressed() relies on this when it asks for the string tuner's parent.
    container->removeChildComponent (stringTunerPage.get());
    stringTunerPage->setVisible (false);
    tunerPage->setVisible (true);
    container->addAndMakeVisible (*tunerPage);
    container->resized();
    container->repaint();
    // setVisible() reports a change only when the page's own flag changes. These direct calls let
    // both pages react after the swap, even if their flags were already right.
    tunerPage->visibilityChanged();
    stringTunerPage->visibilityChanged();
    // 0 stands for this tuner and 1 for the string tuner; it is stored before the icons are
    // updated so that they can follow it.
    config().tuning_page_type = 0;
    updateTabIcons();
}

// Mirrors switchToTargetTuner() step by step with the two pages exchanged, and stores 1. A change
// to the order of steps in one belongs in the other too.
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
    // Stored even when there is no sound page, since createPages() builds the page from this
    // value.
    config().tone_play_type = playType;

    if (soundPage != nullptr)
    {
        soundPage->setPlayType (playType);
        soundPage->applyDisplayOptions();
        soundPage->updateSettingsLabels();
        // Laid out last, because the play type, options and labels set before it can change what
        // needs room.
        soundPage->resized();
    }

    updateTabIcons();
}

void MainComponent::showAutoExercisePanel()
{
    if (soundPage != nullptr)
        soundPage->setAutoExercisePanelVisible (true);
}

// Returns whether a page used the key. Both tuner pages exist side by side, so the string tuner is
// asked only if it is the one inside the tab; with the target tuner there, both tests fail and the
// result is false.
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

    // Done even without a sidebar of its own, as the pages decide about their own record controls.
    refreshRecordSidebars();
}

void MainComponent::refreshRecordSidebars()
{
    if (tunerPage != nullptr)        tunerPage->updateRecordSidebarVisibility();
    if (stringTunerPage != nullptr)  stringTunerPage->updateRecordPlayVisibility();
    if (soundPage != nullptr)        soundPage->updateRecordPlayVisibility();
    if (analysisPage != nullptr)     analysisPage->updateRecordPlayVisibility();
    // Comes after the visibility updates so that the layout takes them into account.
    resized();
}

//==============================================================================
void MainComponent::bringToFront (juce::Component* window)
{
    // Null is accepted, so callers can pass the pointer of a window that is not open.
    if (window != nullptr)
    {
        window->setVisible (true);
        window->toFront (true);
    }
}

void MainComponent::showPreferences()
{
    // Attached preferences are detached rather than shown in place; preferences that are already
    // detached have their window raised.
    if (isPreferencesAttached())
        setPreferencesAttached (false);
    else
        bringToFront (preferencesWindow.get());
}

void MainComponent::chooseInstrumentSound()
{
    if (soundPage == nullptr)
        return;

    // Without a sound tab the selection is left alone, but the chooser still opens.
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

    // The page is brought into view first, by its tab or its window, and the options open after
    // that in both cases.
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

    // Sent even when the manager window is closed, for other listeners. The message is delivered
    // later from the message loop, and several calls before then lead to a single callback.
    refreshPresetsBroadcaster.sendChangeMessage();
}

void MainComponent::applyInstrumentRangeToSoundPage()
{
    // The page is null before createPages() and once the destructor has released it.
    if (soundPage != nullptr)
        soundPage->applyInstrumentNoteRange();
}
