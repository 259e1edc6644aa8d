// The analysis page's answers to the user: buttons, sliders, choosers, the plot menu, the
// temperament button, quick transposition, the side panel and the gestures on the page.

#include "pages/analysis/AnalysisPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/sound/synth/PatchConfig.h"
#include "pages/common/MetronomeButtonTip.h"
#include "pages/common/PageBubble.h"
#include "pages/common/TransposeChooser.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "widgets/ModeRangeView.h"
#include "widgets/QuorCallOutBox.h"

#include <cmath>

namespace
{
    constexpr int plotMenuIdent = 1000;
    constexpr int plotMenuRowHeight = 32;
    constexpr int tipMilliseconds = 20000;
    // Pixels to the left that close the open side panel, see mouseDrag.
    constexpr int sidebarCloseDistance = 31;
    // Below this a press in the strip still counts as a tap; from here on it becomes a swipe and
    // the hint follows the pointer.
    constexpr int swipeStartDistance = 4;
    constexpr int swipeStripWidth = 80;
    // A tap tone released sooner than this stops with the release. One held longer keeps sounding
    // until the next press, which mouseDown uses up for stopping it.
    constexpr juce::int64 quickTapMs = 1000;

    const char* const temperamentTip = "This button toggles between Equal temperament and an alternative temperament. To choose the alternative temperament and key press and hold the button. Also, set the root key double-tapping the note on the pitch wheel.";

    // Any number other than 0 counts as open; this page writes 0 and 1.
    bool isSidebarOpen (const ZVConfig& config) noexcept  { return config.recordingSidebarState != 0; }

    bool hits (const juce::Rectangle<float>& area, juce::Point<float> p) noexcept
    {
        // An empty rectangle is never hit, so an area without a size is out of play for the
        // gestures.
        return ! area.isEmpty() && area.contains (p);
    }

    //==============================================================================
    // The plot menu: the staff offers its wave and tone, the other plots the pitch line's form too.

    juce::Array<GenericItemChooserItem> plotMenuItems (bool staff)
    {
        // The same short form serves both menus; the flag marks a row that comes with a separator.
        const auto item = [] (const char* text, bool separator)
        {
            return GenericItemChooserItem (juce::translate (text), {}, nullptr, separator);
        };

        // The row numbers are the contract between this list, plotMenuSelection and the two
        // functions that carry out a choice. Inserting or moving an entry means changing all of
        // them.
        if (staff)
            return { item ("Show Waveform", false), item ("Show Tone", true) };

        // Rows 0 to 3 are alternatives for the pitch line, rows 4 and 5 are independent switches.
        return { item ("No Pitch", false), item ("Normal Pitch Line", false), item ("Tall Pitch Line", false),
                 item ("Pitch Bar", false), item ("Show Waveform", true), item ("Show Tone", true) };
    }

    int pitchSizeOf (const ZVConfig& config) noexcept
    {
        // A stored size outside the three forms counts as the normal line.
        return juce::isPositiveAndBelow (config.pitch_plot_size, 3) ? config.pitch_plot_size : 0;
    }

    juce::SparseSet<int> plotMenuSelection (const ZVConfig& config, bool staff)
    {
        juce::SparseSet<int> rows;
        // A SparseSet takes half-open ranges, so a single row r is added as r to r + 1.
        const auto select = [&rows] (bool on, int row) { if (on) rows.addRange ({ row, row + 1 }); };

        if (staff)
        {
            // Neither row depends on the other here, so the staff menu can show no selected row at
            // all.
            select (config.plot_wave_staff, 0);
            select (config.plot_timbre_staff, 1);
            return rows;
        }

        // Exactly one of the first four rows is selected. With the pitch line on and a size of 2
        // it is row 3; with it off it is row 0, whatever size is stored, so the size is remembered
        // for later.
        select (true, config.plot_pitch ? 1 + pitchSizeOf (config) : 0);
        select (config.plot_wave, 4);
        select (config.plot_timbre_wave, 5);
        return rows;
    }

    void chooseStaffMenuRow (ZVConfig& config, int row) noexcept
    {
        // Both rows are plain switches. Unlike the waveform plot, the staff may have its wave off
        // without a condition, and other row numbers change nothing.
        if (row == 0)
            config.plot_wave_staff = ! config.plot_wave_staff;
        else if (row == 1)
            config.plot_timbre_staff = ! config.plot_timbre_staff;
    }

