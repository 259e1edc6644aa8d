#include "SessionNotesShots.h"

void sessionnotes::addNoteListShots (gallery::Family&)
{
}
