// The practice circle, the busy overlay, the stopwatch labels and the streak counter.

#include "StatsCardsShots.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsCountText.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/PracticeGoal.h"
#include "pages/stats/SessionStatsCircle.h"
#include "pages/stats/SpinnerOverlay.h"
#include "pages/stats/StatsStreakCounterView.h"
#include "pages/stats/StatsTotalTimeLabel.h"
#include "pages/stats/StopwatchIconLabel.h"

#include <optional>

namespace
{
/** Goals for every kind, kept for the whole run: the circles read them when they paint. */
const ZVConfig& goals()
{
    // A function-local static, filled once on first use. The circles are handed a reference to it,
    // so it has to outlive them; a config local to a factory would be gone by the time they paint.
    static const ZVConfig config = []
    {
        ZVConfig c;
        c.daily_goal_minutes_new = 60;
        c.daily_met_goal_minutes = 20;
        c.daily_sound_goal_minutes = 10;
        c.daily_record_goal_count = 3;
        c.daily_analysis_goal_minutes = 15;
        return c;
    }();
    return config;
}

// Bit flags, so activities can be combined: tones | analysis is 1 + 8 = 9, and everything is the
// sum of all four. The enum is unscoped so that such a combination is a plain int, as dayOf()
// takes it.
enum Practised : int
{
    tones = 1,
    metronome = 2,
    recording = 4,
    analysis = 8,
    everything = 15
};

/** A day of practice with the chosen activities: each at about two thirds of its goal, the
    metronome past it. */
StatsPeriodSummary dayOf (int activities)
{
    // The session figures are filled in whatever the activities, so a day with 0 still has
    // practice time: 2400 s, two thirds of the 60-minute goal.
    StatsPeriodSummary data;
    data.sessions.session_count = 2;
    data.sessions.duration = 2400.0;

    if ((activities & tones) != 0)
    {
        data.tones.group_count = 4;
        // 400 s against a goal of 10 minutes, or 600 s, is two thirds.
        data.tones.duration = 400.0f;
    }
    if ((activities & metronome) != 0)
    {
        // 1500 s against 20 minutes, or 1200 s, is 125 percent: the one activity that goes beyond
        // a full ring.
        data.metronome.total_duration = 1500.0;
        data.metronome.run_count = 5;
    }
    if ((activities & recording) != 0)
    {
        // This goal is a count, so it is the 2 recordings out of 3 that matter here, not their
        // duration.
        data.recordings.recording_count = 2;
        data.recordings.total_duration = 180.0;
    }
    // Analysis time is part of the session totals and has no record of its own. 600 s of 15
    // minutes is again two thirds.
    if ((activities & analysis) != 0)
        data.sessions.analysis_page_duration = 600.0;

    return data;
}

// One row of the table in addWidgetShots(). Rows are filled by position, so the order of these
// fields must match the columns there. An empty badge asks for no single goal; otherwise it holds
// the number of the goal whose ring is drawn alone.
struct CircleShot
{
    const char* name;
    int side;
    bool rings;
    std::optional<int> badge;
    bool large;
    int practised;
    int flags;
    bool forced;
};

// The circle gets its flags and its size before the data, so it is already in its final form when
// the figures arrive.
std::unique_ptr<juce::Component> makeCircle (const CircleShot& s)
{
    auto circle = std::make_unique<SessionStatsCircle> (goals(), s.rings, s.badge, s.large);
    circle->setAccessoryFlags (s.flags);
    circle->setForcedAccessories (s.forced);
    circle->setSize (s.side, s.side);
    circle->setData (dayOf (s.practised));
    return circle;
}

std::unique_ptr<juce::Component> makeStopwatchLabel (const juce::String& text, juce::Justification j)
{
    auto label = std::make_unique<StopwatchIconLabel> ("duration", text);
    label->setFont (juce::Font (16.0f));
    label->setJustificationType (j);
    return label;
}

/** A circle under the busy overlay, as the overview shows itself while its figures load. */
struct BusyCircle final : juce::Component
{
    // The spinner is added second, and later children are painted on top, so it covers the circle.
    // Both fill the whole area.
    BusyCircle() : circle (goals(), true, {}, true)
    {
        circle.setData (dayOf (everything));
        addAndMakeVisible (circle);
        addAndMakeVisible (spinner);
    }

