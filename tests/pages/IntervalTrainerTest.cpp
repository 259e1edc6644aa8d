// The interval trainer: cells made from the real live tuner's note events, their labels,
// colours and layout, the strip's buttons, and the touch rules through real mouse events.

#include "pages/analysis/IntervalTrainerView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "gallery/LiveTunerFeed.h"
#include "gallery/SungNotes.h"
#include "widgets/EmbeddedFonts.h"
#include "support/TestSignals.h"

#include "PageTestWindow.h"
#include "ToneControlsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// The UTF-8 pointer is needed because juce::String's plain char constructor expects ASCII. The two
// bytes become one character, the cent sign, so dropLastCharacters (1) removes the whole sign from
// a label's text.
const juce::String cent = juce::String (juce::CharPointer_UTF8 ("\xc2\xa2"));

/** Plain fixture: default settings, note names in English, no controller. */
class IntervalTrainerTest : public ::testing::Test
{
protected:
    // AppState is a singleton shared by the whole process, so the config is copied before it is
    // reset and TearDown puts the copy back. The naming system is also process-wide but is not
    // part of that copy: a test that changes it has to set it back to 0 itself.
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        savedConfig = state->config;
        state->config = ZVConfig();
        QuorAudio::setCurrentNamingSystem (0);
    }

    void TearDown() override
    {
        AppState::getInstance()->config = savedConfig;
    }

    ZVConfig& config()  { return AppState::getInstance()->config; }

    // Built with the fixture, before SetUp, and destroyed after the test body's locals, so JUCE's
    // message manager exists for as long as any component a test creates.
    juce::ScopedJuceInitialiser_GUI gui;
    ZVConfig savedConfig;
};

/** Sings the notes into the feed one at a time, polling the view after each like its timer. */
void sing (livetuner::LiveFeed& feed, IntervalTrainerView& view, std::initializer_list<double> notes)
{
    for (double n : notes)
    {
        // One note per call, at the rate the feed runs at. Polling by hand keeps the result
        // independent of the view's timer, so these tests need no running message loop to see
        // their cells.
        feed.feed (sungnotes::sing ({ n }, feed.getRate()));
        view.pollNoteEvents();
    }
}

// Takes a pointer to a data member, so one helper reads the same label from every cell, whichever
// label the caller names. The inner parentheses are needed because .getText() binds more tightly
// than ->*.
std::vector<juce::String> texts (IntervalTrainerView& view, juce::Label IntervalTrainerCell::* label)
{
    std::vector<juce::String> out;
    auto& strip = view.getStrip();
    for (int i = 0; i < strip.getNumCells(); ++i)
        out.push_back ((strip.getCell (i)->*label).getText());
    return out;
}

/** "name interval" of every cell, for failure messages. */
std::string describe (IntervalTrainerView& view)
{
    juce::StringArray out;
    auto& strip = view.getStrip();
    for (int i = 0; i < strip.getNumCells(); ++i)
        out.add (strip.getCell (i)->nameLabel.getText() + " " + strip.getCell (i)->intervalLabel.getText());
    return out.joinIntoString (", ").toStdString();
}

juce::Colour textColour (const juce::Label& l)  { return l.findColour (juce::Label::textColourId); }

void clickButton (juce::Button& b)
{
    // triggerClick() posts the click instead of performing it. Without pumping the message queue,
    // the button's handler would not have run when the caller checks its effect.
    b.triggerClick();
    zvtest::pumpPostedMessages();
}
} // namespace

//==============================================================================
TEST_F (IntervalTrainerTest, SungNotesBecomeCellsNamedByTheirIntervals)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);

    // The steps between neighbours are -7, +4, -4 and -1 semitones, which gives the four interval
    // names below. The first note has no predecessor, so its interval and cents stay empty and its
    // arrow hidden.
    sing (feed, view, { 67, 60, 64, 60, 59 });

    ASSERT_EQ (view.getStrip().getNumCells(), 5);
    EXPECT_EQ (texts (view, &IntervalTrainerCell::nameLabel), (std::vector<juce::String> { "G4", "C4", "E4", "C4", "B3" }));
    EXPECT_EQ (texts (view, &IntervalTrainerCell::intervalLabel), (std::vector<juce::String> { "", "-P5", "+M3", "-M3", "-m2" }));

    auto& strip = view.getStrip();
    EXPECT_FALSE (strip.getCell (0)->arrow.isVisible());
    EXPECT_EQ (strip.getCell (0)->centsLabel.getText(), "");

    const int notes[] = { 67, 60, 64, 60, 59 };
    // One direction per step, not per cell: entry 0 belongs to cell 1, hence the i - 1 in the
    // loop.
    const int directions[] = { ArrowComponent::down, ArrowComponent::up, ArrowComponent::down, ArrowComponent::down };
    for (int i = 1; i < 5; ++i)
    {
        EXPECT_TRUE (strip.getCell (i)->arrow.isVisible()) << i;
        EXPECT_EQ (strip.getCell (i)->arrow.getDirection(), directions[i - 1]) << i;
        EXPECT_EQ (strip.getCell (i)->getNoteNumber(), notes[i]) << i;
    }
}

