// The pitch wheel: segments by angle, the octave choice, presses, drags and releases of
// several touches sounding through the controller's tone slots, the labels and the painting.

#include "ToneControlsTestSupport.h"

#include "audio/sound/synth/PatchConfig.h"
#include "pages/tonegen/ToneWheel.h"

#include <cmath>

namespace
{
    class ToneWheelTest : public tonetest::ControllerFixture
    {
    protected:
        /** A point on the ring at degrees clockwise from 12 o'clock. */
        juce::Point<float> ringAt (float degrees, float radiusShare = 0.4f) const
        {
            const float r = radiusShare * (float) wheel.getWidth();
            const float a = juce::degreesToRadians (degrees);
            return { (float) (wheel.getWidth() / 2) + r * std::sin (a), (float) (wheel.getHeight() / 2) - r * std::cos (a) };
        }

        juce::Point<float> segmentCentre (int segment) const { return ringAt (30.0f * (float) segment); }

        struct Recorder : ToneWheelListener
        {
            std::vector<juce::String> calls;
            void toneWheelOctaveChanged (int o) override { calls.push_back ("octave " + juce::String (o)); }
            void toneWheelNoteStarted (int v) override   { calls.push_back ("started " + juce::String (v)); }
            void toneWheelTouchBegan() override          { calls.push_back ("began"); }
            void toneWheelTouchEnded() override          { calls.push_back ("ended"); }
        };

        ToneWheel wheel { ViewContext::program() };
    };
}

TEST_F (ToneWheelTest, SegmentsByAngle)
{
    struct Case { float degrees; int segment; };
    const Case cases[] { { 0.0f, 0 }, { 14.0f, 0 }, { 16.0f, 1 }, { 90.0f, 3 }, { 180.0f, 6 },
                         { 270.0f, 9 }, { 344.0f, 11 }, { 346.0f, 0 }, { 225.0f, 8 } };

    for (auto c : cases)
        EXPECT_EQ (wheel.segmentAt (ringAt (c.degrees)), c.segment) << c.degrees << " degrees";

    // Only points inside the circle belong to the wheel.
    EXPECT_TRUE (wheel.hitTest (319, 1));
    EXPECT_FALSE (wheel.hitTest (5, 5));
}

TEST_F (ToneWheelTest, OctaveChoiceTakesTheNearestNoteAndPrefersARisingFifth)
{
    struct Case { const char* name; int last; int segment; float expected; };
    const Case cases[] {
        { "C4 then G: rising fifth G4, not the nearer G3", 60, 7, 67.0f },
        { "C4 then F: F4 five up beats F3 seven down",     60, 5, 65.0f },
        { "C4 then F sharp: a tie stays in the octave",    60, 6, 66.0f },
        { "C4 then B: B3 one below",                       60, 11, 59.0f },
        { "B4 then C: C5 one above",                       71, 0, 72.0f },
        { "E4 then A: A4 a fourth up",                     64, 9, 69.0f },
        { "no last note: the octave as it is",             -1, 11, 71.0f },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.name);
        wheel.octave = 4;
        wheel.lastPitchClass = c.last < 0 ? -1 : c.last % 12;
        EXPECT_EQ (wheel.noteForSegment (c.segment, false), c.expected);
    }

    // The nearest-octave rule stays inside the loaded instrument; a fresh press is not clamped.
    QuorAudio::PatchConfig patch ("Test");
    patch.min_pitch = 60.0f;
    patch.max_pitch = 72.0f;
    AppState::getInstance()->currentPatch = &patch;
    wheel.octave = 4;
    wheel.lastPitchClass = 0;
    EXPECT_EQ (wheel.noteForSegment (11, false), 71.0f);
    wheel.octave = 2;
    wheel.lastPitchClass = -1;
    EXPECT_EQ (wheel.noteForSegment (0, false), 36.0f);
}

