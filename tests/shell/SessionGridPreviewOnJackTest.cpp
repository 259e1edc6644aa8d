// The session page's note grid in the real application on a private JACK server: a tap on a
// pad sounds its note only while the pad is held, a longer press leaves it sounding until the
// next press, and the tests' JACK client hears both in the program's output.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/stats/SessionGridView.h"
#include "pages/SessionTestHost.h"

#include "ApplicationOnJackFixture.h"

using shelltest::pump;

namespace
{
float peakOf (const juce::AudioBuffer<float>& b)
{
    return b.getNumSamples() > 0 ? b.getMagnitude (0, 0, b.getNumSamples()) : 0.0f;
}
} // namespace

class SessionGridPreviewOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (instrumentLaunch ("session-grid-home"));
        if (HasFatalFailure())
            return;

        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        state->config.double_tap_key_change = false;
        state->config.auto_root_detect = false;

        // Over the main window, where the session page will show it.
        grid = std::make_unique<SessionGridView> (host);
        grid->setBounds (0, 0, juce::jmin (360, main->getWidth()), juce::jmin (400, main->getHeight()));
        grid->setNoteRange (60, 83);
        main->addAndMakeVisible (*grid);
        grid->toFront (false);
        pump (50);
    }

    void TearDown() override
    {
        if (grid != nullptr && main != nullptr)
            main->removeChildComponent (grid.get());
        grid.reset();
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    juce::Point<int> padCentre (int note)
    {
        auto* pad = grid->getToneGrid().getPad (grid->getToneGrid().findPadForNote (note));
        return pad->localPointToGlobal (pad->getLocalBounds().getCentre());
    }

    void press (int note)    { mouseAtScreen (padCentre (note), false, 20); mouseAtScreen (padCentre (note), true, 20); }
    void release (int note)  { mouseAtScreen (padCentre (note), false, 20); }

    /** The loudest sample of the program's output over the given time. */
    float loudness (int ms)
    {
        const int frames = shelltest::jackRate / 1000 * ms;
        client.startRecording (frames);
        EXPECT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= frames; }, ms + 10000));
        return peakOf (client.getRecording());
    }

    /** Waits until the output has gone quiet (a release fades out); false after 5 s. */
    bool becomesQuiet (float threshold)
    {
        for (int i = 0; i < 25; ++i)
            if (loudness (200) < threshold)
                return true;
        return false;
    }

    pagetest::SessionTestHost host { ViewContext::program() };   // nothing to show, the program to play through
    std::unique_ptr<SessionGridView> grid;
};

TEST_F (SessionGridPreviewOnJack, ATapSoundsWhileHeldAndALongPressSoundsUntilTheNextPress)
{
    ASSERT_TRUE (becomesQuiet (0.002f)) << "the program plays before any press";

    // A tap: heard while held, silent after the release. A loaded machine may hold the
    // press longer than a tap; such an attempt does not count.
    bool tapped = false;
    float heldLevel = 0.0f;
    for (int attempt = 0; attempt < 4 && ! tapped; ++attempt)
    {
        press (69);
        const auto pressed = juce::Time::getMillisecondCounter();
        heldLevel = loudness (150);
        const auto held = juce::Time::getMillisecondCounter() - pressed;
        release (69);
        pump (20);
        tapped = held < SessionGridView::shortTapMs - 100;

        if (! tapped)
        {
            // Held too long: the tone sounds on; the next press stops it.
            press (69);
            release (69);
            ASSERT_TRUE (becomesQuiet (0.002f));
        }
    }
    ASSERT_TRUE (tapped) << "no press stayed under the tap time";
    EXPECT_GT (heldLevel, 0.01f) << "the held pad was not heard";
    EXPECT_FALSE (state->actionBridge->isNotePlaying (69.0f));
    EXPECT_TRUE (becomesQuiet (0.002f)) << "the tap sounds on after the release";

    // A long press: it sounds on after the release...
    press (69);
    const auto pressed = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return juce::Time::getMillisecondCounter() - pressed > SessionGridView::shortTapMs + 150; }, 10000));
    release (69);
    pump (100);
    EXPECT_TRUE (state->actionBridge->isNotePlaying (69.0f));
    EXPECT_GT (loudness (300), 0.01f) << "the long press was not heard after the release";

    // ...until the next press, on the sounding pad, stops it.
    press (69);
    release (69);
    EXPECT_FALSE (state->actionBridge->isNotePlaying (69.0f));
    EXPECT_TRUE (becomesQuiet (0.002f)) << "the next press did not stop the tone";
}
