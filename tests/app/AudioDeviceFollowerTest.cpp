// The host's device follower and sound cards that come and go: a stand-in for the kernel's
// card list and a device type that, like the framework's ALSA type, lists its devices only at
// its first scan.

#include "app/AppState.h"
#include "app/AudioDeviceFollower.h"
#include "app/AudioEngineHost.h"
#include "app/RescannableDeviceType.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
/** What the machine has plugged in, and which devices the program tried to open. */
struct Machine
{
    juce::StringArray plugged;
    juce::StringArray opened;
    int typesMade = 0;
};

/** Lists the machine's devices as they are at its first scan and never looks again. */
class ScanOnceType final : public juce::AudioIODeviceType
{
public:
    explicit ScanOnceType (Machine& m) : juce::AudioIODeviceType ("Cards"), machine (m) {}

    void scanForDevices() override
    {
        if (! scanned)
            names = machine.plugged;
        scanned = true;
    }
    juce::StringArray getDeviceNames (bool) const override     { return names; }
    int getDefaultDeviceIndex (bool) const override            { return names.isEmpty() ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice*, bool) const override  { return -1; }
    bool hasSeparateInputsAndOutputs() const override          { return false; }

    juce::AudioIODevice* createDevice (const juce::String& output, const juce::String&) override
    {
        machine.opened.add (output);
        return nullptr;
    }

private:
    Machine& machine;
    juce::StringArray names;
    bool scanned = false;
};
} // namespace

TEST (AudioDeviceFollower, ASoundCardPluggedInOrOutLaterIsListedAndTheDeviceListChecked)
{
    juce::ScopedJuceInitialiser_GUI gui;
    setenv ("JACK_DEFAULT_SERVER", "zvtest_no_server_here", 1);
    const auto cards = zvtest::testScratch().getChildFile ("follower").getChildFile ("cards");
    ASSERT_TRUE (cards.getParentDirectory().createDirectory());
    ASSERT_TRUE (cards.replaceWithText ("--- no soundcards ---\n"));

    AppState state;
    AudioEngineHost host (state);
    host.createCallbacks();
    host.setUpAudioDevice();
    if (host.isAudioDeviceRunning())
        GTEST_SKIP() << "this machine has an audio device of its own";

    auto* follower = host.getDeviceFollower();
    ASSERT_NE (follower, nullptr);
    follower->watchSoundCardList (cards);

    Machine machine;
    auto* manager = host.getAudioDeviceManager();
    auto added = std::make_unique<RescannableDeviceType> ("Cards", [&machine]
    {
        ++machine.typesMade;
        return std::make_unique<ScanOnceType> (machine);
    });
    auto* type = added.get();
    manager->addAudioDeviceType (std::move (added));
    type->scanForDevices();

    // A card arrives: its own scan would never list it, the card list's change does, and the
    // device-list check then opens it.
    machine.plugged.add ("Headset");
    type->scanForDevices();
    EXPECT_TRUE (type->getDeviceNames (false).isEmpty());
    ASSERT_TRUE (cards.replaceWithText (" 0 [Headset        ]: USB-Audio - USB Headset\n"));
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return machine.opened.contains ("Headset"); }, 10000))
        << "listed: " << type->getDeviceNames (false).joinIntoString (",");
    EXPECT_EQ (type->getDeviceNames (false), juce::StringArray ("Headset"));
    EXPECT_EQ (machine.typesMade, 2) << "one rescan for one change";

    // It goes again: the list follows.
    machine.plugged.clear();
    ASSERT_TRUE (cards.replaceWithText ("--- no soundcards ---\n"));
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return type->getDeviceNames (false).isEmpty(); }, 10000));

    host.teardown();
    host.releaseCallbacks();
}