TEST_F (IntervalTrainerTest, IntervalNamesFollowTheTable)
{
    // The name uses the distance within one octave and the sign of the step: 13 leaves 1 and reads
    // "+m2", -14 leaves 2 and reads "-M2". Whole octaves leave 0 and drop the sign, so -12 and -24
    // read "+P1". The tritone has a space between sign and letter.
    const struct { long semitones; const char* name; } cases[] = {
        { 0, "+P1" }, { 12, "+P1" }, { -12, "+P1" }, { -24, "+P1" }, { 1, "+m2" }, { -1, "-m2" },
        { 6, "+ T" }, { -6, "- T" }, { 7, "+P5" }, { -7, "-P5" }, { 11, "+M7" }, { 13, "+m2" }, { -14, "-M2" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (IntervalTrainerView::intervalName (c.semitones), c.name) << c.semitones;
}

TEST_F (IntervalTrainerTest, OctavesEitherWayAndRepeatedNotesReadPlusUnison)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);

    // The steps are +12, -12 and 0. All three share the name "+P1", so the arrow alone tells them
    // apart; its direction comes from the real step, not from the reduced one.
    sing (feed, view, { 60, 72, 60, 60 });

    ASSERT_EQ (view.getStrip().getNumCells(), 4);
    EXPECT_EQ (texts (view, &IntervalTrainerCell::intervalLabel), (std::vector<juce::String> { "", "+P1", "+P1", "+P1" }));
    EXPECT_EQ (view.getStrip().getCell (1)->arrow.getDirection(), ArrowComponent::up);
    EXPECT_EQ (view.getStrip().getCell (2)->arrow.getDirection(), ArrowComponent::down);
    EXPECT_EQ (view.getStrip().getCell (3)->arrow.getDirection(), ArrowComponent::level);

    for (int i = 1; i < 4; ++i)
    {
        const auto text = view.getStrip().getCell (i)->centsLabel.getText();
        EXPECT_TRUE (text.endsWith (cent)) << text;
        // Parsing the number and rebuilding the text must give the same string, which proves the
        // label is a plain integer followed by the cent sign. A "+2", a "-0" or a decimal would
        // not survive the round trip.
        EXPECT_EQ (juce::String (text.dropLastCharacters (1).getIntValue()) + cent, text);
        // getIntValue() stops at the cent sign. The notes are sung in tune, so 3 cents is the room
        // left for the pitch detection.
        EXPECT_LE (std::abs (text.getIntValue()), 3) << text;
    }
}

TEST_F (IntervalTrainerTest, CentsAndColoursJudgeTheNoteByTheInstrumentsInTuneRange)
{
    // E4 sung 30 cents sharp after an in-tune C4: out of tune for the wind (5.5 cents) and the
    // strings (5), in tune for the voice (33).
    const struct { int dampMode; bool sharpInTune; } cases[] = { { 0, false }, { 1, false }, { 2, true } };

    for (const auto& c : cases)
    {
        // Set before the feed and the view are built, so the mode is in force for everything that
        // judges the two notes.
        config().damp_mode = c.dampMode;
        livetuner::LiveFeed feed;
        IntervalTrainerView view;
        view.setSize (800, 300);
        sing (feed, view, { 60, 64.3 });

        ASSERT_EQ (view.getStrip().getNumCells(), 2) << c.dampMode;
        auto& first = *view.getStrip().getCell (0);
        auto& second = *view.getStrip().getCell (1);
        const auto expected = juce::Colour (c.sharpInTune ? IntervalTrainerCell::inTuneColour : IntervalTrainerCell::outOfTuneColour);

        // The first note is in tune under every mode, so its colour must stay the same while the
        // second one's changes: each cell is judged by its own note.
        EXPECT_EQ (textColour (first.nameLabel), juce::Colour (IntervalTrainerCell::inTuneColour)) << c.dampMode;
        EXPECT_EQ (textColour (second.nameLabel), expected) << c.dampMode;
        EXPECT_EQ (textColour (second.intervalLabel), expected) << c.dampMode;
        EXPECT_EQ (textColour (second.centsLabel), expected) << c.dampMode;
        // The step is 4.3 semitones, yet the name is that of 4: the interval goes by the nearest
        // notes, and the remaining 30 cents appear in the cents label and the target's offset.
        EXPECT_EQ (second.intervalLabel.getText(), "+M3");
        EXPECT_NEAR (second.centsLabel.getText().getIntValue(), 30, 4) << second.centsLabel.getText();
        EXPECT_TRUE (second.centsLabel.getText().endsWith (cent));
        EXPECT_NEAR (second.target.pitchOffset, 30.0f, 4.0f);
    }
}

TEST_F (IntervalTrainerTest, AfterClearTheNextNoteIsAFirstCell)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);
    sing (feed, view, { 67, 60 });
    ASSERT_EQ (view.getStrip().getNumCells(), 2);

    // Clear has to empty both sides. If the tuner kept its note events, the next poll could turn
    // them into cells again.
    clickButton (view.getClearButton());
    EXPECT_EQ (view.getStrip().getNumCells(), 0);
    EXPECT_EQ (view.getStrip().getTotalCellsAdded(), 0);
    EXPECT_EQ (feed.getTuner().getNumNoteEvents(), 0);

    // The note held at the clear does not come back: the sung note is the one first cell.
    sing (feed, view, { 64 });
    ASSERT_EQ (view.getStrip().getNumCells(), 1) << describe (view);
    EXPECT_EQ (view.getStrip().getCell (0)->intervalLabel.getText(), "");
    EXPECT_EQ (view.getStrip().getCell (0)->centsLabel.getText(), "");
    EXPECT_FALSE (view.getStrip().getCell (0)->arrow.isVisible());
    EXPECT_EQ (view.getStrip().getLastCell()->nameLabel.getText(), "E4");
    // The total restarts from zero with the clear, so it counts the one new cell and not the two
    // removed ones.
    EXPECT_EQ (view.getStrip().getTotalCellsAdded(), view.getStrip().getNumCells());
}

