// The practice timer panel: time texts, the two looks and their layouts, the buttons' calls
// and closing the call-out box around it.

#include "MetroWidgetTestSupport.h"

#include "pages/metronome/TimerDisplayView.h"
#include "widgets/DurationChooser.h"
#include "widgets/QuorDrawableButton.h"

namespace
{
    // Checks the practice timer panel by setting its size, duration and running state and reading
    // its labels, buttons and chooser. Running swaps the chooser for elapsed and remaining times
    // and turns the start buttons into cancel buttons; the height picks the layout. The fixture
    // starts JUCE's message system for each test, which fades, triggered clicks and call-out boxes
    // need, so tests pump messages before looking at their results. The call-out tests follow a
    // click through the callback to the closing of the box.
    class TimerDisplayViewTest : public ::testing::Test
    {
    protected:
        juce::ScopedJuceInitialiser_GUI gui;
    };

    TEST_F (TimerDisplayViewTest, TimeTexts)
    {
        struct Case { int seconds; const char* text; };
        // Both sides of the hour are covered: 3599 is the last value with two fields, and 3600
        // adds an unpadded hour. 3725 is 3600 + 2 * 60 + 5.
        for (auto c : { Case { 0, "00:00" }, Case { 59, "00:59" }, Case { 541, "09:01" }, Case { 3599, "59:59" },
                        Case { 3600, "1:00:00" }, Case { 3725, "1:02:05" }, Case { 36061, "10:01:01" } })
            EXPECT_EQ (TimerDisplayView::formatTime (c.seconds), c.text) << c.seconds;
    }

    TEST_F (TimerDisplayViewTest, ElapsedAndRemainingWhileRunning)
    {
        TimerDisplayView view;
        // Wide enough for the labels to show their times; very narrow ones stay empty.
        view.setSize (320, 400);
        view.setTotalDuration (600.0);
        view.setRunning (true);
        // Elapsed time drops the fraction, so 59.9 shows as 59. The remaining text is 600 - 59 =
        // 541 seconds, and the two texts add up to the total.
        view.setElapsed (59.9);
        EXPECT_EQ (view.elapsedLabel->getText(), "00:59");
        EXPECT_EQ (view.remainingLabel->getText(), "09:01");

        // Past the total, the remaining time turns into dashes instead of going negative.
        view.setElapsed (601.0);
        EXPECT_EQ (view.remainingLabel->getText(), "--:--");

        view.setTotalDuration (7200.0);
        view.setElapsed (3725.0);
        EXPECT_EQ (view.elapsedLabel->getText(), "1:02:05");

        // Without a total there is no remaining time, also before the first whole second.
        view.setTotalDuration (0.0);
        view.setElapsed (0.4);
        EXPECT_EQ (view.remainingLabel->getText(), "--:--");

        EXPECT_EQ (view.startTimerOnlyButton->getButtonText(), "Cancel");
        EXPECT_EQ (view.startMetAndTimerButton->getButtonText(), "Cancel + Stop");
    }

    TEST_F (TimerDisplayViewTest, NarrowLabelsShowNoText)
    {
        TimerDisplayView view;
        view.setSize (90, 140);   // compact: two columns of 37 pixels
        view.setTotalDuration (600.0);
        view.setRunning (true);
        view.setElapsed (10.0);
        // Confirms the premise first: the empty texts below mean something only if the labels
        // really are this narrow.
        ASSERT_LE (view.elapsedLabel->getWidth(), 40);
        EXPECT_EQ (view.elapsedLabel->getText(), "");
        EXPECT_EQ (view.remainingLabel->getText(), "");
    }

