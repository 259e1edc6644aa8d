// The bar face: zone widths per mode and range, the zone's look inside and outside the range,
// the indicator's place and width, the note labels, and pressing to sound, sustain and silence
// a note through the tone slots (a recording target stands in for the controller).

#include "SmallWidgetsTestSupport.h"
#include "WidgetTestSupport.h"

#include "audio/pitch/NoteNaming.h"
#include "widgets/PitchTunerBar.h"

#include <limits>
#include <memory>
#include <vector>

using smallwidgets_test::FreshAppState;
using smallwidgets_test::pump;

namespace
{
    /** Records every tone-slot call; gives out slots 5, 6, 7... (or -1 when full). */
    struct RecordingToneSlots final : ToneSlotTarget
    {
        // Fields stand in the order of startTone's parameters, because the recording below fills
        // them by position.
        struct Start { float note, level; int slot; bool releaseLatch; int slotLimit; bool fromSequencer; };
        struct Stop { int slot; bool keepKeyboard; };

        int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer) override
        {
            // The call is recorded before the slot is decided, so a refused start still counts in
            // starts.
            starts.push_back ({ note, level, slot, releaseLatch, slotLimit, fromSequencer });
            // A refusal returns -1 and leaves nextSlot alone; otherwise the first start gets 5,
            // the second 6.
            return full ? -1 : nextSlot++;
        }

        void stopToneSlot (int slot, bool keepKeyboard) override  { stops.push_back ({ slot, keepKeyboard }); }

        std::vector<Start> starts;
        std::vector<Stop> stops;
        int nextSlot = 5;
        bool full = false;
    };

    // Members are destroyed in reverse order, so the bar goes before slots and state. That order
    // matters because a bar that still holds a tone calls stopToneSlot on its target from its
    // destructor.
    struct TunerBar : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        FreshAppState state;
        RecordingToneSlots slots;
        // Held by pointer so that a test can destroy the bar early and look at what reached slots.
        std::unique_ptr<PitchTunerBar> bar = std::make_unique<PitchTunerBar> (ViewContext::program());

        TunerBar()
        {
            bar->toneTarget = &slots;
            // At 400 by 60 the centre is x = 200 and each half is 200 pixels wide, which the
            // expected positions below rely on.
            bar->setSize (400, 60);
            bar->applyRangeSettings (state.config(), 0);
        }

        // Idle is cleared first, since an idle bar hides its indicator and ignores the offset when
        // it colours the zone.
        void show (float cents)
        {
            bar->setIdle (false);
            bar->setPitchOffset (cents);
        }

        juce::Rectangle<float> indicatorBox()  { return bar->getIndicator().getRectangle().getBoundingBox(); }
        juce::Colour zoneFill()                { return bar->getInTuneZone().getFill().colour; }
    };

    /** A bar in a real window, pressed through the window's peer. */
    struct PressedBar : TunerBar
    {
        // As a member of the derived fixture, the window is built after the bar has its target,
        // size and range, and is destroyed before the bar.
        smallwidgets_test::TestWindow window { *bar, 400, 60 };

        void press()    { window.mouse ({ 200.0f, 30.0f }, true); }
        void release()  { window.mouse ({ 200.0f, 30.0f }, false); }
    };
}

TEST_F (TunerBar, TheInTuneZoneWidthFollowsTheModeAndRange)
{
    // The width is a fraction of half the bar: the in-tune range in cents divided by the cents at
    // the bar's end. Mode 0 with range 0 gives 5.5 / 20 = 0.275.
    struct Case { int mode; int range; float farCents; float width; };
    const Case cases[] = {
        { 0, 0, 20.0f, 5.5f / 20.0f }, { 0, 1, 20.0f, 3.5f / 20.0f }, { 0, 2, 16.0f, 1.5f / 16.0f }, { 0, 3, 30.0f, 7.5f / 30.0f },
        { 1, 0, 30.0f, 5.0f / 30.0f }, { 1, 3, 40.0f, 10.0f / 40.0f },
        { 2, 1, 40.0f, 25.0f / 40.0f }, { 2, 2, 30.0f, 16.0f / 30.0f }, { 2, 3, 48.0f, 40.0f / 48.0f },
    };

    for (const auto& c : cases)
    {
        auto& config = state.config();
        // All three settings get the same range, so the row holds whichever of them the mode
        // reads.
        config.skill_mode = config.skill_mode_string = config.skill_mode_voice = c.range;
        bar->applyRangeSettings (config, c.mode);

        // displayMode follows the range setting, not the mode passed as the second argument.
        EXPECT_EQ (bar->displayMode, c.range);
        EXPECT_NEAR (bar->inTuneWidth, c.width, 1e-6f) << c.mode << "/" << c.range;
        EXPECT_EQ (bar->getLegend().outerCents, c.farCents);
        EXPECT_EQ (bar->getLegend().innerCents, 0.0f);

        // The zone is centred: a width of 0.275 reaches 55 pixels to each side of 200, so it
        // starts at 145 and is 110 wide. One pixel stays free above and below, which leaves 58 of
        // 60.
        const auto zone = bar->getInTuneRect();
        EXPECT_NEAR (zone.getX(), 200.0f - c.width * 200.0f, 1e-3f);
        EXPECT_NEAR (zone.getWidth(), c.width * 400.0f, 1e-3f);
        EXPECT_EQ (zone.getY(), 1.0f);
        EXPECT_EQ (zone.getHeight(), 58.0f);
        const auto drawn = bar->getInTuneZone().getRectangle().getBoundingBox();
        EXPECT_NEAR (drawn.getX(), zone.getX(), 1e-3f);
        EXPECT_NEAR (drawn.getRight(), zone.getRight(), 1e-3f);
    }

    // A new size moves the zone with it.
    bar->setSize (200, 40);
    // The fraction is still 40 / 48 from the last case, so 200 pixels give a zone of about 166.7
    // without applying the range again.
    EXPECT_NEAR (bar->getInTuneRect().getWidth(), 200.0f * bar->inTuneWidth, 1e-3f);
}

