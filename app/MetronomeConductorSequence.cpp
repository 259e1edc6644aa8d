// The main preset played as one state after the group's presets: as it is, or as the
// exercise of its drone over all its keys.
#include "app/MetronomeConductor.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencePreset.h"

#include <cmath>

namespace
{
// Builds one state from a copy of the main preset and places it behind the group's states, with
// both ends of the loop on its index. setMainPresetSequence takes the copy from
// mainSequencePreset, sets its count-in and tempo, and then appends it; switching off leads to
// endMainPresetSequence, which cuts the list back and selects the group again. exerciseActive and
// mainStateAppended record what is in force. The tempo step must run before the state is handed
// over, because it still changes that state.
bool isEighthBasedMeter (int code) noexcept { return code >= 300 && code <= 500; }

/** How the main state counts in: the unit (0 bars, 1 beats, 2 eighths), the number of them,
    and the factor the count-in pulses scale by, from the first meter entry, the group's own
    count-in and the count-in in force (which an exercise counts in beats). */
struct MainCountInLength
{
    // These defaults are what remains for an eighth-based meter counted in bars: unit 0, length 4,
    // pulses unscaled.
    int unit = 0, beats = 4;
    double pulseScale = 1.0;
};

MainCountInLength mainCountInLength (const QuorAudio::MetronomeMeterMapInfo& entry, const QuorAudio::MetronomeCountIn& own,
                                     const QuorAudio::MetronomeCountIn& countIn)
{
    MainCountInLength r;
    const int code = entry.meter;
    // The note base is consulted below code 300; from there on the code alone settles the class.
    // Codes above 500 are sixteenths even if the note base says otherwise.
    const bool sixteenths = code > 500 || (code < 300 && entry.notebase == 16);
    const bool halves = (code >= 100 && code <= 199) || (code < 300 && entry.notebase == 2);
    if (sixteenths || halves)
    {
        const double factor = sixteenths ? 0.25 : 2.0;
        if (own.unit == 2)
        {
            r.unit = 2;
            r.beats = own.eighthcount;
            r.pulseScale = factor;
        }
        else
        {
            // In these classes the group's own count-in decides both unit and length;
            // setMainPresetSequence then overrides unit and scale for an exercise.
            r.unit = own.unit == 1 ? 1 : 0;
            r.beats = own.beatcount;
            if (own.force_beat_quarter)
                r.pulseScale = factor;
        }
    }
    else if (code < 300)
    {
        r.unit = countIn.unit == 0 ? 0 : (countIn.unit == 1 ? 1 : 2);
        r.beats = countIn.beatcount;
    }
    else if (isEighthBasedMeter (code))
    {
        // The unit comes from the group's setting and the length from the count-in in force. They
        // differ in an exercise, where the count-in is switched to beats.
        r.unit = own.unit != 0 ? 1 : 0;
        if (countIn.unit == 2)
            r.beats = countIn.eighthcount;
        else if (countIn.unit == 1 && countIn.force_beat_quarter)
        {
            r.beats = countIn.beatcount;
            r.pulseScale = 0.5;
        }
        else if (countIn.unit == 1)
            r.beats = countIn.beatcount * 3;
    }
    return r;
}
} // namespace

