// How well the tuner reads rendered instrument notes: a measurement, not a check, so disabled.
//
// ZV_TUNER_RENDERS names a folder with list.txt, one "instrument midiNote file.wav" a line,
// each file a note sounding from its start for ZV_TUNER_NOTE_SECONDS (default 3). Run with
//   ZV_TUNER_RENDERS=<folder> tuner_tests --gtest_also_run_disabled_tests --gtest_filter='*Rendered*'

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace tunertest;

namespace
{
// Unpitched and wrong frames never overlap, while octaveLow is a subset of wrong and so must not
// be added to a total.
struct Count
{
    int frames = 0;      // frames whose whole window lies inside the note
    int unpitched = 0;   // of them, read as no pitch
    int wrong = 0;       // read more than half a semitone away, octaves included
    int octaveLow = 0;   // of the wrong ones, read an octave low

    void add (const Count& other)
    {
        frames += other.frames;
        unpitched += other.unpitched;
        wrong += other.wrong;
        octaveLow += other.octaveLow;
    }

    // Octave-low frames are already within wrong: 40 frames with 5 unpitched and 3 wrong give 20
    // percent. With no frames the result is 0, which avoids a division by zero.
    double offPercent() const  { return frames > 0 ? 100.0 * (unpitched + wrong) / frames : 0.0; }
};

// Puts the given silence ahead of the note, runs the whole through a fresh tuner and grades the
// raw history points against midiNote. A new tuner for each call keeps one note's state from
// leaking into the next reading.
Count readRenderedNote (const juce::AudioBuffer<float>& note, double rate, int midiNote,
                        double noteSeconds, double silenceSeconds)
{
    const int lead = (int) (silenceSeconds * rate);
    juce::AudioBuffer<float> input (1, lead + note.getNumSamples());
    input.clear();
    input.copyFrom (0, lead, note, 0, 0, note.getNumSamples());

    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, input, rate);

    const double halfFrame = tuner->frameSize.get() / 2.0;
    // A point's time is the centre of its frame, so half a frame is kept clear at both ends of the
    // note. At 48000 Hz with a frame of 8192, one second of silence and a three second note,
    // points from 52096 to 187904 count.
    const double first = lead + halfFrame, last = lead + noteSeconds * rate - halfFrame;
    Count c;
    for (const auto& p : rawPoints (*tuner))
    {
        if (p.time < first || p.time > last)
            continue;
        ++c.frames;
        const double error = p.note - midiNote;
        // A note of 0 means no pitch was read, so this is tested before the error, which would
        // otherwise count the frame as wrong.
        if (p.note <= 0.0f)
            ++c.unpitched;
        else if (std::abs (error) > 0.5)
        {
            ++c.wrong;
            // For midiNote 60 a reading of 48.2 gives an error of -11.8; adding 12 leaves 0.2, so
            // it counts as an octave low.
            c.octaveLow += std::abs (error + 12.0) <= 0.5 ? 1 : 0;
        }
    }
    return c;
}
} // namespace

TEST (TunerRenderedNotes, DISABLED_FramesOffByMoreThanHalfASemitonePerInstrument)
{
    const char* folder = std::getenv ("ZV_TUNER_RENDERS");
    if (folder == nullptr)
        GTEST_SKIP() << "ZV_TUNER_RENDERS is not set";
    const char* secondsText = std::getenv ("ZV_TUNER_NOTE_SECONDS");
    const double noteSeconds = secondsText != nullptr ? std::atof (secondsText) : 3.0;
    // Being set is enough: the variable's value is not looked at.
    const bool perNote = std::getenv ("ZV_TUNER_PER_NOTE") != nullptr;

    const juce::File dir (folder);
    juce::StringArray lines;
    dir.getChildFile ("list.txt").readLines (lines);
    ASSERT_GT (lines.size(), 0);

    std::map<std::string, Count> fromNote, fromSilence;
    Count allNote, allSilence;
    for (const auto& line : lines)
    {
        // Fields are split at each space with no quoting, so a file name containing a space would
        // be cut short. Lines with fewer than three fields, blank ones included, are skipped.
        const auto fields = juce::StringArray::fromTokens (line, " ", "");
        if (fields.size() < 3)
            continue;
        juce::AudioBuffer<float> audio;
        double rate = 0.0;
        ASSERT_TRUE (zvtest::TestSignals::readAudioFile (dir.getChildFile (fields[2]), audio, rate)) << fields[2];
        // Only the first channel is measured, even when the file has more.
        juce::AudioBuffer<float> mono (1, audio.getNumSamples());
        mono.copyFrom (0, 0, audio, 0, 0, audio.getNumSamples());

        const auto instrument = fields[0].toStdString();
        const int midiNote = fields[1].getIntValue();
        // Each note is read twice, starting at once and after a second of silence, so the two
        // columns show what a preceding silence changes.
        const auto onNote = readRenderedNote (mono, rate, midiNote, noteSeconds, 0.0);
        const auto onSilence = readRenderedNote (mono, rate, midiNote, noteSeconds, 1.0);
        fromNote[instrument].add (onNote);
        fromSilence[instrument].add (onSilence);
        allNote.add (onNote);
        allSilence.add (onSilence);
        if (perNote)
            std::printf ("%-8s %3d  on a note %5.1f %% (%d unpitched, %d off, %d octave low)"
                         "  after silence %5.1f %% (%d, %d, %d)\n",
                         instrument.c_str(), midiNote, onNote.offPercent(), onNote.unpitched, onNote.wrong,
                         onNote.octaveLow, onSilence.offPercent(), onSilence.unpitched, onSilence.wrong,
                         onSilence.octaveLow);
    }

    std::printf ("%-8s %7s | %-30s | %-30s\n", "", "frames", "started on the note", "after a second of silence");
    auto row = [] (const char* name, const Count& a, const Count& b)
    {
        std::printf ("%-8s %7d | %5.1f %% off (%4d none, %4d wrong, %4d oct. low) | %5.1f %% off (%4d, %4d, %4d)\n",
                     name, a.frames, a.offPercent(), a.unpitched, a.wrong, a.octaveLow,
                     b.offPercent(), b.unpitched, b.wrong, b.octaveLow);
    };
    // Both maps are filled together for each line, so the lookup by name finds an existing entry.
    for (const auto& [name, count] : fromNote)
        row (name.c_str(), count, fromSilence[name]);
    row ("all", allNote, allSilence);
}

