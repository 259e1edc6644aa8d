// Preset groups in the metronome: the playing states of a group's presets, the preset in
// force, preset sequencing, the choice of a preset or a group, and tempo ratios.
#include "app/MetronomeConductor.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencePreset.h"

#include <cmath>

namespace
{
// Turns the current group's presets into states for the metronome, and in the other direction
// copies a chosen preset's settings into the main metronome. Loading passes each preset through
// preparePresetState, then adjusts the result for count-in, counting voice, tempo and silencing
// before the batch is handed over. Selecting a preset fills config fields, may work out a tempo,
// and finishes with applyMainMetronomeSettings. Selecting a group changes the index first, because
// the steps after it read the current group. The metronome pointer may be null; the config is then
// still updated and the calls on the metronome are skipped.
bool isEighthBasedEntry (const QuorAudio::MetronomeMeterMapInfo& e) noexcept
{
    return (e.meter >= 300 && e.meter <= 500) || e.notebase == 8;
}

// The note base test lets an entry without a meter code, which counts bare beats, fall into this
// class too; a coded entry keeps note base 4 and is decided by its code.
bool isSixteenthEntry (const QuorAudio::MetronomeMeterMapInfo& e) noexcept
{
    return e.meter > 500 || e.notebase == 16;
}

bool isHalfEntry (const QuorAudio::MetronomeMeterMapInfo& e) noexcept
{
    return (e.meter >= 100 && e.meter <= 199) || e.notebase == 2;
}

// Multiplies the scales already in the state, so a second call compounds: 3.0 scaled by 0.5 gives
// 1.5, and again 0.75. Call it once per freshly prepared state.
void scaleCountInPulses (QuorAudio::MetronomePresetState& state, double factor)
{
    for (auto& meter : state.meterMap)
        meter.countInBeatScale *= factor;
}

/** The note value of an entry's beats: a meter code has its own; the stored note base only
    describes an entry that counts bare beats (a coded entry keeps the default 4 there). */
int entryNoteBase (const QuorAudio::MetronomeMeterMapInfo& e) noexcept
{
    if (e.beatsonly || e.meter == 0)
        return e.notebase;
    return QuorAudio::RhythmVocabulary::getNoteValue (e.meter);
}

/** The beat scale a preset's first entry asks for: its own, else its note value's default. */
double entryBeatScale (const QuorAudio::MetronomeMeterMapInfo& e) noexcept
{
    // Zero means that the entry has no scale of its own, so the default for its note value
    // applies.
    if (e.beatscale != 0.0)
        return e.beatscale;
    const int noteBase = entryNoteBase (e);
    // An entry in eighths gets a beat of three, one in sixteenths a beat of two; halves and
    // quarters stay at 1.
    return noteBase == 8 ? 3.0 : (noteBase == 16 ? 2.0 : 1.0);
}

// Host callbacks are optional; an empty one is skipped, where calling an empty std::function would
// throw.
template <typename Function, typename... Args>
void callIfSet (const Function& function, Args... args)
{
    if (function)
        function (args...);
}
} // namespace

//==============================================================================
void MetronomeConductor::countBarOf (const QuorAudio::MetronomeMeterMapInfo& entry, QuorAudio::MetronomeCountIn& counting)
{
    counting.meter = entry.meter;
    counting.subdiv = entry.subdiv;
    counting.allow_accent = true;
    // The count comes from the meter code unless the entry counts bare beats with a positive
    // topcount, which then wins. A bare entry with topcount 0 keeps the count of its code.
    counting.beatcount = QuorAudio::RhythmVocabulary::meterCodeBeatCount (entry.meter);
    if (entry.beatsonly && entry.topcount > 0)
        counting.beatcount = entry.topcount;
    // From code 300 up the beat count is taken as the eighth count; below that each beat holds
    // two. A bare entry with meter 0 and topcount 5 gives 5 beats and 10 eighths.
    counting.eighthcount = entry.meter >= 300 ? counting.beatcount : 2 * counting.beatcount;
    counting.voiceValues = entry.voiceValues;
}

