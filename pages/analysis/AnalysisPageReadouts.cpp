// The analysis page's 50 ms read-outs of the live tuner, in the target and the bar style.

#include "pages/analysis/AnalysisPage.h"

void AnalysisPage::updateTargetReadouts() {}

void AnalysisPage::updateBarReadouts() {}
