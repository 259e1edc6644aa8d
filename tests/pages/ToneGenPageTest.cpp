// The Sound page on a real engine controller (no audio device): its layout classes, its
// settings labels, its readouts' rules, its string-pad tone records and its lifecycle.

#include "ToneControlsTestSupport.h"
#include "TunerPageFeed.h"

#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGenPage.h"
#include "app/PracticeSessionClerk.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/common/TransposeChooser.h"

#include <map>

namespace
{
    // Adds a page builder to the controller fixture. Pages are locals of each test, so they are
    // gone before TearDown destroys the bridge.
    class ToneGenPageTest : public tonetest::ControllerFixture
    {
    protected:
        // The labels are refreshed once here, so a test writes its settings before this call or
        // refreshes again itself. The page is on no window yet; a test that needs real clicks or a
        // showing page wraps it in OnScreen.
        std::unique_ptr<ToneGenPage> makePage (int type = tonePlayWheel, bool full = true, int w = 420, int h = 720)
        {
            auto page = std::make_unique<ToneGenPage> (ViewContext::program(), type, true, full);
            page->setSize (w, h);
            page->updateSettingsLabels();
            return page;
        }

        juce::Colour colourOf (juce::Label& l)  { return l.findColour (juce::Label::textColourId); }
    };
}

TEST_F (ToneGenPageTest, LayoutClassFollowsThePageSize)
{
    struct Case { int w, h; bool tall; };
    auto page = makePage();

    // Below a width of 590 the page is tall even at 589 x 300. From 590 on, the proportion
    // decides: three quarters of 590 is 442.5, so 442 is not tall and 443 is. The 1400 x 700 case
    // is tall at half its width, so proportion is not the sole rule.
    for (const auto c : { Case { 589, 300, true }, Case { 590, 442, false }, Case { 590, 443, true },
                          Case { 1400, 700, true }, Case { 900, 520, false } })
    {
        page->setSize (c.w, c.h);
        EXPECT_EQ (page->isTallLayout(), c.tall) << c.w << " x " << c.h;
    }
}

TEST_F (ToneGenPageTest, CustomLayoutKeyboardPaneHasNoFullPageButtons)
{
    auto pane = makePage (tonePlayKeyboard, false);
    // A pane lacks these three buttons altogether, so callers must expect null from the getters.
    // The vibrato button is returned by reference: it exists in a pane as well and is merely
    // hidden.
    EXPECT_EQ (pane->getMetronomeToggleButton(), nullptr);
    EXPECT_EQ (pane->getTemperamentButton(), nullptr);
    EXPECT_EQ (pane->getKeyboardOptionsButton(), nullptr);
    // Run on a pane to prove that applying the options copes with the missing buttons.
    pane->applyDisplayOptions();
    EXPECT_FALSE (pane->getVibratoButton().isVisible());
}

TEST_F (ToneGenPageTest, TranspositionAndReferenceCaptionsAndColours)
{
    struct Case { int type, transpose; double reference; const char* ending; bool transposedColour; const char* aRef; bool aRefChanged; };
    // The colour marks a real change. A transposition of 12 is a whole octave, keeps the note
    // names and stays normal, although the caption still says +12. A reference of 440.04 rounds to
    // the 440.0 shown and counts as unchanged, while 441.0 does not.
    const Case cases[] {
        { tonePlayWheel, -3, 440.0,  " (-3)",  true,  "A = 440.0Hz", false },
        { tonePlayWheel, 12, 440.04, " (+12)", false, "A = 440.0Hz", false },
        { tonePlayWheel, 2,  441.0,  " (+2)",  true,  "A = 441.0Hz", true },
        { tonePlayStrings, 5, 440.0, " (0)",   false, "A = 440.0Hz", false },   // the string tuner ignores it
    };

    for (const auto& c : cases)
    {
        // Both settings are written before makePage(), which fills the labels from them.
        config().transpose_note = c.transpose;
        config().reference_freq = c.reference;
        auto page = makePage (c.type);
        SCOPED_TRACE (page->getTransposeLabel().getText());
        EXPECT_TRUE (page->getTransposeLabel().getText().endsWith (c.ending));
        const auto changed = juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f), normal = juce::Colour (0xffe4e4e4);
        EXPECT_EQ (colourOf (page->getTransposeLabel()), c.transposedColour ? changed : normal);
        EXPECT_EQ (page->getARefLabel().getText(), c.aRef);
        EXPECT_EQ (colourOf (page->getARefLabel()), c.aRefChanged ? changed : normal);
    }
}

