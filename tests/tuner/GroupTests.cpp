// Note events for the interval trainer and tuning groups for the practice statistics.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

using namespace tunertest;
using QuorAudio::AudioTuner;
using QuorAudio::TuneGroupRecord;

namespace
{
/** Keeps every finished group with the tuner's state at the moment it was handed over. */
struct RecordingHandler final : QuorAudio::PitchStatsHandler
{
    explicit RecordingHandler (AudioTuner& t) : tuner (t) { tuner.statsHandler = this; }

    void handlePitchStats (TuneGroupRecord& record) override
    {
        records.push_back (record);
        clocks.push_back (tuner.sampleClock.get());
        pitched.push_back (tuner.getHarmonicCount() != 0);
    }

    AudioTuner& tuner;
    std::vector<TuneGroupRecord> records;
    std::vector<std::int64_t> clocks;
    std::vector<bool> pitched;
};

juce::AudioBuffer<float> toneAtNote (double note, double seconds, double rate)
{
    return harmonicTone (exactFrequency (note), rate, (int) (seconds * rate), { 0.3f, 0.15f });
}

juce::AudioBuffer<float> silence (double seconds, double rate)
{
    return zvtest::TestSignals::silence ((int) (seconds * rate));
}
} // namespace

TEST (TunerGroups, ASteadyNoteIsReportedAGapAfterItsLastSteadyFrame)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    RecordingHandler handler (*tuner);
    const double before = (double) juce::Time::currentTimeMillis() / 1000.0;

    feed (*tuner, join ({ toneAtNote (69.03, 2.0, rate), silence (1.0, rate) }), rate);
    EXPECT_TRUE (handler.records.empty());   // the gap has not passed yet
    feed (*tuner, silence (2.0, rate), rate);

    ASSERT_EQ (handler.records.size(), 1u);
    const auto& r = handler.records[0];
    const double reportedAfterTone = (double) handler.clocks[0] / rate - 2.0;
    // The last steady frame is one that still holds the end of the tone.
    EXPECT_GT (reportedAfterTone, 1.5);
    EXPECT_LT (reportedAfterTone, 1.5 + (8192 + 2048) / rate);
    EXPECT_FALSE (handler.pitched[0]);

    EXPECT_NEAR (r.active_duration, 2.0f, 0.2f);
    EXPECT_GE (r.duration, r.active_duration - 0.05f);
    EXPECT_NEAR (r.in_tune_ratio, 1.0f, 1e-6f);
    EXPECT_EQ (r.gap_threshold, 1.5f);
    EXPECT_EQ (r.timestamp, 0.0);   // the handler's to fill
    EXPECT_TRUE (r.temperament.empty());

    ASSERT_EQ (r.notes.size(), 1u);
    const auto& note = r.notes[0];
    EXPECT_EQ (note.note, 69);
    EXPECT_NEAR (note.avg_offset, 0.03f, 0.003f);
    EXPECT_NEAR (note.avg_abs_offset, 0.03f, 0.003f);
    EXPECT_GE (note.stdev, 0.0f);
    EXPECT_NEAR (note.duration, r.active_duration, 0.05f);
    EXPECT_NEAR (note.in_tune_ratio, 1.0f, 1e-6f);
    EXPECT_EQ (note.count, 1);
    EXPECT_GE (note.timestamp, before - 1.0);
    EXPECT_LE (note.timestamp, (double) juce::Time::currentTimeMillis() / 1000.0 + 1.0);
}

TEST (TunerGroups, NotesAreListedInOrderWithTheirOwnRatios)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    RecordingHandler handler (*tuner);
    feed (*tuner, join ({ toneAtNote (60.0, 1.5, rate), toneAtNote (64.2, 1.5, rate), silence (3.0, rate) }), rate);

    ASSERT_EQ (handler.records.size(), 1u);
    const auto& notes = handler.records[0].notes;
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0].note, 60);
    EXPECT_EQ (notes[1].note, 64);
    EXPECT_NEAR (notes[0].in_tune_ratio, 1.0f, 1e-6f);
    EXPECT_NEAR (notes[1].out_tune_ratio, 1.0f, 1e-6f);   // 20 cents sharp
    EXPECT_NEAR (notes[1].avg_offset, 0.2f, 0.005f);
    EXPECT_LT (notes[0].timestamp, notes[1].timestamp + 1e-9);
    const auto& r = handler.records[0];
    EXPECT_NEAR (r.in_tune_ratio + r.out_tune_ratio + r.far_out_tune_ratio, 1.0f, 1e-6f);
}

