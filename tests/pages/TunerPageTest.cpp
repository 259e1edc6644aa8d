// The tuner page's readouts, fed by the real tuner engine through the offline audio rig.

#include "PageStateFixture.h"
#include "TunerPageFeed.h"
#include "app/ActionBridge.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "widgets/ModeRangeView.h"
#include "pages/common/TransposeChooser.h"
#include "widgets/ConfigNavigationController.h"

using pagetest::pump;

#include <gtest/gtest.h>

namespace
{
    /** GUI framework, a fresh configuration and a temperament store for each test. */
    class TunerPageTest : public pagetest::PageStateFixture<TunerPage>
    {
    protected:
        /** A page with its header, of that size, in a test window (pageWindow) until the test ends. */
        TunerPage& showPage (int width = 480, int height = 800)
        {
            // ViewContext::program() ties the page to the AppState singleton, so a test steers the
            // page through AppState::getInstance()->config. The page belongs to the fixture, which
            // is why tests take the result by reference and may click it through pageWindow.
            return holdPage (std::make_unique<TunerPage> (ViewContext::program(), true), width, height);
        }
    };

    // One tone with the settings it is heard under (reference to temperament) and the readout
    // expected from it (note to inTune). name serves as the trace text on a failure.
    struct ToneCase
    {
        const char* name;
        double hz;
        double reference;
        // Semitones by which the instrument sounds away from what it reads. At -2 a sounding A4
        // has to be shown as the written note two semitones higher, B4.
        int transpose;
        const char* temperament;   // empty: equal temperament
        const char* note;
        const char* accidental;
        const char* octave;
        // Deviation left after reference, transposition and temperament have been applied, checked
        // to within 1 cent. For 446 Hz against 440 Hz it is 1200 * log2 (446 / 440), about 23.4.
        float cents;
        bool inTune;
    };
}

// Each case sets up the configuration first, then builds the page, then plays. The order matters
// because play creates its tuner from the configuration at that moment, so a setting changed later
// would not reach the engine.
TEST_F (TunerPageTest, ReadoutsOfRealTonesThroughTheLiveTuner)
{
    // Meantone 1/4 comma from C lowers A by 10.3 cents, so a just 440 Hz reads 10.3 sharp.
    const ToneCase cases[] {
        { "A4 at 440",            440.0,  440.0,  0, "",                   "A", "", "4",   0.0f, true  },
        { "A4 23.4 cents sharp",  446.0,  440.0,  0, "",                   "A", "", "4",  23.4f, false },
        { "low E string",          82.41, 440.0,  0, "",                   "E", "", "2",   0.0f, true  },
        { "A4 with A = 442",      442.0,  442.0,  0, "",                   "A", "", "4",   0.0f, true  },
        { "B-flat instrument",    440.0,  440.0, -2, "",                   "B", "", "4",   0.0f, true  },
        { "quarter-comma meantone", 440.0, 440.0, 0, "Meantone 1/4 Comma", "A", "", "4",  10.3f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& config = AppState::getInstance()->config;
        // Assigning a new ZVConfig clears what the previous case left, such as its reference of
        // 442. config is a reference into AppState, so the page and the tuner see the same reset
        // object.
        config = ZVConfig();
        config.reference_freq = c.reference;
        config.transpose_note = c.transpose;
        // An empty name has the terminating zero as its first character, so this is true only for
        // the cases that name a temperament.
        config.use_custom_temperament = *c.temperament != 0;
        // Note 60 is a C, the root from which the meantone case counts its 10.3 cents. Another key
        // would move the expected offset of A.
        config.key_note = 60.0f;

        if (config.use_custom_temperament)
        {
            // An assertion, not an expectation: if the name were not found, the cents checked
            // below would be measured against some other temperament and say nothing.
            ASSERT_TRUE (store.selectTemperament (c.temperament));
        }

        TunerPage page (ViewContext::program(), true);
        page.setSize (480, 800);
        // Three seconds are 144000 frames. The page takes a readout at frame 2400, 4800 and so on
        // up to 141600, 59 in all, and one more after the last block.
        tunerfeed::play (page, tunerfeed::tone (c.hz));

        // The live tuner is gone once play returns, so everything below reads what the page kept
        // from its last readout.
        const auto& r = page.getLastReadout();
        EXPECT_TRUE (r.present);
        EXPECT_FALSE (page.isShowingIdle());
        EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), c.note);
        EXPECT_EQ (tunerfeed::text (page, "sharpFlatLabel"), c.accidental);
        EXPECT_EQ (tunerfeed::text (page, "octaveNumLabel"), c.octave);
        EXPECT_NEAR (r.cents, c.cents, 1.0f);
        // The text is compared with the formatted measured cents, not with the table's value. A
        // reading of 23.1 would pass the tolerance above but would not print as +23.4.
        EXPECT_EQ (tunerfeed::text (page, "centsOffsetLabel"), TunerReadout::formatCents (r.cents, true));
        // The width of 5 pads on the left, so 82.41 Hz is expected as " 82.4 Hz", with a leading
        // space, while 440 fills the width.
        EXPECT_EQ (tunerfeed::text (page, "hertzLabel"), juce::String::formatted ("%5.1f Hz", c.hz));
        EXPECT_EQ (page.isShowingInTune(), c.inTune);
        // Comparing the two truth values checks both directions: the note name is this green when
        // in tune and must not be green when it is not.
        EXPECT_EQ (tunerfeed::colour (page, "noteNameLabel") == juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f), c.inTune);

        if (config.use_custom_temperament)
        {
            // The equal-tempered offset is shown beside the tempered one.
            EXPECT_NEAR (r.equalCents, 0.0f, 1.0f);
            EXPECT_TRUE (tunerfeed::text (page, "equalCentsOffsetLabel").endsWith (" cET"));
        }

        // The store belongs to the fixture and is not touched by resetting the configuration, so
        // the selection is put back to one fixed temperament rather than carried into the next
        // case.
        store.selectTemperament ("Just / Pure");
    }
}

// The same page goes through both plays, so what remains of the note after the silence must come
// from the page itself and not from the tuner.
TEST_F (TunerPageTest, SilenceAfterANoteTurnsTheLabelsGreyAndKeepsTheLastNote)
{
    TunerPage page (ViewContext::program(), true);
    page.setSize (800, 480);
    tunerfeed::play (page, tunerfeed::tone (440.0));
    // Guards the check for idle further down: a page that had never shown the tone would be idle
    // anyway, and the silence would prove nothing.
    ASSERT_FALSE (page.isShowingIdle());

    // Each play installs a fresh tuner: this one hears only silence.
    tunerfeed::play (page, tunerfeed::tone (0.0, 1.0));
    // One second of silence gives the page 19 readouts during the feed and a final one, and by
    // then it has to have gone idle.
    EXPECT_TRUE (page.isShowingIdle());
    EXPECT_FALSE (page.isShowingInTune());
    EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), "A");
    EXPECT_EQ (tunerfeed::colour (page, "noteNameLabel"), juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f));
}

