// The controller's tone slots: what reaches the synthesiser, which slot a tone takes, the key
// logic, the loudness limit, the latch and the statistics of played notes.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"

namespace
{
// Drives the tone slots through the controller and records the MIDI they send. An observer set on
// the tone slot engine appends each message to a list, which the tests filter by kind or clear
// before the step they want to look at. Key detection and the double tap start switched off,
// because either could change the key or swallow a repeated note; the tests about them switch them
// on.
struct ToneSlots : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    std::unique_ptr<ActionBridge> bridge;
    std::vector<juce::MidiMessage> sent;

    void SetUp() override
    {
        state.config.auto_root_detect = false;
        state.config.double_tap_key_change = false;
        bridge = std::make_unique<ActionBridge> (state);
        bridge->getToneSlotEngine().synthMidiObserver = [this] (const juce::MidiMessage& m) { sent.push_back (m); };
    }

    // Copies the matching messages in the order they were sent, so back() is the latest of its
    // kind.
    std::vector<juce::MidiMessage> of (const std::function<bool (const juce::MidiMessage&)>& kind) const
    {
        std::vector<juce::MidiMessage> out;
        for (auto& m : sent)
            if (kind (m))
                out.push_back (m);
        return out;
    }

    static bool noteOn (const juce::MidiMessage& m) { return m.isNoteOn(); }
    static bool bend (const juce::MidiMessage& m)   { return m.isPitchWheel(); }

    std::vector<int> expressionValues() const
    {
        std::vector<int> out;
        // Controller 11 is MIDI expression, which carries a tone's loudness after its note-on.
        for (auto& m : sent)
            if (m.isController() && m.getControllerNumber() == 11)
                out.push_back (m.getControllerValue());
        return out;
    }
};
} // namespace

TEST_F (ToneSlots, AToneSoundsOnItsSlotsChannelWithItsBend)
{
    // With this range the 0.25 semitone above note 60 is 0.25 / 2 of the upward bend, and 8192 *
    // 0.125 = 1024 above the centre.
    state.midiBendRange = 2.0f;
    const int slot = bridge->startTone (60.25f, 0.5f, -1, false, 29, false);
    ASSERT_EQ (slot, 0);

    auto ons = of (noteOn);
    ASSERT_EQ (ons.size(), 1u);
    EXPECT_EQ (ons[0].getChannel(), 1);
    EXPECT_EQ (ons[0].getNoteNumber(), 60);
    // Half level gives 0.5 * 127 = 63.5, which arrives as 64.
    EXPECT_EQ (ons[0].getVelocity(), 64);

    auto bends = of (bend);
    ASSERT_EQ (bends.size(), 1u);
    EXPECT_EQ (bends[0].getPitchWheelValue(), 8192 + 1024);   // a quarter tone of a two-semitone range

    EXPECT_TRUE (bridge->isNotePlaying (60.0f));
    EXPECT_TRUE (bridge->getKeyboardState().isNoteOn (1, 60));

    // The next tones take the next slots; slot 16 shares channel 1 with slot 0.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ (bridge->startTone (40.0f + i, 1.0f, -1, false, 29, false), i);
    EXPECT_EQ (of (noteOn).back().getChannel(), 1);
    EXPECT_EQ (bridge->countActiveToneSlots(), 17);
}

TEST_F (ToneSlots, TransposingAndMovableNotationsShiftTheSoundingNote)
{
    state.config.transpose_note = -2;   // a B-flat instrument
    bridge->startTone (62.0f, 1.0f, -1, false, 29, false);
    EXPECT_EQ (of (noteOn).back().getNoteNumber(), 60);
    // The slot keeps the note that was asked for, 62, while 62 - 2 = 60 is what sounds;
    // untransposeNote() goes back from 60 to 62.
    EXPECT_EQ (bridge->getToneSlot (0).requestedNote, 62);
    EXPECT_FLOAT_EQ (bridge->untransposeNote (60.0f), 62.0f);

    state.config.notation_type = 6;    // movable names follow the key: D as the key gives +2
    // Only the key's place in the octave counts, 62 - 60 = 2. The transposition of -2 is still set
    // but is not added in this notation, or the result would be 60 and not 62.
    state.config.key_note = 62.0f;
    bridge->startTone (60.0f, 1.0f, -1, false, 29, false);
    EXPECT_EQ (of (noteOn).back().getNoteNumber(), 62);
}

