// A synthesiser the controller creates starts from the stored automatic-vibrato settings.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/synth/SynthEngine.h"

#include <gtest/gtest.h>

// Stores five settings before the controller builds its engine, then reads each back from the
// synthesiser that createEngine() leaves in the app state.
TEST (StoredVibrato, ANewSynthesiserTakesTheStoredSettings)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    state.config.autovib_enabled = true;
    state.config.autovib_depth = 0.4f;
    state.config.autovib_rate = 20.0f;
    state.config.autovib_onset_delay = 1.5f;
    state.config.autovib_rate_auto = false;

    ActionBridge bridge (state);
    bridge.createEngine();
    // The check must end the test on null, because the reference below dereferences this pointer.
    ASSERT_NE (state.synthEngine, nullptr);

    const auto& synth = *state.synthEngine;
    EXPECT_TRUE (synth.isAutoVibratoEnabled());
    EXPECT_FLOAT_EQ (synth.getVibratoDepth(), 0.4f);
    EXPECT_FLOAT_EQ (synth.getVibratoRate(), 20.0f);
    EXPECT_FLOAT_EQ (synth.getVibratoStartDelay(), 1.5f);
    EXPECT_FALSE (synth.isVibratoAutoAdjusting());
}