TEST_F (TunerPageTest, TheCelebrationEndsWhenTheNoteLeavesTheRangeOrStops)
{
    // A note held in tune long enough earns bursts; once it is silent or sharp no burst follows
    // and the last particles have died a lifetime later.
    struct Case { const char* name; double afterHz; };
    // tone leaves its buffer empty at 0 Hz, so the first case ends in real silence. The second
    // goes on with a sound that is present but outside the in-tune range, so the two reach the end
    // of the celebration by different ways.
    const Case cases[] { { "falls silent", 0.0 }, { "drifts 23 cents sharp", 446.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& config = AppState::getInstance()->config;
        config = ZVConfig();
        config.steadyTargetSeconds = { 1.0f, 1.0f, 1.0f, 1.0f };   // bursts from 1.1 s in tune

        TunerPage page (ViewContext::program(), true);
        page.setSize (480, 800);
        auto& particles = page.getParticles();
        // Note and continuation are joined into one buffer of 120000 + 216000 frames so that a
        // single tuner hears the change. Two calls of play would give the second part a new tuner
        // with no memory of the held note.
        const auto held = tunerfeed::tone (440.0, 2.5), after = tunerfeed::tone (c.afterHz, 4.5);
        juce::AudioBuffer<float> input (1, held.getNumSamples() + after.getNumSamples());
        input.copyFrom (0, 0, held, 0, 0, held.getNumSamples());
        input.copyFrom (0, held.getNumSamples(), after, 0, 0, after.getNumSamples());

        // Half a second for the smoothers to leave the in-tune range.
        const int settled = held.getNumSamples() + (int) (0.5 * tunerfeed::sampleRate);
        // count is the number of particles left after the previous tick's steps. The other values
        // gather what is seen over the whole run, since the page's state at the end no longer
        // shows the held note.
        int mostDuringTheNote = 0, count = 0, burstsAfterwards = 0;
        float holdDuringTheNote = 0.0f;

        // This runs after the page's readout of the same tick, so new particles from that readout
        // are already there. The order inside is compare with the old count, record, age, then
        // store the new count.
        tunerfeed::play (page, input, [&] (int frame)
        {
            // Ageing happens only in the steps below, so a number above the stored count means the
            // readout just taken has added a burst. settled is frame 144000, half a second past
            // the end of the note.
            if (frame >= settled && particles.getNumParticles() > count)
                ++burstsAfterwards;
            if (frame < held.getNumSamples())
            {
                // The maximum is kept because particles die between ticks; a single look at some
                // later tick could miss a burst that did happen.
                mostDuringTheNote = juce::jmax (mostDuringTheNote, particles.getNumParticles());
                // holdProgress is back at 0 by the end of the input, so its peak has to be
                // collected while the note still sounds.
                holdDuringTheNote = juce::jmax (holdDuringTheNote, page.getLastReadout().holdProgress);
            }

            // The overlay's 16 ms timer does not run here: three steps a tick stand in for it.
            for (int i = 0; i < 3; ++i)
                particles.step();
            // Taken after the steps, so that particles which died in this tick are not counted as
            // present in the next comparison. Stored before them, a small burst could hide behind
            // the deaths.
            count = particles.getNumParticles();
        });

        // Shows that the tone was held past the 1.1 s at which bursts begin. Without this and the
        // next check, the absence of later bursts would be no result at all.
        EXPECT_GE (holdDuringTheNote, 1.1f);
        EXPECT_GT (mostDuringTheNote, 0);
        EXPECT_EQ (burstsAfterwards, 0);
        EXPECT_EQ (page.getLastReadout().holdProgress, 0.0f);
        // From frame 144000 on there are 80 ticks of three steps, 240 steps in which the last
        // particles have to die. The page's final readout comes after the last step, so it must
        // not add any either.
        EXPECT_EQ (particles.getNumParticles(), 0);
    }
}

// AppState has no live tuner here because nothing is played. updateReadouts has to cope with that,
// since a page can be open before an engine is there.
TEST_F (TunerPageTest, NoLiveTunerLeavesThePageUntouched)
{
    TunerPage page (ViewContext::program(), false);
    page.setSize (480, 800);
    // Called directly in place of the page's timer, which makes the test independent of time
    // passing.
    page.updateReadouts();
    for (const auto* id : { "noteNameLabel", "octaveNumLabel", "centsOffsetLabel", "hertzLabel", "equalCentsOffsetLabel" })
        EXPECT_EQ (tunerfeed::text (page, id), juce::String()) << id << ": no reading before a pitch";
    EXPECT_TRUE (page.isShowingIdle());
}

// The tuner style decides which of the option view's two displays is shown. The test plays a tone
// 23 cents sharp and checks that the bar is fed while the target stays hidden.
TEST_F (TunerPageTest, BarStyleMovesTheBarInsteadOfTheTarget)
{
    // Set before the page is built, so the page starts in this style and no settings broadcast is
    // needed.
    AppState::getInstance()->config.tuner_page_tuner_style = 2;
    TunerPage page (ViewContext::program(), true);
    page.setSize (480, 800);
    tunerfeed::play (page, tunerfeed::tone (446.0));

    auto* bar = &page.getOptionView().getTunerBar();
    auto* target = &page.getOptionView().getTargetView();
    EXPECT_TRUE (bar->isVisible());
    EXPECT_FALSE (target->isVisible());
    // Visibility alone would also hold for a bar that gets no data. Leaving idle shows that the
    // readouts reached it.
    EXPECT_FALSE (bar->idle);
    EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), "A");
}

// The first half checks a page built over unusual settings, the second the same page after the
// settings have changed and been announced, the last part a notation that words the transposition
// differently.
TEST_F (TunerPageTest, SettingsLabelsEchoTheSettings)
{
    auto& config = AppState::getInstance()->config;
    config.reference_freq = 442.0;
    config.transpose_note = -2;
    config.use_custom_temperament = true;
    config.damp_mode = 1;
    // damp_mode 1 is the string mode, and the range shown is the one stored for strings. Set here,
    // it must turn up as "Ultra" in the range label and in the button's title.
    config.skill_mode_string = 2;
    ASSERT_TRUE (store.selectTemperament ("Werckmeister III"));

    TunerPage page (ViewContext::program(), true);
    const auto text = [&page] (const char* id) { return tunerfeed::text (page, id); };
    const auto colour = [&page] (const char* id) { return tunerfeed::colour (page, id); };
    // Marks a setting that departs from its usual value. The same two labels have to turn grey
    // below once the reference is 440 and the transposition 0.
    const auto orange = juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f);

    EXPECT_EQ (text ("aRefLabel"), "A = 442.0Hz");
    // 58 is middle C, 60, moved by the transposition of -2, so the label names the note that
    // sounds when a C is read.
    EXPECT_EQ (text ("transposeLabel"), juce::translate ("Transpose") + ": " + QuorAudio::getEnglishNoteName (58, 0));
    EXPECT_EQ (text ("topTemperamentLabel"), "Werckmeister III " + juce::translate ("Temp"));
    EXPECT_EQ (text ("temperamentLabel"), "Werckmeister III");
    EXPECT_EQ (text ("keyNoteLabel"), juce::translate ("Key:") + " D") << "the written key of C for a B-flat instrument";
    EXPECT_EQ (colour ("aRefLabel"), orange);
    EXPECT_EQ (colour ("transposeLabel"), orange);
    EXPECT_EQ (colour ("topTemperamentLabel"), juce::Colour::fromFloatRGBA (1.0f, 0.6f, 0.3f, 1.0f));
    EXPECT_TRUE (page.getTemperamentButton().getToggleState());
    EXPECT_EQ (page.getModeLabel().getText(), juce::translate ("Strings"));
    EXPECT_EQ (page.getRangeLabel().getText(), juce::translate ("Ultra"));
    // The button's title carries mode and range together, so that both can be learned from the
    // button alone and not only from the two labels beside it.
    EXPECT_EQ (page.getModeButton().getTitle(),
               juce::translate ("Mode and Range") + " " + juce::translate ("Strings") + " " + juce::translate ("Ultra"));

    // A settings broadcast refreshes them; unchanged settings go back to grey.
    config.reference_freq = 440.0;
    // Changing the configuration alone does not alter the labels. The synchronous message below
    // refreshes them before it returns, so the expectations can follow without running the message
    // loop.
    config.transpose_note = 0;
    config.use_custom_temperament = false;
    AppState::getInstance()->pitchSettingsBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (text ("aRefLabel"), "A = 440.0Hz");
    EXPECT_EQ (text ("topTemperamentLabel"), juce::translate ("Equal Temp"));
    EXPECT_EQ (text ("temperamentLabel"), juce::translate ("Equal"));
    EXPECT_EQ (colour ("aRefLabel"), juce::Colour (0xffb5b5b5));
    EXPECT_EQ (colour ("transposeLabel"), juce::Colour (0xffb5b5b5));
    EXPECT_FALSE (page.getTemperamentButton().getToggleState());

    // Indian naming systems show the transposition as a shruti.
    config.notation_type = 16;
    config.transpose_note = 2;
    // Here the labels are refreshed by a direct call instead of a broadcast; both ways must lead
    // to the same texts.
    page.updateLabels();
    EXPECT_EQ (text ("transposeLabel"), "Shruti: " + QuorAudio::getKeyDegreeLabel (2));
}

