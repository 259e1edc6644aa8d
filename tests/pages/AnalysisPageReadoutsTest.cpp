// The analysis page's live read-outs, fed by the real tuner engine with generated tones.

#include "AnalysisPageFixture.h"
#include "SteadyRepaintMeter.h"
#include "TunerPageFeed.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/tuner/PitchStatsHandler.h"

#include <cmath>
#include <vector>

namespace
{
    // The tests compare these two for exact equality with a label's text colour, alpha included,
    // so they have to match the page's own values bit for bit.
    const juce::Colour inTuneColour { 0xff00ff33 }, noPitchColour { 0xff666666 };

    // Returns one mono buffer with the tone first and zeros after it: 440 Hz with 2.0 and 1.5 s
    // gives 3.5 s of audio whose last 1.5 s are silent.
    juce::AudioBuffer<float> toneThenSilence (double hz, double toneSeconds, double silenceSeconds)
    {
        const auto t = tunerfeed::tone (hz, toneSeconds);
        const int silence = (int) (silenceSeconds * tunerfeed::sampleRate);
        juce::AudioBuffer<float> b (1, t.getNumSamples() + silence);
        // A new AudioBuffer holds undefined samples and the copy below fills just the tone's part,
        // so without this the "silence" would be whatever lay in memory.
        b.clear();
        b.copyFrom (0, 0, t, 0, 0, t.getNumSamples());
        return b;
    }

    juce::Colour textColour (juce::Label& label)  { return label.findColour (juce::Label::textColourId); }

    /** Takes the finished tuning groups, as the statistics store does for the live tuner (the
        tuner counts its groups only while someone takes them). */
    struct GroupSink final : QuorAudio::PitchStatsHandler
    {
        // Empty on purpose: being registered as the taker is enough to keep the tuner counting,
        // and the statistics labels read their values elsewhere.
        void handlePitchStats (QuorAudio::TuneGroupRecord&) override {}
    };

    class AnalysisPageReadouts : public analysispage::PageFixture
    {
    protected:
        // Handed to the feed by address in play, so it is a fixture member and outlives each feed
        // of the test.
        GroupSink groups;

        /** Plays the input through a live tuner in AppState and runs the read-outs of the
            configured style every 50 ms of audio, then afterTick with the tick's first frame. */
        template <typename AfterTick>
        void play (AnalysisPage& page, const juce::AudioBuffer<float>& input, AfterTick&& afterTick)
        {
            tunerfeed::feedLiveTuner (input, [&] { tick (page); }, afterTick, &groups);
        }

        void play (AnalysisPage& page, const juce::AudioBuffer<float>& input)
        {
            play (page, input, [] (int) {});
        }

        void tick (AnalysisPage& page)
        {
            // Every style but 2 takes the target branch, 0 included. A test of the None style
            // therefore can't go through play, which would run a read-out that the page itself
            // leaves out.
            if (config().analysis_page_tuner_style == 2)
                page.updateBarReadouts();
            else
                page.updateTargetReadouts();
        }

        // Parses the number at the start of the label's text, sign included. Text without a
        // leading number reads as 0.
        static float centsShown (AnalysisPage& page)  { return page.getCentsOffsetLabel().getText().getFloatValue(); }
    };
}

TEST_F (AnalysisPageReadouts, WithoutALiveTunerNothingChanges)
{
    auto& page = showPage();
    // The starting texts are taken from the page instead of being written here, so the test holds
    // whatever a fresh page shows.
    const auto name = page.getNoteNameLabel().getText(), hertz = page.getHertzLabel().getText();
    const auto level = page.getTunerOptionView().getLevelLabel().getText();
    const auto time = page.getTimeCounterLabel().getText();

    // Both update methods run in both styles, so each is also called while the other style is
    // configured. With no live tuner each has to leave the page as it was.
    for (int style : { 1, 2 })
    {
        config().analysis_page_tuner_style = style;
        page.updateTargetReadouts();
        page.updateBarReadouts();
    }

    EXPECT_EQ (page.getNoteNameLabel().getText(), name);
    EXPECT_EQ (page.getHertzLabel().getText(), hertz);
    EXPECT_EQ (page.getTunerOptionView().getLevelLabel().getText(), level);
    EXPECT_EQ (page.getTimeCounterLabel().getText(), time);
    EXPECT_EQ (page.getLastShownNote(), 0.0f);
    EXPECT_FALSE (page.isShowingInTune());
}