    void chooseWaveformMenuRow (ZVConfig& config, int row) noexcept
    {
        // The plot always keeps its wave or its pitch line.
        if (row == 0)
        {
            // With the wave off, "No Pitch" would leave an empty plot, so the choice is ignored
            // and the menu shows the pitch row again.
            if (config.plot_wave)
                config.plot_pitch = false;
        }
        else if (row >= 1 && row <= 3)
        {
            // Choosing a form also switches the pitch line on. Rows 1 to 3 are stored as sizes 0
            // to 2, the reverse of the 1 + size in plotMenuSelection.
            config.plot_pitch = true;
            config.pitch_plot_size = row - 1;
        }
        else if (row == 4)
        {
            // Switching off works only while the pitch line is on. With wave and pitch both on the
            // result is false; with the wave on and the pitch off the second half is true, so the
            // wave stays on. A wave that is off is always switched on.
            config.plot_wave = ! config.plot_wave || ! config.plot_pitch;
        }
        else if (row == 5)
        {
            config.plot_timbre_wave = ! config.plot_timbre_wave;
        }
    }

    void applyStaffPlotSettings (AudioLiveScrollingDisplay& staff, const ZVConfig& config) noexcept
    {
        staff.showWaveform = config.plot_wave_staff;
        staff.timbreColours = config.plot_timbre_staff;
        // The flags are plain members, so the change has to be followed by a repaint to become
        // visible at once.
        staff.repaint();
    }

    void applyWaveformPlotSettings (AudioLiveScrollingDisplay& waveform, const ZVConfig& config) noexcept
    {
        waveform.showWaveform = config.plot_wave;
        waveform.showPitch = config.plot_pitch;
        waveform.timbreColours = config.plot_timbre_wave;
        // The checked size is handed on, so the display gets one of the three forms that the menu
        // can select.
        waveform.pitchPlotSize = pitchSizeOf (config);
        waveform.repaint();
    }

    void showMenuSelection (GenericItemChooser& menu, const juce::SparseSet<int>& rows)
    {
        // Called after a choice to replace the clicked row by the real outcome, for example when
        // the last visible part of the plot refused to go off.
        menu.setSelectedRows (rows, false);

        // The handler may be missing. Where there is one, the event tells a screen reader that the
        // selection changed, since the rows were set from code.
        if (auto* handler = menu.getListBox().getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::rowSelectionChanged);
    }

    //==============================================================================
    // The wave and pitch buttons: switching one off while the other is off keeps it on.

    void applyWaveButton (AudioLiveScrollingDisplay& display, juce::Button& button, bool& stored)
    {
        // The button's toggle state is taken as the user's wish, so it must already hold the new
        // value here. If the pitch line is off and the wave has just been switched off, the button
        // is put back on, silently so that no second click follows.
        if (! display.showPitch)
            button.setToggleState (true, juce::dontSendNotification);

        // The button is the source for both the display and the stored setting, read after the
        // correction above so that the three agree.
        display.showWaveform = button.getToggleState();
        stored = button.getToggleState();
        display.repaint();
    }

    void applyPitchButton (AudioLiveScrollingDisplay& display, AudioLiveScrollingDisplay* follower,
                           juce::Button& button, bool& stored)
    {
        // The condition looks at the main display alone. A follower takes over the result even if
        // its own wave is on or off differently.
        if (! display.showWaveform)
            button.setToggleState (true, juce::dontSendNotification);

        // The follower may be null, and the loop then handles the main display only.
        for (auto* d : { &display, follower })
        {
            if (d != nullptr)
            {
                d->showPitch = button.getToggleState();
                d->repaint();
            }
        }

        // The reference points to the field chosen by showPitchButton, so the waveform plot and
        // the staff plot store separate values.
        stored = button.getToggleState();
    }

    void showWaveButton (int plotType, AnalysisPage& page, juce::Button& button, ZVConfig& config)
    {
        // The setting passed along belongs to the current plot. For the other plot types the click
        // changes neither a display nor the configuration.
        if (plotType == AnalysisPage::waveformPlot)
            applyWaveButton (page.getWaveformScroller(), button, config.plot_wave);
        else if (plotType == AnalysisPage::staffPlot)
            applyWaveButton (page.getStaffScroller(), button, config.plot_wave_staff);
    }

