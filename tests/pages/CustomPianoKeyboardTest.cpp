// The on-screen piano: key labels, fonts, the tuning mark, presses on the keyboard state, and
// the wrapper's first layout, key sizes, strip gesture, octave buttons and key range.

#include "ToneControlsTestSupport.h"

#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "PageTestWindow.h"

namespace
{
    // Each test gets its own keyboard state from the fixture. The keyboards are locals of the test
    // bodies, so they are gone before the state they keep referring to.
    class PianoTest : public tonetest::ControllerFixture
    {
    protected:
        juce::MidiKeyboardState state;
    };

    // Builds a left-button event in the strip's own coordinates, to be handed straight to the
    // wrapper's mouse methods. The press position goes in separately from the current one because
    // the wrapper's gesture depends on how far the pointer has moved since the press.
    juce::MouseEvent stripEvent (CustomPianoKeyboardWrapper& w, juce::Point<float> downAt, juce::Point<float> at, bool dragged)
    {
        auto& strip = w.getStrip();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &strip, &strip, now, downAt, now, 1, dragged);
    }
}

TEST_F (PianoTest, KeyLabelsInTheCurrentNamingSystemWithTheUntransposedSecondName)
{
    CustomPianoKeyboard keys (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);

    // The main text follows the transposition and the second one ignores it. With an offset of 2,
    // note 58 reads as 58 + 2 = 60, "C4", while its second name stays that of 58, A sharp or B
    // flat.
    struct Case { int system; int offset; int note; const char* main; const char* second; };
    const Case cases[] {
        { 0, 0, 60, "C4",                 "C4" },
        { 0, 0, 61, "C\u266f\nD\u266d",   "C\u266f\nD\u266d" },
        { 0, 0, 64, "E",                  "E" },
        { 0, 2, 58, "C4",                 "A\u266f\nB\u266d" },
        { 9, 0, 62, "Re",                 "Re" },
    };

    for (auto c : cases)
    {
        QuorAudio::setCurrentNamingSystem (c.system);
        keys.setTransposeOffset (c.offset);
        EXPECT_EQ (keys.getNoteText (c.note), juce::String::fromUTF8 (c.main)) << c.note;
        EXPECT_EQ (keys.getWhiteNoteText (c.note), keys.getNoteText (c.note));
        EXPECT_EQ (keys.getUntransposedNoteText (c.note), juce::String::fromUTF8 (c.second)) << c.note;
    }

    struct FontCase { float keyWidth; float height; };
    // The label height is 0.9 of the key width up to a limit of 14: 10 gives 9 and 15 gives 13.5,
    // but 16 would give 14.4 and is held at 14.
    for (auto f : { FontCase { 10.0f, 9.0f }, FontCase { 15.0f, 13.5f }, FontCase { 16.0f, 14.0f }, FontCase { 60.0f, 14.0f } })
        EXPECT_FLOAT_EQ (CustomPianoKeyboard::labelFontFor (f.keyWidth).getHeight(), f.height) << f.keyWidth;
}

