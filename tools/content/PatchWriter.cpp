/*
 * Turns rows of the instrument table into patches and saves them. Instrument patches, presets and
 * the default patch all start in makeInstrumentPatch; presets then override names, ids and a few
 * settings, while still playing the sample set of the instrument they came from.
 */
#include "tools/content/PatchWriter.h"

#include "audio/sound/synth/PatchConfig.h"

namespace ZvContent
{

namespace
{
    juce::Result save (const QuorAudio::PatchConfig& patch, const juce::File& file)
    {
        if (! file.getParentDirectory().createDirectory() || ! patch.saveToFile (file.getFullPathName().toStdString()))
            return juce::Result::fail ("could not write " + file.getFullPathName());
        return juce::Result::ok();
    }

    // Dereferences the lookup unchecked, so callers may pass only ids that are in the table.
    const InstrumentTable::Instrument& instrument (const char* id)
    {
        return *InstrumentTable::find (id);
    }
}

QuorAudio::PatchConfig PatchWriter::makeInstrumentPatch (const InstrumentTable::Instrument& instrument)
{
    QuorAudio::PatchConfig patch (instrument.patchName);
    const auto& all = InstrumentTable::getInstruments();
    // The id comes from the row's position, so instrument must be a reference into
    // getInstruments(), not a copy. Organ, at index 1, gets 1001.
    patch.patch_id = firstInstrumentId + (int) (&instrument - all.data());
    patch.sampleset_name = instrument.setName;
    patch.category = instrument.category;
    patch.order = instrument.order;
    patch.min_pitch = patch.pmin_pitch = (float) instrument.lowNote;
    patch.max_pitch = patch.pmax_pitch = (float) instrument.highNote;
    patch.default_octave = instrument.defaultOctave;
    patch.release_time = instrument.releaseSeconds;
    patch.attack_time = instrument.sustained ? 0.01f : 0.0f;
    return patch;
}

juce::Result PatchWriter::writeInstrumentPatch (const InstrumentTable::Instrument& instrument, const juce::File& file)
{
    return save (makeInstrumentPatch (instrument), file);
}

juce::Result PatchWriter::writePresets (const juce::File& folder, const juce::File& defaultPatch)
{
    // A drone of strings with a soft organ layer.
    auto drone = makeInstrumentPatch (instrument ("strings"));
    drone.name = "Drone Strings";
    drone.groupName = "Drone Strings";
    drone.patch_id = 1;
    auto* organ = drone.getOrCreateLayer();
    *organ = makeInstrumentPatch (instrument ("organ"));
    // Set after the assignment above, which replaces the whole layer, name and id included. The
    // layer shares id 1 with its parent.
    organ->name = "Drone Strings Organ";
    organ->patch_id = 1;
    organ->master_level = -6.0f;

    auto piano = makeInstrumentPatch (instrument ("piano"));
    piano.name = "Practice Piano";
    piano.patch_id = 2;

    auto pure = makeInstrumentPatch (instrument ("sine"));
    pure.name = "Pure Tone";
    pure.patch_id = 3;
    pure.reverb.active = false;

    for (auto* patch : { &drone, &piano, &pure })
    {
        // Not an instrument family: the instrument chooser lists only patches it can load by name.
        patch->category = presetCategory;
        // The patch name doubles as the file name. The first failure ends the run, leaving later
        // presets and the default patch unwritten.
        const auto result = save (*patch, folder.getChildFile (juce::String (patch->name) + ".wrakpatch"));
        if (result.failed())
            return result;
    }

    // Saved outside the loop, so it keeps its instrument category and id.
    return save (makeInstrumentPatch (instrument (defaultInstrument)), defaultPatch);
}

} // namespace ZvContent