TEST_F (IntervalTrainerTest, FrozenAddsNoCellsAndUnfreezingResumesFromTheNextNote)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);
    sing (feed, view, { 67 });

    clickButton (view.getFreezeButton());
    EXPECT_TRUE (view.isFrozen());
    EXPECT_EQ (view.getFreezeButton().getButtonText(), "Unfreeze");
    EXPECT_TRUE (view.getFreezeButton().isBlinking());
    // Freezing switches off the event recording in the tuner itself, as well as marking the view
    // as frozen.
    EXPECT_FALSE (feed.getTuner().noteEventsEnabled.get());

    // Audio still reaches the tuner and the view is still polled, so the unchanged cell count
    // comes from the freeze and not from missing input.
    sing (feed, view, { 60, 62 });
    EXPECT_EQ (view.getStrip().getNumCells(), 1) << describe (view);

    clickButton (view.getFreezeButton());
    EXPECT_FALSE (view.isFrozen());
    EXPECT_EQ (view.getFreezeButton().getButtonText(), "Freeze");
    EXPECT_FALSE (view.getFreezeButton().isBlinking());

    sing (feed, view, { 64 });
    EXPECT_TRUE (feed.getTuner().noteEventsEnabled.get());
    ASSERT_EQ (view.getStrip().getNumCells(), 2) << describe (view);   // nothing sung while frozen
    EXPECT_EQ (view.getStrip().getLastCell()->nameLabel.getText(), "E4");
    // From G4 (67) down to E4 (64) is -3, "-m3". The interval is measured from the last cell on
    // the strip; measured from the 62 sung while frozen it would have been "+M2".
    EXPECT_EQ (view.getStrip().getLastCell()->intervalLabel.getText(), "-m3");
    EXPECT_EQ (view.getStrip().getCell (0)->nameLabel.getText(), "G4");
}

TEST_F (IntervalTrainerTest, TheStripKeepsTheNewest128Cells)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);

    for (int i = 0; i < 129; ++i)
    {
        // Neighbouring notes always differ: the sequence starts 60, 68, 62, 70, 64, 67, and its
        // steps are +8, +3, -6 or -11. Every turn of the loop must therefore yield a cell of its
        // own.
        feed.feed (sungnotes::sing ({ 60.0 + (i % 2 == 0 ? 0 : 7) + (i % 5) }, feed.getRate(), 0.5, 0.3));
        view.pollNoteEvents();
    }

    auto& strip = view.getStrip();
    // 129 notes overrun the limit by one, so exactly one cell is dropped. The cell count stops at
    // the limit while the total goes on counting.
    ASSERT_EQ (strip.getNumCells(), IntervalTrainerComponent::maxCells);
    EXPECT_EQ (strip.getTotalCellsAdded(), 129);
    // The first note (C4) is gone: the first kept cell is the second note, G4 + 1.
    EXPECT_EQ (strip.getCell (0)->nameLabel.getText(), QuorAudio::getNoteNameWithOctave (68, 0));
    // The cells lie side by side without gaps, cell i at i * cellWidth. Dropping the oldest must
    // therefore shift the others left, or cell 127 would end beyond the strip.
    EXPECT_EQ (strip.getWidth(), 128 * IntervalTrainerView::cellWidth);
    EXPECT_EQ (strip.getCell (127)->getX(), 127 * IntervalTrainerView::cellWidth);
    // Scrolled to the newest cell, which is shown; the oldest is culled.
    EXPECT_EQ (view.getViewport().getViewPositionX(), strip.getWidth() - view.getViewport().getWidth());
    EXPECT_TRUE (strip.getCell (127)->isShown());
    EXPECT_FALSE (strip.getCell (0)->isShown());
}

//==============================================================================
TEST_F (IntervalTrainerTest, NameFontIs20BelowACellHeightOf150And30From150)
{
    // 149 and 150 pin the exact point of the switch; 100 and 300 show that the size does not
    // change further away from it.
    const struct { int height; float font; } cases[] = { { 100, 20.0f }, { 149, 20.0f }, { 150, 30.0f }, { 300, 30.0f } };

    for (const auto& c : cases)
    {
        IntervalTrainerCell cell (0);
        cell.setSize (100, c.height);
        // The size is set first and the cell shown afterwards, because a hidden cell does no
        // layout and its font would not yet depend on the height.
        cell.setShown (true);
        EXPECT_EQ (cell.nameLabel.getFont().getHeight(), c.font) << c.height;
    }
}