TEST_F (PianoTest, TheTuningMarkCoversTheShareOfTheKeyItsClassGives)
{
    CustomPianoKeyboard keys (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
    // Notes 60 to 72 hold eight white keys, which at 50 pixels each fill the width of 400 exactly,
    // so the whole range is in view.
    keys.setAvailableRange (60, 72);
    keys.setKeyWidth (50.0f);
    keys.setSize (400, 120);
    EXPECT_EQ (keys.getTunerClass(), -1);

    keys.setTunerNote (64);   // E: a white key
    const auto key = keys.getRectangleForKey (64).toNearestInt();
    const int y = key.getBottom() - 30;   // below the black keys and above the labels
    // The reference colour has to be taken while the mark is still off, since every later pixel is
    // judged by whether it differs from this one.
    const auto unmarked = tonetest::snapshot (keys).getPixelAt (key.getX() + 25, y);
    keys.setShowTuner (true);

    // Wind mode, first range: in tune within 5.5 cents, near within 30.
    struct Case { float cents; int cls; float from, to; };
    // A sharp note marks the key from some point to its right edge, a flat one from the left edge,
    // and the marked part shrinks as the error grows. Of the three sample points, 2 cents covers
    // all, 10 cents covers 0.5 and 0.9, and 40 cents covers 0.9 alone.
    const Case cases[] {
        { 2.0f,   0, 0.0f, 1.0f },
        { 10.0f,  1, 0.3f, 1.0f },
        { 40.0f,  2, 0.6f, 1.0f },
        { -10.0f, -1, 0.0f, 0.7f },
        { -40.0f, -2, 0.0f, 0.4f },
    };

    for (auto c : cases)
    {
        keys.setTunerCents (c.cents);
        EXPECT_EQ (keys.getTunerClass(), c.cls);
        const auto image = tonetest::snapshot (keys);

        for (float share : { 0.1f, 0.5f, 0.9f })
        {
            // The samples keep at least a tenth of the key, about 5 pixels, away from the inner
            // edge of each case's mark, so rounding to whole pixels cannot carry one across it.
            const bool inside = share >= c.from && share <= c.to;
            const auto pixel = image.getPixelAt (key.getX() + (int) (share * (float) key.getWidth()), y);
            EXPECT_EQ (pixel != unmarked, inside) << c.cents << " cents at " << share;
        }
    }

    // Voice mode is far more lenient, and switching the mark off removes it.
    config().damp_mode = 2;
    // In the wind mode range above, -35 cents would lie beyond the 30 cent limit and give -2; here
    // it is still -1, and 30 cents counts as in tune.
    EXPECT_EQ (CustomPianoKeyboard::accuracyClassFor (30.0f, AppState::getInstance()->config), 0);
    EXPECT_EQ (CustomPianoKeyboard::accuracyClassFor (-35.0f, AppState::getInstance()->config), -1);
    keys.setShowTuner (false);
    EXPECT_EQ (tonetest::snapshot (keys).getPixelAt (key.getX() + 25, y), unmarked);
}

TEST_F (PianoTest, PressesAndGlidesTurnIntoNotesOfTheKeyboardState)
{
    CustomPianoKeyboardWrapper wrapper (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
    wrapper.setSize (800, 200);
    tonetest::OnScreen window (wrapper);   // the framework finds keys only on screen
    auto& keys = wrapper.keyboard;
    const auto c4 = keys.getRectangleForKey (60).getCentre().withY (180.0f);
    const auto d4 = keys.getRectangleForKey (62).getCentre().withY (180.0f);

    keys.mouseDown (tonetest::mouseAt (keys, c4));
    EXPECT_TRUE (state.isNoteOn (1, 60));
    // The pointer moves to the next key without a release in between: the glide itself must end
    // the old note and start the new one.
    keys.mouseDrag (tonetest::mouseAt (keys, d4, true));
    EXPECT_FALSE (state.isNoteOn (1, 60));
    EXPECT_TRUE (state.isNoteOn (1, 62));
    keys.mouseUp (tonetest::mouseAt (keys, d4, true));
    // The mask 0xffff asks about all 16 MIDI channels, so a note left sounding on another channel
    // would be noticed too.
    EXPECT_FALSE (state.isNoteOnForChannels (0xffff, 62));
}

TEST_F (PianoTest, FirstLayoutKeySizesOctaveButtonsAndRange)
{
    CustomPianoKeyboardWrapper wrapper (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
    // A width of zero must not use up the first layout. It stays pending until a real width
    // arrives, and then sets the start key and key width.
    wrapper.setSize (0, 200);
    EXPECT_TRUE (wrapper.needsLayout());
    wrapper.setSize (800, 200);
    EXPECT_FALSE (wrapper.needsLayout());
    EXPECT_EQ (wrapper.getLowestVisibleKey(), 48);
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 44.0f);
    // Both buttons are 40 wide but reach 4 pixels past their side of the wrapper, so 36 pixels of
    // each remain in view.
    EXPECT_EQ (wrapper.octaveUpButton->getBounds(), juce::Rectangle<int> (800 - 36, 0, 40, 36));
    EXPECT_EQ (wrapper.octaveDownButton->getBounds(), juce::Rectangle<int> (-4, 0, 40, 36));

    // The buttons move by octaves, never below the range start.
    wrapper.octaveUpButton->triggerClick();
    // triggerClick posts the click instead of running it at once, so messages have to be
    // dispatched before the result can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (wrapper.getLowestVisibleKey(), 60);
    // An octave below 5 would be -7, so the step has to stop at 0.
    wrapper.setLowestVisibleKey (5);
    wrapper.octaveDownButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (wrapper.getLowestVisibleKey(), 0);

    struct Case { int width; int mode; float keyWidth; };
    // Mode 2 changes its key width above 1000 pixels, as the first two cases show. Modes outside 0
    // to 3 are limited first: 7 acts as 3 and -3 as 0, and the limited value is what the
    // configuration stores.
    for (auto c : { Case { 1000, 2, 60.0f }, Case { 1001, 2, 100.0f }, Case { 1000, 7, 80.0f }, Case { 1001, -3, 60.0f } })
    {
        CustomPianoKeyboardWrapper w (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
        w.setSize (c.width, 200);
        w.setKeyWidthMode (c.mode);
        EXPECT_EQ (w.keyboard.getKeyWidth(), c.keyWidth) << c.width << " wide, mode " << c.mode;
        EXPECT_EQ (config().piano_key_width_mode, juce::jlimit (0, 3, c.mode));
    }

    // Mode 1 again changes nothing: the keys stay 44 wide.
    wrapper.setKeyWidthMode (1);
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 44.0f);

    // Limits outside the MIDI notes are cut to 0 and 127.
    wrapper.setKeyRange (-5, 200);
    EXPECT_EQ (wrapper.keyboard.getRangeStart(), 0);
    EXPECT_EQ (wrapper.keyboard.getRangeEnd(), 127);
    // The view stood at key 0, which the new range no longer contains, so it has to move up to the
    // new start.
    wrapper.setKeyRange (36, 84);
    EXPECT_EQ (wrapper.getLowestVisibleKey(), 36);
}

TEST_F (PianoTest, TheStripResizesOnAVerticalDragAndOnlyScrollsOnASidewaysOne)
{
    CustomPianoKeyboardWrapper wrapper (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
    wrapper.setSize (800, 200);
    const juce::Point<float> start (300.0f, 10.0f);

    // Up by 5 starts resizing; 50 more up adds 20 pixels.
    wrapper.mouseDown (stripEvent (wrapper, start, start, false));
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (0, -5), true));
    // The viewport must stop scrolling on drags while the keys are resized, or the same movement
    // would do both.
    EXPECT_EQ (wrapper.getViewport().getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);
    // The width follows the distance from where resizing began, not from the press: 55 - 5 = 50
    // pixels at 0.4 each add 20 to the 44. Dragging much further either way ends at the limits,
    // 130 and 30.
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (0, -55), true));
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 64.0f);
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (0, -500), true));
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 130.0f);
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (0, 500), true));
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 30.0f);
    wrapper.mouseUp (stripEvent (wrapper, start, start, true));
    EXPECT_EQ (wrapper.getViewport().getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
    // Resizing by hand changes the key width but leaves the chosen mode as it was.
    EXPECT_EQ (wrapper.getKeyWidthMode(), 1);

    // Sideways first: the gesture never resizes.
    wrapper.mouseDown (stripEvent (wrapper, start, start, false));
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (6, 0), true));
    // The first movement settles the direction until the button is released. Were it judged again
    // here, 80 pixels up would widen the keys, which still have the 30 left by the gesture before.
    wrapper.mouseDrag (stripEvent (wrapper, start, start + juce::Point<float> (6, -80), true));
    EXPECT_EQ (wrapper.keyboard.getKeyWidth(), 30.0f);
    wrapper.mouseUp (stripEvent (wrapper, start, start, true));
}

