#pragma once

// The analysis page in a real test window over the program's own record, with a fresh
// configuration for each test and, when asked, an engine controller (without engines).

#include "PageStateFixture.h"
#include "pages/analysis/AnalysisPage.h"

namespace analysispage
{

class PageFixture : public pagetest::PageStateFixture<AnalysisPage>
{
protected:
    /** A page of that size and kind; shown in a test window (pageWindow) until the test ends
        unless inWindow is false. */
    AnalysisPage& showPage (int width = 1000, int height = 760, bool headerControls = true,
                            bool saveSelectedPlot = true, bool inWindow = true)
    {
        // The old page leaves its window before the new one is made.
        pageWindow.reset();
        return holdPage (std::make_unique<AnalysisPage> (ViewContext::program(), saveSelectedPlot, headerControls),
                         width, height, inWindow);
    }
};

} // namespace analysispage
