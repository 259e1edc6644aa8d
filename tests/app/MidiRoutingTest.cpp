// MIDI input through the controller: queued from the MIDI thread, handled on the message
// thread into remote control and the tone slots; the pedal as a latch; the wheel on every slot.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/MidiSettingsManager.h"

#include <sys/stat.h>

namespace
{
struct MidiRouting : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    std::unique_ptr<ActionBridge> bridge;
    std::vector<juce::MidiMessage> sent;
    std::vector<std::array<int, 4>> remote;

    void SetUp() override
    {
        state.config.auto_root_detect = false;
        state.config.double_tap_key_change = false;
        bridge = std::make_unique<ActionBridge> (state);
        bridge->getToneSlotEngine().synthMidiObserver = [this] (const juce::MidiMessage& m) { sent.push_back (m); };
        bridge->getToneSlotEngine().remoteControlMidiHandler = [this] (int type, int channel, int value, int controller)
        {
            remote.push_back ({ type, channel, value, controller });
            return false;
        };
    }

    /** As a MIDI device delivers it: on another thread, then drained by the deferred work. */
    void arrive (const juce::MidiMessage& m)
    {
        std::thread midiThread ([&] { bridge->getToneSlotEngine().handleIncomingMidiMessage (nullptr, m); });
        midiThread.join();
        bridge->handleUpdateNowIfNeeded();
    }
};
} // namespace

TEST_F (MidiRouting, KeysStartAndStopTonesAndReachRemoteControlFirst)
{
    arrive (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100));
    ASSERT_EQ (bridge->countActiveToneSlots(), 1);
    EXPECT_EQ (bridge->countActiveToneNotes(), 1) << "held by its key";
    ASSERT_EQ (remote.size(), 1u);
    EXPECT_EQ (remote[0], (std::array<int, 4> { 0, 3, 60, 0 }));

    arrive (juce::MidiMessage::noteOff (3, 60));
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);

    // A note-on with velocity 0 is a note-off.
    arrive (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90));
    arrive (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 0));
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
}

TEST_F (MidiRouting, ControllersOtherThanThePedalNeverReachTheSynthesiser)
{
    sent.clear();
    arrive (juce::MidiMessage::controllerEvent (2, 7, 100));
    arrive (juce::MidiMessage::programChange (2, 5));
    EXPECT_TRUE (sent.empty());
    ASSERT_EQ (remote.size(), 2u);
    EXPECT_EQ (remote[0], (std::array<int, 4> { 1, 2, 100, 7 }));
    EXPECT_EQ (remote[1], (std::array<int, 4> { 2, 2, 5, 0 }));
}

TEST_F (MidiRouting, ATappedPedalLatchesAndAHeldOneReleasesOnLift)
{
    // A tap: down and up quickly keeps the latch, released keys keep sounding.
    arrive (juce::MidiMessage::controllerEvent (1, 64, 127));
    arrive (juce::MidiMessage::controllerEvent (1, 64, 0));
    EXPECT_TRUE (bridge->isSustainOn());
    arrive (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    arrive (juce::MidiMessage::noteOff (1, 60));
    EXPECT_EQ (bridge->countActiveToneSlots(), 1);

    // The next pedal-down releases every latched tone.
    arrive (juce::MidiMessage::controllerEvent (1, 64, 127));
    EXPECT_FALSE (bridge->isSustainOn());
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);

    // Held for a second: lifting it turns the latch off and the released keys stop.
    arrive (juce::MidiMessage::controllerEvent (1, 64, 127));
    arrive (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100));
    arrive (juce::MidiMessage::noteOff (1, 64));
    juce::Thread::sleep (800);
    arrive (juce::MidiMessage::controllerEvent (1, 64, 0));
    EXPECT_FALSE (bridge->isSustainOn());
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
}

TEST_F (MidiRouting, TheWheelBendsEveryChannelWithTheLastSlotsFraction)
{
    state.midiBendRange = 2.0f;
    state.config.use_custom_temperament = false;
    sent.clear();
    arrive (juce::MidiMessage::pitchWheel (1, 8192));

    std::vector<int> channels;
    for (auto& m : sent)
        if (m.isPitchWheel())
        {
            channels.push_back (m.getChannel());
            EXPECT_EQ (m.getPitchWheelValue(), 8192);
        }
    EXPECT_EQ (channels.size(), 29u) << "every slot, sounding or not";

    // Fully up: two semitones, the top of the range.
    sent.clear();
    arrive (juce::MidiMessage::pitchWheel (1, 16383));
    EXPECT_EQ (sent.back().getPitchWheelValue(), 16383);
}

TEST_F (MidiRouting, RealSequencerPortsAreOpenedWhenTheMachineHasThem)
{
    struct stat info {};
    if (stat ("/dev/snd/seq", &info) != 0)
        GTEST_SKIP() << "this machine has no ALSA sequencer (/dev/snd/seq): the message table is covered by the direct feed";

    auto port = juce::MidiOutput::createNewDevice ("Zorventa test keyboard");
    ASSERT_NE (port, nullptr);

    MidiSettingsManager midi (&bridge->getToneSlotEngine());
    midi.refreshMidiDevices (false);
    ASSERT_GT (midi.getNumOpenInputs(), 0);

    port->sendMessageNow (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100));
    for (int i = 0; i < 100 && bridge->countActiveToneSlots() == 0; ++i)
    {
        juce::Thread::sleep (10);
        bridge->handleUpdateNowIfNeeded();
    }
    EXPECT_EQ (bridge->countActiveToneSlots(), 1);
}
