#include "SessionNotesShots.h"

void sessionnotes::addNoteGridShots (gallery::Family&)
{
}
