#include "pages/recording/RecordPlaybackView.h"

void RecordPlaybackView::updateLayout() {}
void RecordPlaybackView::layOutTitleRow (juce::FlexBox&) {}
void RecordPlaybackView::layOutPlayerRow (juce::FlexBox&) {}
void RecordPlaybackView::layOutBottomRow (juce::FlexBox&) {}
void RecordPlaybackView::applyModeVisibility (bool) {}
