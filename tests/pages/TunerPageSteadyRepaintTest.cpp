// What the tuner page repaints while a note is held steady in tune: only what moves.

#include "PageStateFixture.h"
#include "SteadyRepaintMeter.h"
#include "TunerPageFeed.h"

#include <gtest/gtest.h>

namespace
{
    class TunerPageSteadyRepaint : public pagetest::PageStateFixture<TunerPage>
    {
    protected:
        void SetUp() override
        {
            PageStateFixture::SetUp();
            config().steadyTargetSeconds = { 1.0f, 1.0f, 1.0f, 1.0f };
        }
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

        const auto view = page.getLocalArea (&page.getOptionView(), page.getOptionView().getLocalBounds());
        pagetest::SteadyRepaintMeter meter (page, view, (int) (3.0 * tunerfeed::sampleRate));

        tunerfeed::play (page, tunerfeed::tone (440.0, 5.0), [&] (int frame) { meter.tick (frame); });

        EXPECT_GT (meter.steadyTicks, 30);
        EXPECT_TRUE (page.isShowingInTune());
        EXPECT_GT (page.getParticles().getNumParticles(), 0) << "held long enough to be celebrated";
        EXPECT_LT (meter.mostOfTheView, meter.viewPixels() / 4)
            << "one repaint took " << meter.mostOfTheView << " of the target's " << meter.viewPixels() << " pixels";
    }
}
