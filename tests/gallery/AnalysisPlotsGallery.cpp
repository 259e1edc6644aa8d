// The five live plots of the analysis page, fed by a live tuner through generated tones: each
// live and frozen, the compact forms, every clef in dark and light, the quantised trace, the
// expand hint and the interval trainer in portrait and landscape.

#include "AnalysisPlotsShots.h"

ZV_GALLERY_FAMILY (analysisplots)
{
    analysisplots::addScrollingDisplayShots (family);
    analysisplots::addStaffShots (family);
    analysisplots::addSpectrumShots (family);
    analysisplots::addHarmonicsShots (family);
    analysisplots::addIntervalTrainerShots (family);
}
