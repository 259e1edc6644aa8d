#include "AnalysisPlotsShots.h"

namespace analysisplots
{
void addSpectrumShots (gallery::Family&)
{
}
} // namespace analysisplots
