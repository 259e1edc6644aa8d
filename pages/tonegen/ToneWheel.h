#pragma once

#include "app/ViewContext.h"
#include "pages/tonegen/ToneWheelListener.h"
#include "widgets/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

/** The circular pitch control: twelve segments, one per pitch class, C at the top and the
    chromatic scale running clockwise. A press on a segment sounds a sustained tone of that
    pitch class through the engine controller's tone slots, in the octave nearest the last
    note (within the loaded instrument's range); dragging around the ring retunes the tone,
    lifting stops it. Each touch source sounds its own tone. Sounding notes are lit by a wedge,
    and a detected pitch fed by the owner is drawn as a short arc.

    The owner writes octave, maxVoices and releasesSustain directly, calls
    updateNoteNameLabels when the naming settings change and feeds the detected pitch.
*/
class ToneWheel : public juce::Component,
                  public juce::FocusChangeListener
{
public:
    /** A wheel named in the context's notation that plays through its controller. */
    explicit ToneWheel (const ViewContext& context);
    ~ToneWheel() override;

    /** Adds a listener unless it is already registered; listeners are called in order. */
    void addListener (ToneWheelListener* listener);
    void removeListener (ToneWheelListener* listener);

    /** Relabels the ring in the current naming system and shows the labels it uses. */
    void updateNoteNameLabels();

    /** The detected pitch (a MIDI note and its deviation); repaints only on a change. */
    void setDetectedPitch (int note, float cents);
    void setDetectedPitchShown (bool shown);

    /** The segment (0 = C .. 11 = B) under a point of the wheel; also stores the touch's
        distance, angle and wheel angle. */
    int segmentAt (juce::Point<float> position);

    /** The note for a segment in the octave nearest the last note (moving octave), or -1 for
        a press in the centre hole when checkRadius is set. */
    float noteForSegment (int segment, bool checkRadius);

    /** The gesture steps of one touch source; the mouse handlers call them with the event's
        source index. Touch indexes outside 0..15 are ignored. */
    void handleTouchDown (int touchIndex, juce::Point<float> position);
    void handleTouchDrag (int touchIndex, juce::Point<float> position);
    void handleTouchUp (int touchIndex);

    /** The tone slot a touch sounds, -1 when none. */
    int getTouchSlot (int touchIndex) const;

    /** The label component of a pitch-class name, by its component name ("dLabel"). */
    juce::Label* findLabel (const juce::String& componentName) const;

    //==============================================================================
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    //==============================================================================
    static constexpr int maxTouches = 16;

    int octave = 4;                 ///< a note is segment + 12 x (octave + 1)
    int maxVoices = 8;              ///< voice limit of a press
    bool releasesSustain = false;   ///< a press ends the sustain latch; a centre tap also clears it
    float inTuneCents = 5.0f;       ///< the detected-pitch arc is green within this

    float touchDistance = 0.0f, touchAngle = 0.0f, touchDegrees = 0.0f;
    int lastPitchClass = -1;        ///< -1: the next press makes no octave choice
    int focusedPitchClass = -1;

    int getDetectedNote() const noexcept     { return detectedNote; }
    float getDetectedCents() const noexcept  { return detectedCents; }

private:
    const ViewContext context;

    struct LabelSpec;
    static const std::array<LabelSpec, 21>& labelSpecs();

    /** Calls the listeners, stopping when one of them deletes the wheel. */
    template <typename Callback>
    void notify (Callback&& callback)
    {
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, std::forward<Callback> (callback));
    }

    void startTouchNote();
    void stopTouchNote();
    void applyOctaveChoice (int segmentToPlay);
    int notationShift() const;
    void fitLabelFonts();

    juce::ListenerList<ToneWheelListener> listeners;
    std::array<int, maxTouches> touchSlots;
    int segment = 0;
    int touchIndex = 0;
    int previousOctave = 4;
    int detectedNote = -1;
    float detectedCents = 0.0f;
    bool detectedPitchShown = false;

    /** A wedge picture cut to its visible part, with where that part sat in the picture. */
    struct Wedge
    {
        juce::Image image;
        juce::Point<float> origin;
        float sourceWidth = 1.0f, sourceHeight = 1.0f;
    };

    static Wedge cutWedge (const juce::Image& picture);
    void drawWedge (juce::Graphics&, const Wedge&, int pitchClass) const;

    ScaledPicture faceImage;
    Wedge highlightImage, keyHighlightImage;
    std::vector<std::unique_ptr<juce::Label>> noteLabels;   ///< in label-table order
    std::vector<juce::Font> labelFonts;                      ///< design fonts, same order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneWheel)
};
