// The Sound page's own touch handling on a real window: the swipe from the left edge that opens
// and closes its record/play strip, the taps on its readout and statistics boxes, the back key,
// and the hints that slide in when the page is shown.

#include "ToneControlsTestSupport.h"

#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/common/TransposeChooser.h"

namespace
{
    void pump (int ms)  { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    /** A page on the desktop, driven by mouse events through its window's peer. */
    struct PageOnScreen
    {
        explicit PageOnScreen (ToneGenPage& p) : page (p)
        {
            page.addToDesktop (0);
            page.setTopLeftPosition (40, 40);
            page.setVisible (true);
            pump (30);
        }

        ~PageOnScreen()  { page.removeFromDesktop(); }

        void send (juce::Point<int> p, juce::ModifierKeys buttons)
        {
            auto* peer = page.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        }

        void press (juce::Point<int> p)    { send (p, {}); send (p, juce::ModifierKeys::leftButtonModifier); }
        void dragTo (juce::Point<int> p)   { send (p, juce::ModifierKeys::leftButtonModifier); pump (10); }
        void release (juce::Point<int> p)  { send (p, {}); pump (20); }

        ToneGenPage& page;
    };

    class ToneGenPageTouchTest : public tonetest::ControllerFixture
    {
    protected:
        void SetUp() override
        {
            ControllerFixture::SetUp();
            config().recordingSidebarAlwaysOn = false;
            config().recordingSidebarState = 0;
            AppState::getInstance()->compactLayout = false;
        }

        void TearDown() override
        {
            ToneControlHooks::showPracticeTimerMenu() = nullptr;
            ToneControlHooks::showPitchStatsOptions() = nullptr;
            ControllerFixture::TearDown();
        }

        std::unique_ptr<ToneGenPage> makePage (int type, bool full = true, int w = 420, int h = 720)
        {
            auto page = std::make_unique<ToneGenPage> (ViewContext::program(), type, true, full);
            page->setSize (w, h);
            page->updateSettingsLabels();
            return page;
        }

        /** A point at the left edge, under the top row, where the press reaches the page itself. */
        static juce::Point<int> leftEdgePoint (ToneGenPage& page)
        {
            auto* t = page.getTemperamentButton();
            const juce::Point<int> p { t->getX() + 40, t->getBottom() + 12 };
            EXPECT_EQ (page.getComponentAt (p), &page);
            return p;
        }
    };
}

TEST_F (ToneGenPageTouchTest, ASwipeFromTheLeftEdgeOpensTheRecordStripAndASwipeBackClosesIt)
{
    auto page = makePage (tonePlayStrings);
    PageOnScreen screen (*page);
    auto& hint = page->getRecHintLabel();
    auto& strip = page->getRecordPlaySidebar();
    const auto start = leftEdgePoint (*page);
    const auto shown = page->getRecHintShownBounds();
    ASSERT_FALSE (shown.isEmpty());

    // A short swipe only drags the red hint along; letting go puts it away.
    screen.press (start);
    screen.dragTo (start + juce::Point<int> (25, 0));
    EXPECT_TRUE (hint.isVisible());
    EXPECT_EQ (hint.getPosition(), shown.getPosition() + juce::Point<int> (25, 0));
    screen.release (start + juce::Point<int> (25, 0));
    EXPECT_FALSE (hint.isVisible());
    EXPECT_EQ (hint.getX(), shown.getX() - 60);
    EXPECT_FALSE (strip.isVisible());
    EXPECT_EQ (config().recordingSidebarState, 0);

    // Far enough, the strip opens at once and takes the left edge; the rest moves over.
    screen.press (start);
    screen.dragTo (start + juce::Point<int> (45, 0));
    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (page->isRecordSidebarShown());
    EXPECT_EQ (config().recordingSidebarState, 1);
    EXPECT_FALSE (hint.isVisible());
    screen.release (start + juce::Point<int> (45, 0));
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, ToneGenPage::sidebarWidth, page->getHeight()));
    EXPECT_GE (page->getTemperamentButton()->getX(), ToneGenPage::sidebarWidth);
    EXPECT_GE (page->getInstrumentButton().getX(), ToneGenPage::sidebarWidth);
    EXPECT_TRUE (strip.getRecordInstrumentsButton().isVisible());

    // Back to the left closes it again.
    const auto back = leftEdgePoint (*page);
    screen.press (back);
    screen.dragTo (back - juce::Point<int> (20, 0));
    EXPECT_TRUE (strip.isVisible()) << "20 pixels back are not yet a swipe";
    screen.dragTo (back - juce::Point<int> (40, 0));
    EXPECT_FALSE (strip.isVisible());
    EXPECT_EQ (config().recordingSidebarState, 0);
    screen.release (back - juce::Point<int> (40, 0));
    EXPECT_EQ (page->getTemperamentButton()->getX(), leftEdgePoint (*page).x - 40);

    // While the shell keeps its own strip on every page, the edge is not a swipe area.
    config().recordingSidebarAlwaysOn = true;
    screen.press (start);
    screen.dragTo (start + juce::Point<int> (60, 0));
    EXPECT_FALSE (hint.isVisible());
    EXPECT_FALSE (strip.isVisible());
    screen.release (start + juce::Point<int> (60, 0));
}

