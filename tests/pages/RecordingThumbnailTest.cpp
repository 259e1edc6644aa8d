// The recording waveform: the note while nothing is recorded, how far a recording reaches
// across the width, and which change messages repaint it.

#include "support/GlyphTextRenderer.h"
#include "pages/recording/RecordingThumbnail.h"
#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

#include <juce_audio_utils/juce_audio_utils.h>

#include <cmath>
#include <memory>
#include <optional>

namespace
{
    const juce::Colour background (0xff555555);
    const juce::Colour waveform (0xffd3d3d3);
    constexpr double sampleRate = 48000.0;

    /** A live thumbnail as the recorder keeps one, fed block by block as its writer does. */
    struct FedThumbnail
    {
        FedThumbnail()  { formats.registerBasicFormats(); thumbnail.reset (1, sampleRate, 0); }

        /** Appends seconds of a loud sine in 512-sample blocks. */
        void record (double seconds)
        {
            juce::AudioBuffer<float> block (1, 512);
            const auto total = (juce::int64) (seconds * sampleRate);

            for (juce::int64 done = 0; done < total;)
            {
                const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - done);
                for (int i = 0; i < n; ++i)
                    block.setSample (0, i, 0.8f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0
                                                                     * (double) (position + i) / sampleRate));
                thumbnail.addBlock (position, block, 0, n);
                position += n;
                done += n;
            }
        }

        juce::AudioFormatManager formats;
        juce::AudioThumbnailCache cache { 10 };
        juce::AudioThumbnail thumbnail { 512, formats, cache };
        juce::int64 position = 0;
    };

    struct Painted
    {
        juce::Image image;
        juce::String text;
    };

    Painted paint (juce::Component& c)
    {
        Painted out { juce::Image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true), {} };
        zvtest::GlyphTextRenderer renderer (out.image);
        {
            juce::Graphics g (renderer);
            c.paintEntireComponent (g, true);
        }
        out.text = renderer.drawn;
        return out;
    }

    int columnsWithWaveformAtCentre (const juce::Image& image, int fromX, int toX)
    {
        int found = 0;
        for (int x = fromX; x < toX; ++x)
            found += image.getPixelAt (x, image.getHeight() / 2) == waveform ? 1 : 0;
        return found;
    }

    bool columnIsBackground (const juce::Image& image, int x)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y) != background)
                return false;
        return true;
    }

    /** Counts the component's repaint requests (the framework hands each one to the
        component's cached image first, with or without a window). */
    struct RepaintCounter final : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                          { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}

        int count = 0;
    };

    /** A shown component whose repaints are counted. */
    RepaintCounter& countRepaints (RecordingThumbnail& view)
    {
        view.setSize (300, 60);
        view.setVisible (true);
        auto* counter = new RepaintCounter();
        view.setCachedComponentImage (counter);
        counter->count = 0;   // installing it repaints once
        return *counter;
    }

    /** Counts the change messages that reach the view at all, whatever their source. */
    struct ListeningThumbnail final : RecordingThumbnail
    {
        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            ++calls;
            RecordingThumbnail::changeListenerCallback (source);
        }

        int calls = 0;
    };

    /** Delivers a change message sent asynchronously, as the thumbnail sends them. */
    void deliver (juce::ChangeBroadcaster& broadcaster)
    {
        broadcaster.sendChangeMessage();
        broadcaster.dispatchPendingMessages();
    }

    class RecordingThumbnailTest : public ::testing::Test
    {
    protected:
        void SetUp() override     { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        void TearDown() override  { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

        juce::ScopedJuceInitialiser_GUI gui;
        ZVTLookAndFeel lookAndFeel;
    };
}

TEST_F (RecordingThumbnailTest, NothingRecordedShowsTheNoteInTheMiddle)
{
    FedThumbnail empty;
    for (auto* source : { (juce::AudioThumbnail*) nullptr, &empty.thumbnail })
    {
        SCOPED_TRACE (source == nullptr ? "no thumbnail" : "a thumbnail without samples");
        RecordingThumbnail view;
        view.setThumbnail (source);
        view.setSize (300, 60);

        const auto painted = paint (view);
        EXPECT_EQ (painted.text.removeCharacters (" "), juce::String ("(No file recorded)").removeCharacters (" "));
        EXPECT_EQ (painted.image.getPixelAt (0, 0), background);
        EXPECT_EQ (painted.image.getPixelAt (299, 59), background);
        EXPECT_TRUE (columnIsBackground (painted.image, 20));
        EXPECT_TRUE (columnIsBackground (painted.image, 280));
        EXPECT_FALSE (columnIsBackground (painted.image, 150));
    }
}

TEST_F (RecordingThumbnailTest, TenSecondsReachAThirdOfTheWidthUnlessShownFull)
{
    FedThumbnail fed;
    fed.record (10.0);
    ASSERT_NEAR (fed.thumbnail.getTotalLength(), 10.0, 0.02);

    // The waveform lies 2 pixels inside the edges: 296 columns stand for 30 seconds, or for
    // the whole recording when it is shown full.
    struct Case { bool full; int coveredEnd; };
    for (auto c : { Case { false, 2 + 296 / 3 }, Case { true, 298 } })
    {
        SCOPED_TRACE (c.full ? "full" : "30-second width");
        RecordingThumbnail view;
        view.setThumbnail (&fed.thumbnail);
        view.setDisplayFullThumbnail (c.full);
        view.setSize (300, 60);

        const auto painted = paint (view);
        EXPECT_TRUE (painted.text.isEmpty()) << painted.text;

        const int inner = c.coveredEnd - 4;
        EXPECT_GE (columnsWithWaveformAtCentre (painted.image, 4, inner), inner - 4 - 2);

        for (int x : { 0, 1, 298, 299 })
            EXPECT_TRUE (columnIsBackground (painted.image, x)) << x;
        for (int x = c.coveredEnd + 2; x < 298; ++x)
            EXPECT_TRUE (columnIsBackground (painted.image, x)) << x;
    }
}

TEST_F (RecordingThumbnailTest, RepaintsForItsOwnThumbnailOnly)
{
    FedThumbnail fed;
    juce::ChangeBroadcaster other;
    RecordingThumbnail view;
    view.setThumbnail (&fed.thumbnail);
    other.addChangeListener (&view);
    auto& repaints = countRepaints (view);

    deliver (other);
    EXPECT_EQ (repaints.count, 0);

    deliver (fed.thumbnail);
    EXPECT_EQ (repaints.count, 1);

    // A new block of the live recording announces itself.
    fed.record (0.1);
    fed.thumbnail.dispatchPendingMessages();
    EXPECT_EQ (repaints.count, 2);

    view.setDisplayFullThumbnail (true);
    EXPECT_EQ (repaints.count, 3);

    other.removeChangeListener (&view);
}

TEST_F (RecordingThumbnailTest, SwitchingThumbnailsLeavesTheOldOne)
{
    FedThumbnail first, second;
    ListeningThumbnail view;
    view.setThumbnail (&first.thumbnail);
    view.setThumbnail (&second.thumbnail);
    EXPECT_EQ (view.getThumbnail(), &second.thumbnail);
    auto& repaints = countRepaints (view);

    deliver (first.thumbnail);
    EXPECT_EQ (view.calls, 0);
    EXPECT_EQ (repaints.count, 0);
    deliver (second.thumbnail);
    EXPECT_EQ (view.calls, 1);
    EXPECT_EQ (repaints.count, 1);

    view.setThumbnail (nullptr);
    EXPECT_EQ (repaints.count, 2) << "the switch itself shows the new (here: no) source";
    deliver (second.thumbnail);
    EXPECT_EQ (view.calls, 1);
    EXPECT_EQ (repaints.count, 2);
}

TEST_F (RecordingThumbnailTest, AGoneViewIsNoLongerCalled)
{
    FedThumbnail fed;
    std::optional<ListeningThumbnail> view;
    view.emplace();
    view->setThumbnail (&fed.thumbnail);
    view.reset();

    // A new view in the same place: a registration the old one left behind would reach it.
    view.emplace();
    fed.thumbnail.sendSynchronousChangeMessage();
    EXPECT_EQ (view->calls, 0);
}
