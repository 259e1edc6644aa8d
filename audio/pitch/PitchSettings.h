#pragma once

#include "audio/pitch/TemperamentStore.h"

/** The configuration values the pitch model reads, with their saved keys and defaults.

    The configuration record fills one of these from its settings (audio code does not
    depend on it); the pitch model and its callers only see this struct.
*/
namespace QuorAudio
{

struct PitchSettings
{
    int notationType = 0;                           ///< "notation_type": the naming system 0..23
    juce::String notationTypeName { "English" };    ///< "notation_type_name": written beside it
    juce::String customTemperament { "Just / Pure" }; ///< "custom_temperament": selected by name
    bool useCustomTemperament = false;              ///< "use_custom_temperament"
    float keyNote = 60.0f;                          ///< "key_note": root of tempered notes; < 0 uses the store's default root
    int selectedTuningGroup = 1;                    ///< "selected_tuning_group"
    int selectedTuningGroupItem = 0;                ///< "selected_tuning_group_item"
};

/** Makes the settings current: sets the process-wide naming system from notationType and
    selects customTemperament in the store. An unknown temperament name keeps the previous
    selection; the result is then false. */
bool applyPitchSettings (const PitchSettings& settings, TemperamentStore& store);

/** The string tuning the settings select, or nullptr when it does not exist. */
StringTuning* getSelectedStringTuning (const PitchSettings& settings, const TemperamentStore& store);

} // namespace QuorAudio
