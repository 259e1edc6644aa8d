#include "AnalysisPlotsShots.h"

namespace analysisplots
{
void addHarmonicsShots (gallery::Family&)
{
}
} // namespace analysisplots
