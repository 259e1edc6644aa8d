#pragma once

// The statistics cards' gallery family is filled by one function per group, each in a file of its own.

#include "Gallery.h"

namespace statscards
{
void addWidgetShots (gallery::Family& family);
void addCardShots (gallery::Family& family);
} // namespace statscards
