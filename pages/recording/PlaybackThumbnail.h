#pragma once

#include "app/BaseZvtTransportSource.h"
#include "app/ViewContext.h"

#include <juce_audio_utils/juce_audio_utils.h>

/** The waveform of the file open for playback, with the loop region over it and a moving
    play-position marker.

    Pressing or dragging in the upper half seeks; in the lower half it drags the nearer loop
    edge (the start edge only when the press is strictly nearer to it). A loop edge keeps the
    loop at least 0.1 s long and stops at the file's ends; the new range goes to the controller,
    which writes it to the file's loop side file, and to the transport.

    Files dropped on it are only remembered (getLastDroppedFile) and announced through its own
    change broadcaster; it opens nothing.
*/
class PlaybackThumbnail : public juce::Component,
                          public juce::ChangeListener,
                          public juce::FileDragAndDropTarget,
                          public juce::ChangeBroadcaster,
                          public juce::ScrollBar::Listener,
                          public juce::Timer
{
public:
    /** A waveform whose loop gestures go to the context's controller. */
    explicit PlaybackThumbnail (ViewContext context = ViewContext::program());
    ~PlaybackThumbnail() override;

    /** Makes a new thumbnail (512 source samples per point) over the formats and the own cache,
        replacing the previous one, and follows the transport (not owned; may be null). */
    void attach (juce::AudioFormatManager& formats, BaseZvtTransportSource* transport);

    /** Shows the file's waveform over its whole length. A folder changes nothing; a missing or
        unreadable file shows "(No audio selected)". */
    void loadFile (const juce::String& path);

    /** While true the marker follows the transport every 50 ms. */
    void setAnimating (bool shouldAnimate);
    bool isAnimating() const noexcept  { return animating; }

    /** Shows the given part of the file, in seconds. */
    void setRange (juce::Range<double> newRange);
    juce::Range<double> getVisibleRange() const noexcept  { return visibleRange; }

    /** Forgets the cached waveforms (the recordings changed on disk). */
    void clearCache();

    juce::AudioThumbnail* getThumbnail() const noexcept  { return thumbnail.get(); }
    const juce::String& getLoadedFile() const noexcept    { return loadedFile; }
    const juce::String& getLastDroppedFile() const noexcept { return lastDroppedFile; }
    /** The marker's rectangle, in the component's coordinates. */
    juce::Rectangle<float> getMarkerBounds() const;

    double xToTime (float x) const;
    float timeToX (double time) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void timerCallback() override;

private:
    void readSource (const juce::String& path);
    void showWholeFile();
    void updateCursorPosition();
    void drawNoAudio (juce::Graphics&);
    void drawLoopRegion (juce::Graphics&, BaseZvtTransportSource&);
    bool isNearerTheLoopStart (float x, BaseZvtTransportSource&) const;
    void moveLoopEdge (double time, BaseZvtTransportSource&);

    const ViewContext context;
    BaseZvtTransportSource* transport = nullptr;
    juce::ScrollBar scrollbar { false };
    juce::AudioThumbnailCache thumbnailCache { 5 };
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    juce::Range<double> visibleRange;
    juce::String lastDroppedFile, loadedFile;
    bool animating = false;
    bool loopGesture = false, draggingLoopStart = false;
    juce::DrawableRectangle marker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackThumbnail)
};
