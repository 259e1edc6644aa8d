// Follow mode: the reference drones (tone slots 13-15) sound with the note the second tuner
// hears, each at its own interval above it.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/PatchConfig.h"

#include <cmath>

namespace
{
    constexpr int firstFollowSlot = 13;

    /** The linear level of a threshold in dB; 0 at -90 dB and below. */
    double thresholdLevel (double dB)
    {
        // Amplitude decibels, so -20 dB gives 0.1. A threshold of 0 shuts nothing out, as no level
        // is below it.
        return dB <= -90.0 ? 0.0 : std::pow (10.0, dB * 0.05);
    }
}

//==============================================================================
void ActionBridge::setReferenceDroneEnabled (int index, bool on)
{
    index = juce::jlimit (0, 2, index);
    appState.config.referenceDrones[(size_t) index].enabled = on;

    // Zeroing followedNote makes the next heard note count as moved, so a steady pitch still
    // starts the new drone. While holdFirst keeps sounding drones on their note, followTick
    // returns before it gets that far.
    if (on)
        followedNote = 0.0f;   // joins at the next follow-mode update
    else
        stopToneSlot (firstFollowSlot + index, false);
}

bool ActionBridge::isReferenceDroneEnabled (int index)
{
    return AppState::getInstance()->config.referenceDrones[(size_t) juce::jlimit (0, 2, index)].enabled;
}

float ActionBridge::getReferenceDroneInterval (int index)
{
    return AppState::getInstance()->config.referenceDrones[(size_t) juce::jlimit (0, 2, index)].interval;
}

void ActionBridge::setReferenceDroneInterval (int index, float semitones)
{
    index = juce::jlimit (0, 2, index);
    auto& drone = appState.config.referenceDrones[(size_t) index];
    drone.interval = semitones;
    if (drone.enabled)
        followedNote = 0.0f;   // restarts at the new interval
}

//==============================================================================
void ActionBridge::setAnalyzeOutput (bool on)
{
    // Setting the same state again must not restart the timer or cut off sounding tones.
    if (on == analyzeOutput)
        return;

    analyzeOutput = on;
    setOutputTunerFollowsInput (on);

    if (on)
    {
        // Ten ticks a second, which is also how finely followStopRule can measure its gap.
        startTimer (followTimerId, 100);
    }
    else
    {
        stopTimer (followTimerId);
        followedNote = 0.0f;
        stopAllTones();
    }
}

// Called on each tick without a usable pitch. Without holdFirst the first such tick ends the
// drones.
void ActionBridge::followStopRule (double now)
{
    if (! followingDrones)
        return;

    if (! holdFirst)
    {
        stopAllTones();
        followingDrones = false;
        followSilenceStart = -1.0;
        return;
    }

    // Holding the first note: the drones survive gaps of up to 0.8 s.
    if (! (followSilenceStart > 0.0))
        followSilenceStart = now;
    // followSilenceStart is -1 while no gap is being timed, and followTick puts it back on every
    // usable pitch, so only an unbroken gap counts. One that began at 10.0 s leaves the drones
    // sounding at 10.7 s and stops them at 10.9 s.
    if (now - followSilenceStart > 0.8)
    {
        stopAllTones();
        followingDrones = false;
        followSilenceStart = -1.0;
    }
}

void ActionBridge::followTick()
{
    followTick (QuorAudio::currentTimeSeconds());
}

void ActionBridge::followTick (double now)
{
    auto* tuner = appState.outputTuner;
    if (tuner == nullptr || tuner->sampleClock.get() == 0)
    {
        followStopRule (now);
        followedNote = 0.0f;
        lastFollowedPitch = 0.0;
        return;
    }

    auto& config = appState.config;
    const double p = tuner->smoothedNote.get();
    const int r = juce::roundToInt (p);
    const double d = tuner->noiseFloorDb.get();
    // Starting needs 1 dB above the noise floor, keeping on only 0.5 dB, so a level near the limit
    // does not switch the drones on and off. With the floor at -60 dB, a level of -59.2 dB
    // sustains sounding drones but starts none.
    const double startLevel = thresholdLevel (d + 1.0);
    const double keepLevel = thresholdLevel (d + 0.5);
    // The frame level on the noise floor's own dB scale, made linear like the thresholds.
    const double level = std::pow (10.0, tuner->frameLevelDb.get() * 0.05);

    // A low note needs the longer analysis window; once switched, it stays.
    if (auto* live = appState.liveTuner)
        if (live->smoothedNote.get() <= 45.0 && live->getSampleRate() > 0.0
            && (double) live->historySampleCount.get() / live->getSampleRate() > 0.6
            && ! config.inputFollowActive)
        {
            // The flag is part of the condition above, so the tuners are set up again once and not
            // on every tick.
            config.inputFollowActive = true;
            applyDeviceFormatToTuners();
        }

    if (r < 10 || r > 108 || level < (followingDrones ? keepLevel : startLevel))
    {
        followStopRule (now);
        lastFollowedPitch = 0.0;
        return;
    }

    // Saved before followedNote is overwritten: both the moved test and the check for a drone's
    // own note compare against the earlier note.
    const float previous = followedNote;
    const float c = untransposeNote ((float) r);
    followedNote = c;
    followSilenceStart = -1.0;

    if (followingDrones)
    {
        if (holdFirst)
            return;
        const bool moved = std::abs (c - previous) > 0.001f;
        // The pitch must lie within 0.4 semitones of the rounded note. Untransposed, 60.3 passes
        // as 60, but 60.45 does not move the drones on this tick.
        const bool near = std::abs ((double) c - (double) untransposeNote ((float) p)) <= 0.4;
        if (! (moved && near))
            return;
    }

    if (config.listen_key_follow)
    {
        // Each tuner holds its own copy of the key note, so changing the configuration alone would
        // not reach them. With no transposition, a heard 62 gives key 2.
        config.key_note = (float) std::fmod (std::round (c) + config.transpose_note, 12.0);
        for (auto* t : { appState.liveTuner, appState.outputTuner })
            if (t != nullptr)
            {
                t->keyNote = config.key_note;
                t->useCustomTemperament = config.use_custom_temperament;
            }
        applyReferenceFrequency();
    }

    lastFollowedPitch = c;

    for (int i = 0; i < 3; ++i)
    {
        const auto& drone = config.referenceDrones[(size_t) i];
        if (! drone.enabled)
            continue;
        // The input may be hearing the drone itself. With 57 followed and an interval of 7 the
        // drone sounds 64; if 64 is heard next, this drone is left alone instead of climbing to
        // 71.
        if (drone.interval != 0.0f && std::abs (previous + drone.interval - c) <= 0.001f)
            continue;

        float note = c + drone.interval;
        if (auto* patch = appState.currentPatch)
        {
            const float lowest = patch->note_range[0], highest = patch->note_range[1];
            // Octave shifts are sure to land inside only when the range spans an octave: 74 in a
            // range of 48 to 72 becomes 62. In a narrower range the note is played unshifted.
            if (highest - lowest >= 12.0f)
            {
                while (note < lowest)  note += 12.0f;
                while (note > highest) note -= 12.0f;
            }
        }
        // Not a key press: the double-tap and chord-root key changes stay out of it.
        (void) startTone (note, 1.0f, firstFollowSlot + i, false, numToneSlots, true);
        // Set only once a drone was started, so with all three disabled the stricter start level
        // keeps applying.
        followingDrones = true;
    }

    // Note 60 gives octave 4, as does 69. The next exercise build takes its root octave from here.
    if (c > 0.0f)
        config.tone_octave = (int) std::floor (c / 12.0f) - 1;
}