TEST (TunerGroups, OnlyGroupsLongerThanTheMinimumAreReported)
{
    // At 32,768 Hz a 2,048-sample hop is 1/16 s, so counted times are exact in floats.
    const double rate = 32768.0;
    const auto input = join ({ toneAtNote (69.0, 2.0, rate), silence (3.0, rate) });

    auto probe = makeOfflineTuner (rate);
    RecordingHandler probeHandler (*probe);
    feed (*probe, input, rate);
    ASSERT_EQ (probeHandler.records.size(), 1u);
    const float counted = probeHandler.records[0].active_duration;

    for (const float minimum : { counted, counted - 2048.0f / (float) rate })
    {
        auto tuner = makeOfflineTuner (rate);
        RecordingHandler handler (*tuner);
        tuner->groupMinSeconds = minimum;
        feed (*tuner, input, rate);
        EXPECT_EQ (handler.records.size(), minimum < counted ? 1u : 0u) << minimum;
    }

    auto shortTone = makeOfflineTuner (rate);
    RecordingHandler shortHandler (*shortTone);
    feed (*shortTone, join ({ toneAtNote (69.0, 0.8, rate), silence (3.0, rate) }), rate);
    EXPECT_TRUE (shortHandler.records.empty());
    EXPECT_GT (shortTone->groupTotalSamples.get(), 0);
}

TEST (TunerGroups, ARequestedEndReportsAtOnceAndTheNextGroupCountsFromZero)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    RecordingHandler handler (*tuner);

    feed (*tuner, toneAtNote (69.0, 2.0, rate), rate);
    tuner->endGroupRequested = true;
    feed (*tuner, toneAtNote (69.0, 2.5, rate), rate);
    ASSERT_EQ (handler.records.size(), 1u);
    EXPECT_TRUE (handler.pitched[0]);
    EXPECT_FALSE (tuner->endGroupRequested.load());

    tuner->endGroupRequested = true;
    feed (*tuner, toneAtNote (69.0, 0.1, rate), rate);
    ASSERT_EQ (handler.records.size(), 2u);
    const auto& second = handler.records[1];
    EXPECT_NEAR (second.active_duration, 2.5f, 0.15f);   // not the 4.5 s of both groups
    EXPECT_LE (second.active_duration, second.duration + 0.05f);
}

TEST (TunerGroups, AShortGroupEndedOnRequestLeavesNoNotesToTheNext)
{
    // A session closed after half a second drops its group; the notes of the next session,
    // played at once, must not include the dropped one.
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    RecordingHandler handler (*tuner);

    feed (*tuner, toneAtNote (60.0, 0.6, rate), rate);
    tuner->endGroupRequested = true;
    feed (*tuner, join ({ toneAtNote (64.0, 2.0, rate), silence (3.0, rate) }), rate);

    ASSERT_EQ (handler.records.size(), 1u);
    const auto& notes = handler.records[0].notes;
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].note, 64);
    EXPECT_NEAR (notes[0].duration, handler.records[0].active_duration, 0.05f);
}

TEST (TunerGroups, PlayingOnUnsteadilyPastTheGapReportsWhatWasGathered)
{
    // Frames of 2,048 samples without overlap; after a steady note, a trill that changes
    // note every frame: pitched throughout, never steady, so the gap passes while a pitch
    // is held. What the steady note gathered must still be reported.
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    tuner->pendingFrameSize = 2048;
    tuner->hopsPerFrame = 1;
    tuner->prepared = false;
    RecordingHandler handler (*tuner);

    std::vector<juce::AudioBuffer<float>> parts { toneAtNote (69.0, 2048.0 * 48 / rate, rate) };
    for (int i = 0; i < 60; ++i)
        parts.push_back (toneAtNote (i % 2 == 0 ? 70.5 : 69.0, 2048.0 / rate, rate));
    feed (*tuner, join (parts), rate);

    ASSERT_EQ (handler.records.size(), 1u);
    EXPECT_TRUE (handler.pitched[0]);   // ended by the gap while a pitch was held
    ASSERT_FALSE (handler.records[0].notes.empty());
    EXPECT_EQ (handler.records[0].notes[0].note, 69);
    EXPECT_GT (handler.records[0].notes[0].duration, 1.5f);
    EXPECT_NEAR (handler.records[0].duration, 3.5f, 0.1f);   // the steady note and the gap's worth of trill
}

