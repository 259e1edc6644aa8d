#include "pages/analysis/AnalysisPage.h"

AnalysisPage::AnalysisPage (bool, bool) : PlaceholderPage ("analysisPage", "Analysis") {}
