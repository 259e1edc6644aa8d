// The sampled instruments and their patches: the patch library finds every patch with its
// sample set, and notes played through the synthesiser are in tune and sustain.

#include "ContentFixture.h"

#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "audio/sound/synth/SynthEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace contenttest;

namespace
{
constexpr double rate = 44100.0;

const char* const instrumentPatches[] = {
    "Clarinet Full Range", "Bass Flute", "Piano", "Organ", "Violin", "Viola", "Cello", "Double Bass",
    "String Ensemble", "Flute", "Oboe", "Bassoon", "Alto Saxophone", "French Horn", "Trumpet", "Trombone",
    "Tuba", "Choir", "Sine Tone"
};

QuorAudio::PatchConfigManager& patchLibrary()
{
    static QuorAudio::PatchConfigManager library;
    static bool scanned = false;
    if (! scanned)
    {
        library.primaryFolder = Content::get().dataFolder.getFullPathName();
        library.sampleSetManager = &Content::get().sets;
        library.rescanPatches();
        scanned = true;
    }
    return library;
}

/** The mean note the tuner reads over the frames of a stretch of audio, scaled to a full
    level; negative without a steady pitch. */
double tunerNote (const float* samples, int n, double sampleRate = rate)
{
    QuorAudio::AudioTuner tuner (sampleRate);
    tuner.stopButlerThread();
    tuner.setSampleRate (sampleRate);
    tuner.pendingFrameSize = 8192;
    tuner.hopsPerFrame = 4;
    tuner.prepared = false;
    tuner.levelMarginDb = 2.0f;
    tuner.heldLevelMarginDb = 1.0f;

    std::vector<float> input (samples, samples + n);
    float peak = 0.0f;
    for (auto v : input)
        peak = std::max (peak, std::abs (v));
    if (peak <= 0.0f)
        return -1.0;
    for (auto& v : input)
        v *= 0.9f / peak;

    std::vector<QuorAudio::TunerHistoryPoint> points;
    for (int pos = 0; pos + 512 <= n; pos += 512)
    {
        tuner.pushInputSamples (512, input.data() + pos);
        tuner.processWaitingInput();
        tuner.readHistory (points, true);
    }
    std::vector<double> notes;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].note > 0.0f)
            notes.push_back (points[i].note);
    if (notes.size() < 4)
        return -1.0;
    std::sort (notes.begin(), notes.end());
    const size_t cut = notes.size() / 10;
    double sum = 0.0;
    for (size_t i = cut; i < notes.size() - cut; ++i)
        sum += notes[i];
    return sum / (double) (notes.size() - 2 * cut);
}

/** An engine with one instrument loaded, dry, at a device rate (the samples' own by default). */
struct Player
{
    QuorAudio::SynthEngine engine;
    double deviceRate;

    explicit Player (const std::string& sampleSet, double sampleRate = rate) : deviceRate (sampleRate)
    {
        engine.setSampleSetManager (&Content::get().sets);
        engine.setAudioFormatManager (&Content::get().formats);
        engine.prepareToPlay (512, deviceRate);
        loaded = engine.loadSampleSetNow (sampleSet);
        engine.setReverbEnabled (false);
    }

    /** Holds a note for the given time and returns the first channel of what sounded. */
    juce::AudioBuffer<float> play (int note, double seconds)
    {
        engine.getSynthesiser().noteOn (1, note, 0.8f);
        const int total = (int) (seconds * deviceRate);
        juce::AudioBuffer<float> out (1, total), block (2, 512);
        for (int pos = 0; pos < total; pos += 512)
        {
            block.clear();
            engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, 512));
            out.copyFrom (0, pos, block, 0, 0, std::min (512, total - pos));
        }
        engine.getSynthesiser().allNotesOff (0, false);
        for (int i = 0; i < 200; ++i)   // let the release end before the next note
        {
            block.clear();
            engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, 512));
        }
        return out;
    }

    bool loaded = false;
};

/** Notes of a patch to check: both ends of its range and two neighbours in the middle
    (one of them between two samples). */
