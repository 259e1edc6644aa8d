// The main metronome's meter and subdivision, its poly mixes, auto-advance, and the switch
// between the basic and the advanced metronome.
#include "app/MetronomeConductor.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"

#include <cmath>

namespace
{
// Ranges are inclusive at both ends: 500 still gives 8, 501 gives 16. Whatever falls outside the
// three ranges, including code 0, counts as a quarter-note meter.
int noteBaseOfClass (int meterCode) noexcept
{
    if (meterCode >= 100 && meterCode <= 199) return 2;
    if (meterCode >= 300 && meterCode <= 500) return 8;
    if (meterCode > 500) return 16;
    return 4;
}

double defaultBeatScaleOfClass (int meterCode) noexcept
{
    if (meterCode >= 300 && meterCode <= 500) return 3.0;
    return meterCode > 500 ? 2.0 : 1.0;
}

// Same defaults as by meter class, but keyed by note value. setMeter uses it as the last fallback
// for its divisor when neither the caller nor the configuration supplies a scale.
double defaultBeatScaleOfNoteBase (int noteBase) noexcept
{
    return noteBase == 8 ? 3.0 : (noteBase == 16 ? 2.0 : 1.0);
}

// Mode -1 passes the mix through, 0 silences it, and every other mode plays at full level whatever
// the mix is.
float polyLevel (float mix, int mode) noexcept
{
    return mode == -1 ? mix : (mode == 0 ? 0.0f : 1.0f);
}

// Returns a reference into the group itself, so writes through it change the configuration. A
// group without presets yields its default preset, and an empty meter map gets one entry first,
// which keeps front() valid.
QuorAudio::MetronomeMeterMapInfo& firstEntryOf (QuorAudio::MetronomePresetGroup& group)
{
    auto& preset = group.getNumPresets() > 0 ? group.presets.front() : group.defaultPreset;
    if (preset.meterMap.empty())
        preset.meterMap.emplace_back();
    return preset.meterMap.front();
}

// Carries over the sound choice alone; the target keeps its own presets, count-in and flags.
void copySounds (const QuorAudio::MetronomePresetGroup& from, QuorAudio::MetronomePresetGroup& to)
{
    to.samplesetName = from.samplesetName;
    to.randomSampleSets = from.randomSampleSets;
    to.random_sound = from.random_sound;
    to.random_sound_everybar = from.random_sound_everybar;
    to.random_sound_in_order = from.random_sound_in_order;
}
} // namespace

//==============================================================================
void MetronomeConductor::setMeter (int meterCode, bool apply, double beatScale, int noteBase, bool keepMasks)
{
    auto& config = appState.config;
    if (noteBase == 0)
        noteBase = noteBaseOfClass (meterCode);

    const int oldCode = config.metro_meter_code;
    // Code 0 has no class to derive a note value from, so the stored one is used. This must be
    // read before applyMeterChoice overwrites met_note_base.
    const int oldNoteBase = oldCode == 0 ? config.met_note_base : noteBaseOfClass (oldCode);
    // Kept before the block below replaces metro_beat_scale, because the tempo conversion needs
    // the scale of the old meter.
    const double oldScale = config.metro_beat_scale != 0.0 ? config.metro_beat_scale : defaultBeatScaleOfClass (oldCode);

    if (meterCode != oldCode || std::abs (beatScale - oldScale) > 0.0001)
    {
        if (! keepMasks)
        {
            // All 64 beat bits are set, so bars of any length click throughout; accent mask 1
            // marks just the first beat.
            config.mainBeatMask = ~std::uint64_t (0);
            config.mainAccentMask = 1;
            config.mainGroupAccent = true;
        }

        if (noteBase != oldNoteBase)
        {
            switch (noteBase)
            {
                case 2:  config.metro_subdiv_code = 102; break;
                case 8:  config.metro_subdiv_code = 400; break;
                case 16: config.metro_subdiv_code = 505; break;
                default: config.metro_subdiv_code = 104; break;
            }
            // Without an explicit scale, a new note value takes its own configured one. If the
            // note value stays the same, the stored scale stays too.
            if (beatScale == 0.0)
                config.metro_beat_scale = noteBase == 2 ? config.metro_2beat_scale
                                        : noteBase == 8 ? config.metro_8beat_scale
                                        : noteBase == 16 ? config.metro_16beat_scale
                                                         : config.metro_4beat_scale;
        }
        if (beatScale != 0.0)
            config.metro_beat_scale = beatScale;

        config.metro_meter_code = meterCode;
        if (meterCode != 0)
        {
            config.met_top_count = QuorAudio::RhythmVocabulary::meterCodeBeatCount (meterCode);
            config.met_use_beats_only = false;
        }
        else
        {
            // Code 0 gives no beat count to look up, so met_top_count is left for the caller to
            // fill in, as applyMeterChoice does.
            config.met_use_beats_only = true;
        }

        if (! config.use_basic_met)
        {
            auto& preset = config.automatePreset;
            if (preset.meterMap.empty())
                preset.meterMap.emplace_back();
            preset.meterMap.front().meter = meterCode;
            preset.meterMap.front().beatscale = config.metro_beat_scale;
            preset.updateTransitionBeats();
        }

        // Eighth equals eighth: the note that the two meters share keeps its length.
        if (config.getCurrentMetronomePresetGroup().eighth_equals_eighth)
        {
            // By now metro_beat_scale already holds the new scale, while oldScale holds the
            // previous one.
            double requested = beatScale;
            if (requested == 0.0)
                requested = config.metro_beat_scale != 0.0 ? config.metro_beat_scale : defaultBeatScaleOfNoteBase (noteBase);
            const double noteRatio = noteBase != 0 && oldNoteBase != 0 ? (double) noteBase / oldNoteBase : 1.0;
            // Example: 120 in quarters (scale 1) changing to eighths with scale 3 gives 120 * 8/4
            // * 1/3 = 80. An eighth lasts 0.25 s before and after.
            const double newTempo = config.tempo * noteRatio * oldScale / requested;
            // An unchanged tempo is not sent again, since setTempo also passes it on to the Link
            // session.
            if (std::abs (newTempo - config.tempo) > 1.0e-9)
                setTempo (newTempo);
        }
    }

    // The basic metronome must not overwrite these two values: switchToAdvancedMetronome restores
    // the meter and subdivision from them.
    if (! config.use_basic_met)
    {
        config.last_main_metro_meter_code = config.metro_meter_code;
        config.last_main_metro_subdiv_code = config.metro_subdiv_code;
    }

    if (apply)
        applyMainMetronomeSettings();
}