//==============================================================================
void MetronomeConductor::setMainPresetSequence (bool on, bool applyCountIn, bool exerciseMode)
{
    if (! on)
    {
        endMainPresetSequence();
        return;
    }

    auto& config = appState.config;
    auto& group = config.getCurrentMetronomePresetGroup();
    auto* metronome = appState.metronome;
    // The number of group presets is also the index that the appended state gets, since the
    // presets occupy 0 to groupCount - 1.
    const int groupCount = group.getNumPresets();

    // 1. An exercise plays its drone at the tempo in force, as long as its keys last.
    std::set<int> sectionStarts;
    // sectionStarts is filled along with the copy and passed on to the state below. The stored
    // main preset is not touched by anything done to the copy.
    auto copy = mainSequencePreset (exerciseMode, sectionStarts);

    // 2. and 3.
    exerciseActive = exerciseMode;
    QuorAudio::MetronomePresetState state;
    preparePresetState (state, copy);
    state.sectionStartBars = sectionStarts;
    if (exerciseMode)
        state.totalBars = copy.totalBars;

    // 4. The count-in, in beats for an exercise.
    auto countIn = group.countIn;
    if (exerciseMode)
        countIn.unit = 1;
    buildVoiceValueList (state.countInCodes, countIn, copy);
    auto shown = countIn;
    shown.beatmask = -1;
    shown.voicemask = -1;
    buildVoiceValueList (state.countInDisplayCodes, shown, copy);

    // front() is valid here because mainSequencePreset adds a meter entry when there is none.
    const auto length = mainCountInLength (copy.meterMap.front(), group.countIn, countIn);
    // An exercise counts plain beats, so its scale is set outright; otherwise the factor is
    // applied on top of the scale from preparing.
    for (auto& m : state.meterMap)
        m.countInBeatScale = exerciseMode ? 1.0 : m.countInBeatScale * length.pulseScale;
    state.countInUnit = exerciseMode ? 1 : length.unit;
    state.countInBeats = length.beats;

    // 6. Counting, always by beats.
    buildVoiceValueList (state.voiceCodes, makeCountingCountIn (copy, 1), copy);
    state.useVoice = copy.usevoice;

    if (metronome == nullptr)
        return;

    // 5.
    if (applyCountIn)
    {
        metronome->setCountInUnit (state.countInUnit, state.countInBeats);
        metronome->countInBars = countIn.barcount;
        metronome->countInEighths = countIn.eighthcount;
        metronome->setCountInVoiceSequence (state.countInCodes);
        displayedCountInCodes = state.countInDisplayCodes;
    }

    // 7.
    applyMainSequenceTempo (*metronome, state, copy, applyCountIn, exerciseMode && group.loop_presets);

    // 8. The state goes after the group's presets, and plays from there.
    mainStateAppended = true;
    // One more state than the group has; loop start and end both point at it, so the loop never
    // runs back into the presets. A running metronome changes at the next bar, a stopped one at
    // once.
    metronome->setNumPresetStates (groupCount + 1);
    metronome->setPresetStates (groupCount, { state });
    metronome->setLoopStart (groupCount);
    metronome->setLoopEnd (groupCount);
    metronome->selectPresetState (groupCount, ! isMetronomeRunning());
}

void MetronomeConductor::endMainPresetSequence()
{
    auto& config = appState.config;
    auto& group = config.getCurrentMetronomePresetGroup();
    auto* metronome = appState.metronome;
    const int groupCount = group.getNumPresets();

    // The flags are cleared even if no metronome exists or no extra state was appended.
    exerciseActive = false;
    mainStateAppended = false;
    // The metronome's own count shows whether there is a state to remove. Without one, the group
    // is not selected again and its settings stay.
    if (metronome != nullptr && metronome->numPresetStates > groupCount)
    {
        metronome->setNumPresetStates (groupCount);
        metronome->setLoopStart (group.rangeStart);
        metronome->setLoopEnd (group.rangeEnd);
        // Reselecting reloads the presets' states. Passing the group already in force keeps its
        // current preset, while -1 for the basic metronome leads back to its first.
        selectMetronomePresetGroup (config.use_basic_met ? -1 : config.current_met_group);
        if (config.presetAutoAdvance)
            selectMetronomePreset (config.getCurrentMetronomePresetGroup().currentPreset);
        else
            applyMainMetronomeSettings();
    }
}

