// The practice-streaks panel in the real program on JACK, as a musician meets it at start-up
// ("Every Launch"): over a busy year of practice ending today and over an empty store, chosen
// by mouse, kept in ".config.xml" across a restart, shared as a picture and closed by a tap,
// with the tuner's first tip held back while it covers the window.

#include "ApplicationOnJackFixture.h"
#include "StatsYearData.h"
#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"
#include "shell/MainWindow.h"
#include "widgets/GenericItemChooser.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace
{
using Item = StreaksOnboardView::Item;

/** Seconds of a practice-time text ("1h2m5s", "1m5s", "59s", "3.0s"); -1 for anything else. */
double parsePracticeTime (const juce::String& text)
{
    double total = 0.0;
    juce::String number;

    for (auto c : text)
    {
        if (juce::CharacterFunctions::isDigit (c) || c == '.')
        {
            number << juce::String::charToString (c);
            continue;
        }

        if (number.isEmpty())
            return -1.0;

        total += number.getDoubleValue() * (c == 'h' ? 3600.0 : c == 'm' ? 60.0 : c == 's' ? 1.0 : -1e9);
        number.clear();
    }

    return number.isEmpty() && total >= 0.0 ? total : -1.0;
}

int localHour (double seconds)
{
    const auto t = (std::time_t) seconds;
    std::tm local {};
    localtime_r (&t, &local);
    return local.tm_hour;
}

/** The year's sessions of today that had started by the given time. */
int yearSessionsTodayBy (double time)
{
    int started = 0;

    for (int s = 0; s < StatsYearData::sessionsPerDay; ++s)
        if (StatsYearData::sessionStart (StatsYearData::days - 1, s) <= time)
            ++started;

    return started;
}

juce::Array<juce::File> sharePictures()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).findChildFiles (juce::File::findFiles, false, "temp_*.jpg");
}

juce::FileChooserDialogBox* findSaveDialog()
{
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Desktop::getInstance().getComponent (i)))
            if (dialog->isShowing())
                return dialog;

    return nullptr;
}

class StreaksPanelOnJack : public shelltest::ApplicationOnJack
{
protected:
    void TearDown() override
    {
        shelltest::ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** A home whose settings greet at every start, with the heavy year as its statistics when
        withYear; the program is started on it. */
    void startOnHome (const char* homeName, bool withYear)
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), homeName);
        const auto data = home.getChildFile (".config/Zorventa");
        ASSERT_TRUE (data.createDirectory());

        if (withYear)
        {
            // Generated (or found) before the program starts: it takes a while the first time.
            const auto year = StatsYearData::file();
            ASSERT_TRUE (year.existsAsFile());
            ASSERT_TRUE (year.copyFileTo (data.getChildFile (".stats.db")));
        }

        ZVConfig settings;
        settings.show_streaks_mode = 1;
        ASSERT_TRUE (SettingsFile::write (*settings.writeToXml(), data.getChildFile (SettingsStore::configFileName)));

        keepHome = true;
        startApplication (instrumentLaunch (homeName));
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    /** The program quits as a user quits it and starts again on the same home. */
    void restart()
    {
        client.close();
        app->shutdown();
        app = nullptr;
        shelltest::pump (50);
        server.stop();
        startApplication (instrumentLaunch (home.getFileName().toRawUTF8()));
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    void clickOn (juce::Component& c, juce::Point<int> local)
    {
        const auto screen = c.localPointToGlobal (local);
        mouseAtScreen (screen, false, 30);
        mouseAtScreen (screen, true, 30);
        mouseAtScreen (screen, false, 60);
        shelltest::pump (20);
    }

    void clickOn (juce::Component& c)  { clickOn (c, c.getLocalBounds().getCentre()); }

    /** Opens a chooser with its button and picks a row by mouse. */
    void chooseByMouse (StreaksOnboardView& panel, Item button, int row, int expectedSelection)
    {
        clickOn (panel.getItem (button));
        ASSERT_TRUE (zvtest::pumpUntil ([&] { auto* c = panel.getOpenChooser(); return c != nullptr && c->isShowing(); }, 20000))
            << "the chooser did not open";
        auto* chooser = panel.getOpenChooser();
        EXPECT_EQ (chooser->getCurrentIndex(), expectedSelection);
        auto& list = chooser->getListBox();
        list.scrollToEnsureRowIsOnscreen (row);
        shelltest::pump (20);
        clickOn (list, list.getRowPosition (row, true).getCentre());
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() == nullptr; }, 20000)) << "the chooser stayed open";
    }

    /** What the saved ".config.xml" holds for an integer setting, -1 while it has none. */
    int saved (const char* key) const
    {
        const auto xml = SettingsFile::read (state->dataFolder.getChildFile (SettingsStore::configFileName));

        if (xml == nullptr)
            return -1;

        if (xml->hasAttribute (key))
            return xml->getIntAttribute (key);

        for (auto* e : xml->getChildIterator())
            if (e->hasAttribute (key))
                return e->getIntAttribute (key);

        return -1;
    }

    /** The panel has its store's figures. */
    static bool hasFigures (StreaksOnboardView& panel)
    {
        return panel.getLabel (Item::bestValue).getText().isNotEmpty() && panel.getLabel (Item::currentValue).getText().isNotEmpty();
    }
};
} // namespace

