// The beat display's tick while the metronome plays on the real program's JACK device: it
// waits for the next beat (or at most 100 ms) instead of polling every 50 ms, and still
// lights every beat in turn, close after its click is heard.

#include "MetronomeEndToEndFixture.h"

TEST_F (MetronomePageEndToEnd, TheBeatDisplayTicksAtTheBeatsAndLightsEveryOne)
{
    click (page->getStartStopButton());
    ASSERT_TRUE (JackTestClient::waitUntil ([this] { return page->getStartStopButton().getToggleState(); }, 3000));
    // Past the run's first bar, where the display follows the scheduled beat.
    JackTestClient::waitUntil ([] { return false; }, 1500);

    struct Tick { double position, time; int lit; };
    std::vector<Tick> ticks;
    double lastTime = page->getHeardBeatTime();
    const auto start = juce::Time::getMillisecondCounter();
    JackTestClient::waitUntil ([&]
    {
        if (page->getHeardBeatTime() != lastTime)
        {
            lastTime = page->getHeardBeatTime();
            ticks.push_back ({ page->getHeardBeatPosition(), lastTime, page->getLitBeat() });
        }
        return juce::Time::getMillisecondCounter() - start >= 3000;
    }, 10000);
    click (page->getStartStopButton());

    // 3 s at 120 bpm is six beats: polling every 50 ms made 60 ticks; beats, elapsed seconds
    // and the 100 ms bound make about 40.
    ASSERT_GE (ticks.size(), 20u);
    EXPECT_LE (ticks.size(), 48u) << "the display polls between the beats";

    std::vector<double> changeLagsMs;
    int beatsLit = 0;
    for (size_t i = 1; i < ticks.size(); ++i)
    {
        const auto& previous = ticks[i - 1];
        const auto& tick = ticks[i];
        EXPECT_LT (tick.time - previous.time, 0.2) << "no tick for " << (tick.time - previous.time) << " s";
        if (tick.lit == previous.lit || tick.lit < 0 || previous.lit < 0)
            continue;
        EXPECT_EQ (tick.lit, (previous.lit + 1) % 4) << "a beat was never lit";
        ++beatsLit;
        changeLagsMs.push_back ((tick.position - std::floor (tick.position)) * 500.0);
    }
    ASSERT_GE (beatsLit, 5);

    // A tick at the beat lights it within a few milliseconds of the click's being heard (a
    // 50 ms poll lit it 25 ms late on average).
    std::sort (changeLagsMs.begin(), changeLagsMs.end());
    const double median = changeLagsMs[changeLagsMs.size() / 2];
    std::cout << "beat lit after its click is heard: median " << median << " ms (" << changeLagsMs.size() << " beats)\n";
    EXPECT_LT (median, 12.0);
}
