// The preset strip driving the real controller and metronome, rendered offline: a group plays
// in order with the playing cell's progress, a tap jumps at the next bar, a range loops and
// the end of a sequence stops the run.

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "pages/metronome/MetroPresetsViewComponent.h"
#include "pages/metronome/TempoFlasher.h"
#include "support/OfflineAudioRig.h"
#include "widgets/QuorDrawableButton.h"

#include <vector>

namespace
{
    using Role = QuorAudio::MetronomeSoundRole;
    using Frames = std::vector<std::int64_t>;

    constexpr double rate = 48000.0;
    // 48000 frames per second * 60 / 120 = 24000 frames. The tests count in this unit, so it has
    // to follow if the rate or the tempo changes.
    constexpr int beat = 24000;   // at 120 BPM

    // A preset of one bar with its own tempo of 120, so that its length in frames is its number of
    // beats times the beat constant. The totals are updated last, once bar count and tempo are in
    // place.
    QuorAudio::MetronomePreset presetOf (int meter)
    {
        QuorAudio::MetronomePreset preset (meter, 104);
        preset.meterMap.front().barcount = 1;
        preset.usetempo = true;
        preset.tempoMap.front().tempo = 120.0;
        preset.tempoMap.front().tempo_style = 1;
        preset.tempoMap.front().transition = 0;
        preset.updateTotals();
        return preset;
    }

    // Wires a real bridge and metronome into AppState and puts the strip on top. No audio device
    // is open: time passes only when a test calls render, which makes positions exact and
    // repeatable.
    class MetroPresetsPlayTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            QuorAudio::MetronomeDrone::useModel<QuorAudio::DroneSequencePreset>();
            state->rhythmVocabulary = &vocabulary;
            state->actionBridge = &bridge;
            state->metronome = &metronome;

            // The four sounds share one buffer and keep a raw pointer to it, so samples must not
            // be resized afterwards. What was played is told from the trigger log, not from the
            // audio.
            for (auto* name : { "beat", "bar", "subdiv", "accent" })
                sounds.push_back ({ name, samples.data(), (int) samples.size(), (int) rate });
            metronome.loadClickSounds (0, sounds, 0.0f);
            // barStarts reads this log, so it has to be on before the first render.
            metronome.triggerLog.setEnabled (true);

            config.tempo = 120.0;
            config.createDefaultMetronomeGroups();
            auto& g = config.getCurrentMetronomePresetGroup();
            // Without a count-in the first bar of the first preset begins at frame 0 of the run.
            g.do_countin = false;
            g.eighth_equals_eighth = false;
            // Looping off lets the sequence come to an end, which two tests wait for; the range
            // test switches it on itself.
            g.loop_presets = false;
            // 4/4, 3/4 and 2/4, one bar each: the bar starts tell which preset plays.
            g.presets = { presetOf (203), presetOf (202), presetOf (201) };
            g.updatePresetNumbering();
            bridge.setTempo (120.0);
            bridge.applyMainMetronomeSettings();