TEST_F (PianoTest, TheStateCheckRunsOnlyWhileTheKeyboardShows)
{
    // A tab page in a real window, the keyboard inside it.
    juce::Component tab;
    tab.setSize (400, 120);
    CustomPianoKeyboard keys (ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_FALSE (keys.isStateCheckRunning()) << "not on screen yet";
    keys.setBounds (tab.getLocalBounds());
    tab.addAndMakeVisible (keys);
    pagetest::TestWindow window (tab);
    EXPECT_TRUE (keys.isStateCheckRunning());

    // Another tab in front hides the page, not the keyboard itself.
    tab.setVisible (false);
    // The keyboard's own visible flag is still set here, so the check has to follow whether its
    // parents show as well.
    EXPECT_FALSE (keys.isStateCheckRunning());

    tab.setVisible (true);
    EXPECT_TRUE (keys.isStateCheckRunning());

    // Taken out of the window, it stops again; a hidden keyboard stays stopped when shown inside it.
    tab.removeChildComponent (&keys);
    EXPECT_FALSE (keys.isStateCheckRunning());
    keys.setVisible (false);
    // addChildComponent leaves the visible flag alone, unlike addAndMakeVisible, so the keyboard
    // joins the window still hidden.
    tab.addChildComponent (keys);
    EXPECT_FALSE (keys.isStateCheckRunning());
    keys.setVisible (true);
    EXPECT_TRUE (keys.isStateCheckRunning());
}
