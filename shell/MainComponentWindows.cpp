// Pages in windows of their own: detaching and attaching them, and the stored window layout.
#include "shell/MainComponent.h"

#include "app/AppState.h"
#include "shell/AnalysisWindow.h"
#include "shell/CustomLayoutView.h"
#include "shell/CustomLayoutWindow.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/LayoutManagerWindow.h"
#include "shell/MetronomeWindow.h"
#include "shell/PlayFilesWindow.h"
#include "shell/PreferencesWindow.h"
#include "shell/SoundWindow.h"
#include "shell/TunerWindow.h"
#include "shell/WindowFrame.h"
#include "shell/WindowRecords.h"
#include "pages/analysis/AnalysisPage.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/preferences/PreferencesView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"

using WindowRecords::boundsOf;
using WindowRecords::closeAttaches;
using WindowRecords::storeBounds;

namespace
{
// Moves pages between the main window's tabs and windows of their own, and saves or restores that
// arrangement. Each detachable page has a record in the live window layout, with an attached flag
// and bounds, and a setter that updates the flag, creates or destroys the window and then adjusts
// the tabs. The is...Attached queries read those flags, not the window pointers, so the flag must
// change first. Presets go through the same setters: everything is attached, the preset's records
// replace the live ones, and the pages it marks as detached are opened again.
ZVConfig& config() { return AppState::getInstance()->config; }
// The live layout inside the configuration. The setters keep references into it, so flags and
// bounds are changed in place.
WindowLayoutState& windowLayout() { return config().mainWindowLayout; }
} // namespace

//==============================================================================
void MainComponent::reopenDetachedPageWindows()
{
    // Covers the four sound windows and the layout manager. Detached tuner, metronome and
    // preferences windows are created in rebuildTabs, together with the tabs.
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

    // soundModes and soundAttach are parallel arrays: entry i of one belongs to entry i of the
    // other. A new mode has to be added to both at the same position, or a window would be tied to
    // another mode's setter.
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
}

//==============================================================================
void MainComponent::reopenLayoutWindows()
{
    // Appends to the window lists without clearing them, so a second call would open every stored
    // window twice. The stored entries are only read; saveWindowStates is what rewrites them from
    // the open windows.
    auto& layout = windowLayout();

    for (auto& entry : layout.analysisWindows)
    {
        analysisWindows.push_back (std::make_unique<AnalysisWindow> (
            entry.plotType, *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height),
            entry.maximised));
        installAnalysisPageHooks (*analysisWindows.back()->page);
    }

    for (auto& entry : layout.customLayoutWindows)
        customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (
            *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.layout));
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
// The tuner tab serves two pages, so it counts as available while either of them is attached.
bool MainComponent::isTunerTabAvailable()      { return isTunerAttached() || isStringTunerAttached(); }

bool MainComponent::isSoundTabAvailable()
{
    // The string tuner is left out: its window is a SoundWindow, but its flag counts towards the
    // tuner tab.
    return isPitchWheelAttached() || isPitchGridAttached() || isKeyboardAttached();
}

void MainComponent::installTunerPageHooks (TunerPage& page)
{
    // The tab's page and the detached window's page both reach the shell's menus and bubbles;
    // only the tab's page switches to the string tuner (the window has no tuner-type switch).
    page.onShowFilesRequested = [this] { showFilesRequested(); };
    page.getRecordSidebar().onTempoPitch = [this] (juce::Component* anchor) { showPitchStretchCallout (anchor); };
    page.onShowPracticeTimerMenu = [this] (juce::Component& bar) { showPracticeTimerMenu (&bar); };
    page.onShowPitchStatsOptions = [this] (juce::Component& bar) { showPitchStatsOptions (&bar); };
    page.onBubbleMessage = [this] (const juce::String& text, int ms, juce::Component* target, int width)
    {
        showBubbleMessage (text, ms, target, width);
    };
}

