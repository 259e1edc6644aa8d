#pragma once

#include "app/NewsCollection.h"
#include "app/WindowLayoutState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/pitch/PitchSettings.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"
#include "audio/sound/synth/DelayParams.h"
#include "audio/sound/synth/ReverbParams.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WindowLayoutSource;

/** The program's persistent configuration, embedded in AppState.

    About 260 typed settings stored as attributes of the root of ".config.xml" (the member name is
    the attribute name), the metronome preset groups and exercise collections (stored in
    ".met_presets.xml" and ".drone_presets.xml"), the main and basic metronome presets, the drone
    preset, the window layouts and layout presets, the effect settings and runtime fields that
    are never stored.

    Members are read and written directly by their users, on the message thread; the record has
    no lock. Readers of the files pass the current value as the default of every attribute, so a
    missing attribute keeps what the record holds.
*/
class ZVConfig
{
public:
    using CustomWindowLayoutState = ::CustomWindowLayoutState;
    using DroneSequencePreset = QuorAudio::DroneSequencePreset;
    using DroneSequencePresetGroup = QuorAudio::DroneSequencePresetGroup;
    using MetronomePreset = QuorAudio::MetronomePreset;
    using MetronomePresetGroup = QuorAudio::MetronomePresetGroup;

    /** A flag that the audio thread polls; copies take the value. */
    struct RelaxedFlag
    {
        RelaxedFlag (bool initial = false) noexcept : value (initial) {}
        RelaxedFlag (const RelaxedFlag& other) noexcept : value (other.get()) {}
        RelaxedFlag& operator= (const RelaxedFlag& other) noexcept { set (other.get()); return *this; }
        RelaxedFlag& operator= (bool b) noexcept { set (b); return *this; }
        operator bool() const noexcept { return get(); }
        bool get() const noexcept { return value.load (std::memory_order_relaxed); }
        void set (bool b) noexcept { value.store (b, std::memory_order_relaxed); }
        std::atomic<bool> value;
    };

    /** One reference drone of the tone and tuner pages. */
    struct ReferenceDrone
    {
        bool enabled = false;
        float interval = 0.0f;  ///< semitones above the key
        int slot = 0;           ///< runtime state, cleared by the reset
        double startTime = 0.0;

        bool operator== (const ReferenceDrone&) const = default;
    };

    /** The tuner values of the selected instrument mode, taken from the instrument-mode tables
        with every index clamped to its table.
    */
    struct TunerModeSettings
    {
        int instrumentMode = 0;     ///< damp_mode as stored
        int modeCode = 1;           ///< 0 voice, 2 strings, 1 wind and any other mode
        float voiceDamping = 0, stringDamping = 0, windDamping = 0;
        float steadyPitchLimitCents = 0, steadyTargetSeconds = 0, steadyDelaySeconds = 0, steadyToneLimit = 0;
        float inTuneLimit = 0, outOfTuneLimit = 0;   ///< first and second limit times 0.01
    };

    ZVConfig();
    virtual ~ZVConfig();
    ZVConfig (const ZVConfig&);
    ZVConfig& operator= (const ZVConfig&);

    static constexpr const char* tagName = "ZVConfig";

    //==============================================================================
    /** The factory reset: every member whose default the reset restores goes back to it; the
        preset groups and collections, the drone preset, the clipboard, the layouts, the patch
        names and the carried flags (keep_screen_on, loop_playback, firsttime_mic, output_only,
        defRecLocation, ...) keep their contents. Changes no engine and sends nothing.
    */
    void resetToDefaults();

    /** For the naming systems 6, 7 and 8 (unless ignoreKey), the key's pitch class as a signed
        shift: fmod (key_note, 12) in single precision, minus 12 above 6, truncated. Otherwise
        transpose_note.
    */
    int getNotationShift (bool ignoreKey) const;

    /** The tuner values for damp_mode and its skill and damping levels (indices clamped). */
    TunerModeSettings getTunerModeSettings() const;

    /** The values the pitch model reads, taken from this record. */
    QuorAudio::PitchSettings getPitchSettings() const;

    static int clampSkillLevel (int level) noexcept    { return juce::jlimit (0, 3, level); }
    static int clampDampingLevel (int level) noexcept  { return juce::jlimit (0, 2, level); }

