// Everything the controller asks of the statistics store.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/SettingsFile.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/pitch/TemperamentStore.h"

namespace
{
    constexpr const char* databaseFileName = ".stats.db";
    constexpr const char* statsPrefsFileName = ".stats_prefs.xml";
}

void ActionBridge::createStatsManager()
{
    // Its worker thread starts now; the database opens once the path is handed over.
    statsManager = std::make_unique<StatsManager>();
    appState.statsManager = statsManager.get();

    // Called on the store's worker; the notice shows it from the message thread.
    statsManager->setProblemHandler ([this] (const juce::String& text) { saveProblems.statisticsProblem (text); });

    // The file opens on the store's worker, perhaps after the session has asked for its streak.
    practiceSession.followStore (statsManager.get());
}

void ActionBridge::destroyStatsManager()
{
    if (statsManager != nullptr)
        statsManager->setProblemHandler ({});

    practiceSession.followStore (nullptr);

    if (statsManager != nullptr && appState.statsManager == statsManager.get())
        appState.statsManager = nullptr;

    // Stops the worker, writes what is still queued and closes the database.
    statsManager.reset();
}

void ActionBridge::updateStatsStampSettings()
{
    auto* stats = appState.statsManager;
    if (stats == nullptr)
        return;

    auto settings = StatsStampSettings::fromConfig (appState.config);

    if (const auto* store = appState.temperamentStore)
    {
        settings.has_temperament_store = true;
        settings.temperament_name = store->getCurrentTemperamentName().toStdString();
    }

    // A tuning group is stored under the settings it was played with: one still open when
    // they change ends here, before the store stamps with the new ones.
    if (! settings.stampsTuningGroupsAs (stats->copyStampSettings()))
        endLiveTuningGroup();

    stats->setStampSettings (settings);
}

void ActionBridge::endLiveTuningGroup()
{
    if (auto* tuner = appState.liveTuner; tuner != nullptr && tuner->statsHandler.get() != nullptr)
        tuner->endTuningGroupNow();
}

bool ActionBridge::loadStatsPrefs()
{
    if (appState.statsManager == nullptr)
        return true;

    (void) appState.statsManager->setDatabaseFile (appState.dataFolder.getChildFile (databaseFileName)
                                                       .getFullPathName().toStdString());
    (void) appState.statsManager->loadStatsPrefs (appState.dataFolder.getChildFile (statsPrefsFileName)
                                                      .getFullPathName().toStdString());
    return true;
}

bool ActionBridge::saveStatsPrefs()
{
    if (appState.statsManager == nullptr)
        return false;

    const auto element = appState.statsManager->createStatsPrefsXml();
    return element != nullptr && SettingsFile::write (*element, appState.dataFolder.getChildFile (statsPrefsFileName));
}

juce::int64 ActionBridge::storeTimedEvent (double start, double end, double targetDuration)
{
    if (appState.statsManager == nullptr)
        return -1;

    TimedEventRecord event;
    event.start_timestamp = start;
    event.end_timestamp = end;
    event.name = "manual";
    event.event_type = "manual";
    event.target_duration = targetDuration;
    return appState.statsManager->saveTimedEvent (event);
}

void ActionBridge::copyStatsDatabase (const juce::File& target, std::function<void (bool)> onCopied)
{
    auto* stats = appState.statsManager;

    const auto report = [alive = std::weak_ptr<int> (lifeToken), onCopied = std::move (onCopied)] (bool copied)
    {
        // On the message thread, where the controller goes: a report for a gone one is dropped.
        if (onCopied != nullptr && alive.lock() != nullptr)
            onCopied (copied);
    };

    if (stats == nullptr)
    {
        juce::MessageManager::callAsync ([report] { report (false); });
        return;
    }

    // On the store's worker once the records queued up to now are written, so the copy holds
    // everything recorded so far and the window never waits for the disk.
    stats->whenWritten ([stats, target, report]
    {
        const bool copied = stats->exportDatabase (target);
        juce::MessageManager::callAsync ([report, copied] { report (copied); });
    });
}
