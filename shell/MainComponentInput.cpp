// MainComponent: commands 19 to 29, tab-button clicks and their choosers, tab menus, timers,
// the swipe gestures and file dropping.

#include "shell/MainComponent.h"
#include "pages/metronome/CountInView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/CustomTooltipWindow.h"
#include "shell/MetronomeWindow.h"
#include "shell/PreferencesWindow.h"
#include "shell/SoundWindow.h"
#include "shell/SwipeOutMixerView.h"
#include "shell/TunerWindow.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/tonegen/ToneGenPage.h"

namespace
{
/** Whether the component or one of its parents is of type T. */
template <typename T>
bool isOrInside (juce::Component* c)
{
    // The walk starts at the component itself, so a press on a T counts as well as one on its
    // children, such as the text box inside a slider. A null pointer skips the loop and gives
    // false.
    for (; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<T*> (c) != nullptr)
            return true;

    return false;
}
} // namespace

//==============================================================================
juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    // Commands that this component does not handle go on to the nearest parent that is itself a
    // command target.
    return findFirstTargetParentComponent();
}

void MainComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // A command has to be listed here, described in getCommandInfo() and carried out in perform().
    // The manager registers from this list, so an id left out here gets no menu entry from
    // showTabMenu().
    commands.addArray (juce::Array<juce::CommandID> { 19, 20, 21, 22, 23, 24, 25, 26, 28, 27, 29 });
}

void MainComponent::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    // Gives a command its texts and its enabled state. The order matters: setInfo() overwrites the
    // flags with 0, so setActive() has to come after it or the disabled state of the mobile layout
    // would be lost.
    auto set = [&info] (const juce::String& name, const juce::String& description)
    {
        info.setInfo (name, description, TRANS ("Popup"), 0);
        info.setActive (! isMobileLayoutMode (ViewContext::program()));
    };

    switch (id)
    {
        case openCustomLayoutWindowCmd:
            set (TRANS ("Open New Custom Layout window"), TRANS ("Open new window for custom layouts"));
            break;
        case toggleTunerWindowCmd:
            // Attached means that the page sits in the tabs of this component. The name therefore
            // offers the opposite of the present state, and has to be asked for again after each
            // toggle to stay right. The other toggles follow the same pattern.
            set (isTunerAttached() ? TRANS ("Open Target Tuner in new window") : TRANS ("Close Target Tuner window"),
                 TRANS ("Toggle attachment of the Target Tuner tab"));
            break;
        case togglePitchWheelWindowCmd:
            set (isPitchWheelAttached() ? TRANS ("Open Pitch Wheel in new window") : TRANS ("Close Pitch Wheel window"),
                 TRANS ("Toggle attachment of the Sound tab in pitch wheel mode"));
            break;
        case togglePitchGridWindowCmd:
            set (isPitchGridAttached() ? TRANS ("Open Pitch Grid in new window") : TRANS ("Close Pitch Grid window"),
                 TRANS ("Toggle attachment of the Sound tab in grid mode"));
            break;
        case toggleStringTunerWindowCmd:
            set (isStringTunerAttached() ? TRANS ("Open String Tuner in new window") : TRANS ("Close String Tuner window"),
                 TRANS ("Toggle attachment of the String Tuner tab"));
            break;
        case toggleKeyboardWindowCmd:
            set (isKeyboardAttached() ? TRANS ("Open Keyboard in new window") : TRANS ("Close Keyboard window"),
                 TRANS ("Toggle attachment of the Sound tab in keyboard mode"));
            break;
        case openWaveformAnalysisCmd:
            set (TRANS ("Open Waveform/Pitch Analysis in new window"),
                 TRANS ("Open the Analysis page in a window in waveform/pitch mode"));
            break;
        case openSpectralAnalysisCmd:
            set (TRANS ("Open Spectral Analysis in new window"),
                 TRANS ("Open the Analysis page in a new window in spectral mode"));
            break;
        case openHarmonicAnalysisCmd:
            set (TRANS ("Open Harmonic Analysis in new window"),
                 TRANS ("Open the Analysis page in a window in harmonic energy mode"));
            break;
        case openNoteStaffCmd:
            set (TRANS ("Open Note Staff in new window"), TRANS ("Open the Analysis tab in a window in note staff mode"));
            break;
        case toggleMetronomeWindowCmd:
            set (isMetronomeAttached() ? TRANS ("Open Metronome in new window") : TRANS ("Close Metronome window"),
                 TRANS ("Toggle attachment of the Metronome tab"));
            break;
        default:
            break;
    }
}

