/*
 * Passes settings values on to the process-wide naming system and to the caller's store.
 */
#include "audio/pitch/PitchSettings.h"

#include "audio/pitch/NoteNaming.h"

namespace QuorAudio
{

bool applyPitchSettings (const PitchSettings& settings, TemperamentStore& store)
{
    // Takes effect even when the selection below returns false.
    setCurrentNamingSystem (settings.notationType);
    return store.selectTemperament (settings.customTemperament);
}

StringTuning* getSelectedStringTuning (const PitchSettings& settings, const TemperamentStore& store)
{
    return store.getStringTuning (settings.selectedTuningGroup, settings.selectedTuningGroupItem);
}

} // namespace QuorAudio
