#include "PlayerRig.h"

#include <gtest/gtest.h>

using QuorAudio::StretchingFilePlayer;

namespace
{
constexpr double toneHz = 440.0;
constexpr int outputRate = 48000;
} // namespace

TEST (StretchingFilePlayer, OpensAWavAndReportsItOnce)
{
    const auto file = zvtest::playbackScratch ("open.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    zvtest::PlayerRig rig;
    EXPECT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    EXPECT_TRUE (rig.player.isOpen());
    EXPECT_NEAR (rig.player.getDurationMs(), 2000.0, 0.5);
    EXPECT_EQ (rig.player.getLatestEvent(), StretchingFilePlayer::noEvent);
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 0.0);
    EXPECT_FALSE (rig.player.isPlaying());
}

TEST (StretchingFilePlayer, PlaysAtRateOneToTheEndAndReportsTheEndOnce)
{
    const auto file = zvtest::playbackScratch ("rate1.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    std::vector<float> left;
    rig.render (outputRate, left);
    EXPECT_NEAR (rig.player.getPositionMs(), 1000.0, 20.0);

    rig.render (outputRate * 4, left);
    EXPECT_TRUE (rig.player.eofHasBeenReached());
    EXPECT_FALSE (rig.player.eofHasBeenReached());
    EXPECT_FALSE (rig.player.isPlaying());
    EXPECT_NEAR (rig.player.getPositionMs(), 2000.0, 0.5);
    EXPECT_NEAR ((double) left.size() / outputRate, 2.0, 0.02);
    EXPECT_NEAR (zvtest::centsBetween (zvtest::measureFrequency (left, 9600, 86400, outputRate), toneHz), 0.0, 1.0);

    float out[512] = {};
    rig.player.play();
    EXPECT_FALSE (rig.player.processStereo (out, 256, 1.0f));
    EXPECT_FALSE (rig.player.eofHasBeenReached());
}
