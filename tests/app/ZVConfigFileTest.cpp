/*
 * Exercises both directions of the ZVConfig XML: the attribute order, child elements and number
 * texts that writeToXml produces, and the rules by which readFromXml accepts, limits or ignores
 * what it finds. Round-trip tests use readBack, which turns a record into text and parses that
 * into a fresh one, while reader tests build a root with configWith to give exact attributes. The
 * two directions are not mirror images: the delay settings are written but not read back, and
 * preset groups are read although a default record doesn't write them.
 */
#include "AppTestSupport.h"

#include "app/ZVConfig.h"
#include "app/ZVConfigKeys.h"

namespace
{
    // Collects the names by index, which keeps the order in which the attributes were added to the
    // element.
    juce::StringArray attributeNames (const juce::XmlElement& e)
    {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));
        return names;
    }

    // Goes through text instead of handing the element over directly, so escaping, number
    // formatting and parsing are all part of the trip. The check is an EXPECT because ASSERT
    // returns without a value and can't be used in a function that returns one.
    ZVConfig readBack (const ZVConfig& written)
    {
        ZVConfig c;
        auto text = written.writeToXml()->toString();
        auto root = apptest::parse (text);
        EXPECT_TRUE (c.readFromXml (*root));
        return c;
    }

    // Both strings are pasted in unescaped, so the caller must supply well-formed attributes and
    // markup.
    std::unique_ptr<juce::XmlElement> configWith (const juce::String& attributes, const juce::String& children = {})
    {
        return apptest::parse ("<ZVConfig " + attributes + ">" + children + "</ZVConfig>");
    }
}