    void resized() override
    {
        circle.setBounds (getLocalBounds());
        spinner.setBounds (getLocalBounds());
    }

    SessionStatsCircle circle;
    SpinnerOverlay spinner;
};
} // namespace

void statscards::addWidgetShots (gallery::Family& family)
{
    family.add ("total-time-label", 160, 80, []
    {
        auto label = std::make_unique<StatsTotalTimeLabel>();
        // 3725 s is 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds are all
        // non-zero.
        label->setTotalTime (3725.0);
        return label;
    });

    constexpr int all = SessionStatsCircle::allAccessories, none = SessionStatsCircle::noAccessory;
    // Neighbouring rows differ in few columns so that pictures can be compared: circle-plain and
    // circle-forced-accessories share everything but the last one, and circle-all-accessories and
    // circle-no-accessories differ only in the flags.
    const CircleShot circles[] = {
        // Accessories, without rings.
        { "circle-plain",              120, false, {}, true, 0,                    all,  false },
        { "circle-all-accessories",    120, false, {}, true, everything,           all,  false },
        { "circle-forced-accessories", 120, false, {}, true, 0,                    all,  true },
        { "circle-no-accessories",     120, false, {}, true, everything,           none, false },
        { "circle-recording",          120, false, {}, true, recording,            all,  false },
        { "circle-tones-analysis",     120, false, {}, true, tones | analysis,     all,  false },
        { "circle-metronome",          120, false, {}, true, metronome,            all,  false },
        // Goal rings around the face.
        { "rings-large",               240, true,  {}, true,  everything,          none, false },
        { "rings-large-accessories",   240, true,  {}, true,  everything,          all,  false },
        { "rings-small",               180, true,  {}, false, everything,          all,  false },
        { "rings-two-goals",           100, true,  {}, false, tones | metronome,   all,  false },   // r = 8.4
        { "rings-none-active",         100, true,  {}, false, 0,                   all,  false },
        // One goal's ring alone.
        { "badge-large-metronome",     130, true,  PracticeGoal::Metronome, true,  metronome, all, false },
        { "badge-large-analysis",      130, true,  PracticeGoal::Analysis,  true,  analysis,  all, false },
        { "badge-small-recording",     70,  true,  PracticeGoal::Recording, false, recording, all, false },
        { "badge-small-tones",         70,  true,  PracticeGoal::Sound,     false, tones,     none, false },
    };

    // The shot is captured by value because the table is local to this function; a factory that
    // kept a reference would be left dangling once it returns. The side serves as both width and
    // height.
    for (const auto& shot : circles)
        family.add (shot.name, shot.side, shot.side, [shot] { return makeCircle (shot); });

    family.add ("spinner", 200, 120, [] { return std::make_unique<SpinnerOverlay>(); });
    family.add ("spinner-over-circle", 240, 240, [] { return std::make_unique<BusyCircle>(); });

    family.add ("stopwatch-left", 200, 30, [] { return makeStopwatchLabel ("12m 5s", juce::Justification::centredLeft); });
    family.add ("stopwatch-centred", 200, 30, [] { return makeStopwatchLabel ("12m 5s", juce::Justification::centred); });
    family.add ("stopwatch-right", 200, 30, [] { return makeStopwatchLabel ("12m 5s", juce::Justification::centredRight); });
    // A longer text in 90 pixels instead of 200, to show how the label copes when space runs
    // short.
    family.add ("stopwatch-squeezed", 90, 30, []
    {
        return makeStopwatchLabel ("1h 22m 35s of practice", juce::Justification::centredRight);
    });

    family.add ("streak-counter", 320, 44, []
    {
        auto view = std::make_unique<StatsStreakCounterView>();
        StatsPeriodSummary data;
        // The streak starts at 500, before the range begins at 1000, so it was already running
        // when the range opened.
        data.range_start = 1000.0;
        data.current_streak.start = 500.0;
        data.current_streak.day_count = 12;
        view->setStreak (data);
        return view;
    });
}