// The button has two gestures, tap and hold or right click, and a setting that exchanges them.
// Each step checks both the temperament switch and the pop-up, because a gesture must cause one
// effect and not the other.
TEST_F (TunerPageTest, TemperamentButtonTapOpensTheKeyPopupAndAHoldSwitchesTheTemperament)
{
    auto& config = AppState::getInstance()->config;
    // Marks the button's help tip as seen. Otherwise the first click would only show the
    // explanation and the pop-up would not open.
    config.shown_temp_tip = true;
    auto& page = showPage();
    page.updateLabels();
    auto& button = page.getTemperamentButton();

    pageWindow->click (button);
    pump (60);
    auto* box = page.getOpenCallOut();
    ASSERT_NE (box, nullptr);
    // The call-out box holds its content as its first child, so the type of that child tells which
    // pop-up was opened.
    EXPECT_NE (dynamic_cast<KeyTemperamentNavView*> (box->getChildComponent (0)), nullptr);
    EXPECT_FALSE (config.use_custom_temperament) << "a tap only opens the pop-up";

    // A click on the button while it is open only closes it (once the box has settled).
    pump (250);
    pageWindow->click (button);
    pump (300);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
    EXPECT_FALSE (config.use_custom_temperament);

    // Holding or right-clicking switches the temperament on and off.
    pageWindow->press (button);
    // Waits past the long-press time with 150 ms to spare while the button is still down. The
    // release that follows must not count as a tap as well, which would open the pop-up; the check
    // for no open box covers that.
    pump (QuorTextButton::longPressMs + 150);
    pageWindow->release (button);
    pump (60);
    EXPECT_TRUE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
    // A right click needs no waiting. It toggles the temperament that the hold has just switched
    // on, so it must end up off again.
    pageWindow->click (button, juce::ModifierKeys::rightButtonModifier);
    pump (60);
    EXPECT_FALSE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);

    // With "tap_switch_temperament" the gestures swap.
    config.tap_switch_temperament = true;
    // The same plain click that opened the pop-up before must now switch the temperament and open
    // nothing.
    pageWindow->click (button);
    EXPECT_TRUE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
}

// These areas are parts of the page and not buttons, so the page itself has to recognise the
// presses. The test sends them by position and checks what opens.
TEST_F (TunerPageTest, TouchAreasOpenTheTranspositionChooserAndThePracticeMenus)
{
    auto& config = AppState::getInstance()->config;
    auto& page = showPage();
    page.updateLabels();

    // The transposition text lies in the transposition area; its labels let presses through.
    auto& transpose = *page.findChildWithID ("transposeLabel");
    // The label's bounds are converted to page coordinates first, since the area is given in
    // those. The click below is aimed at the label but has to be answered by the page.
    EXPECT_TRUE (page.getTranspositionArea().contains (page.getLocalArea (&transpose, transpose.getLocalBounds()).toFloat().getCentre()));
    pageWindow->click (transpose);
    pump (60);
    ASSERT_NE (page.getOpenCallOut(), nullptr);
    auto* chooser = dynamic_cast<TransposeChooser*> (page.getOpenCallOut()->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getHeight(), 360);
    EXPECT_EQ (chooser->getWidth(), 300);
    // The wait lets the box go away before the next presses. While it is open, a press elsewhere
    // on the page would go to closing it.
    page.getOpenCallOut()->dismiss();
    pump (300);

    // The statistics: a short press opens the practice-timer menu, one over 700 ms the options.
    juce::StringArray opened;
    // These callbacks record what would be opened in place of showing a menu. The component's ID
    // is recorded too, so the test also proves that the menu is attached to the statistics bar.
    page.onShowPracticeTimerMenu = [&opened] (juce::Component& c) { opened.add ("timer " + c.getComponentID()); };
    page.onShowPitchStatsOptions = [&opened] (juce::Component& c) { opened.add ("options " + c.getComponentID()); };
    const auto practice = page.getPracticeArea().getCentre();
    ASSERT_FALSE (page.getPracticeArea().isEmpty());

    // send takes a position and the buttons held there. Empty modifiers before the press move the
    // mouse into place, and empty modifiers after it are the release, so these three lines are one
    // short click.
    pageWindow->send (practice, {});
    pageWindow->send (practice, juce::ModifierKeys::leftButtonModifier);
    pageWindow->send (practice, {});
    pump (400);   // not a double click for the next press
    pageWindow->send (practice, juce::ModifierKeys::leftButtonModifier);
    // Keeps the button down beyond the long-press limit, with 150 ms of margin for the message
    // loop.
    pump ((int) TunerPage::practiceLongPressMs + 150);
    pageWindow->send (practice, {});
    // Exactly one entry for each press, in this order: the short press must not bring up the
    // options, and releasing after the long one must not open the timer menu too.
    EXPECT_EQ (opened, (juce::StringArray { "timer pitchStatsBar", "options pitchStatsBar" }));

    // Without the practice row the statistics take no presses.
    config.show_time_streaks = false;
    page.updateLabels();
    opened.clear();
    pump (400);
    // The area is asked for again because hiding the practice row can change the layout.
    pageWindow->send (page.getPracticeArea().getCentre(), juce::ModifierKeys::leftButtonModifier);
    pageWindow->send (page.getPracticeArea().getCentre(), {});
    EXPECT_TRUE (opened.isEmpty());
}

// Follows one choice the whole way: from the button to the panel, from the panel into the
// configuration, and from there back to the label on the page.
TEST_F (TunerPageTest, ModeButtonOpensTheModeAndRangePanel)
{
    auto& config = AppState::getInstance()->config;
    auto& page = showPage();
    page.updateLabels();

    pageWindow->click (page.getModeButton());
    pump (60);
    auto* box = page.getOpenCallOut();
    ASSERT_NE (box, nullptr);
    // The panel is wrapped in a viewport, so it can scroll when the box is too small for it. It
    // has to be reached through the viewport and is not itself the box's first child.
    auto* viewport = dynamic_cast<juce::Viewport*> (box->getChildComponent (0));
    ASSERT_NE (viewport, nullptr);
    auto* panel = dynamic_cast<ModeRangeView*> (viewport->getViewedComponent());
    ASSERT_NE (panel, nullptr);

    // A choice there reaches the settings and, through the broadcast, the page's labels.
    pageWindow->click (panel->getModeButton (2));
    EXPECT_EQ (config.damp_mode, 2);
    EXPECT_EQ (page.getModeLabel().getText(), juce::translate ("Voice"));
}