    void showPitchButton (int plotType, AnalysisPage& page, juce::Button& button, ZVConfig& config)
    {
        // On the waveform plot the button speaks for the staff's pitch too.
        if (plotType == AnalysisPage::waveformPlot)
            applyPitchButton (page.getWaveformScroller(), &page.getStaffScroller(), button, config.plot_pitch);
        else if (plotType == AnalysisPage::staffPlot)
            applyPitchButton (page.getStaffScroller(), nullptr, button, config.plot_pitch_staff);
    }

    void showWaveAndPitch (AudioLiveScrollingDisplay& waveform, AudioLiveScrollingDisplay& staff)
    {
        // Switches both parts on in both displays whichever plot is current. Only the displays'
        // flags change; nothing is written to the configuration.
        for (auto* d : { &waveform, &staff })
        {
            d->showWaveform = d->showPitch = true;
            d->repaint();
        }
    }

    void showSpectrumOrHarmonics (SpectralView& spectral, HarmonicsView& harmonics, bool spectrum)
    {
        // Exactly one of the two views ends up visible and active, so the hidden one is also told
        // to stop. updateControls afterwards derives both button states from this visibility.
        harmonics.setVisible (! spectrum);
        harmonics.setActive (! spectrum);
        spectral.setVisible (spectrum);
        spectral.setActive (spectrum);
    }

    void stepStaffColours (ZVConfig& config, AudioLiveScrollingDisplay& staff)
    {
        // Alternates between 0 and 1. A larger stored number also lands in this pair, for example
        // 5 becomes (5 + 1) % 2 = 0.
        config.staff_color_mode = (config.staff_color_mode + 1) % 2;
        staff.setLightStaffColours (config.staff_color_mode == 1);
    }

    void showSwipeHint (juce::Label& hint, juce::Rectangle<int> shownBounds)
    {
        // Made visible before the animation, which moves the label itself from its current bounds
        // to the shown ones in 300 ms and brings it to full opacity.
        hint.setVisible (true);
        hint.toFront (false);
        juce::Desktop::getInstance().getAnimator().animateComponent (&hint, shownBounds, 1.0f, 300, false, 1.0, 1.0);
    }

    void hideSwipeHint (juce::Label& hint, juce::Rectangle<int> hiddenBounds)
    {
        // The running animation is stopped first, because it would go on moving the label after
        // the bounds are reset. Passing false leaves out the jump to its end position; the bounds
        // set last are where the next hint slides in from.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&hint, false);
        hint.setVisible (false);
        hint.setBounds (hiddenBounds);
    }