TEST_F (TunerBar, TheZoneLightsInsideTheRangeAndDimsBeyondTheFaceThreshold)
{
    // Inside the range the opacity falls in steps as the error grows, 0.95, 0.625, then 0.35,
    // whatever the sign. Outside it is 0.5, which is more than the dimmest lit step, so opacity
    // alone does not tell lit from unlit; the fill colour does.
    struct Case { int range; float cents; bool lit; float alpha; };
    const Case cases[] = {
        { 0, 0.3f, true, 0.95f }, { 0, -0.5f, true, 0.95f }, { 0, 2.0f, true, 0.625f },
        { 0, 3.1f, true, 0.35f },
        { 0, 5.5f, true, 0.35f },    // exactly at the range: still inside the zone
        { 0, -5.5f, true, 0.35f },
        { 0, 5.6f, false, 0.5f },
        { 2, 1.0f, true, 0.625f },   // Ultra-Fine dims beyond its own 1.05
        { 2, 1.2f, true, 0.35f }, { 2, 1.6f, false, 0.5f },
    };

    for (const auto& c : cases)
    {
        state.config().skill_mode = c.range;
        bar->applyRangeSettings (state.config(), 0);
        show (c.cents);

        EXPECT_FLOAT_EQ (bar->getInTuneZoneOpacity(), c.alpha) << c.range << " " << c.cents;
        // indicatorColour depends on the error, so it is read after show() has set the offset for
        // this row. An unlit zone takes the panel colour instead.
        const auto expected = (c.lit ? bar->indicatorColour : bar->panelColour).withMultipliedAlpha (c.alpha);
        EXPECT_EQ (zoneFill(), expected) << c.range << " " << c.cents;
        if (! c.lit)
        {
            EXPECT_EQ (bar->getInTuneZone().getStrokeFill().colour, bar->zoneStrokeColour.withMultipliedAlpha (0.5f));
        }
    }

    // Green only up to a quarter of the far threshold.
    state.config().skill_mode = 0;
    bar->applyRangeSettings (state.config(), 0);
    show (5.0f);
    EXPECT_EQ (zoneFill().withAlpha (1.0f), juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.0f, 1.0f));

    // The offset of 5 cents is still set, but idle overrides it: the zone gets the plain panel
    // colour with no opacity factor. Leaving idle must bring the label back to full strength.
    bar->setIdle (true);
    EXPECT_EQ (zoneFill(), bar->panelColour);
    EXPECT_EQ (bar->getInTuneZone().getStrokeFill().colour, bar->dimStrokeColour);
    EXPECT_FALSE (bar->getIndicator().isVisible());
    EXPECT_EQ (bar->getNoteLabel().findColour (juce::Label::textColourId), bar->labelColour.withMultipliedAlpha (0.4f));
    bar->setIdle (false);
    EXPECT_EQ (bar->getNoteLabel().findColour (juce::Label::textColourId), bar->labelColour);
}

