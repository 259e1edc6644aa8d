// The analysis page as a whole: made in each of its three settings, shown and destroyed.

#include "AnalysisPageFixture.h"

namespace
{
using PageBasics = analysispage::PageFixture;

TEST_F (PageBasics, IsMadeShownAndDestroyedInEachSetting)
{
    struct Setting { bool header, save; };

    for (const auto s : { Setting { true, true }, Setting { true, false }, Setting { false, false } })
    {
        auto& page = showPage (1000, 760, s.header, s.save);
        pagetest::pump (120);
        EXPECT_TRUE (page.isShowing());
    }
}
} // namespace
