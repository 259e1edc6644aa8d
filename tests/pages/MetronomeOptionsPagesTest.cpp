// The metronome's main options, sound and count-in pages against a real metronome and real
// sample sets on disk: what each row stores, what reaches the metronome, and what they show.

#include "MetroWidgetTestSupport.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetronomeCountInOptionsPage.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/MetronomeSoundOptionsPage.h"
#include "support/TestSignals.h"

#include <cmath>
#include "support/TestScratch.h"

namespace
{
using Sound = MetronomeSoundOptionsPage;
using Main = MetronomeOptionsView;

// Drives the metronome's option pages without a window: small helpers call a page's row and button
// handlers directly, and the tests then compare what was stored in the configuration with what
// reached the metronome. The fixture writes five tiny sample sets to a scratch folder and
// publishes its own manager and metronome through the AppState singleton, which the pages depend
// on, so that has to happen before a page is built. Tests that change the configuration behind a
// page's back call updateState() or build a new page to see it shown. The pad layout and label
// rules are static functions and are tested without the fixture.
class MetronomeOptionsPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A run that was cut short can leave files behind. The tests compare whole name lists, so
        // one stray set would break them.
        dir.deleteRecursively();
        ASSERT_TRUE (dir.createDirectory());
        // Written out of alphabetical order on purpose of the list check: the sound page shows
        // Bell, Click, Wood, so firstSoundRow + 0, + 1 and + 2 mean those three throughout the
        // tests.
        for (auto* name : { "Wood", "Bell", "Click" })
            ASSERT_TRUE (writeSet (name, "Metronome", "beat"));
        // The category separates the lists: "Metronome" sets appear in getSetNames(),
        // "MetronomeCount" sets in getVoiceNames().
        for (auto* name : { "Male", "Female" })
            ASSERT_TRUE (writeSet (name, "MetronomeCount", "1"));

        formats.registerBasicFormats();
        metronome.setAudioFormatManager (&formats);
        ASSERT_TRUE (sets.addSampleSetFolder (dir.getFullPathName().toStdString()));
        state->sampleSetManager = &sets;
        state->metronome = &metronome;
        config.createDefaultMetronomeGroups();
    }

    void TearDown() override
    {
        // AppState outlives the fixture, so its raw pointers must be cleared before the members
        // they point to are destroyed.
        state->metronome = nullptr;
        state->sampleSetManager = nullptr;
        dir.deleteRecursively();
    }

    // Writes a set as two files, for example Wood.wav and Wood.wrak. The descriptor is written
    // only if the audio file succeeded. The name goes unescaped into both the file name and the
    // XML, so use plain letters.
    bool writeSet (const juce::String& name, const juce::String& category, const juce::String& label)
    {
        juce::AudioBuffer<float> sound (1, 64);
        // A new AudioBuffer holds undefined samples. Clearing it first leaves a single impulse of
        // 0.5 followed by 63 zeros.
        sound.clear();
        sound.setSample (0, 0, 0.5f);
        const auto wav = name + ".wav";
        return zvtest::TestSignals::writeWav (sound, 48000.0, dir.getChildFile (wav))
            && dir.getChildFile (name + ".wrak").replaceWithText (
                   "<SampleSet name=\"" + name + "\"><Info name=\"" + name + "\" category=\"" + category + "\"/><Samples>"
                   "<Sample file=\"" + wav + "\" label=\"" + label + "\" base_note=\"60\"/></Samples></SampleSet>");
    }

    QuorAudio::MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }

    // Calls the handler directly, so a disabled row is not filtered out here; the page itself has
    // to ignore it. A failed ASSERT leaves only this helper, and the calling test carries on.
    static void click (ConfigBaseView& page, int rowId)
    {
        auto* row = page.getRow (rowId);
        ASSERT_NE (row, nullptr) << rowId;
        page.rowClicked (row);
    }

    // A row keeps its switch either in its own toggle member or as its control, depending on
    // withToggle. The row must exist and have one of the two, since neither pointer is checked.
    static juce::ToggleButton& toggle (ConfigBaseView& page, int rowId)
    {
        auto* row = page.getRow (rowId);
        return row->withToggle ? row->toggle : *dynamic_cast<juce::ToggleButton*> (row->control.get());
    }

    // The state changes silently and buttonClicked() is then called by hand, so the page's handler
    // runs exactly once and has finished when this returns. It inverts the present state, so the
    // result depends on what the page showed before.
    static void flip (ConfigBaseView& page, int rowId)
    {
        auto& t = toggle (page, rowId);
        t.setToggleState (! t.getToggleState(), juce::dontSendNotification);
        page.buttonClicked (&t);
    }

    // For rows whose control is a choice button; any other row id would dereference null. Tests
    // call itemChosen() on the result with an index counted from 0.
    static QuorChoiceButton& choice (ConfigBaseView& page, int rowId)
    {
        return *dynamic_cast<QuorChoiceButton*> (page.getRow (rowId)->control.get());
    }

    // Gives an empty string for an empty slot. Slot 0 holds the main sound, slot 1 the polyrhythm
    // voice's, and the random sounds start at slot 2.
    static juce::String loaded (const QuorAudio::Metronome& m, int slot)
    {
        auto* set = m.getClickSampleSet (slot);
        return set != nullptr ? juce::String (set->info.name) : juce::String();
    }

    // Declared first so that it is destroyed last, after every member that relies on JUCE being
    // initialised.
    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig freshConfig;
    AppState* state = AppState::getInstance();
    // Refers to the singleton's own object. ScopedFreshConfig assigns to that object rather than
    // replacing it, so the reference stays valid; state must be declared before it.
    ZVConfig& config = state->config;
    const juce::File dir = zvtest::testScratch().getChildFile ("OptionsSounds");
    juce::AudioFormatManager formats;
    QuorAudio::SampleSetManager sets;
    // Declared after formats and sets, and so destroyed before them, because it holds a pointer to
    // the format manager.
    QuorAudio::Metronome metronome;
};
} // namespace

