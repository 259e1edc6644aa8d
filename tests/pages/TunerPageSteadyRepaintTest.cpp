// What the tuner page repaints while a note is held steady in tune: only what moves.

#include "PageTestWindow.h"
#include "TunerPageFeed.h"

#include <gtest/gtest.h>

namespace
{
    /** Stands in for the page's cached picture: every repaint of the page or of a child
        passes through it on its way to the window, and it keeps the areas (page coordinates). */
    struct RepaintProbe final : juce::CachedComponentImage
    {
        explicit RepaintProbe (juce::Rectangle<int> page) : pageBounds (page) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override  { return invalidate (pageBounds); }
        bool invalidate (const juce::Rectangle<int>& area) override  { asked.add (area.getIntersection (pageBounds)); return true; }
        void releaseResources() override {}

        const juce::Rectangle<int> pageBounds;
        juce::RectangleList<int> asked;
    };

    class TunerPageSteadyRepaint : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* state = AppState::getInstance();
            savedConfig = state->config;
            state->config = ZVConfig();
            state->config.steadyTargetSeconds = { 1.0f, 1.0f, 1.0f, 1.0f };
            state->temperamentStore = &store;
            state->liveTuner = nullptr;
        }

        void TearDown() override
        {
            auto* state = AppState::getInstance();
            state->config = savedConfig;
            state->temperamentStore = nullptr;
            state->liveTuner = nullptr;
        }

        juce::ScopedJuceInitialiser_GUI gui;
        TemperamentStore store;
        ZVConfig savedConfig;
    };
}

TEST_F (TunerPageSteadyRepaint, ANoteHeldInTuneRepaintsOnlyTheStripsThatMove)
{
    // Past the first seconds the dot is grown and the smile wide: the level band, the timbre
    // arc and the cents text may still move, the wheel and the rest of the target do not.
    struct Size { int width, height; };
    for (const auto size : { Size { 400, 600 }, Size { 1280, 800 } })
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        TunerPage page (ViewContext::program(), true);
        page.setSize (size.width, size.height);
        pagetest::TestWindow window (page);
        auto* probe = new RepaintProbe (page.getLocalBounds());
        page.setCachedComponentImage (probe);

        const auto view = page.getLocalArea (&page.getOptionView(), page.getOptionView().getLocalBounds());
        const juce::int64 viewPixels = (juce::int64) view.getWidth() * view.getHeight();
        const int steadyFrom = (int) (3.0 * tunerfeed::sampleRate);
        juce::int64 mostOfTheView = 0;
        int ticks = 0;

        tunerfeed::play (page, tunerfeed::tone (440.0, 5.0), [&] (int frame)
        {
            const auto asked = probe->asked;
            probe->asked.clear();

            if (frame < steadyFrom)
                return;

            ++ticks;
            for (auto r : asked)
            {
                r = r.getIntersection (view);
                mostOfTheView = juce::jmax (mostOfTheView, (juce::int64) r.getWidth() * r.getHeight());
            }
        });

        EXPECT_GT (ticks, 30);
        EXPECT_TRUE (page.isShowingInTune());
        EXPECT_GT (page.getParticles().getNumParticles(), 0) << "held long enough to be celebrated";
        EXPECT_LT (mostOfTheView, viewPixels / 4) << "one repaint took " << mostOfTheView << " of the target's " << viewPixels << " pixels";
        page.setCachedComponentImage (nullptr);
    }
}