TEST_F (ToneGenPageTest, QuickTransposeLightsTheSameKeyAnOctaveAwayAndNamesIt)
{
    // The current transposition of -2 is compared by pitch class: -2 + 12 = 10, so button 1 lights
    // although its value differs. Button 0 holds 0 and stays off.
    config().quick_transpose = { 0, 10, -9, -7 };
    config().transpose_note = -2;
    auto page = makePage (tonePlayWheel, true, 800, 800);
    EXPECT_TRUE (page->getQuickTransposeButton (1).getToggleState());
    EXPECT_FALSE (page->getQuickTransposeButton (0).getToggleState());
    EXPECT_EQ (page->getQuickTransposeButton (1).getButtonText(), juce::String::fromUTF8 ("B\xe2\x99\xad"));
    // A transposition far below an octave still names a pitch class.
    config().quick_transpose = { -26, 0, 0, 0 };
    page->updateSettingsLabels();
    EXPECT_EQ (page->getQuickTransposeButton (0).getButtonText(), juce::String::fromUTF8 ("B\xe2\x99\xad"));
}

TEST_F (ToneGenPageTest, IntervalButtonsShowAnyIntervalWithoutReadingPastTheirNames)
{
    // Both intervals lie more than two octaves out, one on each side, so a name looked up directly
    // by interval would miss its table at either end.
    bridge->setReferenceDroneInterval (0, 40.0f);
    bridge->setReferenceDroneInterval (1, -30.0f);
    bridge->setAnalyzeOutput (true);
    auto page = makePage();
    EXPECT_TRUE (page->getIntervalButton (0).isVisible());
    EXPECT_FALSE (page->getIntervalButton (0).getButtonText().isEmpty());
    EXPECT_FALSE (page->getIntervalButton (1).getButtonText().isEmpty());
    bridge->setAnalyzeOutput (false);
    bridge->setReferenceDroneInterval (0, 0.0f);
    bridge->setReferenceDroneInterval (1, 4.0f);
}

TEST_F (ToneGenPageTest, ReadoutsUseTheInTuneLimitOfTheModePlayed)
{
    // 20 cents sharp: in tune for a singer (33 cents), not for a wind player (5.5).
    struct Case { int mode; bool inTune; };
    for (const auto c : { Case { 0, false }, Case { 1, false }, Case { 2, true } })
    {
        config().damp_mode = c.mode;
        // Note 69.2 is 0.2 of a semitone above 69, which makes the 20 cents. The pitch stays the
        // same through the loop, so the mode alone changes the verdict.
        const auto r = ToneReadout::compute (69.2, 69.2, true, true, 0, config(), nullptr);
        EXPECT_EQ (r.inTune, c.inTune) << "mode " << c.mode;
        EXPECT_EQ (r.centsText, "+20.0");
    }

    // The shown note drops the key offset; the frequency is of the sounding pitch.
    config().damp_mode = 0;
    config().show_tenth_cent = false;
    // The fifth argument is the key offset: 62.3 - 2 = 60.3, shown as C4 and 30 cents sharp. The
    // frequency ignores the offset: 440 * 2^((62.3 - 69) / 12) = 298.8. Without tenths the cents
    // text is padded to four characters, hence the leading space.
    const auto shifted = ToneReadout::compute (62.3, 62.3, true, true, 2, config(), nullptr);
    EXPECT_EQ (shifted.noteName, "C");
    EXPECT_EQ (shifted.octave, "4");
    EXPECT_EQ (shifted.hertzText, "298.8 Hz");
    EXPECT_EQ (shifted.centsText, " +30");
}