    //==============================================================================
    juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
    {
        // The target's bounds are relative to its parent, so that same parent has to host the box
        // for the arrow to point at the right place.
        auto* parent = target.getParentComponent();
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target.getBounds(), parent);
        // The click that closes the box is used up. Otherwise it would also reach what lies
        // underneath, such as the button that opened the box.
        box.setDismissalMouseClicksAreAlwaysConsumed (true);
        // The box owns its content and deletes itself after being dismissed, so the reference is
        // good only while the box exists.
        return box;
    }

    void toggleTemperament (const ViewContext& context, juce::Button& button)
    {
        // The new state is worked out here from the button's current one, so the button must not
        // toggle itself on the same click.
        const bool on = ! button.getToggleState();
        button.setToggleState (on, juce::dontSendNotification);

        // With a bridge the change goes through it. Without one the setting is written directly,
        // so that the button and the configuration still agree.
        if (auto* bridge = context.controller())
            bridge->setUseCustomTemperament (on);
        else
            context.config().use_custom_temperament = on;
    }

    juce::CallOutBox* showKeyTemperamentPopup (const ViewContext& context, juce::Button& button,
                                               juce::Rectangle<int> pageBounds)
    {
        auto view = makeKeyTemperamentNavView (context);

        // The caller stores this null as its open call-out, which means that none is open and the
        // next click is accepted.
        if (view == nullptr)
            return nullptr;

        // The page limits the size: at a width of 310 the view gets 290, from 320 upwards it stays
        // at 300. The height is the preferred one unless the page less 26 is smaller.
        view->setSize (juce::jmin (pageBounds.getWidth() - 20, 300),
                       juce::jmin (pageBounds.getHeight() - 26, view->getPreferredHeight()));
        return &launchCallOut (std::move (view), button);
    }

    juce::CallOutBox& showModeRangeView (const ViewContext& context, juce::Button& button, int pageHeight)
    {
        auto& box = ModeRangeView::launchInCallOut (context, button, pageHeight);
        // Matches launchCallOut, which is not used here because ModeRangeView opens its own box.
        box.setDismissalMouseClicksAreAlwaysConsumed (true);
        return box;
    }

    juce::CallOutBox& showTransposeChooser (const ViewContext& context, juce::Component& page, juce::Point<int> at)
    {
        auto chooser = std::make_unique<TransposeChooser> (context);
        chooser->setSize (300, juce::jmin (page.getHeight() - 26, 360));
        chooser->updateFromSettings();

        // The box points at the tapped spot and not at a component, so a rectangle of 5 by 5
        // pixels around that point serves as its target. The point has to be in page coordinates
        // because the page is the parent.
        auto& box = QuorCallOutBox::launchAsynchronously (std::move (chooser), juce::Rectangle<int> (5, 5).withCentre (at), &page, {});
        box.setDismissalMouseClicksAreAlwaysConsumed (true);
        return box;
    }

    /** The current instrument's notes; the whole MIDI range without an instrument. */
    juce::Range<int> patchNoteRange (const ViewContext& context) noexcept
    {
        // The limits may be fractions and are rounded to whole notes. tapToneNote copes with a
        // maximum below the minimum, so no order is checked here.
        if (auto* patch = context.currentPatch())
            return { juce::roundToInt (patch->min_pitch), juce::roundToInt (patch->max_pitch) };

        return { 0, 127 };
    }
}

//==============================================================================
void AnalysisPage::connectInputCallbacks()
{
    // The one place the page starts answering its children, once they all exist.
    for (auto* b : std::initializer_list<juce::Button*> { &modeButton, &plotConfigButton, &showWaveformOnlyButton,
                                                          &showTuningOnlyButton, &showBothWTButton, &showFreqButton,
                                                          &showHarmonicsButton, &showPlayRecButton, &metronomeButton,
                                                          &themeButton })
        b->addListener (this);

    // From here on a slider change that sends notifications is stored by sliderValueChanged;
    // mirroring code that must not store has to set values silently.
    timeSpanSlider.addListener (this);
    ampScaleSlider.addListener (this);
    plotTypeChooser.addChoiceListener (this);
    clefChooser.addChoiceListener (this);
    recordPlaySidebar.addListener (this);

    // A click and a held press have opposite roles that depend on a setting, so they go to two
    // methods. A right click counts as a held press, which gives mouse users the same second
    // action.
    temperamentButton.onPrimaryClick = [this] { temperamentClicked(); };
    temperamentButton.onRightClick = [this] { temperamentHeld(); };
    temperamentButton.onLongPress = [this] { temperamentHeld(); };

    // The index is captured by value. Captured by reference, it would refer to a loop variable
    // that no longer exists when the button is clicked.
    for (size_t i = 0; i < quickTransposeButtons.size(); ++i)
        quickTransposeButtons[i]->onPrimaryClick = [this, i] { selectQuickTranspose ((int) i); };
}

//==============================================================================
void AnalysisPage::buttonClicked (juce::Button* button)
{
    // Each branch changes the display or the configuration first, and the common updateControls at
    // the end then mirrors the outcome into the buttons. A branch therefore need not update the
    // other controls itself.
    auto& config = context.config();

    // The open box is remembered so that the temperament button stays quiet while it is up.
    if (button == &modeButton)
        openCallOut = &showModeRangeView (context, modeButton, getHeight());
    else if (button == &plotConfigButton)
        showPlotConfigMenu();
    else if (button == &showWaveformOnlyButton)
        showWaveButton (plotType, *this, showWaveformOnlyButton, config);
    else if (button == &showTuningOnlyButton)
        showPitchButton (plotType, *this, showTuningOnlyButton, config);
    else if (button == &showBothWTButton)
        showWaveAndPitch (waveformScroller, staffScroller);
    else if (button == &showFreqButton || button == &showHarmonicsButton)
        showSpectrumOrHarmonics (spectralView, harmonicsView, button == &showFreqButton);
    else if (button == &metronomeButton)
        metronomeClicked();
    else if (button == &themeButton)
        stepStaffColours (config, staffScroller);

    updateControls();
}