TEST (TunerGroups, StoppingForTeardownReportsTheGroupStillOpen)
{
    // The program quits while a note sounds: no gap ever ends the group, so the stop must.
    struct Case { const char* name; double toneSeconds, silenceSeconds; size_t reportedAtStop; };
    const Case cases[] = {
        { "held until the stop", 2.5, 0.0, 1 },
        { "too short to keep", 0.6, 0.0, 0 },
        { "already ended by its gap", 2.0, 3.0, 0 },
    };

    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto tuner = makeOfflineTuner (rate);
        RecordingHandler handler (*tuner);
        feed (*tuner, join ({ toneAtNote (69.0, c.toneSeconds, rate), silence (c.silenceSeconds, rate) }), rate);
        const auto before = handler.records.size();

        tuner->stopAndEndTuningGroup();

        ASSERT_EQ (handler.records.size() - before, c.reportedAtStop);
        EXPECT_FALSE (tuner->isButlerThreadRunning());
        if (c.reportedAtStop == 1)
        {
            const auto& r = handler.records.back();
            ASSERT_EQ (r.notes.size(), 1u);
            EXPECT_EQ (r.notes[0].note, 69);
            EXPECT_NEAR (r.active_duration, c.toneSeconds, 0.4f);
        }

        // Nothing is left to report twice.
        tuner->stopAndEndTuningGroup();
        EXPECT_EQ (handler.records.size() - before, c.reportedAtStop);
    }
}

TEST (TunerGroups, EndingAGroupNowReportsItAndListensOn)
{
    // A setting the group is stamped with changes while a note sounds: the group so far is
    // reported at once, and the tuner goes on with a new one.
    const double rate = 48000.0;
    for (const bool withWorker : { false, true })
    {
        SCOPED_TRACE (withWorker ? "a listening tuner" : "a tuner without a worker");
        auto tuner = makeOfflineTuner (rate);
        RecordingHandler handler (*tuner);
        feed (*tuner, toneAtNote (69.0, 2.5, rate), rate);
        if (withWorker)
            tuner->startButlerThread();   // nothing waits in the ring: it only listens

        tuner->endTuningGroupNow();
        ASSERT_EQ (handler.records.size(), 1u);
        EXPECT_EQ (handler.records[0].notes.at (0).note, 69);
        EXPECT_EQ (tuner->isButlerThreadRunning(), withWorker) << "the tuner listens as before";

        if (withWorker)
            tuner->stopButlerThread();
        feed (*tuner, join ({ toneAtNote (72.0, 2.5, rate), silence (3.0, rate) }), rate);
        ASSERT_EQ (handler.records.size(), 2u);
        ASSERT_EQ (handler.records[1].notes.size(), 1u);
        EXPECT_EQ (handler.records[1].notes[0].note, 72) << "the next group counts from zero";
    }
}

TEST (TunerGroups, WithoutAHandlerTheCountersStillRun)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, join ({ toneAtNote (69.0, 2.0, rate), silence (3.0, rate) }), rate);
    EXPECT_GT (tuner->liveTotalSamples.get(), 0);
    EXPECT_EQ (tuner->groupTotalSamples.get(), 0);   // groups count only notes for a handler
}

TEST (TunerNoteEvents, TwoNotesAThirdApartGiveTwoEvents)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, join ({ toneAtNote (60.0, 1.0, rate), toneAtNote (64.0, 1.0, rate), silence (0.5, rate) }), rate);

    ASSERT_EQ (tuner->getNumNoteEvents(), 2);
    QuorAudio::TunerNoteEvent first, second;
    ASSERT_TRUE (tuner->getNoteEvent (0, first));
    ASSERT_TRUE (tuner->getNoteEvent (1, second));
    EXPECT_NEAR (second.startNote - first.startNote, 4.0f, 0.02f);
    EXPECT_NEAR (first.endNote, 60.0f, 0.02f);
    EXPECT_NEAR (second.endNote, 64.0f, 0.02f);
    EXPECT_LT (first.time, second.time);
    EXPECT_GT (first.peak, 0.3f);

    QuorAudio::TunerNoteEvent out;
    out.startNote = out.endNote = 5.0f;
    EXPECT_FALSE (tuner->getNoteEvent (2, out));
    EXPECT_EQ (out.startNote, 0.0f);
    EXPECT_EQ (out.endNote, 0.0f);
}

TEST (TunerNoteEvents, AnEventCarriesTheTimeOfTheFrameThatMadeIt)
{
    // A4 changes to C5 at a sample no hop boundary meets. The C5 event is made by a frame
    // that reads C5, so it carries that frame's centre, which lies past the change; the
    // frame is the one that ended at the sample clock as the event appeared.
    for (const auto& c : stampLayouts)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, frame " << c.frameSize << ", " << c.hopsPerFrame << " hops");
        auto tuner = makeOfflineTuner (c);
        const int change = pitchStepSample (c.rate);

        // Every hop is at least a block here, so a block's analysis ends at most one frame.
        std::int64_t frameEndAtEvent = -1;
        feed (*tuner, pitchStep (c.rate), c.rate, zvtest::BlockSizes::regular (512),
              [&] (int, int)
              {
                  if (frameEndAtEvent < 0 && tuner->getNumNoteEvents() == 2)
                      frameEndAtEvent = tuner->sampleClock.get();
              });

        ASSERT_EQ (tuner->getNumNoteEvents(), 2);
        QuorAudio::TunerNoteEvent event;
        ASSERT_TRUE (tuner->getNoteEvent (1, event));
        EXPECT_NEAR (event.startNote, 72.0f, 0.1f);
        EXPECT_EQ (event.time, (double) (frameEndAtEvent - c.frameSize / 2));
        EXPECT_GE (event.time, (double) change);
    }
}

