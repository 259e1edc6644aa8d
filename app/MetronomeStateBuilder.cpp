// Playing states of metronome presets and of the main metronome.
#include "app/MetronomeStateBuilder.h"
#include "app/AppState.h"
#include "app/PulseGrid.h"
#include "audio/metronome/MetronomeCountIn.h"
#include "audio/metronome/MetronomePreset.h"
#include "audio/metronome/engine/MetronomePresetState.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/sound/exercises/DroneSequencePreset.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
using MeterClass = PulseGrid::MeterClass;

// Translates preset data into the states the metronome plays: meters with silent and accented
// positions, tempo segments, drones, silencing and limits. preparePresetState does this for a
// given preset; buildMainState first shapes the main settings into a temporary preset, prepares
// that, and copies results back into the config. Both write to their input: preparing stores
// adjusted masks and a scale it looked up in the preset, and building the main state updates the
// main preset and several main settings. The meters are built before the tempo map, because a
// gradual change without a length takes the beats of the first bar.
constexpr int maskBits = 64;

// Positions wrap at 64, so 64 tests bit 0 again. The unsigned cast lets bit 63, the sign bit, be
// handled like the rest. k must not be negative.
bool hasBit (std::int64_t mask, int k) noexcept
{
    return ((static_cast<std::uint64_t> (mask) >> (k % maskBits)) & 1u) != 0;
}

std::int64_t withoutBit (std::int64_t mask, int k) noexcept
{
    return static_cast<std::int64_t> (static_cast<std::uint64_t> (mask) & ~(std::uint64_t (1) << (k % maskBits)));
}

std::int64_t withBit (std::int64_t mask, int k) noexcept
{
    return static_cast<std::int64_t> (static_cast<std::uint64_t> (mask) | (std::uint64_t (1) << (k % maskBits)));
}

// These subdivisions keep the tempo on a note change and do not lengthen the count-in pulse.
bool isTripletSubdivision (int code) noexcept
{
    return code == 460 || code == 465 || code == 468;
}

// Codes outside the listed ranges up to 500 count as quarters: 203 gives 4, 350 gives 8 and 501
// gives 16.
int noteBaseOfMeterCode (int code) noexcept
{
    if (code >= 100 && code <= 199) return 2;
    if (code >= 300 && code <= 500) return 8;
    return code <= 500 ? 4 : 16;
}

float mixLevel (float mix, int mode) noexcept
{
    // Mode -1 uses the mix as set; 0 mutes, and any other mode plays at full level.
    return mode == -1 ? mix : (mode != 0 ? 1.0f : 0.0f);
}

/** A poly meter state, built from the poly entry at the same index of the meter map. */
QuorAudio::MetronomeMeterState polyMeterState (const QuorAudio::MetronomeMeterMapInfo& entry, bool useMasks)
{
    PulseGrid grid;
    PulseGrid::build (grid, entry.meter, entry.subdiv);
    // With the preset's beats switched off the mask is empty, so all 64 positions become silent.
    const auto beatMask = useMasks ? entry.beatmask : 0;
    const auto accentMask = useMasks ? entry.accentmask : 0;

    QuorAudio::MetronomeMeterState poly;
    poly.pulsesPerBeat = grid.pulsesPerBeat;
    // The beats come from the entry's topcount, not from the grid; the grid supplies pulses, rests
    // and group accents.
    poly.beatsPerBar = entry.topcount;
    poly.silentBeats = grid.silentBeats;
    poly.accentedBeats = grid.groupAccents;
    // Covers every bit of the mask, whatever the bar's length, adding to what the grid already
    // silences or accents.
    for (int k = 0; k < maskBits; ++k)
    {
        if (! hasBit (beatMask, k))
            poly.silentBeats.insert (k);
        if (hasBit (accentMask, k))
            poly.accentedBeats.insert (k);
    }
    poly.subdivisionRests = grid.rests;
    poly.beatsOnly = entry.beatsonly;
    return poly;
}