// Each analysis window has its own page, so this must be called for every one created. The hooks
// capture this and must not be called once the MainComponent is gone. Unlike the tuner's, they
// include no pitch-statistics menu.
void MainComponent::installAnalysisPageHooks (AnalysisPage& page)
{
    page.onShowFilesRequested = [this] { showFilesRequested(); };
    page.getRecordPlaySidebar().onTempoPitch = [this] (juce::Component* anchor) { showPitchStretchCallout (anchor); };
    page.onShowPracticeTimerMenu = [this] (juce::Component& anchor) { showPracticeTimerMenu (&anchor); };
    page.onBubbleMessage = [this] (const juce::String& text, int ms, juce::Component* target, int width)
    {
        showBubbleMessage (text, ms, target, width);
    };
}

// Detaching twice is harmless to an open window, because one is made only if none exists. The
// tab's page is not handed over: the window comes with its own page, which is given the same
// hooks.
void MainComponent::setTunerAttached (bool attached)
{
    auto& record = windowLayout().tunerWindow;
    // Set before anything else, since the tab search and the button's alpha below both read this
    // flag.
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

        // Moves away only if the user is on the tuner tab; detaching from another tab leaves the
        // selection alone.
        if (tabs->getCurrentTabIndex() == tunerTab)
            selectNextAvailableTab (tunerTab);
    }

    setTabButtonAlpha (tunerTab, isTunerTabAvailable());
}

// Works like setTunerAttached for the other page of the tuner tab, which is why both setters
// refresh the same button. With the tuner page still attached the button stays at full alpha. No
// sound mode is selected here, in contrast to the wheel, grid and keyboard setters.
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

// The wheel, grid and keyboard share the sound tab, so these three setters also keep the play type
// in line. Attaching selects the mode that has come back; detaching picks one that is still
// attached.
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

        // Relies on the flag having been cleared above, or the wheel could be chosen again
        // although it now has its own window.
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
        // The returning mode becomes the current one, so attaching several modes in a row leaves
        // the last of them selected.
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

        // The search starts after the sound tab and does not come back to it, so the user leaves
        // the tab even if another sound mode is still attached.
        if (tabs->getCurrentTabIndex() == soundTab)
            selectNextAvailableTab (soundTab);

        selectAttachedSoundMode();
    }

    setTabButtonAlpha (soundTab, isSoundTabAvailable());
}

// There is a single metronome page, shared by tab and window. Attaching therefore destroys the
// window first and then moves the page back into its container; detaching gives the new window a
// reference to the same page, which must outlive it.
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

    // No other page shares this tab, so the flag alone decides the alpha.
    setTabButtonAlpha (metroTab, attached);
}

// Moves the one preferences view in the same way as the metronome page. The tab index is asked for
// each time because it is 4 or 5 depending on the layout mode, and the button's alpha is left as
// it is.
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

        // From index 5 in the desktop layout the search begins at the tuner (0); from 4 in the
        // mobile layout it first passes over 5.
        if (tabs->getCurrentTabIndex() == getPrefsTabIndex())
            selectNextAvailableTab (getPrefsTabIndex());
    }
}

// The layout manager has no tab, so attached here simply means that its window is closed.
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

    // Reached for an existing window too, so asking again brings it to the front with the focus.
    layoutManagerWindow->toFront (true);
}

void MainComponent::selectAttachedSoundMode()
{
    // With all three modes in windows of their own there is nothing to choose from, and the wheel
    // type is set as a default.
    if (! isSoundTabAvailable())
    {
        setSoundPlayType (tonePlayWheel);
        return;
    }

    // Starts with the current type and wraps round, so a mode that is still attached is kept. With
    // type 1 and only the keyboard attached, r = 1 fails and r = 2 selects the keyboard.
    for (int i = 0; i < 3; ++i)
    {
        const int r = (config().tone_play_type + i) % 3;

        if (r == 0 && isPitchWheelAttached())  { setSoundPlayType (tonePlayWheel); return; }
        if (r == 1 && isPitchGridAttached())   { setSoundPlayType (tonePlayGrid); return; }
        if (r == 2 && isKeyboardAttached())    { setSoundPlayType (tonePlayKeyboard); return; }
    }
}

