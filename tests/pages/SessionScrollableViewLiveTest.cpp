// The session view's live read-out over the real live tuner, fed generated and sung tones on
// the test's own application record: the note and cents on the pitch bar, the idle look in
// silence, the current tuning group's statistics, a tempered target, and the bar's in-tune
// range and the tuner's set-up for each instrument mode.

#include "PageTestWindow.h"
#include "TunerPageFeed.h"
#include "app/ActionBridge.h"
#include "app/stats/StatsManager.h"
#include "gallery/SungNotes.h"
#include "pages/common/TunerReadout.h"
#include "pages/stats/SessionScrollableView.h"
#include "support/TestScratch.h"
#include "widgets/PitchRangeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// play() counts ticks in frames of audio rather than in wall-clock time, so the number of
// read-outs depends only on the input's length and not on the machine's speed.
constexpr int tickFrames = 1440;   // 30 ms at 48 kHz, the view's timer 0
const juce::String cent (juce::CharPointer_UTF8 ("\xc2\xa2"));

double hzOf (double midiNote, double cents = 0.0)
{
    return 440.0 * std::pow (2.0, (midiNote + cents / 100.0 - 69.0) / 12.0);
}

juce::AudioBuffer<float> sung (double midiNote, double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * tunerfeed::sampleRate) + 4800);
    // The buffer is 4800 frames longer than the note. A new AudioBuffer's samples are not
    // initialised, so it is cleared before the note is put in.
    b.clear();
    sungnotes::addNote (b, 0, midiNote, tunerfeed::sampleRate, seconds, 0.1);
    return b;
}

// Runs a live view over a real tuner with all state in the fixture's own AppState. A test sets the
// configuration, calls makeView() and then play(), which makes the tuner from that configuration
// if there is none, feeds it and ticks the view by hand. A test that changes the configuration
// between cases drops the tuner first, as an existing one would be used again with its old set-up.
class SessionLiveReadout : public ::testing::Test
{
protected:
    SessionLiveReadout()
    {
        state.temperamentStore = &temperaments;
    }

    ~SessionLiveReadout() override
    {
        // The view goes before the controller and the tuner it reads.
        view.reset();
        // The state holds plain pointers to objects the fixture owns, so each pointer is cleared
        // before its object goes. The bridge was built on the state and is deleted while the state
        // still exists.
        state.actionBridge = nullptr;
        bridge.reset();
        state.liveTuner = nullptr;
        state.temperamentStore = nullptr;
    }

    ZVConfig& config()  { return state.config; }

    /** The live tuner, set up from the configuration as the controller sets it up; it hands
        its tuning groups to a real statistics store (it counts them only while one takes them). */
    QuorAudio::AudioTuner& makeTuner()
    {
        // The statistics store is made once per test and shared by all tuners made afterwards. Its
        // folder is emptied first, so that groups from an earlier run cannot be counted.
        if (groups == nullptr)
        {
            const auto folder = zvtest::testScratch().getChildFile ("session-live");
            folder.deleteRecursively();
            folder.createDirectory();
            groups = std::make_unique<StatsManager> (StatsManager::Threading::direct);
            groups->setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString());
        }

