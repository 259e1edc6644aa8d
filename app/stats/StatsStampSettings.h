#pragma once

#include <cstdint>
#include <string>

/** The settings the store stamps into tuning and tone records, as the configuration holds
    them. The application controller hands a fresh copy to StatsManager::setStampSettings
    whenever pitch or sound settings change, so the tuner's thread never reads the
    configuration itself. */
struct StatsStampSettings
{
    int damp_mode = 0;                  // 0 Wind, 1 Strings, 2 Voice
    int skill_mode = 0;                 // in-tune range of Wind
    int skill_mode_string = 0;          // of Strings
    int skill_mode_voice = 0;           // of Voice
    int transpose_note = 0;
    float key_note = 0.0f;              // stored as a float, kept truncated
    bool use_custom_temperament = false;
    bool has_temperament_store = false; // root key and temperament are stamped only with one
    std::string temperament_name;       // the store's current temperament; empty when none
    std::string patchname;              // the tone generator's current instrument

    /** The settings as the program's configuration (ZVConfig) holds them; the temperament
        store's name is the caller's to add. A template, so that the statistics need not know
        the configuration's type. */
    template <typename Config>
    static StatsStampSettings fromConfig (const Config& config)
    {
        StatsStampSettings settings;
        settings.damp_mode = config.damp_mode;
        settings.skill_mode = config.skill_mode;
        settings.skill_mode_string = config.skill_mode_string;
        settings.skill_mode_voice = config.skill_mode_voice;
        settings.transpose_note = config.transpose_note;
        settings.key_note = config.key_note;
        settings.use_custom_temperament = config.use_custom_temperament;
        settings.patchname = config.patchname;
        return settings;
    }

    /** The in-tune range setting that belongs to the damp mode. */
    int rangeForMode() const
    {
        return damp_mode == 0 ? skill_mode : (damp_mode == 2 ? skill_mode_voice : skill_mode_string);
    }

    /** The temperament text a record carries. */
    std::string temperamentText() const
    {
        return use_custom_temperament ? temperament_name : std::string ("Equal");
    }

    /** True when a tuning group gets the same stamp under both (mode, range, transpose,
        root key and temperament); the instrument does not count. */
    bool stampsTuningGroupsAs (const StatsStampSettings& other) const
    {
        return damp_mode == other.damp_mode && rangeForMode() == other.rangeForMode()
            && transpose_note == other.transpose_note && (int) key_note == (int) other.key_note
            && has_temperament_store == other.has_temperament_store && temperamentText() == other.temperamentText();
    }
};
