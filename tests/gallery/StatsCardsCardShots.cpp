// The daily summary, the goal chooser, the activity rows and the two bars.

#include "StatsCardsShots.h"

void statscards::addCardShots (gallery::Family&)
{
}
