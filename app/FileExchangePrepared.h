#pragma once

// The result of an import's file work, shared by FileExchange's source files only.

#include "app/FileExchange.h"
#include "app/PrivateTempFolder.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"

#include <vector>

/** What an import's file work found and did: the records read, the files already copied, the
    checked copy of a statistics database. Made on any thread; the message thread takes it in. */
struct FileExchange::Prepared
{
    enum class Kind
    {
        ignored,         ///< nothing to do, nothing to say
        archive,
        audio,
        temperaments,
        drillChart,
        statsDatabase,
        xml
    };

    Kind kind = Kind::ignored;
    juce::File source;
    bool ok = false;   ///< audio copied, drill chart converted, database checked

    // Archive: which kinds its entries name (all false when a name cannot be decoded).
    bool holdsGroups = false, holdsExercises = false, holdsAudio = false;

    std::vector<QuorAudio::MetronomePresetGroup> groups;
    std::vector<QuorAudio::DroneSequencePreset> exercises;
    std::vector<QuorAudio::DroneSequencePresetGroup> collections;

    // Statistics database: armed when the import was asked for, and the checked copy.
    bool statsArmed = false;
    std::unique_ptr<PrivateTempFolder> staging;
    juce::File statsCopy;
};