TEST_F (AnalysisPageReadouts, TonesShowTheirNoteCentsFrequencyAndInTuneColour)
{
    // The cents follow from 1200 x log2 (hz / note frequency): 446 Hz against A4 gives 1200 x log2
    // (446 / 440) = 23.4, and 445.11 Hz gives 20.0. Three rows share that last tone, so the
    // differing verdicts come from style and mode alone.
    struct Case { double hz; int style, mode; int note; float cents; const char* hertz; bool inTune; };
    const Case cases[] = {
        { 440.0,  1, 0, 69, 0.0f,  "440.0 Hz", true },
        { 440.0,  2, 0, 69, 0.0f,  "440.0 Hz", true },
        { 446.0,  1, 0, 69, 23.4f, "446.0 Hz", false },
        { 446.0,  2, 0, 69, 23.4f, "446.0 Hz", false },
        { 82.41,  1, 0, 40, 0.0f,  "82.4 Hz",  true },
        // Voice is judged with its own wide range in the bar style too, not the wind range.
        { 445.11, 2, 2, 69, 20.0f, "445.1 Hz", true },
        { 445.11, 2, 0, 69, 20.0f, "445.1 Hz", false },
        { 445.11, 1, 2, 69, 20.0f, "445.1 Hz", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.hz) + " Hz, style " + juce::String (c.style) + ", mode " + juce::String (c.mode));
        // Replaces the whole configuration, so it has to come before the two settings below; it
        // also drops what the previous case had set.
        config() = ZVConfig();
        config().analysis_page_tuner_style = c.style;
        config().damp_mode = c.mode;
        auto& page = showPage();
        play (page, tunerfeed::tone (c.hz, 3.0));

        EXPECT_EQ (page.getNoteNameLabel().getText(), QuorAudio::getNoteName (c.note, false, 0, 0));
        // Octaves start at C with note 60 in octave 4: note 69 gives 69 / 12 - 1 = 4 and note 40
        // gives 40 / 12 - 1 = 2, both by integer division.
        EXPECT_EQ (page.getOctaveNumLabel().getText(), juce::String (c.note / 12 - 1));
        EXPECT_NEAR (centsShown (page), c.cents, 0.35f) << page.getCentsOffsetLabel().getText();
        EXPECT_EQ (page.getHertzLabel().getText().trim(), c.hertz);
        EXPECT_EQ (page.isShowingInTune(), c.inTune);
        // Comparing two booleans checks both directions: the colour must be there when in tune and
        // must be absent when not.
        EXPECT_EQ (textColour (page.getNoteNameLabel()) == inTuneColour, c.inTune);
        EXPECT_EQ (textColour (page.getCentsOffsetLabel()) == inTuneColour, c.inTune);
    }
}