    //==============================================================================
    /** The root "ZVConfig" with every keyed setting as an attribute in the file's fixed order and
        the layout, random sample-set and effect children. The caller owns it.
    */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads a "ZVConfig" root (exact tag). Only what the element holds is changed.
        @returns false, with nothing changed, for another root.
    */
    bool readFromXml (const juce::XmlElement& element);

    //==============================================================================
    /** Saves mainWindowLayout, refreshed from the windows, as a window layout preset.
        With makeUnique, "name", "name 2", "name 3"... is the first name not taken; without, a
        preset of that name is overwritten in place. The name used is given back in resultName.
    */
    void makeUniqueLayoutName (std::string& resultName, std::string name, bool makeUnique);

    /** The name under which the current window layout is stored next to the presets; no
        preset is ever saved or renamed to it. */
    static constexpr const char* currentLayoutName = "__main__";

    /** The name a window-layout preset may take: the reserved current-layout name becomes
        "__main__ 2" (or the next free number), any other name is returned unchanged. */
    std::string allowedWindowLayoutPresetName (const std::string& name) const;

    /** Stores a custom-view layout: with makeUnique, "name", "name 2", "name 3"... is the first
        name no custom-view preset has; a preset of the final name gets the layout (keeping its
        place), else the preset is appended. Returns the final name. */
    juce::String storeLayoutPreset (const juce::String& name, const CustomWindowLayoutState& layout, bool makeUnique);

    /** Moves the entry at from of the window-layout or custom-view list so that it ends up at
        index to of the list; indices outside the list change nothing. */
    void moveLayoutPreset (bool windowLayouts, int from, int to);

    /** The names of the window-layout presets, in list order. */
    std::vector<std::string> getWindowLayoutPresetNames() const;

    /** Where makeUniqueLayoutName and the configuration save take the current window layout from:
        the shell installs its main component; without one the layout is saved as it is.
    */
    WindowLayoutSource* windowLayoutSource = nullptr;

    //==============================================================================
    // Preset groups and exercise collections. References and pointers point into the lists and
    // stay valid until the next insertion or removal. Lookups never leave a list empty.

    void createDefaultMetronomeGroups();
    void createDefaultSequenceGroups();

    /** -1 while use_basic_met gives the basic group; a valid index that group; else the first. */
    MetronomePresetGroup& getMetronomePresetGroup (int index);

    /** The basic group while use_basic_met, else the current group (index repaired to 0). */
    MetronomePresetGroup& getCurrentMetronomePresetGroup();

    void setCurrentMetronomePresetGroup (int index);

    /** Reference drone 0, 1 or 2; other indices are limited to that range. */
    ReferenceDrone& getReferenceDrone (int index) noexcept
    {
        return referenceDrones[(size_t) (index < 0 ? 0 : (index > 2 ? 2 : index))];
    }

    const ReferenceDrone& getReferenceDrone (int index) const noexcept
    {
        return const_cast<ZVConfig&> (*this).getReferenceDrone (index);
    }

    /** Inserts a default group at min (index, count); returns it. */
    MetronomePresetGroup* insertMetronomePresetGroup (int index);

    /** False for an index outside the list; current_met_group is not adjusted. */
    bool removeMetronomePresetGroup (int index);

    void swapMetronomePresetGroups (int first, int second);

    /** base, else "base (1)", "base (2)"... the first name no group has. */
    std::string makeUniqueMetronomeGroupName (const std::string& base) const;

    DroneSequencePresetGroup& getSequenceGroup (int index);
    DroneSequencePresetGroup& getCurrentSequenceGroup();
    void setCurrentSequenceGroup (int index);
    DroneSequencePresetGroup* insertSequenceGroup (int index);
    void removeSequenceGroup (int index);
    std::string makeUniqueSequenceGroupName (const std::string& base) const;

    /** The collection named with the translation of "Imported Exercises", appended when missing. */
    DroneSequencePresetGroup* getImportedExercisesGroup();

    //==============================================================================
    /** Writes ".met_presets.xml" (root "ZVMetronomePresets"). An empty path writes nothing and
        returns true; otherwise the result of the write (a failed write leaves the old file).
    */
    bool writeMetronomePresetFile (const std::string& path) const;

    /** Reads a "ZVMetronomePresets" file; false, with nothing changed, for a missing or broken
        file or another root.
    */
    bool readMetronomePresetFile (const std::string& path);