TEST_F (IntervalTrainerTest, LowCellsSqueezeTheIntervalLabelFirst)
{
    // Both labels want 20 pixels at the bottom of the cell, and the interval label is served
    // first. At height 200 they sit at 160 and 180. At 30 the interval label keeps 20 and the
    // cents label gets the remaining 10; at 15 the interval label takes all 15 and the cents label
    // has height 0.
    const struct { int width, height; juce::Rectangle<int> interval, cents; } cases[] = {
        { 100, 30, { 0, 0, 60, 20 }, { 0, 20, 60, 10 } },
        { 100, 15, { 0, 0, 60, 15 }, { 0, 15, 60, 0 } },
        { 100, 40, { 0, 0, 60, 20 }, { 0, 20, 60, 20 } },
        { 100, 200, { 0, 160, 60, 20 }, { 0, 180, 60, 20 } },
        { 60, 200, { 0, 160, 40, 20 }, { 0, 180, 40, 20 } },
    };

    for (const auto& c : cases)
    {
        IntervalTrainerCell cell (0);
        cell.setSize (c.width, c.height);
        cell.setShown (true);
        EXPECT_EQ (cell.intervalLabel.getBounds(), c.interval) << c.width << " x " << c.height;
        EXPECT_EQ (cell.centsLabel.getBounds(), c.cents) << c.width << " x " << c.height;
    }
}

TEST_F (IntervalTrainerTest, TheRowsShareTheCellOneToThreeToTwo)
{
    IntervalTrainerCell cell (0);
    // Of the 300 pixels, 3 x 10 are reserved and 270 are shared as 45, 135 and 90, so the rows are
    // 55, 145 and 100 high. The width of 90 splits 4 : 5 into 40 for the arrow and 50 for the
    // target.
    cell.setSize (90, 300);
    cell.setShown (true);

    // Each row keeps its 10 pixels; the rest is shared 1 : 3 : 2; the arrow and the target 4 : 5.
    EXPECT_EQ (cell.nameLabel.getBounds(), juce::Rectangle<int> (0, 0, 90, 55));
    EXPECT_EQ (cell.arrow.getBounds(), juce::Rectangle<int> (0, 55, 40, 145));
    EXPECT_EQ (cell.target.getBounds(), juce::Rectangle<int> (40, 55, 50, 145));
}

TEST_F (IntervalTrainerTest, ACulledCellDoesNoLayoutUntilShown)
{
    IntervalTrainerCell cell (0);
    cell.setSize (100, 200);
    // A new cell starts hidden, so giving it a size leaves its children with empty bounds.
    EXPECT_TRUE (cell.nameLabel.getBounds().isEmpty());
    EXPECT_TRUE (cell.target.getBounds().isEmpty());

    cell.setShown (true);
    EXPECT_TRUE (cell.isVisible());
    const auto laidOut = cell.target.getBounds();
    EXPECT_FALSE (laidOut.isEmpty());

    cell.setShown (false);
    EXPECT_FALSE (cell.isVisible());
    // Resizing a hidden cell must leave the old bounds in place. They are out of date until the
    // cell is shown again, so setShown (true) has to lay it out anew and not just make it visible.
    cell.setSize (100, 100);
    EXPECT_EQ (cell.target.getBounds(), laidOut);

    cell.setShown (true);
    // At height 100, 70 pixels remain after the three reserved tens. The middle row gets 3/6 of
    // them, 35, plus its own 10.
    EXPECT_EQ (cell.target.getHeight(), 45);
}

