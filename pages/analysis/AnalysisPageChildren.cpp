// The analysis page's children: their names, texts, fonts and colours, made once.

#include "pages/analysis/AnalysisPage.h"

void AnalysisPage::createChildren() {}