TEST_F (MetronomeOptionsPages, AFixedSoundLoadsIntoItsSlotAndTicksOnlyItsRow)
{
    Sound page (ViewContext::program(), false);
    ASSERT_EQ (page.getSetNames(), (std::vector<std::string> { "Bell", "Click", "Wood" }));

    click (page, Sound::firstSoundRow + 2);
    EXPECT_EQ (group().samplesetName, "Wood");
    EXPECT_EQ (loaded (metronome, 0), "Wood");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (page.getRow (Sound::firstSoundRow + i)->ticked, i == 2) << i;

    // The polyrhythm voice's page has only the sounds and the random switch, and its own slot.
    Sound poly (ViewContext::program(), true);
    EXPECT_NE (poly.getRow (Sound::randomRow), nullptr);
    for (int id : { (int) Sound::selectAllRow, (int) Sound::changeEveryRow, (int) Sound::voiceCountingRow, (int) Sound::voiceSoundRow })
        EXPECT_EQ (poly.getRow (id), nullptr) << id;
    click (poly, Sound::firstSoundRow + 0);
    EXPECT_EQ (group().polySamplesetName, "Bell");
    EXPECT_EQ (loaded (metronome, 1), "Bell");
    EXPECT_EQ (loaded (metronome, 0), "Wood");

    // The main sound's random mode does not take the polyrhythm voice's check away.
    group().random_sound = true;
    // The flag was changed directly in the group, so the page has to be told to read it again.
    poly.updateState();
    EXPECT_TRUE (poly.getRow (Sound::firstSoundRow + 0)->ticked);
    group().random_sound = false;

    flip (poly, Sound::randomRow);
    EXPECT_TRUE (group().poly_random_sound);
    EXPECT_FALSE (group().random_sound);
    EXPECT_TRUE (metronome.randomPolySound.load());
}

