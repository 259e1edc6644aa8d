// Exercises and drones in time with the metronome: building the exercise into the main preset
// (the conductor plays it after the group's presets), and the drone sequence.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencer.h"

#include <cmath>

namespace
{
// Codes of 100 and above never win, so such a code in first_note_length_id or last_note_length_id
// leaves the length found so far as it is.
bool usableLength (int code, int current) noexcept
{
    return code > current && code < 100 && code != -1;
}
} // namespace

//==============================================================================
int ActionBridge::largestNoteLength (QuorAudio::DroneSequencePreset& drone)
{
    // A list of 2, 4, 120, 3 gives 4, because 120 fails the limit. A first_note_length_id of 5
    // then raises the result to 5.
    int b = 0;
    if (! drone.NoteLengthList.empty())
    {
        b = drone.NoteLengthList.front();
        for (size_t i = 1; i < drone.NoteLengthList.size(); ++i)
            if (drone.NoteLengthList[i] > b && drone.NoteLengthList[i] < 100)
                b = drone.NoteLengthList[i];
        // The list's largest length is written back into the preset, so this call changes its
        // argument. It happens before the first and last notes are considered: in the example
        // note_length_id stays 4 while 5 is returned.
        drone.note_length_id = b;
    }
    else
    {
        b = drone.note_length_id < 100 ? drone.note_length_id : 2;
    }

    if (usableLength (drone.first_note_length_id, b))
        b = drone.first_note_length_id;
    if (usableLength (drone.last_note_length_id, b))
        b = drone.last_note_length_id;
    // The result is never below 2, the smallest code that the beat scale in
    // buildDroneExerciseSequence tells apart.
    return juce::jmax (2, b);
}

// Rebuilds the drone part and the meter map of the active main preset in place, then copies the
// result to config.dronePreset. The steps depend on each other: the notes are generated first,
// their length in beats is measured next, and the meter map is cut to that length. A preset
// without a drone sequence is left untouched.
void ActionBridge::buildDroneExerciseSequence()
{
    auto& config = appState.config;
    auto& preset = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;
    auto* drone = preset.drone.as<QuorAudio::DroneSequencePreset>();
    if (drone == nullptr)
        return;

    // 1. and 2. The exercise, in notes no longer than the largest length it uses.
    const int L = largestNoteLength (*drone);
    const bool looping = config.getCurrentMetronomePresetGroup().loop_presets;
    drone->root_octave = config.tone_octave;
    // Only the pitch class is kept: a key_note of 14 gives root key 2.
    drone->root_key = (int) std::fmod (config.key_note, 12.0f);

    // The harmonic series takes precedence over transposing with the scale, and the fixed interval
    // applies only when both are off. The first two set override_interval to 0, so an interval
    // left from an earlier build does not linger.
    if (config.tone_use_harm_series)
    {
        drone->override_interval = 0;
        drone->generateHarmonicSeriesExercise (looping, L);
    }
    else if (config.tone_transpose_with_scale)
    {
        // Without a scale manager the exercise is generated from the scale the preset already
        // holds.
        if (auto* scales = appState.scaleManager)
            drone->scale = scales->getScale (appState.currentScaleIndex);
        drone->override_interval = 0;
        drone->generateScaleExercise (looping, L);
    }
    else
    {
        drone->override_interval = config.tone_transpose_interval;
        drone->generateIntervalExercise (looping, L);
    }

    // 3.
    drone->manual_mode = ! config.auto_tone_mode_new;

    // 4. One bar of one beat per beat of the exercise.
    const double beatScale = L == 2 ? 1.0 : L == 3 ? 2.0 : L == 4 ? 3.0 : L == 5 ? 4.0 : L == 6 ? 6.0 : 1.0;
    drone->sequence.pos_mode = 1;
    int bars = 0;
    const double h = drone->sequence.getLengthInBeats (1, bars);
    // The fraction is cut off for the beat counts, while bardur and loop_length_beats keep the
    // exact length: 7.5 beats give a topcount of 7 and a bardur of 7.5.
    const int wholeBeats = (int) h;

    QuorAudio::MetronomeMeterMapInfo entry (200, 104);
    // The masks start at zero, so with allow_met off the entry marks no beat at all.
    entry.beatmask = entry.accentmask = entry.voicemask = entry.voiceaccentmask = 0;
    entry.beatsonly = false;
    entry.notebase = 4;
    entry.beatscale = beatScale;
    entry.topcount = wholeBeats;
    entry.barcount = wholeBeats;
    entry.bardur = h;
    // Replaces whatever the map held, so repeated builds do not pile up entries.
    preset.meterMap.assign (1, entry);

    // 5. Clicks, once per longest note.
    if (drone->allow_met)
    {
        if (L == 2)
        {
            preset.meterMap.front().beatmask = 1;
        }
        else
        {
            // With L at 4 the beat scale is 3, so entries 0, 3, 6 and so on get a beat and those
            // between stay silent. Two keys of 6 beats make 12 one-beat entries, four of them with
            // a beat; only entry 0 has an accent.
            const int every = juce::jmax (1, (int) std::lround (beatScale));
            // A copy, not a reference: push_back below may move the vector's storage.
            auto first = preset.meterMap.front();
            first.topcount = 1;
            first.barcount = 1;
            first.bardur = 1.0;
            first.beatmask = 1;
            first.accentmask = 1;
            const int entries = MetronomeConductor::exerciseKeyCount (drone->sequence) * wholeBeats;
            preset.meterMap.front() = first;
            for (int i = 1; i < entries; ++i)
            {
                auto next = first;
                next.beatmask = i % every == 0 ? 1 : 0;
                next.accentmask = 0;
                preset.meterMap.push_back (next);
            }
            preset.meterMap.front() = first;
        }
    }

    // 6. and 7.
    preset.totalBeats = wholeBeats;
    preset.totalBars = wholeBeats;
    drone->default_tempo = config.tempo;
    drone->sequence.loop_length_beats = h;
    drone->built = true;
    // The copy comes last because restartDroneSequence hands the sequencer config.dronePreset; a
    // field set after it would be missing there.
    config.dronePreset = *drone;
}

//==============================================================================
void ActionBridge::setDroneAutoTranspose (bool on)
{
    // Stored before the wake, since the hand-off's isSequencerLive hook reads this flag to decide
    // whether to go on polling.
    appState.config.droneAutoTranspose = on;

    // An exercise's end is served by the hand-off's poll, which sleeps without it.
    if (auto* utility = engineHost.getUtilityCallback(); on && utility != nullptr && isMetronomeRunning())
        utility->droneTones.wake();
}

void ActionBridge::restartDroneSequence()
{
    auto* metronome = appState.metronome;
    if (metronome != nullptr && metronome->presetModeRequested)
    {
        // In preset mode the metronome reloads its current preset; the sequencer is handed the
        // stored sequence directly only outside that mode, or when there is no metronome.
        loadPresetRangeIntoMetronome (metronome->currentPreset, 1);
        return;
    }

    appState.config.dronePreset.built = false;
    if (auto* drones = appState.droneSequencer)
        drones->setSequence (appState.config.dronePreset.sequence);
}

void ActionBridge::setCurrentSequenceGroupIndex (int index)
{
    auto& config = appState.config;
    // An index outside the list is ignored and the current group stays; an empty list accepts
    // none.
    if (index >= 0 && index < (int) config.sequenceGroups.size())
        config.current_seq_group = index;
}