    /** The same for ".drone_presets.xml" (root "ZVDroneSequencePresets"). */
    bool writeDronePresetFile (const std::string& path) const;
    bool readDronePresetFile (const std::string& path);

    /** The element readers behind the two file readers. */
    bool readMetronomePresets (const juce::XmlElement& root);
    bool readDronePresets (const juce::XmlElement& root);
    std::unique_ptr<juce::XmlElement> createMetronomePresetsXml() const;
    std::unique_ptr<juce::XmlElement> createDronePresetsXml() const;

private:
    struct InitialValuesTag {};
    explicit ZVConfig (InitialValuesTag);   // in-class values only: the source of the reset
    static const ZVConfig& initialValues();

public:

    //==============================================================================
    // Window layouts
    std::vector<WindowLayoutPreset> windowLayoutPresets;
    std::vector<LayoutPreset> customViewLayoutPresets;
    bool windowLayoutLoaded = false;   ///< set once a configuration root was read
    WindowLayoutState mainWindowLayout;

    // Instrument patches, key and transposition
    std::string patchname;
    std::string string_patchname;
    std::string key_patchname;
    int transpose_note = 0;
    int transposeoctave = 0;
    float key_note = 60.0f;            ///< fractional MIDI note of the key
    bool key_note_sharp = true;
    bool key_note_minor = false;
    std::array<int, 4> quick_transpose { 0, -2, -9, -7 };
    std::array<int, 4> quickTransposeDefaults { 0, -2, -9, -7 };
    int transposeSpare = 0;
    bool just_temperament = false;
    std::string scale_name = "Major";

    // Tuner instrument modes and analysis display
    int skill_mode = 0;                ///< wind skill level 0..3
    int skill_mode_string = 0;
    int skill_mode_voice = 0;
    bool plot_pitch = true;
    bool plot_wave = true;
    bool plot_pitch_staff = true;
    bool plot_wave_staff = false;
    bool plot_all_pitch = true;
    bool plot_text_pitch = false;
    bool plot_line_pitch = true;
    bool auto_box = true;
    float plotSpare = 0.1f;
    bool filled_spectral_plot = true;
    bool show_partials_plot = false;
    float waveform_decimation = 768.0f;
    bool plot_timbre_wave = true;
    bool plot_timbre_staff = false;
    bool plot_racetrack = false;
    bool plot_beats = true;
    int clef_mode = 1;
    int staff_color_mode = 0;
    int staff_bar_color_mode = 0;
    int pitch_plot_size = 0;
    int show_active_plot = 0;
    bool show_target_onsets = false;
    bool show_target_timbre = false;
    bool show_target_volume = true;
    bool show_target_volume_center = false;
    bool show_onsets = true;
    bool show_analysis_target_timbre = true;
    bool show_analysis_target_volume = true;
    bool show_analysis_volume_center = false;   ///< also stored as show_analysis_target_volume_center
    float timbre_limit = 9.0f;

    // Page display flags and device behaviour
    bool show_tuner_wheel_new = true;
    bool show_percent_intune = true;
    bool show_transpose_quick = true;
    bool show_pitch_wheel_tuner = true;
    bool show_keyboard_note_tuner = true;
    bool show_keyboard_tuner = true;
    bool show_keyboard_cents = true;
    bool show_keyboard_onsets = true;
    bool legacy_android_audio = false;
    bool always_use_sysdefault_device = false;
    bool background_audio = false;
    bool allow_background_drone = true;
    bool high_perf_mode = false;
    bool auto_limit_volume_new = false;
    bool allow_autogain_newer = false;
    bool show_beat_toggle_grid = true;
    bool show_tenth_cent = true;
    bool use_slow_response = false;
    bool show_bar_with_smile = false;
    bool show_delta_interval = false;
    bool show_smile = true;
    bool show_smile_surprise = true;
    bool show_thinking = true;
    bool show_phantom_face = true;
    bool fineTuningBar = false;        ///< not stored: the analysis page's fine-tuning-bar switch
    bool showPageTuner = true;         ///< read by the tuner, analysis, tone and metronome pages
    bool show_cents_display = true;
    bool show_notename_display = true;
    bool auto_octave_shift = false;
    bool auto_octave_shift_drag = true;

