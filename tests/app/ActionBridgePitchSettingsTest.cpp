// Instrument and tuner settings pushed into the engines: master volume, pan controller,
// tuner instrument mode with out-of-range indices, temperament flags, and the tuners' sizes
// without a device.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "audio/sound/synth/SynthEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include "support/TestScratch.h"

namespace
{
class PitchSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.synthEngine = &synth;
        app.liveTuner = &live;
        app.outputTuner = &output;
    }

    // The synthesiser and the tuners are declared after the bridge and so are destroyed before it.
    // Clearing the pointers first leaves the bridge's destructor with none to follow.
    void TearDown() override
    {
        app.synthEngine = nullptr;
        app.liveTuner = app.outputTuner = nullptr;
    }

    juce::ScopedJuceInitialiser_GUI juceInit;
    AppState app;
    ActionBridge bridge { app };
    QuorAudio::SynthEngine synth;
    QuorAudio::AudioTuner live { 44100.0 }, output { 44100.0 };
};
} // namespace

TEST_F (PitchSettingsTest, MasterVolumeInDecibels)
{
    struct Case { float dB, gain; };
    // Gain is 10 to the power dB / 20, so -20 dB gives 0.1, but from -100 dB down it is zero: the
    // plain formula would give 0.00001 there and miss the tolerance. The stored level is not
    // limited, so -120 is kept as -120.
    for (const auto c : { Case { -100.0f, 0.0f }, Case { -120.0f, 0.0f }, Case { 0.0f, 1.0f }, Case { -20.0f, 0.1f } })
    {
        bridge.setMasterVolumeDb (c.dB);
        EXPECT_NEAR (synth.getTargetGain(), c.gain, 1e-6f) << c.dB;
        EXPECT_EQ (app.masterVolumeDb, c.dB);
    }
}

TEST_F (PitchSettingsTest, PanBecomesControllerTen)
{
    struct Case { float pan; int value; };
    // The expected value is pan * 128, rounded and limited to 0..127: 1.0 gives 128 and is cut to
    // 127. The last two rows fix the rounding of halves, which goes to the even number, 64.5 to 64
    // and 65.5 to 66.
    for (const auto c : { Case { 0.5f, 64 }, Case { 1.0f, 127 }, Case { 0.0f, 0 }, Case { -0.2f, 0 },
                          Case { 0.25f, 32 }, Case { 64.5f / 128.0f, 64 }, Case { 65.5f / 128.0f, 66 } })
        EXPECT_EQ (ActionBridge::panToController (c.pan), c.value) << c.pan;

    synth.midiCollector.reset (48000.0);
    bridge.setInstrumentPan (0.5f);
    EXPECT_FLOAT_EQ (app.config.instrument_pan, 0.5f);

    juce::MidiBuffer sent;
    synth.midiCollector.removeNextBlockOfMessages (sent, 4800);
    int found = 0;
    for (const auto m : sent)
    {
        const auto msg = m.getMessage();
        if (msg.isController() && msg.getControllerNumber() == 10 && msg.getChannel() == 1)
        {
            EXPECT_EQ (msg.getControllerValue(), 64);
            ++found;
        }
    }
    EXPECT_EQ (found, 1);
}

// A bend range outside what a bend-range message carries is limited before it is stored as a
// whole number of semitones; one that is no number falls back to 12.
TEST_F (PitchSettingsTest, BendRangeIsLimitedBeforeItIsStored)
{
    struct Case { float given, kept; };
    const Case cases[] = { { 7.5f, 7.5f }, { -12.0f, -12.0f }, { 127.0f, 127.0f }, { 1e10f, 127.0f }, { -3e38f, -127.0f },
                           { std::numeric_limits<float>::infinity(), 12.0f }, { std::numeric_limits<float>::quiet_NaN(), 12.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.given);
        bridge.setMidiBendRange (c.given);
        EXPECT_EQ (app.midiBendRange, c.kept);
        // The conversion to int drops the fraction, so 7.5 is kept in the state but stored as 7.
        // Limiting comes first because converting a float beyond the range of int, such as 1e10,
        // is undefined in C++.
        EXPECT_EQ (app.prefs.midi_bendrange, (int) c.kept);
    }
}

