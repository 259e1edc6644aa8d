// The interval trainer in the real program on a private JACK server: sung notes played into
// the program's input become cells, a tapped cell sounds at the program's output without
// coming back as a cell, and Sustain, Freeze and Clear work through real clicks.

#include "pages/analysis/IntervalTrainerView.h"

#include "gallery/SungNotes.h"
#include "tuner/TunerTestSupport.h"

#include "AnalysisPlotsOnJackFixture.h"

#include <vector>

#include "support/WindowManagerAtoms.h"   // last: Xlib's macros clash with the framework's names

namespace
{
class IntervalTrainerOnJack : public shelltest::AnalysisPlotsOnJack
{
protected:
    /** Starts the program and shows the trainer in its window (the bare display needs the
        window manager's atoms for a window with a title bar). */
    void launchAndShow (const char* homeName)
    {
        zvtest::createWindowManagerAtoms();
        launch (homeName);
        ASSERT_FALSE (HasFatalFailure());
        trainer = std::make_unique<IntervalTrainerView>();
        show (*trainer, 900, 320);
    }

    void TearDown() override
    {
        window = nullptr;
        trainer = nullptr;
        AnalysisPlotsOnJack::TearDown();
    }

    std::vector<juce::String> intervals()
    {
        std::vector<juce::String> out;
        for (int i = 0; i < trainer->getStrip().getNumCells(); ++i)
            out.push_back (trainer->getStrip().getCell (i)->intervalLabel.getText());
        return out;
    }

    juce::Point<float> centreIn (juce::Component& c)
    {
        return trainer->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    /** A real click on a child of the view (pointer moved there, pressed, released). */
    void click (juce::Component& c)
    {
        mouseOnPlot (*trainer, centreIn (c), false, 200);
        mouseOnPlot (*trainer, centreIn (c), true, 20);
        mouseOnPlot (*trainer, centreIn (c), false, 40);
        shelltest::pump (20);
    }

    void press (IntervalTrainerCell& cell)
    {
        mouseOnPlot (*trainer, centreIn (cell), false, 200);
        mouseOnPlot (*trainer, centreIn (cell), true, 20);
    }

    void release (IntervalTrainerCell& cell)  { mouseOnPlot (*trainer, centreIn (cell), false, 20); }

    ActionBridge& bridge()  { return *state->actionBridge; }

    std::unique_ptr<IntervalTrainerView> trainer;
};
} // namespace

TEST_F (IntervalTrainerOnJack, SungNotesBecomeCellsAndATappedCellSoundsWithoutComingBack)
{
    launchAndShow ("interval-trainer-cells");
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (trainer->isActive());

    play (sungnotes::sing ({ 67, 60, 64, 60, 59 }, shelltest::jackRate));
    letPlay (6.5);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return trainer->getStrip().getNumCells() >= 5; }, 20000));
    EXPECT_EQ (intervals(), (std::vector<juce::String> { "", "-P5", "+M3", "-M3", "-m2" }));

    // The program now hears its own output: the tapped note must not come back as a cell.
    ASSERT_TRUE (player.connect ("Zorventa:out_1", "Zorventa:in_1"));
    auto& e4 = *trainer->getStrip().getCell (2);
    ASSERT_EQ (e4.getNoteNumber(), 64);

    client.startRecording (shelltest::jackRate * 4);
    press (e4);
    EXPECT_TRUE (bridge().isNotePlaying (64.0f));
    EXPECT_FALSE (liveTuner().noteEventsEnabled.get());
    letPlay (1.5);
    release (e4);
    EXPECT_FALSE (bridge().isNotePlaying (64.0f));
    letPlay (2.5);

    const auto heard = client.getRecording();
    EXPECT_NEAR (tunertest::medianNote (heard, shelltest::jackRate), 64.0, 0.3);
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return liveTuner().noteEventsEnabled.get(); }, 10000));
    shelltest::pump (300);
    EXPECT_EQ (trainer->getStrip().getNumCells(), 5);
}

TEST_F (IntervalTrainerOnJack, SustainFreezeAndClearThroughRealClicks)
{
    launchAndShow ("interval-trainer-buttons");
    ASSERT_FALSE (HasFatalFailure());

    play (sungnotes::sing ({ 67, 60 }, shelltest::jackRate));
    letPlay (3.0);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return trainer->getStrip().getNumCells() >= 2; }, 20000));

    // Sustain keeps a tapped note sounding until it is switched off.
    click (trainer->getSustainButton());
    EXPECT_TRUE (bridge().isSustainOn());
    auto& c4 = *trainer->getStrip().getLastCell();
    press (c4);
    release (c4);
    EXPECT_TRUE (bridge().isNotePlaying (60.0f));
    click (trainer->getSustainButton());
    EXPECT_FALSE (bridge().isSustainOn());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! bridge().isNotePlaying (60.0f); }));

    // Frozen: the tuner records no note events and the strip grows no cells.
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return liveTuner().noteEventsEnabled.get(); }, 10000));
    click (trainer->getFreezeButton());
    EXPECT_TRUE (trainer->isFrozen());
    EXPECT_EQ (trainer->getFreezeButton().getButtonText(), "Unfreeze");
    EXPECT_FALSE (liveTuner().noteEventsEnabled.get());
    const int before = trainer->getStrip().getNumCells();
    play (sungnotes::sing ({ 64, 62 }, shelltest::jackRate));
    letPlay (3.0);
    shelltest::pump (200);
    EXPECT_EQ (trainer->getStrip().getNumCells(), before);

    click (trainer->getFreezeButton());
    EXPECT_FALSE (trainer->isFrozen());
    EXPECT_TRUE (liveTuner().noteEventsEnabled.get());

    click (trainer->getClearButton());
    EXPECT_EQ (trainer->getStrip().getNumCells(), 0);
    EXPECT_EQ (liveTuner().getNumNoteEvents(), 0);
}
