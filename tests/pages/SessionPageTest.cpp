// The session page's frame over a real statistics store: the practice time next to the title
// for an event, the live session and a past range (with a clock of the test's and pinned time
// zones), the frame's layout at any size, the viewport over the content view, and buttons
// whose callbacks delete the page.

#include "PageStateFixture.h"
#include "SessionStoreFixture.h"
#include "app/stats/StatsCountText.h"
#include "pages/stats/SessionPage.h"
#include "stats/StatsTestSupport.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace
{

/** Local midnight of the day that holds t, under the zone in force. */
double localMidnightOf (double t)
{
    const auto seconds = (std::time_t) t;
    std::tm tm {};
    localtime_r (&seconds, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return (double) std::mktime (&tm);
}

class SessionPageTest : public pagetest::PageStateFixture<SessionPage>
{
protected:
    void TearDown() override
    {
        // The page and the controller go before the store they read and write.
        PageStateFixture::TearDown();
        AppState::getInstance()->statsManager = nullptr;
        store.reset();
    }

    /** A fresh store with the fixture's session, as the program's store, and a controller
        whose practice session has started now (without a job pool: loads run at once). */
    void makeStoreAndSession (const char* folderName)
    {
        auto* state = AppState::getInstance();
        pageWindow.reset();
        shownPage.reset();
        state->statsManager = nullptr;
        bridge.reset();
        state->actionBridge = nullptr;
        store.reset();

        const auto folder = zvtest::testScratch().getChildFile (folderName);
        folder.deleteRecursively();
        store = std::make_unique<pagetest::SessionStore> (folder, false);
        state->statsManager = store->store.get();
        makeController().startPracticeSession();
        sessionStart = bridge->getSessionStart();
        ASSERT_GT (sessionStart, 0.0);
    }

    /** A page of the range (or event) held in a test window, reading "now" from clockNow. */
    SessionPage& showPage (SessionTimeRange range, std::int64_t eventId, bool live)
    {
        auto page = std::make_unique<SessionPage> (ViewContext::program(), range, eventId, true, [this] { return clockNow; });
        page->setLive (live);
        auto& p = holdPage (std::move (page), 400, 600);
        p.reloadData();
        EXPECT_TRUE (pagetest::pumpUntil ([&p] { return ! p.getContentView().isLoading(); }, 10000)) << "never loaded";
        return p;
    }

    juce::String shownTime()  { return shownPage->getContentView().getPracticeTimeLabel().getText(); }

    std::unique_ptr<pagetest::SessionStore> store;
    double sessionStart = 0.0, clockNow = 0.0;
};

//==============================================================================
class SessionPageDuration : public SessionPageTest,
                            public ::testing::WithParamInterface<const char*>
{
};

TEST_P (SessionPageDuration, IsTheEventsTheLiveSessionsOrTheRangesTotal)
{
    {
        const ScopedTimeZone pinned (GetParam());
        makeStoreAndSession ("session-page-duration");
        ASSERT_FALSE (HasFatalFailure());

        // A timed event shows its own span, even opened with the range (0, 0), whatever the clock says.
        TimedEventRecord event;
        event.start_timestamp = store->start() + 100.0;
        event.end_timestamp = event.start_timestamp + 1234.4;
        event.name = event.event_type = "manual";
        const auto id = store->store->saveTimedEvent (event);
        ASSERT_GE (id, 1);
        clockNow = sessionStart + 5000.0;
        auto& eventPage = showPage ({ 0.0, 0.0 }, id, false);
        EXPECT_EQ (shownTime(), juce::String ("20m 34s"));
        clockNow += 999.0;
        eventPage.updateDuration();
        EXPECT_EQ (shownTime(), juce::String ("20m 34s"));

        // The live session counts from the start of its range to now, and follows the clock.
        const double liveStart = sessionStart - 3000.0;
        clockNow = liveStart + 3725.0;
        auto& livePage = showPage ({ liveStart, liveStart }, 0, true);
        ASSERT_TRUE (livePage.getContentView().isLive());
        livePage.updateDuration();
        EXPECT_EQ (shownTime(), juce::String ("1h 2m 5s"));
        clockNow += 60.0;
        ASSERT_TRUE (livePage.getContentView().onTick != nullptr);
        livePage.getContentView().onTick();
        EXPECT_EQ (shownTime(), juce::String ("1h 3m 5s"));

        // A past range that starts at today's midnight (within 10 s) adds the session running
        // now to what the store holds; one starting later, or another day, shows the stored total.
        clockNow = sessionStart + 125.0;
        const double midnight = localMidnightOf (clockNow);
        SessionRecord earlier;
        earlier.timestamp = midnight + 20.0;
        earlier.duration = 600.0;
        store->store->addSession (earlier);

        struct Case { const char* what; double start, end; const char* shown; };
        const Case cases[] = {
            { "today",                   midnight,          midnight + 86400.0,  "12m 5s" },
            { "today, 9 s late",         midnight + 9.0,    midnight + 86400.0,  "12m 5s" },
            { "today, 11 s late",        midnight + 11.0,   midnight + 86400.0,  "10m" },
            { "the stored session's day", store->start() - 60.0, store->end() + 60.0, "30m" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            auto& page = showPage ({ c.start, c.end }, 0, false);
            page.updateDuration();
            EXPECT_EQ (shownTime(), juce::String (c.shown));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Zones, SessionPageDuration, ::testing::Values ("Europe/Berlin", "America/New_York", "UTC"),
                          [] (const auto& info) { return juce::String (info.param).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString(); });

TEST_F (SessionPageTest, AFrameTooSmallForItsBarGivesNoNegativeSizes)
{
    auto& page = holdPage (std::make_unique<SessionPage> (ViewContext::program(), SessionTimeRange { 0.0, 0.0 }, 0, true),
                           400, 600, false);

    struct Case { int w, h; };
    for (const auto c : { Case { 0, 0 }, Case { 7, 43 }, Case { 3, 500 }, Case { 500, 20 }, Case { 8, 44 }, Case { 50, 45 } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        page.setSize (c.w, c.h);

        for (auto* child : page.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0) << child->getName();
            EXPECT_GE (child->getHeight(), 0) << child->getName();
        }

        auto& content = page.getContentView();
        EXPECT_GE (content.getWidth(), 0);
        EXPECT_GE (content.getHeight(), 0);
        EXPECT_EQ (page.getViewport().getBounds(), juce::Rectangle<int> (4, 44, juce::jmax (0, c.w - 8), juce::jmax (0, c.h - 44)));
        EXPECT_EQ (page.getTouchOverlay().getBounds(), page.getLocalBounds());
    }
}

TEST_F (SessionPageTest, TheViewportScrollsTheContentViewWhoseWidthFollowsIt)
{
    const ScopedTimeZone pinned ("Europe/Berlin");
    makeStoreAndSession ("session-page-viewport");
    ASSERT_FALSE (HasFatalFailure());
    clockNow = sessionStart;
    auto& page = showPage ({ store->start(), store->end() }, 0, false);
    page.setSize (400, 300);
    auto& viewport = page.getViewport();
    auto& content = page.getContentView();
    ASSERT_EQ (viewport.getViewedComponent(), &content);
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::nonHover);

    // The notes of 40 to 81 make the content taller than the viewport.
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return content.getHeight() > viewport.getHeight(); }, 5000))
        << content.getHeight() << " high in " << viewport.getHeight();
    EXPECT_EQ (content.getHeight(), content.getContentHeight());

    for (int width : { 400, 640, 300 })
    {
        SCOPED_TRACE (width);
        page.setSize (width, 300);
        pagetest::pump (20);
        EXPECT_EQ (content.getWidth(), viewport.getWidth() - viewport.getScrollBarThickness());
        EXPECT_EQ (content.getHeight(), content.getContentHeight());
    }

    // A turn of the mouse wheel over the page moves the content up.
    auto* peer = pageWindow->getWindow().getPeer();
    ASSERT_NE (peer, nullptr);
    const auto over = page.getLocalBounds().getCentre().toFloat();
    ASSERT_EQ (content.getY(), 0);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, over, juce::Time::currentTimeMillis(), wheel);
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return content.getY() < 0; }, 5000));
    EXPECT_EQ (viewport.getViewPositionY(), -content.getY());
}

TEST_F (SessionPageTest, ButtonsWhoseCallbacksDeleteThePageLeaveNothingBehind)
{
    for (bool activity : { true, false })
    {
        SCOPED_TRACE (activity ? "Activity" : "close");
        auto page = std::make_unique<SessionPage> (ViewContext::program(), SessionTimeRange { 0.0, 0.0 }, 0, true);
        page->setSize (400, 600);
        pagetest::TestWindow window (*page);
        int runs = 0;
        auto deletePage = [&] { ++runs; page = nullptr; };
        page->onActivity = deletePage;
        page->onClose = deletePage;

        window.click (activity ? (juce::Component&) page->getActivityButton() : (juce::Component&) page->getCloseButton());
        EXPECT_EQ (runs, 1);
        EXPECT_EQ (page, nullptr);
        pagetest::pump (20);
    }
}

} // namespace
