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
#include <string>
#include <vector>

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

/** The tuner's note for each frame of samples (0 without a pitch), the tone scaled to a
    full level; frame i ends (i + 1) hops in. */
std::vector<double> frameNotes (const float* samples, int n, double sampleRate, float gain)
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
    for (auto& v : input)
        v *= gain;
    std::vector<QuorAudio::TunerHistoryPoint> points;
    for (int pos = 0; pos + 512 <= n; pos += 512)
    {
        tuner.pushInputSamples (512, input.data() + pos);
        tuner.processWaitingInput();
        tuner.readHistory (points, true);
    }
    std::vector<double> notes;
    for (const auto& p : points)
        notes.push_back (p.note > 0.0f ? p.note : 0.0);
    return notes;
}

constexpr int hop = 2048, margin = 8192 + 2 * hop + 512;

/** The mean note (highest and lowest tenth left out) of frames starting every 256 samples
    over the first span samples, so that every phase of a periodic sound of that period counts
    alike; each frame's note is first folded by octaves to within half an octave of
    nearNote. Negative without a steady pitch. */
double spanNote (const float* samples, int n, double sampleRate, double span, double nearNote)
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    if (peak <= 0.0f)
        return -1.0;

    std::vector<double> notes;
    for (int offset = 0; offset < hop; offset += hop / 8)
    {
        const auto frames = frameNotes (samples + offset, n - offset, sampleRate, 0.9f / peak);
        for (size_t i = 4; i < frames.size() && offset + (double) (i - 4) * hop < span; ++i)
            if (frames[i] > 0.0)
                notes.push_back (frames[i] - 12.0 * std::round ((frames[i] - nearNote) / 12.0));
    }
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

/** Notes of a patch to check: the key of every sample, both ends of the patch's range and
    a key between two samples in the middle. */
std::vector<int> notesToCheck (const QuorAudio::PatchConfig& patch, const QuorAudio::SampleSet& set)
{
    std::vector<int> notes { (int) patch.min_pitch, (int) patch.max_pitch, (int) (patch.min_pitch + patch.max_pitch) / 2 + 1 };
    for (const auto& sample : set.samples)
        notes.push_back ((int) std::lrint (sample.base_note));
    std::sort (notes.begin(), notes.end());
    notes.erase (std::unique (notes.begin(), notes.end()), notes.end());
    return notes;
}

/** The sample that plays a note, as the synthesiser chooses it (its key range, moved by a
    semitone when the device runs at 48 kHz). */
const QuorAudio::Sample* sampleFor (const QuorAudio::SampleSet& set, int note, int keyShift = 0)
{
    for (const auto& s : set.samples)
        if (note >= s.low_note + keyShift && note <= s.high_note + keyShift)
            return &s;
    return nullptr;
}

/** The note the tuner hears when a note is played: a held note over one whole period of its
    loop, a struck one over the stretch where its pitch was measured (its first second), both
    moved by the playing speed. Octaves the tuner locked onto are folded back. */
double heardNote (Player& player, const QuorAudio::Sample& sample, int note)
{
    const double deviceRate = player.deviceRate;
    const double speed = std::exp2 ((note - sample.base_note) / 12.0) * sample.sample_rate / deviceRate;
    double from, span;
    if (sample.looping)
    {
        from = deviceRate * 2.0;
        span = sample.sustain_length / speed;
    }
    else
    {
        const int measuredFrom = (int) (sample.sample_rate * 0.1);
        const double measuredSpan = std::min ((double) sample.sample_rate, (double) (sample.num_samples - measuredFrom - margin));
        from = measuredFrom / speed;
        span = measuredSpan / speed;
    }
    const auto out = player.play (note, (from + span + margin + hop) / deviceRate);
    const int start = (int) std::lrint (from);
    return spanNote (out.getReadPointer (0) + start, out.getNumSamples() - start, deviceRate, span, note);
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

        // The instrument chooser lists only these families: a patch filed elsewhere cannot be chosen.
        const std::vector<std::string> families { "Keyboard", "Woodwind", "Brass", "Strings", "Other" };
        EXPECT_NE (std::find (families.begin(), families.end(), patch.category), families.end()) << patch.category;
    }

    // And what it lists there loads: an instrument patch of that name exists.
    for (const char* family : { "Keyboard", "Woodwind", "Brass", "Strings", "Other" })
        for (const auto& [order, name] : library.categoryOrderLists[family])
            EXPECT_TRUE (library.instrumentPatches.count (name)) << name << " in " << family << " is no instrument";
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

TEST (Instruments, EverySampleAndTheKeysBetweenThemPlayInTuneWithinOneCent)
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

        for (int note : notesToCheck (patch, set))
        {
            SCOPED_TRACE (std::string (name) + " note " + std::to_string (note));
            const auto* sample = sampleFor (set, note);
            ASSERT_NE (sample, nullptr);
            EXPECT_NEAR (heardNote (player, *sample, note), note, 0.01);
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
        QuorAudio::SampleSet set;
        set.setFormatManager (&Content::get().formats);
        ASSERT_TRUE (set.loadFromInfo (Content::get().info (patch.sampleset_name), true, 0, false));

        for (int note : { (int) patch.min_pitch + 1, (int) (patch.min_pitch + patch.max_pitch) / 2, (int) patch.max_pitch })
        {
            const auto* sample = sampleFor (set, note, 1);
            ASSERT_NE (sample, nullptr) << name << " " << note;
            EXPECT_NEAR (heardNote (player, *sample, note), note, 0.01) << name << " " << note;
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

TEST (Instruments, AHeldPianoNoteDiesAwayAndLowNotesRingLongest)
{
    const auto& patch = patchLibrary().instrumentPatches.at ("Piano");
    Player player (patch.sampleset_name);
    ASSERT_TRUE (player.loaded);

    // How long each held note stays within 40 dB of its loudest, in 50 ms windows.
    auto ringSeconds = [&] (int note, float& endLevelDb)
    {
        const auto out = player.play (note, 20.0);
        const int window = (int) (rate * 0.05);
        std::vector<float> levels;
        for (int pos = 0; pos + window <= out.getNumSamples(); pos += window)
            levels.push_back (out.getRMSLevel (0, pos, window));
        const float loudest = *std::max_element (levels.begin(), levels.end());
        size_t last = 0;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] >= loudest * 0.01f)
                last = i;
        endLevelDb = juce::Decibels::gainToDecibels (levels.back() / loudest, -200.0f);
        return (double) (last + 1) * 0.05;
    };

    float lowEnd = 0, middleEnd = 0, highEnd = 0;
    const double low = ringSeconds ((int) patch.min_pitch + 2, lowEnd);
    const double middle = ringSeconds (60, middleEnd);
    const double high = ringSeconds ((int) patch.max_pitch - 2, highEnd);

    EXPECT_GT (low, 9.0);
    EXPECT_GT (middle, 4.0);
    EXPECT_LT (high, 3.0);
    EXPECT_GT (low, middle);
    EXPECT_GT (middle, high);
    // Every note has died away by the end of a 20-second hold instead of being cut off.
    for (float end : { lowEnd, middleEnd, highEnd })
        EXPECT_LT (end, -80.0f);
}