TEST (ZVConfigFile, AttributesAreWrittenInTheFileOrder)
{
    // The order every earlier release wrote; readers of old files don't care, diffs of the file do.
    const char* expected =
        "patchname key_patchname string_patchname metro_sampleset metro_count_sampleset custom_temperament "
        "use_custom_temperament lock_temperament_to_aref reverb_send transpose_note transposeoctave just_temperament "
        "piano_sustain_mode piano_key_width_mode piano_scroll_lock grid_scroll_lock grid_stats_mode ableton_link_enabled "
        "btmidi_enabled show_vantor_met listen_key_follow listen_hold_first reference_freq calibration_ratio "
        "ext_cal_reference_freq plot_pitch plot_all_pitch plot_line_pitch plot_text_pitch plot_pitch_staff "
        "plot_wave_staff plot_wave plot_timbre_staff plot_timbre_wave plot_racetrack plot_beats key_note key_note_sharp "
        "key_note_minor scale_name quick_transpose_0 quick_transpose_1 quick_transpose_2 quick_transpose_3 avsync_offset "
        "auto_box filled_spectral_plot output_only auto_transpose auto_transpose_prompted analyze_playback loop_playback "
        "background_audio allow_background_drone legacy_android_audio always_use_sysdefault_device check_new_version "
        "high_perf_mode waveform_log_scaled measurement_mode waveform_log_factor use_slow_response show_tenth_cent "
        "show_bar_with_smile show_delta_interval auto_octave_shift auto_octave_shift_drag shift_drones_with_key "
        "show_onsets show_analysis_target_timbre show_analysis_target_volume show_analysis_volume_center "
        "show_target_onsets show_target_timbre show_target_volume timbre_limit show_smile show_thinking "
        "show_smile_surprise show_phantom_face show_cents_display show_notename_display enable_visual_touches "
        "tuner_page_tuner_style metronome_page_tuner_style analysis_page_tuner_style show_target_volume_center "
        "show_analysis_target_volume_center clef_mode staff_color_mode staff_bar_color_mode pitch_plot_size "
        "allow_autogain_newer video_quality_mode auto_hide_subdiv auto_hide_meter meter_select_topbot buffer_size_type "
        "pref_samplerate keep_screen_on damp_mode string_damp_mode voice_damp_mode wind_damp_mode voice_damp_avg "
        "wind_damp_avg string_damp_avg external_video_enabled external_video_waveform_shown "
        "external_video_spectrum_shown external_video_light_theme external_video_res external_video_metro firsttime_mic "
        "allow_bt_input bt_silence_mitigation allow_bt_silence_mitigation tempo metro_subdiv metro_subdiv_rest "
        "metro_meter metro_meter_code metro_subdiv_code met_top_count met_note_base met_use_beats_only "
        "metro_visual_beat metro_visual_bar metro_curr_beat last_main_metro_meter_code last_main_metro_subdiv_code "
        "pitch_stats_slow_reset_time pitch_stats_fast_reset_time pitch_stats_fast_reset metro_beat_scale "
        "metro_2beat_scale metro_4beat_scale metro_8beat_scale metro_16beat_scale metro_accent metro_gain metro_pan "
        "quantize_metro_changes eighth_is_eighth restore_preset_tempo subdiv_beat_sound pulsedevice_metro "
        "metro_increment_value polybeat_mix polysubdiv_mix polysubdiv_enabled polybeat_enabled polybeats_per_bar "
        "polysubdiv polysubdiv_code polybeat_mix_mode polysubdiv_mix_mode polymeter_by_count polybeatmask "
        "polyaccentmask polymetercode skill_mode skill_mode_string skill_mode_voice tone_play_type last_used_page "
        "tuning_page_type tone_octave tone_transpose_interval tone_transpose_key tone_transpose_with_scale "
        "auto_tone_mode_new auto_chord_mode manual_transpose_drones tone_use_harm_series double_tap_key_change "
        "last_autoscale_brassindex last_autoscale_brassinstindex show_autoscale_high_partials "
        "show_autoscale_vhigh_partials notation_type notation_type_name selected_tuning_group "
        "selected_tuning_group_item auto_root_detect show_partials_plot waveform_timespan waveform_ampscale "
        "show_tuner_wheel_new show_percent_intune auto_limit_volume_new show_transpose_quick show_pitch_wheel_tuner "
        "show_keyboard_note_tuner show_keyboard_onsets show_keyboard_tuner show_keyboard_cents instrument_level "
        "respect_ext_velocity instrument_pan show_active_plot defRecLocation autovib_depth autovib_rate "
        "autovib_onset_delay autovib_enabled autovib_rate_auto input_channel inputmon_enabled inputmon_level "
        "inputmon_pan file_playback_level file_sort_type file_looping record_input_reverb show_beat_toggle_grid "
        "round_tap_tempo_record tap_tempo_record_every tap_tempo_update_every tap_tempo_average tap_tempo_show_circle "
        "tap_tempo_measure_only tap_tempo_show_vantor metro_drone_button_mode check_for_news last_news_check_time "
        "last_news_update_time shown_mode_tip shown_met_tip shown_temp_tip shown_tunertype_tooltip "
        "shown_mettype_tooltip shown_dbavg_tooltip use_basic_met basic_keeps_state language_override tempo_popup_mode "
        "tempo_adjust_commit_mode waveform_decimation show_streaks_mode last_streaks_shown_time daily_goal_minutes_new "
        "daily_met_goal_minutes daily_sound_goal_minutes daily_analysis_goal_minutes daily_record_goal_count "
        "show_time_streaks first_launch_time tap_switch_temperament met_display_mode met_display_mode_adv "
        "met_animate_show_smile recordingSidebarAlwaysOn tunelisttype tune_note_desc tune_note_groupoct "
        "tune_tuning_desc tune_dur_desc tune_hideshort";

    // The literals above are joined by the compiler with nothing in between, so each piece but the
    // last must end in a space or two names would fuse. Comparing one joined string catches a
    // missing, added, renamed or moved attribute alike.
    ZVConfig c;
    auto root = c.writeToXml();
    EXPECT_EQ (attributeNames (*root).joinIntoString (" "), expected);

    juce::StringArray children;
    for (auto* child : root->getChildIterator())
        children.add (child->getTagName());
    // A fresh record holds a metronome group, yet no element for it appears here. The reader still
    // accepts MetroPresetGroups when a file contains it.
    EXPECT_EQ (children.joinIntoString (" "),
               "WindowLayout WindowLayoutPresets CustomViewLayoutPresets MetroRandomSamplesets ReverbParams DelayParams");
    // The main window's layout uses the same element as a named preset and is told apart by this
    // reserved name.
    EXPECT_EQ (root->getChildElement (0)->getStringAttribute ("presetName"), "__main__");
}