void AnalysisPage::metronomeClicked()
{
    // The bubble is handed over as a function, so the shared click logic decides whether a tip is
    // due while the page supplies the place and the duration.
    const auto showTip = [this] (const char* tip)
    {
        showPageBubble (context, onBubbleMessage, tip, tipMilliseconds, &metronomeButton);
    };

    // The flasher is refreshed only when the click reports true.
    if (MetronomeButtonTip::click (context.config(), context.controller(), showTip))
        tempoFlasher.updateFromSettings();
}

//==============================================================================
void AnalysisPage::sliderValueChanged (juce::Slider* slider)
{
    auto& config = context.config();

    if (slider == &timeSpanSlider)
    {
        // The value is stored first and then given to both scrolling displays, so a later switch
        // between waveform and staff keeps the same span. mirrorPlotToolbar reads it back from the
        // waveform display.
        config.waveform_timespan = timeSpanSlider.getValue();

        for (auto* d : { &waveformScroller, &staffScroller })
            d->setTimeSpan ((float) config.waveform_timespan);
    }
    else if (slider == &ampScaleSlider)
    {
        // Also reached without a drag: mirrorPlotToolbar sets this slider with a delayed
        // notification, which ends up here and brings the staff to the same scale.
        config.waveform_ampscale = ampScaleSlider.getValue();

        for (auto* d : { &waveformScroller, &staffScroller })
            d->setAmplitudeScale ((float) config.waveform_ampscale);
    }
}

void AnalysisPage::choiceButtonSelected (QuorChoiceButton* chooser, int index, int)
{
    auto& config = context.config();

    // Without header controls a choice of plot is ignored.
    if (chooser == &plotTypeChooser && showHeaderControls)
    {
        // The choice takes effect in either case; this flag decides only whether it is remembered
        // in the configuration.
        if (saveSelectedPlot)
            config.show_active_plot = index;

        // Showing again starts the new plot and stops the old one.
        setPlotType (index);
        visibilityChanged();
    }
    else if (chooser == &clefChooser)
    {
        // The index is stored as it comes from the chooser, and the staff is redrawn because the
        // clef changes its picture.
        config.clef_mode = index;
        staffScroller.repaint();
    }
}

//==============================================================================
void AnalysisPage::showPlotConfigMenu()
{
    // The type of plot picks the set of rows. itemChosen makes the same test again when a row is
    // chosen, so both must use the same condition.
    const bool staff = plotType == staffPlot;
    auto menu = std::make_unique<GenericItemChooser> (context, plotMenuItems (staff), plotMenuIdent, true);
    menu->addListener (this);
    menu->setRowHeight (plotMenuRowHeight);
    // The width is asked for after the items and the row height are set; the height is kept as it
    // is.
    menu->setSize (menu->getNeededWidth(), menu->getHeight());
    // The menu stays open and shows each choice's outcome, not the clicked rows.
    menu->dismissOnChoice = false;
    // Needed together with the line above: a refused choice, such as hiding the wave with the
    // pitch line off, must not leave the clicked row highlighted.
    menu->keepStoredSelection = true;
    menu->setSelectedRows (plotMenuSelection (context.config(), staff), false);
    // The plain pointer is taken before the move below, after which the local one is empty and the
    // box owns the menu.
    plotConfigMenu = menu.get();

    // The button's area is converted into page coordinates because the page is the parent of the
    // box, and the button may sit deeper in the component tree.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (menu), getLocalArea (&plotConfigButton, plotConfigButton.getLocalBounds()), this);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    openCallOut = &box;
}