TEST_F (AnalysisPageReadouts, SilenceGoesToTheNoPitchColourAndTheIdleView)
{
    for (int style : { 1, 2 })
    {
        SCOPED_TRACE ("style " + juce::String (style));
        config().analysis_page_tuner_style = style;
        auto& page = showPage();
        auto& options = page.getTunerOptionView();
        // Starts as true, so the check below fails if the callback never meets the frame it waits
        // for.
        bool heardIdle = true;
        play (page, toneThenSilence (440.0, 2.0, 1.5), [&] (int frame)
        {
            // Picks the last tick that lies wholly in the tone: with 50 ms ticks it starts at 1.95
            // s of the 2 s. The match is exact, so it relies on 2 s being a whole number of ticks.
            if (frame == 2 * (int) tunerfeed::sampleRate - tunerfeed::tickFrames)
                heardIdle = style == 2 ? options.getTunerBar().idle : options.getTargetView().idle;
        });

        EXPECT_FALSE (heardIdle) << "the tone left the idle view";
        // By now 1.5 s of silence have passed, and the view of the configured style must have gone
        // back to idle by itself.
        EXPECT_TRUE (style == 2 ? options.getTunerBar().idle : options.getTargetView().idle);
        EXPECT_FALSE (page.isShowingInTune());
        EXPECT_EQ (textColour (page.getNoteNameLabel()), noPitchColour);
        EXPECT_EQ (textColour (page.getCentsOffsetLabel()), noPitchColour);
        EXPECT_EQ (textColour (page.getHertzLabel()), noPitchColour);
    }
}

TEST_F (AnalysisPageReadouts, TheLevelLabelShowsTheOffsetLevel)
{
    struct Case { int style; bool autogain; const char* text; };
    // All four cases get the same input, so the step from 14 dB to 7 dB comes from the autogain
    // setting, and both styles must print the same text.
    for (const auto c : { Case { 1, false, "14 dB" }, Case { 1, true, "7 dB" }, Case { 2, false, "14 dB" }, Case { 2, true, "7 dB" } })
    {
        SCOPED_TRACE ("style " + juce::String (c.style) + (c.autogain ? ", autogain" : ""));
        config().analysis_page_tuner_style = c.style;
        config().allow_autogain_newer = c.autogain;
        auto& page = showPage();
        play (page, tunerfeed::tone (0.0, 0.5));
        EXPECT_EQ (page.getTunerOptionView().getLevelLabel().getText(), c.text);
    }
}

TEST_F (AnalysisPageReadouts, AKeyRelativeNotationNamesTheNoteFromTheKey)
{
    // Key A (9) in a key-relative notation shifts by -3: a sounding C4 is named as note 63.
    config().notation_type = 7;
    // Notation and key are set before the page is shown. 261.63 Hz is note 60, and taking away the
    // shift of -3 gives the 63 expected below.
    config().key_note = 9.0f;
    auto& page = showPage();
    play (page, tunerfeed::tone (261.63, 3.0));

    EXPECT_NEAR (page.getLastShownNote(), 63.0f, 0.2f);
    EXPECT_EQ (page.getNoteNameLabel().getText(), QuorAudio::getNoteName (63, false, 7, 0));
    // 63 / 12 - 1 is still 4, so the shifted name stays in the octave of the sounding C4.
    EXPECT_EQ (page.getOctaveNumLabel().getText(), "4");
}