std::vector<int> notesToCheck (const QuorAudio::PatchConfig& patch)
{
    const int low = (int) patch.min_pitch, high = (int) patch.max_pitch, mid = (low + high) / 2;
    return { low, mid, mid + 1, high };
}

/** The sample that plays a note, as the synthesiser chooses it (its key range). */
const QuorAudio::Sample* sampleFor (const QuorAudio::SampleSet& set, int note)
{
    for (const auto& s : set.samples)
        if (note >= s.low_note && note <= s.high_note)
            return &s;
    return nullptr;
}
} // namespace

TEST (Patches, TheLibraryListsEveryInstrumentWithItsSampleSet)
{
    auto& library = patchLibrary();
    for (const char* name : instrumentPatches)
    {
        SCOPED_TRACE (name);
        const auto found = library.instrumentPatches.find (name);
        ASSERT_NE (found, library.instrumentPatches.end());
        const auto& patch = found->second;
        EXPECT_TRUE (Content::get().sets.sampleSetsByName.count (patch.sampleset_name));
        EXPECT_FALSE (patch.category.empty());
        EXPECT_LT (patch.min_pitch, patch.max_pitch);

        // Read without its sounds, as the program reads a set to learn its notes.
        QuorAudio::SampleSet notesOnly;
        ASSERT_TRUE (notesOnly.loadFromInfo (Content::get().info (patch.sampleset_name), false, 0, false));
        ASSERT_GE (notesOnly.notes.size(), 2u);
        for (const auto& sample : notesOnly.samples)
            EXPECT_TRUE (sample.base_note > patch.min_pitch - 1 && sample.base_note < patch.max_pitch + 1) << sample.base_note;

        const auto& order = library.categoryOrderLists[patch.category];
        EXPECT_EQ (std::count_if (order.begin(), order.end(), [&] (auto& e) { return e.second == name; }), 1);
    }
    for (const char* category : { "Keyboards", "Strings", "Woodwinds", "Brass", "Voices", "Synth" })
        EXPECT_NE (std::find (library.categoryNames.begin(), library.categoryNames.end(), category), library.categoryNames.end())
            << category;
}

TEST (Patches, PresetsAndTheDefaultPatchRead)
{
    auto& library = patchLibrary();
    ASSERT_EQ (library.presetPatches.size(), 3u);
    auto& drone = library.presetPatches.at (1);
    EXPECT_EQ (drone.groupName, "Drone Strings");
    EXPECT_EQ (drone.sampleset_name, "String Ensemble");
    ASSERT_NE (drone.getLayerOrSelf(), &drone);
    EXPECT_EQ (drone.getLayerOrSelf()->sampleset_name, "Organ");
    EXPECT_EQ (library.presetPatches.at (2).sampleset_name, "Piano");
    EXPECT_EQ (library.presetPatches.at (3).sampleset_name, "Sine Tone");

    // The default patch is shipped beside the packs; the program keeps it in the data folder.
    const auto folder = Content::get().scratchFolder ("default-patch");
    ASSERT_TRUE (resourcesFolder().getChildFile ("default.wrakpatch").copyFileTo (folder.getChildFile ("default.wrakpatch")));
    QuorAudio::PatchConfigManager manager;
    manager.primaryFolder = folder.getFullPathName();
    manager.sampleSetManager = &Content::get().sets;
    QuorAudio::PatchConfig patch ("");
    ASSERT_TRUE (manager.loadDefaultPatch (patch));
    EXPECT_EQ (patch.name, "Clarinet Full Range");
    EXPECT_EQ (patch.sampleset_name, "Clarinet");
}