TEST_F (TunerBar, TheIndicatorMovesByTheErrorStopsAtTheEndsAndDoublesBeyondTheFarThreshold)
{
    // 0.035 * 400 is 14, below the cap of 16, so the plain indicator is 14 pixels wide here.
    const float base = juce::jmin (0.035f * 400.0f, 16.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // The centre is 200 + cents / 20 * 200, held back so that the whole indicator stays on the
    // bar. At 20 cents that would be 400, so it stops at 393; at 40 the width doubles to 28 and
    // the centre stops at 386. Exactly 20 does not double yet.
    struct Case { float cents; float centreX; float width; bool sharpSign; };
    const Case cases[] = {
        { 10.0f, 300.0f, base, true },          // half the far threshold: half way to the right end
        { -10.0f, 100.0f, base, false },
        { 0.0f, 200.0f, base, false },          // exact counts as flat
        { 20.0f, 400.0f - base / 2.0f, base, true },
        { 40.0f, 400.0f - base, 2.0f * base, true },
        { -300.0f, base, 2.0f * base, false },
        { nan, 200.0f, base, false },           // non-finite offsets count as exact
    };

    for (const auto& c : cases)
    {
        show (c.cents);
        const auto box = indicatorBox();
        EXPECT_NEAR (box.getCentreX(), c.centreX, 1e-3f) << c.cents;
        EXPECT_NEAR (box.getWidth(), c.width, 1e-3f) << c.cents;
        // The top edge is 9 pixels down and does not depend on the error.
        EXPECT_EQ (box.getY(), 0.15f * 60.0f);
        EXPECT_TRUE (bar->getIndicator().isVisible());
        EXPECT_EQ (bar->getSharpImage().isVisible(), c.sharpSign) << c.cents;
        EXPECT_EQ (bar->getFlatImage().isVisible(), ! c.sharpSign) << c.cents;
    }

    // The onset indicator keeps the plain width and its own side.
    bar->setSecondaryPitchOffset (-40.0f, 0.0f, 1.0f);
    bar->updateLayout();
    const auto onset = bar->getOnsetIndicator().getRectangle().getBoundingBox();
    EXPECT_NEAR (onset.getX(), 0.0f, 1e-3f);
    EXPECT_NEAR (onset.getWidth(), base, 1e-3f);
    EXPECT_EQ (bar->getOnsetIndicator().getStrokeFill().colour, bar->onsetColour.withMultipliedAlpha (0.9f));

    // showOnsets is a plain member, so the change shows only once updateLayout has run.
    bar->showOnsets = false;
    bar->updateLayout();
    EXPECT_FALSE (bar->getOnsetIndicator().isVisible());

    // Sharp and flat colours differ for the same error value.
    show (12.0f);
    // This is a copy, so the second show() cannot change the value it is compared with.
    const auto sharp = bar->indicatorColour;
    show (-12.0f);
    EXPECT_NE (bar->indicatorColour, sharp);
    EXPECT_EQ (bar->getIndicator().getFill().colour, bar->indicatorColour.withMultipliedAlpha (0.85f));
}

TEST_F (TunerBar, TheNoteLabelsShowNameAccidentalAndOctave)
{
    // The octave is note / 12 - 1 in whole numbers: 69 gives 5 - 1 = 4 and 127 gives 10 - 1 = 9.
    // 59 and 61 lie on either side of the C at 60, where the octave changes.
    struct Case { int note; const char* octave; };
    for (const auto& c : { Case { 69, "4" }, Case { 61, "4" }, Case { 59, "3" }, Case { 12, "0" }, Case { 127, "9" } })
    {
        bar->setNote (c.note);
        // The name is split over two labels, and joined again they must give the full name with
        // nothing lost or doubled.
        EXPECT_EQ (bar->getNoteLabel().getText() + bar->getAccidentalLabel().getText(),
                   QuorAudio::getNoteNameInCurrentSystem (c.note, true, 0));
        EXPECT_EQ (bar->getOctaveLabel().getText(), c.octave);
    }
    // Note 61 is spelled as a flattened D here, not as a sharpened C.
    bar->setNote (61);
    EXPECT_EQ (bar->getNoteLabel().getText(), "D");
    EXPECT_EQ (bar->getAccidentalLabel().getText(), juce::String::fromUTF8 ("♭"));

    show (3.0f);
    EXPECT_TRUE (bar->getNoteLabel().isVisible());
    // One switch hides both the name and the octave.
    bar->showNoteLabels = false;
    bar->updateLayout();
    EXPECT_FALSE (bar->getNoteLabel().isVisible());
    EXPECT_FALSE (bar->getOctaveLabel().isVisible());
}

TEST_F (PressedBar, AShortPressSoundsTheNoteWhileHeld)
{
    bar->setNote (64);
    press();
    ASSERT_EQ (slots.starts.size(), 1u);
    const auto& s = slots.starts[0];
    EXPECT_EQ (s.note, 64.0f);
    EXPECT_EQ (s.level, 1.0f);
    EXPECT_EQ (s.slot, -1);
    EXPECT_FALSE (s.releaseLatch);
    EXPECT_EQ (s.slotLimit, 29);
    EXPECT_FALSE (s.fromSequencer);
    // The handle is the slot the target returned, not the -1 that was passed in. It is an
    // optional, so an empty one would fail this comparison too.
    EXPECT_EQ (bar->toneHandle, 5);
    EXPECT_TRUE (bar->getHintLabel().isVisible());
    EXPECT_EQ (bar->getHintLabel().getText(), "Long press to sustain");

    // The sounding bar is filled mid grey.
    EXPECT_EQ (widgettest::paintToImage (*bar).getPixelAt (385, 4), juce::Colour (128, 128, 128));

    // Half a second is too short to sustain; a hold of 1000 ms is enough in the last test of this
    // group.
    pump (500);
    release();
    ASSERT_EQ (slots.stops.size(), 1u);
    EXPECT_EQ (slots.stops[0].slot, 5);
    EXPECT_FALSE (slots.stops[0].keepKeyboard);
    EXPECT_FALSE (bar->toneHandle.has_value());
    EXPECT_FALSE (bar->getHintLabel().isVisible());
    EXPECT_EQ (widgettest::paintToImage (*bar).getPixelAt (385, 4).getAlpha(), 0);
}

TEST_F (PressedBar, ALongPressKeepsTheNoteAndTheNextPressSilencesIt)
{
    bar->setNote (57);
    press();
    // Pumping keeps the message loop running so that the long-press timer can fire. The note is
    // sustained while the button is still down, and the release then sends no stop.
    pump (1300);
    EXPECT_TRUE (bar->sustained);
    release();
    EXPECT_TRUE (slots.stops.empty());
    EXPECT_EQ (bar->toneHandle, 5);
    EXPECT_TRUE (bar->getHintLabel().isVisible());
    EXPECT_EQ (bar->getHintLabel().getText(), "Tap to silence note");

    // The silencing press starts nothing.
    press();
    // The stop comes with the press itself, before the release, and the release adds no second
    // one.
    ASSERT_EQ (slots.stops.size(), 1u);
    EXPECT_EQ (slots.stops[0].slot, 5);
    EXPECT_FALSE (bar->toneHandle.has_value());
    release();
    EXPECT_EQ (slots.starts.size(), 1u);
    EXPECT_EQ (slots.stops.size(), 1u);
    EXPECT_FALSE (bar->getHintLabel().isVisible());

    // Holding the silencing press does not sustain nothing: the next press sounds again.
    bar->setNote (60);
    press();
    pump (1300);
    release();
    press();
    pump (1300);
    release();
    press();
    release();
    EXPECT_EQ (slots.starts.size(), 3u);
}

TEST_F (PressedBar, WithoutANoteOrAFreeSlotAPressSoundsNothing)
{
    // No note has been set yet, so the target is not even asked.
    press();
    release();
    EXPECT_TRUE (slots.starts.empty());
    EXPECT_FALSE (bar->getHintLabel().isVisible());

    bar->setNote (62);
    slots.full = true;
    press();
    // The bar did ask, but the -1 it got back is not kept as a handle. The release therefore has
    // nothing to stop and never passes -1 to stopToneSlot.
    EXPECT_EQ (slots.starts.size(), 1u);
    EXPECT_FALSE (bar->toneHandle.has_value());
    EXPECT_FALSE (bar->getHintLabel().isVisible());
    release();
    EXPECT_TRUE (slots.stops.empty());
}

TEST_F (TunerBar, ABarThatGoesAwayStopsTheToneItStarted)
{
    bar->setNote (65);
    const auto event = smallwidgets_test::mouseAt (*bar, juce::Point<int> (200, 30));
    // The bar's clock reads this variable, so the test can complete a long press without waiting.
    juce::int64 now = 0;
    bar->clock = [&now] { return now; };
    bar->mouseDown (event);
    // The time moves on before the timer callback is called by hand, so the callback finds a hold
    // of 1000 ms.
    now += 1000;
    bar->timerCallback (bar->longPressTimerId);
    bar->mouseUp (event);
    ASSERT_TRUE (bar->sustained);

    // The release left the note sounding, so the stop recorded here can only come from the bar's
    // destruction.
    bar.reset();
    ASSERT_EQ (slots.stops.size(), 1u);
    EXPECT_EQ (slots.stops[0].slot, 5);
    EXPECT_FALSE (slots.stops[0].keepKeyboard);

    // A silent bar stops nothing.
    PitchTunerBar silent { ViewContext::program() };
    silent.toneTarget = &slots;
    slots.stops.clear();
    {
        // The inner block destroys this bar before the check. It was never pressed, so it holds no
        // handle.
        PitchTunerBar other { ViewContext::program() };
        other.toneTarget = &slots;
    }
    EXPECT_TRUE (slots.stops.empty());
}