TEST_F (AnalysisPageReadouts, TheStatisticsShowOnlyForAGroupOverEightTenthsOfASecond)
{
    // The unit is the text's ending and differs by style, " s" or " sec". It isn't read in the
    // rows that expect nothing to show.
    struct Case { int style; double seconds; bool shown; const char* unit; };
    const Case cases[] = { { 1, 0.7, false, "" }, { 1, 3.0, true, " s" }, { 2, 0.7, false, "" }, { 2, 3.0, true, " sec" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("style " + juce::String (c.style) + ", " + juce::String (c.seconds) + " s");
        config().analysis_page_tuner_style = c.style;
        auto& page = showPage();
        play (page, tunerfeed::tone (440.0, c.seconds));
        auto& duration = page.getTotalDurationLabel();

        // Shown means an alpha of exactly 1; a label that is merely dimmed counts as not shown.
        EXPECT_EQ (duration.getAlpha() == 1.0f, c.shown);

        if (c.shown)
        {
            EXPECT_TRUE (duration.getText().endsWith (c.unit)) << duration.getText();
            // getIntValue reads the leading whole seconds, so a 3 s tone has to count for at least
            // one.
            EXPECT_GE (duration.getText().getIntValue(), 1);
        }
    }
}

TEST_F (AnalysisPageReadouts, TheWheelTurnsToThePitchClassAlsoBelowNoteZero)
{
    // A4 is pitch class 9; transposed down 100 it is note -31, class 5; up 5 it is class 2.
    struct Case { int transpose; float degrees; };
    // The transposition is subtracted and each class takes 30 degrees: 69 - 100 = -31, which lies
    // 5 above -36, gives 150; 69 + 5 = 74 is class 2 and gives 60. C++'s % yields -7 for -31, so a
    // negative note needs wrapping upwards.
    for (const auto c : { Case { 0, 270.0f }, Case { 100, 150.0f }, Case { -5, 60.0f } })
    {
        SCOPED_TRACE ("transpose " + juce::String (c.transpose));
        config().transpose_note = c.transpose;
        auto& page = showPage();
        play (page, tunerfeed::tone (440.0, 2.0));

        const auto t = page.getTunerOptionView().getWheelMask().getTransform();
        // A rotation holds its cosine in mat00 and its sine in mat10. atan2 answers between -180
        // and 180 degrees, so 270 arrives as -90 and is lifted by a full turn. A case near 0
        // degrees would need a comparison that wraps.
        auto degrees = juce::radiansToDegrees (std::atan2 (t.mat10, t.mat00));
        if (degrees < 0.0f)
            degrees += 360.0f;

        EXPECT_NEAR (degrees, c.degrees, 1.0f);

        // Turned about its own middle, it stays over the wheel it marks.
        auto& mask = page.getTunerOptionView().getWheelMask();
        // getBoundsInParent includes the transform while getBounds doesn't. It gives the
        // whole-pixel box around the turned mask, hence the tolerance of 1.5 pixels.
        const auto turnedCentre = mask.getBoundsInParent().toFloat().getCentre();
        const auto wheelCentre = page.getTunerOptionView().getToneWheel().getBounds().toFloat().getCentre();
        EXPECT_LT (turnedCentre.getDistanceFrom (wheelCentre), 1.5f) << mask.getBoundsInParent().toString();
    }
}

TEST_F (AnalysisPageReadouts, TheStyleNoneRunsNoReadoutOnThePageTimer)
{
    struct Case { int style; bool named; };
    for (const auto c : { Case { 0, false }, Case { 1, true } })
    {
        SCOPED_TRACE ("style " + juce::String (c.style));
        config().analysis_page_tuner_style = c.style;
        auto& page = showPage();
        // A text no read-out writes: if "A" is there at the end, a read-out ran.
        page.getNoteNameLabel().setText ("?", juce::dontSendNotification);

        auto* state = AppState::getInstance();
        auto tuner = tunerfeed::makeTuner (state->config, state->temperamentStore);
        // AppState gets a plain pointer while the local keeps ownership, so it has to be set back
        // to null before this round ends and the tuner is destroyed.
        state->liveTuner = tuner.get();
        // The tick callback is empty, so no read-out runs during the feed and the label still says
        // "?" when the message loop starts.
        tunerfeed::feedBlocks (*tuner, tunerfeed::tone (440.0, 2.0), [] (int) {});

        // The page's own timer takes the steady note.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        state->liveTuner = nullptr;

        EXPECT_EQ (page.getNoteNameLabel().getText() == "A", c.named) << page.getNoteNameLabel().getText();
    }
}

TEST_F (AnalysisPageReadouts, WithoutATunerTheReadoutsHideAndComeBackWithAStyle)
{
    // No tick updates them in the None style: shown, they would keep their first texts
    // ("B#4 -47.2") beside a plot of another note.
    config().use_custom_temperament = true;
    config().analysis_page_tuner_style = 0;
    auto& page = showPage (1000, 760, true, true, false);
    const auto readouts = [&page]
    {
        return std::vector<juce::Label*> { &page.getNoteNameLabel(), &page.getOctaveNumLabel(), &page.getCentsOffsetLabel(),
                                           &page.getHertzLabel() };
    };

    for (auto* l : readouts())
        EXPECT_FALSE (l->isVisible()) << l->getName();
    EXPECT_FALSE (page.findChildWithID ("equalCentsOffsetLabel")->isVisible()) << "the tempered page's cET";

    for (int style : { 1, 2 })
    {
        SCOPED_TRACE ("style " + juce::String (style));
        config().analysis_page_tuner_style = style;
        // The page stays the same through the whole test, so updateControls has to carry a changed
        // style over to labels that already exist.
        page.updateControls();
        play (page, tunerfeed::tone (440.0, 1.5));

        for (auto* l : readouts())
            EXPECT_TRUE (l->isVisible()) << l->getName();

        EXPECT_EQ (page.getNoteNameLabel().getText(), "A");
        EXPECT_NEAR (page.getHertzLabel().getText().getFloatValue(), 440.0f, 0.5f);

        // Going back to None within the round makes the second style start from hidden labels too,
        // and checks hiding after real use.
        config().analysis_page_tuner_style = 0;
        page.updateControls();

        for (auto* l : readouts())
            EXPECT_FALSE (l->isVisible()) << l->getName();
        EXPECT_FALSE (page.findChildWithID ("equalCentsOffsetLabel")->isVisible());
    }
}

TEST_F (AnalysisPageReadouts, ASteadyToneDoesNotRepaintTheSteadyLabels)
{
    for (int style : { 1, 2 })
    {
        SCOPED_TRACE ("style " + juce::String (style));
        config().analysis_page_tuner_style = style;
        auto& page = showPage();
        // The two labels end at x = 180 and the tuner view starts at x = 300, so a repaint that
        // stays within the view can't touch the labels' union.
        page.getNoteNameLabel().setBounds (20, 20, 120, 70);
        page.getOctaveNumLabel().setBounds (140, 40, 40, 40);
        page.getTunerOptionView().setBounds (300, 20, 400, 400);
        const auto steady = page.getNoteNameLabel().getBounds().getUnion (page.getOctaveNumLabel().getBounds());
        // The meter is given the frame at 2 s. The 4 s tone leaves 40 ticks of 50 ms after it,
        // above the 30 asked for below.
        pagetest::SteadyRepaintMeter meter (page, page.getTunerOptionView().getBounds(), (int) (2.0 * tunerfeed::sampleRate));
        int repaintedTicks = 0, colourChanges = 0;
        auto colour = textColour (page.getNoteNameLabel());

        play (page, tunerfeed::tone (440.0, 4.0), [&] (int frame)
        {
            const bool steadyTick = meter.tick (frame);

            // Changes are counted over the whole tone, its start included, so the limit of 2
            // leaves room for the way from the first colour to the in-tune one.
            if (textColour (page.getNoteNameLabel()) != colour)
            {
                colour = textColour (page.getNoteNameLabel());
                ++colourChanges;
            }

            if (steadyTick && meter.lastAsked.intersects (steady))
                ++repaintedTicks;
        });

        // Without enough steady ticks the zero expected for repaintedTicks would say nothing.
        EXPECT_GT (meter.steadyTicks, 30);
        EXPECT_TRUE (page.isShowingInTune());
        EXPECT_EQ (repaintedTicks, 0);
        EXPECT_LE (colourChanges, 2) << "colours change on transitions only";
        // The bar repaints itself for its onset marker on every tick; the target view and its wheel
        // repaint only the strips that move.
        if (style == 1)
        {
            EXPECT_LT (meter.mostOfTheView, meter.viewPixels() / 4)
                << "one repaint took " << meter.mostOfTheView << " of the tuner's " << meter.viewPixels() << " pixels";
        }
    }
}