    // Instrument-mode tables: four values by skill level, damping by damping level.
    // Set by the constructor only; read through getTunerModeSettings.
    std::array<float, 4> windInTuneLimits { 5.5f, 3.5f, 1.5f, 7.5f };
    std::array<float, 4> windInTuneView { 3.05f, 2.05f, 1.05f, 5.05f };
    std::array<float, 4> windOutOfTuneLimits { 30.0f, 20.0f, 16.0f, 40.0f };
    std::array<float, 4> windOutOfTuneView { 20.0f, 20.0f, 16.0f, 30.0f };
    std::array<float, 3> windDamping { 0.9f, 0.8f, 0.7f };
    std::array<float, 4> voiceInTuneLimits { 33.0f, 25.0f, 16.0f, 40.0f };
    std::array<float, 4> voiceInTuneView { 25.0f, 16.0f, 9.0f, 35.0f };
    std::array<float, 4> voiceOutOfTuneLimits { 40.0f, 40.0f, 30.0f, 45.0f };
    std::array<float, 4> voiceOutOfTuneView { 48.0f, 40.0f, 30.0f, 48.0f };
    std::array<float, 3> voiceDamping { 0.99f, 0.98f, 0.9f };
    std::array<float, 4> stringInTuneLimits { 5.0f, 2.5f, 1.0f, 10.0f };
    std::array<float, 4> stringInTuneView { 2.05f, 1.55f, 1.05f, 2.05f };
    std::array<float, 4> stringOutOfTuneLimits { 30.0f, 30.0f, 30.0f, 40.0f };
    std::array<float, 4> stringOutOfTuneView { 30.0f, 30.0f, 30.0f, 40.0f };
    std::array<float, 3> stringDamping { 0.9f, 0.8f, 0.7f };
    std::array<float, 4> steadyPitchLimitCents { 7.0f, 5.0f, 3.0f, 10.0f };
    std::array<float, 4> steadyTargetSeconds { 7.0f, 10.0f, 15.0f, 5.0f };
    std::array<float, 4> steadyDelaySeconds { 0.5f, 0.3f, 0.15f, 0.75f };
    std::array<float, 4> steadyToneLimit { 0.2f, 0.15f, 0.1f, 0.25f };

    // Temperament, tuner set-up and damping selection
    bool use_custom_temperament = false;
    std::string custom_temperament = "Just / Pure";
    bool lock_temperament_to_aref = false;
    bool temperamentSpare = false;
    int recordingSidebarState = 0;     ///< written by the main component, read by the pages
    int recordingSidebarSpare = 1;
    int video_quality_mode = 1;
    int videoSpare = 2;
    std::array<float, 6> tunerSetupValues { 32.0f, 12.0f, 2.0f, 20.0f, 3.0f, 1.0f };
    int damp_mode = 0;                 ///< 0 wind, 1 strings, 2 voice
    int string_damp_mode = 1;          ///< damping level 0..2
    int wind_damp_mode = 1;
    int voice_damp_mode = 1;

    // Pages, notation and tone generator
    int buffer_size_type = 1;
    int pref_samplerate = 0;
    int last_used_page = 0;
    int tone_play_type = 0;
    int tuning_page_type = 0;
    int tuner_page_tuner_style = 1;
    int metronome_page_tuner_style = 1;
    int analysis_page_tuner_style = 1;
    int notation_type = 0;
    std::string notation_type_name = "English";
    int tone_octave = 4;
    int tone_transpose_interval = 2;
    bool tone_transpose_key = false;
    bool tone_transpose_with_scale = true;
    bool tone_use_harm_series = false;
    bool auto_tone_mode_new = true;
    bool manual_transpose_drones = false;
    bool auto_chord_mode = true;
    bool double_tap_key_change = true;
    int selected_tuning_group = 1;
    int selected_tuning_group_item = 0;
    int tunelisttype = 0;              ///< tuning-session list order: 0 note, 1 tuning, 2 time
    bool tune_note_desc = false;
    bool tune_note_groupoct = false;
    bool tune_tuning_desc = true;
    bool tune_dur_desc = true;
    bool tune_hideshort = true;
    bool external_video_enabled = false;
    bool external_video_waveform_shown = false;
    bool external_video_spectrum_shown = false;
    int external_video_res = 0;
    bool external_video_light_theme = false;
    bool external_video_metro = true;

