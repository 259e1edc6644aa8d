/*
 * Sets up the configuration's defaults, restores them on reset, derives the pitch and tuner
 * settings from the stored values, and saves the window layout under a name. A single untouched
 * instance holds the initial values, and a reset copies from it, first through the key table and
 * then member by member. Values computed from others are set after those copies.
 */
#include "app/ZVConfig.h"
#include "app/ZVConfigKeys.h"

#include <cmath>

// Leaves the members at their own initial values. initialValues() must use this constructor: the
// default one calls resetToDefaults, which would ask for initialValues() again while it is still
// being built.
ZVConfig::ZVConfig (InitialValuesTag)
{
}

ZVConfig::ZVConfig()
{
    resetToDefaults();
    createDefaultMetronomeGroups();
}

ZVConfig::~ZVConfig() = default;
ZVConfig::ZVConfig (const ZVConfig&) = default;
ZVConfig& ZVConfig::operator= (const ZVConfig&) = default;

const ZVConfig& ZVConfig::initialValues()
{
    static const ZVConfig values { InitialValuesTag() };
    return values;
}

//==============================================================================
namespace
{
    // Leaves exactly one tempo map entry, however often it runs. Only the advanced form sets the
    // two tempos; otherwise they keep the defaults of MetronomeTempoMapInfo. The meter map is not
    // touched here.
    void resetPreset (QuorAudio::MetronomePreset& p, bool advanced)
    {
        p.usetempo = false;
        p.usetimelimit = false;
        p.bar_silence_enabled = false;
        p.bar_silence_mode = 1;
        p.bar_silence_audible_bars = 1;
        p.bar_silence_silent_bars = 1;
        p.bar_silence_audible_bars_min = 1;
        p.bar_silence_silent_bars_min = 1;
        p.random_beat_silence = false;
        p.random_beat_silence_ratio = 0.0f;

        QuorAudio::MetronomeTempoMapInfo entry;
        entry.tempo_style = 2;
        entry.tempo_adj = 5.0;

        if (advanced)
        {
            entry.starting_tempo = 80.0;
            entry.tempo = 120.0;
        }

        p.tempoMap.clear();
        p.tempoMap.push_back (entry);
    }
}

void ZVConfig::resetToDefaults()
{
    const auto& initial = initialValues();

    // Each key holds a pointer to a member of its own type, and the visit copies that member from
    // the initial instance. Keys not marked for reset keep their current value.
    for (const auto& key : ZVConfigKeys::all())
        if (key.reset)
            std::visit ([&] (auto member) { this->*member = initial.*member; }, key.member);

    // Runtime members the reset restores.
    transposeSpare = initial.transposeSpare;
    plotSpare = initial.plotSpare;
    showPageTuner = initial.showPageTuner;
    temperamentSpare = initial.temperamentSpare;
    videoSpare = initial.videoSpare;
    referenceFactor = initial.referenceFactor;
    waveformSpare = initial.waveformSpare;
    mainBeatMask = initial.mainBeatMask;
    mainAccentMask = initial.mainAccentMask;
    mainVoiceMask = initial.mainVoiceMask;
    mainUseVoice = initial.mainUseVoice;
    mainGroupAccent = initial.mainGroupAccent;
    mainBarDuration = initial.mainBarDuration;
    countingTempoThreshold = initial.countingTempoThreshold;
    countInViewFlag = initial.countInViewFlag;
    presetAutoAdvance = initial.presetAutoAdvance;
    presetLoop = initial.presetLoop;
    referenceDrones = initial.referenceDrones;
    vibratoDefaults = initial.vibratoDefaults;
    meterSpare = initial.meterSpare;
    inputFollowActive = initial.inputFollowActive;

    quick_transpose = quickTransposeDefaults;
    // Must follow the key loop, so that it takes metro_meter as the reset leaves it.
    appliedBeatsPerBar = metro_meter;

    reverbParams.active = true;
    reverbParams.room_size = 0.4f;

    resetPreset (automatePreset, true);
    resetPreset (basicAutomatePreset, false);

    QuorAudio::MetronomeMeterMapInfo bar (200, 104);
    bar.beatmask = -1;   // all 64 bits
    bar.accentmask = 1;
    bar.voicemask = 0;
    bar.voiceaccentmask = 0;
    bar.barcount = 1;
    bar.beatsonly = false;
    bar.topcount = 4;
    bar.notebase = 4;
    bar.beatscale = 0.0;
    bar.bardur = 1.0;
    // Cleared first, so repeated resets still leave a single bar.
    basicAutomatePreset.meterMap.clear();
    basicAutomatePreset.meterMap.push_back (bar);

    basicMetronomeGroup.accent_allowed = false;

    // Presets already in the group survive a reset; one is added only when the group is empty, and
    // the numbering is then updated to include it.
    if (basicMetronomeGroup.presets.empty())
    {
        basicMetronomeGroup.appendPreset (MetronomePreset (200, 104));
        basicMetronomeGroup.updatePresetNumbering();
    }
}