void AnalysisPage::itemChosen (GenericItemChooser* menu, int index)
{
    // The choice passes through three steps: the rule changes the configuration, the display takes
    // over the result, and the menu is then selected from the configuration. The menu thus shows
    // what was accepted and not what was clicked.
    auto& config = context.config();
    const bool staff = plotType == staffPlot;

    if (staff)
    {
        chooseStaffMenuRow (config, index);
        applyStaffPlotSettings (staffScroller, config);
    }
    else
    {
        chooseWaveformMenuRow (config, index);
        applyWaveformPlotSettings (waveformScroller, config);
    }

    // The settings apply even without a menu; there is then just no selection to update.
    if (menu != nullptr)
        showMenuSelection (*menu, plotMenuSelection (config, staff));
}

//==============================================================================
void AnalysisPage::temperamentClicked()
{
    // One call-out at a time. With a box still open, neither the tip, the toggle nor another popup
    // is started.
    if (openCallOut != nullptr)
        return;

    auto& config = context.config();

    // The very first click explains the button instead.
    if (! config.shown_temp_tip)
    {
        // Marked as shown before the bubble appears. The click is used up by the explanation, so
        // the temperament changes at the second click at the earliest.
        config.shown_temp_tip = true;
        showPageBubble (context, onBubbleMessage, temperamentTip, tipMilliseconds, &temperamentButton);
        return;
    }

    // The setting decides what a tap does, and temperamentHeld makes the opposite choice. With it
    // on, a tap toggles and holding opens the popup; with it off the two are exchanged.
    if (config.tap_switch_temperament)
        toggleTemperament (context, temperamentButton);
    else
        openCallOut = showKeyTemperamentPopup (context, temperamentButton, getLocalBounds());
}

void AnalysisPage::temperamentHeld()
{
    // The same guard as for a click. The first-use tip is not checked here, so holding the button
    // acts at once even before the tip was shown.
    if (openCallOut != nullptr)
        return;

    if (context.config().tap_switch_temperament)
        openCallOut = showKeyTemperamentPopup (context, temperamentButton, getLocalBounds());
    else
        toggleTemperament (context, temperamentButton);
}

void AnalysisPage::selectQuickTranspose (int slot)
{
    auto& state = context.shared();
    // The slot is limited to the four stored transpositions, so a fifth button, index 4, would
    // reuse the last one.
    state.config.transpose_note = state.config.quick_transpose[(size_t) juce::jlimit (0, 3, slot)];
    // Run before the message is sent because it can fold the value: a slot holding 7 is stored as
    // -5 outside the Shruti notations, and listeners then read the folded number.
    updateControls();
    state.pitchSettingsBroadcaster.sendChangeMessage();
}

//==============================================================================
void AnalysisPage::updateRecordPlayVisibility()
{
    const auto& config = context.config();
    // sidebarShown is what the page last applied, and the configuration is what is wanted. The
    // branches below bring the first towards the second, and nothing is touched if they already
    // agree.
    bool show = sidebarShown;

    // With the shell's own panel on every page, this page never shows one.
    if (config.recordingSidebarAlwaysOn)
        show = false;
    else if (isSidebarOpen (config) && ! sidebarShown)
        show = true;
    else if (! isSidebarOpen (config) && sidebarShown && recordPlaySidebar.isVisible())
        show = false;

    // Ends here when nothing changed, so repeated calls cost no layout.
    if (show == sidebarShown)
        return;

    sidebarShown = show;

    if (show)
        recordPlaySidebar.updateButtonStates();
    else
        playRecView.setVisible (false);

    recordPlaySidebar.setVisible (show);
    // The panel takes room from the page, so the other components have to be laid out again.
    resized();
}

void AnalysisPage::recordPlayStateChanged (RecordPlaySidebar*)
{
    // A running recording keeps the panel open, so that it can be stopped.
    if (ActionBridge::isRecording())
        return;

    // The wish is written first, since updateRecordPlayVisibility reads it and does the actual
    // closing.
    context.config().recordingSidebarState = 0;
    updateRecordPlayVisibility();
}

void AnalysisPage::showFilesRequested (RecordPlaySidebar*)
{
    if (onShowFilesRequested)
        onShowFilesRequested();
}

