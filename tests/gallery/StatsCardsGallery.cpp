// The cards of the statistics views: the practice circle with its accessories and rings, the
// busy overlay, the stopwatch labels, the daily summary, the goal chooser, the activity rows
// and the performance and timed-event bars.

#include "StatsCardsShots.h"

ZV_GALLERY_FAMILY (statscards)
{
    statscards::addWidgetShots (family);
    statscards::addCardShots (family);
}
