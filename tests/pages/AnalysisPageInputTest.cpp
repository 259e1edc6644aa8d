// The analysis page's answers to the user, through presses on its real children in a real
// window: the plot menu, the plot chooser, the wave and pitch buttons, the sliders, the side
// panel's swipes, the right-button expansion, the tap tone, the temperament and metronome
// buttons and the statistics tap.

#include "AnalysisPageFixture.h"
#include "TunerPageFeed.h"
#include "app/ToneSlotEngine.h"
#include "audio/metronome/engine/Metronome.h"

#include <functional>
#include <limits>

namespace
{
using juce::ModifierKeys;

/** Finds a component of type T anywhere on the desktop (an open call-out's content). */
template <typename T>
T* findOnDesktop (std::function<bool (T&)> accept = [] (T&) { return true; })
{
    // The lambda calls itself, so it needs a named std::function; an auto lambda could not refer
    // to itself here. The walk is depth first and tests a component before its children, so the
    // outermost match in a branch wins. A match must be showing, which keeps a hidden or detached
    // component of the same type from being returned.
    std::function<T* (juce::Component&)> search = [&] (juce::Component& c) -> T*
    {
        if (auto* t = dynamic_cast<T*> (&c); t != nullptr && c.isShowing() && accept (*t))
            return t;

        for (auto* child : c.getChildren())
            if (auto* found = search (*child))
                return found;

        return nullptr;
    };

    // Every top-level desktop component is a starting point, so a call-out is found whether it is
    // a desktop window of its own or a child of the test window. The result is null when nothing
    // matches.
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* found = search (*desktop.getComponent (i)))
            return found;

    return nullptr;
}

// Closes the open call-outs one after another, asking the desktop again after each because closing
// one may leave another behind.
void dismissCallOuts()
{
    // The bound of twenty rounds keeps a box that refuses to close from hanging the test run.
    for (int guard = 0; guard < 20; ++guard)
    {
        auto* box = findOnDesktop<juce::CallOutBox>();

        if (box == nullptr)
            return;

        // dismiss only posts a message to the box, so the message loop has to run before the next
        // search; without the pump the same box would be found again.
        box->dismiss();
        pagetest::pump (60);
    }
}

// Shared base of the press tests. It opens the page at one fixed size, records the bubbles the
// page asks for and gives unplaced children a spot, so that a press at a child's centre has
// something to hit.
class AnalysisPageInput : public analysispage::PageFixture
{
protected:
    // Call-outs go first, before the base fixture takes its own things down. One left on the
    // desktop could be picked up by findOnDesktop in a later test.
    void TearDown() override
    {
        dismissCallOuts();
        PageFixture::TearDown();
    }

    // Makes the 1000 by 760 page used by most tests here. Configuration values that a test wants
    // in force at construction must be set before this call, since each call builds a new page and
    // drops the old one.
    AnalysisPage& show (bool header = true, bool save = true)
    {
        // The arguments change order on the way: showPage takes the header flag before the save
        // flag, as here, while the page's constructor takes them the other way round.
        auto& page = showPage (1000, 760, header, save);
        page.onBubbleMessage = [this] (const juce::String& text, int, juce::Component* target, int)
        {
            // Text and target are added together, so bubbles[i] and bubbleTargets[i] describe the
            // same bubble as long as the page's own callback is the one that delivers it.
            bubbles.add (text);
            bubbleTargets.push_back (target);
        };
        // This has to follow the page's own layout, because only children still without an area
        // are given one.
        placeUnlaidChildren (page);
        pagetest::pump (60);
        return page;
    }

    /** Gives the children the presses need a place where the page's layout left them none. */
    static void placeUnlaidChildren (AnalysisPage& page)
    {
        // An empty rectangle is one without width or height. A child the layout did place keeps
        // its bounds, so the tests press it where a user would find it.
        const auto place = [] (juce::Component& c, juce::Rectangle<int> r)
        {
            if (c.getBounds().isEmpty())
                c.setBounds (r);
        };

        // The casts give the differing view types one common pointer type, which the braced list
        // needs. The plots share one rectangle.
        for (juce::Component* plot : { (juce::Component*) &page.getWaveformScroller(), (juce::Component*) &page.getStaffScroller(),
                                       (juce::Component*) &page.getSpectralView(), (juce::Component*) &page.getHarmonicsView(),
                                       (juce::Component*) &page.getIntervalTrainerView() })
            place (*plot, { 200, 100, 600, 400 });

        place (page.getTemperamentButton(), { 300, 10, 100, 40 });
        place (page.getMetronomeButton(), { 420, 10, 100, 40 });
        place (page.getPlotConfigButton(), { 820, 10, 40, 40 });
        place (page.getPlotTypeChooser(), { 870, 10, 100, 40 });
        place (page.getTimeSpanSlider(), { 820, 520, 150, 30 });
        place (page.getAmpScaleSlider(), { 820, 560, 150, 30 });

        // The fifth character tells the two ids apart: "showWaveformOnlyButton" has 'W' at index 4
        // and goes to x 820, "showTuningOnlyButton" has 'T' there and goes to 890. Renaming either
        // id would upset this test of a single letter.
        for (const char* id : { "showWaveformOnlyButton", "showTuningOnlyButton" })
            if (auto* b = page.findChildWithID (id))
                place (*b, { id[4] == 'W' ? 820 : 890, 60, 60, 30 });

        // Buttons are 50 wide at a pitch of 60, so the first four start at 200, 260, 320 and 380
        // with 10 pixels between neighbours.
        for (int i = 0; i < page.getNumQuickTransposeButtons(); ++i)
            place (page.getQuickTransposeButton (i), { 200 + i * 60, 700, 50, 40 });

        // A strip 44 wide over the full height, the same width the layout tests expect of the side
        // panel.
        place (page.getRecordPlaySidebar(), { 0, 0, 44, page.getHeight() });
    }