TEST_F (TunerPageTest, ReferenceToneRowShowsWhileThePitchReferenceIsOn)
{
    auto& config = AppState::getInstance()->config;
    auto& page = showPage();
    page.updateLabels();

    // True only when all the parts named here are visible. A false result therefore shows that at
    // least one is hidden, not that each of them is.
    const auto rowShown = [&page]
    {
        return page.getIntervalButton (0).isVisible() && page.getIntervalButton (2).isVisible()
               && page.getHoldFirstButton().isVisible() && page.findChildWithID ("intervalinfolabel")->isVisible()
               && page.findChildWithID ("recommendedLabel")->isVisible();
    };

    EXPECT_FALSE (rowShown());
    // The button toggles, so this click turns the reference mode on. The temperament is still off,
    // which is why the key-follow button stays away until it is switched on below.
    pageWindow->click (page.getPitchRefButton());
    EXPECT_TRUE (rowShown());
    EXPECT_FALSE (page.getKeyFollowButton().isVisible()) << "key follow only matters with a temperament";

    config.use_custom_temperament = true;
    page.updateLabels();
    EXPECT_TRUE (page.getKeyFollowButton().isVisible());
    pageWindow->click (page.getKeyFollowButton());
    EXPECT_TRUE (config.listen_key_follow);

    // The interval buttons sit in a row right of the reference button, above their hint.
    const auto pr = page.getPitchRefButton().getBounds();
    EXPECT_EQ (page.getIntervalButton (0).getX(), pr.getRight());
    // The three interval buttons take up 144 pixels in all, starting at the right edge of the
    // reference button.
    EXPECT_EQ (page.getIntervalButton (2).getRight(), pr.getRight() + 144);
    // The hold button ends one pixel above the reference button: it begins 41 pixels higher and is
    // 40 tall.
    EXPECT_EQ (page.getHoldFirstButton().getBounds(), juce::Rectangle<int> (pr.getX(), pr.getY() - 41, pr.getWidth(), 40));

    // Hiding the page ends the reference mode.
    page.setVisible (false);
    EXPECT_FALSE (page.getPitchRefButton().getToggleState());
    page.setVisible (true);
    // The mode is not merely suspended while the page is hidden. Showing the page again brings
    // back neither the toggle nor the row.
    EXPECT_FALSE (rowShown());
}

// Works on plain values without a page, a tuner or a fixture. TunerReadout::compute gets the
// tuner's fields and a configuration, so each rule can be tested with exact numbers.
TEST (TunerReadoutFormat, CentsAndHertzTexts)
{
    // Whole cents round half to even and pad to four characters.
    const struct { float cents; bool tenths; const char* text; } cases[] {
        { -2.5f, false, "  -2" }, { -3.5f, false, "  -4" }, { 0.4f, false, "  +0" },
        { 23.44f, true, "+23.4" }, { -0.04f, true, " -0.0" },
    };

    // Half to even means that -2.5 and -3.5 go to -2 and -4. The sign is kept even when the number
    // rounds to nothing: 0.4 gives +0, and -0.04 in tenths gives -0.0, padded to five characters.
    for (const auto& c : cases)
        EXPECT_EQ (TunerReadout::formatCents (c.cents, c.tenths), c.text) << c.cents;

    TunerFields f;
    f.mediumNote = f.slowNote = f.fastNote = 43.0;   // G2, 98 Hz
    f.present = f.stable = true;
    f.harmonicCount = 3;
    f.level = 0.0f;
    ZVConfig config;
    // The last argument is the temperament store. Null is allowed here, as the configuration asks
    // for no custom temperament.
    const auto r = TunerReadout::compute (f, config, nullptr);
    EXPECT_EQ (r.hertzText, " 98.0 Hz");
    // The offset is 114 dB, so the floor of -100 dB comes out as 14. By the same sum a level of
    // 0.001, which is -60 dB, shows 54 below.
    EXPECT_EQ (r.levelDb, 14);   // -100 dB for no level, plus the offset
    EXPECT_EQ (r.levelText, juce::String()) << "digital silence shows no level";
    f.level = 0.001f;              // -60 dB
    EXPECT_EQ (TunerReadout::compute (f, config, nullptr).levelText, "54" + juce::translate (" dB"));
    f.level = 0.0f;
    EXPECT_EQ (r.holdProgress, 0.0f);   // no rate yet: no progress

    // Movable do in G: the sung note is shown 5 semitones higher.
    config.notation_type = 6;
    config.key_note = 67.0f;
    // The key note 67 is G. Raising by 5 semitones turns a G into a C, so the key's own note is
    // displayed as do: 43 becomes 48.
    EXPECT_EQ (TunerReadout::compute (f, config, nullptr).displayNote, 48);

    // Wind "Med": 5.4 cents is in tune, 5.5 is not.
    config = ZVConfig();
    // Notes count in semitones, so one cent is 0.01: 69.054 lies 5.4 cents above A4, and the value
    // below lies 5.51 above it. The fresh configuration drops the movable do and its key.
    f.mediumNote = 69.054;
    EXPECT_TRUE (TunerReadout::compute (f, config, nullptr).inTune);
    f.mediumNote = 69.0551;
    EXPECT_FALSE (TunerReadout::compute (f, config, nullptr).inTune);
}

//==============================================================================
TEST (TunerPageMetricsTest, AspectHeightAndQuickTransposeThresholds)
{
    // The first five members go into TunerPageMetrics::compute; the rest, from portrait on, are
    // what it has to return.
    struct Case { int w, h; bool sidebar, streaks, quick; bool portrait, tall; int inset, header, stats; bool quickShown; };
    // Rows that differ by one pixel pin the limits. Portrait needs a height greater than the
    // width, and tall a height above 500. The quick buttons need more than 600 by 790 in portrait
    // and more than 700 by 580 in landscape.
    const Case cases[] {
        { 500, 500, false, true,  true, false, false,  0, 60, 70, false },   // square is landscape
        { 400, 501, false, true,  true, true,  true,   0, 72, 70, false },
        { 400, 500, false, false, true, true,  false,  0, 60, 50, false },
        { 601, 791, false, true,  true, true,  true,   0, 72, 70, true  },
        { 600, 791, false, true,  true, true,  true,   0, 72, 70, false },
        { 601, 790, false, true,  true, true,  true,   0, 72, 70, false },
        { 601, 791, false, true,  false, true, true,   0, 72, 70, false },   // setting off
        { 701, 581, false, true,  true, false, true,   0, 72, 70, true  },
        { 700, 581, false, true,  true, false, true,   0, 72, 70, false },
        { 701, 580, false, true,  true, false, true,   0, 72, 70, false },
        { 400, 800, true,  true,  true, true,  true,  44, 72, 70, false },
        {  30, 800, true,  true,  true, true,  true,  30, 72, 70, false },   // sidebar never wider than the page
    };

    for (const auto& c : cases)
    {
        const auto m = TunerPageMetrics::compute (c.w, c.h, c.sidebar, c.streaks, c.quick);
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        EXPECT_EQ (m.portrait, c.portrait);
        EXPECT_EQ (m.tall, c.tall);
        EXPECT_EQ (m.inset, c.inset);
        EXPECT_EQ (m.headerHeight, c.header);
        EXPECT_EQ (m.statsHeight, c.stats);
        EXPECT_EQ (m.quickShown, c.quickShown);
    }
}

TEST (TunerPageMetricsTest, ReadoutFontHeightsFollowTheirBoxesAndRoundHalvesToEven)
{
    // Note name: min(max(12, width), 0.8 height).
    EXPECT_EQ (TunerPageMetrics::noteNameFontHeight (100, 200), 100);
    // A width of 5 is raised to the minimum of 12, which is well under 80, the limit from the
    // height.
    EXPECT_EQ (TunerPageMetrics::noteNameFontHeight (5, 100), 12);
    // Here the height decides: the width would allow 200, but 0.8 of 100 is 80.
    EXPECT_EQ (TunerPageMetrics::noteNameFontHeight (200, 100), 80);
    EXPECT_EQ (TunerPageMetrics::noteNameFontHeight (200, 96), 77);     // 76.8

    struct Case { int n, sharpFlat, octave; };
    // The accidental follows 0.65 of the note name's height and the octave 0.5 of it. For 30 these
    // are 19.5 and 15, for 5 they are 3.25 and 2.5.
    const Case derived[] { { 10, 6, 5 }, { 30, 20, 15 }, { 7, 5, 4 }, { 5, 3, 2 }, { 100, 65, 50 } };

    for (const auto& c : derived)
    {
        EXPECT_EQ (TunerPageMetrics::sharpFlatFontHeight (c.n), c.sharpFlat) << c.n;   // 6.5 -> 6, 19.5 -> 20
        EXPECT_EQ (TunerPageMetrics::octaveFontHeight (c.n), c.octave) << c.n;         // 3.5 -> 4, 2.5 -> 2
    }

    // Cents: min(max(6, width / 3), 0.75 height).
    EXPECT_EQ (TunerPageMetrics::centsFontHeight (90, 100), 30);
    // A third of 9 is 3, so the minimum of 6 takes over.
    EXPECT_EQ (TunerPageMetrics::centsFontHeight (9, 100), 6);
    // The width gives 100, but three quarters of the height allow only 30.
    EXPECT_EQ (TunerPageMetrics::centsFontHeight (300, 40), 30);
    EXPECT_EQ (TunerPageMetrics::centsFontHeight (300, 22), 16);       // 16.5 -> 16

    EXPECT_EQ (TunerPageMetrics::centsStaticFontHeight (20), 16);
    EXPECT_EQ (TunerPageMetrics::smallLabelFontHeight (20), 15);
    EXPECT_EQ (TunerPageMetrics::smallLabelFontHeight (18), 14);       // 13.5 -> 14
    EXPECT_EQ (TunerPageMetrics::hertzFontHeight (22), 18);
}