TEST (ZVConfigFile, NumberFormats)
{
    ZVConfig c;
    // Chosen to be distinct from the all-ones default, and to show that masks are written in
    // decimal although the reader also takes hexadecimal.
    c.polybeatmask = 16;
    c.metro_gain = 0.3f;
    auto root = c.writeToXml();

    // Whole floating-point values keep a ".0" and flags become 0 or 1. A float is widened to
    // double before it is printed, so 0.3f shows the digits of its nearest binary value,
    // 0.300000011920929, rather than "0.3".
    const std::pair<const char*, const char*> cases[] = {
        { "reference_freq", "440.0" },
        { "tempo", "120.0" },
        { "key_note", "60.0" },
        { "use_custom_temperament", "0" },
        { "show_smile", "1" },
        { "show_target_volume_center", "0" },
        { "polybeatmask", "16" },
        { "polyaccentmask", "1" },
        { "polybeat_mix_mode", "-1" },
        { "quick_transpose_2", "-9" },
        { "custom_temperament", "Just / Pure" },
        { "wind_damp_avg", "0.699999988079071" },      // the float's full value, widened
        { "metro_gain", "0.300000011920929" },
        { "pitch_stats_fast_reset_time", "0.6" },
        { "bt_silence_mitigation", "0.0003000000142492354" },
        { "last_news_check_time", "0.0" },
    };

    for (const auto& [name, text] : cases)
        EXPECT_EQ (root->getStringAttribute (name), text) << name;

    // With every bit set, a conversion through a signed type would print -1. The text must be the
    // full unsigned value.
    c.polybeatmask = ~std::uint64_t (0);
    EXPECT_EQ (c.writeToXml()->getStringAttribute ("polybeatmask"), "18446744073709551615");

    // Every float, whatever its text, reads back to the same float.
    EXPECT_EQ (readBack (c).bt_silence_mitigation, c.bt_silence_mitigation);
}

TEST (ZVConfigFile, TheFileIsWrittenInTheDefaultTextForm)
{
    auto folder = apptest::freshFolder();
    auto file = folder.getChildFile (".config.xml");
    // Uses the real file writer, since the header and the line ends belong to the text on disk and
    // not to the element.
    ASSERT_TRUE (SettingsFile::write (*ZVConfig().writeToXml(), file));

    const auto text = apptest::readText (file);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZVConfig "));
    EXPECT_TRUE (text.contains ("\r\n          "));  // attributes wrapped onto indented lines
    // Once each CR LF pair is removed, a remaining LF would be one that was written without its
    // CR.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));
}