void MetronomeConductor::setSubdivisionCode (int code, int changeMode, bool apply)
{
    auto& config = appState.config;
    // applyMainMetronomeSettings reads this without clearing it, so the mode applies to later
    // calls too until the next subdivision change.
    lastSubdivisionChangeMode = changeMode;

    // These grids silence beats of an eighth-based bar: the bar starts again from all beats.
    const bool eighthBased = config.metro_meter_code >= 300 && config.metro_meter_code <= 500;
    // Compares with the previous code, so it has to run before the new one is stored. Choosing the
    // same grid again leaves the beat pattern alone.
    if (eighthBased && code != config.metro_subdiv_code && (code == 105 || code == 400 || code == 401 || code == 402))
    {
        config.mainBeatMask = ~std::uint64_t (0);
        config.mainAccentMask = 1;
        config.mainGroupAccent = true;
    }

    config.metro_subdiv_code = code;
    // Each mode remembers its subdivision in its own place, so changing it in the basic metronome
    // leaves the advanced one's untouched.
    if (config.use_basic_met)
        firstEntryOf (config.basicMetronomeGroup).subdiv = code;
    else
        config.last_main_metro_subdiv_code = code;

    if (apply)
        applyMainMetronomeSettings();
}

void MetronomeConductor::applyMeterChoice (const QuorAudio::MetronomeMeterMapInfo& choice, bool keepMasks)
{
    auto& config = appState.config;
    // Goes first because setMeter reads the old met_note_base and sets the top count and
    // beats-only flag itself; the choice's values then replace those. Applying is held back until
    // all fields agree.
    setMeter (choice.meter, false, 0.0, choice.notebase, keepMasks);
    config.mainBarDuration = choice.bardur;
    config.met_note_base = choice.notebase;
    config.met_top_count = choice.topcount;
    config.met_use_beats_only = choice.beatsonly;
    applyMainMetronomeSettings();
}

void MetronomeConductor::setPolySubdivisionMix (float level)
{
    auto& config = appState.config;
    // Both comparisons fail for NaN, which therefore becomes 0. The limited mix is stored even
    // without a metronome, and the mix mode affects only what the metronome receives.
    config.polysubdiv_mix = level > 1.0f ? 1.0f : (level > 0.0f ? level : 0.0f);
    if (auto* metronome = appState.metronome)
        metronome->setPolySubdivisionMix (polyLevel (config.polysubdiv_mix, config.polysubdiv_mix_mode));
}

void MetronomeConductor::setPolyBeatMix (float level)
{
    auto& config = appState.config;
    config.polybeat_mix = level > 1.0f ? 1.0f : (level > 0.0f ? level : 0.0f);
    if (auto* metronome = appState.metronome)
        metronome->setPolyBeatMix (polyLevel (config.polybeat_mix, config.polybeat_mix_mode));
}

void MetronomeConductor::setAutoAdvance (bool on)
{
    auto& config = appState.config;
    config.presetAutoAdvance = on;
    config.presetLoop = false;
    // The presets are loaded before sequencing is switched on, so that the metronome's list is
    // filled when it starts to use it.
    if (on)
        reloadAllPresetsIntoMetronome();
    setPresetAutoAdvance (on, config.presetLoop);
    notifyMetronomeStateChanged();
}

