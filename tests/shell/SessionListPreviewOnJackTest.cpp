// The session note list's preview tones on the real program's controller, heard through a
// private JACK server: a tap on a note's name sounds only while held, a press of more than
// 750 ms leaves the note sounding until the next press.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/SessionTestHost.h"
#include "pages/stats/SessionListView.h"
#include "support/JackTestClient.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

#include <iostream>

using zvtest::JackTestClient;
using shelltest::pump;

namespace
{

class SessionListPreviewOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (instrumentLaunch ("session-list-home"));
        if (HasFatalFailure())
            return;

        bridge = state->actionBridge;

        for (int note : { 57, 64 })
        {
            TuneNoteEntry e;
            e.note = note;
            e.duration = 2.0f;
            e.in_tune_ratio = 0.8f;
            host.data.noteStats.entries.push_back (e);
        }
        host.data.computeNoteFigures (0);

        list = std::make_unique<SessionListView> (host);
        host.onShow = [this] (SessionViewData& d) { list->setData (d); list->refresh(); };
        host.reloadData (false);
        list->setBounds (40, 40, 640, list->getHeightNeeded());
        list->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        list->setVisible (true);
        ASSERT_TRUE (shelltest::pumpUntil ([this] { return list->isShowing() && list->getPeer() != nullptr; }, 10000));
        ASSERT_EQ (list->getRows().getNumShownRows(), 2);
    }

    void TearDown() override
    {
        list = nullptr;
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** A mouse event through the list's own window, at the centre of a row's note button. */
    void mouseOn (int row, bool down)
    {
        auto& button = list->getRows().getShownRow (row)->getNoteButton();
        auto* peer = list->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 20;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                list->getLocalPoint (&button, button.getLocalBounds().getCentre()).toFloat(),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
    }

    void press (int row)    { mouseOn (row, false); mouseOn (row, true); }
    void release (int row)  { mouseOn (row, false); }

    /** The loudest sample of the program's output over the next ms milliseconds. */
    float loudestOver (int ms)
    {
        const int frames = 48 * ms;
        client.startRecording (frames);
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= frames; }, ms + 10000));
        auto b = client.getRecording();
        return b.getNumSamples() > 0 ? b.getMagnitude (0, 0, b.getNumSamples()) : 0.0f;
    }

    /** Whether the output falls silent (its release tail faded) within a few seconds. */
    bool fallsSilent()
    {
        for (int i = 0; i < 30; ++i)
            if (loudestOver (200) < silence)
                return true;
        return false;
    }

    static constexpr float heard = 0.01f, silence = 0.002f;

    pagetest::SessionTestHost host { ViewContext::program() };
    std::unique_ptr<SessionListView> list;
    ActionBridge* bridge = nullptr;
};

TEST_F (SessionListPreviewOnJack, ATapSoundsWhileHeldAndALongPressKeepsSoundingUntilTheNextPress)
{
    ASSERT_TRUE (fallsSilent()) << "the program is not silent to begin with";

    // A tap: sounds while held, silent after the release. On a loaded machine the hold may
    // run past 750 ms, which makes it a long press; the tap is then tried again.
    bool tapped = false;
    for (int attempt = 0; attempt < 3 && ! tapped; ++attempt)
    {
        press (0);
        const auto pressedAt = juce::Time::getMillisecondCounter();
        ASSERT_GE (list->getPreviewSlot(), 0) << "the press started no tone";
        EXPECT_EQ (list->getPreviewNote(), 57);
        const float held = loudestOver (250);
        release (0);
        tapped = juce::Time::getMillisecondCounter() - pressedAt <= SessionListView::longPressMs;

        if (! tapped)
        {
            press (0);
            release (0);
            ASSERT_TRUE (fallsSilent());
            continue;
        }

        std::cout << "[ measured ] tap: loudest " << held << " while held\n";
        EXPECT_GT (held, heard) << "nothing heard while the tap was held";
        EXPECT_EQ (list->getPreviewSlot(), -1);
        EXPECT_FALSE (list->getRows().getShownRow (0)->getNoteButton().getToggleState());
        EXPECT_TRUE (fallsSilent()) << "the tap's tone goes on after the release";
    }
    ASSERT_TRUE (tapped) << "no press was released within 750 ms";

    // A long press: held well past 750 ms, it goes on sounding after the release.
    press (0);
    const int slot = list->getPreviewSlot();
    ASSERT_GE (slot, 0);
    const auto pressedAt = juce::Time::getMillisecondCounter();
    const float held = loudestOver (300);
    JackTestClient::waitUntil ([&] { return juce::Time::getMillisecondCounter() - pressedAt > 1000; }, 5000);
    release (0);
    pump (30);
    const float after = loudestOver (300);
    std::cout << "[ measured ] long press: loudest " << held << " while held, " << after << " after the release\n";
    EXPECT_GT (held, heard);
    EXPECT_GT (after, heard) << "the long press's tone stopped at the release";
    EXPECT_TRUE (bridge->getToneSlot (slot).active);
    EXPECT_TRUE (list->getRows().getShownRow (0)->getNoteButton().getToggleState());

    // The next press, on the other row, stops it; its own tap then leaves silence.
    press (1);
    EXPECT_EQ (list->getPreviewNote(), 64);
    EXPECT_NE (list->getPreviewSlot(), -1);
    release (1);
    EXPECT_FALSE (list->getRows().getShownRow (0)->getNoteButton().getToggleState());
    EXPECT_TRUE (fallsSilent()) << "the long press's tone was not stopped by the next press";

    // A tone still sounding after a long press stops with the list.
    press (1);
    const auto again = juce::Time::getMillisecondCounter();
    JackTestClient::waitUntil ([&] { return juce::Time::getMillisecondCounter() - again > 1000; }, 5000);
    release (1);
    ASSERT_GT (loudestOver (200), heard);
    list = nullptr;
    EXPECT_TRUE (fallsSilent()) << "the list went but its tone sounds on";
}

} // namespace