TEST (ZVConfigFile, EveryKeyRoundTrips)
{
    // Give every stored key a value that differs from its default, write, read into a fresh record.
    ZVConfig written;
    // Numbers the keys so that most values differ from key to key; if two keys of one type were
    // crossed in the writer or reader, their numbers would no longer match.
    int n = 0;
    for (const auto& key : ZVConfigKeys::all())
    {
        ++n;
        // Each branch picks a value that strains its format. Strings carry a two-byte UTF-8
        // character and the characters XML must escape. Floats get a third added, which has no
        // exact binary form. Integers go negative, and masks have the top bit set, so a signed
        // 64-bit parse couldn't hold them. For the transpose array each key changes just the
        // element at its own index, so the four keys together fill all four.
        std::visit ([&] (auto member)
        {
            using T = std::decay_t<decltype (written.*member)>;
            auto& v = written.*member;
            if constexpr (std::is_same_v<T, bool>)               v = ! v;
            else if constexpr (std::is_same_v<T, std::string>)   v = "v\xc3\xa9 " + std::to_string (n) + " <&\">";
            else if constexpr (std::is_same_v<T, float>)         v = v + 0.1f * (float) n + 1.0f / 3.0f;
            else if constexpr (std::is_same_v<T, double>)        v = v + 1766323456.789 + n;   // a time stamp: the file keeps 15 digits
            else if constexpr (std::is_same_v<T, int>)           v = v - 1000 - n;
            else if constexpr (std::is_same_v<T, std::uint64_t>) v = 0x8000000000000001ull + (std::uint64_t) n;
            else if constexpr (std::is_same_v<T, std::array<int, 4>>) v[(size_t) key.index] = -50 - n;
        }, key.member);
    }
    // The loop can push the gain beyond 2.0, where the reader cuts it off, and a cut value would
    // not compare equal. 1.75 also has an exact binary form.
    written.metro_gain = 1.75f;   // inside the cap
    // No branch of the loop handles a list, so this one is filled by hand.
    written.randomClickSampleSets = { "Wood", "Digital" };

    auto read = readBack (written);

    for (const auto& key : ZVConfigKeys::all())
    {
        // The reader ignores these keys, so the fresh record still has their defaults and a
        // comparison with the changed values would fail.
        if (key.read == ZVConfigKeys::Read::writtenOnly)
            continue;

        // For the transpose array this compares all four elements on each of its keys, which works
        // because the loop above has finished filling them.
        const bool same = std::visit ([&] (auto member) { return read.*member == written.*member; }, key.member);
        EXPECT_TRUE (same) << key.name;
    }

    // Compared with written.language_override, not written.uiLanguage: reading sets uiLanguage
    // from the stored override, while the record that was written never had its uiLanguage
    // changed.
    EXPECT_EQ (read.uiLanguage, written.language_override);
    EXPECT_EQ (read.randomClickSampleSets, written.randomClickSampleSets);
    EXPECT_TRUE (read.windowLayoutLoaded);
}

