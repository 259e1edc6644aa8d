// Follow mode: the reference drones (tone slots 13-15) sound with the note the second tuner
// hears, each at its own interval above it.

#include "app/DroneFollower.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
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
        // For example -80 dB gives 0.0001. A threshold of 0 lets every level pass in isFollowable.
        return dB <= -90.0 ? 0.0 : std::pow (10.0, dB * 0.05);
    }

    template <typename Function, typename... Args>
    void callIfSet (const Function& function, Args... args)
    {
        if (function)
            function (args...);
    }
}

DroneFollower::DroneFollower (AppState& state, ToneSlotEngine& toneSlots, Host hostToUse)
    : appState (state), tones (toneSlots), host (std::move (hostToUse))
{
}

//==============================================================================
void DroneFollower::setReferenceDroneEnabled (int index, bool on)
{
    index = juce::jlimit (0, 2, index);
    appState.config.referenceDrones[(size_t) index].enabled = on;

    // Followed notes are compared with this value, so 0 makes the next one count as a move, unless
    // the first note is being held.
    if (on)
        followedNote = 0.0f;   // joins at the next follow-mode update
    else
        tones.stopToneSlot (firstFollowSlot + index, false);
}

void DroneFollower::setReferenceDroneInterval (int index, float semitones)
{
    index = juce::jlimit (0, 2, index);
    auto& drone = appState.config.referenceDrones[(size_t) index];
    drone.interval = semitones;
    if (drone.enabled)
        followedNote = 0.0f;   // restarts at the new interval
}

//==============================================================================
void DroneFollower::setAnalyzeOutput (bool on)
{
    // Repeating the current state must not reach the branches below, as switching off stops every
    // tone.
    if (on == analyzeOutput)
        return;

    analyzeOutput = on;
    callIfSet (host.setOutputTunerFollowsInput, on);

    if (on)
    {
        callIfSet (host.startTicking, 100);
    }
    else
    {
        callIfSet (host.stopTicking);
        followedNote = 0.0f;
        tones.stopAllTones();
    }
}

void DroneFollower::stopFollowing()
{
    tones.stopAllTones();
    followingDrones = false;
    followSilenceStart = -1.0;
}

void DroneFollower::followStopRule (double now)
{
    if (! followingDrones)
        return;

    // Without the hold, the first step that hears no usable note ends the drones.
    if (! holdFirst)
    {
        stopFollowing();
        return;
    }

    // Holding the first note: the drones survive gaps of up to 0.8 s.
    if (! (followSilenceStart > 0.0))
        followSilenceStart = now;
    // A silence first seen at 10.0 s is survived at 10.7 s and ends the drones at 10.9 s. The
    // start time is kept between steps, and -1 means no gap is being measured.
    if (now - followSilenceStart > 0.8)
        stopFollowing();
}

void DroneFollower::followTick()
{
    followTick (QuorAudio::currentTimeSeconds());
}

void DroneFollower::followTick (double now)
{
    auto* tuner = appState.outputTuner;
    // With no tuner, or its sample clock still at 0, the step counts as silence and also forgets
    // the followed note, which an ordinary silence below keeps.
    if (tuner == nullptr || tuner->sampleClock.get() == 0)
    {
        followStopRule (now);
        followedNote = 0.0f;
        lastFollowedPitch = 0.0;
        return;
    }

    auto& config = appState.config;
    const auto heard = listenTo (*tuner);
    useLongWindowForLowInput (config);

    if (! isFollowable (heard))
    {
        followStopRule (now);
        lastFollowedPitch = 0.0;
        return;
    }

    // The old note is saved before it is overwritten, because both the move test and startDrones
    // compare against it. The followed note is updated even when the drones stay on a held one.
    const float previous = followedNote;
    const float c = tones.untransposeNote ((float) heard.note);
    followedNote = c;
    followSilenceStart = -1.0;

    // While no drone follows, any usable note may start them; after that only a new note gets
    // through.
    if (followingDrones && ! isNewNoteToFollow (c, previous, heard.pitch))
        return;

    if (config.listen_key_follow)
        followKeyOfNote (c, config);

    lastFollowedPitch = c;
    startDrones (c, previous, config);

    // Note 57 gives floor (4.75) - 1 = 3, and note 60 gives 4.
    if (c > 0.0f)
        config.tone_octave = (int) std::floor (c / 12.0f) - 1;
}

