// The analysis page's layout: flex boxes rebuilt on every pass, then a few hand placements.

#include "pages/analysis/AnalysisPage.h"

void AnalysisPage::resized() {}
