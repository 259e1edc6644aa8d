#pragma once

#include <juce_core/juce_core.h>

class AppState;
class ZVConfig;
class ZVTPrefs;

/** Loads and saves the settings files of AppState's records in the data folder:
    ".qxprefs", ".config.xml", ".met_presets.xml" (with ".met_presets_backup.xml") and
    ".drone_presets.xml".

    A load that fails leaves its record exactly as it was. Every file is written through a
    temporary file, so a failed save leaves the old file. The metronome backup holds the last good
    main file: it is refreshed after a good load and before a save, deleted after a good save, and
    never overwritten by a main file that does not read.
*/
class SettingsStore
{
public:
    static constexpr const char* prefsFileName = ".qxprefs";
    static constexpr const char* configFileName = ".config.xml";
    static constexpr const char* metronomePresetsFileName = ".met_presets.xml";
    static constexpr const char* metronomeBackupFileName = ".met_presets_backup.xml";
    static constexpr const char* dronePresetsFileName = ".drone_presets.xml";

    explicit SettingsStore (const juce::File& dataFolder);

    juce::File getFile (const char* name) const { return folder.getChildFile (name); }

    /** Reads ".qxprefs" into the preferences and mirrors the bend range into AppState. */
    bool loadPrefs (AppState& state) const;
    bool savePrefs (const ZVTPrefs& prefs) const;

    /** Reads ".config.xml"; on success clears output_only and selects the configured
        temperament in AppState's temperament store when there is one.
    */
    bool loadConfig (AppState& state) const;

    /** Writes ".config.xml", the window layout first refreshed from the config's layout source. */
    bool saveConfig (ZVConfig& config) const;

    /** Reads ".met_presets.xml", falling back to its backup. */
    bool loadMetronomePresets (ZVConfig& config) const;

    /** Writes ".met_presets.xml" with the backup handling above. */
    bool saveMetronomePresets (const ZVConfig& config) const;

    bool loadDronePresets (ZVConfig& config) const;
    bool saveDronePresets (const ZVConfig& config) const;

private:
    juce::File folder;

    bool mainPresetsFileReads() const;
};