// Describes the counting that goes on while the preset plays, in the form of a count-in, so that
// buildVoiceValueList can serve both. The preset must have at least one meter entry, since the
// first is read unchecked; loadPresetRangeIntoMetronome tests for that before it calls.
QuorAudio::MetronomeCountIn MetronomeConductor::makeCountingCountIn (const QuorAudio::MetronomePreset& preset, int unit) const
{
    const auto& entry = preset.meterMap.front();
    QuorAudio::MetronomeCountIn counting;
    counting.unit = unit;
    counting.beatmask = entry.beatmask;
    // Without the preset's voice the count follows the beats that click, and no count is accented.
    counting.voicemask = preset.usevoice ? entry.voicemask : entry.beatmask;
    counting.voiceaccentmask = preset.usevoice ? entry.voiceaccentmask : 0;
    countBarOf (entry, counting);
    counting.sampleset_name = "Female";
    counting.word_sampleset_name = "WordsFemale";
    return counting;
}

void MetronomeConductor::notifyPresetListChanged()
{
    appState.presetGroupsBroadcaster.sendChangeMessage();
}

bool MetronomeConductor::isPresetSequenceActive() const
{
    // Reads the requested mode, the same flag that setCurrentPresetIndex uses to decide whether a
    // change waits.
    return appState.metronome != nullptr && appState.metronome->presetModeRequested;
}

//==============================================================================
void MetronomeConductor::loadPresetRangeIntoMetronome (int first, int count)
{
    auto& config = appState.config;
    auto& group = config.getCurrentMetronomePresetGroup();
    // The fallback silencing further down comes from the automate preset of whichever metronome is
    // in use, basic or full.
    const auto& main = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;
    const auto& countIn = group.countIn;
    const int numPresets = group.getNumPresets();

    std::vector<QuorAudio::MetronomePresetState> built;
    int firstBuilt = first;
    for (int index = first; index < numPresets && (int) built.size() < count; ++index)
    {
        auto& preset = group.getPreset (index);
        QuorAudio::MetronomePresetState state;
        // Everything below corrects what this call fills in, so it has to come first.
        preparePresetState (state, preset);

        // 2. and 3. The count-in before the preset, in the preset's own meter.
        buildVoiceValueList (state.countInCodes, countIn, preset);
        auto shown = countIn;
        // A mask of -1 has every bit set, so the displayed codes cover each position, even those
        // the spoken count-in leaves out.
        shown.beatmask = -1;
        shown.voicemask = -1;
        buildVoiceValueList (state.countInDisplayCodes, shown, preset);
        // One branch is a temporary, so the conditional yields a copy and the reference keeps it
        // alive to the end of the loop body. A preset without meters counts in as meter 203 with
        // subdivision 104.
        const auto& entry = preset.meterMap.empty() ? QuorAudio::MetronomeMeterMapInfo (203, 104) : preset.meterMap.front();
        int mode = 0, length = 4;
        // The eighth class is tested first, so an entry with note base 8 lands here whatever its
        // code. With count-in unit 0 the length stays at the default 4.
        if (isEighthBasedEntry (entry))
        {
            mode = countIn.unit != 0 ? 1 : 0;
            if (countIn.unit == 2)
                length = countIn.eighthcount;
            else if (countIn.unit == 1 && countIn.force_beat_quarter)
            {
                // A forced quarter halves the pulse and keeps the number of beats.
                length = countIn.beatcount;
                scaleCountInPulses (state, 0.5);
            }
            else if (countIn.unit == 1)
            {
                const double pulse = state.meterMap.empty() ? 1.0 : state.meterMap.front().countInBeatScale;
                // An unforced beat is counted out in its pulses: 2 beats at a scale of 3.0 give 6.
                // The cast drops any fraction.
                length = (int) (countIn.beatcount * pulse);
            }
        }
        else if (isSixteenthEntry (entry) || isHalfEntry (entry))
        {
            // Sixteenths win over halves if an entry matches both. The factor fits the pulse to
            // the entry's note value: a quarter of it for sixteenths, double for halves.
            const double factor = isSixteenthEntry (entry) ? 0.25 : 2.0;
            if (countIn.unit == 2)
            {
                mode = 2;
                length = countIn.eighthcount;
                scaleCountInPulses (state, factor);
            }
            else
            {
                mode = countIn.unit == 1 ? 1 : 0;
                length = countIn.beatcount;
                if (countIn.force_beat_quarter)
                    scaleCountInPulses (state, factor);
            }
        }
        else
        {
            // Any unit other than 0 or 1 is treated as 2. The quarter class needs no pulse
            // scaling.
            mode = countIn.unit == 0 ? 0 : (countIn.unit == 1 ? 1 : 2);
            length = countIn.beatcount;
        }
        state.countInUnit = mode;
        state.countInBeats = length;

        // 4. The preset's own counting voice.
        if (! preset.meterMap.empty())
        {
            // An entry of bare beats is counted by beats, whatever unit the group has set. The
            // test for an empty meter map matters, because makeCountingCountIn reads the first
            // entry.
            const auto counting = makeCountingCountIn (preset, entry.beatsonly ? 1 : group.metro_count_unit);
            buildVoiceValueList (state.voiceCodes, counting, preset);
        }
        state.useVoice = preset.usevoice;

        // 5. A preset without a tempo of its own plays on at the tempo in force.
        if (! preset.usetempo)
        {
            state.tempo = 0.0;
            // The map keeps exactly one default segment instead of the preset's own, so code that
            // looks at the front segment still finds one.
            state.tempoMap.assign (1, QuorAudio::MetronomeTempoSegment {});
        }

        // 6. The main preset's silencing applies to presets without their own.
        if (state.barSilenceMode == 0 && main.bar_silence_enabled && ! config.use_basic_met)
        {
            state.barSilenceMode = main.bar_silence_mode;
            state.playBars = main.bar_silence_audible_bars;
            state.muteBars = main.bar_silence_silent_bars;
            state.playBarsMin = main.bar_silence_audible_bars_min;
            state.muteBarsMin = main.bar_silence_silent_bars_min;
        }
        // Random silencing has no such exception: the basic metronome also takes it, from its own
        // automate preset.
        if (! state.randomBeatSilence && main.random_beat_silence)
        {
            state.randomBeatSilence = true;
            state.beatSilenceProbability = main.random_beat_silence_ratio;
            state.neverSilenceDownbeat = main.never_silence_downbeat;
        }

        // A negative first index stands for the default preset, which has no place in the list.
        if (index < 0)
        {
            // Keeps firstBuilt equal to the index of the first state kept. With first = -1 and
            // count = 1, the state for -1 is dropped, preset 0 is built, and firstBuilt has moved
            // on to 0.
            ++firstBuilt;
            continue;
        }
        built.push_back (std::move (state));
    }

    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    // This is the size of the whole group, not of the range, so reloading one preset leaves the
    // others in the list. Loading also puts back the group's own loop range.
    metronome->setNumPresetStates (numPresets);
    if (! built.empty())
        metronome->setPresetStates (firstBuilt, built);
    metronome->setLoopStart (group.rangeStart);
    metronome->setLoopEnd (group.rangeEnd);
    metronome->eighthEqualsEighth = group.eighth_equals_eighth;
}

