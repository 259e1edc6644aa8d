/*
 * Shows an audio file's waveform and lets the mouse seek in it, move its loop edges or scroll it.
 * attach must come first, since it makes the thumbnail that loadFile fills; loadFile then shows
 * the whole length. visibleRange is the span on screen: it changes only in setRange, and xToTime
 * and timeToX convert through it. Play position and loop are not stored here but read from the
 * transport when needed, so painting, the timer and the gestures work from its current values. A
 * loop drag runs from mouseDown through mouseDrag to moveLoopEdge.
 */
#include "pages/recording/PlaybackThumbnail.h"

#include "app/ActionBridge.h"

#include <sys/stat.h>

#include <cmath>

namespace
{
constexpr int samplesPerThumbnailPoint = 512;
constexpr int markerIntervalMs = 50;
constexpr int scrollBarHeight = 14;
constexpr int insetPixels = 2;
constexpr float markerHalfWidth = 0.75f;
constexpr float handleSize = 10.0f;
constexpr double shortestLoopSeconds = 0.1;
// Lower limit of the divisor when a file's length is scaled to pixels, so a tiny length can't blow
// up the scale.
constexpr double shortestScaledLength = 0.01;

const juce::Colour markerColour (0xff57d867);

juce::Colour backgroundColour()  { return juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f); }
juce::Colour waveformColour()    { return juce::Colour::fromFloatRGBA (0.24f, 0.54f, 0.73f, 1.0f); }
juce::Colour handleColour()      { return juce::Colour::fromFloatRGBA (0.2f, 0.5f, 0.3f, 0.8f); }

juce::Colour loopRegionColour (bool looping)
{
    return juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.2f, looping ? 0.4f : 0.12f);
}

bool isExistingFolder (const juce::String& path)
{
    // The absolute-path test comes first because juce::File expects a full path; a relative one is
    // answered with false.
    return juce::File::isAbsolutePath (path) && juce::File (path).isDirectory();
}

/** Opening a FIFO or a device blocks until something writes to it, and the thumbnail opens
    its source on the calling thread: only plain files (after links) are read. */
bool isRegularFile (const juce::String& path)
{
    struct stat info {};
    return juce::File::isAbsolutePath (path) && ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

/** The loop as its two edges, in seconds. */
struct LoopEdges
{
    double start = 0.0, end = 0.0;

    bool isFinite() const noexcept  { return std::isfinite (start) && std::isfinite (end); }
};

LoopEdges readLoopEdges (BaseZvtTransportSource& transport)
{
    double start = 0.0, length = 0.0;
    transport.getLoopRangeSeconds (start, length);
    // The transport works with start and length, the gestures with two edges; moveLoopEdge
    // converts back.
    return { start, start + length };
}

/** The loop with its start edge at t: it keeps at least the shortest length, pushing the end
    edge along, and both edges stay inside the file. */
LoopEdges withStartAt (double t, LoopEdges old, double fileLength)
{
    // In a 10 s file with a loop from 2 to 4, dragging the start to 5 gives 5 to 5.1, and dragging
    // it to 9.98 gives 9.9 to 10.
    const auto start = juce::jlimit (0.0, juce::jmax (0.0, fileLength - shortestLoopSeconds), t);
    return { start, juce::jmin (fileLength, juce::jmax (old.end, start + shortestLoopSeconds)) };
}

/** The same for the end edge, pushing the start edge back. */
LoopEdges withEndAt (double t, LoopEdges old, double fileLength)
{
    // In a 10 s file with a loop from 2 to 4, dragging the end to 1 gives 0.9 to 1. In a 0.05 s
    // file both limits are 0.05, so the loop becomes the whole file.
    const auto end = juce::jlimit (juce::jmin (fileLength, shortestLoopSeconds), fileLength, t);
    return { juce::jmax (0.0, juce::jmin (old.start, end - shortestLoopSeconds)), end };
}
} // namespace

//==============================================================================
PlaybackThumbnail::PlaybackThumbnail (ViewContext viewContext) : context (viewContext)
{
    scrollbar.addListener (this);
    scrollbar.setRangeLimits (visibleRange, juce::dontSendNotification);

    marker.setFill (markerColour);
    // Without this a press on the marker would go to the marker and not start a gesture.
    marker.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (marker);
}

PlaybackThumbnail::~PlaybackThumbnail()
{
    scrollbar.removeListener (this);

    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);
}