TEST_F (ToneGenPageTouchTest, RecordStripFollowsTheSharedStateAndTheBackKeyClosesIt)
{
    struct Case { bool compact, alwaysOn; int state; bool shown; };
    auto page = makePage (tonePlayWheel);
    auto* state = AppState::getInstance();

    for (const auto c : { Case { false, true, 1, false }, Case { true, true, 1, true }, Case { false, false, 1, true },
                          Case { false, false, 0, false }, Case { true, false, 1, true } })
    {
        state->compactLayout = c.compact;
        config().recordingSidebarAlwaysOn = c.alwaysOn;
        config().recordingSidebarState = c.state;
        page->updateRecordPlayVisibility();
        EXPECT_EQ (page->isRecordSidebarShown(), c.shown) << c.compact << c.alwaysOn << c.state;
        EXPECT_EQ (page->getRecordPlaySidebar().isVisible(), c.shown);
    }

    // The strip is open now: the back key closes it and clears the shared state; a second
    // back key has nothing to close.
    ASSERT_TRUE (page->isRecordSidebarShown());
    EXPECT_TRUE (page->handleBackButton());
    EXPECT_FALSE (page->isRecordSidebarShown());
    EXPECT_FALSE (page->getRecordPlaySidebar().isVisible());
    EXPECT_EQ (config().recordingSidebarState, 0);
    EXPECT_FALSE (page->handleBackButton());
}

TEST_F (ToneGenPageTouchTest, TouchAreasLieOverTheReadoutsAndTheStatisticsBox)
{
    struct Case { int type, w, h; };

    for (const auto c : { Case { tonePlayStrings, 420, 720 }, Case { tonePlayKeyboard, 420, 720 }, Case { tonePlayGrid, 420, 720 },
                          Case { tonePlayStrings, 900, 520 }, Case { tonePlayKeyboard, 900, 520 }, Case { tonePlayGrid, 1100, 520 } })
    {
        auto page = makePage (c.type, true, c.w, c.h);
        const auto readouts = page->getReadoutBoxArea();
        EXPECT_TRUE (readouts.contains (page->getHertzLabel().getBounds().getCentre().toFloat()))
            << c.type << " " << c.w << " x " << c.h << ": " << readouts.toString();
        EXPECT_FALSE (readouts.intersects (page->getTunerBar().getBounds().toFloat()));
        const auto stats = page->getStatsBoxArea();
        for (const char* id : { "pitchStatsBar", "timeCounterLabel" })
            EXPECT_TRUE (stats.expanded (1.0f).contains (page->findChildWithID (id)->getBounds().toFloat())) << id << " " << stats.toString();
        EXPECT_FALSE (stats.intersects (page->getTemperamentButton()->getBounds().toFloat()));
    }

    // The wheel has no readout box; a pane has no statistics box.
    EXPECT_TRUE (makePage (tonePlayWheel)->getReadoutBoxArea().isEmpty());
    EXPECT_TRUE (makePage (tonePlayGrid, false)->getStatsBoxArea().isEmpty());
}

TEST_F (ToneGenPageTouchTest, ATapOnTheReadoutsOpensTheTransposeChooserWhereTheFingerLifts)
{
    auto page = makePage (tonePlayGrid);
    PageOnScreen screen (*page);
    const auto area = page->getReadoutBoxArea().toNearestInt();
    const auto at = area.getCentre();
    ASSERT_EQ (page->getComponentAt (at), page.get());

    // Pressed inside, lifted outside: no chooser.
    screen.press (at);
    screen.release (area.getBottomLeft() + juce::Point<int> (0, 30));
    EXPECT_EQ (page->getActiveCallOut(), nullptr);

    screen.press (at);
    screen.release (at);
    auto* box = page->getActiveCallOut();
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<TransposeChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getWidth(), 300);
    EXPECT_TRUE (box->getBounds().expanded (10).contains (at))
        << "the box points at the release point";
    box->dismiss();
    pump (50);
}