TEST_F (IntervalTrainerTest, TheArrowOfAZeroIntervalIsALevelLineWithItsHeadAtTheRightEdge)
{
    // The sign of the interval alone decides. -0.4 is less than half a semitone but still points
    // down, since nothing is rounded first; the level arrow stands for exactly 0.
    const struct { double interval; int direction; } cases[] = { { 0.0, ArrowComponent::level }, { 2.0, ArrowComponent::up }, { -0.4, ArrowComponent::down } };

    for (const auto& c : cases)
    {
        IntervalTrainerCell cell (0);
        cell.setArrowDirection (c.interval);
        EXPECT_EQ (cell.arrow.getDirection(), c.direction) << c.interval;
    }

    ArrowComponent arrow;
    arrow.setSize (40, 60);
    arrow.setDirection (ArrowComponent::level);
    const auto bounds = arrow.getArrowPath().getBounds();
    EXPECT_FLOAT_EQ (bounds.getRight(), 40.0f);
    EXPECT_FLOAT_EQ (bounds.getCentreY(), 28.0f);    // trunc (60 / 2 - 2)

    // The image starts fully transparent, so alpha 0 at a pixel means that nothing was drawn
    // there. The probes at y 10 and 45 lie well above and below the shaft at 28.
    juce::Image image (juce::Image::ARGB, 40, 60, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        arrow.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (15, 28), juce::Colour (0xff808080));   // the grey shaft
    EXPECT_EQ (image.getPixelAt (15, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (15, 45).getAlpha(), 0);

    arrow.setDirection (ArrowComponent::up);
    // In the 60-pixel height the upward arrow must reach into the top third and the downward one
    // into the bottom third. This checks the shape itself and not just the stored direction.
    EXPECT_LT (arrow.getArrowPath().getBounds().getY(), 20.0f);
    arrow.setDirection (ArrowComponent::down);
    EXPECT_GT (arrow.getArrowPath().getBounds().getBottom(), 40.0f);
}

TEST_F (IntervalTrainerTest, ASelectedCellPaintsItsOutline)
{
    IntervalTrainerCell cell (0);
    cell.setSize (100, 200);
    cell.setShown (true);

    // Calls the cell's own paint(), so its child labels, arrow and target are not drawn and cannot
    // hide the outline. The pixel lies within two pixels of the bottom right corner of the 100 x
    // 200 cell, and each call starts from a new transparent image.
    auto paintCorner = [&cell]
    {
        juce::Image image (juce::Image::ARGB, 100, 200, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        cell.paint (g);
        return image.getPixelAt (98, 198);
    };

    EXPECT_EQ (paintCorner().getAlpha(), 0);
    cell.setSelected (true);
    const auto outline = paintCorner();
    EXPECT_EQ (outline.getAlpha(), 0x80);
    // The image stores premultiplied colour. At alpha 0x80 the value 0x33 (51) is kept as about 26
    // and scaled back when read, so it can come back a step or so off; the tolerance covers that
    // rounding.
    EXPECT_NEAR (outline.getRed(), 0x33, 3);
    EXPECT_NEAR (outline.getGreen(), 0x33, 3);
    EXPECT_NEAR (outline.getBlue(), 0x33, 3);
    cell.setSelected (false);
    EXPECT_EQ (paintCorner().getAlpha(), 0);
}

TEST_F (IntervalTrainerTest, PortraitPutsTheButtonsInARowAboveTheStripLandscapeInAColumnBeside)
{
    IntervalTrainerView view;

    // Down the portrait view come 3 pixels of top margin, a button row of 44 and a gap of 1, so
    // the viewport starts at 48. The buttons are inset by 5 within the row, which puts them at y 8
    // with a height of 34.
    view.setSize (300, 600);
    auto& sustain = view.getSustainButton();
    auto& clear = view.getClearButton();
    auto& freeze = view.getFreezeButton();
    EXPECT_EQ (sustain.getY(), clear.getY());
    EXPECT_EQ (clear.getY(), freeze.getY());
    EXPECT_LT (sustain.getRight(), clear.getX());
    EXPECT_LT (clear.getRight(), freeze.getX());
    EXPECT_EQ (sustain.getX(), 5);
    EXPECT_EQ (freeze.getRight(), 295);
    EXPECT_EQ (sustain.getWidth(), 74);
    EXPECT_EQ (sustain.getY(), 3 + 5);
    EXPECT_EQ (sustain.getHeight(), 44 - 10);
    EXPECT_EQ (view.getViewport().getY(), 3 + 44 + 1);
    EXPECT_EQ (view.getViewport().getWidth(), 300);
    EXPECT_EQ (view.getViewport().getBottom(), 600);

    // The same view is resized, and the references taken above are used again: a change of shape
    // moves the existing buttons. The column takes 5 + 74 + 5 = 84 pixels, exactly where the
    // viewport begins.
    view.setSize (800, 300);
    EXPECT_EQ (sustain.getX(), clear.getX());
    EXPECT_EQ (clear.getX(), freeze.getX());
    EXPECT_LT (sustain.getBottom(), clear.getY());
    EXPECT_LT (clear.getBottom(), freeze.getY());
    EXPECT_EQ (sustain.getX(), 5);
    EXPECT_EQ (sustain.getY(), 3 + 5);
    EXPECT_EQ (sustain.getHeight(), 44);
    EXPECT_EQ (freeze.getBottom(), 300 - 5);
    EXPECT_EQ (view.getViewport().getX(), 84);   // the 74-pixel buttons with their margins
    EXPECT_LE (sustain.getRight(), view.getViewport().getX()) << "a button reaches into the strip";
    EXPECT_EQ (view.getViewport().getY(), 3 + 5);
    EXPECT_EQ (view.getViewport().getRight(), 800);

    // The strip is as wide as the viewport: cells that fit are all in view from the first one.
    EXPECT_EQ (view.getStrip().getWidth(), view.getViewport().getWidth());
    EXPECT_EQ (view.getViewport().getViewPositionX(), 0);
}

TEST_F (IntervalTrainerTest, ButtonsCarryTheirTextsColoursAndToggles)
{
    IntervalTrainerView view;
    EXPECT_EQ (view.getSustainButton().getName(), "sustainButton");
    EXPECT_EQ (view.getClearButton().getName(), "clearButton");
    EXPECT_EQ (view.getFreezeButton().getName(), "");
    EXPECT_EQ (view.getSustainButton().getButtonText(), "Sustain");
    EXPECT_EQ (view.getClearButton().getButtonText(), "Clear");
    EXPECT_EQ (view.getFreezeButton().getButtonText(), "Freeze");
    // Sustain and Freeze stay down after a click and hold their state in the toggle. Clear is a
    // single action and keeps none.
    EXPECT_TRUE (view.getSustainButton().getClickingTogglesState());
    EXPECT_FALSE (view.getClearButton().getClickingTogglesState());
    EXPECT_TRUE (view.getFreezeButton().getClickingTogglesState());
    EXPECT_EQ (view.getSustainButton().findColour (juce::TextButton::textColourOnId), juce::Colour (0xff333333));
    EXPECT_EQ (view.getSustainButton().findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xe6d4d6b8));
    EXPECT_EQ (view.getClearButton().findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xe6d4d6b8));
    EXPECT_EQ (view.getFreezeButton().findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff1a6699));
}

TEST_F (IntervalTrainerTest, TheViewPollsOnlyWhileVisible)
{
    livetuner::LiveFeed feed;
    juce::Component parent;
    IntervalTrainerView view;
    // addChildComponent() adds the view without making it visible, unlike addAndMakeVisible(). The
    // parent is never put on the desktop, so isActive() has to follow the view's own visible flag.
    // The parent is declared first so that the view is destroyed before it.
    parent.addChildComponent (view);
    EXPECT_FALSE (view.isActive());

    view.setVisible (true);
    EXPECT_TRUE (view.isActive());
    feed.feed (sungnotes::sing ({ 67 }));
    // pollNoteEvents() is not called here. The cell can only come from the view's own timer, which
    // needs the message loop to run.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return view.getStrip().getNumCells() == 1; }));

    view.setVisible (false);
    EXPECT_FALSE (view.isActive());
    feed.feed (sungnotes::sing ({ 60 }));
    // Gives a timer that was still running the chance to fire and add the second note, which would
    // make the next check fail.
    pagetest::pump (200);
    EXPECT_EQ (view.getStrip().getNumCells(), 1);
}

