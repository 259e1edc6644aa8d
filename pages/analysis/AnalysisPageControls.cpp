// The analysis page's controls and status line: what mirrors the configuration and the
// engine state, and what a broadcaster's change runs.

#include "pages/analysis/AnalysisPage.h"

void AnalysisPage::updateControls() {}

void AnalysisPage::updateInfoText() {}

void AnalysisPage::applyDisplaySettings() {}

juce::String AnalysisPage::formatRecordedTime (float) { return {}; }

void AnalysisPage::changeListenerCallback (juce::ChangeBroadcaster*) {}