TEST (TunerRenderedNotes, DISABLED_NotesShownAcrossAChangeBetweenTwoNotesOfAnInstrument)
{
    // Each note of the list followed at once by the next of the same instrument, 1.5 s each:
    // how many frames show a note that is neither, and how many hops the second note takes.
    const char* folder = std::getenv ("ZV_TUNER_RENDERS");
    if (folder == nullptr)
        GTEST_SKIP() << "ZV_TUNER_RENDERS is not set";

    const juce::File dir (folder);
    juce::StringArray lines;
    dir.getChildFile ("list.txt").readLines (lines);
    ASSERT_GT (lines.size(), 0);

    struct Note { std::string instrument; int midiNote; juce::AudioBuffer<float> audio; double rate; };
    std::vector<Note> notes;
    for (const auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens (line, " ", "");
        if (fields.size() < 3)
            continue;
        Note n { fields[0].toStdString(), fields[1].getIntValue(), {}, 0.0 };
        ASSERT_TRUE (zvtest::TestSignals::readAudioFile (dir.getChildFile (fields[2]), n.audio, n.rate)) << fields[2];
        notes.push_back (std::move (n));
    }

    struct Tally { int changes = 0, frames = 0, otherShown = 0; std::vector<double> hops; };
    std::map<std::string, Tally> tallies;
    // Writing the bound as i + 1 keeps it right for an empty list, where size() - 1 would wrap
    // round to a huge value.
    for (size_t i = 0; i + 1 < notes.size(); ++i)
    {
        const auto& a = notes[i];
        const auto& b = notes[i + 1];
        // Pairs are neighbours in the list, so its order decides which changes are measured; the
        // instrument's notes must stand together. Both halves share one buffer and one tuner,
        // hence the equal rates.
        if (a.instrument != b.instrument || a.rate != b.rate)
            continue;
        const int length = (int) (1.5 * a.rate);
        // Both notes must fill their 1.5 seconds, or the copies below would read past the end of
        // the audio.
        if (a.audio.getNumSamples() < length || b.audio.getNumSamples() < length)
            continue;
        juce::AudioBuffer<float> input (1, 2 * length);
        input.copyFrom (0, 0, a.audio, 0, 0, length);
        input.copyFrom (0, length, b.audio, 0, 0, length);

        auto tuner = makeOfflineTuner (a.rate);
        auto& t = tallies[a.instrument];
        ++t.changes;
        std::int64_t shownAt = -1;
        feed (*tuner, input, a.rate, zvtest::BlockSizes::regular (512), [&] (int, int)
        {
            // Without a stable pitch and harmonics no note counts as shown, so such calls are left
            // out of frames as well.
            if (! tuner->hasStablePitch() || tuner->getHarmonicCount() == 0)
                return;
            // This counts callback calls, not analysis frames, so one analysed frame can be
            // counted several times; the table heads the column "blocks".
            ++t.frames;
            const int shown = (int) std::nearbyint (tuner->windNote.get());
            if (shown != a.midiNote && shown != b.midiNote)
                ++t.otherShown;
            // The clock condition ignores a reading of the second note while the first is still
            // sounding, which would give a negative delay. Only the first showing is kept.
            if (shown == b.midiNote && shownAt < 0 && tuner->sampleClock.get() >= length)
                shownAt = tuner->sampleClock.get();
        });
        // Frame size over hops per frame is the hop in samples: with 8192 and 4, a note shown 6144
        // samples after the change took 3 hops. A second note that never showed adds no entry, so
        // the median covers only the changes that arrived.
        if (shownAt >= 0)
            t.hops.push_back ((double) (shownAt - length) / (tuner->frameSize.get() / tuner->hopsPerFrame.get()));
    }

    std::printf ("%-8s %8s %8s %12s %12s\n", "", "changes", "blocks", "other note", "median hops");
    for (auto& [name, t] : tallies)
    {
        // The median below is picked by position, so the delays must be sorted first. An even
        // count takes the upper of the two middle values, and -1 marks an instrument with no
        // delays.
        std::sort (t.hops.begin(), t.hops.end());
        std::printf ("%-8s %8d %8d %12d %12.2f\n", name.c_str(), t.changes, t.frames, t.otherShown,
                     t.hops.empty() ? -1.0 : t.hops[t.hops.size() / 2]);
    }
}