TEST_F (IntervalTrainerTest, WithoutATunerNothingHappensAndTheBackgroundIsPainted)
{
    IntervalTrainerView view;
    view.setSize (400, 200);
    // No LiveFeed exists in this test, so the poll finds no tuner and must return without touching
    // the strip.
    view.pollNoteEvents();
    EXPECT_EQ (view.getStrip().getNumCells(), 0);

    auto image = view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
    // At 400 x 200 the view is in its landscape layout. y 1 lies in the 3-pixel band above the
    // buttons and the viewport; (200, 150) lies inside the viewport, where the empty strip shows
    // its darker background.
    EXPECT_EQ (image.getPixelAt (200, 1), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (image.getPixelAt (200, 150), juce::Colour (0xff0f0f0f));
}

TEST_F (IntervalTrainerTest, HostileInputsGiveFiniteCellsAndAPaint)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0 };

    for (double rate : rates)
    {
        const int n = (int) rate * 3;
        juce::AudioBuffer<float> square (1, n), dc (1, n);
        for (int i = 0; i < n; ++i)
        {
            // The half period is cut to whole samples: at 44100 it is 50.1, so 50, and the square
            // wave runs at 441 Hz.
            square.setSample (0, i, (i / (int) (rate / 440.0 / 2.0)) % 2 == 0 ? 1.0f : -1.0f);
            // A 220 Hz sine of amplitude 0.2 on an offset of 0.3 stays between 0.1 and 0.5, so the
            // signal never crosses zero.
            dc.setSample (0, i, 0.3f + 0.2f * (float) std::sin (i * juce::MathConstants<double>::twoPi * 220.0 / rate));
        }

        const juce::AudioBuffer<float> signals[] = {
            zvtest::TestSignals::silence (n), zvtest::TestSignals::noise (n, 1.0f), square, dc,
            zvtest::TestSignals::sine (41.0, rate, n), zvtest::TestSignals::sine (4000.0, rate, n),
            sungnotes::sing ({ 60, 30, 110 }, rate),
        };

        for (const auto& signal : signals)
        {
            // A new feed and view for each signal, so no state left by one signal can hide or
            // cause a failure in the next.
            livetuner::LiveFeed feed (rate);
            IntervalTrainerView view;
            view.setSize (600, 300);
            feed.feed (signal);
            view.pollNoteEvents();
            feed.feed (signal);   // the newest note moving
            view.pollNoteEvents();

            for (int i = 0; i < view.getStrip().getNumCells(); ++i)
            {
                auto& cell = *view.getStrip().getCell (i);
                EXPECT_TRUE (std::isfinite (cell.target.pitchOffset)) << rate;
                EXPECT_TRUE (std::isfinite (cell.target.onsetOffset)) << rate;
                EXPECT_TRUE (std::isfinite (cell.target.inTuneProgress)) << rate;
                // An "n" in any case catches both "nan" and "inf", the texts a non-finite number
                // could turn into; a proper label holds digits, a minus sign and the cent sign.
                EXPECT_FALSE (cell.centsLabel.getText().containsIgnoreCase ("n")) << cell.centsLabel.getText();
            }

            juce::Image image (juce::Image::ARGB, 600, 300, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            // Draws the view with all its children. No pixel is checked: the test is that painting
            // finishes with whatever values these signals produced.
            view.paintEntireComponent (g, true);
        }
    }
}

//==============================================================================
namespace
{
/** A real controller (no device) behind the trainer shown in a real window, with cells sung
    into the live tuner. */
class IntervalTrainerTouchTest : public tonetest::ControllerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first so that the controller exists before the view is built. The
        // window comes last, when the cells are already there.
        ControllerFixture::SetUp();
        feed = std::make_unique<livetuner::LiveFeed>();
        view = std::make_unique<IntervalTrainerView>();
        view->setSize (800, 300);
        for (double n : { 67.0, 60.0, 64.0, 60.0, 59.0 })
        {
            feed->feed (sungnotes::sing ({ n }));
            view->pollNoteEvents();
        }
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use cells 0 to
        // 4 without checking the count again. TearDown still runs, and resetting an empty pointer
        // is harmless.
        ASSERT_EQ (strip().getNumCells(), 5);
        window = std::make_unique<pagetest::TestWindow> (*view);
    }

    void TearDown() override
    {
        // Reverse order of creation: the window shows the view and the view reads the feed's
        // tuner, so each goes before what it depends on, and the controller goes last.
        window.reset();
        view.reset();
        feed.reset();
        ControllerFixture::TearDown();
    }

    IntervalTrainerComponent& strip()  { return view->getStrip(); }
    IntervalTrainerCell& cell (int i)  { return *strip().getCell (i); }
    // Asks by note number, not by cell. Cells 1 and 3 are both C4, so playing (1) and playing (3)
    // give the same answer, and a test cannot use them to tell these two cells apart.
    bool playing (int i)               { return bridge->isNotePlaying ((float) cell (i).getNoteNumber()); }
    bool recording()                   { return feed->getTuner().noteEventsEnabled.get(); }
    juce::Point<float> centreOf (int i) { return window->pointOf (cell (i)); }

    /** A press at a point, after the pointer has moved there. */
    void pressAt (juce::Point<float> p)
    {
        window->send (p, {});
        window->pressAt (p);
    }

    void tapCell (int i)
    {
        pressAt (centreOf (i));
        window->releaseAt (centreOf (i));
        // Runs the messages posted by the press and the release, so callers see the state after
        // the whole tap.
        pagetest::pump (10);
    }

    std::unique_ptr<livetuner::LiveFeed> feed;
    std::unique_ptr<IntervalTrainerView> view;
    std::unique_ptr<pagetest::TestWindow> window;
};
} // namespace

