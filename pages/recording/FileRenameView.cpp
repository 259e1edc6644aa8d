#include "pages/recording/FileRenameView.h"

FileRenameView::FileRenameView() { setSize (300, 170); }
FileRenameView::~FileRenameView() = default;
void FileRenameView::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff303030)); }
void FileRenameView::resized() {}
void FileRenameView::buttonClicked (juce::Button*) {}
void FileRenameView::textEditorReturnKeyPressed (juce::TextEditor&) {}