// Most texts follow JUCE's lenient parsing. A flag is true if its first character after any spaces
// is 1, t or y in either case, so "2", "no" and an empty text are false. A number is read as far
// as it goes: "96.5bpm" gives 96.5 and "3x" gives 3. show_target_volume_center is read as a number
// instead, which is why "2" turns it on and "true" turns it off. Masks honour C prefixes, so
// "0x10" is 16 and "010" is octal 8.
TEST (ZVConfigFile, ValueRulesOfTheReader)
{
    // The check receives the record as const, so the auto& in the lambdas below deduces a const
    // reference and a check can't alter what it inspects.
    struct Case { const char* attributes; std::function<void (const ZVConfig&)> check; };
    // Some keys depend on their value or on another key. The gain is capped at 2.0 but has no
    // lower limit at -1. A present show_analysis_target_volume_center overrides
    // show_analysis_volume_center. The older daily_goal_minutes counts only when the new key is
    // absent, and its value 15 is ignored. An empty temperament name keeps the default,
    // key_note_sharp and auto_box are not read, and a group index of 1 falls back to 0 when there
    // is just one group.
    const Case cases[] = {
        { "metro_gain=\"3.5\"",                       [] (auto& c) { EXPECT_EQ (c.metro_gain, 2.0f); } },
        { "metro_gain=\"-1\"",                        [] (auto& c) { EXPECT_EQ (c.metro_gain, -1.0f); } },
        // Written as an integer, so read as one.
        { "metro_increment_value=\"2\"",              [] (auto& c) { EXPECT_EQ (c.metro_increment_value, 2); } },
        { "metro_increment_value=\"0\"",              [] (auto& c) { EXPECT_EQ (c.metro_increment_value, 0); } },
        { "show_smile=\"no\" plot_racetrack=\"yes\"", [] (auto& c) { EXPECT_FALSE (c.show_smile); EXPECT_TRUE (c.plot_racetrack); } },
        { "show_smile=\"2\" plot_racetrack=\" True\"",[] (auto& c) { EXPECT_FALSE (c.show_smile); EXPECT_TRUE (c.plot_racetrack); } },
        { "show_smile=\"\"",                          [] (auto& c) { EXPECT_FALSE (c.show_smile); } },
        { "show_target_volume_center=\"2\"",          [] (auto& c) { EXPECT_TRUE (c.show_target_volume_center); } },
        { "show_target_volume_center=\"true\"",       [] (auto& c) { EXPECT_FALSE (c.show_target_volume_center); } },
        { "show_analysis_volume_center=\"1\" show_analysis_target_volume_center=\"0\"",
                                                      [] (auto& c) { EXPECT_FALSE (c.show_analysis_volume_center); } },
        { "show_analysis_volume_center=\"1\"",        [] (auto& c) { EXPECT_TRUE (c.show_analysis_volume_center); } },
        { "polybeatmask=\"0x10\"",                    [] (auto& c) { EXPECT_EQ (c.polybeatmask, 16u); } },
        { "polybeatmask=\"010\"",                     [] (auto& c) { EXPECT_EQ (c.polybeatmask, 8u); } },
        // A mask with no number in its text reads as 0, the same as any other number.
        { "polybeatmask=\"\" polyaccentmask=\" \"",   [] (auto& c) { EXPECT_EQ (c.polybeatmask, 0u); EXPECT_EQ (c.polyaccentmask, 0u); } },
        { "daily_goal_minutes=\"15\"",                [] (auto& c) { EXPECT_EQ (c.daily_goal_minutes_new, 0); } },
        { "daily_goal_minutes=\"20\"",                [] (auto& c) { EXPECT_EQ (c.daily_goal_minutes_new, 20); } },
        { "daily_goal_minutes=\"20\" daily_goal_minutes_new=\"45\"", [] (auto& c) { EXPECT_EQ (c.daily_goal_minutes_new, 45); } },
        { "custom_temperament=\"\"",                  [] (auto& c) { EXPECT_EQ (c.custom_temperament, "Just / Pure"); } },
        { "language_override=\"de\"",                 [] (auto& c) { EXPECT_EQ (c.uiLanguage, "de"); } },
        { "tempo=\"96.5bpm\" input_channel=\"3x\"",   [] (auto& c) { EXPECT_EQ (c.tempo, 96.5); EXPECT_EQ (c.input_channel, 3); } },
        { "key_note_sharp=\"0\" auto_box=\"0\"",      [] (auto& c) { EXPECT_TRUE (c.key_note_sharp); EXPECT_TRUE (c.auto_box); } },
        { "current_met_group=\"1\"",                  [] (auto& c) { EXPECT_EQ (c.current_met_group, 0); } },
    };

    for (const auto& t : cases)
    {
        // A fresh record for each case, because attributes that are absent leave their members
        // alone and an earlier case's values would otherwise show through.
        ZVConfig c;
        // The checks run inside lambdas, so a failure there would give only the lambda's line. The
        // trace adds the attribute text that caused it, and must be set before the read to cover
        // that too.
        SCOPED_TRACE (t.attributes);
        ASSERT_TRUE (c.readFromXml (*configWith (t.attributes)));
        t.check (c);
    }
}

TEST (ZVConfigFile, AnotherRootChangesNothing)
{
    // The root name must match exactly: a different case, a longer name and the root of the other
    // preferences are all refused. The tempo of 60 shows that refusal comes before any attribute
    // is applied.
    for (const char* text : { "<zvconfig tempo=\"60.0\"/>", "<ZVConfigs tempo=\"60.0\"/>", "<ZorventaPrefs tempo=\"60.0\"/>" })
    {
        ZVConfig c;
        EXPECT_FALSE (c.readFromXml (*apptest::parse (text)));
        EXPECT_EQ (c.tempo, 120.0);
        EXPECT_FALSE (c.windowLayoutLoaded);
    }
}

