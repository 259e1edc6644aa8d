// The controller's drone hand-off polls the sequencer only while it can call out: a running
// metronome with neither drones nor an auto-transposing exercise leaves it asleep.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/exercises/DroneSequencer.h"

#include <gtest/gtest.h>

TEST (DroneHandOffPoll, RunsWithTheMetronomeOnlyWhileDronesOrAnExercisesEndNeedIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    state.config.droneAutoTranspose = false;
    ActionBridge bridge (state);
    bridge.createEngine();
    ASSERT_NE (state.droneSequencer, nullptr);
    ASSERT_NE (bridge.getUtilityCallback(), nullptr);
    const auto& handOff = bridge.getUtilityCallback()->droneTones;
    const auto runLoop = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (60); };

    // No device runs here, so the start stays requested: the metronome counts as running.
    bridge.requestMetronomeStart();
    ASSERT_TRUE (bridge.isMetronomeRunning());
    runLoop();
    EXPECT_FALSE (handOff.isPolling()) << "nothing can come from the sequencer";

    // An exercise that ends itself, turned on during the run.
    bridge.setDroneAutoTranspose (true);
    runLoop();
    EXPECT_TRUE (handOff.isPolling());

    // Drones on, with the exercise off.
    bridge.setDroneAutoTranspose (false);
    runLoop();
    EXPECT_FALSE (handOff.isPolling());
    state.droneSequencer->setActive (true);
    bridge.requestMetronomeStart();
    runLoop();
    EXPECT_TRUE (handOff.isPolling());

    bridge.destroyEngines();
}
