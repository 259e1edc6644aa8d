#include "app/SettingsStore.h"
#include "app/AppState.h"
#include "app/SettingsFile.h"
#include "audio/pitch/TemperamentStore.h"

namespace
{
    std::string pathOf (const juce::File& f) { return f.getFullPathName().toStdString(); }
}

SettingsStore::SettingsStore (const juce::File& dataFolder) : folder (dataFolder)
{
}

bool SettingsStore::loadPrefs (AppState& state) const
{
    auto root = SettingsFile::read (getFile (prefsFileName));

    if (root == nullptr || ! state.prefs.readFromXml (*root))
        return false;

    state.midiBendRange = (float) state.prefs.midi_bendrange;
    return true;
}

bool SettingsStore::savePrefs (const ZVTPrefs& prefs) const
{
    return SettingsFile::write (*prefs.writeToXml(), getFile (prefsFileName));
}

bool SettingsStore::loadConfig (AppState& state) const
{
    auto root = SettingsFile::read (getFile (configFileName));

    if (root == nullptr || ! state.config.readFromXml (*root))
        return false;

    state.config.output_only = false;

    if (state.temperamentStore != nullptr)
        (void) state.temperamentStore->selectTemperament (juce::String::fromUTF8 (state.config.custom_temperament.c_str()));

    return true;
}

bool SettingsStore::saveConfig (ZVConfig& config) const
{
    if (config.windowLayoutSource != nullptr)
        config.windowLayoutSource->captureWindowLayout (config.mainWindowLayout);

    return SettingsFile::write (*config.writeToXml(), getFile (configFileName));
}

bool SettingsStore::mainPresetsFileReads() const
{
    auto root = SettingsFile::read (getFile (metronomePresetsFileName));
    return root != nullptr && SettingsFile::hasTag (*root, "ZVMetronomePresets");
}

bool SettingsStore::loadMetronomePresets (ZVConfig& config) const
{
    const auto main = getFile (metronomePresetsFileName);
    const auto backup = getFile (metronomeBackupFileName);

    if (config.readMetronomePresetFile (pathOf (main)))
    {
        (void) SettingsFile::copy (main, backup);
        return true;
    }

    // The main file is broken: read the backup and leave it in place for the next save.
    return config.readMetronomePresetFile (pathOf (backup));
}

bool SettingsStore::saveMetronomePresets (const ZVConfig& config) const
{
    const auto main = getFile (metronomePresetsFileName);
    const auto backup = getFile (metronomeBackupFileName);

    // A main file that doesn't read must not replace a good backup.
    if (main.existsAsFile() && mainPresetsFileReads())
        (void) SettingsFile::copy (main, backup);

    // The backup goes only once the new file reads back: a file written but unreadable
    // (text our reader refuses) would otherwise cost every group at the next start.
    if (config.writeMetronomePresetFile (pathOf (main)) && mainPresetsFileReads())
    {
        (void) backup.deleteFile();
        return true;
    }

    // The write left the old main file; when that one doesn't read, bring the backup back.
    if (backup.existsAsFile() && ! mainPresetsFileReads())
        (void) SettingsFile::copy (backup, main);

    return false;
}

bool SettingsStore::loadDronePresets (ZVConfig& config) const
{
    return config.readDronePresetFile (pathOf (getFile (dronePresetsFileName)));
}

bool SettingsStore::saveDronePresets (const ZVConfig& config) const
{
    return config.writeDronePresetFile (pathOf (getFile (dronePresetsFileName)));
}