void PlaybackThumbnail::attach (juce::AudioFormatManager& formats, BaseZvtTransportSource* newTransport)
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);

    // The thumbnail keeps a reference to thumbnailCache, which is declared before it and so is
    // destroyed after it. It starts empty: a file shown earlier has to be loaded again.
    thumbnail = std::make_unique<juce::AudioThumbnail> (samplesPerThumbnailPoint, formats, thumbnailCache);
    thumbnail->addChangeListener (this);
    transport = newTransport;
}

//==============================================================================
void PlaybackThumbnail::loadFile (const juce::String& path)
{
    if (thumbnail == nullptr || isExistingFolder (path))
        return;

    loadedFile = path;
    readSource (path);
    // The length is known once the source is set, so the range is taken after readSource. The
    // waveform data may still be arriving from a background thread.
    showWholeFile();

    if (animating)
        startTimer (markerIntervalMs);
}

void PlaybackThumbnail::readSource (const juce::String& path)
{
    // The file's time joins its name in the cache key, so a file replaced under the same
    // name (a trim that replaces it) is read again.
    if (isRegularFile (path))
        thumbnail->setSource (new juce::FileInputSource (juce::File (path), true));
    else
        thumbnail->clear();
}

void PlaybackThumbnail::showWholeFile()
{
    const juce::Range<double> whole (0.0, juce::jmax (0.0, thumbnail->getTotalLength()));

    if (scrollbar.getRangeLimit() != whole)
        scrollbar.setRangeLimits (whole, juce::dontSendNotification);

    setRange (whole);
}

void PlaybackThumbnail::setAnimating (bool shouldAnimate)
{
    animating = shouldAnimate;

    if (animating)
        startTimer (markerIntervalMs);
    else
        stopTimer();
}

void PlaybackThumbnail::setRange (juce::Range<double> newRange)
{
    visibleRange = newRange;
    // No notification, or the scroll bar would call scrollBarMoved and come straight back here.
    scrollbar.setCurrentRange (visibleRange, juce::dontSendNotification);
    updateCursorPosition();
    repaint();
}

void PlaybackThumbnail::clearCache()
{
    // The waveform on screen stays; only later loads are affected.
    thumbnailCache.clear();
}

//==============================================================================
juce::Rectangle<float> PlaybackThumbnail::getMarkerBounds() const
{
    return marker.getRectangle().getBoundingBox();
}

double PlaybackThumbnail::xToTime (float x) const
{
    if (getWidth() <= 0)
        return visibleRange.getStart();

    // At width 400 showing 10 to 30 s, x = 100 gives 15 s. The result isn't limited, so a drag
    // outside the component gives times outside the shown span.
    return (double) x / (double) getWidth() * visibleRange.getLength() + visibleRange.getStart();
}

float PlaybackThumbnail::timeToX (double time) const
{
    // An empty span has no scale; this avoids dividing by zero before a file is loaded.
    if (visibleRange.getLength() <= 0.0)
        return 0.0f;

    return (float) ((time - visibleRange.getStart()) / visibleRange.getLength() * getWidth());
}

void PlaybackThumbnail::updateCursorPosition()
{
    if (transport == nullptr)
        return;

    const auto x = timeToX (transport->getPositionSeconds());
    const juce::Parallelogram<float> bounds (juce::Rectangle<float> (x - markerHalfWidth, 0.0f,
                                                                     2.0f * markerHalfWidth, (float) getHeight()));
    // Setting the rectangle only when it differs avoids needless work while the position stands
    // still.
    if (marker.getRectangle() != bounds)
        marker.setRectangle (bounds);
}

//==============================================================================
void PlaybackThumbnail::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour());

    if (thumbnail == nullptr || thumbnail->getTotalLength() <= 0.0)
    {
        drawNoAudio (g);
        return;
    }

    g.setColour (waveformColour());
    thumbnail->drawChannels (g, getLocalBounds().reduced (insetPixels),
                             visibleRange.getStart(), visibleRange.getEnd(), 1.0f);

    // Drawn last and in translucent colours, so the waveform shows through.
    if (transport != nullptr)
        drawLoopRegion (g, *transport);
}

void PlaybackThumbnail::drawNoAudio (juce::Graphics& g)
{
    g.setColour (waveformColour());
    g.setFont (14.0f);
    g.drawFittedText (TRANS ("(No audio selected)"), getLocalBounds(), juce::Justification::centred, 2);
}

