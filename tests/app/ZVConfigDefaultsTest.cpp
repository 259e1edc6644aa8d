/*
 * Pins down the state of a newly built ZVConfig, what resetToDefaults puts back, and the values
 * the record derives from its fields. Each test builds its own records, so nothing carries over
 * between tests. Reset is checked with hand-picked fields and lists, then by walking
 * ZVConfigKeys::all(), where a key's reset flag says which way the comparison must go. The later
 * tests set fields and compare what getNotationShift, getTunerModeSettings and getPitchSettings
 * make of them.
 */
#include "app/ZVConfig.h"
#include "app/ZVConfigKeys.h"

#include <gtest/gtest.h>

namespace
{
    // Reduces a group to the first meter code of each preset, in preset order, so a whole group
    // compares against one list. Every preset needs at least one meterMap entry, because front()
    // on an empty vector is undefined.
    std::vector<int> meterCodes (const QuorAudio::MetronomePresetGroup& g)
    {
        std::vector<int> codes;
        for (const auto& p : g.presets)
            codes.push_back (p.meterMap.front().meter);
        return codes;
    }
}

TEST (ZVConfigDefaults, FreshRecordHoldsTheDocumentedDefaults)
{
    ZVConfig c;
    EXPECT_EQ (c.tempo, 120.0);
    EXPECT_EQ (c.reference_freq, 440.0);
    EXPECT_EQ (c.metro_meter_code, 203);
    EXPECT_EQ (c.metro_subdiv_code, 104);
    EXPECT_EQ (c.custom_temperament, "Just / Pure");
    EXPECT_EQ (c.notation_type_name, "English");
    EXPECT_EQ (c.scale_name, "Major");
    EXPECT_TRUE (c.keep_screen_on);
    EXPECT_TRUE (c.check_new_version);
    EXPECT_EQ (c.input_channel, 0);
    EXPECT_FALSE (c.ableton_link_enabled);
    EXPECT_EQ (c.buffer_size_type, 1);
    // All 64 bits set, the largest value the mask can hold.
    EXPECT_EQ (c.polybeatmask, 18446744073709551615ull);
    EXPECT_EQ (c.quick_transpose, (std::array<int, 4> { 0, -2, -9, -7 }));
    EXPECT_FALSE (c.windowLayoutLoaded);
    EXPECT_EQ (c.mainWindowLayout.mainWidth, 0);

    // ASSERT rather than EXPECT: a wrong size must end the test before the next lines index
    // element 0.
    ASSERT_EQ (c.metronomeGroups.size(), 1u);
    EXPECT_EQ (c.metronomeGroups[0].name, "Default");
    EXPECT_EQ (meterCodes (c.metronomeGroups[0]), (std::vector<int> { 200, 201, 202, 203, 300, 301, 400, 403 }));
    EXPECT_TRUE (c.sequenceGroups.empty());
    EXPECT_EQ (c.current_met_group, 0);
    EXPECT_EQ (c.current_seq_group, 0);

    // What the constructor's reset adds.
    EXPECT_TRUE (c.reverbParams.active);
    EXPECT_EQ (c.reverbParams.room_size, 0.4f);
    EXPECT_EQ (c.reverbParams.damping, 0.4f);
    EXPECT_FALSE (c.delayParams.active);
    ASSERT_EQ (c.automatePreset.tempoMap.size(), 1u);
    EXPECT_EQ (c.automatePreset.tempoMap[0].tempo_style, 2);
    EXPECT_EQ (c.automatePreset.tempoMap[0].tempo_adj, 5.0);
    EXPECT_EQ (c.automatePreset.tempoMap[0].starting_tempo, 80.0);
    EXPECT_EQ (c.automatePreset.tempoMap[0].tempo, 120.0);
    EXPECT_EQ (c.basicAutomatePreset.tempoMap[0].tempo, 0.0);
    ASSERT_EQ (c.basicAutomatePreset.meterMap.size(), 1u);
    EXPECT_EQ (c.basicAutomatePreset.meterMap[0].meter, 200);
    EXPECT_EQ (c.basicAutomatePreset.meterMap[0].beatmask, -1);
    EXPECT_EQ (c.automatePreset.meterMap[0].meter, 203);
    ASSERT_EQ (c.basicMetronomeGroup.presets.size(), 1u);
    EXPECT_EQ (c.basicMetronomeGroup.presets[0].meterMap[0].meter, 200);
    EXPECT_FALSE (c.basicMetronomeGroup.accent_allowed);
}