// Returns a copy to be prepared, with at least one meter and one tempo entry, so that callers may
// use front() freely. An exercise also fills sectionStarts; the plain form leaves it alone.
QuorAudio::MetronomePreset MetronomeConductor::mainSequencePreset (bool exerciseMode, std::set<int>& sectionStarts) const
{
    const auto& config = appState.config;
    auto copy = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;
    if (copy.meterMap.empty())
        copy.meterMap.emplace_back();
    if (copy.tempoMap.empty())
        copy.tempoMap.emplace_back();

    if (! exerciseMode)
    {
        copy.usedrone = false;
        // The main preset plays as one meter, so further entries are dropped before the transition
        // beats are worked out again.
        copy.meterMap.resize (1);
        if (copy.polyMeterMap.size() > 1)
            copy.polyMeterMap.resize (1);
        copy.updateTransitionBeats();
        return copy;
    }

    copy.usedrone = true;
    copy.usetempo = true;
    auto& tempoEntry = copy.tempoMap.front();
    // Makes the first tempo entry a plain step to the tempo in force. Style 1 also keeps
    // applyMainSequenceTempo out of its relative branch, so loop_presets decides whether the
    // exercise repeats.
    tempoEntry.tempo = config.tempo;
    tempoEntry.tempo_style = 1;
    tempoEntry.transition = 0;
    // A time limit could end the exercise before its last key.
    copy.usetimelimit = false;
    copy.useOverallTimeLimit = false;

    if (const auto* drone = copy.drone.as<QuorAudio::DroneSequencePreset>())
    {
        for (const auto& change : drone->sequence.key_changes)
            sectionStarts.insert (change.first.bar);
        const int keys = exerciseKeyCount (drone->sequence);
        if (keys > 1)
        {
            // The loop needs a separate copy: inserting ever later bars into the set being walked
            // would never finish. With starts 0 and 4, 8 bars and 3 keys, the set becomes 0, 4, 8,
            // 12, 16, 20 and the length 24. The length is multiplied last because the offsets use
            // one pass.
            const auto once = sectionStarts;
            for (int i = 1; i < keys; ++i)
                for (int bar : once)
                    sectionStarts.insert (bar + i * copy.totalBars);
            copy.totalBars *= keys;
        }
    }
    return copy;
}

void MetronomeConductor::applyMainSequenceTempo (QuorAudio::Metronome& metronome, QuorAudio::MetronomePresetState& state,
                                                 const QuorAudio::MetronomePreset& copy, bool applyCountIn, bool loopExercise)
{
    const auto& first = copy.tempoMap.front();
    if (copy.usetempo && first.tempo_style == 2)
    {
        if (applyCountIn && ! state.tempoMap.empty())
        {
            double v = metronome.running ? metronome.tempo : metronome.pendingTempo;
            // A tempo outside the limits restarts at the end the change moves away from: the
            // maximum when slowing down, the minimum otherwise.
            if (v < copy.minTempoLimit || v > copy.maxTempoLimit)
                v = first.tempo_adj < 0.0 ? copy.maxTempoLimit : copy.minTempoLimit;
            auto& segment = state.tempoMap.front();
            // The state starts one change short of v. With v 60 and a change of 5 it holds 55,
            // while the metronome itself is set to 60.
            segment.startTempo = segment.tempo = state.tempo = v - first.tempo_adj;
            if (v > 0.0 && std::isfinite (v))
                (void) metronome.setTempo (v);
        }
        // Looping is needed for the relative change to be applied again and again.
        metronome.loopPresets = true;
    }
    else if (copy.usetempo)
    {
        metronome.loopPresets = loopExercise;
    }
    else
    {
        const double tempo = appState.config.tempo;
        state.tempo = 0.0;
        // As for a group preset without a tempo, one default segment remains; the tempo in force
        // goes to the metronome directly, provided it is positive and finite.
        state.tempoMap.assign (1, QuorAudio::MetronomeTempoSegment {});
        if (tempo > 0.0 && std::isfinite (tempo))
            (void) metronome.setTempo (tempo);
    }
}

int MetronomeConductor::exerciseKeyCount (const QuorAudio::DroneSequence& sequence)
{
    int count = 1;
    switch (sequence.auto_trans_mode)
    {
        case 1:
            // The number of transpositions needed to cover the octave limit, rounded up: steps of
            // 5 semitones over one octave give 12 / 5 = 2.4, so 3 keys. The sign is ignored, and a
            // step of 0 stays at one key and avoids a division by zero.
            if (sequence.auto_trans_value != 0)
                count = (int) std::ceil (12.0f / (float) std::abs (sequence.auto_trans_value) * (float) sequence.auto_trans_octlimit);
            break;
        case 2: count = 7; break;
        case 3: count = 12; break;
        default: break;
    }
    // The limit can lower the count but not raise it; 0 or less means no limit.
    if (sequence.auto_trans_countlimit > 0 && sequence.auto_trans_countlimit < count)
        count = sequence.auto_trans_countlimit;
    return juce::jmax (1, count);
}
