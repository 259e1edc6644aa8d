// The parts of the session page and the statistics circle: the daily goal rings with their
// icons, the note grid and the note list with its header and sort menus, and the name and
// notes box.

#include "SessionNotesShots.h"

ZV_GALLERY_FAMILY (sessionnotes)
{
    sessionnotes::addGoalRingShots (family);
    sessionnotes::addNoteGridShots (family);
    sessionnotes::addTextBoxShots (family);
    sessionnotes::addNoteListShots (family);
}
