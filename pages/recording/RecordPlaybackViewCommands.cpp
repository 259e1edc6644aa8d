#include "pages/recording/RecordPlaybackView.h"

void RecordPlaybackView::actionListenerCallback (const juce::String&) {}
void RecordPlaybackView::itemChosen (GenericItemChooser*, int) {}
void RecordPlaybackView::showNewFolderDialog() {}
void RecordPlaybackView::moveSelectedFiles() {}
void RecordPlaybackView::toggleSelectMode() {}
void RecordPlaybackView::showTrimMenu() {}
void RecordPlaybackView::trimChosen (bool) {}
void RecordPlaybackView::importFiles() {}
void RecordPlaybackView::newFolderDialogFinished (int, const juce::String&) {}
void RecordPlaybackView::shareSelectedFiles() {}
void RecordPlaybackView::showRenamePanel() {}
void RecordPlaybackView::renameConfirmed() {}
void RecordPlaybackView::pressMove() {}
void RecordPlaybackView::deleteSelectedFiles() {}
void RecordPlaybackView::deleteConfirmed (const juce::Array<juce::File>&) {}
void RecordPlaybackView::applySelectionEnabling() {}
juce::Array<juce::File> RecordPlaybackView::selectedFiles() const { return {}; }