TEST (ZVConfigFile, AnEmptyRootKeepsEveryValueAndFillsTheLists)
{
    ZVConfig c;
    // The written text covers every stored value at once, so one comparison after the read shows
    // that none of them moved.
    const auto before = c.writeToXml()->toString();
    ASSERT_TRUE (c.readFromXml (*apptest::parse ("<ZVConfig/>")));

    // Set by any accepted root, even one without a WindowLayout element.
    EXPECT_TRUE (c.windowLayoutLoaded);
    EXPECT_EQ (c.writeToXml()->toString(), before);
    ASSERT_EQ (c.metronomeGroups.size(), 1u);
    // A fresh record has no sequence group, and reading adds a default one. The written text above
    // is nevertheless unchanged, so this list is not part of what writeToXml stores.
    ASSERT_EQ (c.sequenceGroups.size(), 1u);
    EXPECT_EQ (c.sequenceGroups[0].name, "Default");
}

TEST (ZVConfigFile, PresetGroupsCarriedByTheConfiguration)
{
    QuorAudio::MetronomePresetGroup a, b;
    a.name = "Scales";
    a.appendPreset (QuorAudio::MetronomePreset (301, 400));
    b.name = "Etudes";

    juce::XmlElement groups ("MetroPresetGroups");
    // addChildElement takes ownership of a raw pointer, hence release(): if the unique_ptr kept
    // it, the element would be deleted twice.
    groups.addChildElement (a.writeToXml().release());
    // A foreign element between the two groups must be skipped without ending the list or counting
    // as a group.
    groups.createNewChildElement ("NotAGroup");
    groups.addChildElement (b.writeToXml().release());

    ZVConfig c;
    // The text goes inside another root, and an XML declaration is allowed only at the very start
    // of a document, so the header has to be left out.
    ASSERT_TRUE (c.readFromXml (*configWith ("current_met_group=\"1\"", groups.toString (juce::XmlElement::TextFormat().withoutHeader()))));
    // Two and not three: groups from the file replace the default group instead of joining it.
    // Index 1 is then in range and is kept.
    ASSERT_EQ (c.metronomeGroups.size(), 2u);
    EXPECT_EQ (c.metronomeGroups[0].name, "Scales");
    EXPECT_EQ (c.metronomeGroups[0].presets.size(), 1u);
    EXPECT_EQ (c.metronomeGroups[1].name, "Etudes");
    EXPECT_EQ (c.current_met_group, 1);

    // An empty list element leaves the default group, index repaired.
    ZVConfig d;
    ASSERT_TRUE (d.readFromXml (*configWith ("current_met_group=\"4\"", "<MetroPresetGroups/>")));
    ASSERT_EQ (d.metronomeGroups.size(), 1u);
    // Eight presets identify the built-in default group. Index 4 has no group to point to in a
    // list of one, so it becomes 0.
    EXPECT_EQ (d.metronomeGroups[0].presets.size(), 8u);
    EXPECT_EQ (d.current_met_group, 0);
}

TEST (ZVConfigFile, LayoutsInTheConfiguration)
{
    ZVConfig written;
    written.mainWindowLayout.mainLeft = 10;
    written.mainWindowLayout.mainWidth = 1200;
    written.mainWindowLayout.mainWindowTab = 3;
    written.windowLayoutPresets.push_back ({ "Practice", {} });
    written.windowLayoutPresets.back().state.tunerWindow.attached = false;
    // A split holding two leaves makes the round trip cover a nested layout. The fraction 0.25 is
    // exact in binary, so rounding can't disturb the equality check below.
    written.customViewLayoutPresets.push_back ({ CustomWindowLayoutState::makeSplit (CustomWindowLayoutState (2), CustomWindowLayoutState (5), true, 0.25f), "Split" });
    written.customViewLayoutPresets.push_back ({ CustomWindowLayoutState (1), "Split" });   // names may repeat

    auto read = readBack (written);
    // Compares the whole layout, so the fields left at their defaults must survive as well as the
    // three that were set.
    EXPECT_EQ (read.mainWindowLayout, written.mainWindowLayout);
    ASSERT_EQ (read.windowLayoutPresets.size(), 1u);
    EXPECT_EQ (read.windowLayoutPresets[0].name, "Practice");
    EXPECT_FALSE (read.windowLayoutPresets[0].state.tunerWindow.attached);
    ASSERT_EQ (read.customViewLayoutPresets.size(), 2u);
    EXPECT_EQ (read.customViewLayoutPresets[0].layout, written.customViewLayoutPresets[0].layout);
    EXPECT_EQ (read.customViewLayoutPresets[1].name, "Split");
}