TEST_F (ToneGenPageTest, SessionTextsNeverShowNegativeTime)
{
    // 3725 s is 3600 + 2 * 60 + 5. Fractions are cut and not rounded, so 59.9 s stays at 59s and
    // the minute appears at 60.0.
    EXPECT_EQ (ToneGenPage::formatTimeText (3725.0), "1h2m5s");
    EXPECT_EQ (ToneGenPage::formatTimeText (59.9), "59s");
    EXPECT_EQ (ToneGenPage::formatTimeText (60.0), "1m0s");
    // The bracket holds the time left: 600 - 125 = 475 s, or 7m55s. Past the target it stops at
    // zero, and a target of 0 means no countdown, so the bracket is left out.
    EXPECT_EQ (ToneGenPage::sessionText (125.0, 600.0, true), PracticeSessionClerk::formatElapsedTime (125.0, false, false) + " (-7m55s)");
    EXPECT_EQ (ToneGenPage::sessionText (605.0, 600.0, true), PracticeSessionClerk::formatElapsedTime (605.0, false, false) + " (-0s)");
    EXPECT_EQ (ToneGenPage::sessionText (75.0, 0.0, true), "1m15s");

    // A countdown of 4 s reads 4 at its start and 1 in its last second.
    struct Case { double elapsed; const char* text; };
    // Elapsed time is rounded down and time left is rounded up, so the two figures add up to 4 in
    // each case. At 2.6 s, 1.4 s remain, which reads as 2.
    for (const auto& c : { Case { 0.0, "0s (-4s)" }, Case { 0.4, "0s (-4s)" }, Case { 1.0, "1s (-3s)" },
                           Case { 2.6, "2s (-2s)" }, Case { 3.9, "3s (-1s)" } })
        EXPECT_EQ (ToneGenPage::sessionText (c.elapsed, 4.0, true), c.text) << c.elapsed;
}

TEST_F (ToneGenPageTest, OctaveOfNotesAndWrittenPitch)
{
    // The octave is the note divided by 12, rounded down, minus 1: 60 gives 5 - 1 = 4, 59 gives 4
    // - 1 = 3, and note 0 gives -1.
    EXPECT_EQ (ToneGenPage::octaveOf (60.0f), 4);
    EXPECT_EQ (ToneGenPage::octaveOf (59.0f), 3);
    EXPECT_EQ (ToneGenPage::octaveOf (0.0f), -1);
    config().transpose_note = -2;
    // The transposition is subtracted from the sounding note: 58 - (-2) = 60.
    EXPECT_FLOAT_EQ (ToneGenPage::toWrittenNote (58.0f, config()), 60.0f);
}

TEST_F (ToneGenPageTest, AReleasedStringPadStopsOnlyItsOwnTone)
{
    auto page = makePage (tonePlayStrings);
    auto& pads = page->getStringPads();
    pads.setNumPads (6);
    pads.rebuildPads (true);

    // A tone nobody holds (owner -1), such as a tapped note name in slot 0.
    ASSERT_EQ (bridge->startTone (50.0f, 1.0f, 0, false, 29, false), 0);
    bridge->setToneSlotOwner (0, -1);

    page->padPressed (&pads, 2, nullptr);
    // The test does not assume which slot the pad gets. If no other slot became active, the value
    // stays at -1 and the assertion stops the test before it is used as an index.
    int padSlot = -1;
    for (int i = 1; i < ActionBridge::numToneSlots; ++i)
        if (bridge->getToneSlot (i).active)
            padSlot = i;
    ASSERT_GT (padSlot, 0);

    page->padReleased (&pads, 2, nullptr);
    EXPECT_FALSE (bridge->getToneSlot (padSlot).active) << "a quick release stops the pad";
    EXPECT_TRUE (bridge->getToneSlot (0).active) << "the other tone keeps sounding";

    // A release of a pad that sounds nothing changes nothing.
    page->padReleased (&pads, 4, nullptr);
    EXPECT_TRUE (bridge->getToneSlot (0).active);
}

