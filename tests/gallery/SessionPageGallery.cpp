// The "Tuning Activity" page as the main window shows it, in a phone's portrait and on a large
// screen: the running session with the live tuner hearing a steady A4, a past day of the heavy
// year as note pads and as the note list, a timed event with its name and notes, and a day
// without practice. Every page has taken in its load before it is painted.

#include "SessionPageShots.h"

#include "StatsYearData.h"
#include "app/AppState.h"
#include "pages/TunerPageFeed.h"
#include "pages/stats/SessionPage.h"

#include <functional>
#include <memory>

namespace
{
enum class State { live, day, dayList, event, eventList, empty };

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 30000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return condition();
}

double localMidnight (int year, int month, int day)
{
    return (double) juce::Time (year, month - 1, day, 0, 0, 0, 0, true).toMilliseconds() / 1000.0;
}

/** The page over a record of its own, shown as MainComponent::showSessionPage shows it: made
    with its first load deferred, given its range, event and live flag, sized, then loaded. */
class PageScene : public juce::Component
{
public:
    PageScene (State state, int width, int height)
    {
        const auto& morning = sessionpage::morningStore();
        record.statsManager = state == State::day || state == State::dayList ? &sessionpage::heavyYearStore() : &morning.store;

        SessionTimeRange range;
        std::int64_t eventId = 0;
        SessionScrollableView::Clock clock;   // the system clock, unless pinned below

        switch (state)
        {
            case State::live:
            {
                // 25 minutes into the morning's session, which is still running.
                const double now = morning.sessionStart + 25.0 * 60.0;
                range = { morning.sessionStart, now };
                clock = [now] { return now; };
                break;
            }
            case State::day:
            case State::dayList:
                range = { StatsYearData::dayStart (StatsYearData::days - 2), StatsYearData::dayStart (StatsYearData::days - 1) };
                break;
            case State::event:
            case State::eventList:
                eventId = morning.eventId;   // the range comes from the event
                break;
            case State::empty:
                range = { localMidnight (2025, 3, 9), localMidnight (2025, 3, 10) };
                break;
        }

        page = std::make_unique<SessionPage> (ViewContext (record), range, eventId, true, clock);
        addAndMakeVisible (*page);
        setSize (width, height);
        setVisible (true);

        page->setTimeRange (range);
        page->setEventId (eventId);
        page->setLive (state == State::live);
        page->reloadData();

        auto& view = page->getContentView();
        loaded = pumpUntil ([&view] { return ! view.isLoading(); });

        if (state == State::dayList || state == State::eventList)
            view.buttonClicked (&view.getListViewButton());

        if (state == State::live)
            hearSteadyA4();
    }

    ~PageScene() override
    {
        page = nullptr;
        record.liveTuner = nullptr;
    }

    void resized() override
    {
        page->setBounds (getLocalBounds());
    }

    void paintOverChildren (juce::Graphics& g) override
    {
        // A page whose load never arrived must not pass for a picture of one.
        if (! loaded)
            g.fillAll (juce::Colours::red.withAlpha (0.5f));
    }

private:
    /** Takes the tuner's finished groups, as the store does, without writing them anywhere:
        the tuner counts the current group's figures only while it has a taker. */
    struct GroupTaker : QuorAudio::PitchStatsHandler
    {
        void handlePitchStats (QuorAudio::TuneGroupRecord&) override {}
    };

    /** Three seconds of a steady A4 through the real tuner, with the view taking its read-out
        every 30 ms of audio as its timer does. */
    void hearSteadyA4()
    {
        tuner = tunerfeed::makeTuner (record.config, nullptr);
        tuner->statsHandler = &groups;
        record.liveTuner = tuner.get();
        auto& view = page->getContentView();
        constexpr int readoutFrames = (int) (tunerfeed::sampleRate * 0.03);
        int nextReadout = readoutFrames;

        tunerfeed::feedBlocks (*tuner, tunerfeed::tone (440.0), [&] (int first)
        {
            if (first >= nextReadout)
            {
                view.updateLiveReadout();
                nextReadout += readoutFrames;
            }
        });

        tuner->processWaitingInput();
        view.updateLiveReadout();
    }

    AppState record;
    GroupTaker groups;
    std::unique_ptr<QuorAudio::AudioTuner> tuner;   // the record's live tuner while the page lives
    std::unique_ptr<SessionPage> page;
    bool loaded = false;
};
} // namespace

ZV_GALLERY_FAMILY (sessionpage)
{
    struct Named { const char* name; State state; };
    const Named states[] { { "live", State::live },           { "day-grid", State::day },
                           { "day-list", State::dayList },    { "event-grid", State::event },
                           { "event-list", State::eventList }, { "empty-day", State::empty } };
    struct Size { int width, height; };
    const Size sizes[] { { 460, 860 }, { 1600, 1000 } };

    for (const auto& size : sizes)
        for (const auto& s : states)
            family.add (juce::String (s.name) + "-" + juce::String (size.width) + "x" + juce::String (size.height), size.width, size.height,
                        [s, size] { return std::make_unique<PageScene> (s.state, size.width, size.height); });
}