//==============================================================================
int AnalysisPage::tapToneNote (float shownNote, int lowest, int highest) noexcept
{
    // A range given the wrong way round shrinks to the single note lowest, which keeps the final
    // clamp valid.
    highest = juce::jmax (lowest, highest);

    // Infinity and not-a-number cannot be rounded to a note, so the lowest playable one is used.
    if (! std::isfinite (shownNote))
        return lowest;

    // Far outside any range the clamp below decides; this keeps the rounding defined.
    int n = (int) std::nearbyint (juce::jlimit (-1000.0f, 1000.0f, shownNote));

    // Two bounded passes, so a range narrower than an octave cannot swing back and forth.
    for (int guard = 0; n < lowest && guard < 100; ++guard)
        n += 12;

    // Whole octaves keep the note's name. With a range of 72 to 84, 69 rises to 81 and stays. With
    // 60 to 65 it falls to 57, and the last line then takes 60, giving up the name to remain
    // playable.
    for (int guard = 0; n > highest && guard < 100; ++guard)
        n -= 12;

    return juce::jlimit (lowest, highest, n);
}

void AnalysisPage::startTapTone()
{
    auto* slots = context.toneSlots();

    if (slots == nullptr)
        return;

    // A press while the sustain holds only lets it go.
    if (slots->isSustainOn())
    {
        // The sustained tone is released and no new one starts; the next press begins a tone
        // again.
        slots->setSustain (false);
        return;
    }

    // Zero or less means there is no note on show to play.
    if (lastShownNote <= 0.0f)
        return;

    const auto range = patchNoteRange (context);
    // The displayed note is moved by octaves into the instrument's range, so the tone keeps its
    // name whenever the range has room for it.
    slots->startTone ((float) tapToneNote (lastShownNote, range.getStart(), range.getEnd()), 1.0f, 0, false, 29, false);
    tapToneActive = true;
    // The start time lets finishPageTap tell a quick tap from a held press.
    tapToneStartMs = juce::Time::currentTimeMillis();
}

void AnalysisPage::stopTapTone()
{
    // With the sustain on the tone is left sounding and only the page's own mark is cleared. The
    // next press then reaches startTapTone, which lets the sustain go.
    if (auto* slots = context.toneSlots())
        if (! slots->isSustainOn())
            slots->stopToneSlot (0, false);

    tapToneActive = false;
}

//==============================================================================
void AnalysisPage::mouseDown (const juce::MouseEvent& event)
{
    // A tone left sounding after a long press is stopped by the next press wherever it lands, and
    // that press does nothing else.
    if (tapToneActive)
    {
        stopTapTone();
        return;
    }

    // Presses on child components arrive here too, with positions relative to the child, so they
    // are converted before being compared with the page's areas.
    const auto e = event.getEventRelativeTo (this);
    const auto p = e.getPosition().toFloat();
    // False while a modal component such as an open dialog blocks the page; the tap areas then do
    // not respond.
    const bool free = ! isCurrentlyBlockedByAnotherModalComponent();
    const bool fromChild = event.eventComponent != this;

    // The order decides between overlapping areas: statistics and activity first, then the swipe
    // strip, then child components, and the note area last. The activity area counts only while
    // its counters are enabled.
    if (free && (hits (statsArea, p) || (context.config().show_time_streaks && hits (activityArea, p))))
        areaPressed = true;
    else if (isInSwipeStrip (p))
    {
        swipeArmed = true;

        // The strip is armed in either case, but no hint appears when the panel is already open or
        // when the press is on the plot chooser.
        if (! recordPlaySidebar.isVisible() && event.eventComponent != &plotTypeChooser)
            showSwipeHint (recHintLabel, recHintShownBounds);
    }
    else if (fromChild)
    {
        // The right button's press on a plot expands it or shrinks it back on release.
        if (event.mods.isPopupMenu())
            expandPending = 1;
    }
    else if (free && ! hits (referenceArea, p) && hits (noteArea, p))
        startTapTone();

    // Tested apart from the chain above, so one press can arm a swipe and the reference area
    // together. swipeConsumed settles it on release.
    if (free && hits (referenceArea, p))
        referencePressed = true;

    // Touches are counted by their source, so that a pending expansion is dropped only after the
    // last finger has left.
    activeTouches.insert (event.source.getIndex());
}