//==============================================================================
void MetronomeConductor::switchToBasicMetronome()
{
    auto& config = appState.config;
    setMetronomeRunning (false);

    config.savedAutoAdvance = config.presetAutoAdvance;
    config.savedLoop = config.presetLoop;
    config.presetAutoAdvance = false;
    config.presetLoop = false;

    // Has to happen before use_basic_met is set: from then on the current group is the basic one,
    // and the copy would have the same source and target.
    if (! config.use_basic_met && ! config.basic_keeps_state)
    {
        copySounds (config.getCurrentMetronomePresetGroup(), config.basicMetronomeGroup);
        firstEntryOf (config.basicMetronomeGroup).subdiv = config.metro_subdiv_code;
    }

    config.use_basic_met = true;
    selectMetronomePresetGroup (-1);
    setPresetAutoAdvance (false, false);

    // Runs with use_basic_met already set, so the advanced metronome's remembered meter survives.
    // It also resets the masks and top count, which is why the one-beat values are written after
    // it.
    setMeter (200, false, 0.0, 0, false);

    config.mainAccentMask = 1;
    config.mainBeatMask = 1;
    config.mainVoiceMask = 0;
    config.mainVoiceAccentMask = 0;
    config.mainGroupAccent = false;
    config.met_top_count = 1;
    config.met_use_beats_only = false;
    config.polybeat_enabled = false;
    config.polysubdiv_enabled = false;
    // setMeter may have picked a default subdivision for a new note value; the one kept in the
    // basic group replaces it.
    if (config.basic_keeps_state)
        config.metro_subdiv_code = firstEntryOf (config.basicMetronomeGroup).subdiv;
    config.mainUseVoice = false;
    config.basicMetronomeGroup.countIn.unit = 1;

    applyMainMetronomeSettings();
    notifyMetronomeStateChanged();
    if (metronomeModeChanged)
        metronomeModeChanged();
}

void MetronomeConductor::switchToAdvancedMetronome()
{
    auto& config = appState.config;
    setMetronomeRunning (false);

    // Sounds chosen in the basic metronome go back to the advanced group, unless the basic one
    // keeps its own state or auto-advance is about to resume. A negative group index falls back to
    // group 0.
    if (config.use_basic_met && ! config.basic_keeps_state && ! config.savedAutoAdvance)
        copySounds (config.basicMetronomeGroup, config.getMetronomePresetGroup (config.current_met_group < 0 ? 0 : config.current_met_group));

    config.use_basic_met = false;
    config.presetAutoAdvance = config.savedAutoAdvance;
    config.presetLoop = config.savedLoop;

    selectMetronomePresetGroup (config.current_met_group);
    setPresetAutoAdvance (config.presetAutoAdvance, config.presetLoop);
    setCurrentPresetIndex (config.getCurrentMetronomePresetGroup().currentPreset);

    // Here the subdivision in use replaces the remembered one; with kept state or auto-advance,
    // the remembered one wins.
    if (! config.basic_keeps_state && ! config.presetAutoAdvance)
        config.last_main_metro_subdiv_code = config.metro_subdiv_code;
    // A local copy is needed because setMeter can change metro_subdiv_code and then copies it into
    // last_main_metro_subdiv_code. Going from meter 200 to 302, both would end up as 400.
    const int subdivision = config.last_main_metro_subdiv_code;
    config.metro_subdiv_code = subdivision;

    // A meter of another note value than the basic one's would choose its default
    // subdivision: the advanced metronome's own comes back after it.
    setMeter (config.last_main_metro_meter_code, false, 0.0, 0, false);
    config.metro_subdiv_code = subdivision;
    config.last_main_metro_subdiv_code = subdivision;
    applyMainMetronomeSettings();

    notifyMetronomeStateChanged();
    if (metronomeModeChanged)
        metronomeModeChanged();
}

//==============================================================================
void MetronomeConductor::preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset)
{
    metronomeStates.preparePresetState (state, preset, false);
}

void MetronomeConductor::applyMainMetronomeSettings()
{
    auto& config = appState.config;
    auto state = metronomeStates.buildMainState (config, lastSubdivisionChangeMode != 0);

    // While the main preset plays as a sequence state, that state is rebuilt instead.
    if (auto* metronome = appState.metronome)
    {
        // The count-in is passed as false because applyCountInSettings below sets it in either
        // case.
        if (isMetronomeRunning() && ! config.presetAutoAdvance && metronome->presetModeRequested)
            setMainPresetSequence (true, false, exerciseActive);
        else
            metronome->applyPresetState (state, ! metronome->running);
    }

    // Both build from the configuration, not from the state above, so callers must finish their
    // configuration changes first. They also run without a metronome, which keeps
    // displayedCountInCodes current for the overlay.
    applyCountingVoiceSettings();
    applyCountInSettings();
}
