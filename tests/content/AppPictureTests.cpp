// The program's own pictures: every identifier the pages use has its file, each file
// decodes at its listed size into a real drawing, the sprites keep what their tinting needs,
// the SVG icons parse, and no embedded name shares the resource lookup's hash with another.

#include "ContentFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include "support/TestScratch.h"

using namespace contenttest;

namespace
{
juce::File picturesFolder()  { return resourcesFolder().getChildFile ("pictures"); }

// One picture of the list. The size is in pixels for a PNG and in view box units for an SVG.
struct Listed
{
    juce::String file;
    int width = 0, height = 0;
};

// Reads the list into a map from identifier to file and size. A line counts only with exactly four
// fields between tabs: identifier, file name, width, height. Others are skipped without a word, a
// repeated identifier keeps its last line, and a missing file gives an empty map, over which the
// loops in the tests below would run without checking anything.
std::map<juce::String, Listed> readList()
{
    std::map<juce::String, Listed> listed;
    juce::StringArray lines;
    lines.addLines (picturesFolder().getChildFile ("app_pictures.txt").loadFileAsString());
    for (const auto& line : lines)
    {
        const auto f = juce::StringArray::fromTokens (line, "\t", {});
        if (f.size() == 4)
            listed[f[0]] = { f[1], f[2].getIntValue(), f[3].getIntValue() };
    }
    return listed;
}

// The embedded-resource lookup's hash: x31 over the bytes taken as signed chars.
juce::uint32 lookupHash (const juce::String& name)
{
    // For abc the steps are 97, then 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354. The sum is
    // unsigned so that it wraps at 32 bits by rule. A byte above 127 counts as negative: 0xC3 adds
    // -61, not 195, and taking it as unsigned would give other hashes for names outside ASCII.
    juce::uint32 hash = 0;
    for (auto* p = name.toRawUTF8(); *p != 0; ++p)
        hash = hash * 31u + (juce::uint32) (juce::int32) (signed char) *p;
    return hash;
}

// One long string of names separated by spaces. Adjacent literals are joined with nothing between
// them, so each piece but the last needs its closing space, or two names fuse into one. A new
// picture needs its name here, a line in the list and a higher count in the first test.
const char* const pageIdentifiers =
    "Icon144_png Particles_barshorter_png Particles_nubbin_png Particles_smiley_hat_png Particles_smiley_png "
    "Particles_star4_png VantorMet_green_small_png VantorMet_off_png VantorMet_off_small_png "
    "VantorMet_orange_small_png VantorMet_png VantorMet_red_small_png VantorMet_sleep_png accent_green_png "
    "accent_png activity_spinner_png aec_icon_png alto_clef_big_black_png alto_clef_big_white_png "
    "altoclef_icon_png analyze_file_icon_png analyze_mic_icon_png auto_advance_png auto_advance_single_png "
    "background_theme_png bar_silence_icon_svg bass_clef_big_black_png bass_clef_big_white_png bass_flat_low_png bass_flat_mid_png "
    "bass_round_low_png bass_round_mid_png bassclef_icon_png beat_silence_icon_svg big_dot_eighth_png "
    "big_dot_half_png big_dot_quarter_png big_dot_whole_png big_eighth_png big_half_png big_quarter_png "
    "big_sixteenth_png big_whole_png bigflat_png bigsharp_png bulb_lit_png bulb_png calendar_icon_png "
    "cello_hi_png cello_mid_png checkmark_png claves_png clear_selection_icon_png copy_icon_png disclosure_png "
    "drone_seq_svg edit_icon2100_png expand_icon_png folder_add_png folder_exercise_icon_png folder_png "
    "gears_icon_png gearwhite120_png glasses_white_png grandpiano_icon_png grid_icon1_png guitar_high_png "
    "guitar_icon_png guitar_low_png guitar_mid_png hamburger_png headphone_icon_white_png hp_icon_black_png "
    "import_icon_white_png input_control_active_png input_control_png instrument_icon_white_png "
    "interval_icon_png key_icon_png left_hand_blue_png left_hand_green_png lightdark_icon_png "
    "lightning_color_png link_white_png list_icon1_png loop_button2x_png loop_button_selected2x_png "
    "menustack_svg metro_16th_6_png metro_16th_6_rest_png metro_8this8th2x_png metro_icon_png "
    "metro_plus_icon_png metronome_darker_png metronome_off_png metronome_on_png metronome_white_png "
    "mic_white_little_png mic_white_png microphone_red_png mixer_icon_left_png msfphantomin_png "
    "msfphantomout_png new_record_active_png new_record_inactive_png new_record_out_active_png "
    "new_record_out_inactive_png page_corner_png partials_icon_clear_png paste_icon_png pause_white_png pianobutton_png "
    "pitchcircle_icon_png play_white_png playrec_faded_png playrec_normal_png plus_white_png rewind_white_png "
    "right_hand_blue_png right_hand_blue_sleep_png scroll_locked_png scroll_unlocked_png select_none_png "
    "selectall_png share_svg shoe_blue_msf_png sidebar_analyze_down_png sidebar_analyze_png "
    "sidebar_play_down_png sidebar_play_png sleepingface_png smiley_png smiley_wide_png "
    "specplot_icon_clear_png splithoriz_svg splitvert_svg staff_alto_clef_black_png staff_alto_clef_white_png "
    "staff_bass_clef_black_png staff_bass_clef_white_png staff_icon_clear_png staff_tenor_clef_black_png "
    "staff_tenor_clef_white_png staff_treble_clef_black_png staff_treble_clef_white_png stop_white_png "
    "stopwatch_black_png stopwatch_icon_png stopwatch_light_icon_svg subdiv_16th_png subdiv_16th_sex_png "
    "subdiv_16th_trip_RRS_RRS_png subdiv_16th_trip_RSS_RSS_png subdiv_16th_trip_SRS_SRS_png "
    "subdiv_16th_trip_SSR_SSR_png subdiv_16th_trip_SSS_SSS_png subdiv_32nd_RT_png subdiv_32nd_TT_png "
    "subdiv_32nd_trip_RRT_png subdiv_32nd_trip_RTT_png subdiv_32nd_trip_TRT_png subdiv_32nd_trip_TTR_png "
    "subdiv_32nd_trip_TTT_png subdiv_4_16ths_png subdiv_4th_trip_QQQ_png subdiv_4th_trip_QQR_png "
    "subdiv_4th_trip_QRQ_png subdiv_4th_trip_RQQ_png subdiv_64th_SSSS_png subdiv_64th_png subdiv_8_32nd_png "
    "subdiv_8th_png subdiv_8th_trip_EEE_EEE_png subdiv_8th_trip_EEE_png subdiv_8th_trip_EER_EER_png "
    "subdiv_8th_trip_EER_png subdiv_8th_trip_EQ_png subdiv_8th_trip_ERE_ERE_png subdiv_8th_trip_ERE_png "
    "subdiv_8th_trip_ERR_png subdiv_8th_trip_QE_png subdiv_8th_trip_QR_png subdiv_8th_trip_REE_REE_png "
    "subdiv_8th_trip_REE_png subdiv_8th_trip_RER_png subdiv_8th_trip_RRE_RRE_png subdiv_8th_trip_RRE_png "
    "subdiv_8th_trip_png subdiv_EEEE_png subdiv_EEE_png subdiv_EE_png subdiv_EREER_png subdiv_ERE_png "
    "subdiv_ER_png subdiv_QQ_png subdiv_RE_png subdiv_RQ_png subdiv_RRRS_RRRS_png subdiv_RRRS_png "
    "subdiv_RRSR_RRSR_png subdiv_RRSR_png subdiv_RSRR_RSRR_png subdiv_RSRR_png subdiv_RSRS_RSRS_png "
    "subdiv_RSRS_png subdiv_RSSS_RSSS_png subdiv_RSSS_png subdiv_RS_png subdiv_SRRR_png subdiv_SRRS_SRRS_png "
    "subdiv_SRRS_png subdiv_SRSS_SRSS_png subdiv_SRSS_png subdiv_SSRR_SSRR_png subdiv_SSRR_png "
    "subdiv_SSRS_SSRS_png subdiv_SSRS_png subdiv_SSSR_SSSR_png subdiv_SSSR_png subdiv_SSSS_SSSS_png "
    "subdiv_SS_png subdiv_ThThThTh_eR_png subdiv_dER_png subdiv_eR_ThThThTh_png subdiv_half_png "
    "subdiv_half_trip_HHH_png subdiv_nontuplet_common_png subdiv_nontuplet_cut_png subdiv_pattern_ESS_png "
    "subdiv_pattern_SES_png subdiv_pattern_SSE_png subdiv_pattern_SdE_png subdiv_pattern_dES_png "
    "subdiv_quarter_png subdiv_quarterdot_png subdiv_quintuplet_common_png subdiv_quintuplet_cut_png "
    "subdiv_septuplet_common_png subdiv_septuplet_cut_png subdiv_whole_trip_HHH_png target_tuner_mono_icon_png "
    "tempo_change_icon_svg tenor_clef_big_black_png tenor_clef_big_white_png tenorclef_icon_png "
    "thinkingface_png timer_icon_png tonewheel_mask_png tonewheel_png tonewheel_root_selection_png "
    "tonewheel_selection_png transposeseq_icon_png trash_icon_png treble_bass_clef_png "
    "treble_clef_big_black_png treble_clef_big_white_png trebleclef_icon_png tuner_bullseye_redorange_png "
    "tuning_icon2_png tuningpegs_mono_big_png tuningpegs_mono_png vantor_met_icon_png waveform2_icon_png "
    "wavepitch_icon_clear_png wheel2_icon_png whole_note_chord_png whole_note_png x_white_png";
}