TEST (ZVConfigDefaults, ResetRestoresResetMembersAndKeepsTheOthers)
{
    ZVConfig c;
    c.tempo = 77.0;
    c.show_smile = false;
    c.quick_transpose = { 1, 2, 3, 4 };
    c.metro_meter = 4;
    c.appliedBeatsPerBar = 9;
    c.referenceDrones[1].enabled = true;
    c.keep_screen_on = false;
    c.loop_playback = true;
    c.firsttime_mic = false;
    c.output_only = true;
    c.patchname = "Cello";
    c.defRecLocation = "/somewhere";
    c.tunerSetupValues[0] = 1.0f;
    c.metronomeGroups.emplace_back();
    c.current_met_group = 1;
    c.windowLayoutPresets.push_back ({ "mine", {} });

    // The fresh record had one metronome group and emplace_back made it two. Index 1 therefore
    // stays valid only as long as the reset leaves both the list and the index alone.
    c.resetToDefaults();

    EXPECT_EQ (c.tempo, 120.0);
    EXPECT_TRUE (c.show_smile);
    EXPECT_EQ (c.quick_transpose, (std::array<int, 4> { 0, -2, -9, -7 }));
    EXPECT_EQ (c.appliedBeatsPerBar, 4);
    EXPECT_FALSE (c.referenceDrones[1].enabled);
    EXPECT_FALSE (c.keep_screen_on);
    EXPECT_TRUE (c.loop_playback);
    EXPECT_FALSE (c.firsttime_mic);
    EXPECT_TRUE (c.output_only);
    EXPECT_EQ (c.patchname, "Cello");
    EXPECT_EQ (c.defRecLocation, "/somewhere");
    EXPECT_EQ (c.tunerSetupValues[0], 1.0f);
    EXPECT_EQ (c.metronomeGroups.size(), 2u);
    EXPECT_EQ (c.current_met_group, 1);
    EXPECT_EQ (c.windowLayoutPresets.size(), 1u);
}

TEST (ZVConfigDefaults, ResetRestoresEveryResetKeyOfTheTable)
{
    const ZVConfig fresh;
    ZVConfig c;

    // Change every keyed member, then reset: those marked for the reset must match a fresh record.
    for (const auto& key : ZVConfigKeys::all())
    {
        // The visitor is compiled once per member type, and if constexpr drops the branches that
        // don't fit. The bool branch must come before the arithmetic one: bool counts as
        // arithmetic, and true + 3 cast back to bool is still true, so nothing would change. An
        // all-ones 64-bit mask plus 3 wraps to 2, which is well defined for unsigned types. The
        // transpose array becomes four zeros.
        std::visit ([&] (auto member)
        {
            using T = std::decay_t<decltype (c.*member)>;
            if constexpr (std::is_same_v<T, bool>)               c.*member = ! (c.*member);
            else if constexpr (std::is_same_v<T, std::string>)   c.*member += "x";
            else if constexpr (std::is_arithmetic_v<T>)          c.*member = (T) (c.*member + 3);
            else                                                 c.*member = T {};
        }, key.member);
    }

    c.resetToDefaults();

    for (const auto& key : ZVConfigKeys::all())
    {
        // Comparing the result with key.reset tests both directions: a reset key must equal the
        // fresh value again, and any other key must still differ from it. A key whose value the
        // loop above failed to change would therefore be reported as not kept.
        const bool same = std::visit ([&] (auto member) { return c.*member == fresh.*member; }, key.member);
        EXPECT_EQ (same, key.reset) << key.name << (key.reset ? " is not restored" : " is not kept");
    }
}

TEST (ZVConfigDefaults, ResetAddsABasicPresetOnlyToAnEmptyBasicGroup)
{
    ZVConfig c;
    // The constructor's reset has already put one preset in the group, so this makes two. The
    // reset must neither clear them nor add a third; after clear() it adds the single basic preset
    // back.
    c.basicMetronomeGroup.appendPreset (QuorAudio::MetronomePreset (301, 400));
    c.resetToDefaults();
    EXPECT_EQ (c.basicMetronomeGroup.presets.size(), 2u);

    c.basicMetronomeGroup.presets.clear();
    c.resetToDefaults();
    ASSERT_EQ (c.basicMetronomeGroup.presets.size(), 1u);
    EXPECT_EQ (c.basicMetronomeGroup.presets[0].meterMap[0].meter, 200);
}

