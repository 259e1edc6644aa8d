#pragma once

#include "tools/content/InstrumentTable.h"

namespace QuorAudio { class PatchConfig; }

namespace ZvContent
{

/** Writes the built-in patches: one per instrument (beside its sample set), the presets of
    the "Presets" folder and the default patch, "Clarinet Full Range".
*/
struct PatchWriter
{
    /** The patch that plays an instrument's sample set over its range. */
    static QuorAudio::PatchConfig makeInstrumentPatch (const InstrumentTable::Instrument& instrument);

    static juce::Result writeInstrumentPatch (const InstrumentTable::Instrument& instrument, const juce::File& file);

    /** Writes the preset patches into folder and the default patch to defaultPatch. */
    static juce::Result writePresets (const juce::File& folder, const juce::File& defaultPatch);

    /** The patch played when no other is chosen. */
    static constexpr const char* defaultInstrument = "clarinet";

    /** The category of the presets: none of the instrument chooser's families, since a preset
        is no instrument that loading by name finds. */
    static constexpr const char* presetCategory = "Presets";

    /** Patch ids of the instruments start here, above those of the presets. */
    static constexpr int firstInstrumentId = 1000;
};

} // namespace ZvContent
