// The record/play sidebar and the tempo and pitch page in a real window, over a record of the
// test's own (no controller): which presses reach the host, the column's layout and drag
// scrolling, and the sliders' ranges, resets and read-only text boxes.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/recording/RecordPlaySidebar.h"

#include <gtest/gtest.h>

namespace
{
struct CountingHost final : RecordPlaySidebar::Listener
{
    void recordPlayStateChanged (RecordPlaySidebar*) override  { ++closes; }
    void showFilesRequested (RecordPlaySidebar*) override      { ++files; }
    int closes = 0, files = 0;
};

class RecordPlaySidebarTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    AppState record;   // no controller, no engines, no application
    ViewContext context { record };
};

/** A sidebar with the close button, sized and shown in a window of its own. */
struct ShownSidebar
{
    ShownSidebar (const ViewContext& context, int height, bool withClose = true)
        : sidebar (withClose, context)
    {
        sidebar.showRecordInstrumentsButton();
        sidebar.setSize (44, height);
        sidebar.addListener (&host);
        window = std::make_unique<pagetest::TestWindow> (sidebar);
    }

    ~ShownSidebar()  { sidebar.removeListener (&host); }

    RecordPlaySidebar sidebar;
    CountingHost host;
    std::unique_ptr<pagetest::TestWindow> window;
};
} // namespace

TEST_F (RecordPlaySidebarTest, OnlyCloseAndShowFilesReachTheHost)
{
    struct Case
    {
        const char* name;
        juce::Button& (*button) (RecordPlaySidebar&);
        int closes, files, tempoPitch;
    };

    const Case cases[] {
        { "Close", [] (RecordPlaySidebar& s) -> juce::Button& { return *s.getCloseButton(); }, 1, 0, 0 },
        { "Show Files", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getShowFilesButton(); }, 0, 1, 0 },
        { "Record Instruments", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getRecordInstrumentsButton(); }, 0, 0, 0 },
        { "Record from Mic", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getRecordMicButton(); }, 0, 0, 0 },
        { "Play", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getPlayButton(); }, 0, 0, 0 },
        { "Loop", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getLoopButton(); }, 0, 0, 0 },
        { "Tempo + Pitch", [] (RecordPlaySidebar& s) -> juce::Button& { return s.getTempoPitchButton(); }, 0, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ShownSidebar shown (context, 520);
        int tempoPitch = 0;
        juce::Component* anchor = nullptr;
        shown.sidebar.onTempoPitch = [&] (juce::Component* at) { ++tempoPitch; anchor = at; };
        auto& button = c.button (shown.sidebar);
        ASSERT_TRUE (button.isShowing());

        shown.window->click (button);
        EXPECT_EQ (shown.host.closes, c.closes);
        EXPECT_EQ (shown.host.files, c.files);
        EXPECT_EQ (tempoPitch, c.tempoPitch);

        if (c.tempoPitch != 0)
        {
            EXPECT_EQ (anchor, &button) << "the call-out points at the button";
        }
    }
}

