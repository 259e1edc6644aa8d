// The end of a timed practice event in the real program on the JACK dummy server: an event
// that reaches its length chimes and says so, even with the metronome silent; one finished
// by hand stays quiet.

#include "MetronomeEndToEndFixture.h"

#include "app/ActionBridgeUtilityCallback.h"

TEST_F (MetronomePageEndToEnd, ATimedEventThatReachesItsLengthChimesAndSaysSo)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    AppState::getInstance()->config.shown_mettype_tooltip = true;   // no first-use tip in between
    ASSERT_FALSE (bridge->isMetronomeRunning());
    const double length = 2.0;

    // The timer alone, as "Start Timer Only" runs it: nothing sounds until the end.
    int startFrame = 0;
    double endedAfter = 0.0;
    auto recording = record (length + 3.0, [&]
    {
        startFrame = client.getNumRecorded();
        bridge->startTimedEvent (length);
        const double started = juce::Time::getMillisecondCounterHiRes();
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! bridge->isTimedEventRunning(); }, 10000))
            << "the event never ended by itself";
        endedAfter = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    });
    EXPECT_EQ (main->getLastBubbleText(), TRANS ("Timed event finished"));
    EXPECT_GE (bridge->getLastTimedEventId(), 1) << "the event is stored";

    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, rate / 10);
    ASSERT_FALSE (onsets.isEmpty()) << "the end was not heard";
    // Heard at the end, not a check later, and as more than a click.
    const int heardAt = onsets[0] - startFrame;
    EXPECT_GE (heardAt, (int) (rate * length) - 2 * period) << heardAt << " frames in";
    EXPECT_LE (heardAt, (int) (rate * (length + 0.6))) << heardAt << " frames in";
    EXPECT_LE (endedAfter, length + 0.6) << "ended " << endedAfter << " s after its start";
    const int from = onsets[0] + (int) (0.6 * rate), frames = (int) (0.3 * rate);
    ASSERT_LE (from + frames, recording.getNumSamples());
    EXPECT_GT (recording.getRMSLevel (0, from, frames), 0.02f) << "a click, not a chime";

    // Finished by hand, an open-ended event ends without a chime.
    auto& chime = bridge->getUtilityCallback()->endChime;
    const int chimes = chime.getNumStarted();
    bridge->startTimedEvent (0.0);
    pump (50);
    bridge->finishTimedEvent();
    pump (300);
    EXPECT_EQ (chime.getNumStarted(), chimes);
}