TEST (ZVConfigDefaults, NotationShift)
{
    // For notations 7 and 8 the key is cut to a whole number, taken modulo 12, and anything above
    // 6 drops by 12. So 67 gives 7 and then -5, 66 gives 6 and stays, 61.5 becomes 61 and gives 1,
    // and 71 gives 11 and then -1.
    struct Case { int notation; float key; bool ignoreKey; int expected; };
    const Case cases[] = {
        { 7, 67.0f, false, -5 },   // G: 7 folds to -5
        { 7, 66.0f, false, 6 },
        { 6, 61.5f, false, 1 },    // truncated toward zero
        { 8, 71.0f, false, -1 },
        { 0, 67.0f, false, 3 },    // other systems: the transposition
        { 7, 67.0f, true, 3 },
    };

    for (const auto& t : cases)
    {
        ZVConfig c;
        // None of the key-based results is 3, so a 3 proves that the shift came from the
        // transposition.
        c.transpose_note = 3;
        c.notation_type = t.notation;
        c.key_note = t.key;
        EXPECT_EQ (c.getNotationShift (t.ignoreKey), t.expected) << t.notation << " " << t.key;
    }
}

TEST (ZVConfigDefaults, TunerModeSettingsClampTheIndicesFromTheFile)
{
    ZVConfig c;

    c.damp_mode = 0;
    c.skill_mode = 2;
    // The one record is reused for three rounds, so values set earlier stay in force. With
    // damp_mode 0 the level comes from skill_mode.
    auto s = c.getTunerModeSettings();
    EXPECT_EQ (s.modeCode, 1);
    EXPECT_FLOAT_EQ (s.inTuneLimit, 0.015f);
    EXPECT_FLOAT_EQ (s.outOfTuneLimit, 0.16f);
    EXPECT_FLOAT_EQ (s.steadyTargetSeconds, 15.0f);

    c.damp_mode = 2;
    c.skill_mode_voice = 99;     // out of range: the last level
    c.voice_damp_mode = -4;      // the first level
    c.wind_damp_mode = 7;
    s = c.getTunerModeSettings();
    EXPECT_EQ (s.modeCode, 0);
    EXPECT_FLOAT_EQ (s.inTuneLimit, 0.40f);
    EXPECT_FLOAT_EQ (s.outOfTuneLimit, 0.45f);
    EXPECT_FLOAT_EQ (s.voiceDamping, 0.99f);
    EXPECT_FLOAT_EQ (s.windDamping, 0.7f);

    // Another mode value: the strings' skill level with the wind tables.
    c.damp_mode = 5;
    // skill_mode is still 2 and skill_mode_voice still 99 here, so a limit of 0.035 can only come
    // from the strings' level. The unknown mode itself is passed on unchanged as instrumentMode.
    c.skill_mode_string = 1;
    s = c.getTunerModeSettings();
    EXPECT_EQ (s.modeCode, 1);
    EXPECT_FLOAT_EQ (s.inTuneLimit, 0.035f);
    EXPECT_EQ (s.instrumentMode, 5);
}

TEST (ZVConfigDefaults, CopiesAreIndependent)
{
    ZVConfig a;
    a.tempo = 90.0;
    a.droneAutoTranspose = true;
    // Copied after the changes to a, so b starts with them. Renaming a group in b then shows that
    // the copy owns its list instead of sharing it.
    ZVConfig b (a);
    b.tempo = 60.0;
    b.metronomeGroups[0].name = "Changed";
    EXPECT_EQ (a.tempo, 90.0);
    EXPECT_TRUE (b.droneAutoTranspose);
    EXPECT_EQ (a.metronomeGroups[0].name, "Default");
}

TEST (ZVConfigDefaults, PitchSettingsComeFromTheRecord)
{
    ZVConfig c;
    c.notation_type = 7;
    // The record holds UTF-8 bytes. The expected value needs fromUTF8, since juce::String's plain
    // char constructor is meant for ASCII text.
    c.notation_type_name = "Solf\xc3\xa8ge";
    c.custom_temperament = "Werckmeister III";
    c.use_custom_temperament = true;
    c.key_note = -1.0f;
    c.selected_tuning_group = 3;
    c.selected_tuning_group_item = 2;

    const auto s = c.getPitchSettings();
    EXPECT_EQ (s.notationType, 7);
    EXPECT_EQ (s.notationTypeName, juce::String::fromUTF8 ("Solf\xc3\xa8ge"));
    EXPECT_EQ (s.customTemperament, "Werckmeister III");
    EXPECT_TRUE (s.useCustomTemperament);
    EXPECT_EQ (s.keyNote, -1.0f);
    EXPECT_EQ (s.selectedTuningGroup, 3);
    EXPECT_EQ (s.selectedTuningGroupItem, 2);
}