TEST (AppPictures, TheListHoldsExactlyThePicturesThePagesUseAndEachFileExists)
{
    const auto listed = readList();
    std::set<juce::String> expected;
    for (const auto& id : juce::StringArray::fromTokens (pageIdentifiers, " ", {}))
        expected.insert (id);
    // A set drops repeats, so a name entered twice, or two names fused by a lost space, makes the
    // count fall short of 268.
    ASSERT_EQ (expected.size(), 268u);

    std::set<juce::String> got;
    for (const auto& [id, entry] : listed)
    {
        got.insert (id);
        // The embedding step derives the identifier from the file name.
        EXPECT_EQ (id, entry.file.replaceCharacter ('.', '_')) << entry.file;
        EXPECT_TRUE (picturesFolder().getChildFile (entry.file).existsAsFile()) << entry.file;
    }
    for (const auto& id : expected)
        EXPECT_EQ (got.count (id), 1u) << "missing " << id;
    for (const auto& id : got)
        EXPECT_EQ (expected.count (id), 1u) << "unexpected " << id;
}

// Checks each PNG against the list, some also against sizes fixed here, and then counts its
// pixels. The second table matters because the list and a picture could change together and still
// agree: disclosure_png has to be 86 by 83 whatever the list says.
TEST (AppPictures, EveryPngIsADrawingOnTransparencyAtItsListedSize)
{
    // Sizes the pages rely on.
    const std::map<juce::String, std::pair<int, int>> fixedSizes {
        { "disclosure_png", { 86, 83 } }, { "checkmark_png", { 36, 36 } }, { "link_white_png", { 30, 30 } },
        { "Particles_smiley_png", { 64, 64 } }, { "Particles_smiley_hat_png", { 64, 100 } }, { "subdiv_EE_png", { 80, 88 } },
        { "Particles_nubbin_png", { 8, 8 } }, { "Particles_star4_png", { 64, 64 } }, { "Particles_barshorter_png", { 64, 8 } },
        { "activity_spinner_png", { 160, 160 } }, { "stopwatch_black_png", { 100, 120 } }, { "metronome_white_png", { 76, 76 } },
        { "hp_icon_black_png", { 52, 52 } }, { "mic_white_little_png", { 28, 50 } }, { "glasses_white_png", { 40, 22 } },
        { "calendar_icon_png", { 64, 64 } }, { "x_white_png", { 92, 92 } }, { "expand_icon_png", { 96, 96 } },
        { "play_white_png", { 92, 92 } }, { "pause_white_png", { 72, 72 } }, { "clear_selection_icon_png", { 96, 99 } },
        { "lightning_color_png", { 73, 100 } }, { "edit_icon2100_png", { 100, 100 } }, { "hamburger_png", { 120, 120 } },
        { "background_theme_png", { 64, 64 } }, { "page_corner_png", { 120, 120 } },
    };

    // Counts the fixed sizes that were met. Without it, an entry whose identifier left the list
    // would be passed over unnoticed.
    int checked = 0;
    for (const auto& [id, entry] : readList())
    {
        if (! entry.file.endsWith (".png"))
            continue;
        SCOPED_TRACE (entry.file.toStdString());
        const auto image = juce::ImageFileFormat::loadFrom (picturesFolder().getChildFile (entry.file));
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        if (const auto fixed = fixedSizes.find (id); fixed != fixedSizes.end())
        {
            EXPECT_EQ (image.getWidth(), fixed->second.first);
            EXPECT_EQ (image.getHeight(), fixed->second.second);
            ++checked;
        }

        // Alpha above 128 counts as drawn and exactly 0 as clear; values from 1 to 128, such as
        // soft edges, count as neither.
        int drawn = 0, clear = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto alpha = image.getPixelAt (x, y).getAlpha();
                drawn += alpha > 128 ? 1 : 0;
                clear += alpha == 0 ? 1 : 0;
            }
        const int area = image.getWidth() * image.getHeight();
        // At least a fiftieth of the area has to be drawn, in whole numbers: 7138 / 50 = 142
        // pixels for 86 by 83, 10 for 64 by 8. The lower limit of 1 covers areas under 50 pixels,
        // where the division gives 0 and an empty picture would pass.
        EXPECT_GE (drawn, juce::jmax (1, area / 50)) << "nearly empty";
        EXPECT_GT (clear, 0) << "no transparent background";
    }
    EXPECT_EQ (checked, (int) fixedSizes.size());
}

