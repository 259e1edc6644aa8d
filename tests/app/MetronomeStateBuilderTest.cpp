// The metronome-state builder on its own, without the controller or a metronome: the main
// metronome's state and the main preset kept in step.
#include "app/AppState.h"
#include "app/MetronomeStateBuilder.h"
#include "audio/metronome/MetronomePreset.h"
#include "audio/metronome/engine/MetronomePresetState.h"

#include <gtest/gtest.h>

// Builds the main metronome's state with use_basic_met off and then on, and checks which of the
// two stored presets follows. buildMainState does more than convert: it also writes to the config
// it is given, where the first meter entry of the preset in use takes the main meter code. The bar
// count of that entry and the meter of the other preset have to come through unchanged.
TEST (MetronomeStateBuilder, TheMainStateKeepsTheMainPresetOfTheMetronomeInUseInStep)
{
    for (const bool basic : { false, true })
    {
        AppState state;
        auto& config = state.config;
        config.use_basic_met = basic;
        config.metro_meter_code = 204;   // 5/4
        config.mainBeatMask = 0b11111;
        config.mainAccentMask = 0b00001;
        auto& inUse = basic ? config.basicAutomatePreset : config.automatePreset;
        auto& other = basic ? config.automatePreset : config.basicAutomatePreset;
        inUse.meterMap.assign (1, {});
        inUse.meterMap.front().barcount = 7;
        other.meterMap.assign (1, {});
        // Taken before the build, so the check does not depend on what the default meter is.
        const int otherMeter = other.meterMap.front().meter;

        const MetronomeStateBuilder builder (state);
        const auto built = builder.buildMainState (config, true);

        ASSERT_EQ (built.meterMap.size(), 1u) << basic;
        EXPECT_EQ (built.meterMap.front().beatsPerBar, 5) << basic;
        EXPECT_TRUE (built.subdivisionWaitsForBar);
        EXPECT_EQ (config.metro_meter, 5);
        EXPECT_EQ (inUse.meterMap.front().meter, 204) << "takes the main meter, basic " << basic;
        EXPECT_EQ (inUse.meterMap.front().barcount, 7) << "keeps its own length, basic " << basic;
        EXPECT_EQ (other.meterMap.front().meter, otherMeter) << "the other preset is left alone";
    }
}