QuorAudio::MetronomeTempoSegment tempoSegment (const QuorAudio::MetronomeTempoMapInfo& entry, int firstBeatsPerBar)
{
    using Segment = QuorAudio::MetronomeTempoSegment;
    Segment segment;
    segment.firstBeat = entry.transition_start;
    segment.lengthBeats = entry.transition_len;
    segment.startTempo = entry.starting_tempo;
    segment.tempo = entry.tempo;

    const bool relative = entry.tempo_style == 2;
    // A gradual change needs a style that says what it changes to; any other style steps.
    if (entry.transition == 1 && (entry.tempo_style == 1 || relative))
    {
        segment.kind = relative ? Segment::gradualBy : Segment::gradualToTempo;
        // A gradual change without a length is spread over one bar of the first meter.
        if (segment.lengthBeats == 0)
            segment.lengthBeats = firstBeatsPerBar;
    }
    else if (entry.transition == 5)
    {
        segment.kind = Segment::timeBased;
    }

    // A relative entry changes the running tempo: it names no tempo of its own.
    if (relative && (entry.transition == 0 || entry.transition == 1))
    {
        segment.tempoIncrement = entry.tempo_adj;
        segment.startTempo = 0.0;
        segment.tempo = 0.0;
    }
    return segment;
}

/** The sequence of a drone exercise; null while the exercise model is not installed. */
std::shared_ptr<QuorAudio::DroneSequence> droneSequenceOf (QuorAudio::MetronomeDrone& drone)
{
    if (auto* exercise = drone.as<QuorAudio::DroneSequencePreset>())
        return std::make_shared<QuorAudio::DroneSequence> (exercise->sequence);
    return {};
}

/** The drone and the count-in drone of a preset, as the sequences the drone sequencer plays. */
void prepareDrones (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset,
                    const QuorAudio::ScaleManager* scales)
{
    state.droneOn = preset.usedrone;
    // A state may be prepared again, so the old sequence is dropped even when the drone is now
    // off.
    state.drone.reset();
    if (preset.usedrone)
    {
        // A drone read from a file may name its scale without holding it.
        auto* exercise = preset.drone.as<QuorAudio::DroneSequencePreset>();
        const auto scaleName = exercise != nullptr ? exercise->scale_name.toStdString() : std::string();
        // The name is checked against the index before the lookup, and a missing scale manager
        // skips the step. The scale is stored in the preset, so it is not looked up again.
        if (exercise != nullptr && exercise->scale.intervals.empty() && scales != nullptr
            && scales->scaleIndexByName.count (scaleName) > 0)
            exercise->scale = scales->getScaleByName (scaleName);

        if (auto sequence = droneSequenceOf (preset.drone))
        {
            // The drone repeats with each bar or with the whole preset. totalBeats must therefore
            // be up to date before preparing.
            sequence->loop_length_beats = preset.dronerepeatbar ? preset.getBeatsPerBar() : preset.totalBeats;
            state.drone = std::move (sequence);
        }
    }

    state.countInDroneOn = preset.usecountindrone;
    state.countInDrone.reset();
    // Makes a separate copy even when the main drone is reused, so the loop length set above does
    // not carry over to the count-in.
    if (preset.usecountindrone)
        state.countInDrone = droneSequenceOf (preset.usemaindroneforcountin ? preset.drone : preset.countInDrone);
}
} // namespace

