#pragma once

// Whole runs of the controller in a scratch home: the GUI framework, a fresh folder with its
// home and data folder, and no drone factory left behind for the next test.

#include "AppTestSupport.h"
#include "StartupTestSupport.h"

#include "audio/metronome/MetronomeDrone.h"

#include <gtest/gtest.h>

namespace apptest
{
class ProgramHomeTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = freshFolder();
    ScratchHome home { root, root.getChildFile ("bin") };
    juce::File data = home.dataFolder();

    void TearDown() override { QuorAudio::MetronomeDrone::setFactory ({}); }
};
} // namespace apptest