TEST (TunerPageMetricsTest, RecordingAndPracticeTimeTexts)
{
    struct Case { double seconds; const char* recording; const char* practice; };
    // A recording shows tenths up to 3.0 s and whole seconds after that. Whole seconds are cut off
    // and not rounded, so 59.9 stays at 59s. The larger units appear when needed, without padding
    // zeros: 3725 is 3600 + 2 * 60 + 5.
    const Case cases[] {
        { 2.5,    "2.5s",   "2s" },
        { 3.0,    "3.0s",   "3s" },
        { 3.5,    "3s",     "3s" },
        { 59.9,   "59s",    "59s" },
        { 75.0,   "1m15s",  "1m15s" },
        { 3725.0, "1h2m5s", "1h2m5s" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (TunerPageMetrics::recordingTimeText (c.seconds), c.recording) << c.seconds;
        // Practice time is counted in whole seconds; the cast drops the fraction, so 2.5 is passed
        // as 2.
        EXPECT_EQ (TunerPageMetrics::practiceTimeText ((int) c.seconds), c.practice) << c.seconds;
    }

    // A negative time is shown as zero and does not reach the text with a minus sign.
    EXPECT_EQ (TunerPageMetrics::practiceTimeText (-4), "0s");
}

TEST (TunerPageMetricsTest, QuickTransposeNamesAndTheOctaveEitherWay)
{
    const auto name = [] (int t) { return TunerPageMetrics::quickTransposeName (t).toStdString(); };
    EXPECT_EQ (name (0), "C");
    EXPECT_EQ (name (-2), "B\xe2\x99\xad");
    EXPECT_EQ (name (-9), "E\xe2\x99\xad");
    EXPECT_EQ (name (-7), "F");
    EXPECT_EQ (name (6), "F\xe2\x99\xaf");
    // The name depends on the transposition modulo 12, also far below zero: -70 is -72 + 2, so it
    // is named like 2, a D.
    EXPECT_EQ (name (-70), "D");

    EXPECT_TRUE (TunerPageMetrics::quickTransposeMatches (-2, -2));
    // An octave's difference also counts as a match, but in these cases on one side only. With -2
    // as the second argument, 10 matches; with 0 or 3 it is the octave below, -12 or -9. That is
    // why 12 does not match 0 further down.
    EXPECT_TRUE (TunerPageMetrics::quickTransposeMatches (10, -2));
    EXPECT_TRUE (TunerPageMetrics::quickTransposeMatches (-12, 0));
    EXPECT_TRUE (TunerPageMetrics::quickTransposeMatches (-9, 3));
    EXPECT_FALSE (TunerPageMetrics::quickTransposeMatches (12, 0));
    EXPECT_FALSE (TunerPageMetrics::quickTransposeMatches (-2, 2));
}

// Covers the buttons on a real page: whether the size lets them appear, what they are called,
// which one is lit, and what a click changes.
TEST_F (TunerPageTest, QuickTransposeButtonsShowOnLargePagesAndTransposeWhenClicked)
{
    auto& config = AppState::getInstance()->config;
    // Semitones, one value for each of the four buttons in order. The names expected below follow
    // from them.
    config.quick_transpose = { 0, -2, -9, -7 };

    TunerPage page (ViewContext::program(), true);
    page.setSize (600, 800);
    EXPECT_FALSE (page.getQuickTransposeButton (0).isVisible()) << "600 wide is too narrow in portrait";

    // Now past both portrait limits, 600 in width and 790 in height. The page is put in a window
    // because the click below needs one.
    page.setSize (620, 820);
    pagetest::TestWindow window (page);
    page.updateLabels();

    const char* const names[] { "C", "B\xe2\x99\xad", "E\xe2\x99\xad", "F" };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = page.getQuickTransposeButton (i);
        EXPECT_TRUE (b.isVisible());
        EXPECT_EQ (b.getButtonText().toStdString(), names[i]);
        // The configuration starts with no transposition, so just the first button, whose value is
        // 0, may be lit.
        EXPECT_EQ (b.getToggleState(), i == 0);
    }

    window.click (page.getQuickTransposeButton (1));
    // The click writes the button's value into the configuration, and the lit button and the label
    // have to follow it without a further call from the test.
    EXPECT_EQ (config.transpose_note, -2);
    EXPECT_TRUE (page.getQuickTransposeButton (1).getToggleState());
    EXPECT_FALSE (page.getQuickTransposeButton (0).getToggleState());
    EXPECT_EQ (tunerfeed::text (page, "transposeLabel"), juce::translate ("Transpose") + ": " + QuorAudio::getEnglishNoteName (58, 0));

    config.show_transpose_quick = false;
    page.updateLabels();
    EXPECT_FALSE (page.getQuickTransposeButton (1).isVisible());
}

TEST_F (TunerPageTest, MetronomeTempoLabelAndHeaderRows)
{
    auto& config = AppState::getInstance()->config;
    // A fraction is used to show that the label rounds: 96.4 is displayed as 96.
    config.tempo = 96.4;

    TunerPage page (ViewContext::program(), true);
    page.setSize (480, 800);
    auto* tempo = dynamic_cast<juce::Label*> (page.findChildWithID ("metroTempoLabel"));
    ASSERT_NE (tempo, nullptr);
    EXPECT_EQ (tempo->getText(), "96 " + juce::translate ("BPM"));
    EXPECT_EQ (page.getMetronomeButton().getTitle(), juce::translate ("Metronome Toggle") + "96 " + juce::translate ("BPM"));

    // The flasher lies behind the header, across the page.
    EXPECT_EQ (page.getIndexOfChildComponent (&page.getTempoFlasher()), 0);
    // Child 0 is the one drawn first, so everything else lies on top of the flasher. Its height
    // ends at the bottom of the metronome button, which marks the end of the header.
    EXPECT_EQ (page.getTempoFlasher().getBounds(), juce::Rectangle<int> (0, 0, 480, page.getMetronomeButton().getBottom()));
    EXPECT_EQ (page.getMetronomeButton().getHeight(), 72) << "a tall page has the 72-pixel header";
    EXPECT_TRUE (page.findChildWithID ("timeCounterLabel")->isVisible());

    config.show_time_streaks = false;
    page.updateLabels();
    EXPECT_FALSE (page.findChildWithID ("timeCounterLabel")->isVisible());
    EXPECT_FALSE (page.findChildWithID ("streakdayslabel")->isVisible());

    // Without the header the page has neither the metronome button nor the practice row.
    config.show_time_streaks = true;
    // The practice row is switched on again beforehand, so that its absence on this page can come
    // only from the missing header and not from the setting.
    TunerPage pane (ViewContext::program(), false);
    pane.setSize (480, 800);
    // The button object exists without the header too, but it was not added to the page, so it has
    // no parent.
    EXPECT_EQ (pane.getMetronomeButton().getParentComponent(), nullptr);
    EXPECT_FALSE (pane.findChildWithID ("timeCounterLabel")->isVisible());
}

