// The analysis page's answers to the user: buttons, sliders, choosers, the plot menu, the
// temperament button, quick transposition, the side panel and the gestures on the page.

#include "pages/analysis/AnalysisPage.h"

void AnalysisPage::updateRecordPlayVisibility() {}

void AnalysisPage::showPlotConfigMenu() {}

void AnalysisPage::temperamentClicked() {}

void AnalysisPage::temperamentHeld() {}

void AnalysisPage::selectQuickTranspose (int) {}

void AnalysisPage::stopTapTone() {}

int AnalysisPage::tapToneNote (float shownNote, int, int) noexcept { return (int) shownNote; }

void AnalysisPage::buttonClicked (juce::Button*) {}

void AnalysisPage::sliderValueChanged (juce::Slider*) {}

void AnalysisPage::recordPlayStateChanged (RecordPlaySidebar*) {}

void AnalysisPage::showFilesRequested (RecordPlaySidebar*)
{
    if (onShowFilesRequested)
        onShowFilesRequested();
}

void AnalysisPage::choiceButtonSelected (QuorChoiceButton*, int, int) {}

void AnalysisPage::itemChosen (GenericItemChooser*, int) {}

void AnalysisPage::mouseDown (const juce::MouseEvent&) {}

void AnalysisPage::mouseDrag (const juce::MouseEvent&) {}

void AnalysisPage::mouseUp (const juce::MouseEvent&) {}