TEST_F (ToneGenPageTest, ResumeRestartsTheReadoutsOnlyOnAPageThatIsShowing)
{
    auto* state = AppState::getInstance();
    auto tuner = tunerfeed::makeTuner (config(), nullptr);
    // AppState gets a plain pointer while this test keeps ownership, so the pointer must be
    // cleared before the tuner goes out of scope.
    state->liveTuner = tuner.get();

    auto page = makePage();
    page->setVisible (true);          // its visible flag is set, but it is on no window
    page->updateReadouts();           // registers the page with the broadcasters
    state->suspended = false;
    // A synchronous message calls the listeners before it returns, so the timer can be checked on
    // the next line without running the message loop. The flag has to be set first, since the page
    // reacts during the call.
    state->suspendedBroadcaster.sendSynchronousChangeMessage();
    EXPECT_FALSE (page->isReadoutTimerRunning());

    {
        // The inner scope takes the page off the desktop again before the page itself is deleted
        // below.
        tonetest::OnScreen shown (*page);
        EXPECT_TRUE (page->isReadoutTimerRunning());
        state->suspended = true;
        state->suspendedBroadcaster.sendSynchronousChangeMessage();
        EXPECT_FALSE (page->isReadoutTimerRunning());
        state->suspended = false;
        state->suspendedBroadcaster.sendSynchronousChangeMessage();
        EXPECT_TRUE (page->isReadoutTimerRunning());
    }

    // The page goes first, while the tuner it may still refer to is both alive and registered.
    page = nullptr;
    state->liveTuner = nullptr;
}

TEST_F (ToneGenPageTest, OctaveButtonsStopAtTheirLimits)
{
    auto page = makePage();
    // Twelve clicks are more than the range from 0 to 8 holds, so the limit is reached from any
    // starting octave in it, and the surplus clicks must do nothing.
    for (int i = 0; i < 12; ++i)
        page->getOctaveUpButton().triggerClick();
    // triggerClick() only posts a message, so the octave does not move until the loop runs.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->getOctave(), 8);
    for (int i = 0; i < 12; ++i)
        page->getOctaveDownButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->getOctave(), 0);
    EXPECT_EQ (config().tone_octave, 0);
}

namespace
{
    /** The page's store of temperaments and string tunings, read from the shipped tunings. */
    struct TuningStore
    {
        // A constructor cannot use a fatal assertion, so the result is kept in loaded and each
        // test asserts it. Declare this object before the page, so that the page is destroyed
        // while the store still exists.
        TuningStore()
        {
            store.setResourcesFolder (juce::File (ZV_SOURCE_DIR).getChildFile ("resources/content"));
            loaded = store.loadStringTunings();
            AppState::getInstance()->temperamentStore = &store;
        }

        // The body of a destructor runs before the members are destroyed, so AppState lets go of
        // the store while it is still valid.
        ~TuningStore() { AppState::getInstance()->temperamentStore = nullptr; }

        TemperamentStore store;
        bool loaded = false;
    };

    juce::Point<float> centreIn (juce::Component& parent, juce::Component& c)
    {
        // Converts through any components in between, so it also works for a nested child. The
        // result suits OnScreen::click() when the parent is the component that owns the window.
        return parent.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }
}