    // The window's press, release and send calls are given points in the window's coordinates,
    // while the tests think in the page's. getLocalPoint converts from the page to the window.
    juce::Point<float> inWindow (AnalysisPage& page, juce::Point<float> p)
    {
        return pageWindow->getWindow().getLocalPoint (&page, p);
    }

    // Presses the plot button and waits until the page holds a menu that is really on screen. The
    // wait can run out, and the result may then be null, so callers assert on it before using it.
    GenericItemChooser* openPlotMenu (AnalysisPage& page)
    {
        pageWindow->click (page.getPlotConfigButton());
        pagetest::pumpUntil ([&] { return page.getPlotConfigMenu() != nullptr && page.getPlotConfigMenu()->isShowing(); }, 2000);
        return page.getPlotConfigMenu();
    }

    // Turns the list's selection into an array that can be compared with the tables. A SparseSet
    // hands out its values in ascending order, so the expected rows must be written in ascending
    // order too: {1, 4, 5}, not {4, 1, 5}.
    static juce::Array<int> selectedRows (GenericItemChooser& menu)
    {
        // The set stores ranges, but size() counts single values and the index operator returns
        // the n-th value, so rows 1, 4 and 5 give a size of 3.
        juce::SparseSet<int> rows;
        menu.getSelectedRows (rows);
        juce::Array<int> out;

        for (int i = 0; i < rows.size(); ++i)
            out.add (rows[i]);

        return out;
    }

    // Runs parallel to the bubble texts for pages made by show(). Bubbles that arrive through the
    // controller add no entry here.
    std::vector<juce::Component*> bubbleTargets;
};

//==============================================================================
TEST_F (AnalysisPageInput, PlotMenuOffersTheRowsOfTheShownPlotAndMarksTheSettings)
{
    // On the waveform-type plots row 0 is marked when the pitch is off, otherwise row 1 + size;
    // row 4 follows the wave and row 5 the tone. With the pitch on, the wave off and size 2, only
    // row 3 is marked. A size of 7 falls back to row 1. On the staff the rows follow the two staff
    // flags alone: the third-last case has wave, pitch and tone on, yet marks row 0 only.
    struct Case { int plotType; bool wave, pitch, timbre; int size; bool waveStaff, timbreStaff;
                  juce::StringArray rows; juce::Array<int> selected; };
    const juce::StringArray waveRows { "No Pitch", "Normal Pitch Line", "Tall Pitch Line", "Pitch Bar", "Show Waveform", "Show Tone" };
    const juce::StringArray staffRows { "Show Waveform", "Show Tone" };
    const Case cases[] {
        { 0, true,  true,  true,  0, false, false, waveRows,  { 1, 4, 5 } },
        { 0, true,  false, false, 0, false, false, waveRows,  { 0, 4 } },
        { 0, false, true,  false, 2, false, false, waveRows,  { 3 } },
        { 1, true,  true,  false, 1, false, false, waveRows,  { 2, 4 } },
        { 0, true,  true,  false, 7, false, false, waveRows,  { 1, 4 } },   // a stored size out of range
        { 3, true,  true,  true,  0, true,  false, staffRows, { 0 } },
        { 3, false, false, false, 0, false, true,  staffRows, { 1 } },
        { 3, true,  true,  true,  0, true,  true,  staffRows, { 0, 1 } },
    };

    // Each case gets its own page, made after the settings are written, so nothing from the
    // previous menu can carry over.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "plot " << c.plotType << " wave " << c.wave << " pitch " << c.pitch << " size " << c.size);
        config().plot_wave = c.wave;
        config().plot_pitch = c.pitch;
        config().plot_timbre_wave = c.timbre;
        config().pitch_plot_size = c.size;
        config().plot_wave_staff = c.waveStaff;
        config().plot_timbre_staff = c.timbreStaff;
        auto& page = show();
        page.setPlotType (c.plotType);

        auto* opened = openPlotMenu (page);
        ASSERT_NE (opened, nullptr) << "the plot menu opens on its button";
        auto& menu = *opened;
        // The count is asserted before the loop below asks for items by index, so a short menu
        // ends the test instead of being read past its end.
        ASSERT_EQ (menu.getItems().size(), c.rows.size());

        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ (menu.getItem (i).name, c.rows[i]);

        EXPECT_EQ (menu.getIdent(), 1000);
        EXPECT_EQ (menu.getRowHeight(), 32);
        EXPECT_EQ (selectedRows (menu), c.selected);
        // The page must report the very box that holds this menu, not just some open call-out.
        EXPECT_EQ (page.getOpenCallOut(), menu.findParentComponentOfClass<juce::CallOutBox>());
        // The menu belongs to the current page's call-out, so it is closed before the next round
        // replaces that page.
        dismissCallOuts();
    }
}