TEST_F (TunerPageTest, MetronomeButtonFirstTapOnlyExplainsItself)
{
    // The fixture's controller gives the page something to send its messages to; the texts of the
    // help bubbles end up in bubbles.
    auto& controller = makeController();
    auto& page = showPage();

    pageWindow->click (page.getMetronomeButton());
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].contains ("swipe down from the metronome button"));
    // The tip is marked as seen in the configuration. That flag, not the page, decides that the
    // next tap shows no bubble.
    EXPECT_TRUE (AppState::getInstance()->config.shown_met_tip);
    EXPECT_FALSE (controller.isMetronomeRunning());

    pageWindow->click (page.getMetronomeButton());
    EXPECT_EQ (bubbles.size(), 1) << "the bubble shows once";
}

// Goes through each condition that can stop the readouts: no window, a hidden page and a suspended
// application. They have to start again as soon as the condition ends.
TEST_F (TunerPageTest, ReadoutsRunOnlyWhileThePageShows)
{
    TunerPage page (ViewContext::program(), true);
    page.setSize (480, 800);
    EXPECT_FALSE (page.areReadoutsRunning()) << "a new page is idle";

    {
        // The window lives only in this block. Its end takes the page off the window while the
        // page itself lives on, which the last check needs.
        pagetest::TestWindow window (page);
        EXPECT_TRUE (page.areReadoutsRunning());

        page.setVisible (false);
        EXPECT_FALSE (page.areReadoutsRunning());
        EXPECT_FALSE (page.getTempoFlasher().isActive());

        page.setVisible (true);
        EXPECT_TRUE (page.areReadoutsRunning());

        auto* state = AppState::getInstance();
        // The flag is set first and the message sent afterwards, because the page looks at the
        // flag when the message arrives. The synchronous message has taken effect when the next
        // line runs.
        state->suspended = true;
        state->suspendedBroadcaster.sendSynchronousChangeMessage();
        EXPECT_FALSE (page.areReadoutsRunning());
        state->suspended = false;
        state->suspendedBroadcaster.sendSynchronousChangeMessage();
        EXPECT_TRUE (page.areReadoutsRunning());
    }

    EXPECT_FALSE (page.areReadoutsRunning()) << "taken off the window";
}

// Follows the page's own sidebar through its ways of opening and closing, together with its effect
// on the layout and the stored state. The last part hands the sidebar over to the shell.
TEST_F (TunerPageTest, SwipeFromTheLeftEdgeOpensThePagesSidebarAtFortyPixels)
{
    auto& config = AppState::getInstance()->config;
    config.recordingSidebarAlwaysOn = false;
    config.recordingSidebarState = 0;

    auto& page = showPage (400, 800);
    auto* hint = page.findChildWithID ("recHintLabel");
    ASSERT_NE (hint, nullptr);

    // Plays one horizontal drag: move in, press, drag by dx pixels, release. The default start of
    // 6 lies in the strip along the left edge where an opening swipe has to begin.
    const auto swipe = [&] (int dx, bool checkHint, float startX = 6.0f)
    {
        const juce::Point<float> from (startX, 150.0f), to (startX + (float) dx, 150.0f);
        pageWindow->send (from, {});
        pageWindow->send (from, juce::ModifierKeys::leftButtonModifier);

        if (checkHint)
        {
            // Checked between press and movement, since the hint appears on the press and is gone
            // again after the release.
            EXPECT_TRUE (hint->isVisible()) << "the hint peeks in on the press";
        }

        pageWindow->send (to, juce::ModifierKeys::leftButtonModifier);
        pageWindow->send (to, {});
        pagetest::pump (20);
    };

    // Remembered while the sidebar is closed. Later positions are compared with it, so the test
    // does not depend on the exact place of the button.
    const int readoutX = page.findChildWithID ("pitchref")->getX();
    swipe (39, true);
    EXPECT_FALSE (page.isSidebarShown()) << "39 pixels is not enough";
    EXPECT_FALSE (hint->isVisible());

    swipe (40, true);
    EXPECT_TRUE (page.isSidebarShown());
    // The state is stored in the configuration, not just in the page, and has to go back to 0 on
    // closing.
    EXPECT_EQ (config.recordingSidebarState, 1);
    EXPECT_TRUE (page.getRecordSidebar().isVisible());
    EXPECT_EQ (page.getRecordSidebar().getBounds(), juce::Rectangle<int> (0, 0, 44, 800));
    EXPECT_EQ (page.getMetrics().inset, 44);
    EXPECT_EQ (page.findChildWithID ("pitchref")->getX(), readoutX + 44) << "the content moves right of the sidebar";
    EXPECT_EQ (page.findChildWithID ("recordingInfoLabel")->getX(), 44 + 30);

    // Back to the left, from beside the sidebar, closes it.
    swipe (-31, false, 50.0f);
    // The drag began at x = 50, just right of the 44-pixel sidebar, and went left to 19. An
    // opening swipe starts at the edge, a closing one does not have to.
    EXPECT_FALSE (page.isSidebarShown());
    EXPECT_EQ (config.recordingSidebarState, 0);
    EXPECT_EQ (page.findChildWithID ("pitchref")->getX(), readoutX);

    // Its close button closes it when nothing records; its other buttons leave it open.
    config.recordingSidebarState = 1;
    // Writing the state into the configuration does nothing by itself; this call makes the page
    // adopt it.
    page.updateRecordSidebarVisibility();
    ASSERT_TRUE (page.isSidebarShown());
    int filesShown = 0;
    page.onShowFilesRequested = [&filesShown] { ++filesShown; };
    pageWindow->click (page.getRecordSidebar().getShowFilesButton());
    EXPECT_EQ (filesShown, 1);
    EXPECT_TRUE (page.isSidebarShown());

    int tempoPitchShown = 0;
    page.getRecordSidebar().onTempoPitch = [&tempoPitchShown] (juce::Component*) { ++tempoPitchShown; };
    // Brings the buttons up to date after the callback was set, before the click on one of them.
    page.getRecordSidebar().updateButtonStates();
    pageWindow->click (page.getRecordSidebar().getTempoPitchButton());
    EXPECT_EQ (tempoPitchShown, 1);
    EXPECT_TRUE (page.isSidebarShown());

    ASSERT_NE (page.getRecordSidebar().getCloseButton(), nullptr);
    pageWindow->click (*page.getRecordSidebar().getCloseButton());
    EXPECT_FALSE (page.isSidebarShown());
    EXPECT_EQ (config.recordingSidebarState, 0);

    // With the shell's sidebar on every page the page's own stays hidden and no swipe starts.
    config.recordingSidebarAlwaysOn = true;
    config.recordingSidebarState = 1;
    // The stored state says open, yet the page's own sidebar stays hidden: the setting for every
    // page takes precedence over it.
    page.updateRecordSidebarVisibility();
    EXPECT_FALSE (page.isSidebarShown());
    swipe (60, false);
    EXPECT_FALSE (page.isSidebarShown());
    EXPECT_FALSE (hint->isVisible());
}

// updateLabels does more than show the setting. It also brings the stored transposition into its
// normal range, so the configuration itself changes.
TEST_F (TunerPageTest, TranspositionsAboveATritoneAreKeptAsTheFourthBelow)
{
    auto& config = AppState::getInstance()->config;
    config.transpose_note = 9;
    TunerPage page (ViewContext::program(), true);
    page.updateLabels();
    // 9 lies above 6 and is taken down an octave: 9 - 12 = -3. The label then names note 60 - 3 =
    // 57, an A.
    EXPECT_EQ (config.transpose_note, -3);
    EXPECT_EQ (tunerfeed::text (page, "transposeLabel"), juce::translate ("Transpose") + ": A");

    config.transpose_note = 6;
    page.updateLabels();
    EXPECT_EQ (config.transpose_note, 6) << "the tritone stays up";
}