TEST (ZVConfigFile, RepeatedLayoutPresetNamesAreAllKeptInTheirOrder)
{
    // A rename may give two presets one name: both must survive a restart.
    ZVConfig c;
    // Present before the read, to show that presets from a file are appended to the list and don't
    // replace it, unlike the metronome groups.
    c.windowLayoutPresets.push_back ({ "B", {} });
    const char* children =
        "<WindowLayoutPresets>"
        "<WindowLayout presetName=\"A\" mainWindowTab=\"1\"/>"
        "<WindowLayout presetName=\"B\" mainWindowTab=\"2\"/>"
        "<Other presetName=\"A\" mainWindowTab=\"7\"/>"
        "</WindowLayoutPresets>";
    ASSERT_TRUE (c.readFromXml (*configWith ({}, children)));
    // One preset was there and three come from the file. The element named Other counts too, so a
    // child's tag is not checked.
    ASSERT_EQ (c.windowLayoutPresets.size(), 4u);
    EXPECT_EQ (c.getWindowLayoutPresetNames(), (std::vector<std::string> { "B", "A", "B", "A" }));
    // Index 0 is the preset that was already there, so the file's entries start at 1. The tab
    // numbers tell apart presets that share a name.
    EXPECT_EQ (c.windowLayoutPresets[1].state.mainWindowTab, 1);
    EXPECT_EQ (c.windowLayoutPresets[2].state.mainWindowTab, 2);
    EXPECT_EQ (c.windowLayoutPresets[3].state.mainWindowTab, 7);
}

TEST (ZVConfigFile, DefaultFileMatchesTheKeptCopy)
{
    // The whole default ".config.xml" as this version writes it; a change of any default, key,
    // order or number form shows up here. Set ZV_UPDATE_GOLDEN=1 to rewrite the copy.
    auto golden = juce::File (ZV_TEST_DATA_DIR).getChildFile ("default_config.xml");
    // The text must be the same on each run and machine, so a default taken from the clock or the
    // system would break this comparison.
    const auto text = ZVConfig().writeToXml()->toString();

    // Runs before the comparison, so an updating run compares the text with what it has just
    // stored; check the changed copy by its diff. The null line-ending argument keeps the text's
    // own line ends. The stored file must keep them too, or the comparison fails.
    if (juce::SystemStats::getEnvironmentVariable ("ZV_UPDATE_GOLDEN", {}) == "1")
        golden.replaceWithText (text, false, false, nullptr);

    EXPECT_EQ (text, golden.loadFileAsString());
}

TEST (ZVConfigFile, ReverbIsReadBackAndDelayIsOnlyWritten)
{
    // Each value set here differs from its default, so a field that isn't read back can't pass by
    // chance.
    ZVConfig written;
    written.reverbParams.active = false;
    written.reverbParams.room_size = 0.9f;
    written.reverbParams.width = 0.1f;
    written.delayParams.active = true;
    written.delayParams.sixteenths = 3;

    auto read = readBack (written);
    EXPECT_FALSE (read.reverbParams.active);
    EXPECT_EQ (read.reverbParams.room_size, 0.9f);
    EXPECT_EQ (read.reverbParams.width, 0.1f);
    EXPECT_FALSE (read.delayParams.active);
    // 4 is the default. The 3 did reach the XML, as the last check shows, so it is the reader that
    // leaves the delay alone.
    EXPECT_EQ (read.delayParams.sixteenths, 4);
    EXPECT_EQ (written.writeToXml()->getChildByName ("DelayParams")->getIntAttribute ("sixteenths"), 3);
}