TEST_F (MetronomeOptionsPages, RandomSoundsAreNumberedInListOrderAndLoadIntoTheRandomSlots)
{
    Sound page (ViewContext::program(), false);

    // Select All and Select None do nothing until Randomize Sounds is on.
    click (page, Sound::selectAllRow);
    // rowClicked() did run here, so the empty list shows that the page checks the random mode
    // itself and does not rely on the row being disabled.
    EXPECT_TRUE (group().randomSampleSets.isEmpty());
    EXPECT_FALSE (page.getRow (Sound::selectAllRow)->isEnabled());

    flip (page, Sound::randomRow);
    ASSERT_TRUE (group().random_sound);
    EXPECT_TRUE (metronome.randomSound.load());
    EXPECT_TRUE (page.getRow (Sound::selectAllRow)->isEnabled());

    choice (page, Sound::changeStyleRow).itemChosen (1);   // "In Order"
    EXPECT_TRUE (group().random_sound_in_order);
    EXPECT_TRUE (metronome.randomSoundInOrder.load());
    choice (page, Sound::changeEveryRow).itemChosen (1);   // "Bar"
    EXPECT_TRUE (metronome.randomSoundEachBar.load());

    // The picks are made against the alphabetical order to show that the order of choosing counts:
    // Wood comes first and takes slot 2 and "#1", Bell takes slot 3 and "#2".
    click (page, Sound::firstSoundRow + 2);   // Wood
    click (page, Sound::firstSoundRow + 0);   // Bell
    EXPECT_EQ (group().randomSampleSets, juce::StringArray ({ "Wood", "Bell" }));
    EXPECT_EQ (loaded (metronome, 2), "Wood");
    EXPECT_EQ (loaded (metronome, 3), "Bell");
    EXPECT_EQ (metronome.randomSetCount.load(), 2);
    auto badge = [&page] (int i) { return page.getRow (Sound::firstSoundRow + i)->valueLabel.getText(); };
    EXPECT_EQ (badge (2), "#1");
    EXPECT_EQ (badge (0), "#2");
    EXPECT_EQ (badge (1), "");
    EXPECT_FALSE (page.getRow (Sound::firstSoundRow + 1)->ticked);

    // Taking the first one out renumbers the rest.
    click (page, Sound::firstSoundRow + 2);
    EXPECT_EQ (group().randomSampleSets, juce::StringArray ({ "Bell" }));
    EXPECT_EQ (badge (0), "#1");
    EXPECT_FALSE (page.getRow (Sound::firstSoundRow + 2)->ticked);

    // Bell is still picked at this point, and must not end up in the list twice.
    click (page, Sound::selectAllRow);
    EXPECT_EQ (group().randomSampleSets, juce::StringArray ({ "Bell", "Click", "Wood" }));
    EXPECT_EQ (metronome.randomSetCount.load(), 3);
    click (page, Sound::selectNoneRow);
    EXPECT_TRUE (group().randomSampleSets.isEmpty());
    EXPECT_EQ (metronome.randomSetCount.load(), 0);
}

TEST_F (MetronomeOptionsPages, VoiceCountingRowsStoreTheGroupsCountingAndReachTheMetronome)
{
    Sound page (ViewContext::program(), false);

    // Item 1 is voice only, item 2 voice and click together, item 0 no voice. Both flags are
    // checked each time, as countOnly has to be cleared again when going from item 1 to item 2.
    struct Case { int index; bool useCount, countOnly; };
    for (const auto& c : { Case { 1, true, true }, Case { 2, true, false }, Case { 0, false, false } })
    {
        choice (page, Sound::voiceCountingRow).itemChosen (c.index);
        EXPECT_EQ (group().metro_use_count, c.useCount) << c.index;
        EXPECT_EQ (group().metro_count_only, c.countOnly) << c.index;
    }
    choice (page, Sound::eighthMeterStyleRow).itemChosen (2);
    EXPECT_EQ (group().metro_count_unit, 2);

    auto* level = dynamic_cast<juce::Slider*> (page.getRow (Sound::voiceVolumeRow)->control.get());
    ASSERT_NE (level, nullptr);
    // The synchronous notification makes the page store the value before the next line reads it.
    // The level is in decibels: 10^(-40/20) = 0.01.
    level->setValue (-40.0, juce::sendNotificationSync);
    EXPECT_EQ (group().metro_count_level, -40.0f);
    EXPECT_NEAR (metronome.runVoiceGain.load(), 0.01f, 1.0e-6f);
    // The plain formula would give about 0.00003 for -90 dB; the quiet end is cut to exact silence
    // instead.
    EXPECT_EQ (Sound::voiceGainForLevel (-90.0f), 0.0f);

    ASSERT_EQ (page.getVoiceNames(), (std::vector<std::string> { "Female", "Male" }));
    choice (page, Sound::voiceSoundRow).itemChosen (1);
    EXPECT_EQ (group().countIn.sampleset_name, "Male");
    ASSERT_NE (metronome.getCountingVoiceSampleSet(), nullptr);
    EXPECT_EQ (metronome.getCountingVoiceSampleSet()->info.name, "Male");

    // A fresh page shows what is stored; an empty voice name shows "Female".
    group().metro_use_count = true;
    group().metro_count_only = true;
    // A value beyond the choices: the page has to show it as item 2 rather than as nothing.
    group().metro_count_unit = 7;
    group().countIn.sampleset_name = {};
    Sound again (ViewContext::program(), false);
    EXPECT_EQ (choice (again, Sound::voiceCountingRow).getSelectedIndex(), 1);
    EXPECT_EQ (choice (again, Sound::eighthMeterStyleRow).getSelectedIndex(), 2);
    EXPECT_EQ (choice (again, Sound::voiceSoundRow).getSelectedIndex(), 0);
}