TEST_F (AnalysisPageInput, PlotMenuChoicesChangeTheSettingsAndKeepAWaveOrAPitch)
{
    // One type serves for the settings before the press and for those expected after it, which
    // lets a case show at a glance which value moves.
    struct Start { bool wave, pitch, timbre; int size; };
    // The row is the one pressed. Rows 1 to 3 turn the pitch on and set size to row - 1: with the
    // pitch off, row 2 gives pitch on and size 1. Rows 4 and 5 flip the wave and the tone, and row
    // 0 turns the pitch off. A press that would leave neither wave nor pitch changes nothing.
    struct Case { int plotType; Start start; int row; Start expected; bool waveStaff, timbreStaff; };
    const Case cases[] {
        { 0, { true,  true,  true,  0 }, 0, { true,  false, true,  0 }, false, false },
        { 0, { false, true,  true,  0 }, 0, { false, true,  true,  0 }, false, false },   // "No Pitch" with the wave off: nothing
        { 0, { true,  false, true,  0 }, 2, { true,  true,  true,  1 }, false, false },
        { 0, { true,  true,  true,  0 }, 3, { true,  true,  true,  2 }, false, false },
        { 0, { true,  true,  true,  2 }, 1, { true,  true,  true,  0 }, false, false },
        { 0, { true,  true,  true,  0 }, 4, { false, true,  true,  0 }, false, false },
        { 0, { true,  false, true,  0 }, 4, { true,  false, true,  0 }, false, false },   // "Show Waveform" stays on without pitch
        { 0, { false, true,  true,  0 }, 4, { true,  true,  true,  0 }, false, false },
        { 0, { true,  true,  true,  0 }, 5, { true,  true,  false, 0 }, false, false },
        { 3, { true,  true,  true,  0 }, 0, { true,  true,  true,  0 }, true,  false },
        { 3, { true,  true,  true,  0 }, 1, { true,  true,  true,  0 }, false, true },
    };

    // The staff cases start from the same wave, pitch and tone values as the others and expect
    // them untouched, which shows that the staff's rows write only to the staff's own flags.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "plot " << c.plotType << " row " << c.row);
        config().plot_wave = c.start.wave;
        config().plot_pitch = c.start.pitch;
        config().plot_timbre_wave = c.start.timbre;
        config().pitch_plot_size = c.start.size;
        // Both staff flags are cleared for each case because the configuration lives through the
        // whole test. The second-last case leaves plot_wave_staff on, and the last one expects it
        // off.
        config().plot_wave_staff = false;
        config().plot_timbre_staff = false;
        auto& page = show();
        page.setPlotType (c.plotType);

        auto* opened = openPlotMenu (page);
        ASSERT_NE (opened, nullptr) << "the plot menu opens on its button";
        auto& menu = *opened;
        // The press goes through the list box at a real row, and the pump after it lets the page
        // act before the settings are read.
        pageWindow->clickRow (menu.getListBox(), c.row);
        pagetest::pump (40);

        EXPECT_EQ (config().plot_wave, c.expected.wave);
        EXPECT_EQ (config().plot_pitch, c.expected.pitch);
        EXPECT_EQ (config().plot_timbre_wave, c.expected.timbre);
        EXPECT_EQ (config().pitch_plot_size, c.expected.size);
        EXPECT_EQ (config().plot_wave_staff, c.waveStaff);
        EXPECT_EQ (config().plot_timbre_staff, c.timbreStaff);

        // Comparing the address proves that the menu was neither closed nor rebuilt. It is an
        // assert because the reference is used again below.
        ASSERT_EQ (page.getPlotConfigMenu(), &menu) << "the menu stays open";
        // The stored setting alone is not enough: the plot on screen must have taken it over as
        // well, so the checks below read the scroller that the case shows.
        auto& shown = c.plotType == 3 ? page.getStaffScroller() : page.getWaveformScroller();

        if (c.plotType == 3)
        {
            EXPECT_EQ (shown.showWaveform, c.waveStaff);
            EXPECT_EQ (shown.timbreColours, c.timbreStaff);
            // Row 0 is added before row 1 to match the ascending order that selectedRows returns.
            juce::Array<int> expected;
            if (c.waveStaff) expected.add (0);
            if (c.timbreStaff) expected.add (1);
            EXPECT_EQ (selectedRows (menu), expected);
        }
        else
        {
            EXPECT_EQ (shown.showWaveform, c.expected.wave);
            EXPECT_EQ (shown.showPitch, c.expected.pitch);
            EXPECT_EQ (shown.timbreColours, c.expected.timbre);
            EXPECT_EQ (shown.pitchPlotSize, c.expected.size);
            // Only the pitch row is looked for, since rows 4 and 5 may be marked beside it. A
            // pitch of size 2 must mark row 3, and no pitch must mark row 0.
            EXPECT_TRUE (selectedRows (menu).contains (c.expected.pitch ? 1 + c.expected.size : 0));
        }

        dismissCallOuts();
    }
}