bool MainComponent::perform (const InvocationInfo& info)
{
    // The toggles read the state at the moment of the call and set its opposite, so they do not
    // depend on the text the menu was showing. An unknown id returns false, which tells the
    // command system that nothing was done here.
    switch (info.commandID)
    {
        case openCustomLayoutWindowCmd:   openCustomLayoutWindow(); return true;
        case toggleTunerWindowCmd:        setTunerAttached (! isTunerAttached()); return true;
        case togglePitchWheelWindowCmd:   setPitchWheelAttached (! isPitchWheelAttached()); return true;
        case togglePitchGridWindowCmd:    setPitchGridAttached (! isPitchGridAttached()); return true;
        case toggleStringTunerWindowCmd:  setStringTunerAttached (! isStringTunerAttached()); return true;
        case toggleKeyboardWindowCmd:     setKeyboardAttached (! isKeyboardAttached()); return true;
        case openWaveformAnalysisCmd:     openAnalysisWindow (0); return true;
        case openSpectralAnalysisCmd:     openAnalysisWindow (1); return true;
        case openHarmonicAnalysisCmd:     openAnalysisWindow (2); return true;
        case openNoteStaffCmd:            openAnalysisWindow (3); return true;
        case toggleMetronomeWindowCmd:    setMetronomeAttached (! isMetronomeAttached()); return true;
        default:                          return false;
    }
}

//==============================================================================
bool MainComponent::tabButtonClicked (int tabIndex, const juce::ModifierKeys& modifiers)
{
    // The result tells the caller whether the click was dealt with here. Every path that returns
    // false has changed nothing.
    const bool right = modifiers.isPopupMenu();

    // Tested before the right-click check, so outside the mobile layout either mouse button opens
    // the preferences.
    if (tabIndex == getPrefsTabIndex())
    {
        if (isMobileLayoutMode (ViewContext::program()))
            return false;

        showPreferences();
        return true;
    }

    if (right)
        return false;

    auto* bar = &tabs->getTabbedButtonBar();

    if (tabIndex == tunerTab)
    {
        // With the tab unavailable there is nothing to select, so the tuner's own window comes
        // forward and no chooser opens.
        if (! isTunerTabAvailable())
        {
            bringToFront (tunerWindow.get());
            return true;
        }

        bar->setCurrentTabIndex (tunerTab);

        // The chooser opens on the very first click, and afterwards on a click that did not just
        // select the tab. With firstTunerTypeClick false and tunerTabJustSelected true, a click
        // only selects the tab and clears the flag below; the next click then opens the chooser,
        // unless the flag has been set again in between.
        if (firstTunerTypeClick || ! tunerTabJustSelected)
        {
            auto chooser = std::make_unique<TunerTypeChooser>();
            // The current row is set before the listener is added, so that marking it does not
            // call straight back into tunerTypeChosen() as if the user had chosen.
            chooser->setCurrentIndex (config().tuning_page_type != 0 ? 1 : 0);
            chooser->addListener (this);
            firstTunerTypeClick = false;
            // The timer id and the slot belong together: timerCallback() maps 4 back to
            // tunerTypeCallOut, 1 to tonePlayTypeCallOut and 5 to metTypeCallOut. A mismatch would
            // close the wrong box.
            showTypeChooser (tunerTab, std::move (chooser), tunerTypeCallOut, 4);
        }

        tunerTabJustSelected = false;
        return true;
    }

    if (tabIndex == soundTab)
    {
        // Unlike the tuner and the metronome, an unavailable sound tab does not end the click
        // here. The chooser can still open, and through it a detached sound window can be brought
        // forward.
        if (isSoundTabAvailable())
            bar->setCurrentTabIndex (soundTab);

        if (firstSoundTypeClick || ! soundTabJustSelected)
        {
            const int type = config().tone_play_type;
            auto chooser = std::make_unique<TonePlayTypeChooser>();
            // Wheel is row 0, grid is row 1 and everything else is row 2. tonePlayTypeChosen()
            // turns rows back into types with the same order, so both have to change together.
            chooser->setCurrentRow (type == tonePlayWheel ? 0 : type == tonePlayGrid ? 1 : 2);
            chooser->listeners.add (this);
            firstSoundTypeClick = false;
            showTypeChooser (soundTab, std::move (chooser), tonePlayTypeCallOut, 1);
        }

        soundTabJustSelected = false;
        return true;
    }

    if (tabIndex == metroTab)
    {
        // A detached metronome is reached through its window, with no tab change and no chooser.
        if (! isMetronomeAttached())
        {
            bringToFront (metronomeWindow.get());
            return true;
        }

        bar->setCurrentTabIndex (metroTab);

        if (firstMetTypeClick || ! metroTabJustSelected)
        {
            auto chooser = std::make_unique<MetTypeChooser>();
            // Row 0 is the basic metronome and row 1 the advanced one, the same numbering that
            // metTypeChosen() reads.
            chooser->setCurrentRow (config().use_basic_met ? 0 : 1);
            chooser->listeners.add (this);
            firstMetTypeClick = false;
            showTypeChooser (metroTab, std::move (chooser), metTypeCallOut, 5);
        }

        metroTabJustSelected = false;
        return true;
    }

    return false;
}