TEST_F (ToneSlots, LoudnessIsLimitedAsTonesPileUp)
{
    state.config.auto_limit_volume_new = true;

    for (int i = 0; i < 4; ++i)
        bridge->startTone (60.0f + i, 1.0f, -1, false, 29, false);

    // Drops the messages of the first four tones, so that only what the fifth one causes is
    // compared.
    sent.clear();
    bridge->startTone (70.0f, 1.0f, -1, false, 29, false);
    // The fifth start sends expression for all five sounding tones, not just for its own, and each
    // gets the same lowered value.
    EXPECT_EQ (expressionValues(), std::vector<int> (5, 68));

    // Without the limit every tone keeps full expression.
    state.config.auto_limit_volume_new = false;
    sent.clear();
    bridge->startTone (72.0f, 1.0f, -1, false, 29, false);
    // The sixth start also brings the five lowered tones back to 127.
    EXPECT_EQ (expressionValues(), std::vector<int> (6, 127));
}

TEST_F (ToneSlots, TheLatchStopsARepeatedNoteInsteadOfSoundingIt)
{
    bridge->setSustain (true);
    ASSERT_EQ (bridge->startTone (64.0f, 1.0f, -1, false, 29, false), 0);
    // The note is already held by the latch, so this start frees its slot and returns -1. The
    // fourth argument, true here, also ends the latch itself.
    EXPECT_EQ (bridge->startTone (64.0f, 1.0f, -1, true, 29, false), -1);
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
    EXPECT_FALSE (bridge->isSustainOn()) << "releaseLatch clears the latch";

    // Switching the latch off releases the latched tones.
    bridge->setSustain (true);
    bridge->startTone (60.0f, 1.0f, -1, false, 29, false);
    bridge->startTone (67.0f, 1.0f, -1, false, 29, false);
    bridge->setSustain (false);
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
}

TEST_F (ToneSlots, ABusySetGivesUpItsFirstSlot)
{
    // The fifth argument limits how many slots a tone may choose from. With 2, slots 0 and 1 fill
    // up and the third tone takes over slot 0; with 0 there is nothing to choose and the start
    // returns -1.
    EXPECT_EQ (bridge->startTone (60.0f, 1.0f, -1, false, 2, false), 0);
    EXPECT_EQ (bridge->startTone (62.0f, 1.0f, -1, false, 2, false), 1);
    EXPECT_EQ (bridge->startTone (64.0f, 1.0f, -1, false, 2, false), 0);
    EXPECT_EQ (bridge->getToneSlot (0).requestedNote, 64);
    EXPECT_EQ (bridge->startTone (64.0f, 1.0f, -1, false, 0, false), -1);
    EXPECT_EQ (bridge->startTone (64.0f, 1.0f, 29, false, 29, false), -1) << "slot 29 does not exist";
}