TEST (Instruments, EveryPlayedNoteIsInTuneWithinOneCent)
{
    auto& library = patchLibrary();
    for (const char* name : instrumentPatches)
    {
        const auto& patch = library.instrumentPatches.at (name);
        Player player (patch.sampleset_name);
        ASSERT_TRUE (player.loaded) << name;

        QuorAudio::SampleSet set;
        set.setFormatManager (&Content::get().formats);
        ASSERT_TRUE (set.loadFromInfo (Content::get().info (patch.sampleset_name), true, 0, false));

        for (int note : notesToCheck (patch))
        {
            SCOPED_TRACE (std::string (name) + " note " + std::to_string (note));
            const auto* sample = sampleFor (set, note);
            ASSERT_NE (sample, nullptr);

            // Held notes are measured on their loop; struck ones where their pitch was taken
            // (the first second of the sample, stretched by the playing speed).
            const double speed = std::exp2 ((note - sample->base_note) / 12.0);
            // A loop is heard for six seconds, so any vibrato or beating in it averages out.
            const auto out = player.play (note, sample->looping ? 8.0 : 1.3 / speed);
            const int from = (int) (rate * (sample->looping ? 2.0 : 0.1 / speed));
            const int to = sample->looping ? out.getNumSamples() : (int) (rate * 1.1 / speed);
            double heard = tunerNote (out.getReadPointer (0) + from, to - from);
            ASSERT_GT (heard, 0.0);
            heard -= 12.0 * std::round ((heard - note) / 12.0);   // an octave the tuner locked onto
            EXPECT_NEAR (heard, note, 0.01);
        }
    }
}

TEST (Instruments, HeldNotesStayInTuneAtADeviceRateOf48kHz)
{
    // The synthesiser resamples for the device and moves its key ranges a semitone there.
    for (const char* name : { "Clarinet Full Range", "Sine Tone", "Cello" })
    {
        const auto& patch = patchLibrary().instrumentPatches.at (name);
        Player player (patch.sampleset_name, 48000.0);
        ASSERT_TRUE (player.loaded) << name;
        for (int note : notesToCheck (patch))
        {
            const auto out = player.play (note, 8.0);
            const int from = (int) (48000.0 * 2.0);
            double heard = tunerNote (out.getReadPointer (0) + from, out.getNumSamples() - from, 48000.0);
            ASSERT_GT (heard, 0.0) << name << " " << note;
            heard -= 12.0 * std::round ((heard - note) / 12.0);
            EXPECT_NEAR (heard, note, 0.01) << name << " " << note;
        }
    }
}

TEST (Instruments, HeldNotesSustainEvenlyForMinutes)
{
    auto& library = patchLibrary();
    for (const char* name : instrumentPatches)
    {
        const auto& patch = library.instrumentPatches.at (name);
        if (std::string (name) == "Piano")
            continue;
        Player player (patch.sampleset_name);
        ASSERT_TRUE (player.loaded) << name;
        const int note = (int) (patch.min_pitch + patch.max_pitch) / 2;
        const auto out = player.play (note, 60.0);

        // Levels of half-second windows from 2 s on: no dropouts at the loop seams and no
        // decay (ensembles beat and swell within shorter windows, as they do before the loop).
        const int window = (int) (rate * 0.5);
        float lowest = 1.0f, highest = 0.0f;
        for (int pos = (int) (rate * 2.0); pos + window <= out.getNumSamples(); pos += window)
        {
            const float rms = out.getRMSLevel (0, pos, window);
            lowest = std::min (lowest, rms);
            highest = std::max (highest, rms);
        }
        EXPECT_GT (lowest, 0.0f);
        EXPECT_LT (juce::Decibels::gainToDecibels (highest / lowest), 4.0f) << name;

        // No click at a seam: no step much larger than the sound's own steepest slope.
        const auto* d = out.getReadPointer (0);
        float steepest = 0.0f, seamStep = 0.0f;
        for (int i = (int) (rate * 2.0) + 1; i < (int) (rate * 4.0); ++i)
            steepest = std::max (steepest, std::abs (d[i] - d[i - 1]));
        for (int i = (int) (rate * 4.0); i < out.getNumSamples(); ++i)
            seamStep = std::max (seamStep, std::abs (d[i] - d[i - 1]));
        EXPECT_LT (seamStep, steepest * 1.5f) << name;
    }
}