TEST_F (IntervalTrainerTouchTest, PressingPlaysTheCellMovingACellWidthPlaysTheNext)
{
    const auto p = centreOf (1);
    pressAt (p);
    EXPECT_EQ (strip().getSelectedCell(), &cell (1));
    EXPECT_TRUE (cell (1).isSelected());
    EXPECT_TRUE (playing (1));
    EXPECT_FALSE (recording());

    window->dragTo (p + juce::Point<float> (30.0f, 5.0f));   // less than the rest of the cell
    EXPECT_EQ (strip().getSelectedCell(), &cell (1));
    EXPECT_TRUE (playing (1));

    // A full cell width from the centre of cell 1 is the centre of cell 2. The old note must stop
    // as the new one starts, so a drag sounds one cell at a time.
    window->dragTo (p + juce::Point<float> ((float) IntervalTrainerView::cellWidth, 0.0f));
    EXPECT_EQ (strip().getSelectedCell(), &cell (2));
    EXPECT_FALSE (cell (1).isSelected());
    EXPECT_TRUE (cell (2).isSelected());
    EXPECT_TRUE (playing (2));
    EXPECT_FALSE (playing (1));

    // Back left of the pressed cell (the drag may leave the viewport).
    window->dragTo (p - juce::Point<float> ((float) IntervalTrainerView::cellWidth, 0.0f));
    EXPECT_EQ (strip().getSelectedCell(), &cell (0));
    EXPECT_TRUE (playing (0));
    EXPECT_FALSE (playing (2));

    // The pointer is let go over cell 1, but the note to stop is that of cell 0, the last one the
    // drag selected.
    window->releaseAt (p);
    EXPECT_FALSE (playing (0));
    EXPECT_FALSE (cell (0).isSelected());
}

TEST_F (IntervalTrainerTouchTest, ReleaseWithoutSustainStopsTheNoteAndRecordingResumesLater)
{
    pressAt (centreOf (3));
    EXPECT_TRUE (playing (3));
    EXPECT_FALSE (recording());

    window->releaseAt (centreOf (3));
    EXPECT_FALSE (playing (3));
    EXPECT_FALSE (cell (3).isSelected());
    EXPECT_FALSE (recording());   // not before 1.5 s

    // Returns as soon as recording is back on; the 10000 is just the limit for a slow machine.
    EXPECT_TRUE (zvtest::pumpUntil ([this] { return recording(); }, 10000));
}

TEST_F (IntervalTrainerTouchTest, ASecondTapOnASustainedNoteSilencesIt)
{
    window->click (view->getSustainButton());
    ASSERT_TRUE (view->getSustainButton().getToggleState());
    // The click has to reach the bridge as well as the button. With sustain on, the release in
    // tapCell() leaves the note sounding and the cell selected, which is what gives the second tap
    // something to silence.
    ASSERT_TRUE (bridge->isSustainOn());

    tapCell (2);
    EXPECT_TRUE (playing (2));
    EXPECT_TRUE (cell (2).isSelected());

    tapCell (2);
    EXPECT_FALSE (playing (2));
    EXPECT_FALSE (cell (2).isSelected());

    tapCell (2);   // and a third plays it again
    EXPECT_TRUE (playing (2));

    // Switching sustain off ends the note it was holding and removes the cell's selection, without
    // another touch on the cell.
    window->click (view->getSustainButton());
    EXPECT_FALSE (bridge->isSustainOn());
    EXPECT_FALSE (cell (2).isSelected());
    EXPECT_FALSE (playing (2));
}

TEST_F (IntervalTrainerTouchTest, APressOutsideAnyCellDeselects)
{
    tapCell (2);
    // After a tap without sustain the cell's own isSelected() is already false, yet the strip
    // still returns it from getSelectedCell(). It takes a press outside to reset that pointer to
    // null.
    ASSERT_NE (strip().getSelectedCell(), nullptr);

    // Beyond the last cell, on the strip itself.
    pressAt (window->getWindow().getLocalPoint (&strip(), juce::Point<float> (700.0f, 100.0f)));
    EXPECT_EQ (strip().getSelectedCell(), nullptr);
    window->releaseAt (window->getWindow().getLocalPoint (&strip(), juce::Point<float> (700.0f, 100.0f)));

    // A cell's name label counts as outside too.
    tapCell (1);
    ASSERT_NE (strip().getSelectedCell(), nullptr);
    pressAt (window->pointOf (cell (1).nameLabel));
    EXPECT_EQ (strip().getSelectedCell(), nullptr);
    window->releaseAt (window->pointOf (cell (1).nameLabel));
}

