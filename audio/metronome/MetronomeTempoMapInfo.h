#pragma once

#include "audio/metronome/XmlSerializable.h"

namespace QuorAudio
{

/** One entry of a preset's tempo map.

    Style 1 gives absolute tempos (a fixed tempo, or a gradual change from starting_tempo to
    tempo); style 2 changes the running tempo by tempo_adj. Written as "MetroTempoMapInfo".
*/
class MetronomeTempoMapInfo : public XmlSerializable
{
public:
    MetronomeTempoMapInfo() = default;

    std::unique_ptr<juce::XmlElement> writeToXml() const override;

    /** Reads "MetroTempoMapInfo". Without a "tempo_style" attribute the style becomes 2 when the
        transition read is 3 or 4 (old encodings), else 1.
    */
    bool readFromXml (const juce::XmlElement& element) override;

    static constexpr const char* tagName = "MetroTempoMapInfo";

    double starting_tempo = 0.0;   ///< bpm at the start of a gradual change (style 1)
    double tempo = 0.0;            ///< fixed tempo, or the target of a gradual change (style 1)
    double tempo_adj = 0.0;        ///< signed change of the running tempo (style 2)
    int tempo_style = 1;           ///< 1 absolute tempos, 2 change of the running tempo
    int transition = 0;            ///< 0 at once, 1 gradual over the transition span
    int transition_anchor = 0;     ///< 1 placed at the end of the preset, 0 counted from its start
    int transition_start = 0;      ///< first beat of the transition from the preset's start
    int transition_len = 0;        ///< length of the transition in beats
    int transition_end_bar = 0;    ///< stored with the entry only
    int transition_end_beat = 0;   ///< last beat of the transition

    bool operator== (const MetronomeTempoMapInfo&) const = default;
};

} // namespace QuorAudio