TEST_F (StreaksPanelOnJack, TheYearGreetsGrowsWithTheSessionSharesAndClosesByATap)
{
    startOnHome ("streaks-year", true);
    ASSERT_FALSE (HasFatalFailure());
    auto* bridge = state->actionBridge;
    auto* panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr) << "every launch greets";
    EXPECT_TRUE (panel->isShowing());
    EXPECT_EQ (panel->getBounds(), main->getLocalBounds());
    EXPECT_EQ (panel->getLabel (Item::start).getText(), juce::translate ("Let's Get Started"));
    EXPECT_TRUE (bridge->isOverlayShowing());

    ASSERT_TRUE (zvtest::pumpUntil ([&] { return hasFigures (*panel); }, 120000)) << "the year's figures did not come";
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return bridge->getSessionStart() > 0.0; }, 20000)) << "no practice session started";

    // The year ends today, and today's own session belongs to it.
    for (auto item : { Item::currentValue, Item::bestValue })
    {
        const auto text = panel->getLabel (item).getText();
        EXPECT_TRUE (text == StreaksOnboardView::streakDaysText (StatsYearData::days)
                     || text == StreaksOnboardView::streakDaysText (StatsYearData::days + 1)) << text;
    }

    const double before = StatsCalendar::now();
    const auto greeting = panel->getLabel (Item::greeting).getText();
    EXPECT_TRUE (greeting == StreaksOnboardView::greetingForHour (localHour (before))
                 || greeting == StreaksOnboardView::greetingForHour (localHour (before - 60.0))) << greeting;

    // Today's stored sessions of the year (the program's own running one only once), then
    // the running session on top, growing with it.
    const double stored = panel->getTodayStoredSeconds();
    EXPECT_TRUE (std::abs (stored - 3000.0 * yearSessionsTodayBy (before)) < 1.0
                 || std::abs (stored - 3000.0 * yearSessionsTodayBy (before - 120.0)) < 1.0) << stored;

    auto& today = panel->getLabel (Item::todayTime);
    const auto running = [&]
    {
        const double now = StatsCalendar::now();
        return now - juce::jmax (bridge->getSessionStart(), StatsCalendar::localMidnight (now));
    };
    double shown = parsePracticeTime (today.getText());
    EXPECT_NEAR (shown, panel->getTodayStoredSeconds() + running(), 2.0) << today.getText();

    for (int tick = 0; tick < 3; ++tick)
    {
        const auto text = today.getText();
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return today.getText() != text; }, 20000)) << "the today time stands still";
        const double next = parsePracticeTime (today.getText());
        EXPECT_GT (next, shown) << today.getText();
        EXPECT_NEAR (next, panel->getTodayStoredSeconds() + running(), 2.0) << today.getText();
        shown = next;
    }

    // Portrait and landscape follow the window.
    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    for (auto size : { juce::Point<int> (480, 800), juce::Point<int> (1000, 600), juce::Point<int> (420, 760) })
    {
        window->setSize (size.x, size.y);
        shelltest::pump (50);
        EXPECT_EQ (panel->getBounds(), main->getLocalBounds());
        EXPECT_EQ (panel->isPortrait(), main->getWidth() <= main->getHeight()) << size.toString();
        auto& circle = panel->getItem (Item::circle);
        const auto circleArea = main->getLocalArea (&circle, circle.getLocalBounds());
        EXPECT_FALSE (circleArea.isEmpty()) << size.toString();
        EXPECT_TRUE (main->getLocalBounds().contains (circleArea)) << size.toString() << ": " << circleArea.toString();
    }

    // The tuner's first tip has been due for a while under the panel: it waits.
    EXPECT_EQ (main->getTabs().getCurrentTabIndex(), (int) MainComponent::tunerTab);
    shelltest::pump (5000);
    EXPECT_FALSE (state->config.shown_mode_tip);
    EXPECT_TRUE (main->getLastBubbleText().isEmpty()) << main->getLastBubbleText();

    // "Share with Friends": a square picture in a temporary file, offered in a save dialog;
    // cancelled, the file goes.
    const auto picturesBefore = sharePictures();
    clickOn (panel->getItem (Item::shareButton));
    juce::File picture;
    ASSERT_TRUE (zvtest::pumpUntil ([&]
    {
        for (auto& f : sharePictures())
            if (! picturesBefore.contains (f))
                picture = f;
        return picture != juce::File() && findSaveDialog() != nullptr;
    }, 30000)) << "no picture or no save dialog";
    EXPECT_TRUE (picture.getFileName().matchesWildcard ("temp_*.jpg", false));
    EXPECT_TRUE (picture.getFileNameWithoutExtension().fromFirstOccurrenceOf ("temp_", false, false)
                     .containsOnly ("0123456789abcdef")) << picture.getFileName();
    const auto image = juce::ImageFileFormat::loadFrom (picture);
    EXPECT_EQ (image.getWidth(), StreaksOnboardView::shareSize);
    EXPECT_EQ (image.getHeight(), StreaksOnboardView::shareSize);
    findSaveDialog()->exitModalState (0);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return ! picture.exists() && findSaveDialog() == nullptr; }, 20000)) << "the picture stayed";
    EXPECT_EQ (main->getStreaksPanel(), panel) << "sharing leaves the panel";

    // A tap on the circle closes the panel; then the tip comes.
    clickOn (panel->getCircle());
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return main->getStreaksPanel() == nullptr; }, 20000)) << "the panel stayed";
    EXPECT_FALSE (bridge->isOverlayShowing());
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return state->config.shown_mode_tip; }, 20000)) << "the tip did not come";
    EXPECT_TRUE (main->getLastBubbleText().startsWith ("This button allows for selection of the instrument mode")) << main->getLastBubbleText();
}