TEST_F (IntervalTrainerTouchTest, WhileFrozenRecordingStaysOffAfterATouch)
{
    window->click (view->getFreezeButton());
    ASSERT_TRUE (view->isFrozen());
    EXPECT_FALSE (recording());

    tapCell (1);
    // Longer than the 1.5 s after which a release would otherwise turn recording back on, so a
    // resume that ignored the freeze would show up here.
    pagetest::pump (2500);
    EXPECT_FALSE (recording());

    window->click (view->getFreezeButton());
    // Unfreezing turns recording on at once, with no waiting time as after a touch.
    EXPECT_TRUE (recording());
}

TEST_F (IntervalTrainerTouchTest, HidingTheViewStopsEveryTone)
{
    window->click (view->getSustainButton());
    // With sustain on, these notes outlast their taps, so hiding the view has to stop notes that
    // no release will end. The check follows directly, without pumping messages.
    tapCell (1);
    tapCell (4);
    EXPECT_TRUE (playing (4));

    view->setVisible (false);
    EXPECT_TRUE (activeNotes().empty());
}

TEST_F (IntervalTrainerTest, WithoutAControllerTouchesSelectAndPlayNothing)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);
    sing (feed, view, { 67, 60, 64 });
    ASSERT_EQ (view.getStrip().getNumCells(), 3);

    // The strip is as wide as the view, so the first cell lies partly left of the viewport.
    pagetest::TestWindow window (view);
    const auto p = window.pointOf (*view.getStrip().getCell (1));
    window.send (p, {});
    window.pressAt (p);
    EXPECT_TRUE (view.getStrip().getCell (1)->isSelected());
    // Selection has to work without a controller: the drag moves it to the next cell and the
    // release clears it, just as when notes sound.
    window.dragTo (p + juce::Point<float> (100.0f, 0.0f));
    EXPECT_TRUE (view.getStrip().getCell (2)->isSelected());
    window.releaseAt (p);
    EXPECT_FALSE (view.getStrip().getCell (2)->isSelected());
}

TEST_F (IntervalTrainerTest, TheNewestCellFollowsItsNoteWhileItLasts)
{
    livetuner::LiveFeed feed;
    IntervalTrainerView view;
    view.setSize (800, 300);

    // One unbroken tone that starts on C4 and settles 25 cents sharp.
    const double rate = feed.getRate();
    const int first = (int) (0.6 * rate), second = (int) (1.5 * rate);
    juce::AudioBuffer<float> tone (1, first + second);
    double phase = 0.0;
    for (int i = 0; i < tone.getNumSamples(); ++i)
    {
        // Adding up the phase keeps the wave continuous where the pitch changes from 60 to 60.25.
        // Computing it from the sample index and the new frequency would cause a jump there, which
        // could pass for the start of a second note.
        phase += juce::MathConstants<double>::twoPi * sungnotes::frequencyOf (i < first ? 60.0 : 60.25) / rate;
        tone.setSample (0, i, (float) (0.3 * (std::sin (phase) + 0.25 * std::sin (2.0 * phase) + 0.1 * std::sin (3.0 * phase))));
    }

    // This buffer refers to the tone's samples without copying them, so the tone must outlive the
    // call. The second call below continues at sample first, and the feed gets the tone without a
    // gap.
    feed.feed (juce::AudioBuffer<float> (tone.getArrayOfWritePointers(), 1, first));
    view.pollNoteEvents();
    ASSERT_EQ (view.getStrip().getNumCells(), 1);
    // The reference is used again after the second poll, so the cell has to be updated in place
    // and not replaced by a new one.
    auto& cell = *view.getStrip().getCell (0);
    EXPECT_NEAR (cell.target.pitchOffset, 0.0f, 4.0f);
    const auto name = cell.nameLabel.getText();

    feed.feed (juce::AudioBuffer<float> (tone.getArrayOfWritePointers(), 1, first, second));
    view.pollNoteEvents();
    ASSERT_EQ (view.getStrip().getNumCells(), 1);
    EXPECT_NEAR (cell.target.pitchOffset, 25.0f, 6.0f);
    // 60.25 still rounds to 60. The change of pitch shows in the offset, while the note number and
    // the name stay as they were.
    EXPECT_EQ (cell.target.noteNumber, 60);
    EXPECT_EQ (cell.nameLabel.getText(), name);
    EXPECT_GE (cell.target.inTuneProgress, 0.0f);
    EXPECT_LE (cell.target.inTuneProgress, 1.0f);
}

TEST_F (IntervalTrainerTest, JapaneseNoteNamesUseTheEmbeddedCjkFont)
{
    const struct { int system; bool cjk; } cases[] = { { 0, false }, { 17, true } };

    for (const auto& c : cases)
    {
        // Set before the cell is built, so the cell is created under the system being tested.
        QuorAudio::setCurrentNamingSystem (c.system);
        IntervalTrainerCell cell (0);
        cell.setSize (100, 200);
        cell.setShown (true);
        // The comparison is itself compared with the expected flag, so system 0 fails if it uses
        // the CJK typeface, just as 17 fails if it does not.
        EXPECT_EQ (cell.nameLabel.getFont().getTypefaceName() == makeCjkFont().getTypefaceName(), c.cjk) << c.system;
        EXPECT_EQ (cell.nameLabel.getFont().getHeight(), 30.0f) << c.system;
    }

    // TearDown restores just the config, so without this line the Japanese names would carry over
    // into tests of other fixtures in the same process.
    QuorAudio::setCurrentNamingSystem (0);
}
