// The interval and instrument choosers: their rows, the current value selected without
// telling anybody, and a user's choice reported (intervals) or loaded and remembered (patches).

#include "ToneControlsTestSupport.h"

#include "audio/metronome/RhythmVocabulary.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/IntervalChooser.h"

namespace
{
    class ToneChoosersTest : public tonetest::ControllerFixture
    {
    protected:
        void SetUp() override
        {
            tonetest::ControllerFixture::SetUp();
            AppState::getInstance()->rhythmVocabulary = &vocabulary;
        }

        void TearDown() override
        {
            auto* state = AppState::getInstance();
            state->rhythmVocabulary = nullptr;
            state->patchConfigManager = nullptr;
            state->currentPatch = nullptr;
            tonetest::ControllerFixture::TearDown();
        }

        QuorAudio::RhythmVocabulary vocabulary;
    };

    struct IntervalRecorder : IntervalChooser::Listener
    {
        std::vector<std::pair<int, int>> choices;
        void intervalChosen (IntervalChooser*, int tag, int semitones) override { choices.push_back ({ tag, semitones }); }
    };
}

TEST_F (ToneChoosersTest, IntervalChooserSelectsTheCurrentIntervalAndReportsChoicesWithTheTag)
{
    IntervalChooser chooser { ViewContext::program() };
    EXPECT_EQ (chooser.getNumRows(), 0);   // empty until refreshed
    IntervalRecorder recorder;
    chooser.listeners.add (&recorder);
    chooser.refreshIntervalList();
    chooser.tag = 2;
    chooser.setSize (70, 250);

    EXPECT_EQ (chooser.getNumRows(), 25);
    EXPECT_EQ (chooser.getNameForRow (0), "-8ve");
    EXPECT_EQ (chooser.getNameForRow (12), "U");
    EXPECT_EQ (chooser.getNameForRow (25), "");

    struct Case { int interval; int row; };
    for (auto c : { Case { 7, 19 }, Case { -12, 0 }, Case { 12, 24 }, Case { 13, -1 }, Case { 0, 12 } })
    {
        chooser.setCurrentInterval (c.interval);
        EXPECT_EQ (chooser.getCurrentRow(), c.row) << c.interval;
        EXPECT_EQ (chooser.getListBox().getSelectedRow(), c.row) << c.interval;
    }
    EXPECT_TRUE (recorder.choices.empty());

    // Six rows of 40 pixels show; the selected row is scrolled into view.
    chooser.setCurrentInterval (12);
    auto* viewport = chooser.getListBox().getViewport();
    EXPECT_EQ (viewport->getViewPositionY(), 25 * 40 - viewport->getViewHeight());

    chooser.getListBox().selectRow (16);
    EXPECT_EQ (recorder.choices, (std::vector<std::pair<int, int>> { { 2, 4 } }));
    chooser.getListBox().selectRow (16);
    EXPECT_EQ (recorder.choices.size(), 1u);
    EXPECT_EQ (chooser.currentInterval, 4);

    // Without the vocabulary the list is empty and names nothing.
    AppState::getInstance()->rhythmVocabulary = nullptr;
    EXPECT_EQ (chooser.getNameForRow (3), "");
}

TEST_F (ToneChoosersTest, InstrumentChooserListsFamiliesSelectsTheLoadedPatchAndLoadsAChoice)
{
    QuorAudio::PatchConfigManager manager;
    manager.categoryOrderLists["Other"] = { { 0, "Sine" } };
    manager.categoryOrderLists["Brass"] = { { 0, "Trumpet" }, { 1, "Horn" } };
    manager.categoryOrderLists["Percussion"] = { { 0, "Drums" } };   // not one of the five families
    QuorAudio::PatchConfig current ("Horn");
    auto* state = AppState::getInstance();
    state->patchConfigManager = &manager;
    state->currentPatch = &current;

    InstrumentChooser chooser { ViewContext::program() };
    chooser.setSize (280, 300);
    chooser.setVisible (true);
    chooser.refreshInstrumentList();

    std::vector<juce::String> texts;
    for (auto& r : chooser.getRows())
        texts.push_back (r.text);
    EXPECT_EQ (texts, (std::vector<juce::String> { "BRASS", "Trumpet", "Horn", "OTHER", "Sine" }));
    EXPECT_TRUE (chooser.getRows()[0].isHeader);
    EXPECT_EQ (chooser.getRows()[2].index, 1);

    // The loaded patch is selected without being loaded again.
    EXPECT_EQ (chooser.getCurrentRow(), 2);
    EXPECT_EQ (chooser.getListBox().getSelectedRow(), 2);
    EXPECT_EQ (config().patchname, "");

    // A heading only moves the selection; a patch is remembered for the current mode.
    chooser.getListBox().selectRow (0);
    EXPECT_EQ (config().patchname, "");
    EXPECT_TRUE (chooser.isVisible());
    chooser.getListBox().selectRow (1);
    EXPECT_EQ (config().patchname, "Trumpet");
    EXPECT_FALSE (chooser.isVisible());   // outside a call-out it hides itself

    config().tone_play_type = 1;
    chooser.setVisible (true);
    chooser.getListBox().selectRow (4);
    EXPECT_EQ (config().string_patchname, "Sine");
    EXPECT_EQ (config().patchname, "Trumpet");

    EXPECT_EQ (chooser.getNameForRow (99), "");
}