TEST_F (MetronomeOptionsPages, TheMainPageDescribesTheSoundAndCountInAndShowsTheStoredChoices)
{
    struct SoundCase { bool useCount, countOnly; const char* expected; };
    for (const auto& c : { SoundCase { false, false, "Wood" }, SoundCase { true, false, "Wood + Male Voice" },
                           SoundCase { true, true, "Male Voice" } })
        EXPECT_EQ (MetronomeMainOptionsPage::describeSound ("Wood", "Male", c.useCount, c.countOnly), c.expected);

    // The unit selects which one of the three counts is described, 0 for bars, 1 for beats and 2
    // for eighths; the others are ignored, and a count of 1 takes the singular.
    struct CountCase { int unit, bars, beats, eighths; const char* expected; };
    for (const auto& c : { CountCase { 0, 1, 4, 8, "1 bar" }, CountCase { 0, 2, 4, 8, "2 bars" },
                           CountCase { 1, 1, 1, 8, "1 beat" }, CountCase { 2, 1, 4, 16, "16 eighths" } })
        EXPECT_EQ (MetronomeMainOptionsPage::describeCountIn (c.unit, c.bars, c.beats, c.eighths), c.expected);

    group().countin_type = 0;
    // Stored in seconds and shown in whole milliseconds: 20.4 ms appears as 20. Only a move of the
    // slider may write back, so merely opening the page must leave 0.0204 alone.
    config.avsync_offset = 0.0204;
    config.tempo_popup_mode = 2;
    MetronomeMainOptionsPage page { ViewContext::program() };
    page.updateState();
    EXPECT_EQ (choice (page, Main::countInRow).getSelectedItemText(), "Start");
    EXPECT_EQ (choice (page, Main::tempoAdjusterRow).getSelectedItemText(), "Slider");
    auto* offset = dynamic_cast<juce::Slider*> (page.getRow (Main::avSyncRow)->control.get());
    ASSERT_NE (offset, nullptr);
    EXPECT_EQ (offset->getValue(), 20.0);
    EXPECT_EQ (config.avsync_offset, 0.0204) << "showing the offset does not round what is stored";
    offset->setValue (-35.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (config.avsync_offset, -0.035);
}

TEST_F (MetronomeOptionsPages, MainPageTogglesStoreTheirSettingsAndReachTheMetronomeAtOnce)
{
    MetronomeMainOptionsPage page { ViewContext::program() };
    page.updateState();
    // Set to the opposite of the expected result, so that the check after the flip proves the page
    // wrote it. This flag is the inverse of quantize_metro_changes.
    metronome.applyChangesImmediately = true;

    flip (page, Main::nextBarRow);
    EXPECT_TRUE (config.quantize_metro_changes);
    EXPECT_FALSE (metronome.applyChangesImmediately.load());
    flip (page, Main::singleAccentRow);
    EXPECT_TRUE (group().secondary_accent_primary);
    EXPECT_TRUE (metronome.singleAccentSound.load());
    flip (page, Main::subdivBeatSoundRow);
    EXPECT_TRUE (config.subdiv_beat_sound);
    EXPECT_TRUE (metronome.subdivisionUsesBeatSound.load());

    // The last field is the value after one flip, so the rows with false are those that are on in
    // a fresh configuration.
    struct Case { int row; bool ZVConfig::* setting; bool after; };
    for (const auto& c : { Case { Main::presetTempoRow, &ZVConfig::restore_preset_tempo, false },
                           Case { Main::basicOwnSettingsRow, &ZVConfig::basic_keeps_state, true },
                           Case { Main::visualCountInRow, &ZVConfig::countInViewFlag, false },
                           Case { Main::pulseDeviceRow, &ZVConfig::pulsedevice_metro, true },
                           Case { Main::linkRow, &ZVConfig::ableton_link_enabled, true } })
    {
        flip (page, c.row);
        EXPECT_EQ (config.*c.setting, c.after) << c.row;
    }

    flip (page, Main::countInRow);
    EXPECT_TRUE (group().do_countin);
    // The place in the list is not the stored number: item 1 stores type 4. This row has both a
    // switch of its own and a choice button, so flip() and choice() both work on it.
    choice (page, Main::countInRow).itemChosen (1);   // listed second: "Range Start"
    EXPECT_EQ (group().countin_type, 4);
    choice (page, Main::tempoAdjusterRow).itemChosen (0);
    EXPECT_EQ (config.tempo_popup_mode, 0);
}

TEST_F (MetronomeOptionsPages, BeforeTheMetronomeExistsRowsStayAsBuiltAndChoicesAreStillStored)
{
    state->metronome = nullptr;
    // Differs from the switch's built state, so an unticked switch shows that the setting was not
    // read without a metronome.
    config.quantize_metro_changes = true;
    MetronomeMainOptionsPage page { ViewContext::program() };
    EXPECT_FALSE (toggle (page, Main::nextBarRow).getToggleState());

    Sound sounds (ViewContext::program(), false);
    click (sounds, Sound::firstSoundRow + 1);
    EXPECT_EQ (group().samplesetName, "Click");
    EXPECT_EQ (loaded (metronome, 0), "");
}

TEST (MetronomeCountInGrids, PadRowsAndVoiceLabels)
{
    using Page = MetronomeCountInOptionsPage;
    // Rows hold four pads where possible, and no row of several is left with a single pad: 9
    // becomes 5 + 4 and 13 becomes 4 + 4 + 5. Up to five pads share one row; 0 and 17 give no
    // rows.
    struct Rows { int n; std::vector<int> rows; };
    for (const auto& c : { Rows { 0, {} }, Rows { 1, { 1 } }, Rows { 5, { 5 } }, Rows { 6, { 4, 2 } }, Rows { 8, { 4, 4 } },
                           Rows { 9, { 5, 4 } }, Rows { 10, { 5, 5 } }, Rows { 11, { 4, 4, 3 } }, Rows { 13, { 4, 4, 5 } },
                           Rows { 14, { 4, 4, 4, 2 } }, Rows { 16, { 4, 4, 4, 4 } }, Rows { 17, {} } })
        EXPECT_EQ (Page::padRows (c.n), c.rows) << c.n;

    // Element 0 means the default, the pad's own number counted from 1, so pad 2 reads "3". Other
    // small values are spoken as they are, whatever the pad, and 500 stands for a word.
    struct Label { int element, pad; const char* text; };
    for (const auto& c : { Label { 0, 2, "3" }, Label { 3, 2, "3" }, Label { 7, 2, "7" }, Label { 500, 0, "BREATHE" } })
        EXPECT_EQ (Page::voicePadLabel (c.element, c.pad), c.text) << c.element;

    EXPECT_EQ (Page::padCount (0, 2, 4, 8, 3), 3) << "a count-in in bars shows one bar of the main meter";
    EXPECT_EQ (Page::padCount (1, 2, 5, 8, 3), 5);
    EXPECT_EQ (Page::padCount (2, 2, 5, 12, 3), 12);
}

TEST_F (MetronomeOptionsPages, CountInPageShowsItsUnitAndCyclesThePads)
{
    using Page = MetronomeCountInOptionsPage;
    group().countin_type = 0;
    group().countIn.unit = 1;
    group().countIn.beatcount = 1;
    group().countIn.beatmask = 0;
    group().countIn.accentmask = 0;
    Page page { ViewContext::program() };
    EXPECT_EQ (choice (page, Page::countInRow).getSelectedItemText(), "Start");
    auto* length = dynamic_cast<juce::Slider*> (page.getRow (Page::durationRow)->control.get());
    ASSERT_NE (length, nullptr);
    EXPECT_EQ (length->getTextFromValue (length->getValue()), "1 beat");

    length->setValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ (group().countIn.beatcount, 5);
    EXPECT_EQ (length->getTextFromValue (length->getValue()), "5 beats");
    EXPECT_EQ (page.getBeatGrid().getNumberOfPads(), 5);
    EXPECT_EQ (length->getMaximum(), 16.0);

    // Off, on, accented, off again, in the beat grid's masks.
    for (auto expected : { std::pair { 4, 0 }, std::pair { 4, 4 }, std::pair { 0, 0 } })
    {
        // Pad 2 is bit 2 of the masks, value 4. The second argument, false, picks the beat grid.
        // The accent bit is set only while the beat bit is, and both are cleared together.
        page.cycleBeatPad (2, false);
        EXPECT_EQ (group().countIn.beatmask, expected.first);
        EXPECT_EQ (group().countIn.accentmask, expected.second);
    }
    EXPECT_EQ (group().countIn.voicemask, -1) << "the voice grid is left alone";

    // Bars: one bar of the main meter.
    config.metro_meter = 3;
    choice (page, Page::unitRow).itemChosen (0);
    EXPECT_EQ (group().countIn.unit, 0);
    EXPECT_EQ (page.getVoiceGrid().getNumberOfPads(), 3);

    // A long press on a voice pad picks what it speaks; "Reset All" gives every beat its number.
    auto choose = [&page] (int pad, int item)
    {
        // The chooser is fetched again after each opening, so no pointer from an earlier one is
        // used.
        page.showVoiceChooser (pad);
        auto* chooser = page.getVoiceChooser();
        ASSERT_NE (chooser, nullptr);
        juce::SparseSet<int> rows;
        // juce::Range leaves out its end, so this selects exactly one item; the return key then
        // confirms it.
        rows.addRange ({ item, item + 1 });
        chooser->setSelectedRows (rows);
        chooser->returnKeyPressed (item);
    };
    // Item 0 is "Reset All" and the number 1 is item 2, so the number 7 is item 2 + 6 = 8.
    choose (1, 2 + 6);   // the number 7
    ASSERT_GE (group().countIn.voiceValues.size(), 2u);
    EXPECT_EQ (group().countIn.voiceValues[1], 7);
    EXPECT_EQ (page.getVoiceGrid().getPad (1)->label.getText(), "7");
    choose (0, 22);      // the first word
    EXPECT_EQ (group().countIn.voiceValues[0], 500);
    choose (0, 0);
    EXPECT_EQ (group().countIn.voiceValues, std::vector<int> (1, 0)) << "one default per count-in bar";
}

TEST_F (MetronomeOptionsPages, CountInPageForAnotherGroupStoresThere)
{
    using Page = MetronomeCountInOptionsPage;
    config.insertMetronomePresetGroup (1);
    // The current group must differ from the edited one, or writing to the wrong group would go
    // unnoticed.
    config.setCurrentMetronomePresetGroup (0);
    Page page { ViewContext::program() };
    page.setGroupIndex (1);
    flip (page, Page::voiceAccentsRow);
    flip (page, Page::barCountsRow);
    EXPECT_FALSE (config.getMetronomePresetGroup (1).countIn.allow_accent);
    EXPECT_TRUE (config.getMetronomePresetGroup (1).countIn.use_barcount);
    EXPECT_TRUE (config.getMetronomePresetGroup (0).countIn.allow_accent);
    EXPECT_FALSE (config.getMetronomePresetGroup (0).countIn.use_barcount);

    ASSERT_EQ (page.getVoiceNames(), (std::vector<std::string> { "Female", "Male" }));
    choice (page, Page::voiceRow).itemChosen (1);
    EXPECT_EQ (config.getMetronomePresetGroup (1).countIn.sampleset_name, "Male");
    // The name is stored in group 1, but the metronome plays for the current group 0, so its voice
    // must stay as it was.
    EXPECT_EQ (metronome.getCountingVoiceSampleSet(), nullptr) << "another group's voice is not loaded";
}
