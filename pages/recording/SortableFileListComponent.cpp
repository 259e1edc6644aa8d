#include "pages/recording/SortableFileListComponent.h"

SortableFileListComponent::SortableFileListComponent (SortableDirectoryContentsList& list)
    : juce::ListBox ("FileBrowser"), directoryList (list)
{
    setModel (this);
}
SortableFileListComponent::~SortableFileListComponent() = default;
int SortableFileListComponent::getNumSelectedFiles() const { return 0; }
juce::File SortableFileListComponent::getSelectedFile (int) const { return {}; }
juce::Array<juce::File> SortableFileListComponent::getSelectedFiles() const { return {}; }
void SortableFileListComponent::deselectAllFiles() {}
void SortableFileListComponent::setSelectedFile (const juce::File&) {}
void SortableFileListComponent::setMultipleSelection (bool) {}
int SortableFileListComponent::getNumRows() { return 0; }
void SortableFileListComponent::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}
void SortableFileListComponent::selectedRowsChanged (int) {}
void SortableFileListComponent::listBoxItemClicked (int, const juce::MouseEvent&) {}
void SortableFileListComponent::listBoxItemDoubleClicked (int, const juce::MouseEvent&) {}
void SortableFileListComponent::changeListenerCallback (juce::ChangeBroadcaster*) {}