TEST_F (ToneWheelTest, TwoTouchesSoundTheirOwnSlotsAndDragsRetuneThem)
{
    Recorder recorder;
    wheel.addListener (&recorder);
    wheel.addListener (&recorder);   // registered once

    wheel.handleTouchDown (0, segmentCentre (0));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 60 });
    EXPECT_EQ (wheel.getTouchSlot (0), 0);
    EXPECT_EQ (config().tone_octave, 4);
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "began", "started 0" }));

    wheel.handleTouchDown (1, segmentCentre (4));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 64 });
    EXPECT_EQ (wheel.getTouchSlot (1), 1);
    EXPECT_EQ (bridge->countActiveToneNotes(), 2);   // both slots are held by their touches

    // Within one segment, or below the wheel, nothing changes.
    wheel.handleTouchDrag (1, segmentCentre (4) + juce::Point<float> (3.0f, 3.0f));
    wheel.handleTouchDrag (1, { 300.0f, (float) wheel.getHeight() + 5.0f });
    EXPECT_TRUE (takeNoteOns().empty());

    // With two tones sounding a drag keeps the octave of the gesture start.
    wheel.handleTouchDrag (1, segmentCentre (7));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 67 });
    EXPECT_EQ (bridge->getToneSlot (1).requestedNote, 67);
    EXPECT_EQ (wheel.getTouchSlot (1), 1);

    wheel.handleTouchUp (1);
    EXPECT_EQ (activeNotes(), std::vector<int> { 60 });
    EXPECT_EQ (wheel.getTouchSlot (1), -1);
    wheel.handleTouchUp (0);
    EXPECT_TRUE (activeNotes().empty());

    // Releasing a touch that sounds nothing only tells the listeners.
    recorder.calls.clear();
    wheel.handleTouchUp (3);
    EXPECT_EQ (recorder.calls, std::vector<juce::String> { "ended" });
}

TEST_F (ToneWheelTest, ASingleToneDragsAcrossOctavesAndReportsTheNewOctave)
{
    Recorder recorder;
    wheel.addListener (&recorder);
    wheel.handleTouchDown (0, segmentCentre (11));    // B4
    takeNoteOns();
    recorder.calls.clear();

    wheel.handleTouchDrag (0, segmentCentre (0));     // on to C5, the nearer C
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 72 });
    EXPECT_EQ (wheel.octave, 5);
    EXPECT_EQ (recorder.calls, std::vector<juce::String> { "octave 5" });
}

TEST_F (ToneWheelTest, CentreTapsTouchesBeyondTheTableAndTheMousePath)
{
    wheel.handleTouchDown (0, segmentCentre (2));
    takeNoteOns();

    // A tap in the centre hole sounds nothing; with one voice it stops every tone.
    wheel.handleTouchDown (1, ringAt (0.0f, 0.1f));
    EXPECT_TRUE (takeNoteOns().empty());
    EXPECT_EQ (activeNotes().size(), 1u);
    wheel.maxVoices = 1;
    wheel.handleTouchDown (1, ringAt (0.0f, 0.1f));
    EXPECT_TRUE (activeNotes().empty());

    // Touch indexes beyond the sixteen the wheel tracks are ignored.
    wheel.handleTouchDown (16, segmentCentre (3));
    wheel.handleTouchDown (-1, segmentCentre (3));
    EXPECT_TRUE (takeNoteOns().empty());

    // Real mouse events take the mouse's source index.
    wheel.maxVoices = 8;
    wheel.mouseDown (tonetest::mouseAt (wheel, segmentCentre (9)));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 69 });
    wheel.mouseDrag (tonetest::mouseAt (wheel, segmentCentre (10), true));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 70 });
    wheel.mouseUp (tonetest::mouseAt (wheel, segmentCentre (10), true));
    EXPECT_TRUE (activeNotes().empty());
}