TEST_F (ToneSlots, ChordsSetTheKey)
{
    // The expected root is a pitch, not just a note name, and need not be among the notes played:
    // 57 lies an octave below the 69 in the chord. No value means that no chord was recognised.
    struct Case { std::vector<float> pitches; std::optional<float> root; };
    const Case cases[] = {
        { { 60, 64, 67 }, 60.0f },          // C major
        { { 60, 63, 67 }, 60.0f },          // C minor
        { { 64, 67, 72 }, 72.0f },          // C major, first inversion
        { { 67, 72, 76 }, 72.0f },          // C major, second inversion
        { { 60, 64, 67, 69 }, 57.0f },      // C6 read as A minor 7
        { { 60, 63, 66, 70 }, 56.0f },      // half-diminished: A-flat 9 without root
        { { 60, 62 }, std::nullopt },
        { { 60, 61, 62 }, std::nullopt },
    };
    for (auto& c : cases)
        EXPECT_EQ (ActionBridge::recogniseChordRoot (c.pitches), c.root) << c.pitches.size();

    state.config.auto_root_detect = true;
    // Starts from a key other than C, so that the change to 0 shows.
    state.config.key_note = 2.0f;
    bridge->startTone (60.0f, 1.0f, -1, false, 29, false);
    bridge->startTone (64.0f, 1.0f, -1, false, 29, false);
    bridge->startTone (67.0f, 1.0f, -1, false, 29, false);
    EXPECT_FLOAT_EQ (state.config.key_note, 0.0f);
    bridge->startTone (69.0f, 1.0f, -1, false, 29, false);
    // The fourth note turns the chord into A minor 7 with root 57, and 57 modulo 12 is 9.
    EXPECT_FLOAT_EQ (state.config.key_note, 9.0f) << "C, E, G, A gives A";
}

TEST_F (ToneSlots, ADoubleTapMakesTheNoteTheKeyAndMovesTheDrones)
{
    state.config.double_tap_key_change = true;
    state.config.key_note = 0.0f;
    bridge->startTone (48.0f, 1.0f, -1, false, 29, false);     // a drone on C
    bridge->startTone (55.0f, 1.0f, -1, false, 29, false);     // G
    ASSERT_EQ (bridge->countActiveToneSlots(), 2);

    sent.clear();
    // A quick second start of the same pitch counts as the tap. Its place in the octave, 55 modulo
    // 12 = 7, becomes the key, and the drone in slot 0 goes from 48 to 48 - 5 = 43.
    EXPECT_EQ (bridge->startTone (55.0f, 1.0f, -1, false, 29, false), -1) << "the tap is not sounded";
    EXPECT_FLOAT_EQ (state.config.key_note, 7.0f);
    // The drones moved to the new key (C -> G is -5 folded into -6..6).
    EXPECT_EQ (bridge->getToneSlot (0).midiNote, 43);
}

TEST_F (ToneSlots, PlayedNotesReachTheStatisticsAsOneSpell)
{
    auto folder = apptest::freshFolder();
    StatsManager stats (StatsManager::Threading::direct);
    stats.setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString());
    state.statsManager = &stats;
    // In seconds, and one second early so that the first note surely falls inside the range
    // queried below.
    const double begin = juce::Time::currentTimeMillis() * 0.001 - 1.0;

    bridge->startTone (60.0f, 1.0f, -1, false, 29, false);
    bridge->startTone (62.0f, 1.0f, -1, false, 29, false);
    // Holds both notes for 0.15 s, well over the 0.09 s below which a note is dropped.
    juce::Thread::sleep (150);
    bridge->stopToneSlot (0, false);
    bridge->stopToneSlot (1, false);

    // A note shorter than 0.09 s is left out.
    bridge->startTone (64.0f, 1.0f, -1, false, 29, false);
    bridge->stopToneSlot (0, false);

    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
    bridge->flushToneNoteHistory (0);
    bridge->flushToneNoteHistory (0);   // an empty history stores nothing
    // The summary is read from the database, so the write must be finished before the query.
    ASSERT_TRUE (stats.waitUntilWritten (2000));

    ToneHistorySummary summary;
    ASSERT_TRUE (stats.getToneSummaryForRange (begin, begin + 3600.0, summary));
    // The two notes overlap and so form one group; the short third note adds none.
    EXPECT_EQ (summary.group_count, 1);
    EXPECT_GE (summary.duration, 0.14f);
    // The statistics object is a local that dies before the fixture's controller, so the state
    // must not keep its address.
    state.statsManager = nullptr;
}