    // Reference, waveform, monitor and playback
    double reference_freq = 440.0;
    double referenceFactor = 1.0;
    bool waveform_log_scaled = false;
    float waveform_log_factor = 60.0f;
    bool measurement_mode = false;
    double waveform_timespan = 10.0;
    double waveform_ampscale = 1.0;
    float waveformSpare = 1.0f;
    std::string spareText1;
    std::string spareText2;
    float inputmon_level = 1.0f;
    bool inputmon_enabled = false;
    float inputmon_pan = 0.5f;
    float instrument_pan = 0.5f;
    bool respect_ext_velocity = true;
    float file_playback_level = 1.0f;
    int file_sort_type = 1;
    bool file_looping = false;
    double avsync_offset = 0.0;
    double calibration_ratio = 1.0;
    double ext_cal_reference_freq = 0.0;

    // Main metronome
    double tempo = 120.0;
    int metro_subdiv = 1;
    bool metro_subdiv_rest = false;
    int metro_meter = 4;               ///< beats per bar
    int metro_meter_code = 203;
    int metro_subdiv_code = 104;
    double metro_beat_scale = 0.0;
    double metro_4beat_scale = 0.0;
    double metro_2beat_scale = 0.0;
    double metro_8beat_scale = 0.0;
    double metro_16beat_scale = 0.0;
    float metro_gain = 1.0f;           ///< capped at 2.0 when read
    bool metro_visual_beat = false;
    bool metro_visual_bar = false;
    bool metro_curr_beat = true;
    bool metro_accent = true;
    bool quantize_metro_changes = false;
    bool eighth_is_eighth = false;
    std::uint64_t mainBeatMask = ~std::uint64_t (0);
    std::uint64_t mainAccentMask = 1;
    std::uint64_t mainVoiceMask = 0;
    std::uint64_t mainVoiceAccentMask = 0;
    std::vector<int> mainVoiceValues;
    bool mainUseVoice = false;
    bool mainGroupAccent = false;
    bool restore_preset_tempo = true;
    bool subdiv_beat_sound = false;
    bool met_use_beats_only = false;
    int met_top_count = 4;
    int met_note_base = 4;
    double mainBarDuration = 1.0;
    int metro_increment_value = 1;
    int polysubdiv = 3;
    int polysubdiv_code = 300;
    int polybeats_per_bar = 3;
    bool polybeat_enabled = false;
    bool polysubdiv_enabled = false;
    int polybeat_mix_mode = -1;        ///< -1 use polybeat_mix, 0 silent, else full level
    float polybeat_mix = 0.5f;
    int polysubdiv_mix_mode = -1;
    float polysubdiv_mix = 0.5f;
    std::uint64_t polybeatmask = ~std::uint64_t (0);
    std::uint64_t polyaccentmask = 1;
    int polymetercode = 202;
    bool polymeter_by_count = true;
    double pitch_stats_slow_reset_time = 1.5;
    double pitch_stats_fast_reset_time = 0.6;
    bool pitch_stats_fast_reset = true;
    int last_main_metro_meter_code = 203;
    int last_main_metro_subdiv_code = 104;
    int last_autoscale_brassindex = 0;
    int last_autoscale_brassinstindex = 0;
    bool show_autoscale_high_partials = false;
    bool show_autoscale_vhigh_partials = false;
    int met_display_mode = 2;
    int met_display_mode_adv = 0;
    bool met_animate_show_smile = true;
    MetronomePreset automatePreset { 203, 104 };
    MetronomePreset basicAutomatePreset { 203, 104 };

    // Metronome options, tap tempo and audio input
    float metro_pan = 0.5f;
    bool pulsedevice_metro = false;
    float countingTempoThreshold = 120.0f;   ///< crossing it while running rebuilds the counting voice
    bool countInViewFlag = true;
    bool presetAutoAdvance = false;
    bool presetLoop = false;
    int tempo_popup_mode = 1;
    int tempo_adjust_commit_mode = 2;
    int round_tap_tempo_record = 1;
    int tap_tempo_record_every = 1;
    bool tap_tempo_update_every = true;
    int tap_tempo_average = 4;
    bool tap_tempo_show_circle = true;
    bool tap_tempo_measure_only = false;
    bool tap_tempo_show_vantor = true;
    int metro_drone_button_mode = 0;
    bool auto_hide_meter = true;
    bool auto_hide_subdiv = false;
    bool meter_select_topbot = false;
    int input_channel = 0;
    bool allow_bt_input = false;
    float bt_silence_mitigation = 0.0003f;
    bool allow_bt_silence_mitigation = false;
    std::array<ReferenceDrone, 3> referenceDrones { ReferenceDrone { true, 0.0f }, ReferenceDrone { false, 4.0f }, ReferenceDrone { false, 7.0f } };
    bool listen_key_follow = false;
    bool listen_hold_first = false;

