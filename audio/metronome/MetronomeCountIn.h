#pragma once

#include "audio/metronome/XmlSerializable.h"

#include <cstdint>
#include <vector>

namespace QuorAudio
{

/** The count-in of a preset group. Written as "MetroCountIn". */
class MetronomeCountIn : public XmlSerializable
{
public:
    MetronomeCountIn() = default;

    std::unique_ptr<juce::XmlElement> writeToXml() const override;
    bool readFromXml (const juce::XmlElement& element) override;

    static constexpr const char* tagName = "MetroCountIn";

    int meter = 0;                       ///< meter code of the count-in
    int subdiv = 0;                      ///< subdivision code of the count-in
    int unit = 0;                        ///< counting unit
    int beatcount = 4;                   ///< beats counted in
    int barcount = 1;                    ///< bars counted in
    int eighthcount = 8;                 ///< eighths counted in
    std::int64_t beatmask = 0;           ///< per-beat mask as in the meter map
    std::int64_t accentmask = 0;         ///< per-beat accents
    std::int64_t voicemask = -1;         ///< per-beat spoken counts (all set by default)
    std::int64_t voiceaccentmask = 0;    ///< per-beat accented spoken counts
    bool use_subdiv = false;             ///< the count-in plays the subdivision
    bool allow_accent = true;            ///< the count-in may accent
    bool use_barcount = false;           ///< counted in bars (barcount)
    bool force_beat_quarter = false;     ///< the counted beat is a quarter whatever the meter
    juce::String sampleset_name { "Female" };            ///< sample set of the spoken numbers
    juce::String word_sampleset_name { "WordsFemale" };  ///< sample set of the spoken words
    std::vector<int> voiceValues;        ///< spoken-count codes, in order

    bool operator== (const MetronomeCountIn&) const = default;
};

} // namespace QuorAudio
