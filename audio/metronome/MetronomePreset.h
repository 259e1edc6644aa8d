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
    juce::String name;                     ///< the preset's name
    bool usetempo = false;                 ///< the preset brings its own tempo (its tempo map applies)
    bool issubset = false;                 ///< belongs to the subset of the main preset before it
    bool usemetbeats = true;               ///< the clicks sound during the preset
    double tempo_adjust_ratio = 1.0;       ///< factor on the tempo while the preset plays
    bool usedrone = false;                 ///< the preset's drone sounds
    MetronomeDrone drone;                  ///< the drone of the preset
    bool sustaindrone = false;             ///< the drone is held continuously
    bool dronerepeatbar = false;           ///< the drone restarts each bar
    int dronebeatlen = 1;                  ///< drone note length in beats
    float drone_volume = 1.0f;             ///< drone level
    bool usecountindrone = false;          ///< a drone sounds during the count-in
    bool usemaindroneforcountin = true;    ///< the count-in uses drone rather than countInDrone
    MetronomeDrone countInDrone { "countin" };  ///< the drone of the count-in
    bool sustaincountindrone = false;      ///< the count-in drone is held
    int dronecountinbeatlen = 1;           ///< count-in drone note length in beats
    bool overrideDuration = false;         ///< the preset limits the length of the run
    bool useOverallTimeLimit = false;      ///< that limit is overallTimeLimit rather than overallBarLimit
    double overallTimeLimit = 60.0;        ///< seconds
    int overallBarLimit = 16;              ///< bars
    bool usetimelimit = false;             ///< the first tempo entry's change spans timelimit seconds
    double timelimit = 0.0;                ///< that span in seconds
    double minTempoLimit = 1.0;            ///< lowest tempo that tempo changes reach
    double maxTempoLimit = 10000.0;        ///< highest tempo that tempo changes reach
    bool stop_on_tempo_limit = false;      ///< the run stops at a tempo limit
    bool bar_silence_enabled = false;      ///< bars are silenced in turns
    int bar_silence_mode = 1;              ///< 1 fixed, 2 random
    int bar_silence_audible_bars = 1;      ///< audible bars per turn (the maximum when random)
    int bar_silence_silent_bars = 1;       ///< silent bars per turn (the maximum when random)
    int bar_silence_audible_bars_min = 1;  ///< minimum audible bars when random
    int bar_silence_silent_bars_min = 1;   ///< minimum silent bars when random
    bool random_beat_silence = false;      ///< single beats are silenced at random
    float random_beat_silence_ratio = 0.5f;  ///< chance of a beat being silenced
    bool never_silence_downbeat = false;   ///< the first beat of a bar always sounds
    bool gradual_beat_silence = false;     ///< the silencing chance grows gradually
    float gradual_beat_silence_target_ratio = 0.95f;  ///< chance reached at the end
    float gradual_beat_silence_speed = 0.05f;         ///< speed at which the chance grows
    bool usevoice = false;                 ///< beats are counted aloud
    float beat_volume = 1.0f;              ///< click level
    float voice_volume = 1.0f;             ///< spoken-count level
    bool usePolybeat = false;              ///< the polyrhythm's beats sound
    bool usePolysubdiv = false;            ///< the polyrhythm's subdivision sounds
    float poly_beat_mix = 0.5f;            ///< balance between main and poly beats
    float poly_subdiv_mix = 0.5f;          ///< balance between main and poly subdivision
    int poly_beat_mixmod = -1;             ///< -1 when unset
    int poly_subdiv_mixmod = -1;           ///< -1 when unset
    std::vector<MetronomeTempoMapInfo> tempoMap;      ///< tempo changes, in order
    std::vector<MetronomeMeterMapInfo> meterMap;      ///< the bars of the preset, in order
    std::vector<MetronomeMeterMapInfo> polyMeterMap;  ///< the polyrhythm, entry by entry

    // Not stored.
    int rowValue = 0;            ///< kept by the group editor for the preset's row
    double startBar = 0.0;       ///< bar at which the preset starts in its group (from 1)
    int number = 0;              ///< main number in the group
    int subNumber = 0;           ///< running number inside a subset
    int totalBars = 1;           ///< bars of the meter map
    double totalDuration = 1.0;  ///< length of the meter map in bars
    int totalBeats = 4;          ///< beats of the meter map

private:
    /** The attributes of the settings, all but usetempo and the older map summary. */
    void readSettings (const juce::XmlElement& element);
    /** Replaces the maps and the drones with the element's children. */
    void readMapChildren (const juce::XmlElement& element);
    /** A map that got no child from the file gets the entry read from the older attributes. */
    void fillEmptyMaps (const MetronomeTempoMapInfo& legacyTempo, const MetronomeMeterMapInfo& legacyMeter);
};

} // namespace QuorAudio