// Opens a chooser in a call-out that points at a tab button and closes by itself after three
// seconds. The call-out takes over the chooser and deletes itself when dismissed; the slot is a
// SafePointer, so it then turns null without any clean-up here.
void MainComponent::showTypeChooser (int tabIndex, std::unique_ptr<juce::Component> chooser,
                                     juce::Component::SafePointer<juce::CallOutBox>& slot, int timerID)
{
    auto* button = tabs->getTabbedButtonBar().getTabButton (tabIndex);

    // Without a button there is nothing to point at. The chooser is still owned by the parameter
    // and is deleted on return.
    if (button == nullptr)
        return;

    // The box becomes a child of this component, so the button's area has to be given in this
    // component's coordinates.
    const auto area = getLocalArea (button, button->getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), area, this);
    // The click that closes the box goes no further. Otherwise a click on the same tab button
    // would close the chooser and could open it again at once.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    slot = &box;
    // Starting a timer that already runs begins its interval anew, so a chooser opened again
    // within the three seconds gets its full time.
    startTimer (timerID, 3000);
}

juce::CallOutBox* MainComponent::getOpenChooserCallOut() const
{
    // A dismissed box can exist for a moment, already hidden, before it is deleted. A pointer that
    // is still set is therefore not enough, and visibility is checked too.
    for (auto* box : { tunerTypeCallOut.getComponent(), tonePlayTypeCallOut.getComponent(), metTypeCallOut.getComponent() })
        if (box != nullptr && box->isVisible())
            return box;

    return nullptr;
}

