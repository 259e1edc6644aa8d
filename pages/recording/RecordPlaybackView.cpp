#include "pages/recording/RecordPlaybackView.h"

RecordPlaybackView::RecordPlaybackView (bool navigationStack, bool closeButtonWanted, ViewContext viewContext)
    : ConfigBaseView (viewContext),
      inNavigationStack (navigationStack),
      withClose (closeButtonWanted),
      context (viewContext),
      sortButton (viewContext, juce::translate ("Sort")),
      playbackThumbnail (viewContext),
      shareButton ("Share", juce::DrawableButton::ImageFitted),
      touchOverlay (viewContext)
{
    title = juce::translate ("Media Files");
    setSize (600, 172);
}

RecordPlaybackView::~RecordPlaybackView() = default;

void RecordPlaybackView::setRecordInstrumentsButtonVisible (bool shouldBeVisible) { recordInstrumentsButton.setVisible (shouldBeVisible); }
void RecordPlaybackView::visibilityChanged() {}
void RecordPlaybackView::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }
void RecordPlaybackView::resized() { updateLayout(); }
void RecordPlaybackView::buttonClicked (juce::Button*) {}
void RecordPlaybackView::sliderValueChanged (juce::Slider*) {}
void RecordPlaybackView::choiceButtonSelected (QuorChoiceButton*, int, int) {}
void RecordPlaybackView::selectionChanged() {}
void RecordPlaybackView::fileDoubleClicked (const juce::File&) {}
void RecordPlaybackView::changeListenerCallback (juce::ChangeBroadcaster*) {}
void RecordPlaybackView::timerCallback() {}
void RecordPlaybackView::showPitchStretchCallout (juce::Component*) {}
void RecordPlaybackView::reloadDirectory() {}
bool RecordPlaybackView::isPlayerMode() const { return false; }
void RecordPlaybackView::createChildren() {}
void RecordPlaybackView::setUpImageButton (juce::ImageButton&, const char*, const char*, bool) {}
void RecordPlaybackView::setUpLevelSlider() {}
void RecordPlaybackView::togglePlayback() {}
void RecordPlaybackView::rewind() {}
void RecordPlaybackView::toggleLooping() {}
void RecordPlaybackView::goToParentFolder() {}
void RecordPlaybackView::openFolder (const juce::File&) {}
void RecordPlaybackView::handleSelection (int, const juce::File&) {}
void RecordPlaybackView::handleTransportChange() {}
void RecordPlaybackView::handleRecordingsChange() {}

void makeUniqueRecordPlaybackView (std::unique_ptr<RecordPlaybackView>& out, bool inNavigationStack, bool withClose,
                                   const ViewContext& context)
{
    out = std::make_unique<RecordPlaybackView> (inNavigationStack, withClose, context);
}
