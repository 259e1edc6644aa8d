// The settings files: loading at start-up, save-all, the update check and frequency names.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/LatestVersionCheckerAndUpdater.h"
#include "app/SettingsAutoSave.h"
#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"

namespace
{
    // These names serve loading, saving, watching and the list of unsaved files alike, so a
    // changed name applies to all of them, and files under the old name are no longer found.
    constexpr const char* temperamentsFileName = ".temperaments.json";
    constexpr const char* audioSetupFileName = ".audiosetup.xml";
    constexpr const char* statsPrefsFileName = ".stats_prefs.xml";
}

bool ActionBridge::loadPrefsRecord()
{
    if (! SettingsStore (appState.dataFolder).loadPrefs (appState))
        return false;

    // The loaded value is sent through the setter, which limits it and hands it to the synth. When
    // loading fails the current bend range stays.
    setMidiBendRange (appState.midiBendRange);
    return true;
}

bool ActionBridge::savePrefsRecord()
{
    return SettingsStore (appState.dataFolder).savePrefs (appState.prefs);
}

bool ActionBridge::loadTemperaments()
{
    // The store is checked first, so without one nothing is read and the result is false.
    return appState.temperamentStore != nullptr
        && loadUserTemperaments (*appState.temperamentStore,
                                 appState.dataFolder.getChildFile (temperamentsFileName).getFullPathName(), false);
}

bool ActionBridge::saveTemperaments()
{
    return appState.temperamentStore != nullptr
        && saveUserTemperaments (*appState.temperamentStore,
                                 appState.dataFolder.getChildFile (temperamentsFileName).getFullPathName());
}

bool ActionBridge::loadConfig()
{
    return SettingsStore (appState.dataFolder).loadConfig (appState);
}

bool ActionBridge::saveConfig()
{
    return SettingsStore (appState.dataFolder).saveConfig (appState.config);
}

bool ActionBridge::loadDronePresets()
{
    return SettingsStore (appState.dataFolder).loadDronePresets (appState.config);
}

bool ActionBridge::saveDronePresets()
{
    return SettingsStore (appState.dataFolder).saveDronePresets (appState.config);
}

bool ActionBridge::loadMetronomePresets()
{
    return SettingsStore (appState.dataFolder).loadMetronomePresets (appState.config);
}

bool ActionBridge::saveMetronomePresets()
{
    return SettingsStore (appState.dataFolder).saveMetronomePresets (appState.config);
}

bool ActionBridge::loadAudioSetup()
{
    // Kept whatever its root: the device set-up ignores a state that is not "DEVICESETUP".
    engineHost.setKeptDeviceState (SettingsFile::read (appState.dataFolder.getChildFile (audioSetupFileName)));
    // True means that some state was kept, not that its root element is one the device set-up will
    // accept.
    return engineHost.getKeptDeviceState() != nullptr;
}

bool ActionBridge::saveAudioSetup()
{
    // With no state to keep, nothing is written and an existing file stays as it is.
    const auto* kept = engineHost.keepDeviceState();

    return kept != nullptr && SettingsFile::write (*kept, appState.dataFolder.getChildFile (audioSetupFileName));
}

// Tries every file even after one has failed, and collects the names of the failures for
// saveProblems. If all eight are due and only the configuration fails, written is 7 and unsaved
// holds that one name.
bool ActionBridge::saveAllSettings()
{
    juce::StringArray unsaved;
    int written = 0;
    auto note = [&] (bool saved, const juce::String& name)
    {
        if (saved)
            ++written;
        else
            unsaved.add (name);
    };

    // The current patch is empty until the first instrument has loaded; saving it then would
    // replace the default patch with nothing.
    if (appState.patchConfigManager != nullptr && appState.currentPatch != nullptr
        && ! appState.currentPatch->name.empty())
        note (appState.patchConfigManager->saveDefaultPatch (*appState.currentPatch),
              appState.patchConfigManager->getDefaultPatchFile().getFileName());

    // A loop that cannot be kept is no settings problem: the file plays as before.
    (void) writePlaybackLoopFile();
    note (savePrefsRecord(), SettingsStore::prefsFileName);
    note (saveDronePresets(), SettingsStore::dronePresetsFileName);

    // A store or manager that does not exist is passed over, because its save would return false
    // and be reported as a failed write.
    if (appState.temperamentStore != nullptr)
        note (saveTemperaments(), temperamentsFileName);

    if (appState.statsManager != nullptr)
        note (saveStatsPrefs(), statsPrefsFileName);

    note (saveMetronomePresets(), SettingsStore::metronomePresetsFileName);
    note (saveConfig(), SettingsStore::configFileName);

    // Without a device there is no state to write: that is no failed write.
    const bool hasDeviceState = engineHost.keepDeviceState() != nullptr;
    const bool deviceSaved = hasDeviceState && saveAudioSetup();

    if (hasDeviceState)
        note (deviceSaved, audioSetupFileName);

    saveProblems.settingsSaved (unsaved, written, appState.dataFolder);
    // Without a device state deviceSaved is false, so the result is false even when the list of
    // unsaved files is empty.
    return unsaved.isEmpty() && deviceSaved;
}