TEST_F (TunerPageTest, HelpBubblesShowOnceEach)
{
    makeController();
    auto& page = showPage();

    // The mode tip comes 4 s after the page shows, then the tuner-type tip on the next show.
    const juce::uint32 t0 = 1000000;
    // The tips get their time as a parameter. With an invented clock the test can go to the exact
    // millisecond and needs no real waiting.
    page.scheduleHelpTips (t0);
    page.showDueHelpTips (t0 + 3999);
    EXPECT_TRUE (bubbles.isEmpty());
    page.showDueHelpTips (t0 + 4000);
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].startsWith ("This button allows for selection of the instrument mode"));
    EXPECT_TRUE (AppState::getInstance()->config.shown_mode_tip);

    // The first tip is marked as seen by now, so scheduling again makes the second one due, four
    // seconds after this call.
    page.scheduleHelpTips (t0 + 5000);
    page.showDueHelpTips (t0 + 9000);
    ASSERT_EQ (bubbles.size(), 2);
    EXPECT_TRUE (bubbles[1].startsWith ("Switch between the string tuner and target tuner"));

    page.scheduleHelpTips (t0 + 10000);
    page.showDueHelpTips (t0 + 20000);
    EXPECT_EQ (bubbles.size(), 2) << "both tips were seen";

    // The temperament button's first tap only explains it; the next one acts.
    pageWindow->click (page.getTemperamentButton());
    ASSERT_EQ (bubbles.size(), 3);
    EXPECT_TRUE (bubbles[2].startsWith ("This button toggles between Equal temperament"));
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
    pageWindow->click (page.getTemperamentButton());
    pagetest::pump (100);
    EXPECT_NE (page.getOpenCallOut(), nullptr);
    EXPECT_EQ (bubbles.size(), 3);

    // The box is closed while the page still exists. The pump after it lets the closing finish
    // before the test ends and the page goes.
    if (auto* box = page.getOpenCallOut())
        box->dismiss();

    pagetest::pump (100);
}

TEST_F (TunerPageTest, HelpTipsWaitWhileThePageIsHidden)
{
    makeController();
    TunerPage page (ViewContext::program(), true);
    page.setSize (480, 800);
    page.scheduleHelpTips (100);
    // 4900 ms have passed, so the tip is due; only the missing window holds it back. It must not
    // be marked as seen either, or the user would miss it for good.
    page.showDueHelpTips (5000);
    EXPECT_EQ (bubbles.size(), 0) << "a page not showing keeps the tip for later";
    EXPECT_FALSE (AppState::getInstance()->config.shown_mode_tip);
}

TEST_F (TunerPageTest, HelpTipsWaitWhileAPageCoversTheWindow)
{
    auto& bridge = makeController();
    // The handler keeps its own share of the flag, so the flag stays valid as long as the handler
    // exists, even past the end of this test.
    auto covered = std::make_shared<bool> (true);
    bridge.overlayShowingHandler = [covered] { return *covered; };
    auto& page = showPage();

    // Due under the start-up panel: neither drawn nor counted as seen, however long it covers.
    const juce::uint32 t0 = 3000000;
    page.scheduleHelpTips (t0);
    page.showDueHelpTips (t0 + 4000);
    page.showDueHelpTips (t0 + 60000);
    EXPECT_TRUE (bubbles.isEmpty());
    EXPECT_FALSE (AppState::getInstance()->config.shown_mode_tip);

    // The panel has gone: the next tick shows it, once.
    *covered = false;
    // No new scheduling is needed once the cover is gone. The waiting tip stays due and appears at
    // the next tick.
    page.showDueHelpTips (t0 + 60020);
    ASSERT_EQ (bubbles.size(), 1);
    EXPECT_TRUE (bubbles[0].startsWith ("This button allows for selection of the instrument mode"));
    EXPECT_TRUE (AppState::getInstance()->config.shown_mode_tip);
    page.showDueHelpTips (t0 + 60040);
    EXPECT_EQ (bubbles.size(), 1);
}

TEST_F (TunerPageTest, HelpBubblesPointAtTheirControls)
{
    auto& page = showPage();
    juce::Array<juce::Component*> targets;
    // Replaces the bubble display with a recorder, so the target component of each tip can be
    // checked without drawing anything.
    page.onBubbleMessage = [&targets] (const juce::String&, int, juce::Component* target, int width)
    {
        EXPECT_EQ (width, 100);
        targets.add (target);
    };

    const juce::uint32 t0 = 2000000;
    page.scheduleHelpTips (t0);
    page.showDueHelpTips (t0 + 4000);
    page.scheduleHelpTips (t0 + 5000);
    page.showDueHelpTips (t0 + 9000);
    pageWindow->click (page.getMetronomeButton());
    pageWindow->click (page.getTemperamentButton());

    // The order is that of the calls above: the two timed tips first, then the two buttons' own
    // explanations from their first click.
    EXPECT_EQ (targets, (juce::Array<juce::Component*> { &page.getModeButton(), &page.getTunerModeButton(),
                                                         &page.getMetronomeButton(), &page.getTemperamentButton() }));
}

TEST_F (TunerPageTest, LayoutFollowsTheAspectTheHeaderAndTheSidebar)
{
    auto& config = AppState::getInstance()->config;

    struct Case { int w, h; bool header, sidebar; bool portrait; int headerHeight; };
    const Case cases[] {
        { 500, 500, true,  false, false, 60 },   // square is landscape, 500 is not tall
        { 400, 501, true,  false, true,  72 },
        { 400, 500, true,  false, true,  60 },
        { 900, 520, true,  false, false, 72 },
        { 420, 720, true,  true,  true,  72 },
        { 420, 720, false, false, true,  72 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + (c.header ? " header" : "") + (c.sidebar ? " sidebar" : ""));
        // The page shows its own sidebar only when the shell does not show one everywhere, so the
        // two settings are set opposite to each other.
        config.recordingSidebarAlwaysOn = ! c.sidebar;
        config.recordingSidebarState = c.sidebar ? 1 : 0;
        TunerPage page (ViewContext::program(), c.header);
        // Called before the size is set, so that the layout already takes the sidebar into
        // account.
        page.updateRecordSidebarVisibility();
        page.setSize (c.w, c.h);

        const auto& m = page.getMetrics();
        EXPECT_EQ (m.portrait, c.portrait);
        EXPECT_EQ (m.headerHeight, c.headerHeight);
        const int inset = c.sidebar ? 44 : 0;
        EXPECT_EQ (m.inset, inset);

        const auto view = page.getOptionView().getBounds();
        const auto note = page.getPitchWheelArea();
        const auto reference = page.getTranspositionArea();
        EXPECT_GE (view.getX(), inset) << "nothing lies under the sidebar";

        if (c.portrait)
        {
            EXPECT_GE (note.getY(), (float) view.getBottom()) << "the readouts lie under the visual tuner";
            // The areas are in fractions of a pixel while the layout may round, so one pixel of
            // overlap is tolerated.
            EXPECT_LT (note.getRight(), reference.getX() + 1.0f) << "note name left of the reference text";
        }
        else
        {
            EXPECT_GE (note.getX(), (float) view.getRight()) << "the readouts lie beside the visual tuner";
            EXPECT_GT (view.getWidth(), (int) note.getWidth());
        }

        // The hand-placed controls keep their corners.
        EXPECT_EQ (page.getModeButton().getBounds().withPosition (0, 0), juce::Rectangle<int> (56, 48));
        // With its width of 56 the button ends 4 pixels from the right edge, the same margin the
        // reference button keeps on the left.
        EXPECT_EQ (page.getModeButton().getX(), c.w - 60);
        EXPECT_EQ (page.getPitchRefButton().getX(), inset + 4);
        EXPECT_EQ (page.getPitchRefButton().getY(), page.getModeButton().getY());
        // In portrait the button's 48 pixels end exactly at the top of the note name. In landscape
        // they end 10 pixels above the bottom of the page.
        EXPECT_EQ (page.getModeButton().getY(),
                   c.portrait ? page.findChildWithID ("noteNameLabel")->getY() - 48 : c.h - 58);
        EXPECT_EQ (page.getModeLabel().getBounds(), juce::Rectangle<int> (c.w - 60, page.getModeButton().getY() + 4, 56, 20));
        // The target sits inside the option view, while the smiley is placed in the page's
        // coordinates. The conversion lets it cover the target exactly.
        EXPECT_EQ (page.getSmiley().getBounds(),
                   page.getLocalArea (&page.getOptionView(), page.getOptionView().getTargetView().getBounds()));

        if (c.header)
        {
            EXPECT_EQ (page.getMetronomeButton().getHeight(), c.headerHeight);
            EXPECT_EQ (page.getMetronomeButton().getRight(), c.w);
            EXPECT_EQ (page.getTemperamentButton().getX(), inset);
            EXPECT_EQ (page.getTunerModeButton().getBounds(),
                       juce::Rectangle<int> (inset + 4, page.getTemperamentButton().getBottom() + (c.portrait ? 16 : 6), 48, 48));
            EXPECT_EQ (page.getShowPlayRecButton().getBounds(),
                       juce::Rectangle<int> (c.w - 52, page.getMetronomeButton().getBottom() + 8, 48, 48));
            EXPECT_EQ (page.getMixerHintShownBounds(),
                       juce::Rectangle<int> (c.w - 52, page.getTemperamentButton().getBottom() + 45, 48, 48));
            // Moved by 60, the hint's left edge goes from w - 52 to w + 8, which is fully outside
            // the page.
            EXPECT_EQ (page.getMixerHintRestBounds(), page.getMixerHintShownBounds().translated (60, 0));
            EXPECT_TRUE (page.getPracticeArea().contains (page.getStatsBar().getBounds().toFloat().getCentre()));
        }
        else
        {
            EXPECT_TRUE (page.getTunerModeButton().getBounds().isEmpty()) << "the tuner-mode button needs the header";
            EXPECT_TRUE (page.getMixerHintShownBounds().isEmpty());
        }
    }
}