        // The assignment deletes the previous tuner, so a reference returned by an earlier call is
        // dead unless the test has moved that tuner out of the member first.
        tuner = tunerfeed::makeTuner (state.config, &temperaments);
        tuner->statsHandler = groups.get();
        state.liveTuner = tuner.get();
        return *tuner;
    }

    /** A controller (without engines) that the view's set-up talks to. */
    void makeController()
    {
        bridge = std::make_unique<ActionBridge> (state);
        state.actionBridge = bridge.get();
    }

    /** The running session's view as the page shows it, laid out for its width. */
    SessionScrollableView& makeView()
    {
        // The range is a fixed minute and the view's clock stands at its end, so nothing here
        // depends on the real time of day.
        view = std::make_unique<SessionScrollableView> (ViewContext (state), SessionTimeRange { 1.0e9, 1.0e9 + 60.0 },
                                                        &eventId, true, [] { return 1.0e9 + 60.0; });
        // The view is made live before it is laid out, because the live items are shown only in
        // that mode and the layout has to find them visible.
        view->setLive (true);
        view->setSize (600, 900);
        view->updateLayout (600);
        return *view;
    }

    /** Plays the input into the live tuner (made on first use), the view taking a read-out
        every 30 ms of audio as its timer does, and once more after the last block. */
    void play (const juce::AudioBuffer<float>& input)
    {
        if (tuner == nullptr)
            makeTuner();

        // The next tick moves on by a fixed step from the last due frame, not from the block that
        // triggered it, so late blocks do not add up to a drift. With blocks of 512 frames, for
        // example, ticks would fall on the blocks at 1536, 3072 and 4608, for the due frames 1440,
        // 2880 and 4320.
        int nextTick = tickFrames;
        tunerfeed::feedBlocks (*tuner, input, [&] (int first)
        {
            if (first >= nextTick)
            {
                view->updateLiveReadout();
                nextTick += tickFrames;
            }
        });

        // Input still waiting in the tuner is worked off before the last read-out, so the checks
        // after play() see the whole input.
        tuner->processWaitingInput();
        view->updateLiveReadout();
    }

    PitchTunerBar& bar()        { return view->getLivePitchBar(); }
    juce::String centsLabel()   { return view->getLiveCentsLabel().getText(); }

    // Components need JUCE's message manager, so this comes first among the members: it is set up
    // before them and destroyed after them.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    TemperamentStore temperaments;
    std::unique_ptr<ActionBridge> bridge;
    std::unique_ptr<StatsManager> groups;
    std::unique_ptr<QuorAudio::AudioTuner> tuner;
    // The view is given this variable's address, so it has to outlive the view. Zero means that
    // the view shows its range and no timed event.
    std::int64_t eventId = 0;
    std::unique_ptr<SessionScrollableView> view;
};

TEST_F (SessionLiveReadout, ASteadyA4ReadsNote69AndNoCents)
{
    makeView();
    play (tunerfeed::tone (440.0, 2.0));

    EXPECT_FALSE (bar().idle);
    ASSERT_TRUE (bar().noteNumber.has_value());
    EXPECT_EQ (*bar().noteNumber, 69);
    EXPECT_NEAR (bar().pitchOffset, 0.0f, 1.0f);
    EXPECT_NEAR (bar().onsetOffset, 0.0f, 2.0f) << "the onset of a steady tone is the tone";
    // The text is a stricter check than the tolerance above: to read 0 the offset has to round to
    // 0, so it must lie within half a cent of the note.
    EXPECT_EQ (centsLabel(), "0 " + cent);
    EXPECT_TRUE (bar().getIndicator().isVisible());
}