//==============================================================================
DroneFollower::Hearing DroneFollower::listenTo (const QuorAudio::AudioTuner& tuner)
{
    Hearing heard;
    heard.pitch = tuner.smoothedNote.get();
    heard.note = juce::roundToInt (heard.pitch);
    const double d = tuner.noiseFloorDb.get();
    // Starting needs 1 dB above the noise floor but keeping only 0.5 dB. With a floor of -60 dB, a
    // note starts at -59 dB and holds down to -59.5 dB, so a level wavering in between does not
    // switch the drones on and off.
    heard.startLevel = thresholdLevel (d + 1.0);
    heard.keepLevel = thresholdLevel (d + 0.5);
    // The frame level on the noise floor's own dB scale, made linear like the thresholds.
    heard.level = std::pow (10.0, tuner.frameLevelDb.get() * 0.05);
    return heard;
}

bool DroneFollower::isFollowable (const Hearing& heard) const noexcept
{
    return ! (heard.note < 10 || heard.note > 108
              || heard.level < (followingDrones ? heard.keepLevel : heard.startLevel));
}

void DroneFollower::useLongWindowForLowInput (ZVConfig& config)
{
    // A low note needs the longer analysis window; once switched, it stays.
    if (auto* live = appState.liveTuner)
        if (live->smoothedNote.get() <= 45.0 && live->getSampleRate() > 0.0
            && (double) live->historySampleCount.get() / live->getSampleRate() > 0.6
            && ! config.inputFollowActive)
        {
            // The flag is part of the condition above, so setting it keeps later steps from
            // calling the host again. At 48000 Hz the condition needs more than 28800 samples of
            // history.
            config.inputFollowActive = true;
            callIfSet (host.applyDeviceFormatToTuners);
        }
}

bool DroneFollower::isNewNoteToFollow (float c, float previous, double pitch) const
{
    if (holdFirst)
        return false;
    const bool moved = std::abs (c - previous) > 0.001f;
    // The pitch must lie close to the rounded note, so that a glide or a pitch between two notes
    // does not restart the drones: 60.3 is accepted as 60, while 60.45 is not.
    const bool near = std::abs ((double) c - (double) tones.untransposeNote ((float) pitch)) <= 0.4;
    return moved && near;
}

void DroneFollower::followKeyOfNote (float c, ZVConfig& config)
{
    // The key is a pitch class: note 67 with a transposition of 2 gives 69, which leaves 9.
    config.key_note = (float) std::fmod (std::round (c) + config.transpose_note, 12.0);
    for (auto* t : { appState.liveTuner, appState.outputTuner })
        if (t != nullptr)
        {
            t->keyNote = config.key_note;
            t->useCustomTemperament = config.use_custom_temperament;
        }
    // Called last, so the configuration and both tuners already hold the new key.
    callIfSet (host.applyReferenceFrequency);
}

void DroneFollower::startDrones (float c, float previous, const ZVConfig& config)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto& drone = config.referenceDrones[(size_t) i];
        if (! drone.enabled)
            continue;
        // The tuner may be hearing the drone itself. After note 60 a drone at interval 7 sounds
        // 67; if 67 is heard next, that drone is left alone instead of climbing to 74.
        if (drone.interval != 0.0f && std::abs (previous + drone.interval - c) <= 0.001f)
            continue;

        // Not a key press: the double-tap and chord-root key changes stay out of it.
        (void) tones.startTone (foldIntoPatchRange (c + drone.interval), 1.0f, firstFollowSlot + i, false,
                                ToneSlotEngine::numToneSlots, true);
        // Set only when a tone was requested, so with no drone enabled the mode keeps trying at
        // each usable note.
        followingDrones = true;
    }
}

float DroneFollower::foldIntoPatchRange (float note) const
{
    if (auto* patch = appState.currentPatch)
    {
        const float lowest = patch->note_range[0], highest = patch->note_range[1];
        // Whole octaves keep the pitch class: in a range of 36 to 60, note 67 becomes 55. A range
        // narrower than an octave may hold no octave of the note, so the note then stays as it is.
        if (highest - lowest >= 12.0f)
        {
            while (note < lowest)  note += 12.0f;
            while (note > highest) note -= 12.0f;
        }
    }
    return note;
}