void MetronomeConductor::reloadAllPresetsIntoMetronome()
{
    const int numPresets = appState.config.getCurrentMetronomePresetGroup().getNumPresets();
    if (auto* metronome = appState.metronome)
        metronome->setNumPresetStates (numPresets);
    loadPresetRangeIntoMetronome (0, numPresets);
}

// The choice is stored in the group before the metronome is looked at, so it holds even when there
// is none.
void MetronomeConductor::setCurrentPresetIndex (int index)
{
    appState.config.getCurrentMetronomePresetGroup().currentPreset = index;

    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    const bool inPresetMode = metronome->presetModeRequested;
    if (! isMetronomeRunning() || ! inPresetMode)
    {
        // Nothing is playing from the list, so there is no bar to wait for and the change takes
        // effect at once.
        metronome->selectPresetState (index, true);
        return;
    }

    // Skips a request for the preset that is already playing and already next. If a change is
    // pending, the request still goes through so that it can replace that change.
    if (index == metronome->currentPreset && index == metronome->pendingPreset && ! metronome->presetChangePending)
        return;

    // While the sequence plays, the change waits for the next bar.
    metronome->selectPresetState (index, false);
}

void MetronomeConductor::setPresetAutoAdvance (bool on, bool loop)
{
    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    auto& group = appState.config.getCurrentMetronomePresetGroup();
    const int playing = metronome->currentPreset;
    // The ratio belongs to the preset the metronome is on, which can differ from the group's
    // currentPreset while a change waits. Without a sequence the ratio is neutral.
    metronome->setTempoRatio (on ? group.getPreset (playing).tempo_adjust_ratio : 1.0);
    metronome->loopPresets = loop;
    metronome->setPresetMode (on);

    // Leaving a sequence: a later one must not resume a tempo map half way.
    if (! on)
        metronome->resetTempoMapProgress();
}

