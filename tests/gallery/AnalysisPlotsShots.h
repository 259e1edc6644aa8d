#pragma once

// The analysis plots' gallery family is filled by one function per plot, each in a file of its own.

#include "Gallery.h"

namespace analysisplots
{
void addScrollingDisplayShots (gallery::Family& family);
void addStaffShots (gallery::Family& family);
void addSpectrumShots (gallery::Family& family);
void addHarmonicsShots (gallery::Family& family);
void addIntervalTrainerShots (gallery::Family& family);
} // namespace analysisplots