int ZVConfig::getNotationShift (bool ignoreKey) const
{
    if (! ignoreKey && (notation_type == 6 || notation_type == 7 || notation_type == 8))
    {
        // Reduces the key to within one octave and moves anything above 6 down by 12, giving the
        // shorter way round: 7 becomes -5, 14 becomes 2, and 6 stays 6. The cast drops any
        // fraction towards zero, so 7.5 gives -4.
        float r = std::fmod (key_note, 12.0f);

        if (r > 6.0f)
            r -= 12.0f;

        return (int) r;
    }

    return transpose_note;
}

QuorAudio::PitchSettings ZVConfig::getPitchSettings() const
{
    QuorAudio::PitchSettings s;
    s.notationType = notation_type;
    s.notationTypeName = juce::String::fromUTF8 (notation_type_name.c_str());
    s.customTemperament = juce::String::fromUTF8 (custom_temperament.c_str());
    s.useCustomTemperament = use_custom_temperament;
    s.keyNote = key_note;
    s.selectedTuningGroup = selected_tuning_group;
    s.selectedTuningGroupItem = selected_tuning_group_item;
    return s;
}

ZVConfig::TunerModeSettings ZVConfig::getTunerModeSettings() const
{
    TunerModeSettings s;
    s.instrumentMode = damp_mode;
    // All three damping values are filled whatever the mode. The levels are clamped before they
    // index the tables, since a negative one cast to size_t would become huge.
    s.voiceDamping = voiceDamping[(size_t) clampDampingLevel (voice_damp_mode)];
    s.stringDamping = stringDamping[(size_t) clampDampingLevel (string_damp_mode)];
    s.windDamping = windDamping[(size_t) clampDampingLevel (wind_damp_mode)];

    // Strings' skill level serves any mode other than wind and voice; the limits then come
    // from the wind tables.
    const int skill = clampSkillLevel (damp_mode == 0 ? skill_mode
                                     : damp_mode == 2 ? skill_mode_voice
                                                      : skill_mode_string);
    const auto k = (size_t) skill;

    s.steadyPitchLimitCents = steadyPitchLimitCents[k];
    s.steadyTargetSeconds = steadyTargetSeconds[k];
    s.steadyDelaySeconds = steadyDelaySeconds[k];
    s.steadyToneLimit = steadyToneLimit[k];

    // damp_mode and modeCode number the instruments differently: 2 (voice) becomes 0, 1 (strings)
    // becomes 2, and any other value becomes 1.
    s.modeCode = damp_mode == 2 ? 0 : damp_mode == 1 ? 2 : 1;

    const auto& first  = damp_mode == 1 ? stringInTuneLimits    : damp_mode == 2 ? voiceInTuneLimits    : windInTuneLimits;
    const auto& second = damp_mode == 1 ? stringOutOfTuneLimits : damp_mode == 2 ? voiceOutOfTuneLimits : windOutOfTuneLimits;
    // The tables hold hundredths, so an entry of 25 gives a limit of 0.25.
    s.inTuneLimit = first[k] * 0.01f;
    s.outOfTuneLimit = second[k] * 0.01f;
    return s;
}

//==============================================================================
void ZVConfig::makeUniqueLayoutName (std::string& resultName, std::string name, bool makeUnique)
{
    resultName = name;

    if (makeUnique)
    {
        auto taken = [this] (const std::string& n)
        {
            for (const auto& p : windowLayoutPresets)
                if (p.name == n)
                    return true;

            return false;
        };

        // Numbers are added to the name as given, not to the last attempt: with "Practice" and
        // "Practice 2" taken, the result is "Practice 3". The current layout's name is avoided
        // even when no preset has it.
        for (int count = 2; taken (resultName) || resultName == currentLayoutName; ++count)
            resultName = name + " " + std::to_string (count);
    }

    resultName = allowedWindowLayoutPresetName (resultName);

    // Brings mainWindowLayout up to date before it is stored; with no source set, the layout held
    // so far is saved.
    if (windowLayoutSource != nullptr)
        windowLayoutSource->captureWindowLayout (mainWindowLayout);

    // If a preset already has this name, as can happen when makeUnique is false, its layout is
    // replaced.
    storeWindowLayoutPreset (windowLayoutPresets, resultName, mainWindowLayout);
}