//==============================================================================
void MetronomeConductor::selectMetronomePreset (int index)
{
    auto& config = appState.config;
    auto& group = config.getCurrentMetronomePresetGroup();
    const auto preset = group.getPreset (index);   // a copy: the calls below may reload the group
    if (preset.meterMap.empty())
        return;
    const auto& e = preset.meterMap.front();

    // 1. and 2. Meter and subdivision.
    const double beatScale = entryBeatScale (e);
    const int noteBase = entryNoteBase (e);
    // The setters run before the fields below are written, so whatever they put into those fields
    // is replaced by the preset's values.
    setMeter (e.meter, false, beatScale, noteBase, false);
    setSubdivisionCode (e.subdiv, 1, false);

    // 3. The main beat patterns.
    config.mainBeatMask = preset.usemetbeats ? static_cast<std::uint64_t> (e.beatmask) : 0;
    config.mainAccentMask = preset.usemetbeats ? static_cast<std::uint64_t> (e.accentmask) : 0;
    config.mainVoiceMask = static_cast<std::uint64_t> (e.voicemask);
    config.mainVoiceValues = e.voiceValues;
    // The preset's own voice accents count when its voice is on and the sequence is active;
    // otherwise the voice accents follow the beat accents set above.
    config.mainVoiceAccentMask = preset.usevoice && config.presetAutoAdvance ? static_cast<std::uint64_t> (e.voiceaccentmask)
                                                                            : config.mainAccentMask;
    config.met_use_beats_only = e.beatsonly;
    config.met_top_count = e.topcount;
    config.met_note_base = noteBase;
    config.mainBarDuration = e.bardur;
    // Group accents are not to be added when the main state is built; the accents are to stay as
    // the preset stores them.
    config.mainGroupAccent = false;
    config.mainUseVoice = preset.usevoice;
    config.metro_beat_scale = beatScale;

    // 4. Polyrhythm.
    if (! preset.polyMeterMap.empty())
    {
        const auto& poly = preset.polyMeterMap.front();
        config.polybeats_per_bar = poly.topcount;
        config.polysubdiv_code = poly.subdiv;
        config.polybeatmask = preset.usemetbeats ? static_cast<std::uint64_t> (poly.beatmask) : 0;
        config.polyaccentmask = preset.usemetbeats ? static_cast<std::uint64_t> (poly.accentmask) : 0;
    }
    config.polybeat_enabled = preset.usePolybeat;
    config.polysubdiv_enabled = preset.usePolysubdiv;
    config.polybeat_mix = preset.poly_beat_mix;
    config.polysubdiv_mix = preset.poly_subdiv_mix;
    config.polybeat_mix_mode = preset.poly_beat_mixmod;
    config.polysubdiv_mix_mode = preset.poly_subdiv_mixmod;

    // 5. Tempo: the preset's own, or the tempo the sequence would have reached at it.
    const auto* firstTempo = preset.tempoMap.empty() ? nullptr : &preset.tempoMap.front();
    // Applies to an absolute tempo (style 1). A step uses its target, a change of kind 1 or 2 its
    // positive starting tempo. With any other transition the tempo stays as it is, and the walk
    // below is not tried either.
    if (config.restore_preset_tempo && preset.usetempo && firstTempo != nullptr && firstTempo->tempo > 0.0
        && firstTempo->tempo_style == 1)
    {
        if (firstTempo->transition == 0)
            setTempo (firstTempo->tempo);
        else if ((firstTempo->transition == 1 || firstTempo->transition == 2) && firstTempo->starting_tempo > 0.0)
            setTempo (firstTempo->starting_tempo);
    }
    else if (config.presetAutoAdvance && config.restore_preset_tempo && index >= 0 && index < group.getNumPresets()
             && group.anyPresetUsesTempo (index + 1))
    {
        // Walks the group from preset 0 to the chosen one, starting from the tempo in force. u and
        // v hold the note base and beat scale of the preset before; on the first pass they are
        // preset 0's own, so that the ratio is 1.
        double t = config.tempo;
        const auto& firstEntry = group.getPreset (0).meterMap.front();
        int u = entryNoteBase (firstEntry);
        double v = entryBeatScale (firstEntry);
        for (int i = 0; i <= index; ++i)
        {
            const auto& p = group.getPreset (i);
            const auto& entry = p.meterMap.front();
            const int n = entryNoteBase (entry);
            const double w = entryBeatScale (entry);
            const auto* tm = p.tempoMap.empty() ? nullptr : &p.tempoMap.front();
            const bool noOwnTempo = ! p.usetempo || tm == nullptr || tm->tempo == 0.0;

            if (group.eighth_equals_eighth && noOwnTempo)
                t = (n != 0 && u != 0) ? t * ((double) n / u) * (v / w) : t * v / w;
            else if (p.usetempo && tm != nullptr && tm->tempo_style != 2 && tm->transition != 3 && tm->transition != 4)
            {
                const auto& last = p.tempoMap.back();
                // The chosen preset is met at its beginning, so its starting tempo counts; presets
                // before it have run out, so their final tempo counts.
                if (i == index && last.starting_tempo > 0.0)
                    t = last.starting_tempo;
                else if (last.tempo > 0.0)
                    t = last.tempo;
            }
            else if (p.usetempo && tm != nullptr && i < index)
                t += tm->tempo_adj;
            u = n;
            v = w;
        }
        setTempo (t);
    }

    // 6.
    applyMainMetronomeSettings();

    // 7. The preset's drone becomes the drone of the main metronome.
    if (preset.usedrone)
        if (const auto* drone = preset.drone.as<QuorAudio::DroneSequencePreset>())
        {
            config.dronePreset = *drone;
            // The copy begins from the start, not from the position stored in the preset. If the
            // drone is not a DroneSequencePreset, the main drone stays and nothing restarts.
            config.dronePreset.start_position = {};
            callIfSet (host.restartDroneSequence);
        }
}