void MainComponent::dismissCallOutOf (juce::Component& content)
{
    // The chooser does not know its box, so the box is looked up among its parents; outside a
    // call-out nothing happens. dismiss() only posts a message, so the chooser is still alive
    // while its own callback returns.
    if (auto* box = content.findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void MainComponent::tunerTypeChosen (TunerTypeChooser* chooser, int row)
{
    if (row == 1)
    {
        if (isStringTunerAttached())
            switchToStringTuner();
        else
        {
            // The detached window is only remembered here and raised 200 ms later by timer 3,
            // after the dismissal posted below has had time to run. The choosers share this one
            // pointer, so a later choice replaces one still waiting.
            windowToFront = stringTunerWindow.get();
            startTimer (3, 200);
        }
    }
    else if (row == 0)
    {
        // Without a tuner window there is nothing to raise, so the tab is used even if
        // isTunerAttached() says no.
        if (tunerWindow == nullptr || isTunerAttached())
            switchToTargetTuner();
        else
        {
            windowToFront = tunerWindow.get();
            startTimer (3, 200);
        }
    }

    dismissCallOutOf (*chooser);
}

void MainComponent::tonePlayTypeChosen (TonePlayTypeChooser* chooser, int row)
{
    const int type = row == 0 ? tonePlayWheel : row == 1 ? tonePlayGrid : tonePlayKeyboard;
    // Only the chosen mode's own attachment counts. With the keyboard detached and the wheel
    // attached, row 2 raises the keyboard window and leaves the play type as it was, while row 0
    // sets the type to the wheel.
    const bool attached = row == 0 ? isPitchWheelAttached() : row == 1 ? isPitchGridAttached() : isKeyboardAttached();

    if (attached)
    {
        setSoundPlayType (type);
    }
    else
    {
        windowToFront = row == 0 ? pitchWheelWindow.get() : row == 1 ? pitchGridWindow.get() : keyboardWindow.get();
        startTimer (3, 200);
    }

    dismissCallOutOf (*chooser);
}

void MainComponent::metTypeChosen (MetTypeChooser* chooser, int row)
{
    // The switch goes through the bridge rather than writing the setting here. Without a bridge,
    // or with another row, the call-out simply closes.
    if (auto* bridge = AppState::getInstance()->actionBridge)
    {
        if (row == 0)
            bridge->switchToBasicMetronome();
        else if (row == 1)
            bridge->switchToAdvancedMetronome();
    }

    dismissCallOutOf (*chooser);
}

//==============================================================================
juce::Array<juce::CommandID> MainComponent::getTabMenuCommands (int tabIndex)
{
    // The empty list keeps showTabMenu() from opening a menu, in line with getCommandInfo(), which
    // disables the same commands in the mobile layout.
    if (isMobileLayoutMode (ViewContext::program()))
        return {};

    switch (tabIndex)
    {
        case tunerTab:     return { toggleTunerWindowCmd, toggleStringTunerWindowCmd };
        case soundTab:     return { togglePitchWheelWindowCmd, togglePitchGridWindowCmd, toggleKeyboardWindowCmd };
        case analysisTab:  return { openWaveformAnalysisCmd, openSpectralAnalysisCmd, openHarmonicAnalysisCmd, openNoteStaffCmd };
        case metroTab:     return { toggleMetronomeWindowCmd };
        default:           return {};
    }
}

void MainComponent::showTabMenu (int tabIndex)
{
    auto* manager = AppState::getInstance()->commandManager;
    const auto commands = getTabMenuCommands (tabIndex);

    // An empty list covers the mobile layout and tabs that have no commands. The index test also
    // keeps the menu off the preferences button and whatever follows it.
    if (manager == nullptr || commands.isEmpty() || tabIndex >= getPrefsTabIndex())
        return;

    juce::PopupMenu menu;

    // Text and enabled state come from the manager's registered command info. An id that was never
    // registered adds no item.
    for (auto id : commands)
        menu.addCommandItem (manager, id);

    auto options = juce::PopupMenu::Options();

    if (auto* button = tabs->getTabbedButtonBar().getTabButton (tabIndex))
        options = options.withTargetComponent (button);

    // The order of the options matters: withTargetComponent() also sets the target area to the
    // button, and withMousePosition() then replaces that area, so the menu opens at the pointer.
    // No callback is needed, because a chosen item is invoked through the command manager and
    // arrives in perform().
    menu.showMenuAsync (options.withMousePosition());
}

//==============================================================================
void MainComponent::pollCountIn()
{
    // The view is updated before the test below, so it gets one last update on the tick that finds
    // the metronome stopped.
    if (countInView != nullptr)
        countInView->updateCountIn();

    // Nothing counts in until the metronome starts again, and its start restarts the poll.
    auto* bridge = AppState::getInstance()->actionBridge;
    if (bridge == nullptr || ! bridge->isMetronomeRunning())
        stopTimer (countInPollTimer);
}

void MainComponent::timerCallback (int timerID)
{
    // Timers repeat until they are stopped, so each one-shot case stops its own id. The cases
    // leave with break rather than return, because the call after the switch has to run on every
    // tick.
    switch (timerID)
    {
        case 0:
            if (startupTabPending)
            {
                // The saved page is copied before switchToStringTuner() runs and its tab is
                // selected afterwards, so the last used tab ends up current whatever that call
                // selects.
                const int t = config().last_used_page;

                if (config().tuning_page_type == 1)
                    switchToStringTuner();

                // A saved index outside the present tabs leaves the current tab alone: with five
                // tabs, 0 to 4 are accepted and 5 or -1 are not.
                if (juce::isPositiveAndBelow (t, tabs->getNumTabs()))
                    tabs->setCurrentTabIndex (t);

                notifyPageShown (t);
                startupTabPending = false;
            }
            stopTimer (0);
            break;

        case 1:
        case 4:
        case 5:
        {
            auto& slot = timerID == 1 ? tonePlayTypeCallOut : timerID == 4 ? tunerTypeCallOut : metTypeCallOut;

            // The slot is null if the chooser has already gone after a choice or a click outside.
            // Then only the timer is stopped.
            if (auto* box = slot.getComponent())
                box->dismiss();

            stopTimer (timerID);
            break;
        }

        case 2:
            // Hides the metronome panel once its slide out has ended. If the panel was opened
            // again in the meantime, panelShown is true and it stays visible.
            if (! panelShown && metronomePanel != nullptr && metronomePanel->isVisible())
                metronomePanel->setVisible (false);
            stopTimer (2);
            break;

        case countInPollTimer:
            // Repeats until pollCountIn() stops it. The practice-timer panel's timer is likewise
            // stopped from inside its own update.
            pollCountIn();
            break;

        case practiceTimerPanelTimer:
            updatePracticeTimerPanel();
            break;

        case viewFinishedEventTimer:
            stopTimer (viewFinishedEventTimer);
            showSessionPage ({ 0.0, 0.0 }, false, eventToView);
            break;

        case 3:
            // The window may have been closed during the 200 ms wait. The SafePointer is then null
            // and nothing is raised.
            if (auto* window = windowToFront.getComponent())
            {
                window->toFront (true);
                windowToFront = nullptr;
            }
            stopTimer (3);
            break;

        default:
            break;
    }

    // tooltipWindowTimer has no case above: its ticks fall through to default and do their work
    // here. Ticks of the other timers try as well, so whichever comes first makes the window.
    createTooltipWindowOnceInAWindow();
}

void MainComponent::createTooltipWindowOnceInAWindow()
{
    // The tooltip window lives in the enclosing window, so it waits until there is one; its
    // timer has nothing more to do once the window is made.
    if (tooltipWindow == nullptr && getParentComponent() != nullptr)
    {
        // A DocumentWindow is preferred at whatever depth this component sits. Where none encloses
        // it, the direct parent takes the tooltips.
        juce::Component* parent = findParentComponentOfClass<juce::DocumentWindow>();

        if (parent == nullptr)
            parent = getParentComponent();

        tooltipWindow = new CustomTooltipWindow (*this, parent);
    }

    if (tooltipWindow != nullptr)
        stopTimer (tooltipWindowTimer);
}

//==============================================================================
void MainComponent::animateTo (juce::Component& component, juce::Rectangle<int> bounds, int ms)
{
    // Moves the component itself rather than a proxy image, so its position can be read while it
    // is still sliding. The zero start and end speeds make it ease in and out.
    juce::Desktop::getInstance().getAnimator().animateComponent (&component, bounds, 1.0f, ms, false, 0.0, 0.0);
}

juce::Rectangle<int> MainComponent::mixerBounds (bool shown) const
{
    // Hidden means parked just past the right edge at full size, not shrunk. With a width of 1000
    // and a 200 wide panel, shown starts at x 800 and hidden at x 1000.
    const int w = SwipeOutMixerView::panelWidth;
    return { shown ? getWidth() - w : getWidth(), SwipeOutMixerView::panelTop, w, SwipeOutMixerView::panelHeightFor (getHeight()) };
}

void MainComponent::mouseDown (const juce::MouseEvent& event)
{
    auto* pressed = event.originalComponent;
    // The press may have landed on a child, so its position is converted before it is compared
    // with the edges of this component.
    const auto pos = event.getEventRelativeTo (this).getPosition();

    // A slider drag is never a swipe.
    if (isOrInside<juce::Slider> (pressed))
    {
        swipeDownArmed = false;
        return;
    }

    // A press on the panel or inside it can start pushing the panel up, wherever it lies, and does
    // not arm the mixer swipe.
    if (metronomePanel != nullptr && (pressed == metronomePanel.get() || metronomePanel->isParentOf (pressed)))
    {
        swipeDownArmed = true;
    }
    else
    {
        // The top 60 pixels arm the pull that brings the metronome panel down. Nothing moves yet,
        // as the press may still turn out to be a plain click.
        if (pos.y < 60)
        {
            swipeDownArmed = true;

            if (isMobileLayoutMode (ViewContext::program()) && ! metronomePanel->isVisible() && tabs->getCurrentTabIndex() != metroTab)
            {
                panelHintLabel->setVisible (true);
                animateTo (*panelHintLabel, hintBoundsShown, 200);
            }
        }

        // The right-hand strip arms the mixer. With a width of 1000 that is x 941 and beyond.
        mixerSwipeArmed = pos.x > getWidth() - 60;

        // Buttons in the strip keep their ordinary click. Only the pressed component itself is
        // tested, not its parents as for sliders.
        if (mixerSwipeArmed && dynamic_cast<juce::Button*> (pressed) != nullptr)
            mixerSwipeArmed = false;

        if (mixerSwipeArmed && levelMixer != nullptr)
        {
            // The levels are read again at the press, so that the mixer already shows present
            // values when the drag pulls it in.
            levelMixer->refreshLevels();
            levelMixer->toFront (false);
        }
    }

    // Comes last so that it overrides whatever was armed above: on the metronome tab the panel is
    // neither pulled down nor pushed up.
    if (tabs->getCurrentTabIndex() == metroTab)
        swipeDownArmed = false;
}

void MainComponent::mouseDrag (const juce::MouseEvent& event)
{
    const auto relative = event.getEventRelativeTo (this);
    const int dy = relative.getDistanceFromDragStartY();
    const int dx = relative.getDistanceFromDragStartX();

    if (swipeDownArmed && metronomePanel != nullptr && ! metronomePanel->isEditingBeats())
    {
        auto& panel = *metronomePanel;

        // This branch pushes up a panel that is already out. Testing panelDraggingDown is
        // essential: after the first step of a pull the panel is visible and below its hidden
        // place, so without the test the next drag event would treat the pull as a push up and the
        // panel would stop following.
        if (panel.isVisible() && panel.getY() > panelBoundsHidden.getY() && ! panelDraggingDown)
        {
            // Up to six pixels of movement still count as a click. Once the push has begun, coming
            // back inside that range leaves the panel where it last was, and mouseUp() decides
            // from that position.
            if (dy < -6)
            {
                panelDraggingUp = true;
                panelDraggingDown = false;
                panel.setTopLeftPosition (panel.getX(), panelBoundsShown.getY() + juce::jmin (dy, 0));
            }
        }
        else if (dy >= 6)
        {
            // The hint may still be sliding in from mouseDown(), so its animation is cancelled
            // before it is hidden. Passing false leaves it where it is instead of jumping to the
            // end.
            juce::Desktop::getInstance().getAnimator().cancelAnimation (panelHintLabel.get(), false);
            panelDraggingDown = true;
            panelHintLabel->setVisible (false);
            // The panel follows the pointer down from its hidden place and stops at its shown
            // place. With hidden y -200 and shown y 0, a pull of 50 puts it at -150, and a pull of
            // 300 would give 100 but is held at 0.
            panel.setBounds (panelBoundsShown.withY (juce::jmin (panelBoundsShown.getY(),
                                                                 panelBoundsHidden.getY() + juce::jmax (dy, 0))));
            panel.setVisible (true);
        }
    }

    if (mixerSwipeArmed)
    {
        // The pull is limited to the panel's width. With a width of 1000 and a 200 wide panel, a
        // dx of -50 gives x 950 and a dx of -300 gives 800.
        const int x = getWidth() + juce::jmax (dx, -SwipeOutMixerView::panelWidth);

        if (! mixerShown && levelMixer != nullptr)
        {
            levelMixer->setVisible (true);
            levelMixer->setBounds (mixerBounds (false).withX (x));
        }

        // Worked out afresh on every drag event, so pulling back before the release takes the
        // decision back. A pull of 45 pixels counts and one of 44 does not.
        mixerPulledFar = getWidth() - x > 44;
    }
}

void MainComponent::mouseUp (const juce::MouseEvent&)
{
    if (swipeDownArmed && metronomePanel != nullptr)
    {
        panelHintLabel->setVisible (false);
        // Put back without animation, so that the next press near the top can slide it in from the
        // start.
        panelHintLabel->setBounds (hintBoundsHidden);

        auto& panel = *metronomePanel;
        const float ph = (float) panel.getHeight();

        if (panelDraggingDown)
        {
            // A pulled panel goes back only if more than three quarters of its height is still
            // missing. With a height of 200 and shown y 0, a release at y -160 lacks 160, more
            // than 150, and closes; at y -140 it opens.
            if ((float) (panelBoundsShown.getY() - panel.getY()) > 0.75f * ph)
            {
                panelShown = false;
                animateTo (panel, panelBoundsHidden, 200);
                // The panel has to stay visible while it slides, so timer 2 hides it later. Its
                // delay must remain longer than the animation, here 600 ms against 200.
                startTimer (2, 600);
            }
            else
            {
                panelShown = true;
                animateTo (panel, panelBoundsShown, 200);
            }
        }
        else if (panelDraggingUp)
        {
            // The mirror of the pull: pushing the panel up by a little over a quarter is enough to
            // close it. With a height of 200 and hidden y -200, y -60 is 140 away, less than 150,
            // and closes; y -40 is 160 away and slides back out.
            if ((float) (panel.getY() - panelBoundsHidden.getY()) < 0.75f * ph)
            {
                panelShown = false;
                animateTo (panel, panelBoundsHidden, 175);
                startTimer (2, 500);
            }
            else
            {
                panelShown = true;
                animateTo (panel, panelBoundsShown, 200);
            }
        }
    }

    if (mixerSwipeArmed)
    {
        // A release never leaves the mixer half open: it is either brought fully in or sent back
        // past the edge.
        if (mixerPulledFar)
            showLevelMixer();
        else
            hideLevelMixer();
    }

    // mouseDown() does not reset all of these itself, so clearing them here keeps one gesture from
    // leaking into the next.
    swipeDownArmed = false;
    mixerSwipeArmed = false;
    panelDraggingDown = false;
    panelDraggingUp = false;
}

void MainComponent::showLevelMixer()
{
    if (levelMixer != nullptr)
    {
        // Made visible before the slide, because a call that does not follow a drag may find it
        // hidden. toFront (false) raises it without taking the keyboard focus.
        levelMixer->setVisible (true);
        levelMixer->toFront (false);
        animateTo (*levelMixer, mixerBounds (true), 200);
    }

    mixerShown = true;

    if (levelMixer != nullptr)
        levelMixer->setActive (true);
}

void MainComponent::hideLevelMixer()
{
    if (levelMixer != nullptr)
        animateTo (*levelMixer, mixerBounds (false), 200);

    // Cleared so that the next press in the edge strip, released without a drag, does not count as
    // a pull.
    mixerPulledFar = false;
    mixerShown = false;

    if (levelMixer != nullptr)
        levelMixer->setActive (false);
}

void MainComponent::moveLevelMixerWithDrag (const juce::MouseEvent& event)
{
    // Follows a drag that pushes the open mixer to the right; movement to the left counts as 0, so
    // it cannot leave the edge. Only the position changes: mixerShown stays as it is until
    // showLevelMixer() or hideLevelMixer() settles the matter.
    if (levelMixer != nullptr)
        levelMixer->setBounds (mixerBounds (true).translated (juce::jmax (event.getDistanceFromDragStartX(), 0), 0));
}

//==============================================================================
void MainComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    dropHighlightComponent->setVisible (true);
}

void MainComponent::fileDragExit (const juce::StringArray&)
{
    dropHighlightComponent->setVisible (false);
}

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // A drop ends the drag without an exit callback, so the highlight is hidden here too.
    dropHighlightComponent->setVisible (false);

    // Each file goes through the import rules by its kind, in order, on the job thread: a big
    // archive or database never stops the window. The importer reports each result.
    juce::Array<juce::File> dropped;

    // juce::File expects an absolute path, so other entries are skipped while the rest of the drop
    // still goes through.
    for (auto& path : files)
        if (juce::File::isAbsolutePath (path))
            dropped.add (juce::File (path));

    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->getFileExchange().importInBackground (dropped, false);
}
