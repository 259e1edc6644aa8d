#include "pages/recording/RecordPlaybackView.h"

void RecordPlaybackView::updateState() {}
void RecordPlaybackView::attachToEngines() {}
void RecordPlaybackView::updateToggles() {}
void RecordPlaybackView::updateWaveforms (bool) {}
void RecordPlaybackView::updateTitle() {}
void RecordPlaybackView::updateTimeLabels() {}
bool RecordPlaybackView::engineStateChanged() const { return false; }
juce::File RecordPlaybackView::currentFolder() const { return {}; }
bool RecordPlaybackView::isAtRecordingsRoot() const { return true; }
juce::String RecordPlaybackView::formatLoopTime (double) { return {}; }
juce::String RecordPlaybackView::formatPositionTime (double) { return {}; }
juce::String RecordPlaybackView::levelToText (double) { return {}; }
double RecordPlaybackView::textToLevel (const juce::String&) { return 0.0; }
