#pragma once

#include "audio/metronome/MetronomeDrone.h"
#include "audio/metronome/MetronomeMeterMapInfo.h"
#include "audio/metronome/MetronomeTempoMapInfo.h"

#include <vector>

namespace QuorAudio
{

/** One section of practice: a tempo map, a meter map and a poly meter map, the drone and the
    count-in drone, time and tempo limits, bar and beat silencing, spoken counting and volumes.
    Written as "MetroPreset".

    The maps each hold at least one entry after construction and after reading. The derived values
    (totals, and in a group the numbering) are kept by updateTotals / updateTempoMapBeats and
    MetronomePresetGroup::updatePresetNumbering. Used on the message thread only.
*/
class MetronomePreset : public XmlSerializable
{
public:
    /** All defaults, one default tempo entry, and meter and poly maps of one bar of the given
        meter and subdivision codes; the totals are computed.
    */
    MetronomePreset (int meterCode = 203, int subdivCode = 104);

    MetronomePreset (const MetronomePreset&) = default;
    MetronomePreset (MetronomePreset&&) noexcept = default;
    MetronomePreset& operator= (const MetronomePreset&) = default;
    MetronomePreset& operator= (MetronomePreset&&) noexcept = default;

    std::unique_ptr<juce::XmlElement> writeToXml() const override;

    /** Reads "MetroPreset", including the older first-meter and tempo-summary attributes when the
        element has no tempo-map or meter-map children; runs updateTempoMapBeats.
    */
    bool readFromXml (const juce::XmlElement& element) override;

    static constexpr const char* tagName = "MetroPreset";

    //==============================================================================
    /** Recomputes totalBars, totalBeats, totalDuration and the drone's loop length (totalBeats). */
    void updateTotals();

    /** Recomputes the totals, then makes the tempo map's transition spans follow one another.
        @returns the number of tempo-map entries.
    */
    int updateTempoMapBeats();

    /** The second half of updateTempoMapBeats alone (totals left as they are). */
    void fixTempoMapBeats();

    /** Sets the first tempo entry's transition span from the first meter entry or, with
        usetimelimit, from timelimit (which also sets the first meter entry's bar count); then
        recomputes the totals.
    */
    void updateTransitionBeats();

    /** Multiplies the tempos of every tempo entry (tempo_adj for style-2 entries). */
    void scaleTempos (double factor);

    /** Beats per bar of the first meter entry with bars, else of the last; 4 for an empty map. */
    int getBeatsPerBar() const noexcept;

    /** The same over the poly meter map. */
    int getPolyBeatsPerBar() const noexcept;

    /** Upper bound of the bar count of a time-based transition; an imported file can hold any
        time limit or tempo.
    */
    static constexpr int maxTransitionBars = 10000;

    //==============================================================================
    juce::String name;
    bool usetempo = false;
    bool issubset = false;
    bool usemetbeats = true;
    double tempo_adjust_ratio = 1.0;
    bool usedrone = false;
    MetronomeDrone drone;
    bool sustaindrone = false;
    bool dronerepeatbar = false;
    int dronebeatlen = 1;
    float drone_volume = 1.0f;
    bool usecountindrone = false;
    bool usemaindroneforcountin = true;
    MetronomeDrone countInDrone { "countin" };
    bool sustaincountindrone = false;
    int dronecountinbeatlen = 1;
    bool overrideDuration = false;
    bool useOverallTimeLimit = false;
    double overallTimeLimit = 60.0;
    int overallBarLimit = 16;
    bool usetimelimit = false;
    double timelimit = 0.0;
    double minTempoLimit = 1.0;
    double maxTempoLimit = 10000.0;
    bool stop_on_tempo_limit = false;
    bool bar_silence_enabled = false;
    int bar_silence_mode = 1;              ///< 1 fixed, 2 random
    int bar_silence_audible_bars = 1;
    int bar_silence_silent_bars = 1;
    int bar_silence_audible_bars_min = 1;
    int bar_silence_silent_bars_min = 1;
    bool random_beat_silence = false;
    float random_beat_silence_ratio = 0.5f;
    bool never_silence_downbeat = false;
    bool gradual_beat_silence = false;
    float gradual_beat_silence_target_ratio = 0.95f;
    float gradual_beat_silence_speed = 0.05f;
    bool usevoice = false;
    float beat_volume = 1.0f;
    float voice_volume = 1.0f;
    bool usePolybeat = false;
    bool usePolysubdiv = false;
    float poly_beat_mix = 0.5f;
    float poly_subdiv_mix = 0.5f;
    int poly_beat_mixmod = -1;             ///< -1 when unset
    int poly_subdiv_mixmod = -1;           ///< -1 when unset
    std::vector<MetronomeTempoMapInfo> tempoMap;
    std::vector<MetronomeMeterMapInfo> meterMap;
    std::vector<MetronomeMeterMapInfo> polyMeterMap;

    // Not stored.
    int rowValue = 0;            ///< kept by the group editor for the preset's row
    double startBar = 0.0;       ///< bar at which the preset starts in its group (from 1)
    int number = 0;              ///< main number in the group
    int subNumber = 0;           ///< running number inside a subset
    int totalBars = 1;           ///< bars of the meter map
    double totalDuration = 1.0;  ///< length of the meter map in bars
    int totalBeats = 4;          ///< beats of the meter map
};

} // namespace QuorAudio
