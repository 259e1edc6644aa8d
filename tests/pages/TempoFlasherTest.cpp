// The beat flasher's beat finding, driven tick by tick with the metronome's published values.

#include "pages/metronome/TempoFlasher.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // One recorded flash. The end stays 0 if the run stops before a tick finds the flash over.
    struct Flash
    {
        int beat;
        bool accent;
        juce::uint32 start, end;   ///< ms since the bar began
    };

    /** Plays bars of the given inputs (tempo, beats per bar) on a 20 ms tick and records each
        flash with the beat it began on and when it ended. */
    std::vector<Flash> play (TempoFlasher::Inputs in, int bars)
    {
        TempoFlasher flasher { ViewContext::program() };
        std::vector<Flash> flashes;
        // At 120 a beat lasts 500 ms, so a bar of four lasts 2000 ms.
        const double beatMs = 60000.0 / in.tempo;
        const double barMs = beatMs * in.metronomeBeatsPerBar;
        // The flasher's clock starts at 1000, while recorded times use t, which starts at 0 and
        // runs on across bars.
        const juce::uint32 base = 1000;

        for (juce::uint32 t = 0; t < (juce::uint32) (barMs * bars); t += 20)
        {
            const double inBar = std::fmod ((double) t, barMs) / barMs;
            // The flasher is told how much of the bar is left, so the value falls from 1 towards
            // 0: 500 ms into a 2000 ms bar it is 0.75.
            in.remainingBarFraction = 1.0 - inBar;
            // Read before the tick, because the tick may end the flash; comparing before and after
            // shows the tick on which it ended.
            const bool wasFlashing = flasher.isBeatFlashing() || flasher.isAccentFlashing();

            if (flasher.tick (in, base + t))
                flashes.push_back ({ flasher.getLastBeat(), flasher.isAccentFlashing(), t, 0 });
            else if (wasFlashing && ! (flasher.isBeatFlashing() || flasher.isAccentFlashing()) && ! flashes.empty())
                flashes.back().end = t;
        }

        return flashes;
    }

    // Inputs with all conditions for flashing met. A test then changes the one it is about.
    TempoFlasher::Inputs running (double tempo, int beatsPerBar)
    {
        TempoFlasher::Inputs in;
        in.visualBeat = in.deviceRunning = in.metronomeExists = in.running = true;
        in.tempo = tempo;
        in.metronomeBeatsPerBar = in.mainBeatsPerBar = beatsPerBar;
        return in;
    }

    // Folds beat and accent into one number for easy comparison: an accent on beat 1 becomes 101,
    // a plain flash on it stays 1.
    std::vector<int> beatsOf (const std::vector<Flash>& flashes)
    {
        std::vector<int> beats;
        for (auto& f : flashes)
            beats.push_back (f.accent ? 100 + f.beat : f.beat);   // 100 + t marks an accent
        return beats;
    }

    TEST (TempoFlasher, FlashesThirtyPercentOfABeat)
    {
        // Thirty percent of 500 ms is 150 ms. The end is noticed on a 20 ms tick, so up to 170 is
        // accepted; at 60 the range is 300 to 320.
        struct Case { double tempo; juce::uint32 lastsAtLeast, lastsAtMost; };
        for (auto c : { Case { 120.0, 150, 170 }, Case { 60.0, 300, 320 } })
        {
            auto flashes = play (running (c.tempo, 4), 1);
            ASSERT_EQ (beatsOf (flashes), (std::vector<int> { 100, 1, 2, 3 })) << c.tempo;
            for (auto& f : flashes)
            {
                EXPECT_GE (f.end - f.start, c.lastsAtLeast) << c.tempo;
                EXPECT_LE (f.end - f.start, c.lastsAtMost) << c.tempo;
            }
        }
    }

    TEST (TempoFlasher, SyncOffsetDelaysTheFlashes)
    {
        auto in = running (120.0, 4);
        in.syncOffsetSeconds = 0.1;   // a fifth of a 500 ms beat
        auto flashes = play (in, 2);
        // The first tick finds the bar already under way (beat 3 of the bar before).
        ASSERT_GE (flashes.size(), 5u);
        for (size_t i = 1; i < flashes.size(); ++i)
        {
            // Integer division rounds down to the start of the beat: a flash at 620 belongs to the
            // beat at 500 and is 120 ms late. The range allows the 100 ms offset plus one tick.
            const int beatStart = ((int) flashes[i].start / 500) * 500;
            EXPECT_GE ((int) flashes[i].start - beatStart, 100) << i;
            EXPECT_LE ((int) flashes[i].start - beatStart, 120) << i;
        }
    }

    TEST (TempoFlasher, GroupedMetersFlashOnlyTheirGroupStarts)
    {
        struct Case { const char* name; int meterCode, beats; double beatScale; std::vector<int> expected; };
        // The expected numbers are the beats on which groups start, so 2+2+3 gives 0, 2 and 4. The
        // last two rows show that grouping needs both a grouped meter code and a beat scale above
        // 1.
        const Case cases[] = {
            { "6/8 as two groups", 301, 6, 1.5, { 100, 3 } },
            { "5/8 3+2", 400, 5, 1.5, { 100, 3 } },
            { "7/8 2+2+3", 403, 7, 1.5, { 100, 2, 4 } },
            { "6/8 at beat scale 1: every beat", 301, 6, 1.0, { 100, 1, 2, 3, 4, 5 } },
            { "other code at a scale above 1: every beat", 203, 3, 2.0, { 100, 1, 2 } },
        };

        for (const auto& c : cases)
        {
            auto in = running (120.0, c.beats);
            in.meterCode = c.meterCode;
            in.beatScale = c.beatScale;
            EXPECT_EQ (beatsOf (play (in, 1)), c.expected) << c.name;
        }
    }

    TEST (TempoFlasher, SilencedOrMutedDownbeatMovesTheAccentOn)
    {
        auto in = running (120.0, 4);
        in.mutedBeats = QuorAudio::MetronomeBeatSet (std::set<int> { 0 });
        // Beat 0 gives no flash at all, and the accent passes to beat 1, the first one heard.
        EXPECT_EQ (beatsOf (play (in, 1)), (std::vector<int> { 101, 2, 3 }));

        // Unmuted again so that the next check sees the effect of accentAllowed alone: all four
        // beats flash, the first as a plain one.
        in.mutedBeats = {};
        in.accentAllowed = false;
        EXPECT_EQ (beatsOf (play (in, 1)), (std::vector<int> { 0, 1, 2, 3 }));

        in.accentAllowed = true;
        in.barSilenced = true;
        EXPECT_TRUE (play (in, 1).empty());
    }

    TEST (TempoFlasher, NothingWithoutDeviceMetronomeSettingOrTempo)
    {
        auto in = running (120.0, 4);
        in.deviceRunning = false;
        EXPECT_TRUE (play (in, 1).empty());

        in = running (120.0, 4);
        in.visualBeat = false;
        EXPECT_TRUE (play (in, 1).empty());

        in = running (120.0, 4);
        in.tempo = 0.0;   // no preset applied yet: must not divide by zero
        // Ticked directly, because play() divides by the tempo to get its own beat length.
        TempoFlasher flasher { ViewContext::program() };
        EXPECT_FALSE (flasher.tick (in, 5));
        // Zero stands for no flash under way.
        EXPECT_EQ (flasher.getFlashEndTime(), 0u);
    }

    TEST (TempoFlasher, OneBeatPerBarFlashesWhenThePositionWraps)
    {
        // With one beat the beat number stays 0, so a change of number cannot start a flash. The
        // jump of the remaining fraction from near 0 back to 1 has to do it, every 500 ms.
        auto flashes = play (running (120.0, 1), 3);
        EXPECT_EQ (beatsOf (flashes), (std::vector<int> { 100, 100, 100 }));
    }

    TEST (TempoFlasher, CompoundSubdivisionCountsBeatsInThrees)
    {
        auto in = running (120.0, 6);
        in.subdivisionCode = 465;
        // Six beats in threes make two, numbered 0 and 1. Grouped meters differ: there the second
        // flash keeps its place in the bar, 3.
        EXPECT_EQ (beatsOf (play (in, 1)), (std::vector<int> { 100, 1 }));
    }

    TEST (TempoFlasher, BarOnlySettingPaintsAccentFlashesOnly)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TempoFlasher flasher { ViewContext::program() };
        flasher.setSize (20, 4);
        auto in = running (120.0, 4);
        // 0.3 of a four-beat bar is 1.2 beats.
        in.remainingBarFraction = 0.7;   // within beat 1: a plain beat flash
        ASSERT_TRUE (flasher.tick (in, 100));
        ASSERT_TRUE (flasher.isBeatFlashing());

        // Paints onto a fully transparent image and reads its centre, so an alpha of 0 means
        // nothing was painted there.
        auto centreOf = [&flasher]
        {
            juce::Image image (juce::Image::ARGB, 20, 4, true);
            juce::Graphics g (image);
            flasher.paintEntireComponent (g, true);
            return image.getPixelAt (10, 2);
        };

        EXPECT_EQ (centreOf(), flasher.beatColour);
        // No tick comes between the two paintings, so the same flash is still running and the
        // setting alone makes the difference.
        flasher.barFlashesOnly = true;
        EXPECT_EQ (centreOf().getAlpha(), 0);

        // Switching off ends a running flash at once, without waiting for a tick.
        flasher.setActive (false);
        EXPECT_FALSE (flasher.isBeatFlashing());
        EXPECT_EQ (flasher.getFlashEndTime(), 0u);
    }
}