TEST (AppPictures, SpritesThatAreTintedHaveAWhiteOpaquePixel)
{
    // Tinting keeps a pixel's brightness, so only white parts take the full tint colour.
    for (const char* file : { "Particles_smiley.png", "Particles_smiley_hat.png", "subdiv_EE.png", "Particles_nubbin.png",
                              "Particles_star4.png", "Particles_barshorter.png" })
    {
        const auto image = juce::ImageFileFormat::loadFrom (picturesFolder().getChildFile (file));
        ASSERT_TRUE (image.isValid()) << file;
        // Both loops stop at the first match. The pixel has to be exactly 0xffffffff, opaque with
        // all three colours at 255, so a white that is slightly grey or translucent does not
        // count.
        bool white = false;
        for (int y = 0; y < image.getHeight() && ! white; ++y)
            for (int x = 0; x < image.getWidth() && ! white; ++x)
                white = image.getPixelAt (x, y).getARGB() == 0xffffffff;
        EXPECT_TRUE (white) << file;
    }
}

TEST (AppPictures, TheSpinnerFadesRoundItsCircle)
{
    const auto image = juce::ImageFileFormat::loadFrom (picturesFolder().getChildFile ("activity_spinner.png"));
    ASSERT_TRUE (image.isValid());
    // Sample each of the twelve spokes half way along: opacity grows clockwise from the top.
    int previous = -1;
    // With previous at -1 the first spoke may be fully transparent; after that, two neighbouring
    // spokes of equal opacity fail.
    for (int i = 0; i < 12; ++i)
    {
        // The angle runs clockwise from the top because y grows downwards and the cosine is
        // subtracted. With a width of 160 the radius is 52.8 around the centre 80, 80: spoke 0 is
        // read at (80, 27), spoke 3 at (133, 80) and spoke 6 at (80, 133). The centre is written
        // as a number, so another picture size would need it changed.
        const double a = juce::MathConstants<double>::twoPi * i / 12.0, r = image.getWidth() * 0.33;
        const auto alpha = image.getPixelAt (juce::roundToInt (80 + r * std::sin (a)), juce::roundToInt (80 - r * std::cos (a))).getAlpha();
        EXPECT_GT ((int) alpha, previous) << "spoke " << i;
        previous = alpha;
    }
    EXPECT_EQ (image.getPixelAt (80, 80).getAlpha(), 0) << "the centre stays open";
}