TEST_F (RecordPlaySidebarTest, WithoutAControllerPressesChangeNothing)
{
    ShownSidebar shown (context, 520);
    record.config.loop_playback = false;

    for (auto* button : { &shown.sidebar.getRecordMicButton(), &shown.sidebar.getRecordInstrumentsButton(),
                          &shown.sidebar.getPlayButton(), &shown.sidebar.getLoopButton() })
    {
        shown.window->click (*button);
        EXPECT_FALSE (button->getToggleState()) << button->getName();
    }

    EXPECT_FALSE (record.config.loop_playback);
    EXPECT_EQ (shown.sidebar.getBackgroundColour(), juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

TEST_F (RecordPlaySidebarTest, TheCloseButtonTopsAColumnThatIsAtLeastThreeHundredHigh)
{
    struct Case
    {
        bool withClose;
        int height, contentHeight;
    };

    const Case cases[] { { true, 520, 480 }, { true, 340, 300 }, { true, 200, 300 }, { false, 520, 480 }, { false, 100, 300 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + (c.withClose ? " with close" : " without close"));
        RecordPlaySidebar sidebar (c.withClose, context);
        sidebar.setSize (44, c.height);

        EXPECT_EQ (sidebar.getCloseButton() != nullptr, c.withClose);
        if (auto* close = sidebar.getCloseButton())
        {
            EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (0, 0, 44, 40));
        }

        EXPECT_EQ (sidebar.getViewport().getBounds(), juce::Rectangle<int> (0, 40, 44, c.height - 40));
        auto* content = sidebar.getViewport().getViewedComponent();
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getWidth(), 44);
        EXPECT_EQ (content->getHeight(), c.contentHeight);

        // The buttons stand in one column, centred, in the documented order.
        const juce::Component* order[] { &sidebar.getShowFilesButton(), &sidebar.getRecordMicButton(), &sidebar.getPlayButton(),
                                         &sidebar.getLoopButton(), &sidebar.getAnalyzeButton(), &sidebar.getTempoPitchButton() };
        for (size_t i = 1; i < std::size (order); ++i)
            EXPECT_LT (order[i - 1]->getBottom(), order[i]->getY() + 1) << i;

        const int top = order[0]->getY() - 6, bottom = content->getHeight() - order[5]->getBottom() - 2;
        EXPECT_NEAR (top, bottom, 1);
    }
}

TEST_F (RecordPlaySidebarTest, RecordInstrumentsTakesAPlaceOnlyOnceShown)
{
    RecordPlaySidebar sidebar (true, context);
    sidebar.setSize (44, 600);
    EXPECT_FALSE (sidebar.getRecordInstrumentsButton().isVisible());
    EXPECT_FALSE (sidebar.getAnalyzeButton().isVisible()) << "hidden at first";
    const int playY = sidebar.getPlayButton().getY();

    sidebar.showRecordInstrumentsButton();
    EXPECT_TRUE (sidebar.getRecordInstrumentsButton().isVisible());
    EXPECT_GT (sidebar.getRecordInstrumentsButton().getY(), sidebar.getRecordMicButton().getY());
    EXPECT_GT (sidebar.getPlayButton().getY(), playY) << "Play moves down to make room";
}

TEST_F (RecordPlaySidebarTest, AShortSidebarScrollsItsButtonsByDragging)
{
    struct Case
    {
        int height;
        bool scrolls;
    };

    for (const auto& c : { Case { 220, true }, Case { 340, false } })
    {
        SCOPED_TRACE (c.height);
        ShownSidebar shown (context, c.height);
        auto& viewport = shown.sidebar.getViewport();
        ASSERT_EQ (viewport.getViewPositionY(), 0);

        const auto from = shown.window->pointOf (shown.sidebar.getPlayButton());
        shown.window->send (from, {});
        shown.window->pressAt (from);
        for (int step = 1; step <= 10; ++step)
            shown.window->dragTo (from - juce::Point<float> (0.0f, 10.0f * (float) step));
        shown.window->releaseAt (from - juce::Point<float> (0.0f, 100.0f));
        pagetest::pump (50);

        if (c.scrolls)
        {
            EXPECT_GT (viewport.getViewPositionY(), 40);
        }
        else
        {
            EXPECT_EQ (viewport.getViewPositionY(), 0);
        }
    }
}