void MetronomeConductor::selectMetronomePresetGroup (int index)
{
    auto& config = appState.config;
    const int old = config.current_met_group;
    // An index outside the list, such as -1, leaves current_met_group alone; the rest of the
    // method still runs for whichever group the config reports as current.
    if (index >= 0 && index < (int) config.metronomeGroups.size())
        config.current_met_group = index;

    applyCountInSettings();
    applyCountingVoiceSettings();
    callIfSet (host.loadSoundsOfCurrentGroup);

    auto& group = config.getCurrentMetronomePresetGroup();
    // The drone transposes along with the presets when the sequence advances by itself and the
    // group allows drones.
    callIfSet (host.setDroneAutoTranspose, config.presetAutoAdvance && group.drone_enabled);

    if (auto* metronome = appState.metronome)
    {
        metronome->loopPresets = group.loop_presets;
        metronome->accentsEnabled = group.accent_allowed;
        metronome->subdivisionUsesBeatSound = group.subdiv_beat_sound;
        metronome->singleAccentSound = group.secondary_accent_primary;
        metronome->setRandomSoundModes (group.random_sound, group.poly_random_sound,
                                        group.random_sound_everybar, group.random_sound_in_order);
    }

    // The new group's states have to be in place before an index into them is chosen below.
    reloadAllPresetsIntoMetronome();

    // The basic metronome's group (-1) always starts again at its first preset.
    if (index != old)
        setCurrentPresetIndex (0);

    notifyMetronomeStateChanged();
}

void MetronomeConductor::commitTempoToPresets (double ratio)
{
    auto& config = appState.config;
    auto& group = config.getCurrentMetronomePresetGroup();
    auto* metronome = appState.metronome;

    switch (config.tempo_adjust_commit_mode)
    {
        case 0:
        {
            // A sequence may have moved on from the group's stored choice, so the metronome's
            // position is preferred and the stored index serves when there is no metronome.
            const int playing = metronome != nullptr ? (int) metronome->currentPreset : group.currentPreset;
            group.getPreset (playing).tempo_adjust_ratio = ratio;
            loadPresetRangeIntoMetronome (playing, 1);
            break;
        }
        case 1:
            if (group.rangeStart >= 0)
            {
                // A negative rangeEnd means up to the last preset, and a larger one is cut back.
                // With 8 presets, rangeStart 2 and rangeEnd 12, last is 7 and presets 2 to 7 get
                // the ratio. With a negative rangeStart no preset is changed.
                const int last = group.rangeEnd < 0 ? group.getNumPresets() - 1 : juce::jmin (group.rangeEnd, group.getNumPresets() - 1);
                for (int i = group.rangeStart; i <= last; ++i)
                    group.getPreset (i).tempo_adjust_ratio = ratio;
                if (last >= group.rangeStart)
                    loadPresetRangeIntoMetronome (group.rangeStart, last - group.rangeStart + 1);
            }
            break;
        default:
            for (auto& preset : group.presets)
                preset.tempo_adjust_ratio = ratio;
            // The ratio is part of each prepared state, so the states are rebuilt to carry it.
            reloadAllPresetsIntoMetronome();
            break;
    }

    // Applies the ratio to what is playing now, in every mode, even if no preset took it.
    if (metronome != nullptr)
        metronome->setTempoRatio (ratio);
}