// The choice must change the shown plot in both rounds, while the stored number changes only on a
// page made with saving on.
TEST_F (AnalysisPageInput, PlotChooserSelectsByIndexAndStoresOnlyWhenAskedTo)
{
    for (const bool save : { true, false })
    {
        SCOPED_TRACE (save ? "saving" : "not saving");
        // The first round stores 4, so the value is put back to 0; otherwise the second round
        // could not tell "not stored" from "stored again".
        config().show_active_plot = 0;
        auto& page = show (true, save);

        pageWindow->click (page.getPlotTypeChooser());
        // Restricts the search to a list inside a call-out, so another showing chooser is not
        // mistaken for the one just opened.
        const auto inCallOut = [] (GenericItemChooser& g) { return g.findParentComponentOfClass<juce::CallOutBox>() != nullptr; };
        GenericItemChooser* list = nullptr;
        // The condition assigns as it tests: when the wait succeeds, list already points at the
        // chooser.
        pagetest::pumpUntil ([&] { return (list = findOnDesktop<GenericItemChooser> (inCallOut)) != nullptr; }, 2000);
        ASSERT_NE (list, nullptr) << "the plot chooser opens its list";
        // Row 4 is pressed next, so at least five rows have to exist.
        ASSERT_GE (list->getItems().size(), 5);
        pageWindow->clickRow (list->getListBox(), 4);
        pagetest::pump (60);

        EXPECT_EQ (page.getPlotType(), AnalysisPage::trainerPlot);
        EXPECT_EQ (config().show_active_plot, save ? 4 : 0);
        dismissCallOuts();
    }
}

TEST_F (AnalysisPageInput, WaveAndPitchButtonsNeverLeaveAPlotWithNeither)
{
    // Names the button a case presses; the order of the two has no meaning of its own.
    enum Which { waveButton, pitchButton };
    // The first wave and pitch are the state before the press, wave2 and pitch2 the state after
    // it. Turning off the last remaining one is refused: wave on, pitch off and a press on wave
    // still ends with the wave on. staffPitch is read only for the pitch button on the waveform
    // plot.
    struct Case { int plotType; bool wave, pitch; Which which; bool wave2, pitch2, staffPitch; };
    const Case cases[] {
        // The waveform plot: its pitch button speaks for the staff's pitch too.
        { 0, true,  true,  waveButton,  false, true,  true },
        { 0, true,  false, waveButton,  true,  false, true },    // the wave stays on without pitch
        { 0, true,  true,  pitchButton, true,  false, false },
        { 0, false, true,  pitchButton, false, true,  true },    // the pitch stays on without wave
        // The staff.
        { 3, true,  true,  waveButton,  false, true,  true },
        { 3, true,  false, waveButton,  true,  false, false },
        { 3, false, true,  pitchButton, false, true,  true },
        { 3, true,  true,  pitchButton, true,  false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "plot " << c.plotType << " wave " << c.wave << " pitch " << c.pitch << " button " << (int) c.which);
        auto& page = show();
        page.setPlotType (c.plotType);
        auto& display = c.plotType == 3 ? page.getStaffScroller() : page.getWaveformScroller();
        // The starting state is written straight into the display, so each case begins from
        // exactly these two flags whatever the configuration holds.
        display.showWaveform = c.wave;
        display.showPitch = c.pitch;

        auto* button = dynamic_cast<juce::Button*> (page.findChildWithID (c.which == waveButton ? "showWaveformOnlyButton"
                                                                                             : "showTuningOnlyButton"));
        ASSERT_NE (button, nullptr);
        // Brings the button into line with the display without notifying, so that its handler does
        // not run before the press being tested.
        button->setToggleState (c.which == waveButton ? c.wave : c.pitch, juce::dontSendNotification);
        // The toolbar keeps these two hidden (the plot menu does their work), so no press can
        // reach them: their own click stands in for one.
        button->triggerClick();
        // triggerClick posts its click as a message, so nothing has happened until the message
        // loop runs. Checking straight after the call would see the old state.
        pagetest::pump (40);

        EXPECT_EQ (display.showWaveform, c.wave2);
        EXPECT_EQ (display.showPitch, c.pitch2);
        // This is the rule of the test, stated apart from the table so that a wrong expected row
        // could not hide a plot with nothing on it.
        EXPECT_TRUE (display.showWaveform || display.showPitch);

        // Picks the one setting, out of four, that the pressed button stands for on the plot
        // shown: wave or pitch, for the staff or for the waveform.
        const bool stored = c.which == waveButton ? (c.plotType == 3 ? config().plot_wave_staff : config().plot_wave)
                                                  : (c.plotType == 3 ? config().plot_pitch_staff : config().plot_pitch);
        EXPECT_EQ (stored, c.which == waveButton ? c.wave2 : c.pitch2);

        // Turning the pitch off on the waveform plot must turn it off on the hidden staff too. The
        // staff's own cases make no such claim in the other direction.
        if (c.plotType == 0 && c.which == pitchButton)
        {
            EXPECT_EQ (page.getStaffScroller().showPitch, c.staffPitch);
        }
    }
}

