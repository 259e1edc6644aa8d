// The daily summary, the goal chooser, the activity rows and the two bars.

#include "StatsCardsShots.h"

#include "StatsYearData.h"
#include "app/AppState.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StatsAggregatedResultsRow.h"
#include "pages/stats/StatsDailyOverviewGridView.h"
#include "pages/stats/StatsGoalKind.h"
#include "pages/stats/StatsPerformanceProgressBar.h"
#include "pages/stats/StatsTimedEventBar.h"

#include <map>
#include <tuple>
#include <utility>

namespace
{
    namespace bg = boost::gregorian;

    /** The figures of one day of the generated heavy year, read once through the store's
        queries as the overview's model reads them. Today has figures once the year ends
        today; the fixed day in 2025 shows a full day whatever year was generated. */
    const StatsPeriodSummary& heavyYearDay (bg::date day)
    {
        // A std::map never moves its entries, so references returned for one day stay valid when
        // another day is added. A container that relocates its elements would break callers that
        // hold on to them.
        static std::map<bg::date, StatsPeriodSummary> days;

        if (auto found = days.find (day); found != days.end())
            return found->second;

        StatsPeriodSummary& s = days[day];
        s.range = { day, day };
        // Turns the one-day range into the start and end times that the queries below take, so it
        // has to come first.
        std::tie (s.range_start, s.range_end) = s.range.toTimeSpan();

        // Opened just for this day's queries and closed on return; the figures stay behind in the
        // cached summary.
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (StatsYearData::copyForDaySums().getFullPathName().toStdString());
        store.getSessionTotalsForRange (s.range_start, s.range_end, s.sessions);
        store.getTuneSummaryForRange (s.range_start, s.range_end, s.tuning);
        store.getMetronomeTotalsForRange (s.range_start, s.range_end, s.metronome);
        store.getToneSummaryForRange (s.range_start, s.range_end, s.tones);
        store.getRecordingTotalsForRange (s.range_start, s.range_end, s.recordings);
        store.getTimedEventsForRange (s.range_start, s.range_end, s.timed_events);

        // Each event gets a tuning summary of its own span, separate from the whole day's figures
        // in s.tuning.
        for (auto& e : s.timed_events)
            store.getTuneSummaryForRange (e.start_timestamp, e.end_timestamp, e.tuning);

        return s;
    }

    bg::date today()            { return StatsCalendar::localDate (StatsCalendar::now()); }
    const bg::date fixedDay { 2025, 6, 14 };

    /** A card over a record of its own, whose goals are set so that the rings show. */
    template <typename Card>
    struct CardScene : juce::Component
    {
        // Arguments are passed on to the card after its ViewContext, so one template serves cards
        // with different constructors: the activity row adds a goal kind, the overview grid
        // nothing.
        template <typename... Args>
        explicit CardScene (Args&&... args)
        {
            // The goals are written before the card is made, so a card that reads them while being
            // constructed already finds them.
            auto& config = record.config;
            config.daily_goal_minutes_new = 120;
            config.daily_met_goal_minutes = 30;
            config.daily_sound_goal_minutes = 20;
            config.daily_record_goal_count = 12;
            config.daily_analysis_goal_minutes = 15;
            card = std::make_unique<Card> (ViewContext (record), std::forward<Args> (args)...);
            addAndMakeVisible (*card);
        }

        void resized() override  { card->setBounds (getLocalBounds()); }

        // Members are destroyed in reverse order, so the card goes before the record its context
        // was made from. Swapping the two lines would break that.
        AppState record;
        std::unique_ptr<Card> card;
    };

    std::unique_ptr<juce::Component> dailyGrid (const StatsPeriodSummary& day)
    {
        auto scene = std::make_unique<CardScene<StatsDailyOverviewGridView>>();
        scene->card->setData (day);
        return scene;
    }

