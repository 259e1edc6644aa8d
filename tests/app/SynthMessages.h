#pragma once

#include "audio/sound/synth/SynthEngine.h"

#include <vector>

namespace apptest
{
/** Every message waiting in the synthesiser's collector, taken out of it in order. */
inline std::vector<juce::MidiMessage> takeSynthMessages (QuorAudio::SynthEngine& synth)
{
    juce::MidiBuffer buffer;
    synth.midiCollector.removeNextBlockOfMessages (buffer, 1 << 16);
    std::vector<juce::MidiMessage> messages;
    for (const auto metadata : buffer)
        messages.push_back (metadata.getMessage());
    return messages;
}
} // namespace apptest