bool AnalysisPage::isInSwipeStrip (juce::Point<float> p) const
{
    // No strip without the header, whose button marks its edge, nor while the shell shows its own
    // panel.
    if (! showHeaderControls || context.config().recordingSidebarAlwaysOn)
        return false;

    // The button's position is relative to its parent and has to be converted. With the button at
    // 200 the strip covers everything left of 280.
    const auto buttonLeft = getLocalPoint (temperamentButton.getParentComponent(), temperamentButton.getPosition()).x;
    return p.x < (float) (buttonLeft + swipeStripWidth);
}

void AnalysisPage::mouseDrag (const juce::MouseEvent& e)
{
    if (! swipeArmed)
        return;

    auto& config = context.config();
    // Horizontal distance from where the press began; negative values lead to the left.
    const int dx = juce::roundToInt ((float) e.getDistanceFromDragStartX());

    if (recordPlaySidebar.isVisible())
    {
        // A recording in progress keeps the panel open.
        if (dx <= -sidebarCloseDistance && ! ActionBridge::isRecording())
        {
            config.recordingSidebarState = 0;
            updateRecordPlayVisibility();
            // Marked as a swipe so that the release neither expands a plot nor counts as a tap.
            // Disarming stops the rest of the same drag from opening the panel again.
            swipeConsumed = true;
            swipeArmed = false;
        }

        return;
    }

    if (dx >= swipeStartDistance)
    {
        // The slide-in animation is cancelled because it would compete with the pointer for the
        // label's position. The label then follows the movement, but no further than the distance
        // at which the panel opens.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&recHintLabel, false);
        swipeConsumed = true;
        recHintLabel.setBounds (recHintShownBounds.translated (juce::jmin (dx, sidebarSwipeOpenDistance), 0));
    }

    if (dx >= sidebarSwipeOpenDistance)
    {
        // The stored wish comes first, as updateRecordPlayVisibility opens the panel from it. The
        // hint has done its job and goes back to its hidden place, ready for the next swipe.
        config.recordingSidebarState = 1;
        updateRecordPlayVisibility();
        hideSwipeHint (recHintLabel, recHintHiddenBounds);
        swipeArmed = false;
    }
}

void AnalysisPage::mouseUp (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    const auto p = e.getPosition().toFloat();

    // A release on a child is either a request to expand the plot or nothing. Releases on the page
    // itself, and those that end a swipe, go through finishPageTap, where swipeConsumed blocks the
    // reference area.
    if (event.eventComponent != this && ! swipeConsumed)
    {
        if (expandPending == 1)
            toggleExpandedPlot();
    }
    else
    {
        finishPageTap (e, p);
    }

    // Still armed means the swipe was given up before the opening or closing distance, so the hint
    // is taken back here.
    if (swipeArmed)
        hideSwipeHint (recHintLabel, recHintHiddenBounds);

    referencePressed = swipeArmed = areaPressed = false;
    activeTouches.erase (event.source.getIndex());

    // With several fingers down the request survives until the last one is lifted.
    if (activeTouches.empty())
        expandPending = 0;

    // Cleared last, because the decisions above depend on it.
    swipeConsumed = false;
}

void AnalysisPage::finishPageTap (const juce::MouseEvent& e, juce::Point<float> p)
{
    // Both the press and the release have to be inside the reference area, so sliding off it
    // cancels the chooser.
    if (referencePressed && ! swipeConsumed && hits (referenceArea, p))
        openCallOut = &showTransposeChooser (context, *this, e.getPosition());

    // A release after 400 ms stops the tone, one after 1500 ms leaves it on and tapToneActive set,
    // which is what the next mouseDown looks for.
    if (tapToneActive && juce::Time::currentTimeMillis() - tapToneStartMs < quickTapMs)
        stopTapTone();

    // The second release of a double click is ignored, so the menu is not requested twice. Without
    // a callback there is nothing to open.
    if (e.getNumberOfClicks() != 1 || ! areaPressed || ! onShowPracticeTimerMenu)
        return;

    // The press had to begin in one of the two areas, but the release decides which one counts and
    // so which component is passed on.
    if (hits (statsArea, p))
        onShowPracticeTimerMenu (pitchStatsBar);
    else if (context.config().show_time_streaks && hits (activityArea, p))
        onShowPracticeTimerMenu (timeCounterLabel);
}