    /** A scene the goal chooser opens over, from the summary block's goal button. */
    struct GoalChooserScene : CardScene<StatsDailyOverviewGridView>
    {
        // The base constructor has already built the card with a goal of 120 minutes, so after
        // changing it to 45 the button's label is refreshed by hand. The scene takes its size
        // before the chooser opens, because the chooser is placed from the button's position.
        GoalChooserScene()
        {
            record.config.daily_goal_minutes_new = 45;
            card->getGoalButton().updateValueLabel();
            setSize (400, 600);
            card->setData (heavyYearDay (fixedDay));
            card->getGoalButton().showGoalChooser();
        }

        // The card keeps the top 260 of the 600 pixels, which leaves 340 below it for the chooser.
        void resized() override  { card->setBounds (getLocalBounds().withHeight (260)); }

        // The chooser works over this scene's record: it must be gone before the record.
        ~GoalChooserScene() override
        {
            // Dismissing a call-out box only asks it to close; it is deleted later from the
            // message loop. The SafePointer turns null at that moment, which ends the loop below
            // early. The wait is capped at 200 rounds of 5 ms, about a second. With no box open,
            // both steps are skipped.
            juce::Component::SafePointer<juce::CallOutBox> box (card->getGoalButton().getChooserBox());

            if (box != nullptr)
                box->dismiss();

            for (int i = 0; i < 200 && box != nullptr; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
    };
} // namespace

// Registers the pictures as factories. Figures are fetched inside them, so the heavy year is
// queried when a factory runs, and pictures of the same day share one cached summary.
void statscards::addCardShots (gallery::Family& family)
{
    family.add ("daily-grid-today", 400, 260, [] { return dailyGrid (heavyYearDay (today())); });
    family.add ("daily-grid-2025-06-14", 400, 260, [] { return dailyGrid (heavyYearDay (fixedDay)); });
    family.add ("daily-grid-empty", 400, 260, []
    {
        // Apart from its date range the summary keeps its default values, which gives the grid a
        // day without practice.
        StatsPeriodSummary empty;
        empty.range = { bg::date (2025, 3, 9), bg::date (2025, 3, 9) };
        return dailyGrid (empty);
    });
    family.add ("goal-chooser-open", 400, 600, [] { return std::make_unique<GoalChooserScene>(); });

    const std::pair<const char*, int> rows[] = { { "row-metronome", StatsGoalKind::Metronome }, { "row-sound", StatsGoalKind::Sound },
                                                 { "row-record", StatsGoalKind::Recording }, { "row-analysis", StatsGoalKind::Analysis } };

    // A structured binding cannot be captured by its plain name in C++17, hence kind = kind. The
    // name is used at once and needs no capture.
    for (auto [name, kind] : rows)
        family.add (name, 400, 90, [kind = kind]
        {
            auto scene = std::make_unique<CardScene<StatsAggregatedResultsRow>> (kind);
            scene->card->setData (heavyYearDay (fixedDay));
            return scene;
        });

    family.add ("performance-bar", 400, 80, []
    {
        const auto& day = heavyYearDay (fixedDay);
        auto scene = std::make_unique<CardScene<StatsPerformanceProgressBar>> (false);
        scene->card->setSummary (day.tuning, day.range_start, day.range_end);
        return scene;
    });
    family.add ("performance-bar-no-hint", 400, 80, []
    {
        const auto& day = heavyYearDay (fixedDay);
        auto scene = std::make_unique<CardScene<StatsPerformanceProgressBar>> (true);
        scene->card->setSummary (day.tuning, day.range_start, day.range_end);
        // Called once the summary is in place, so the bar is otherwise filled with the same
        // figures as in the picture before.
        scene->card->hideTapHint();
        return scene;
    });
    family.add ("timed-event-bar", 400, 70, []
    {
        const auto& day = heavyYearDay (fixedDay);
        auto scene = std::make_unique<CardScene<StatsTimedEventBar>>();
        TimedEventRecord event;

        // Calling front() on an empty list is undefined, so a day without events falls back to a
        // default record and the bar is still drawn.
        if (! day.timed_events.empty())
            event = day.timed_events.front();

        scene->card->setEvent (event);
        return scene;
    });
}
