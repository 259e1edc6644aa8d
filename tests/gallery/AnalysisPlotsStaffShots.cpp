#include "AnalysisPlotsShots.h"

namespace analysisplots
{
void addStaffShots (gallery::Family&)
{
}
} // namespace analysisplots