//==============================================================================
TEST_F (RecordPlaySidebarTest, ThePitchStretchRowsHaveTheirRangesAndReadOnlyTextBoxes)
{
    struct Case
    {
        int row;
        const char* title;
        double lowest, highest;
    };

    PitchStretchView view (context);
    EXPECT_EQ (view.getTitle(), "Tempo + Pitch");

    for (const auto& c : { Case { PitchStretchView::speedRow, "Speed", -75.0, 100.0 },
                           Case { PitchStretchView::halfStepsRow, "Half-Steps", -12.0, 12.0 },
                           Case { PitchStretchView::fineTuneRow, "Fine Tune", -100.0, 100.0 } })
    {
        SCOPED_TRACE (c.title);
        auto& slider = view.getSlider (c.row);
        EXPECT_EQ (slider.getTitle(), c.title);
        EXPECT_EQ (slider.getMinimum(), c.lowest);
        EXPECT_EQ (slider.getMaximum(), c.highest);
        EXPECT_EQ (slider.getInterval(), 1.0);
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        EXPECT_EQ (slider.getDoubleClickReturnValue(), 0.0);
        EXPECT_FALSE (slider.isTextBoxEditable());
        EXPECT_TRUE (slider.getWantsKeyboardFocus());
    }
}

TEST_F (RecordPlaySidebarTest, ThePitchStretchPageFollowsTheRecordAndWritesIt)
{
    PitchStretchViewNav nav (context);
    nav.setSize (256, 300);
    auto* view = nav.getPitchStretchView();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (nav.getTitleLabel().getText(), "Tempo + Pitch") << "the page's title heads the call-out";

    // A change announced elsewhere (a newly loaded file sets all three back) shows at once.
    record.playbackRate = 40.0;
    record.playbackPitchSemitones = -5.0;
    record.playbackPitchCents = 30.0;
    record.playbackRateBroadcaster.sendChangeMessage();
    pagetest::pump (30);
    EXPECT_EQ (view->getSlider (PitchStretchView::speedRow).getValue(), 40.0);
    EXPECT_EQ (view->getSlider (PitchStretchView::halfStepsRow).getValue(), -5.0);
    EXPECT_EQ (view->getSlider (PitchStretchView::fineTuneRow).getValue(), 30.0);

    // Moving a slider stores its value.
    view->getSlider (PitchStretchView::halfStepsRow).setValue (12.0, juce::sendNotificationSync);
    view->getSlider (PitchStretchView::fineTuneRow).setValue (-100.0, juce::sendNotificationSync);
    view->getSlider (PitchStretchView::speedRow).setValue (-75.0, juce::sendNotificationSync);
    EXPECT_EQ (record.playbackPitchSemitones, 12.0);
    EXPECT_EQ (record.playbackPitchCents, -100.0);
    EXPECT_EQ (record.playbackRate, -75.0);
}

TEST_F (RecordPlaySidebarTest, ADoubleClickResetsASliderAndTypingChangesNothing)
{
    PitchStretchViewNav nav (context);
    nav.setSize (256, 300);
    pagetest::TestWindow window (nav);
    auto* view = nav.getPitchStretchView();
    ASSERT_NE (view, nullptr);

    record.playbackRate = 50.0;
    record.playbackPitchSemitones = 7.0;
    record.playbackPitchCents = -20.0;
    view->updateState();

    for (int row : { PitchStretchView::speedRow, PitchStretchView::halfStepsRow, PitchStretchView::fineTuneRow })
    {
        SCOPED_TRACE (row);
        auto& slider = view->getSlider (row);
        ASSERT_TRUE (slider.isShowing());
        const double before = slider.getValue();

        // Keys typed after a click on the value do not edit it.
        window.click (slider);
        pagetest::pump (600);
        EXPECT_EQ (slider.getValue(), before);
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            for (int key : { (int) '3', (int) '3', juce::KeyPress::returnKey })
                focused->keyPressed (juce::KeyPress (key));
        EXPECT_EQ (slider.getValue(), before);
        for (auto* child : slider.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                EXPECT_EQ (label->getCurrentTextEditor(), nullptr);
            }
        }

        window.click (slider);
        window.click (slider);
        EXPECT_EQ (slider.getValue(), 0.0);
    }

    EXPECT_EQ (record.playbackRate, 0.0);
    EXPECT_EQ (record.playbackPitchSemitones, 0.0);
    EXPECT_EQ (record.playbackPitchCents, 0.0);
}
