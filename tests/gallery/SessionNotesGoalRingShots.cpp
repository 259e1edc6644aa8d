#include "SessionNotesShots.h"

void sessionnotes::addGoalRingShots (gallery::Family&)
{
}