void PlaybackThumbnail::drawLoopRegion (juce::Graphics& g, BaseZvtTransportSource& source)
{
    const auto fileLength = source.getLengthSeconds();
    const auto loop = readLoopEdges (source);

    if (fileLength <= 0.0 || ! loop.isFinite())
        return;

    // The loop belongs to the whole file, whatever span of it is shown.
    const auto scale = (double) getWidth() / juce::jmax (fileLength, shortestScaledLength);
    // For a width of 500 and a 10 s file, a loop from 2 to 4 covers x = 100 to 200.
    const auto x0 = (float) (loop.start * scale), x1 = (float) (loop.end * scale);
    const bool looping = source.isLooping();

    g.setColour (loopRegionColour (looping));
    g.fillRect (juce::Rectangle<float> (x0, 0.0f, x1 - x0, (float) getHeight()));

    if (! looping)
        return;

    const auto handleTop = (float) getHeight() - handleSize;
    g.setColour (handleColour());
    g.fillRect (x0, handleTop, handleSize, handleSize);
    g.fillRect (x1 - handleSize, handleTop, handleSize, handleSize);
}

void PlaybackThumbnail::resized()
{
    scrollbar.setBounds (getLocalBounds().removeFromBottom (scrollBarHeight).reduced (insetPixels));
}

//==============================================================================
void PlaybackThumbnail::mouseDown (const juce::MouseEvent& e)
{
    // The kind of gesture and the edge are fixed at the press; a drag that crosses the middle or
    // the other edge doesn't switch them.
    loopGesture = e.y > getHeight() / 2;
    draggingLoopStart = loopGesture && transport != nullptr && isNearerTheLoopStart (e.position.x, *transport);
    // Treats the press as a first drag step, so a click without movement also seeks or moves an
    // edge.
    mouseDrag (e);
}

bool PlaybackThumbnail::isNearerTheLoopStart (float x, BaseZvtTransportSource& source) const
{
    const auto fileLength = source.getLengthSeconds();
    const auto loop = readLoopEdges (source);

    if (fileLength <= 0.0 || ! loop.isFinite())
        return false;

    const auto scale = (double) getWidth() / juce::jmax (shortestScaledLength, fileLength);
    return std::abs (x - loop.start * scale) < std::abs (x - loop.end * scale);
}

void PlaybackThumbnail::mouseDrag (const juce::MouseEvent& e)
{
    if (transport == nullptr)
        return;

    if (loopGesture)
        moveLoopEdge (xToTime (e.position.x), *transport);
    else
        transport->setPositionSeconds (juce::jmax (0.0, xToTime (e.position.x)), false);

    updateCursorPosition();
}

void PlaybackThumbnail::moveLoopEdge (double t, BaseZvtTransportSource& source)
{
    const auto fileLength = source.getLengthSeconds();
    const auto old = readLoopEdges (source);

    // Before the file has opened there are no ends to keep the loop within: the stored range stays.
    if (fileLength <= 0.0 || ! old.isFinite())
        return;

    const auto loop = draggingLoopStart ? withStartAt (t, old, fileLength) : withEndAt (t, old, fileLength);
    const auto length = loop.end - loop.start;

    // The controller keeps the range for the open file's loop side file.
    if (auto* controller = context.controller())
        controller->setPlaybackLoopRange (loop.start, length);

    source.setLoopRangeSeconds (loop.start, length);

    // Moving the start edge takes the play position with it; moving the end edge leaves it alone.
    if (draggingLoopStart)
        source.setPositionSeconds (loop.start, false);

    repaint();
}

void PlaybackThumbnail::mouseUp (const juce::MouseEvent&)
{
    updateCursorPosition();
    repaint();
}

void PlaybackThumbnail::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (thumbnail == nullptr || thumbnail->getTotalLength() <= 0.0)
        return;

    // Zero while the whole file is shown, so the wheel then moves nothing.
    const auto lastStart = juce::jmax (0.0, thumbnail->getTotalLength() - visibleRange.getLength());
    // One unit of horizontal wheel movement shifts by a tenth of the span: with 20 s shown, a
    // deltaX of 0.5 goes 1 s back.
    const auto newStart = visibleRange.getStart() - wheel.deltaX * visibleRange.getLength() / 10.0;
    setRange (visibleRange.movedToStartAt (juce::jlimit (0.0, lastStart, newStart)));
}

void PlaybackThumbnail::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollbar)
        setRange (visibleRange.movedToStartAt (newRangeStart));
}

//==============================================================================
void PlaybackThumbnail::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The thumbnail announces changes as its background scan proceeds, so the waveform fills in on
    // screen.
    repaint();
}

bool PlaybackThumbnail::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void PlaybackThumbnail::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Stored before the announcement, which is delivered later: listeners read it through
    // getLastDroppedFile. Further files of the same drop are ignored.
    lastDroppedFile = files[0];
    sendChangeMessage();
}

void PlaybackThumbnail::timerCallback()
{
    updateCursorPosition();
}
