// The statistics cards inside the real program on JACK: a goal chosen with the mouse reaches
// ".config.xml" through the program's own saving, and the bars open the program's session page
// through its main window (the performance bar only from the statistics page).

#include "ApplicationOnJackFixture.h"
#include "app/SettingsStore.h"
#include "app/stats/StatsCalendar.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsGoalKind.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StatsPerformanceProgressBar.h"
#include "pages/stats/StatsSetPracticeGoalButton.h"
#include "pages/stats/StatsTimedEventBar.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

namespace
{

// Drives single statistics cards by mouse while they lie over the main window, and looks for the
// effect in the program itself: its configuration, its saved file, its session page. The start-up
// page is awaited first, so that a late page change cannot disturb a test. A test then adds a
// card, clicks it and pumps the message loop until the result shows, because the program reacts on
// that same loop. The fixture owns the cards; the main window only displays them.
class StatsCardsApp : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (engineAndDeviceLaunch ("stats-cards-app"));
        // A failed ASSERT inside startApplication returns only from that call, so this check is
        // needed to stop before main is used.
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    void TearDown() override
    {
        // The cards go before the program that hosts them.
        cards.clear();
        shelltest::ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Puts a card in front of everything in the main window. */
    template <typename Card>
    Card& addCard (std::unique_ptr<Card> card, juce::Rectangle<int> bounds)
    {
        // The reference is taken before release() hands the card to the array, and stays valid
        // until TearDown clears that array.
        auto& c = *card;
        c.setBounds (bounds);
        main->addAndMakeVisible (c);
        c.toFront (false);
        cards.add (card.release());
        return c;
    }

    // Sends the pointer to the spot with the button up, then down, then up again; the spot is
    // given in the component's own coordinates.
    void clickOn (juce::Component& c, juce::Point<int> local)
    {
        const auto screen = c.localPointToGlobal (local);
        mouseAtScreen (screen, false, 30);
        mouseAtScreen (screen, true, 30);
        mouseAtScreen (screen, false, 60);
        shelltest::pump (20);
    }

    void clickOn (juce::Component& c)  { clickOn (c, c.getLocalBounds().getCentre()); }

    /** The goal the saved ".config.xml" holds for the setting, -1 while it has none. */
    int savedGoal (const char* key) const
    {
        const auto xml = juce::parseXML (state->dataFolder.getChildFile (SettingsStore::configFileName));

        if (xml == nullptr)
            return -1;

        // The root's own attribute wins; after it only the root's direct children are searched,
        // and the first match counts.
        if (xml->hasAttribute (key))
            return xml->getIntAttribute (key);

        for (auto* e : xml->getChildIterator())
            if (e->hasAttribute (key))
                return e->getIntAttribute (key);

        return -1;
    }

    juce::OwnedArray<juce::Component> cards;
};

TEST_F (StatsCardsApp, AGoalChosenByMouseIsSavedToTheConfigurationFile)
{
    state->config.daily_met_goal_minutes = 40;
    auto& button = addCard (std::make_unique<StatsSetPracticeGoalButton> (ViewContext::program(), 1, (int) StatsGoalKind::Metronome),
                            { 40, 80, 110, 60 });

    ASSERT_TRUE (zvtest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 20000));
    clickOn (button);

    GenericItemChooser* chooser = nullptr;
    ASSERT_TRUE (zvtest::pumpUntil ([&]
    {
        if (auto* box = button.getChooserBox())
            for (auto* child : box->getChildren())
                if ((chooser = dynamic_cast<GenericItemChooser*> (child)) != nullptr)
                    return chooser->isShowing();
        return false;
    }, 20000)) << "the chooser did not open";
    // Forty minutes at row 8 and fifteen at row 3 fit a list of five-minute steps with row 0 for
    // no goal: 40 / 5 = 8 and 15 / 5 = 3.
    EXPECT_EQ (chooser->getCurrentIndex(), 8);
    EXPECT_LE (chooser->getHeight(), button.getTopLevelComponent()->getHeight() * 3 / 4);

    auto& list = chooser->getListBox();
    // The list may have opened around row 8, so row 3 is scrolled into sight before its position
    // is clicked.
    list.scrollToEnsureRowIsOnscreen (3);
    shelltest::pump (20);
    clickOn (list, list.getRowPosition (3, true).getCentre());

    ASSERT_TRUE (zvtest::pumpUntil ([&] { return button.getChooserBox() == nullptr; }, 20000)) << "the chooser stayed open";
    EXPECT_EQ (state->config.daily_met_goal_minutes, 15);
    EXPECT_EQ (button.getValueLabel().getText(), "15 mins");

    // The program writes its changed settings by itself, without a quit.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return savedGoal ("daily_met_goal_minutes") == 15; }, 30000))
        << "saved: " << savedGoal ("daily_met_goal_minutes");
}

TEST_F (StatsCardsApp, BarsOpenTheSessionPageOfTheProgram)
{
    const double start = StatsCalendar::now() - 7200.0;
    auto& performance = addCard (std::make_unique<StatsPerformanceProgressBar> (ViewContext::program(), true), { 20, 100, 400, 80 });
    TuneHistorySummary tuning;
    tuning.group_count = 3;
    performance.setSummary (tuning, start, start + 3600.0);

    // Outside the statistics page the performance bar opens nothing.
    clickOn (performance);
    shelltest::pump (100);
    EXPECT_EQ (main->getSessionPage(), nullptr);

    main->showStatsPage (true, false);
    ASSERT_TRUE (main->isStatsPageVisible());
    // Showing the page may cover the card, so it is brought forward again before the same click is
    // repeated.
    performance.toFront (false);
    clickOn (performance);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return main->getSessionPage() != nullptr && main->getSessionPage()->isVisible(); }, 20000))
        << "no session page";
    EXPECT_TRUE (main->getSessionPage()->getContentView().isLive());
    EXPECT_EQ (main->getSessionPage()->getEventId(), 0);
    EXPECT_FALSE (main->isStatsPageVisible());

    auto& event = addCard (std::make_unique<StatsTimedEventBar> (ViewContext::program()), { 20, 200, 400, 70 });
    TimedEventRecord record;
    // The test hands this record to the bar without storing it, so the session page can get 42
    // only through the bar. That page is already open with id 0, which is why the wait below looks
    // for the id and not for a page.
    record.id = 42;
    record.start_timestamp = start;
    record.end_timestamp = start + 1200.0;
    event.setEvent (record);
    clickOn (event);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return main->getSessionPage()->getEventId() == 42; }, 20000));
    EXPECT_FALSE (main->getSessionPage()->getContentView().isLive());
}

} // namespace