// Returns the seven detachable pages to the main window and closes the analysis, custom layout and
// files windows. The layout manager window is not touched.
void MainComponent::attachAllPages()
{
    // Attached pages are skipped, which matters for the sound modes, as their setters change the
    // play type. If both wheel and keyboard were detached, the keyboard comes last and ends up
    // selected.
    if (! isTunerAttached())        setTunerAttached (true);
    if (! isMetronomeAttached())    setMetronomeAttached (true);
    if (! isPreferencesAttached())  setPreferencesAttached (true);
    if (! isPitchWheelAttached())   setPitchWheelAttached (true);
    if (! isPitchGridAttached())    setPitchGridAttached (true);
    if (! isStringTunerAttached())  setStringTunerAttached (true);
    if (! isKeyboardAttached())     setKeyboardAttached (true);

    // Clearing the lists destroys the windows, so pointers obtained from getAnalysisWindow are
    // invalid afterwards.
    analysisWindows.clear();
    customLayoutWindows.clear();
    playFilesWindow = nullptr;
}

bool MainComponent::hasDetachedWindows() const
{
    // Goes by the seven attach flags and the list of analysis windows; the layout manager's flag
    // is not among them.
    return ! (isTunerAttached() && isStringTunerAttached() && isMetronomeAttached() && isPreferencesAttached()
              && isPitchGridAttached() && isKeyboardAttached() && isPitchWheelAttached() && analysisWindows.empty());
}

//==============================================================================
void MainComponent::openAnalysisWindow (int plotType)
{
    analysisWindows.push_back (std::make_unique<AnalysisWindow> (plotType, *this, juce::Rectangle<int> (100, 100, 500, 650), false));
    installAnalysisPageHooks (*analysisWindows.back()->page);
}

void MainComponent::openCustomLayoutWindow()
{
    customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (*this, juce::Rectangle<int> (100, 100, 800, 800),
                                                                         CustomWindowLayoutState (0)));
}

// Erasing the entry destroys the window, so the caller must not use the pointer afterwards. A
// window found in neither list is ignored.
void MainComponent::closeWindow (juce::Component* window)
{
    auto removeFrom = [window] (auto& list)
    {
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->get() == window)
            {
                // The erase invalidates it, so the loop has to be left at once.
                list.erase (it);
                return true;
            }
        }

        return false;
    };

    if (! removeFrom (analysisWindows))
        removeFrom (customLayoutWindows);
}

// Gives null for a negative or too large index. The list keeps ownership, and indices shift down
// when an earlier window is closed.
AnalysisWindow* MainComponent::getAnalysisWindow (int i) const
{
    return juce::isPositiveAndBelow (i, (int) analysisWindows.size()) ? analysisWindows[(size_t) i].get() : nullptr;
}

void MainComponent::showFilesRequested()
{
    // Created on the first request and reused after that, until attachAllPages destroys it.
    if (playFilesWindow == nullptr)
        playFilesWindow = std::make_unique<PlayFilesWindow>();

    playFilesWindow->setVisible (true);
    playFilesWindow->toFront (true);
}