TEST (AppPictures, EverySvgParsesIntoADrawingWithinItsViewBox)
{
    for (const auto& [id, entry] : readList())
    {
        if (! entry.file.endsWith (".svg"))
            continue;
        SCOPED_TRACE (entry.file.toStdString());
        const auto xml = juce::parseXML (picturesFolder().getChildFile (entry.file));
        ASSERT_NE (xml, nullptr);
        // Compared as text, so a picture listed as 32 by 24 needs exactly "0 0 32 24"; commas or
        // decimals fail even when they mean the same.
        EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 " + juce::String (entry.width) + " " + juce::String (entry.height));
        const auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        const auto bounds = drawable->getDrawableBounds();
        // The bounds are the box around the whole drawing, not the inked area. It has to cover
        // more than 15 percent of the view box, which is 86.4 square units for a size of 24 by 24,
        // so an empty drawing or a stray dot fails.
        EXPECT_GT (bounds.getWidth() * bounds.getHeight(), entry.width * entry.height * 0.15f);
        // Each side may stick out by up to one unit, which leaves room for outlines that run
        // slightly past the view box.
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, (float) entry.width, (float) entry.height).expanded (1.0f).contains (bounds));
    }
    // Unlike the index operator, at() does not add an empty entry for a missing identifier; it
    // throws, and the test fails.
    EXPECT_EQ (readList().at ("splithoriz_svg").width, 24);
    EXPECT_EQ (readList().at ("drone_seq_svg").width, 32);
}