TEST_F (PitchSettingsTest, InstrumentModeClampsIndicesFromTheFile)
{
    const auto& config = app.config;

    // Voice with a damping level and a skill level no table has: the last and first entries.
    bridge.applyTunerInstrumentMode (2, 7, -3);
    EXPECT_EQ (live.instrumentMode.get(), 2);
    EXPECT_EQ (live.activeSmoother.get(), 0);
    // The arguments are mode, damping and skill. Damping 7 ends at index 2 and skill -3 at index
    // 0. The in-tune and out-of-tune limits are divided by 100 on the way to the tuner, the steady
    // pitch limit is not.
    EXPECT_FLOAT_EQ (live.voiceSmoothing.get(), config.voiceDamping[2]);
    EXPECT_FLOAT_EQ (live.steadyPitchLimitCents.get(), config.steadyPitchLimitCents[0]);
    EXPECT_FLOAT_EQ (live.inTuneLimit.get(), config.voiceInTuneLimits[0] / 100.0f);
    EXPECT_FLOAT_EQ (live.outOfTuneLimit.get(), config.voiceOutOfTuneLimits[0] / 100.0f);

    // Strings keep the voice damping set before and take their own.
    bridge.applyTunerInstrumentMode (1, 0, 3);
    EXPECT_EQ (live.activeSmoother.get(), 2);
    EXPECT_FLOAT_EQ (live.stringSmoothing.get(), config.stringDamping[0]);
    EXPECT_FLOAT_EQ (live.voiceSmoothing.get(), config.voiceDamping[2]);
    EXPECT_FLOAT_EQ (live.inTuneLimit.get(), config.stringInTuneLimits[3] / 100.0f);

    // The output tuner is not touched.
    EXPECT_EQ (output.instrumentMode.get(), 0);
}

TEST_F (PitchSettingsTest, CustomTemperamentReachesBothTunersAndIsAnnounced)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    app.pitchSettingsBroadcaster.addChangeListener (&counter);

    app.config.key_note = 62.0f;
    bridge.setUseCustomTemperament (true);
    for (auto* t : { &live, &output })
    {
        EXPECT_TRUE (t->useCustomTemperament.get());
        EXPECT_FLOAT_EQ (t->keyNote.get(), 62.0f);
    }

    bridge.setReferenceFrequency (442.0);
    EXPECT_DOUBLE_EQ (live.referenceFrequency.get(), 442.0);   // nothing locked: no correction
    // A ChangeBroadcaster delivers its message asynchronously and may merge several into one. The
    // message loop therefore has to run before the count is read, and the two settings above need
    // not give two calls.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_GE (counter.count, 1);
    app.pitchSettingsBroadcaster.removeChangeListener (&counter);
}

TEST_F (PitchSettingsTest, TunersWithoutADeviceAreSizedFor48kAnd1024)
{
    bridge.applyDeviceFormatToTuners();
    // The live tuner moves on by 8192 / 4 = 2048 samples, the output tuner by 2048 / 2 = 1024. The
    // low-note flag below makes the output frame four times as long but also the hops four times
    // as many, so the step stays 8192 / 8 = 1024.
    EXPECT_EQ (live.pendingFrameSize.get(), 8192);
    EXPECT_EQ (live.hopsPerFrame.get(), 4);
    EXPECT_EQ (output.pendingFrameSize.get(), 2048);
    EXPECT_EQ (output.hopsPerFrame.get(), 2);

    app.config.inputFollowActive = true;   // the low-note flag
    bridge.applyDeviceFormatToTuners();
    EXPECT_EQ (output.pendingFrameSize.get(), 8192);
    EXPECT_EQ (output.hopsPerFrame.get(), 8);
}

