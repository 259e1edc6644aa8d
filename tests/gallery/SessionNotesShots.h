#pragma once

// The session notes' gallery family is filled by one function per part, each in a file of its own.

#include "Gallery.h"

namespace sessionnotes
{
void addGoalRingShots (gallery::Family& family);
void addNoteGridShots (gallery::Family& family);
void addTextBoxShots (gallery::Family& family);
void addNoteListShots (gallery::Family& family);
} // namespace sessionnotes