// Each value is compared with what the slider reports rather than with the number passed in,
// because a slider may fit a value to its range or step.
TEST_F (AnalysisPageInput, SlidersReachTheDisplaysAndTheConfiguration)
{
    auto& page = show();

    // Synchronous notification runs the listeners inside setValue, so the configuration can be
    // read on the next line without a pump.
    page.getTimeSpanSlider().setValue (4.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (config().waveform_timespan, page.getTimeSpanSlider().getValue());

    page.getAmpScaleSlider().setValue (2.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (config().waveform_ampscale, page.getAmpScaleSlider().getValue());
    // One slider drives both scrollers, so the hidden staff has to have the same scale as the
    // shown waveform. The setting is a double and the displays hold floats, hence the cast.
    EXPECT_FLOAT_EQ (page.getWaveformScroller().amplitudeScale, (float) config().waveform_ampscale);
    EXPECT_FLOAT_EQ (page.getStaffScroller().amplitudeScale, (float) config().waveform_ampscale);
}

//==============================================================================
class AnalysisPageSwipe : public AnalysisPageInput
{
protected:
    /** A point of the left strip where the press reaches the page (itself or a plot). */
    juce::Point<float> stripPoint (AnalysisPage& page, float x)
    {
        // Looks for a free point from mid-height downwards in steps of 7 pixels, so that another
        // child lying over the strip does not swallow the press. A child inside the waveform
        // scroller is accepted as well as the scroller itself.
        for (int y = page.getHeight() / 2; y < page.getHeight(); y += 7)
        {
            auto* hit = page.getComponentAt (juce::roundToInt (x), y);

            if (hit == &page || hit == &page.getWaveformScroller() || page.getWaveformScroller().isParentOf (hit))
                return { x, (float) y };
        }

        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // and a mid-height point returned to let the caller finish.
        ADD_FAILURE() << "no point of the left strip reaches the page";
        return { x, (float) page.getHeight() / 2 };
    }

    // Performs one horizontal drag of exactly dx pixels, starting in the left strip at fromX. The
    // distance comes in a single move, so the thresholds can be probed to the pixel.
    void swipe (AnalysisPage& page, float fromX, int dx)
    {
        const auto from = inWindow (page, stripPoint (page, fromX));
        const auto to = from.translated ((float) dx, 0.0f);
        // The pointer first arrives with no button down, then presses at the same point, moves
        // with the button held and lets go at the end point. The empty modifiers in the last call
        // are what make it a release.
        pageWindow->send (from, {});
        pageWindow->send (from, ModifierKeys::leftButtonModifier);
        pageWindow->send (to, ModifierKeys::leftButtonModifier);
        pageWindow->send (to, {});
        pagetest::pump (20);
    }
};

// The two thresholds differ in kind and in size: opening takes 40 pixels or more, closing more
// than 30 the other way. Each is tested on both sides of its edge.
TEST_F (AnalysisPageSwipe, OpensAtFortyPixelsAndClosesAtThirtyOne)
{
    // The page's own panel comes into play only when the permanent one is off, so both settings
    // are fixed before the page is made.
    config().recordingSidebarAlwaysOn = false;
    config().recordingSidebarState = 0;
    auto& page = show();

    swipe (page, 5.0f, 39);
    EXPECT_FALSE (page.isSidebarShown()) << "39 pixels is not enough";
    EXPECT_FALSE (page.getRecHintLabel().isVisible()) << "the hint springs back";

    swipe (page, 5.0f, 40);
    EXPECT_TRUE (page.isSidebarShown());
    EXPECT_EQ (config().recordingSidebarState, 1);
    EXPECT_TRUE (page.getRecordPlaySidebar().isVisible());

    // The closing swipes start at x 60, to the right of the 44-pixel panel that is now open, so
    // that the press lands on the page or its plot and not on the panel.
    swipe (page, 60.0f, -30);
    EXPECT_TRUE (page.isSidebarShown()) << "30 pixels back is not enough";

    swipe (page, 60.0f, -31);
    EXPECT_FALSE (page.isSidebarShown());
    EXPECT_EQ (config().recordingSidebarState, 0);
    EXPECT_FALSE (page.getRecordPlaySidebar().isVisible());
}

// Two separate reasons forbid the swipe, and each is tried alone: a page without header controls,
// and a configuration in which the panel is always on.
TEST_F (AnalysisPageSwipe, NoSwipeWithoutHeaderControlsOrWithTheShellsPanel)
{
    struct Case { bool header, alwaysOn; };

    for (const auto c : { Case { false, false }, Case { true, true } })
    {
        SCOPED_TRACE (testing::Message() << "header " << c.header << " always on " << c.alwaysOn);
        config().recordingSidebarAlwaysOn = c.alwaysOn;
        config().recordingSidebarState = 0;
        auto& page = show (c.header, false);

        // At 60 pixels the swipe is well past the opening distance, so a panel that stays shut was
        // held by the setting and not by a short drag.
        swipe (page, 5.0f, 60);
        EXPECT_FALSE (page.isSidebarShown());
        EXPECT_FALSE (page.getRecHintLabel().isVisible());
    }

    // With the shell's panel on every page an open state never shows the page's own.
    config().recordingSidebarState = 1;
    // recordingSidebarAlwaysOn is still true from the loop's last case, and this part depends on
    // that.
    auto& page = show();
    page.updateRecordPlayVisibility();
    EXPECT_FALSE (page.isSidebarShown());
}

// The panel is opened through the stored state instead of a swipe. Showing files must leave it
// open, while the close button must also write the closed state back.
TEST_F (AnalysisPageSwipe, ThePanelsCloseButtonClosesItAndShowFilesGoesToTheOwner)
{
    config().recordingSidebarAlwaysOn = false;
    config().recordingSidebarState = 1;
    auto& page = show();
    // Makes the page apply the stored state; the assertion after it confirms that there is a panel
    // to press at all.
    page.updateRecordPlayVisibility();
    ASSERT_TRUE (page.isSidebarShown());
    pagetest::pump (40);

    int filesShown = 0;
    page.onShowFilesRequested = [&filesShown] { ++filesShown; };
    pageWindow->click (page.getRecordPlaySidebar().getShowFilesButton());
    EXPECT_EQ (filesShown, 1);
    EXPECT_TRUE (page.isSidebarShown());

    // The close button is handed out as a pointer, so it is checked before it is dereferenced.
    ASSERT_NE (page.getRecordPlaySidebar().getCloseButton(), nullptr);
    pageWindow->click (*page.getRecordPlaySidebar().getCloseButton());
    EXPECT_FALSE (page.isSidebarShown());
    EXPECT_EQ (config().recordingSidebarState, 0);
}

//==============================================================================
TEST_F (AnalysisPageInput, RightButtonOnAPlotTogglesExpansionButNotOnTheBackground)
{
    // The plot is expanded and restored by right presses, then left alone by a left press and by a
    // right press on bare background.
    auto& page = show();
    ASSERT_TRUE (page.getWaveformScroller().isShowing());

    pageWindow->click (page.getWaveformScroller(), ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (page.isPlotExpanded());

    pagetest::pump (260);
    pageWindow->click (page.getWaveformScroller(), ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (page.isPlotExpanded());

    // The left button does not expand.
    pageWindow->click (page.getWaveformScroller());
    EXPECT_FALSE (page.isPlotExpanded());

    // The page's own background, right of the left strip.
    pagetest::pump (260);
    juce::Point<int> background;
    bool found = false;

    // Scans from the bottom right corner in 5-pixel steps for a point where the page itself, and
    // no child, would receive the press. Both loop conditions test found, so the first hit ends
    // both loops, and x stays above 200 to keep clear of the left strip.
    for (int y = page.getHeight() - 2; y > 0 && ! found; y -= 5)
        for (int x = page.getWidth() - 2; x > 200 && ! found; x -= 5)
            if (page.getComponentAt (x, y) == &page)
            {
                background = { x, y };
                found = true;
            }

    ASSERT_TRUE (found) << "the page shows some background";
    pageWindow->clickAt (inWindow (page, background.toFloat()), ModifierKeys::rightButtonModifier);
    pagetest::pump (20);
    EXPECT_FALSE (page.isPlotExpanded());
}

//==============================================================================
TEST (AnalysisPageTapTone, MovesTheNoteByOctavesIntoTheRange)
{
    // A note outside the range moves by whole octaves: 30 in 48..72 goes 42, 54, and 100 goes 88,
    // 76, 64. Where the range is narrower than an octave the last step is a clamp and the note
    // name may change: 73 in 64..70 drops to 61 and is raised to 64. A value that is not a number
    // gives the lowest note.
    struct Case { float shown; int lowest, highest, expected; };
    const Case cases[] {
        { 60.4f,  0, 127, 60 },
        { 60.5f,  0, 127, 60 },    // halves go to the even note
        { 61.5f,  0, 127, 62 },
        { 30.0f, 48,  72, 54 },
        { 100.0f, 48, 72, 64 },
        { 48.0f, 48,  72, 48 },
        { 72.0f, 48,  72, 72 },
        { 60.0f, 64,  70, 64 },    // narrower than an octave: up to 72, down to 60, then clamped
        { 73.0f, 64,  70, 64 },
        { 69.0f, 64,  70, 69 },
        { 5000.0f, 0, 127, 124 },  // far out: bounded, then in range
        { 60.0f, 66,  66, 66 },
        { std::numeric_limits<float>::quiet_NaN(), 40, 80, 40 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AnalysisPage::tapToneNote (c.shown, c.lowest, c.highest), c.expected)
            << c.shown << " in " << c.lowest << ".." << c.highest;
}

// Adds a live tuner to the press tests, because the tap tone plays the note the page last showed
// and so needs one to have been heard.
class AnalysisPageTap : public AnalysisPageInput
{
protected:
    /** Plays a steady A4 into a live tuner and lets the page take its read-outs. */
    void hearA4 (AnalysisPage& page)
    {
        // The application state gets only a plain pointer while the fixture keeps ownership. The
        // page's read-outs are updated after each block fed, so the note is already on show when
        // this returns.
        auto* state = AppState::getInstance();
        tuner = tunerfeed::makeTuner (state->config, state->temperamentStore);
        state->liveTuner = tuner.get();
        tunerfeed::feedBlocks (*tuner, tunerfeed::tone (440.0, 1.5), [&page] (int) { page.updateTargetReadouts(); });
    }

    // The order matters: the base teardown runs while the tuner still exists, then the shared
    // pointer is cleared, and only then is the tuner destroyed, so the state never points at a
    // dead object.
    void TearDown() override
    {
        AnalysisPageInput::TearDown();
        AppState::getInstance()->liveTuner = nullptr;
        tuner.reset();
    }

    // The note area is in page coordinates and is read afresh on each call, so press and release
    // follow the layout as it is at that moment.
    void pressNote (AnalysisPage& page)  { pageWindow->pressAt (inWindow (page, page.getNoteArea().getCentre())); }
    void releaseNote (AnalysisPage& page)  { pageWindow->releaseAt (inWindow (page, page.getNoteArea().getCentre())); }

    // Owned here and lent to the application state by hearA4; it stays null in tests that feed no
    // sound.
    std::unique_ptr<QuorAudio::AudioTuner> tuner;
};

// The length of the press decides: a short one sounds only while held, a long one latches the
// tone, and the next press ends it without starting another.
TEST_F (AnalysisPageTap, AQuickTapStopsOnReleaseAndAHeldOneSoundsOn)
{
    // The controller is made before the page, and its first tone slot shows which note was asked
    // for even though no engine plays it.
    auto& controller = makeController();
    auto& page = show();

    if (page.getNoteArea().isEmpty())
        GTEST_SKIP() << "the page has laid out no note area";

    hearA4 (page);
    ASSERT_GT (page.getLastShownNote(), 0.0f);

    // A4 at 440 Hz is MIDI note 69, so the slot must ask for 69.
    pressNote (page);
    EXPECT_TRUE (page.isTapToneActive());
    EXPECT_EQ (controller.getToneSlot (0).requestedNote, 69);
    releaseNote (page);
    EXPECT_FALSE (page.isTapToneActive()) << "a quick tap stops on release";

    // The press is held through a pump of 1050 before the release, which is long enough to count
    // as a held tap.
    pressNote (page);
    pagetest::pump (1050);
    releaseNote (page);
    EXPECT_TRUE (page.isTapToneActive()) << "a held tap keeps sounding";

    // The next press only silences it.
    pressNote (page);
    EXPECT_FALSE (page.isTapToneActive());
    releaseNote (page);
    EXPECT_FALSE (page.isTapToneActive());
}

// A controller is present but no tuner was fed, so the missing note alone must keep the tone
// silent.
TEST_F (AnalysisPageTap, NothingSoundsWithoutANote)
{
    makeController();
    auto& page = show();

    if (page.getNoteArea().isEmpty())
        GTEST_SKIP() << "the page has laid out no note area";

    // A last shown note of zero or below stands for no note; the test would prove nothing if one
    // were already on show.
    ASSERT_LE (page.getLastShownNote(), 0.0f);
    pressNote (page);
    EXPECT_FALSE (page.isTapToneActive());
    releaseNote (page);
}

//==============================================================================
TEST_F (AnalysisPageInput, TemperamentButtonTipsFirstThenToggles)
{
    // Click-to-switch is turned on, so the first click could have toggled. It gives the tip
    // instead and leaves the temperament as it was.
    config().tap_switch_temperament = true;
    config().use_custom_temperament = false;
    auto& page = show();

    pageWindow->click (page.getTemperamentButton());
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].contains ("toggles between Equal temperament"));
    EXPECT_EQ (bubbleTargets[0], &page.getTemperamentButton());
    EXPECT_TRUE (config().shown_temp_tip);
    EXPECT_FALSE (config().use_custom_temperament);

    // The tip is now marked as shown, so the same press goes through to the switch, and the
    // button's toggle state has to follow the setting.
    pageWindow->click (page.getTemperamentButton());
    EXPECT_TRUE (config().use_custom_temperament);
    EXPECT_TRUE (page.getTemperamentButton().getToggleState());

    // The right click opens the key and temperament pop-up instead...
    pageWindow->click (page.getTemperamentButton(), ModifierKeys::rightButtonModifier);
    pagetest::pumpUntil ([&] { return page.getOpenCallOut() != nullptr; }, 2000);
    ASSERT_NE (page.getOpenCallOut(), nullptr);
    EXPECT_TRUE (config().use_custom_temperament);

    // ...and while it is open the button does nothing.
    page.temperamentClicked();
    // The handlers are called directly here. Both the short and the long press must be ignored,
    // which the unchanged setting and the unchanged bubble count confirm.
    page.temperamentHeld();
    EXPECT_TRUE (config().use_custom_temperament);
    EXPECT_EQ (bubbles.size(), 1);
}

// With click-to-switch off the roles are split: a long press toggles and a click opens the pop-up.
// The tip is marked as shown beforehand so that it does not use up the first press.
TEST_F (AnalysisPageInput, TemperamentClickOpensThePopUpUnlessItSwitches)
{
    config().shown_temp_tip = true;
    config().tap_switch_temperament = false;
    config().use_custom_temperament = false;
    auto& page = show();

    page.temperamentHeld();
    EXPECT_TRUE (config().use_custom_temperament) << "the long press toggles";

    // The setting must still be true after the pop-up opens; a click that also switched would have
    // turned it back.
    page.temperamentClicked();
    pagetest::pumpUntil ([&] { return page.getOpenCallOut() != nullptr; }, 2000);
    EXPECT_NE (page.getOpenCallOut(), nullptr);
    EXPECT_TRUE (config().use_custom_temperament);
}

// The first press shows the tip and must not start anything; from the second press on, each one
// flips the running state.
TEST_F (AnalysisPageInput, MetronomeButtonTipsFirstThenToggles)
{
    QuorAudio::Metronome metronome;   // the button starts and stops only with an engine
    // The state borrows the address of a local object, so the pointer is taken back at the end of
    // the test, before the object goes out of scope.
    AppState::getInstance()->metronome = &metronome;
    auto& controller = makeController();
    auto& page = show();
    // The later checks compare with this starting value, so they test that a press flips the state
    // without assuming which state comes first.
    const bool wasRunning = controller.isMetronomeRunning();

    pageWindow->click (page.getMetronomeButton());
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].contains ("swipe down from the metronome button"));
    EXPECT_EQ (bubbleTargets[0], &page.getMetronomeButton());
    EXPECT_TRUE (config().shown_met_tip);
    EXPECT_EQ (controller.isMetronomeRunning(), wasRunning);

    pageWindow->click (page.getMetronomeButton());
    EXPECT_EQ (bubbles.size(), 1) << "the tip shows once";
    EXPECT_NE (controller.isMetronomeRunning(), wasRunning);

    pageWindow->click (page.getMetronomeButton());
    EXPECT_EQ (controller.isMetronomeRunning(), wasRunning);

    // The metronome is stopped while the state still points at it, and the pointer is cleared
    // afterwards.
    controller.setMetronomeRunning (false);
    AppState::getInstance()->metronome = nullptr;
}

// A page whose onBubbleMessage is not set must still get its tip out, by way of the controller.
TEST_F (AnalysisPageInput, BubblesGoThroughTheControllerWithoutAnOwner)
{
    makeController();
    // showPage is called directly because show() would install a bubble callback. The placing and
    // pumping that show() does are therefore repeated here.
    auto& page = showPage (1000, 760, true, true);
    placeUnlaidChildren (page);
    pagetest::pump (60);
    pageWindow->click (page.getMetronomeButton());
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].contains ("swipe down from the metronome button"));
}