    // Click sounds and preset groups
    std::string metro_sampleset = "Default Click";
    std::string metro_count_sampleset = "Female";
    std::vector<std::string> randomClickSampleSets;
    std::vector<MetronomePresetGroup> metronomeGroups;
    int current_met_group = 0;
    MetronomePresetGroup basicMetronomeGroup;
    bool use_basic_met = false;
    bool basic_keeps_state = false;
    std::vector<MetronomePreset> presetClipboard;
    DroneSequencePreset dronePreset;
    std::vector<DroneSequencePresetGroup> sequenceGroups;
    int current_seq_group = 0;
    RelaxedFlag droneAutoTranspose;    ///< also polled by the utility callback on the audio thread
    std::array<std::pair<int, std::int64_t>, 4> droneSlotMarks {};

    // Vibrato, piano, grid and Link
    float autovib_depth = 0.27f;
    float autovib_rate = 30.0f;
    float autovib_onset_delay = 0.0f;
    bool autovib_enabled = false;
    bool autovib_rate_auto = true;
    std::array<float, 3> vibratoDefaults { 0.27f, 30.0f, 0.0f };   ///< depth, rate, onset delay
    int appliedBeatsPerBar = 4;        ///< beats per bar last applied to the engine
    int meterSpare = 0;
    int piano_sustain_mode = 1;
    int piano_key_width_mode = 1;
    bool piano_scroll_lock = true;
    bool grid_scroll_lock = false;
    bool grid_stats_mode = false;
    bool show_vantor_met = true;
    bool ableton_link_enabled = false;
    bool btmidi_enabled = false;

    // Effects
    ReverbParams reverbParams;         ///< the constructor's reset makes it active with room size 0.4
    float reverb_send = 0.15f;
    bool record_input_reverb = false;
    DelayParams delayParams;           ///< written, never read back

    // Playback, start-up and language
    bool output_only = false;
    float instrument_level = 0.0f;
    bool auto_transpose = false;
    bool auto_transpose_prompted = false;
    bool auto_root_detect = true;
    bool shift_drones_with_key = true;
    bool analyze_playback = true;
    bool inputFollowActive = false;
    bool loop_playback = false;
    bool tap_switch_temperament = false;
    bool keep_screen_on = true;
    std::string language_override;
    std::string uiLanguage;            ///< copy of language_override taken by the reader
    std::string activeLanguage;        ///< the interface language in force; never written to the file
    bool savedAutoAdvance = false;     ///< kept while the basic metronome is active
    bool savedLoop = false;
    bool check_new_version = true;
    std::string defRecLocation;
    bool firsttime_mic = true;
    bool shown_met_tip = false;
    bool shown_temp_tip = false;
    bool shown_mode_tip = false;
    bool shown_tunertype_tooltip = false;
    bool shown_mettype_tooltip = false;
    bool shown_dbavg_tooltip = false;
    bool check_for_news = true;
    double last_news_check_time = 0.0;
    double last_news_update_time = 0.0;
    QuorAudio::NewsCollection news;

    // Streaks, goals and touches
    bool show_time_streaks = true;
    int show_streaks_mode = 2;
    double last_streaks_shown_time = 0.0;
    double first_launch_time = 0.0;
    int daily_goal_minutes_new = 0;
    int daily_met_goal_minutes = 0;
    int daily_sound_goal_minutes = 0;
    int daily_record_goal_count = 0;
    int daily_analysis_goal_minutes = 0;
    bool enable_visual_touches = false;
    bool recordingSidebarAlwaysOn = true;
};

/** What saves the window arrangement: the shell fills the main window's bounds and the page,
    analysis and custom layout windows into the layout before it is stored.
*/
class WindowLayoutSource
{
public:
    virtual ~WindowLayoutSource() = default;

    /** Copies the current windows into the layout. */
    virtual void captureWindowLayout (WindowLayoutState& layout) = 0;
};