TEST (TunerNoteEvents, ClearingAndDisablingStoreNothingMore)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, toneAtNote (60.0, 1.0, rate), rate);
    ASSERT_GT (tuner->getNumNoteEvents(), 0);

    tuner->clearNoteEvents();
    tuner->setNoteEventsEnabled (false);
    QuorAudio::TunerNoteEvent out;
    out.startNote = out.endNote = 3.0f;
    EXPECT_FALSE (tuner->getNoteEvent (0, out));
    EXPECT_EQ (out.startNote, 0.0f);
    EXPECT_EQ (out.endNote, 0.0f);

    feed (*tuner, join ({ silence (0.5, rate), toneAtNote (62.0, 1.0, rate), toneAtNote (65.0, 1.0, rate) }), rate);
    EXPECT_EQ (tuner->getNumNoteEvents(), 0);

    tuner->setNoteEventsEnabled (true);
    // Enabled again: the note that sounded while disabled (a tone the trainer played itself)
    // never becomes an event, not even when the next note starts; the new note gets its own.
    feed (*tuner, join ({ silence (0.5, rate), toneAtNote (67.0, 1.0, rate) }), rate);
    ASSERT_EQ (tuner->getNumNoteEvents(), 1);
    tuner->getNoteEvent (0, out);
    EXPECT_NEAR (out.startNote, 67.0f, 0.02f);
}

TEST (TunerNoteEvents, TheNoteSoundingWhenTheEventsAreClearedOrSwitchedNeverBecomesOne)
{
    // Each case acts while a note sounds, then the note goes on, and a second note follows
    // (directly or after a silence): only the second note is an event.
    struct Case { const char* what; bool silenceBetween; bool switchOffAndOn; };
    for (const Case c : { Case { "cleared, next note at once", false, false }, Case { "cleared, then silence", true, false },
                          Case { "switched off and on, next note at once", false, true },
                          Case { "switched off and on, then silence", true, true } })
    {
        SCOPED_TRACE (c.what);
        const double rate = 48000.0;
        auto tuner = makeOfflineTuner (rate);
        feed (*tuner, toneAtNote (60.0, 1.0, rate), rate);
        ASSERT_EQ (tuner->getNumNoteEvents(), 1);

        if (c.switchOffAndOn)
        {
            tuner->setNoteEventsEnabled (false);
            feed (*tuner, toneAtNote (60.0, 0.5, rate), rate);
            tuner->setNoteEventsEnabled (true);
            tuner->clearNoteEvents();
        }
        else
        {
            tuner->clearNoteEvents();
        }

        feed (*tuner, toneAtNote (60.0, 0.5, rate), rate);
        std::vector<juce::AudioBuffer<float>> rest;
        if (c.silenceBetween)
            rest.push_back (silence (0.5, rate));
        rest.push_back (toneAtNote (64.0, 1.0, rate));
        feed (*tuner, join (rest), rate);

        ASSERT_EQ (tuner->getNumNoteEvents(), 1);
        QuorAudio::TunerNoteEvent out;
        ASSERT_TRUE (tuner->getNoteEvent (0, out));
        EXPECT_NEAR (out.startNote, 64.0f, 0.05f);
    }
}

TEST (TunerNoteEvents, AFullRingDropsItsOldestEvent)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    std::vector<juce::AudioBuffer<float>> parts;
    for (int i = 0; i < 140; ++i)
    {
        parts.push_back (toneAtNote (i % 2 == 0 ? 60.0 : 67.0, 0.5, rate));
        parts.push_back (silence (0.2, rate));
    }
    feed (*tuner, join (parts), rate);
    EXPECT_EQ (tuner->getNumNoteEvents(), AudioTuner::noteEventCapacity);
    QuorAudio::TunerNoteEvent newest;
    ASSERT_TRUE (tuner->getNoteEvent (AudioTuner::noteEventCapacity - 1, newest));
    EXPECT_NEAR (newest.startNote, 67.0f, 0.05f);
}