TEST_F (ToneWheelTest, SustainKeepsReleasedTonesAndAutoOctaveShiftCarriesTheLastNote)
{
    bridge->setSustain (true);
    wheel.handleTouchDown (0, segmentCentre (0));
    wheel.handleTouchUp (0);
    EXPECT_EQ (activeNotes(), std::vector<int> { 60 });
    bridge->setSustain (false);   // nobody holds it any more
    EXPECT_TRUE (activeNotes().empty());

    // Off: each press plays in the octave as it is. On: the next press follows the last note.
    wheel.handleTouchDown (0, segmentCentre (0));
    wheel.handleTouchUp (0);
    takeNoteOns();
    wheel.handleTouchDown (0, segmentCentre (11));
    wheel.handleTouchUp (0);
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 71 });

    config().auto_octave_shift = true;
    wheel.handleTouchDown (0, segmentCentre (0));
    wheel.handleTouchUp (0);
    wheel.handleTouchDown (0, segmentCentre (11));
    wheel.handleTouchUp (0);
    EXPECT_EQ (takeNoteOns(), (std::vector<int> { 60, 59 }));
}

TEST_F (ToneWheelTest, SpaceOnAFocusedNoteLabelPlaysItsPitchClass)
{
    wheel.globalFocusChanged (wheel.findLabel ("dbLabel"));
    EXPECT_FALSE (wheel.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));

    wheel.globalFocusChanged (wheel.findLabel ("dLabel"));
    wheel.touchDistance = 200.0f;   // the last press's distance stands for the key's
    EXPECT_TRUE (wheel.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (wheel.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));   // auto-repeat
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 62 });
    EXPECT_FALSE (wheel.keyPressed (juce::KeyPress ('a')));

    EXPECT_TRUE (wheel.keyStateChanged (false));
    EXPECT_TRUE (activeNotes().empty());
}

TEST_F (ToneWheelTest, LabelsFollowTheNamingSystemAndTheWheelSize)
{
    wheel.updateNoteNameLabels();
    EXPECT_EQ (wheel.findLabel ("dLabel")->getText(), "D");
    EXPECT_EQ (wheel.findLabel ("csLabel")->getText(), juce::String::fromUTF8 ("C\u266f"));

    struct Case { int notation; std::vector<const char*> hidden; };
    const Case cases[] {
        { 0,  {} },
        { 6,  { "bsLabel", "esLabel", "fbLabel", "new label" } },
        { 15, { "bsLabel", "esLabel", "fbLabel", "new label", "csLabel", "dsLabel", "gbLabel", "gsLabel", "asLabel" } },
    };

    for (auto& c : cases)
    {
        config().notation_type = c.notation;
        wheel.updateNoteNameLabels();
        int hidden = 0;
        for (auto* child : wheel.getChildren())
            hidden += child->isVisible() ? 0 : 1;
        EXPECT_EQ (hidden, (int) c.hidden.size()) << "notation " << c.notation;
        for (auto* name : c.hidden)
            EXPECT_FALSE (wheel.findLabel (name)->isVisible()) << name;
    }

    wheel.setSize (260, 260);
    EXPECT_FLOAT_EQ (wheel.findLabel ("C")->getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (wheel.findLabel ("dLabel")->getFont().getHeight(), 22.1f);
    EXPECT_EQ (wheel.findLabel ("dLabel")->getBounds(), juce::Rectangle<int> (219 - 21, 80 - 10, 42, 21));
}

TEST_F (ToneWheelTest, PaintLightsSoundingSegmentsAndTheDetectedPitch)
{
    wheel.setSize (320, 320);
    const juce::Point<int> topSegment (160, 30);   // on the ring, in segment C
    const auto before = tonetest::snapshot (wheel).getPixelAt (topSegment.x, topSegment.y);

    bridge->startTone (60.0f, 1.0f, -1, false, 8, false);
    const auto lit = tonetest::snapshot (wheel).getPixelAt (topSegment.x, topSegment.y);
    EXPECT_NE (lit, before);

    // The arc of a detected A sits at 9 o'clock, green when in tune and yellow otherwise.
    const int arcX = 160 - (int) std::lround (0.299 * 320), arcY = 160;
    wheel.setDetectedPitch (69, 2.0f);
    wheel.setDetectedPitchShown (true);
    EXPECT_EQ (tonetest::snapshot (wheel).getPixelAt (arcX, arcY), juce::Colour (0xff22ff11));
    wheel.setDetectedPitch (69, 12.0f);
    const auto off = tonetest::snapshot (wheel).getPixelAt (arcX, arcY + 8);
    EXPECT_EQ (off, juce::Colour (0xffffff44));
}