TEST_F (PitchSettingsTest, ConfigureTunerTakesTheSelectedMode)
{
    app.config.damp_mode = 2;
    app.config.skill_mode_voice = 9;   // clamped
    app.config.reference_freq = 415.0;
    bridge.configureTuner (output);
    EXPECT_EQ (output.activeSmoother.get(), 0);
    EXPECT_DOUBLE_EQ (output.referenceFrequency.get(), 415.0);
    EXPECT_FLOAT_EQ (output.steadyPitchLimitCents.get(), app.config.steadyPitchLimitCents[3]);
    EXPECT_FLOAT_EQ (output.maxFrequency.get(), 10000.0f);
}

TEST (LoadInstrument, KeptScaleRootFoldsThePitchClassDistance)
{
    // The old root is moved by octaves to the nearest place around the new one, which keeps its
    // pitch class. 70 is 10 above 60, folded to -2, hence 58; 67 folds from 7 to -5, hence 55. A
    // distance of exactly 6 stays on its side: 66 and 54 remain.
    struct Case { float oldRoot, newRoot, expected; };
    for (const auto c : { Case { 70.0f, 60.0f, 58.0f }, Case { 60.0f, 60.0f, 60.0f }, Case { 66.0f, 60.0f, 66.0f },
                          Case { 67.0f, 60.0f, 55.0f }, Case { 53.0f, 60.0f, 65.0f }, Case { 54.0f, 60.0f, 54.0f } })
        EXPECT_FLOAT_EQ (ActionBridge::keptScaleRoot (c.oldRoot, c.newRoot), c.expected) << c.oldRoot << " " << c.newRoot;
}

TEST (LoadInstrument, MissingDefaultPatchLoadsTheClarinetAndKeepsTheKey)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    const auto folder = zvtest::testScratch().getChildFile ("LoadInstrument");
    // Emptied first, so that no default patch from an earlier run can be found and the fallback is
    // really taken.
    folder.deleteRecursively();
    folder.createDirectory();

    AppState app;
    QuorAudio::PatchConfigManager patches;
    patches.primaryFolder = folder.getFullPathName();   // no default.wrakpatch here
    QuorAudio::PatchConfig clarinet ("Clarinet Full Range"), horn ("Horn");
    clarinet.root_note[0] = 58.0f;
    clarinet.transpose = -2.0f;
    horn.root_note[0] = 60.0f;
    horn.scale_id[0] = "Major";
    patches.instrumentPatches.emplace ("Clarinet Full Range", clarinet);
    patches.instrumentPatches.emplace ("Horn", horn);
    // loadInstrument fills the patch that currentPatch points to instead of moving the pointer, so
    // this object shows the result.
    QuorAudio::PatchConfig current ("");
    app.patchConfigManager = &patches;
    app.currentPatch = &current;
    ActionBridge bridge (app);

    app.config.auto_transpose = true;
    bridge.loadInstrument ({});
    EXPECT_EQ (current.name, "Clarinet Full Range");
    EXPECT_EQ (app.config.transpose_note, -2);

    // Rooted on 70 (B flat) in Dorian, the horn (rooted on 60) keeps B flat Dorian.
    current.root_note[0] = 70.0f;
    current.scale_id[0] = "Dorian";
    app.prefs.keep_current_scale = true;
    app.config.tone_play_type = 1;   // the string tuner keeps its transposition
    bridge.loadInstrument ("Horn");
    EXPECT_EQ (current.name, "Horn");
    // The same folding as in keptScaleRoot: B flat at 70 becomes 58, near the horn's own 60, and
    // the scale stays Dorian instead of the horn's Major.
    EXPECT_FLOAT_EQ (current.root_note[0], 58.0f);
    EXPECT_EQ (current.scale_id[0], "Dorian");
    EXPECT_EQ (app.config.transpose_note, -2);

    app.patchConfigManager = nullptr;
    app.currentPatch = nullptr;
}