//==============================================================================
void MainComponent::saveWindowStates (WindowLayoutState& layout)
{
    // The argument may be the live layout itself or a separate one, such as a preset being
    // captured. Each row therefore names the record to fill, its live counterpart and the window,
    // which is null if none is open.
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
        // Copies the attached flag and the stored bounds into a separate layout. When saving into
        // the live layout both pointers are the same and there is nothing to copy. It must precede
        // storeBounds, as it would overwrite the bounds stored there.
        if (target != source)
            *target = *source;

        storeBounds (*target, window);
    }

    // The list is rebuilt from the windows that are open now, so entries of closed ones disappear.
    // Its order is that of analysisWindows.
    layout.analysisWindows.clear();

    for (auto& window : analysisWindows)
    {
        const auto b = WindowFrame::boundsToKeep (*window);
        layout.analysisWindows.push_back ({ window->getPlotType(), b.getX(), b.getY(), b.getWidth(), b.getHeight(),
                                            window->isPlotMaximised() });
    }

    layout.customLayoutWindows.clear();

    for (auto& window : customLayoutWindows)
    {
        const auto b = WindowFrame::boundsToKeep (*window);
        layout.customLayoutWindows.push_back ({ window->getLayoutState(), b.getX(), b.getY(), b.getWidth(), b.getHeight() });
    }

    // Without the view or the tabs, the values already in the layout stay as they are.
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
    // getTopLevelComponent returns this component itself when it has no parent; there is then no
    // window to measure, and the main bounds in the layout are left alone.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
    {
        const auto bounds = WindowFrame::boundsToKeep (*window);
        layout.mainLeft = bounds.getX();
        layout.mainTop = bounds.getY();
        layout.mainWidth = bounds.getWidth();
        layout.mainHeight = bounds.getHeight();
    }

    saveWindowStates (layout);
}

// The order matters: attach everything, replace the live records, place the main window, detach
// what the preset wants detached, then choose the tab and open the additional windows.
void MainComponent::applyWindowLayoutPreset (int index)
{
    const auto& presets = config().windowLayoutPresets;

    // Checked before anything closes, so a stale index leaves the windows as they are.
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    // Taken by value, so the steps below work from one unchanging state while they modify the
    // configuration.
    const auto preset = presets[(size_t) index].state;
    attachAllPages();

    // The layout manager window is not part of a preset: it stays as it is.
    auto& live = windowLayout();
    // Saved before the assignment, which replaces the whole layout including this record.
    const auto layoutManagerRecord = live.layoutManagerWindow;
    live = preset;
    live.layoutManagerWindow = layoutManagerRecord;

    // A preset without a usable main size leaves the main window where it is.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this && preset.mainWidth > 0
                                               && preset.mainHeight > 0)
        window->setBounds (WindowFrame::boundsToApply (*window, { preset.mainLeft, preset.mainTop, preset.mainWidth,
                                                                preset.mainHeight }));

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

    // attachAllPages has destroyed the page windows, so each setter makes a new one, using the
    // bounds that the preset has just put into the live record. All flags are already final by
    // now, so the setters' searches for a free tab or sound mode see the finished arrangement.
    for (auto& [attached, setAttached] : detach)
        if (! attached)
            (this->*setAttached) (false);

    if (customLayoutView != nullptr)
        customLayoutView->setLayoutState (preset.customLayoutDetail);

    // Comes after the detaching, which may itself have switched tabs. The range check covers a
    // preset from the other layout mode: Prefs at 5 does not exist among the five mobile tabs, and
    // the current tab then stays.
    if (juce::isPositiveAndBelow (preset.mainWindowTab, tabs->getNumTabs()))
    {
        tabs->setCurrentTabIndex (preset.mainWindowTab);
        notifyPageShown (preset.mainWindowTab);
    }

    // attachAllPages emptied both window lists, so these entries are the only ones afterwards. The
    // hooks have to be installed here as well, just as in openAnalysisWindow.
    for (auto& entry : preset.analysisWindows)
    {
        analysisWindows.push_back (std::make_unique<AnalysisWindow> (
            entry.plotType, *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.maximised));
        installAnalysisPageHooks (*analysisWindows.back()->page);
    }

    for (auto& entry : preset.customLayoutWindows)
        customLayoutWindows.push_back (std::make_unique<CustomLayoutWindow> (
            *this, juce::Rectangle<int> (entry.left, entry.top, entry.width, entry.height), entry.layout));
}