//==============================================================================
void MetronomeStateBuilder::preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset,
                                                bool firstEntryGroupAccent) const
{
    state.meterMap.clear();
    state.polyMeterMap.clear();

    prepareDrones (state, preset, appState.scaleManager);

    // Stays 1 for a preset without meters, so a gradual change still gets a length above zero.
    int firstBeatsPerBar = 1;
    for (size_t index = 0; index < preset.meterMap.size(); ++index)
    {
        auto& entry = preset.meterMap[index];
        const auto meterClass = PulseGrid::classOf (entry.meter);

        PulseGrid grid;
        PulseGrid::build (grid, entry.meter, entry.subdiv);

        auto beatMask = preset.usemetbeats ? entry.beatmask : 0;
        auto accentMask = preset.usemetbeats ? entry.accentmask : 0;
        // Beats the grid marks as silent are cleared from the mask, whatever the preset asks for.
        for (int beat : grid.silentBeats)
            beatMask = withoutBit (beatMask, beat);

        // Triplet subdivisions make three positions of each beat: triplet quarters sound on every
        // second position, triplet halves on every fourth.
        const bool tripletPerBeat = (entry.subdiv == 460 && meterClass == MeterClass::quarters)
                                 || (entry.subdiv == 465 && meterClass == MeterClass::halves);
        const bool tripletPerTwoBeats = (entry.subdiv == 465 && meterClass == MeterClass::quarters)
                                     || (entry.subdiv == 468 && meterClass == MeterClass::halves);
        std::set<int> silent;
        if (tripletPerBeat || tripletPerTwoBeats)
        {
            grid.pulsesPerBeat = 1;
            grid.beatsPerBar *= 3;
            grid.noteFactor = 3.0f;
            // With 4 beats there are now 12 positions. The first kind silences 1, 3, 5, 7, 9 and
            // 11; the second silences 1 to 3, 5 to 7 and 9 to 11, leaving 0, 4 and 8. The upper
            // bound keeps the last run inside the bar.
            for (int first = 1; first < grid.beatsPerBar; first += tripletPerBeat ? 2 : 4)
                for (int p = first; p < first + (tripletPerBeat ? 1 : 3) && p < grid.beatsPerBar; ++p)
                    silent.insert (p);
        }

        // With its beats off, the local masks are 0; writing them back would erase the pattern the
        // preset stores.
        if (preset.usemetbeats)
        {
            entry.beatmask = beatMask;
            if (index == 0 && firstEntryGroupAccent)
            {
                for (int beat : grid.groupAccents)
                    accentMask = withBit (accentMask, beat);
                entry.accentmask = accentMask;
            }
        }

        QuorAudio::MetronomeMeterState meter;
        for (int k = 0; k < maskBits; ++k)
        {
            if (tripletPerBeat)
            {
                // Each beat of the mask stands for the three positions of its triplet.
                if (! hasBit (beatMask, k))
                    silent.insert ({ 3 * k, 3 * k + 1, 3 * k + 2 });
                if (hasBit (accentMask, k))
                    meter.accentedBeats.insert (3 * k);
            }
            else
            {
                if (! hasBit (beatMask, k))
                    silent.insert (k);
                if (hasBit (accentMask, k))
                    meter.accentedBeats.insert (k);
            }
        }

        meter.pulsesPerBeat = grid.pulsesPerBeat;
        // A bare entry sets its own number of beats, replacing the grid's count, and its scale
        // depends on the note base alone. With topcount 0 the grid is used.
        if (entry.beatsonly && entry.topcount > 0)
        {
            meter.beatsPerBar = entry.topcount;
            meter.beatScale = entry.notebase == 8 ? 3.0 : 1.0;
        }
        else
        {
            meter.beatsPerBar = grid.beatsPerBar;
            meter.beatScale = grid.noteFactor;
        }
        // A positive scale on the entry overrides either default; 0 means none was chosen.
        if (entry.beatscale > 0.0)
            meter.beatScale = entry.beatscale;

        meter.noteBase = entry.beatsonly ? entry.notebase : noteBaseOfMeterCode (entry.meter);
        meter.keepTempoOnNoteChange = isTripletSubdivision (entry.subdiv);
        // The factor of 3 that triplets bring to the beat would stretch the count-in as well, so
        // the pulse is put back to 1. Callers then multiply this value for their count-in unit.
        meter.countInBeatScale = meter.keepTempoOnNoteChange ? 1.0 : meter.beatScale;
        meter.barCount = entry.barcount;
        meter.beatsOnly = entry.beatsonly;
        meter.silentBeats = std::move (silent);
        meter.subdivisionRests = grid.rests;
        state.meterMap.push_back (std::move (meter));

        // The poly map keeps the length of the meter map, with an empty state where the preset has
        // no entry, so one index serves both.
        state.polyMeterMap.push_back (index < preset.polyMeterMap.size()
                                          ? polyMeterState (preset.polyMeterMap[index], preset.usemetbeats)
                                          : QuorAudio::MetronomeMeterState {});
        if (index == 0)
            firstBeatsPerBar = state.meterMap.front().beatsPerBar;
    }

    state.tempoRatio = preset.tempo_adjust_ratio;
    state.useVoice = preset.usevoice;
    state.totalBars = preset.totalBars;
    state.groupStartBar = preset.startBar > 0.0 ? preset.startBar : 1.0;   // 0: never numbered in a group
    state.useTimeLimit = preset.usetimelimit;
    state.timeLimit = preset.timelimit;
    state.minTempo = preset.minTempoLimit;
    state.maxTempo = preset.maxTempoLimit;
    state.stopAtTempoLimit = preset.stop_on_tempo_limit;
    state.clickVolume = preset.beat_volume;
    state.voiceVolume = preset.voice_volume;
    state.polyBeatMix = mixLevel (preset.poly_beat_mix, preset.poly_beat_mixmod);
    state.polySubdivisionMix = mixLevel (preset.poly_subdiv_mix, preset.poly_subdiv_mixmod);
    state.polyBeatsOn = preset.usePolybeat;
    state.polySubdivisionOn = preset.usePolysubdiv;
    // Mode 0 stands for no silencing, and loadPresetRangeIntoMetronome relies on it to decide
    // whether the main preset's silencing applies.
    state.barSilenceMode = preset.bar_silence_enabled ? preset.bar_silence_mode : 0;
    state.playBars = preset.bar_silence_audible_bars;
    state.muteBars = preset.bar_silence_silent_bars;
    state.playBarsMin = preset.bar_silence_audible_bars_min;
    state.muteBarsMin = preset.bar_silence_silent_bars_min;
    state.randomBeatSilence = preset.random_beat_silence;
    state.beatSilenceProbability = preset.random_beat_silence_ratio;
    state.neverSilenceDownbeat = preset.never_silence_downbeat;

    state.tempoMap.clear();
    for (const auto& entry : preset.tempoMap)
        state.tempoMap.push_back (tempoSegment (entry, firstBeatsPerBar));
    // 0 when there is no tempo map, or when the first entry is a relative step or a relative
    // gradual change.
    state.tempo = state.tempoMap.empty() ? 0.0 : state.tempoMap.front().tempo;
}