TEST_F (StreaksPanelOnJack, AnEmptyStoreCountsOnlyTodayAndChoicesByMouseHoldAcrossARestart)
{
    startOnHome ("streaks-empty", false);
    ASSERT_FALSE (HasFatalFailure());
    auto* panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (zvtest::pumpUntil ([] { return AppState::getInstance()->statsManager->isDatabaseOpen(); }, 20000));
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return hasFigures (*panel); }, 30000)) << "no figures";

    // Nothing earlier: the streaks are the program's own session of today (stored as it
    // starts), and no earlier day shows.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return state->actionBridge->getSessionStart() > 0.0; }, 20000));
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel->getLabel (Item::bestValue).getText() == "1 " + juce::translate ("Day"); }, 20000))
        << panel->getLabel (Item::bestValue).getText();
    EXPECT_EQ (panel->getLabel (Item::currentValue).getText(), StreaksOnboardView::streakDaysText (1));
    EXPECT_TRUE (panel->getLabel (Item::lastTime).getText().isEmpty()) << "no earlier day";
    EXPECT_TRUE (panel->getLabel (Item::daysAgo).getText().isEmpty());
    EXPECT_TRUE (main->getLastBubbleText().isEmpty()) << "no message: " << main->getLastBubbleText();
    EXPECT_GE (parsePracticeTime (panel->getLabel (Item::todayTime).getText()), 0.0) << panel->getLabel (Item::todayTime).getText();
    EXPECT_TRUE (panel->getLabel (Item::encouragement).getText().isNotEmpty()) << "without a goal today's practice meets it";

    // The goal: "15 minutes" is row 3 (no goal first); the show mode: "Never" is the last row.
    chooseByMouse (*panel, Item::goalButton, 3, 0);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_EQ (state->config.daily_goal_minutes_new, 15);
    EXPECT_EQ (dynamic_cast<juce::Button&> (panel->getItem (Item::goalButton)).getButtonText(), "15 " + juce::translate ("min"));
    EXPECT_TRUE (panel->getLabel (Item::encouragement).getText().isEmpty()) << "a few seconds are not 15 minutes";

    chooseByMouse (*panel, Item::showModeButton, 3, 0);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_EQ (state->config.show_streaks_mode, 0);
    EXPECT_EQ (dynamic_cast<juce::Button&> (panel->getItem (Item::showModeButton)).getButtonText(), juce::translate ("Never"));

    // Written by the program's own saving, without a quit.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return saved ("daily_goal_minutes_new") == 15 && saved ("show_streaks_mode") == 0; }, 30000))
        << "saved: " << saved ("daily_goal_minutes_new") << ", " << saved ("show_streaks_mode");

    restart();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_EQ (state->config.daily_goal_minutes_new, 15);
    EXPECT_EQ (state->config.show_streaks_mode, 0);
    EXPECT_EQ (main->getStreaksPanel(), nullptr) << "\"Never\" greets no more";
    EXPECT_FALSE (state->actionBridge->isOverlayShowing());
}