    TEST_F (TimerDisplayViewTest, LayoutsByHeight)
    {
        struct Case { int height; bool compact, tall; int buttonHeight; };
        // One height for each layout. The middle one is neither compact nor tall, so the limits
        // lie somewhere between 140 and 200 and between 200 and 400.
        for (auto c : { Case { 140, true, false, 32 }, Case { 200, false, false, 40 }, Case { 400, false, true, 60 } })
        {
            TimerDisplayView view;
            view.setSize (320, c.height);
            EXPECT_EQ (view.isCompact(), c.compact) << c.height;
            EXPECT_EQ (view.isTall(), c.tall) << c.height;
            EXPECT_EQ (view.titleLabel->isVisible(), ! c.compact) << c.height;
            EXPECT_EQ (view.startTimerOnlyButton->getHeight(), c.buttonHeight) << c.height;
            EXPECT_LT (view.startTimerOnlyButton->getRight(), view.startMetAndTimerButton->getX()) << c.height;

            if (c.compact)
            {
                // Elapsed and remaining side by side.
                EXPECT_EQ (view.elapsedLabel->getY(), view.remainingLabel->getY());
                EXPECT_LT (view.elapsedLabel->getRight(), view.remainingLabel->getX());
            }
            else
            {
                EXPECT_LT (view.elapsedLabel->getY(), view.remainingLabel->getY()) << c.height;
            }
        }

        // The 140-pixel panel's numbers: mx 4, my 2.8, inner 312 x 134.4, buttons 40 high.
        TimerDisplayView view;
        view.setSize (320, 140);
        // The button row starts at 2.8 + 134.4 - 40 = 97.2; 4 pixels of margin above and below
        // give y = 101 and height 32 after cutting the fractions. The chooser gets the 94.4 above
        // the row, cut to 94.
        EXPECT_EQ (view.startTimerOnlyButton->getBounds(), juce::Rectangle<int> (10, 101, 146, 32));
        EXPECT_EQ (view.startMetAndTimerButton->getBounds(), juce::Rectangle<int> (164, 101, 146, 32));
        EXPECT_EQ (view.durationChooser->getBounds(), juce::Rectangle<int> (4, 2, 312, 94));
    }

    // The chooser shows at least one second. A known total follows it; no total (an
    // open-ended timer) stays unknown instead of turning into a one-second timer.
    TEST_F (TimerDisplayViewTest, AKnownTotalFollowsTheChooserAndNoTotalStaysUnknown)
    {
        TimerDisplayView view;
        std::vector<double> reported;
        view.onDurationChanged = [&] (double s) { reported.push_back (s); };
        view.updateControls();
        // The total stays at 0 although the chooser shows 1 second, and nothing is reported.
        EXPECT_EQ (view.getTotalSeconds(), 0.0);
        EXPECT_EQ (view.durationChooser->getDuration(), 1.0);
        EXPECT_TRUE (reported.empty());

        // 0.4 is above zero and so counts as a known total. The chooser raises it to 1 second, the
        // total follows, and the change is reported once.
        view.setTotalDuration (0.4);
        EXPECT_EQ (view.getTotalSeconds(), 1.0);
        EXPECT_EQ (reported, std::vector<double> { 1.0 });
    }

    TEST_F (TimerDisplayViewTest, SameStateTwiceFadesNothing)
    {
        TimerDisplayView view;
        view.setSize (320, 300);
        auto& animator = juce::Desktop::getInstance().getAnimator();
        view.setRunning (true);
        EXPECT_TRUE (animator.isAnimating (view.elapsedLabel.get()));
        // Long enough for the fade to finish; only then is the chooser hidden and the label at its
        // final alpha.
        metrotest::pump (400);
        EXPECT_FALSE (view.durationChooser->isVisible());
        EXPECT_NEAR (view.elapsedLabel->getAlpha(), 0.7f, 0.01f);

        // Repeating the state must not start the fades again, or a host that sets it regularly
        // would make the panel flicker.
        view.setRunning (true);
        EXPECT_FALSE (animator.isAnimating (view.durationChooser.get()));
        EXPECT_FALSE (animator.isAnimating (view.elapsedLabel.get()));

        view.setRunning (false);
        metrotest::pump (400);
        EXPECT_TRUE (view.durationChooser->isVisible());
        // The tolerance is needed because JUCE keeps a component's alpha in 8 bits, so 0.8 need
        // not come back exactly.
        EXPECT_NEAR (view.titleLabel->getAlpha(), 0.8f, 0.01f);
        EXPECT_EQ (view.startTimerOnlyButton->getButtonText(), "Start Timer Only");
    }