//==============================================================================
QuorAudio::MetronomePresetState MetronomeStateBuilder::buildMainState (ZVConfig& config, bool subdivisionWaitsForBar) const
{
    // 1. The main metronome as a preset of one bar.
    auto temporary = makeMainMeterPreset (config);
    // The masks have to count here, since preparing would otherwise treat every beat as silent.
    temporary.usemetbeats = true;
    temporary.usevoice = false;

    auto& entry = temporary.meterMap.front();
    entry.voicemask = entry.beatmask;
    entry.voiceaccentmask = entry.accentmask;
    // makeMainMeterPreset brings codes and beat masks; the remaining parts of the entry are added
    // here, before it is copied into the main preset.
    entry.beatsonly = config.met_use_beats_only;
    entry.topcount = config.met_top_count;
    entry.notebase = config.met_note_base;
    entry.bardur = config.mainBarDuration;
    entry.beatscale = config.metro_beat_scale;

    temporary.usePolybeat = config.polybeat_enabled;
    temporary.usePolysubdiv = config.polysubdiv_enabled;
    temporary.poly_beat_mix = config.polybeat_mix;
    temporary.poly_beat_mixmod = config.polybeat_mix_mode;
    temporary.poly_subdiv_mix = config.polysubdiv_mix;
    temporary.poly_subdiv_mixmod = config.polysubdiv_mix_mode;
    if (temporary.polyMeterMap.empty())
        temporary.polyMeterMap.emplace_back();
    auto& poly = temporary.polyMeterMap.front();
    poly.meter = config.polymetercode;
    poly.subdiv = config.polysubdiv_code;
    poly.topcount = config.polybeats_per_bar;
    poly.beatsonly = true;
    poly.beatmask = static_cast<std::int64_t> (config.polybeatmask);
    poly.accentmask = static_cast<std::int64_t> (config.polyaccentmask);

    // 2. The main preset keeps the meter and polyrhythm in step with the main metronome.
    auto& main = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;
    if (main.meterMap.empty())
        main.meterMap.emplace_back();
    if (main.polyMeterMap.empty())
        main.polyMeterMap.emplace_back();
    if (main.tempoMap.empty())
        main.tempoMap.emplace_back();
    {
        auto& mainEntry = main.meterMap.front();
        // The bar count, bar duration and voice values belong to the main preset, so they are
        // saved before the whole entry is overwritten and restored after it.
        const auto barCount = mainEntry.barcount;
        const auto barDuration = mainEntry.bardur;
        const auto ownVoiceValues = mainEntry.voiceValues;
        mainEntry = entry;
        mainEntry.barcount = barCount;
        mainEntry.bardur = barDuration;
        mainEntry.voiceValues = ownVoiceValues;
    }
    main.usePolybeat = temporary.usePolybeat;
    main.usePolysubdiv = temporary.usePolysubdiv;
    main.poly_beat_mix = temporary.poly_beat_mix;
    main.poly_beat_mixmod = temporary.poly_beat_mixmod;
    main.poly_subdiv_mix = temporary.poly_subdiv_mix;
    main.poly_subdiv_mixmod = temporary.poly_subdiv_mixmod;
    main.polyMeterMap.front() = poly;

    // 3. Silencing, limits and, when it brings them, the main preset's tempo and length.
    temporary.bar_silence_enabled = main.bar_silence_enabled;
    temporary.bar_silence_mode = main.bar_silence_mode;
    temporary.bar_silence_audible_bars = main.bar_silence_audible_bars;
    temporary.bar_silence_silent_bars = main.bar_silence_silent_bars;
    temporary.bar_silence_audible_bars_min = main.bar_silence_audible_bars_min;
    temporary.bar_silence_silent_bars_min = main.bar_silence_silent_bars_min;
    temporary.random_beat_silence = main.random_beat_silence;
    temporary.random_beat_silence_ratio = main.random_beat_silence_ratio;
    temporary.never_silence_downbeat = main.never_silence_downbeat;
    temporary.stop_on_tempo_limit = main.stop_on_tempo_limit;
    temporary.overrideDuration = main.overrideDuration;
    // With its own duration the main preset brings its time limit even when it has no tempo; the
    // branch for usetempo copies the limit as well.
    if (main.overrideDuration)
    {
        temporary.timelimit = main.timelimit;
        temporary.usetimelimit = main.usetimelimit;
    }

    const auto& mainTempo = main.tempoMap.front();
    auto& tempoEntry = temporary.tempoMap.front();
    const bool relativeTempo = main.usetempo && mainTempo.tempo_style == 2;
    if (main.usetempo)
    {
        entry.barcount = main.meterMap.front().barcount;
        temporary.timelimit = main.timelimit;
        temporary.usetimelimit = main.usetimelimit;
        if (mainTempo.tempo_style == 1 || mainTempo.tempo_style == 2)
        {
            tempoEntry = mainTempo;
            if (relativeTempo)
            {
                // A relative tempo has nothing to start from by itself, so the tempo in force is
                // filled in and the limits come along.
                tempoEntry.tempo = config.tempo;
                tempoEntry.starting_tempo = config.tempo;
                temporary.minTempoLimit = main.minTempoLimit;
                temporary.maxTempoLimit = main.maxTempoLimit;
            }
        }
        temporary.updateTransitionBeats();
    }
    else
    {
        // Style 0 with transition 0 gives a plain step at the tempo that makeMainMeterPreset took
        // from the config.
        tempoEntry.tempo_style = 0;
        tempoEntry.transition = 0;
    }
    // Comes after the last change to bar count and tempo, since preparing copies the totals into
    // the state.
    temporary.updateTotals();

    // 4. The state.
    QuorAudio::MetronomePresetState state;
    preparePresetState (state, temporary, config.mainGroupAccent);
    if (relativeTempo && ! state.tempoMap.empty())
    {
        // Preparing sets a relative step or gradual change to 0 here; without this the main state
        // would have no tempo to begin from.
        state.tempoMap.front().startTempo = config.tempo;
        state.tempoMap.front().tempo = config.tempo;
        state.tempo = config.tempo;
    }

    // 5. and 6. What preparing worked out goes back into the main settings. Only the beat and
    // accent masks change in preparing; the main voice masks are the user's own choice (the
    // preset's copies follow the beat masks) and stay as they are.
    const auto& prepared = temporary.meterMap.front();
    config.mainBeatMask = static_cast<std::uint64_t> (prepared.beatmask);
    config.mainAccentMask = static_cast<std::uint64_t> (prepared.accentmask);
    if (! state.meterMap.empty())
    {
        const auto& first = state.meterMap.front();
        config.metro_subdiv = first.pulsesPerBeat;
        config.metro_meter = first.beatsPerBar;

        // The default scale for the main meter: 3 from code 300 up or with triplets, otherwise 1.
        const double classScale = config.metro_meter_code >= 300 || isTripletSubdivision (config.metro_subdiv_code) ? 3.0 : 1.0;
        // A scale equal to the default is stored as 0, meaning not chosen, so a later meter can
        // bring its own. With meter 203 and no triplets, 1.0 becomes 0 and 1.5 is kept. The small
        // tolerance absorbs rounding from float.
        config.metro_beat_scale = std::abs (first.beatScale - classScale) < 0.00001 ? 0.0 : first.beatScale;
    }
    // The request is used up: the group accents are now part of the accent mask, and leaving it
    // set would add them again after the user had removed one.
    config.mainGroupAccent = false;
    state.subdivisionWaitsForBar = subdivisionWaitsForBar;

    // 7. The count-in pulse follows the count-in unit of the current group.
    const auto& countIn = config.getCurrentMetronomePresetGroup().countIn;
    const int meterCode = config.metro_meter_code;
    const int noteBase = config.met_note_base;
    const bool eighthsOrForcedQuarter = countIn.unit == 2 || (countIn.unit == 1 && countIn.force_beat_quarter);
    double pulseFactor = 1.0;
    // As elsewhere, the note base matters below code 300. With meter 203 and note base 16, a
    // count-in in eighths gives 0.25; with note base 2 it gives 2.0.
    if (meterCode > 500 || (meterCode < 300 && noteBase == 16))
        pulseFactor = eighthsOrForcedQuarter ? 0.25 : 1.0;
    else if ((meterCode >= 100 && meterCode <= 199) || (meterCode < 300 && noteBase == 2))
        pulseFactor = eighthsOrForcedQuarter ? 2.0 : 1.0;
    else if (meterCode >= 300 && meterCode <= 500)
        pulseFactor = countIn.unit == 1 && countIn.force_beat_quarter ? 0.5 : 1.0;
    // Changes the count-in pulse and leaves beatScale, which governs the playing beats, as it was.
    for (auto& meter : state.meterMap)
        meter.countInBeatScale *= pulseFactor;

    return state;
}

//==============================================================================
QuorAudio::MetronomePreset MetronomeStateBuilder::makeMainMeterPreset (const ZVConfig& config)
{
    // The constructor supplies the first meter and tempo entries that are filled in below and that
    // buildMainState relies on; its two codes are replaced straight away.
    QuorAudio::MetronomePreset preset (203, 104);
    preset.tempoMap.front().tempo = config.tempo;
    auto& entry = preset.meterMap.front();
    entry.meter = config.metro_meter_code;
    entry.subdiv = config.metro_subdiv_code;
    entry.beatmask = static_cast<std::int64_t> (config.mainBeatMask);
    entry.accentmask = static_cast<std::int64_t> (config.mainAccentMask);
    return preset;
}
