#include "AnalysisPlotsShots.h"

namespace analysisplots
{
void addIntervalTrainerShots (gallery::Family&)
{
}
} // namespace analysisplots
