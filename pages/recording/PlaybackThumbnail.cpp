#include "pages/recording/PlaybackThumbnail.h"

PlaybackThumbnail::PlaybackThumbnail (ViewContext viewContext) : context (viewContext) {}
PlaybackThumbnail::~PlaybackThumbnail() = default;
void PlaybackThumbnail::attach (juce::AudioFormatManager&, BaseZvtTransportSource* newTransport) { transport = newTransport; }
void PlaybackThumbnail::loadFile (const juce::String& path) { loadedFile = path; }
void PlaybackThumbnail::setAnimating (bool shouldAnimate) { animating = shouldAnimate; }
void PlaybackThumbnail::setRange (juce::Range<double> newRange) { visibleRange = newRange; }
void PlaybackThumbnail::clearCache() { thumbnailCache.clear(); }
juce::Rectangle<float> PlaybackThumbnail::getMarkerBounds() const { return {}; }
double PlaybackThumbnail::xToTime (float) const { return 0.0; }
float PlaybackThumbnail::timeToX (double) const { return 0.0f; }
void PlaybackThumbnail::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }
void PlaybackThumbnail::resized() {}
void PlaybackThumbnail::mouseDown (const juce::MouseEvent&) {}
void PlaybackThumbnail::mouseDrag (const juce::MouseEvent&) {}
void PlaybackThumbnail::mouseUp (const juce::MouseEvent&) {}
void PlaybackThumbnail::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void PlaybackThumbnail::changeListenerCallback (juce::ChangeBroadcaster*) { repaint(); }
bool PlaybackThumbnail::isInterestedInFileDrag (const juce::StringArray&) { return true; }
void PlaybackThumbnail::filesDropped (const juce::StringArray&, int, int) {}
void PlaybackThumbnail::scrollBarMoved (juce::ScrollBar*, double) {}
void PlaybackThumbnail::timerCallback() {}
void PlaybackThumbnail::updateCursorPosition() {}