// Slot i of the row must set the transposition to entry i of the configured intervals.
TEST_F (AnalysisPageInput, QuickTranspositionTakesTheSlotsInterval)
{
    auto& page = show();
    ASSERT_EQ (page.getNumQuickTransposeButtons(), 4);
    page.updateControls();

    // Whether the row shows is the controls' business; here it must, to be pressed.
    for (int i = 0; i < 4; ++i)
        page.getQuickTransposeButton (i).setVisible (true);
    // Counting starts only after the set-up, so what updateControls causes before this line is not
    // counted at once.
    pagetest::ChangeCounter pitchSettings (AppState::getInstance()->pitchSettingsBroadcaster);

    for (int i = 0; i < 4; ++i)
    {
        pageWindow->click (page.getQuickTransposeButton (i));
        EXPECT_EQ (config().transpose_note, config().quick_transpose[(size_t) i]);
    }

    // Notices are counted after the message loop has run, and at least one is required rather than
    // one per press, because several changes may be reported together.
    pagetest::pump (40);
    EXPECT_GE (pitchSettings.count, 1);
}

// The page leaves the menu to its owner and passes the component to attach it to. The anchor
// starts as null, so a callback that never comes fails the final check.
TEST_F (AnalysisPageInput, StatisticsTapOpensThePracticeTimerMenu)
{
    auto& page = show();

    if (page.getStatsArea().isEmpty())
        GTEST_SKIP() << "the page has laid out no statistics area";

    juce::Component* anchor = nullptr;
    page.onShowPracticeTimerMenu = [&anchor] (juce::Component& c) { anchor = &c; };
    pageWindow->clickAt (inWindow (page, page.getStatsArea().getCentre()));
    pagetest::pump (20);
    EXPECT_EQ (anchor, &page.getPitchStatsBar());
}
} // namespace