TEST_F (SessionLiveReadout, TonesOffTheirNoteReadTheirCentsAndTheShownNote)
{
    struct Case
    {
        const char* name;
        double note, cents;
        // The shown note is the sounding note minus this value: a sounding 69 with -2 is shown as
        // 71. The cents are not affected.
        int transpose;
        bool sung;
        int shownNote;
    };

    const Case cases[] {
        { "A4 20 cents sharp",      69.0,  20.0,  0, false, 69 },
        { "E3 15 cents flat",       52.0, -15.0,  0, false, 52 },
        { "C6 35 cents sharp",      84.0,  35.0,  0, false, 84 },
        { "B-flat instrument's A",  69.0,   0.0, -2, false, 71 },
        { "sung G4 10 cents flat",  67.0, -10.0,  0, true,  67 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from default settings, so that no transposition is carried over.
        // Dropping the tuner then makes play() build one from the new settings.
        config() = ZVConfig();
        config().transpose_note = c.transpose;
        tuner.reset();
        makeView();

        // The sung note takes its cents as a fraction of a note number: 67 and -10 cents become
        // 66.9. A plain tone takes them through hzOf().
        play (c.sung ? sung (c.note + c.cents / 100.0, 2.0) : tunerfeed::tone (hzOf (c.note, c.cents), 2.0));

        ASSERT_TRUE (bar().noteNumber.has_value());
        EXPECT_EQ (*bar().noteNumber, c.shownNote);
        EXPECT_NEAR (bar().pitchOffset, (float) c.cents, 1.5f);
        EXPECT_NEAR (bar().onsetOffset, (float) c.cents, 3.0f);
        // The label has to agree exactly with the bar's own offset, rounded to the nearest cent.
        // The next check ties the number to the tone that was played: getIntValue() reads the
        // leading number, so a text of -15 with its cent sign gives -15.
        EXPECT_EQ (centsLabel(), juce::String ((int) std::lrint (bar().pitchOffset)) + " " + cent);
        EXPECT_NEAR (centsLabel().getIntValue(), c.cents, 1.5);

        // An exact tone may read a hair to either side of zero, so the side is checked only where
        // the case has an offset.
        if (c.cents != 0.0)
        {
            EXPECT_EQ (bar().pitchOffset > 0.0f, c.cents > 0.0) << "the indicator's side";
        }
    }
}

TEST_F (SessionLiveReadout, SilenceMakesTheBarIdleAndANoteWakesIt)
{
    makeView();
    EXPECT_FALSE (bar().idle) << "made active, so that the first silent tick lays out the idle look";

    // A tone of 0 Hz serves as silence. All three inputs of this test go through the same tuner
    // and view, so each step starts from what the previous one left behind.
    play (tunerfeed::tone (0.0, 0.5));
    EXPECT_TRUE (bar().idle);
    EXPECT_FALSE (bar().getIndicator().isVisible());
    EXPECT_FALSE (bar().noteNumber.has_value()) << "nothing was heard yet";

    play (tunerfeed::tone (hzOf (62.0), 1.5));
    EXPECT_FALSE (bar().idle);
    EXPECT_TRUE (bar().getIndicator().isVisible());
    EXPECT_EQ (bar().noteNumber.value_or (0), 62);
    // Kept to show that the silence below leaves the text as it was, along with the note number.
    const auto heardCents = centsLabel();

    play (tunerfeed::tone (0.0, 1.0));
    EXPECT_TRUE (bar().idle);
    EXPECT_FALSE (bar().getIndicator().isVisible());
    EXPECT_EQ (bar().noteNumber.value_or (0), 62) << "the last note stays in the dimmed bar";
    EXPECT_EQ (centsLabel(), heardCents);
}

TEST_F (SessionLiveReadout, TheGroupStatisticsShowOnlyWhenAskedForAndOnceTheGroupLasts)
{
    struct Case
    {
        const char* name;
        bool showPercent;
        double seconds;
        bool shown;
    };

    const Case cases[] {
        { "a held note",                 true,  3.0, true  },
        { "percentages switched off",    false, 3.0, false },
        { "a group of under 0.8 s",      true,  0.6, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        config().show_percent_intune = c.showPercent;
        tuner.reset();
        makeView();
        play (tunerfeed::tone (440.0, c.seconds));

        // This is checked for the hidden cases too, so that their empty statistics cannot come
        // from a tone the tuner failed to hear.
        EXPECT_EQ (bar().noteNumber.value_or (0), 69) << "the note was taken";
        // No audio is fed after the view's last read-out, so reading the tuner again gives the
        // same figures the view had, and they can be compared exactly.
        const auto fields = TunerFields::read (*tuner);
        auto& stats = view->getLiveStatsBar();

        if (c.shown)
        {
            // The length is a sample count over the sample rate: 144000 samples at 48000 Hz make 3
            // s. The label shows whole seconds, rounded to the nearest.
            const double groupSeconds = fields.groupSamples / fields.sampleRate;
            ASSERT_GT (groupSeconds, 0.8);
            EXPECT_EQ (view->getLiveSecondsLabel().getText(),
                       juce::String ((int) std::lrint (groupSeconds)) + " " + juce::translate ("sec"));
            EXPECT_FLOAT_EQ (stats.inTuneRatio, fields.groupInTune);
            EXPECT_FLOAT_EQ (stats.outOfTuneRatio, fields.groupNear);
            EXPECT_FLOAT_EQ (stats.farOutRatio, fields.groupFar);
            EXPECT_GT (stats.inTuneRatio, 0.5f) << "an exact tone is mostly in tune";
            EXPECT_TRUE (stats.showPercentages);
        }
        else
        {
            EXPECT_EQ (view->getLiveSecondsLabel().getText(), "");
            EXPECT_EQ (stats.inTuneRatio + stats.outOfTuneRatio + stats.farOutRatio, 0.0f);
        }
    }
}

TEST_F (SessionLiveReadout, ATemperedTargetMovesTheCents)
{
    // Quarter-comma meantone from C lowers A by 10.3 cents, so a 440 Hz A reads 10.3 sharp;
    // from A itself A stays where it is.
    struct Case
    {
        const char* name;
        bool tempered;
        // A key of -1 leaves the choice to the default root. In the second case the key 60 wins
        // over the default root 69, which would otherwise give 0 cents.
        float key, defaultRoot;
        float cents;
    };

    const Case cases[] {
        { "equal temperament",              false, 60.0f, 60.0f,  0.0f },
        { "meantone from C",                true,  60.0f, 69.0f, 10.3f },
        { "meantone from the default root", true,  -1.0f, 60.0f, 10.3f },
        { "meantone from A by default",     true,  -1.0f, 69.0f,  0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The temperament is selected in every case, including equal temperament, where only the
        // switch below keeps it from being used. The 10.3 cents come from three fifths of about
        // 696.58 cents, C to G to D to A: less an octave they make 889.7, against 900 in equal
        // temperament.
        ASSERT_TRUE (temperaments.selectTemperament ("Meantone 1/4 Comma"));
        temperaments.setDefaultRoot (c.defaultRoot);
        config().use_custom_temperament = c.tempered;
        config().key_note = c.key;
        tuner.reset();
        makeView();
        play (tunerfeed::tone (440.0, 2.0));

        EXPECT_EQ (bar().noteNumber.value_or (0), 69);
        EXPECT_NEAR (bar().pitchOffset, c.cents, 1.0f);
        EXPECT_NEAR (bar().onsetOffset, c.cents, 2.0f);
        // The label needs a closer match than the bar: 10.3 is shown as 10, so the measured offset
        // has to lie between 9.5 and 10.5.
        EXPECT_EQ (centsLabel(), juce::String ((int) std::lrint (c.cents)) + " " + cent);
    }
}

TEST_F (SessionLiveReadout, TheBarAndTheTunerTakeTheRangeOfTheInstrumentMode)
{
    struct Case
    {
        int mode;
        int range;      // the mode's own in-tune range setting
        int damping;    // the mode's own damping setting
        float inTune;   // the mode's in-tune cents at that range, made distinct below
    };

    const Case cases[] {
        { 0, 1, 0,  4.25f },   // wind
        { 1, 2, 1,  6.5f  },   // strings
        { 2, 3, 2, 12.75f },   // voice
    };

    for (const bool withController : { true, false })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("mode " + juce::String (c.mode) + (withController ? " with a controller" : " alone"));
            // The old view goes first, since makeTuner() below deletes the tuner it reads and the
            // controller is deleted here.
            view.reset();
            state.actionBridge = nullptr;
            bridge.reset();

            auto& cfg = config();
            cfg = ZVConfig();
            cfg.damp_mode = c.mode;
            // Each mode gets its own range, and only that range's slot in its own limits is
            // changed: wind 1, strings 2, voice 3. Reading another mode's setting or another slot
            // would then give a different number of cents.
            cfg.skill_mode = 1;
            cfg.skill_mode_string = 2;
            cfg.skill_mode_voice = 3;
            cfg.wind_damp_mode = 0;
            cfg.string_damp_mode = 1;
            cfg.voice_damp_mode = 2;
            cfg.windInTuneLimits[1] = 4.25f;
            cfg.stringInTuneLimits[2] = 6.5f;
            cfg.voiceInTuneLimits[3] = 12.75f;
            cfg.timbre_limit = 6.5f;
            cfg.show_keyboard_onsets = false;

            // The tuner starts in another mode, so that the set-up shows.
            cfg.damp_mode = (c.mode + 1) % 3;
            // The tuner is built while the configuration names the next mode, 2 being followed by
            // 0, and the case's mode is put back before the view is made. A tuner found in the
            // case's mode can therefore only have been moved there by the view's set-up.
            auto& live = makeTuner();
            cfg.damp_mode = c.mode;

            if (withController)
                makeController();

            makeView();
            const auto& b = bar();
            EXPECT_EQ (b.displayMode, c.range);
            EXPECT_FLOAT_EQ (b.inTuneRanges[(size_t) PitchRangeTable::slotForRange (c.range)], c.inTune);
            EXPECT_FLOAT_EQ (b.timbreLimit, 6.5f);
            EXPECT_FALSE (b.showOnsets);
            EXPECT_TRUE (view->getGridViewButton().getToggleState());
            EXPECT_FALSE (view->getListViewButton().getToggleState());

            // Damping is looked up in the mode's own table by its damping setting, while the
            // steady target time below goes by the range setting. The two indices differ in every
            // case, so mixing them up would pick another entry.
            const auto& damping = c.mode == 0 ? cfg.windDamping : c.mode == 1 ? cfg.stringDamping : cfg.voiceDamping;
            const float smoothing = c.mode == 0 ? (float) live.windSmoothing : c.mode == 1 ? (float) live.stringSmoothing
                                                                                           : (float) live.voiceSmoothing;

            if (withController)
            {
                EXPECT_EQ ((int) live.instrumentMode, c.mode);
                EXPECT_FLOAT_EQ ((float) live.steadyTargetSeconds, cfg.steadyTargetSeconds[(size_t) c.range]);
                EXPECT_FLOAT_EQ (smoothing, damping[(size_t) c.damping]);
            }
            else
            {
                EXPECT_NE ((int) live.instrumentMode, c.mode) << "without a controller the tuner is left alone";
            }
        }
    }
}

TEST_F (SessionLiveReadout, ShownLiveTheViewFollowsTheTunerOnItsOwnTimer)
{
    // Two tuners that have heard their notes; the view reads whichever is the live one.
    auto& a4 = makeTuner();
    tunerfeed::feedBlocks (a4, tunerfeed::tone (440.0, 2.0), [] (int) {});
    a4.processWaitingInput();
    // Moving the pointer out keeps the first tuner alive when makeTuner() fills the member again.
    // The tuner itself does not move, so a4 stays valid.
    auto held = std::move (tuner);
    auto& d4 = makeTuner();
    tunerfeed::feedBlocks (d4, tunerfeed::tone (hzOf (62.0), 2.0), [] (int) {});
    d4.processWaitingInput();
    state.liveTuner = held.get();

    auto& v = makeView();
    // makeView() has already set the view live outside any window. It is switched off and on again
    // so that it goes live while it is on show.
    v.setLive (false);
    pagetest::TestWindow window (v);
    v.setLive (true);
    // The test neither feeds audio nor calls the read-out here, so the note can only arrive
    // through the view's own timer.
    EXPECT_TRUE (pagetest::pumpUntil ([this] { return bar().noteNumber.value_or (0) == 69; }));

    // Not live, the timer stops: another note is not taken up.
    v.setLive (false);
    state.liveTuner = &d4;
    // At 30 ms a tick, 200 ms would be time for six read-outs if the timer were still running.
    pagetest::pump (200);
    EXPECT_EQ (bar().noteNumber.value_or (0), 69);

    v.setLive (true);
    EXPECT_TRUE (pagetest::pumpUntil ([this] { return bar().noteNumber.value_or (0) == 62; }));
    // The held tuner is local to this test and goes before the fixture's view does, so the state
    // stops pointing at it first.
    state.liveTuner = nullptr;
}

} // namespace
