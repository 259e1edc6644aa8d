#include "SessionNotesShots.h"

void sessionnotes::addTextBoxShots (gallery::Family&)
{
}
