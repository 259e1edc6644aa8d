// The practice circle, the busy overlay, the stopwatch labels and the streak counter.

#include "StatsCardsShots.h"

#include "app/stats/StatsCountText.h"
#include "pages/stats/StatsTotalTimeLabel.h"

void statscards::addWidgetShots (gallery::Family& family)
{
    family.add ("total-time-label", 160, 80, []
    {
        auto label = std::make_unique<StatsTotalTimeLabel>();
        label->setTotalTime (3725.0);
        return label;
    });
}