            // Created after the state and the groups are complete, because the strip builds its
            // cells from them in refresh.
            strip = makeMetroPresetsViewComponent (ViewContext::program(), nullptr);
            strip->setSize (640, 100);
            strip->refresh();
        }

        void TearDown() override
        {
            // The strip goes first, while the metronome, bridge and vocabulary it works with are
            // still reachable through the state.
            strip.reset();
            state->metronome = nullptr;
            state->actionBridge = nullptr;
            state->rhythmVocabulary = nullptr;
        }

        // Successive calls continue the same run, so their lengths add up: 1.25 beats and then 4
        // more end at beat 5.25. The blocks are 480 frames, 10 ms at this rate.
        void render (int frames)
        {
            zvtest::RenderSpec device;
            device.sampleRate = rate;
            device.blocks = zvtest::BlockSizes::regular (480);
            zvtest::OfflineAudioRig::render (metronome, nullptr, frames, device);
        }

        // Gives the frame of each bar start since logging began; the log is not cleared in
        // between. Several triggers with the bar role can fall on the same frame, and such
        // neighbours are merged into one entry.
        Frames barStarts() const
        {
            Frames frames;
            for (const auto& t : metronome.triggerLog.getTriggers())
                if (t.role == Role::bar && (frames.empty() || frames.back() != t.sample))
                    frames.push_back (t.sample);
            return frames;
        }

        QuorAudio::MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }

        juce::ScopedJuceInitialiser_GUI gui;
        metrotest::ScopedFreshConfig freshConfig;
        // Declared ahead of config and bridge, whose initialisers use it.
        AppState* state = AppState::getInstance();
        ZVConfig& config = state->config;
        ActionBridge bridge { *state };
        QuorAudio::Metronome metronome;
        QuorAudio::RhythmVocabulary vocabulary;
        // Declared before sounds, which hold pointers into it, and therefore destroyed after them.
        std::vector<float> samples = std::vector<float> (64, 0.5f);
        std::vector<QuorAudio::MetronomeSound> sounds;
        std::unique_ptr<MetroPresetsViewComponent> strip;
    };

    TEST_F (MetroPresetsPlayTest, AGroupPlaysInOrderAndThePlayingCellShowsItsProgress)
    {
        // JUCE delivers triggerClick through the message queue, so the setting changes only once
        // the pump has run.
        strip->autoAdvanceButton->triggerClick();
        metrotest::pump (10);
        ASSERT_TRUE (config.presetAutoAdvance);
        ASSERT_EQ (strip->presetButtons.size(), 3);

        bridge.setMetronomeRunning (true);
        render (beat + beat / 4);   // beat 1.25 of the first preset's four
        strip->updatePlayPosition();
        EXPECT_NEAR (strip->presetButtons[0]->getProgress(), 1.25 / 4.0, 0.01);
        // The group bar gives each of the three presets an equal third, whatever its length:
        // 0.3125 / 3 is about 0.104.
        EXPECT_NEAR (strip->groupProgress, 1.25 / 4.0 / 3.0, 0.005);

        // 5.25 beats in total; the 4/4 bar took 4, leaving 1.25 beats of the 3/4 bar. The group
        // bar is then at (1 + 0.417) / 3, about 0.47.
        render (4 * beat);          // beat 1.25 of the second preset's three
        strip->updatePlayPosition();
        EXPECT_EQ ((int) metronome.currentPreset, 1);
        EXPECT_NEAR (strip->presetButtons[1]->getProgress(), 1.25 / 3.0, 0.01);
        EXPECT_NEAR (strip->groupProgress, (1.0 + 1.25 / 3.0) / 3.0, 0.005);

        // 11.25 beats in total, while the three bars last 4 + 3 + 2 = 9. The bars start at beats
        // 0, 4 and 7, and no fourth start at beat 9 may appear.
        render (6 * beat);          // past the end of the third: the run stops
        EXPECT_EQ (barStarts(), (Frames { 0, 4 * beat, 7 * beat }));
        strip->updatePlayPosition();
        EXPECT_FALSE (bridge.isMetronomeRunning());
    }

    TEST_F (MetroPresetsPlayTest, ATapOnAnotherCellJumpsThereAtTheNextBar)
    {
        strip->autoAdvanceButton->triggerClick();
        metrotest::pump (10);
        bridge.setMetronomeRunning (true);
        // Stops in the middle of the 4/4 bar, so that there is a rest of the bar to play out after
        // the tap.
        render (beat + beat / 2);

        strip->choosePreset (strip->presetButtons[2]);   // 2/4 instead of the 3/4 next
        render (480);          // the audio thread takes the request
        strip->refresh();      // as the page does on the state notification
        EXPECT_EQ ((int) metronome.currentPreset, 0) << "the bar plays out first";
        // The waiting cell blinks, and the cell that would have come next in order does not.
        EXPECT_TRUE (strip->presetButtons[2]->isBlinkingPreset());
        EXPECT_FALSE (strip->presetButtons[1]->isBlinkingPreset());

        // The 480 frames rendered above are taken off, so the total is 1.5 + 3.25 = 4.75 beats:
        // 0.75 into the 2/4 bar, and 0.75 / 2 = 0.375.
        render (3 * beat + beat / 4 - 480);   // beat 0.75 of the chosen preset's two
        EXPECT_EQ ((int) metronome.currentPreset, 2);
        strip->updatePlayPosition();
        EXPECT_NEAR (strip->presetButtons[2]->getProgress(), 0.375, 0.01);
        // Ends at 6.75 beats, past the end of the sequence at 4 + 2 = 6.
        render (2 * beat);         // its bar of two beats ends the sequence
        EXPECT_EQ (barStarts(), (Frames { 0, 4 * beat })) << "no 3/4 bar: preset 1 was skipped";
        EXPECT_TRUE ((bool) metronome.finished);
    }

    TEST_F (MetroPresetsPlayTest, ARangeMarkedByDraggingLoops)
    {
        // The first drag sets both ends to preset 1 and the second moves the end to 2; looping is
        // then switched on for that range.
        strip->presetButtonDragged (strip->presetButtons[1]);   // 1..1, current, auto-advance on
        strip->presetButtonDragged (strip->presetButtons[2]);   // 1..2
        ASSERT_EQ (group().rangeStart, 1);
        ASSERT_EQ (group().rangeEnd, 2);
        EXPECT_TRUE (config.presetAutoAdvance);
        strip->loopButton->triggerClick();                      // looping on
        metrotest::pump (10);
        ASSERT_TRUE (group().loop_presets);

        render (480);   // the audio thread takes the requests, as it does while stopped
        bridge.setMetronomeRunning (true);
        // One pass through the range takes 3 + 2 = 5 beats. The next bar would start at beat 13,
        // the first frame outside this render, so five starts are expected.
        render (13 * beat);
        // 3/4, 2/4, 3/4, 2/4, 3/4 from the start: never back to the 4/4 of preset 0.
        auto bars = barStarts();
        ASSERT_FALSE (bars.empty());
        // The frames rendered before the start may shift the log, so the starts are taken relative
        // to the first. barStarts returns a new list on each call, so changing bars does not
        // change the value subtracted.
        for (auto& f : bars)
            f -= barStarts().front();
        EXPECT_EQ (bars, (Frames { 0, 3 * beat, 5 * beat, 8 * beat, 10 * beat }));

        strip->updatePlayPosition();
        EXPECT_GE (strip->groupProgress, 0.0);
        EXPECT_LE (strip->groupProgress, 1.0) << "measured against the range";
    }

    TEST_F (MetroPresetsPlayTest, TheFlasherReadsTheRunningMetronome)
    {
        config.metro_visual_beat = true;
        bridge.setMetronomeRunning (true);
        render (beat + beat / 4);

        // A snapshot by value. The test can change it below and feed it to tick without opening a
        // device.
        auto in = TempoFlasher::readInputs (ViewContext::program());
        EXPECT_TRUE (in.metronomeExists);
        EXPECT_TRUE (in.running);
        EXPECT_DOUBLE_EQ (in.tempo, 120.0);
        EXPECT_EQ (in.metronomeBeatsPerBar, 4);
        // 1.25 of 4 beats are played, so 1 - 0.3125 = 0.6875 of the bar remains.
        EXPECT_NEAR (in.remainingBarFraction, 1.0 - 1.25 / 4.0, 0.005);
        EXPECT_FALSE (in.deviceRunning) << "no device is open in this test";

        TempoFlasher flasher { ViewContext::program() };
        EXPECT_FALSE (flasher.tick (in, 100)) << "nothing flashes without a running device";
        in.deviceRunning = true;
        EXPECT_TRUE (flasher.tick (in, 100));
        // Beats count from zero: position 1.25 in the bar lies in beat 1, the second one.
        EXPECT_EQ (flasher.getLastBeat(), 1);
        EXPECT_TRUE (flasher.isBeatFlashing());
    }
}