// Registers each file with a function that produces its current text and one that saves it;
// saveChangedSettings later has the watcher use them. The functions run long after this method has
// returned, so they look up the managers anew on each call.
void ActionBridge::watchSettingsFiles()
{
    // The same files, texts and saves as save-all: each is written whole, as a quit writes it.
    auto textOf = [] (std::unique_ptr<juce::XmlElement> element)
    {
        // A missing element becomes an empty text, the same answer the functions below give when
        // their manager or patch is absent.
        return element != nullptr ? element->toString() : juce::String();
    };

    // This store is local and serves only to name the files. It must not be captured by the
    // functions below, which save through the bridge instead.
    const SettingsStore store (appState.dataFolder);
    // Captured by reference below, so the configuration has to outlive the watcher.
    auto& config = appState.config;
    // A second call replaces the watcher and with it all earlier registrations.
    settingsAutoSave = std::make_unique<SettingsAutoSave>();
    auto& watch = *settingsAutoSave;

    if (patchConfigManager != nullptr)
        watch.watch (patchConfigManager->getDefaultPatchFile(),
                     [this, textOf]
                     {
                         // Nothing until the first instrument has loaded (as in save-all).
                         const auto* patch = appState.currentPatch;
                         return patch != nullptr && ! patch->name.empty() ? textOf (patch->createXml()) : juce::String();
                     },
                     [this] { return appState.patchConfigManager != nullptr && appState.currentPatch != nullptr
                                  && appState.patchConfigManager->saveDefaultPatch (*appState.currentPatch); });

    watch.watch (store.getFile (SettingsStore::prefsFileName),
                 [this, textOf] { return textOf (appState.prefs.writeToXml()); },
                 [this] { return savePrefsRecord(); });
    watch.watch (store.getFile (SettingsStore::dronePresetsFileName),
                 [&config, textOf] { return textOf (config.createDronePresetsXml()); },
                 [this] { return saveDronePresets(); });
    // The statistics manager is tested when the text is wanted, not at registration, so it may
    // appear or go in between.
    watch.watch (appState.dataFolder.getChildFile (statsPrefsFileName),
                 [this, textOf] { return appState.statsManager != nullptr ? textOf (appState.statsManager->createStatsPrefsXml()) : juce::String(); },
                 [this] { return saveStatsPrefs(); });
    watch.watch (store.getFile (SettingsStore::metronomePresetsFileName),
                 [&config, textOf] { return textOf (config.createMetronomePresetsXml()); },
                 [this] { return saveMetronomePresets(); });
    watch.watch (store.getFile (SettingsStore::configFileName),
                 [&config, textOf]
                 {
                     // The windows' places and sizes are part of it. Only the text is wanted
                     // here: the stored layout stays as it was, as the windows may not have
                     // been made from it yet.
                     if (config.windowLayoutSource == nullptr)
                         return textOf (config.writeToXml());

                     // captureWindowLayout writes into the object it is given. The copy must
                     // therefore be taken before the call and put back only after the text has
                     // been built.
                     const auto stored = config.mainWindowLayout;
                     config.windowLayoutSource->captureWindowLayout (config.mainWindowLayout);
                     auto text = textOf (config.writeToXml());
                     config.mainWindowLayout = stored;
                     return text;
                 },
                 [this] { return saveConfig(); });
    watch.watch (appState.dataFolder.getChildFile (audioSetupFileName),
                 [this, textOf]
                 {
                     // The text comes from the live device manager, so a change of device shows up
                     // here without the host's kept state being touched.
                     auto* manager = getAudioDeviceManager();
                     return manager != nullptr ? textOf (manager->createStateXml()) : juce::String();
                 },
                 [this] { return saveAudioSetup(); });
}

void ActionBridge::saveChangedSettings()
{
    (void) writePlaybackLoopFile();

    // The loop side file above is written even before watchSettingsFiles has run; the settings
    // files need the watcher.
    if (settingsAutoSave != nullptr)
    {
        const int written = settingsAutoSave->saveChanged();
        // Reported after every pass, including one that wrote nothing, with the watcher's own list
        // of unsaved files.
        saveProblems.settingsSaved (settingsAutoSave->getUnsavedFiles(), written, appState.dataFolder);
    }
}

void ActionBridge::exportStatsDatabase (std::function<void (bool)> onExported)
{
    // The copy has a fixed name in the data folder, so each export goes to the same place.
    const auto copy = appState.dataFolder.getChildFile ("stats.db");

    // A copy taken by the statistics store itself, so it is never caught half-written.
    copyStatsDatabase (copy, std::move (onExported));
}

//==============================================================================
void ActionBridge::checkForUpdates (int mode)
{
    // Created on the first check and reused after that. Until then getVersionChecker returns null,
    // which its callers have to expect.
    if (versionChecker == nullptr)
        versionChecker = std::make_unique<LatestVersionCheckerAndUpdater>();

    (void) versionChecker->startCheck (mode);
}

LatestVersionCheckerAndUpdater* ActionBridge::getVersionChecker() const noexcept
{
    return versionChecker.get();
}

juce::String ActionBridge::getUpdateFrequencyName (int mode)
{
    switch (mode)
    {
        case 0:  return TRANS ("Never");
        case 1:  return TRANS ("Every Launch");
        case 2:  return TRANS ("Once a Day");
        case 3:  return TRANS ("Once a Week");
        // An unknown mode gives an empty name, not one of the choices.
        default: return {};
    }
}

// The list shows the three intervals first and "Never" last, while "Never" is mode 0. Rows 0 to 2
// become modes 1 to 3; row 3 and anything out of range, such as -1 for no selection, become 0.
int ActionBridge::updateFrequencyModeForRow (int row)
{
    return row >= 0 && row <= 2 ? row + 1 : 0;
}

// The inverse of updateFrequencyModeForRow: mode 2 gives row 1, which leads back to mode 2. Mode 0
// and unknown modes such as 9 select row 3, "Never". A new interval has to be added to both
// methods and to the names.
int ActionBridge::updateFrequencyRowForMode (int mode)
{
    return mode >= 1 && mode <= 3 ? mode - 1 : 3;
}