TEST_F (ToneGenPageTest, AnOrchestralTuningSwitchesToPureFifthsOncePerVisitToTheChooser)
{
    TuningStore tunings;
    ASSERT_TRUE (tunings.loaded);
    auto& store = tunings.store;
    config().selected_tuning_group = 2;           // guitar
    config().selected_tuning_group_item = 0;
    config().custom_temperament = "Just / Pure";
    config().string_patchname = "Guitar";         // the user's own instrument stays loaded
    ASSERT_TRUE (store.selectTemperament ("Just / Pure"));

    auto page = makePage (tonePlayStrings, true, 420, 720);
    tonetest::OnScreen shown (*page);
    // Lets the page see the guitar tuning first, so that the change to group 0 below is a real
    // change of tuning that did not come from the chooser.
    page->updateStringTuning();

    // An orchestral tuning that was already chosen when the page came keeps the temperament.
    config().selected_tuning_group = 0;
    page->updateStringTuning();
    EXPECT_EQ (store.getCurrentTemperamentName(), "Just / Pure");

    // The button opens the chooser at the current tuning; a tuning chosen there is orchestral.
    auto& button = page->getStringTuningButton();
    ASSERT_TRUE (button.isShowing());
    shown.click (centreIn (*page, button));
    auto* box = page->getActiveCallOut();
    ASSERT_NE (box, nullptr);
    // The call-out's first child is its content. The cast gives null for any other kind of
    // content, so the assertion also proves which chooser opened.
    auto* chooser = dynamic_cast<StringTuningChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_LE (chooser->getWidth(), 320);
    EXPECT_LE (chooser->getHeight(), 440);

    // Calls the chooser's handler directly with group 0, item 2, in place of a click on a row. The
    // wait that follows lets messages posted by the choice arrive before the page is updated.
    chooser->tuningChosen (0, 2);                 // cello
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    page->updateStringTuning();
    // The store and the saved setting must agree, because the setting is what a later return to a
    // guitar tuning reads.
    EXPECT_EQ (store.getCurrentTemperamentName(), "Stretched Perfect 5ths");
    EXPECT_EQ (config().custom_temperament, "Stretched Perfect 5ths");
    EXPECT_TRUE (page->getTemperamentButton()->isEnabled());

    // Once applied, the user's next choice of temperament holds until the chooser opens again.
    config().custom_temperament = "Meantone 1/4 Comma";
    ASSERT_TRUE (store.selectTemperament ("Meantone 1/4 Comma"));
    page->updateStringTuning();
    EXPECT_EQ (store.getCurrentTemperamentName(), "Meantone 1/4 Comma");

    // A guitar tuning goes back to the temperament that the settings name.
    config().selected_tuning_group = 2;
    // The store is put out of step with the setting on purpose. Were both already at Meantone, the
    // check would pass even if the page did nothing.
    ASSERT_TRUE (store.selectTemperament ("Just / Pure"));
    page->updateStringTuning();
    EXPECT_EQ (store.getCurrentTemperamentName(), "Meantone 1/4 Comma");
    EXPECT_EQ (config().string_patchname, "Guitar");
}

TEST_F (ToneGenPageTest, EveryShippedStringTuningReadsAsItsInstrumentAndTuning)
{
    TuningStore tunings;
    ASSERT_TRUE (tunings.loaded);
    auto& store = tunings.store;
    config().string_patchname = "Guitar";         // no instrument loads on the way
    auto page = makePage (tonePlayStrings, true, 420, 720);
    tonetest::OnScreen shown (*page);

    // The label is "<category> - <name>": each tuning reads differently and never names one word twice.
    std::map<juce::String, juce::String> labels;
    for (int g = 0; g < store.getTuningGroupNames().size(); ++g)
        for (int t = 0; t < store.getNumStringTunings (g); ++t)
        {
            config().selected_tuning_group = g;
            config().selected_tuning_group_item = t;
            page->updateStringTuning();
            const auto text = page->getTuningLabelText();
            const auto where = store.getTuningGroupNames()[g] + " / " + juce::String (t);
            // The label is split at the first separator: "Orchestral - Double Bass" gives
            // "Orchestral" and "Double Bass", which must differ.
            EXPECT_NE (text.upToFirstOccurrenceOf (" - ", false, false), text.fromFirstOccurrenceOf (" - ", false, false)) << where;
            const auto [it, added] = labels.insert ({ text, where });
            EXPECT_TRUE (added) << text << " reads the same for " << it->second << " and " << where;
        }

    // The tuning of a first start names the double bass.
    const ZVConfig defaults;
    config().selected_tuning_group = defaults.selected_tuning_group;
    config().selected_tuning_group_item = defaults.selected_tuning_group_item;
    page->updateStringTuning();
    EXPECT_EQ (page->getTuningLabelText(), "Orchestral - Double Bass");
}