TEST_F (ToneGenPageTouchTest, AShortTapOnTheStatisticsBoxOpensTheTimerMenuAndAHoldTheOptions)
{
    auto page = makePage (tonePlayWheel);
    PageOnScreen screen (*page);
    juce::StringArray opened;
    juce::Component* source = nullptr;
    ToneControlHooks::showPracticeTimerMenu() = [&] (juce::Component* c) { opened.add ("timer"); source = c; };
    ToneControlHooks::showPitchStatsOptions() = [&] (juce::Component* c) { opened.add ("options"); source = c; };

    const auto at = page->getStatsBoxArea().getCentre().toInt();
    ASSERT_EQ (page->getComponentAt (at), page.get());

    struct Case { int holdMs; const char* opens; };
    for (const auto c : { Case { 300, "timer" }, Case { 800, "options" } })
    {
        pump (600);   // apart from the last tap, so that no press counts as a double click
        opened.clear();
        screen.press (at);
        pump (c.holdMs);
        screen.release (at);
        EXPECT_EQ (opened.joinIntoString (","), c.opens) << c.holdMs << " ms";
        ASSERT_NE (source, nullptr);
        EXPECT_EQ (source->getComponentID(), "pitchStatsBar");
    }

    // A press that began elsewhere opens nothing when it ends on the box.
    pump (600);
    opened.clear();
    const auto outside = page->getInstrumentButton().getBounds().getCentre();
    screen.press (outside);
    screen.release (at);
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (ToneGenPageTouchTest, HintsSlideInAfterEachShowAndTheKeyboardHintShowsOncePerPage)
{
    auto page = makePage (tonePlayKeyboard);
    auto& image = page->getHintImage();
    auto& dragHint = page->getKeyDragLabel();
    const auto shownAt = page->getHintImageShownBounds();
    ASSERT_FALSE (shownAt.isEmpty());
    EXPECT_EQ (shownAt.getRight(), page->getWidth() - 4);

    PageOnScreen screen (*page);
    EXPECT_TRUE (dragHint.isVisible());
    const auto keys = page->getPianoKeyboard().getBounds();
    EXPECT_EQ (dragHint.getBounds(), keys.withHeight (36));

    pump (1500);
    EXPECT_NE (image.getBounds(), shownAt) << "not before two seconds";
    pump (1000);
    EXPECT_TRUE (image.isVisible());
    EXPECT_EQ (image.getBounds(), shownAt);
    pump (2300);
    EXPECT_EQ (image.getBounds(), shownAt.translated (60, 0)) << "slid out again";

    pump (3800);
    EXPECT_FALSE (dragHint.isVisible()) << "the drag hint goes after eight seconds";

    // Hidden and shown again: the image slides in again, the drag hint does not come back.
    page->setVisible (false);
    pump (20);
    page->setVisible (true);
    EXPECT_FALSE (dragHint.isVisible());
    pump (2500);
    EXPECT_EQ (image.getBounds(), shownAt);
}

TEST_F (ToneGenPageTouchTest, APageClosedBeforeItsHintIsDueIsLeftAlone)
{
    auto page = makePage (tonePlayWheel);
    {
        PageOnScreen screen (*page);
        pump (20);
    }
    page.reset();
    pump (2500);
}

TEST_F (ToneGenPageTouchTest, TheKeyboardOptionsButtonOpensAndClosesOneKeptOptionsBox)
{
    auto page = makePage (tonePlayKeyboard);
    PageOnScreen screen (*page);
    auto* button = page->getKeyboardOptionsButton();
    ASSERT_NE (button, nullptr);
    ASSERT_TRUE (button->isShowing());
    const auto at = button->getBounds().getCentre();

    screen.press (at);
    screen.release (at);
    auto* box = page->getKeyboardOptionsCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    auto* options = box->getChildComponent (0);
    ASSERT_NE (options, nullptr);
    EXPECT_EQ (options->getWidth(), 250);
    EXPECT_LE (options->getHeight(), page->getHeight() - 24);

    // Asked again while they show, the options close (the button's second press does this).
    pump (250);
    page->showKeyboardOptions (true);
    pump (50);
    EXPECT_FALSE (box->isVisible());

    // The next press shows the same box with the same options again.
    screen.press (at);
    screen.release (at);
    EXPECT_EQ (page->getKeyboardOptionsCallOut(), box);
    EXPECT_TRUE (box->isVisible());
    EXPECT_EQ (box->getChildComponent (0), options);
    page->showKeyboardOptions (false);
    pump (50);
    EXPECT_FALSE (box->isVisible());
}