TEST_F (TunerPageTest, TheCentreOfTheTargetShowsTheCentsOnlyWhenTheFaceDoesNotSpeakForItself)
{
    // The first two members describe the sound and the expected case, the next two the settings,
    // and centreShown whether the cents should appear in the middle of the target.
    struct Case { const char* name; double hz; bool thinking; bool volumeCentre; bool centreShown; };
    const Case cases[] {
        { "in tune: the face",                 440.0, true,  false, false },
        { "23 cents off: the thinking face",   446.0, true,  false, false },
        { "23 cents off without thinking",     446.0, false, false, true  },
        { "the level has the centre",          446.0, false, true,  false },
        { "8 cents off, below the thinking",   442.0, true,  false, true  },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& config = AppState::getInstance()->config;
        config = ZVConfig();
        config.show_thinking = c.thinking;
        config.show_target_volume_center = c.volumeCentre ? 1 : 0;
        TunerPage page (ViewContext::program(), true);
        page.setSize (420, 720);
        page.setVisible (true);
        tunerfeed::play (page, tunerfeed::tone (c.hz));

        auto& centre = page.getOptionView().getCentsOffsetLabel();
        EXPECT_EQ (centre.isVisible(), c.centreShown);
        EXPECT_EQ (centre.getText(), tunerfeed::text (page, "centsOffsetLabel")) << "the centre repeats the cents";
        EXPECT_TRUE (page.getOptionView().getLevelLabel().getText().endsWith (" dB"));
        // The pitch is a note number with 440 Hz at 69. For 446 Hz that is about 69.23, so a
        // tolerance of 0.2 still tells it from a plain A.
        EXPECT_NEAR (page.getLastPitch(), 12.0f * (float) std::log2 (c.hz / 440.0) + 69.0f, 0.2f);
    }

    // Silence hides it again.
    TunerPage page (ViewContext::program(), true);
    page.setSize (420, 720);
    // The other settings are those of the last case above, where the level does not take the
    // centre. With the thinking face off too, the sharp tone has to show its cents.
    AppState::getInstance()->config.show_thinking = false;
    tunerfeed::play (page, tunerfeed::tone (446.0, 2.0));
    ASSERT_TRUE (page.getOptionView().getCentsOffsetLabel().isVisible());
    tunerfeed::play (page, tunerfeed::tone (0.0, 1.0));
    EXPECT_FALSE (page.getOptionView().getCentsOffsetLabel().isVisible());
}

// The hint runs on real time, so the message loop is pumped for 2.5 s twice: the first covers the
// delay and the slide in, the second the stay and the slide out.
TEST_F (TunerPageTest, TheMixerHintSlidesInTwoSecondsAfterThePageShowsAndBackOut)
{
    auto& page = showPage();
    auto& hint = page.getMixerHint();
    // Makes sure the page gives the hint a place at all. With empty bounds the comparisons below
    // could not show any movement.
    ASSERT_FALSE (page.getMixerHintShownBounds().isEmpty());
    EXPECT_FALSE (hint.isVisible());

    pump (2500);
    EXPECT_TRUE (hint.isVisible());
    EXPECT_EQ (hint.getBounds(), page.getMixerHintShownBounds());
    pump (2500);
    EXPECT_EQ (hint.getBounds(), page.getMixerHintRestBounds());
    EXPECT_GE (hint.getX(), page.getWidth()) << "at rest it lies off the right edge";
}

TEST (TunerPageOwnContext, APageBuiltOverARecordOfItsOwnShowsAndFollowsOnlyThatRecord)
{
    // There is no fixture here, so the test starts the GUI framework itself. Declared first, it is
    // destroyed last, after the page and the record.
    juce::ScopedJuceInitialiser_GUI gui;
    auto& program = AppState::getInstance()->config;
    // The program's configuration is shared with all other tests in the process. It is copied here
    // and put back in the last line, because the test changes it on purpose.
    const auto savedProgram = program;
    program.reference_freq = 440.0;

    // Declared before the page, so the record outlives the page that reads from it and listens to
    // it.
    AppState record;   // no controller, no engines, no application
    record.config.reference_freq = 415.0;
    record.config.skill_mode_string = 2;
    record.config.damp_mode = 1;
    record.config.referenceDrones = { { { false, 2.0f }, { true, 5.0f }, { false, -3.0f } } };
    // Both intervals and switches differ from the record's, so a button that took its drone from
    // the wrong place would show it in its text or its state.
    program.referenceDrones = { { { true, 7.0f }, { false, 9.0f }, { true, 11.0f } } };

    TunerPage page (ViewContext (record), true);
    page.setSize (480, 800);
    const auto text = [&page] (const char* id) { return tunerfeed::text (page, id); };

    EXPECT_EQ (text ("aRefLabel"), "A = 415.0Hz");
    EXPECT_EQ (page.getModeLabel().getText(), juce::translate ("Strings"));
    EXPECT_EQ (page.getRangeLabel().getText(), juce::translate ("Ultra"));

    // The listening drones' buttons show the record's drones, not the program's.
    const std::pair<const char*, bool> drones[] = { { "+2", false }, { "+5", true }, { "-3", false } };
    // Each drone holds its switch and its interval in semitones. The second, on with 5.0, has to
    // appear as a lit button reading +5.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (page.getIntervalButton (i).getButtonText(), drones[i].first);
        EXPECT_EQ (page.getIntervalButton (i).getToggleState(), drones[i].second);
    }

    // Its own record's broadcasts refresh it; the program's settings and broadcasts do not.
    record.config.reference_freq = 432.0;
    // Sent by the record's own broadcaster. The later message from the program's broadcaster must
    // leave the label at 432, although the program's reference was changed just before it.
    record.pitchSettingsBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (text ("aRefLabel"), "A = 432.0Hz");

    program.reference_freq = 450.0;
    AppState::getInstance()->pitchSettingsBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (text ("aRefLabel"), "A = 432.0Hz");
    EXPECT_EQ (program.reference_freq, 450.0) << "the page writes nothing into the program's settings";

    program = savedProgram;
}
