#include "AnalysisPlotsShots.h"

#include "pages/analysis/AudioLiveScrollingDisplay.h"

namespace analysisplots
{
void addScrollingDisplayShots (gallery::Family& family)
{
    family.add ("scrolling-before-the-engine", 500, 200, [] { return std::make_unique<AudioLiveScrollingDisplay>(); });
}
} // namespace analysisplots