TEST (AppPictures, NoTwoEmbeddedNamesShareALookupHash)
{
    // The embedded-resource lookup compares only hashes, so a clash would return the wrong data.
    EXPECT_EQ (lookupHash ("DejaVuSans_ttf"), 37266385u);
    EXPECT_EQ (lookupHash ("localized_de_strings"), 2251516936u);
    EXPECT_EQ (lookupHash ("abc"), 96354u);

    juce::StringArray names { "DejaVuSans_ttf", "GoNotoCurrentRegular_ttf" };
    // Names are formed as the identifiers are: disclosure.png becomes disclosure_png. Translation
    // files also lose their hyphens, which cannot stand in an identifier.
    for (const auto& file : picturesFolder().findChildFiles (juce::File::findFiles, false, "*"))
        if (file.hasFileExtension ("png;svg"))
            names.add (file.getFileName().replaceCharacter ('.', '_'));
    for (const auto& file : juce::File (ZV_SOURCE_DIR).getChildFile ("resources/translations").findChildFiles (juce::File::findFiles, false, "*.strings"))
        names.add (file.getFileName().replaceCharacter ('.', '_').removeCharacters ("-"));
    // Both searches give nothing when a folder is missing, and the loop below would then pass with
    // two names. At least 363 are required.
    EXPECT_GE (names.size(), 2 + 254 + 107);

    std::map<juce::uint32, juce::String> seen;
    for (const auto& name : names)
    {
        // For a hash already in the map emplace changes nothing and returns the earlier entry, so
        // the message can give both names. The same name listed twice is reported as well.
        const auto [at, fresh] = seen.emplace (lookupHash (name), name);
        EXPECT_TRUE (fresh) << name << " has the hash of " << at->second;
    }
}

// Runs the content generator a second time into a scratch folder and compares each listed file
// byte by byte with the built one.
TEST (AppPictures, EveryRunDrawsTheSameBytes)
{
    // The embedded pictures must not change between builds of the same sources.
    const auto again = zvtest::testScratch().getChildFile ("pictures-again");
    // A run that stopped early can leave files here, and they could stand in for pictures the
    // generator no longer writes.
    again.deleteRecursively();
    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { juce::String (ZV_CONTENTGEN),
                                                      "apppictures", again.getFullPathName() }));
    generator.waitForProcessToFinish (120000);
    ASSERT_EQ (generator.getExitCode(), 0u) << generator.readAllProcessOutput();

    for (const auto& [id, entry] : readList())
    {
        juce::MemoryBlock built, redrawn;
        picturesFolder().getChildFile (entry.file).loadFileAsData (built);
        again.getChildFile (entry.file).loadFileAsData (redrawn);
        // The size test is needed because a picture absent from both folders gives two empty
        // blocks, and these are equal.
        EXPECT_TRUE (built.getSize() > 0 && built == redrawn) << entry.file;
    }
    again.deleteRecursively();
}