    /** Shows a timer panel in a call-out box over a window, as the main window's practice
        timer does. */
    struct CallOutHost
    {
        CallOutHost()
        {
            host.setSize (600, 500);
            window = std::make_unique<pagetest::TestWindow> (host);
            auto content = std::make_unique<TimerDisplayView>();
            content->setSize (300, 300);
            // Taken before the move, as the call-out box then owns the panel. The pointer is valid
            // only as long as the box exists.
            view = content.get();
            box = &juce::CallOutBox::launchAsynchronously (std::move (content), { 280, 10, 40, 20 }, &host);
            metrotest::pump (50);
        }

        // Declared before the window that shows it, so it is destroyed after the window.
        juce::Component host;
        std::unique_ptr<pagetest::TestWindow> window;
        TimerDisplayView* view = nullptr;
        // Becomes null when the box deletes itself, which is how the tests see that it has closed.
        juce::Component::SafePointer<juce::CallOutBox> box;
    };

    TEST_F (TimerDisplayViewTest, StartFromTheCallOutClosesItAfterTheCall)
    {
        CallOutHost h;
        std::vector<bool> starts;
        h.view->dismissAfterStart = true;
        h.view->onStart = [&] (bool withMet) { starts.push_back (withMet); };
        h.view->startMetAndTimerButton->triggerClick();
        // triggerClick only posts the click, so the callback runs during this pump. The longer one
        // below gives the box time to close and delete itself.
        metrotest::pump (20);
        EXPECT_EQ (starts, std::vector<bool> { true });
        metrotest::pump (200);
        EXPECT_EQ (h.box.getComponent(), nullptr);
    }

    TEST_F (TimerDisplayViewTest, StartInAHostThatStaysAndCancelNeverCloses)
    {
        CallOutHost h;
        std::vector<bool> starts, cancels;
        h.view->onStart = [&] (bool withMet) { starts.push_back (withMet); };
        h.view->onCancel = [&] (bool alsoStop) { cancels.push_back (alsoStop); };
        // dismissAfterStart is still off, so the start is reported with false and the box stays
        // open.
        h.view->startTimerOnlyButton->triggerClick();
        metrotest::pump (100);
        EXPECT_EQ (starts, std::vector<bool> { false });
        ASSERT_NE (h.box.getComponent(), nullptr);

        // Closing is now switched on, but the panel is running, so both buttons cancel. They
        // report true for also stopping and false for the timer alone, and neither closes the box.
        h.view->dismissAfterStart = true;
        h.view->setRunning (true);
        h.view->startMetAndTimerButton->triggerClick();
        h.view->startTimerOnlyButton->triggerClick();
        metrotest::pump (100);
        EXPECT_EQ (cancels, (std::vector<bool> { true, false }));
        EXPECT_EQ (starts.size(), 1u);
        EXPECT_NE (h.box.getComponent(), nullptr);
        // Closes the box by hand, and the pump lets it be deleted while its parent still exists.
        if (auto* b = h.box.getComponent())
            b->dismiss();
        metrotest::pump (100);
    }

    TEST_F (TimerDisplayViewTest, DismissWithoutABoxDoesNothing)
    {
        juce::Component loose;
        // Neither a component outside a call-out box nor a null pointer has anything to close; the
        // test passes if both calls return.
        dismissEnclosingCallOutBox (&loose);
        dismissEnclosingCallOutBox (nullptr);
        metrotest::pump (20);
        SUCCEED();
    }
}