TEST_F (ToneGenPageTest, TranspositionButtonOpensTheTransposeChooserAndTheFlasherCoversTheTop)
{
    auto page = makePage (tonePlayWheel, true, 420, 720);
    tonetest::OnScreen shown (*page);

    auto& flasher = page->getTempoFlasher();
    EXPECT_EQ (flasher.getBounds().getY(), 0);
    EXPECT_EQ (flasher.getWidth(), page->getWidth());
    // The flasher spans the page's width from the top edge down to the lower edge of the metronome
    // button, so moving that button changes its height.
    EXPECT_EQ (flasher.getBottom(), page->getMetronomeToggleButton()->getBottom());
    EXPECT_FALSE (flasher.isActive()) << "no metronome runs";

    auto& button = page->getTranspositionButton();
    ASSERT_TRUE (button.isShowing());
    shown.click (centreIn (*page, button));
    auto* box = page->getActiveCallOut();
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<TransposeChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getWidth(), 300);
    // At a page height of 720 this is min(694, 360) = 360. The page height starts to limit the
    // chooser below 386.
    EXPECT_EQ (chooser->getHeight(), juce::jmin (page->getHeight() - 26, 360));
    box->dismiss();
    // The box closes through a posted message, so the loop has to run before the page under it is
    // destroyed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

// Uses no fixture, because the point is a page without a controller. JUCE is therefore started
// here, and the program's settings are saved and restored by hand.
TEST (ToneGenPageOwnContext, APageBuiltOverARecordOfItsOwnShowsAndChangesOnlyThatRecord)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto& program = AppState::getInstance()->config;
    const auto savedProgram = program;
    program.reference_freq = 440.0;
    program.transpose_note = 0;
    // Both records start at octave 4, so after one click a 5 shows which of them was written.
    program.tone_octave = 4;

    AppState record;   // no controller, no engines, no application
    record.config.reference_freq = 415.0;
    record.config.transpose_note = -3;
    record.config.tempo = 97.0;
    record.config.tone_octave = 4;

    // The page is declared after the record it refers to and is therefore destroyed before it.
    ToneGenPage page (ViewContext (record), tonePlayWheel, true, true);
    page.setSize (420, 720);
    page.updateSettingsLabels();
    const auto text = [&page] (const char* id)
    {
        auto* label = dynamic_cast<juce::Label*> (page.findChildWithID (id));
        // A missing label gives a readable text, so the comparison fails with a message instead of
        // dereferencing null.
        return label != nullptr ? label->getText() : juce::String ("(none)");
    };

    EXPECT_EQ (page.getARefLabel().getText(), "A = 415.0Hz");
    EXPECT_TRUE (page.getTransposeLabel().getText().endsWith (" (-3)")) << page.getTransposeLabel().getText();
    EXPECT_EQ (text ("tempoLabel"), "97 " + juce::translate ("BPM"));

    // Its own record's changes show; the program's settings do not.
    record.config.reference_freq = 432.0;
    // Both records change to different values before the refresh, so the label tells which one was
    // read.
    program.reference_freq = 450.0;
    page.updateSettingsLabels();
    EXPECT_EQ (page.getARefLabel().getText(), "A = 432.0Hz");

    // What the user changes on the page goes into its own record.
    page.getOctaveUpButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (record.config.tone_octave, 5);
    EXPECT_EQ (program.tone_octave, 4) << "the page writes nothing into the program's settings";
    EXPECT_EQ (program.reference_freq, 450.0);

    // The checks above are non-fatal, so a failed one still reaches this line and later tests get
    // the program's settings back.
    program = savedProgram;
}
