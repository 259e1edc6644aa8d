/*
 * Handles touches on the ring, and the space bar on a focused label, with shared steps that start
 * and stop tones in the engine's slots. A position becomes a segment, the segment a note in a
 * chosen octave, and the note a slot number kept in touchSlots under the touch index until
 * release. The octave and lastPitchClass carry over between gestures, so a note can depend on the
 * one before it. Painting reads the engine's active slots, not the touches. The label table fixes
 * the order shared by the labels, their fonts and the focus lookup.
 */
#include "pages/tonegen/ToneWheel.h"

#include "app/ToneSlotEngine.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/sound/synth/PatchConfig.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
    // The wheel width at which the font heights in the label table apply unscaled.
    constexpr float wheelDesignWidth = 520.0f;

    // The second modulo keeps negative notes in 0..11: -1 gives -1 + 12 = 11, where a plain %
    // would give -1.
    int pitchClass (int note)  { return ((note % 12) + 12) % 12; }
}

// One row of the label table: what a label shows, how it looks and where it sits on the ring.
struct ToneWheel::LabelSpec
{
    // Also the key for findLabel, so a name changed here must change in updateNoteNameLabels too.
    const char* componentName;
    // Shown until updateNoteNameLabels first replaces it.
    const char* initialText;
    // Both go to getNoteName; in the table the spelling is 0 for a natural, 1 for a flat and 2 for
    // a sharp, so note 61 appears as both C sharp (2) and D flat (1).
    int note, spelling;
    float fontHeight;
    bool bold;
    float opacity;
    // The pitch class that the space bar addresses while this label has the focus, or -1 for a
    // label that takes no focus. Each of 0..11 occurs once, so every segment has one focusable
    // label.
    int focusPitchClass;
    // The label's centre and width as fractions of the wheel's size.
    float x, y, w;
};

const std::array<ToneWheel::LabelSpec, 21>& ToneWheel::labelSpecs()
{
    // Built once on the first call. Other code pairs entry i with noteLabels[i] and labelFonts[i],
    // so a new row needs no change there, only a new array size.
    static const std::array<LabelSpec, 21> specs { {
        { "C",         "C",       60, 0, 44.0f, true,  1.0f,  0, 0.5017f, 0.0949f, 0.1959f },
        { "csLabel",   "C\u266f", 61, 2, 40.0f, false, 1.0f,  1, 0.6993f, 0.14f,   0.1959f },
        { "dbLabel",   "D\u266d", 61, 1, 30.0f, false, 1.0f, -1, 0.7061f, 0.21f,   0.1385f },
        { "bsLabel",   "B\u266f", 60, 2, 25.0f, false, 0.4f, -1, 0.5008f, 0.1571f, 0.1503f },
        { "dLabel",    "D",       62, 0, 44.2f, true,  1.0f,  2, 0.8429f, 0.3061f, 0.1622f },
        { "dsLabel",   "D\u266f", 63, 2, 40.0f, false, 1.0f,  3, 0.8944f, 0.47f,   0.1503f },
        { "ebLabel",   "E\u266d", 63, 1, 30.0f, false, 1.0f, -1, 0.8868f, 0.54f,   0.1385f },
        { "eLabel",    "E",       64, 0, 44.0f, true,  1.0f,  4, 0.848f,  0.6841f, 0.1723f },
        { "esLabel",   "E\u266f", 65, 2, 25.0f, false, 0.4f, -1, 0.6995f, 0.88f,   0.1959f },
        { "fbLabel",   "F\u266d", 64, 1, 25.0f, false, 0.4f, -1, 0.8378f, 0.7578f, 0.125f  },
        { "fLabel",    "F",       65, 0, 44.0f, true,  1.0f,  5, 0.7095f, 0.8129f, 0.1959f },
        { "fsLabel",   "F\u266f", 66, 2, 40.0f, false, 1.0f,  6, 0.5034f, 0.87f,   0.1723f },
        { "gbLabel",   "G\u266d", 66, 1, 30.0f, false, 1.0f, -1, 0.4966f, 0.93f,   0.2095f },
        { "gLabel",    "G",       67, 0, 44.0f, true,  1.0f,  7, 0.3007f, 0.8429f, 0.1858f },
        { "abLabel",   "A\u266d", 68, 1, 40.0f, false, 1.0f, -1, 0.1622f, 0.68f,   0.1622f },
        { "gsLabel",   "G\u266f", 68, 2, 30.0f, false, 1.0f,  8, 0.1664f, 0.75f,   0.103f  },
        { "aLabel",    "A",       69, 0, 44.0f, true,  1.0f,  9, 0.1039f, 0.5057f, 0.1537f },
        { "bbLabel",   "B\u266d", 70, 1, 40.0f, false, 1.0f, -1, 0.1554f, 0.28f,   0.1723f },
        { "asLabel",   "A\u266f", 70, 2, 30.0f, false, 1.0f, 10, 0.1512f, 0.35f,   0.1165f },
        { "bLabel",    "B",       71, 0, 44.0f, true,  1.0f, 11, 0.299f,  0.1473f, 0.2095f },
        { "new label", "C\u266d", 59, 1, 25.0f, false, 0.4f, -1, 0.299f,  0.2111f, 0.1385f },
    } };
    return specs;
}

//==============================================================================
ToneWheel::ToneWheel (const ViewContext& viewContext)
    : context (viewContext)
{
    // Slot 0 is a valid slot, so -1 has to mark a touch that sounds nothing.
    touchSlots.fill (-1);
    juce::Desktop::getInstance().addFocusChangeListener (this);

    for (auto& spec : labelSpecs())
    {
        auto label = std::make_unique<juce::Label> (spec.componentName, juce::String::fromUTF8 (spec.initialText));
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (0xff1d1d1d));
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        // Long note names are squeezed to as little as 30 percent of their width before they are
        // cut short.
        label->setMinimumHorizontalScale (0.3f);
        label->setAlpha (spec.opacity);
        // The labels take the focus, but keys they do not use travel up to the parent, which is
        // how keyPressed below gets them.
        label->setWantsKeyboardFocus (spec.focusPitchClass >= 0);
        // Clicks go through the labels to the ring.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
        noteLabels.push_back (std::move (label));
    }

    faceImage = ScaledPicture (EmbeddedPictures::get ("tonewheel_png"));
    // Cut once here, because the pixel scan is too slow to repeat on each paint.
    highlightImage = cutWedge (EmbeddedPictures::get ("tonewheel_selection_png"));
    keyHighlightImage = cutWedge (EmbeddedPictures::get ("tonewheel_root_selection_png"));

    for (auto& spec : labelSpecs())
        labelFonts.push_back (juce::Font (spec.fontHeight, spec.bold ? juce::Font::bold : juce::Font::plain));

    setOpaque (false);
    // Must come after the labels and fonts are in place: setSize calls resized at once, which
    // reads both lists.
    setSize (638, 638);
}

ToneWheel::~ToneWheel()
{
    // The desktop holds a plain pointer to the wheel, so it must be withdrawn before the wheel
    // goes.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void ToneWheel::addListener (ToneWheelListener* listener)
{
    if (! listeners.contains (listener))
        listeners.add (listener);
}

void ToneWheel::removeListener (ToneWheelListener* listener)  { listeners.remove (listener); }

juce::Label* ToneWheel::findLabel (const juce::String& componentName) const
{
    for (auto& label : noteLabels)
        if (label->getName() == componentName)
            return label.get();

    return nullptr;
}

int ToneWheel::getTouchSlot (int index) const
{
    // An index out of range reads as a touch without a tone.
    return juce::isPositiveAndBelow (index, maxTouches) ? touchSlots[(size_t) index] : -1;
}

//==============================================================================
int ToneWheel::notationShift() const
{
    return context.config().getNotationShift (false);
}

int ToneWheel::segmentAt (juce::Point<float> position)
{
    const float dx = position.x - (float) (getWidth() / 2);
    const float dy = position.y - (float) (getHeight() / 2);
    touchDistance = std::sqrt (dx * dx + dy * dy);
    touchAngle = std::atan2 (dy, dx);
    // Turns the angle (0 at the right, growing clockwise because y points down) into degrees from
    // the left edge of the C segment. 465 is 90 to start at the top, 15 for half a segment and 360
    // to keep the sum positive. Straight up is -90 + 465 = 375, so 15 and segment 0; straight
    // right is 105, so segment 3.
    touchDegrees = std::fmod (touchAngle * 57.29578f + 465.0f, 360.0f);
    // The limit guards the array of twelve segments against rounding at the ends.
    return juce::jlimit (0, 11, (int) (touchDegrees / 30.0f));
}

void ToneWheel::applyOctaveChoice (int seg)
{
    // With no last note there is nothing to be near to, so the octave stays as it stands.
    if (lastPitchClass < 0)
        return;

    // Compares the new segment in the current octave and in the ones below and above with the last
    // note. From B (71, octave 4) to C the candidates are 60, 48 and 72 at distances 11, 23 and 1,
    // so the octave rises to 5.
    const int base = 12 * octave;
    const int previous = lastPitchClass + 12 + base;
    const int same = seg + 12 + base, lower = seg + base, upper = seg + 24 + base;
    const int dSame = std::abs (same - previous), dLower = std::abs (lower - previous), dUpper = std::abs (upper - previous);

    // The nearest octave wins, ties stay, and a rising fifth beats the nearer falling fourth.
    const bool risingFifth = dSame == 7 && same > previous;

    // From C (60) to G the same octave gives 67, a rising fifth, so it stays although 55 is
    // nearer. From G (67) to D the fifth up is 74 in the next octave, which wins over 62.
    if (risingFifth)
        octave += 0;
    else if (dUpper == 7 && upper > previous)
        ++octave;
    else if (dSame > dLower && dUpper > dLower)
        --octave;
    else if (dSame > dUpper && dLower > dUpper)
        ++octave;

    if (auto* patch = context.currentPatch())
    {
        const int shift = notationShift();
        // The limits are whole octaves, counted as in noteForSegment: a min_pitch of 36 with no
        // shift gives 36 / 12 - 1 = 2, and C in octave 2 is note 36.
        const int lowest = (int) ((patch->min_pitch - (float) shift) / 12.0f) - 1;
        const int highest = (int) ((patch->max_pitch - (float) shift) / 12.0f) - 1;
        octave = juce::jmax (octave, lowest);
        // Applied last, so the upper limit wins if the two ever cross.
        octave = juce::jmin (octave, highest);
    }
}

float ToneWheel::noteForSegment (int seg, bool checkRadius)
{
    // Reads the distance stored by segmentAt, which therefore has to run first for a touch. The
    // hole's radius is 27 percent of the wheel's width.
    if (checkRadius && touchDistance < 0.27f * (float) getWidth())
        return -1.0f;

    applyOctaveChoice (seg);
    return (float) (seg + 12 * (octave + 1));
}

//==============================================================================
void ToneWheel::handleTouchDown (int index, juce::Point<float> position)
{
    if (! juce::isPositiveAndBelow (index, maxTouches))
        return;

    touchIndex = index;
    segment = segmentAt (position);
    startTouchNote();
}

void ToneWheel::startTouchNote()
{
    // Kept so that the code below can tell whether noteForSegment moved the octave.
    previousOctave = octave;
    const float note = noteForSegment (segment, true);
    notify ([] (ToneWheelListener& l) { l.toneWheelTouchBegan(); });

    auto* slots = context.toneSlots();

    // A press in the centre hole starts no tone and records no slot. With a limit of one voice it
    // silences everything instead.
    if (note < 0.0f)
    {
        if (slots != nullptr)
        {
            if (maxVoices == 1)
                slots->stopAllTones();
            if (releasesSustain)
                slots->setSustain (false);
        }
        return;
    }

    const int slot = slots != nullptr ? slots->startTone (note, 1.0f, -1, releasesSustain, maxVoices, false) : -1;

    auto& config = context.config();
    // Counts the saved octave from the key note rather than from C. With key_note 62 and no shift,
    // keyClass is 2: note 62 gives 60 / 12 - 1 = 4, while note 60 gives 58 / 12, cut to 4, and so
    // octave 3.
    const float keyClass = std::fmod (config.key_note, 12.0f) - (float) notationShift();
    config.tone_octave = (int) ((note - keyClass) / 12.0f) - 1;

    if (slot < 0)
        return;

    // Remembered on both sides: the wheel finds the slot by touch, and the engine's slot carries
    // the touch index.
    touchSlots[(size_t) touchIndex] = slot;
    slots->setToneSlotOwner (slot, touchIndex);
    // The reference from which the next press or drag picks its octave.
    lastPitchClass = pitchClass (juce::roundToInt (note));

    if (octave != previousOctave)
        notify ([this] (ToneWheelListener& l) { l.toneWheelOctaveChanged (octave); });

    notify ([] (ToneWheelListener& l) { l.toneWheelNoteStarted (0); });
    repaint();
}

void ToneWheel::handleTouchDrag (int index, juce::Point<float> position)
{
    if (! juce::isPositiveAndBelow (index, maxTouches))
        return;

    touchIndex = index;
    const int slot = touchSlots[(size_t) index];
    auto* slots = context.toneSlots();

    // A drag only retunes; a touch that began in the hole stays silent when it moves onto the
    // ring.
    if (slot < 0 || slots == nullptr)
        return;

    const int active = slots->countActiveToneSlots();
    const int slotNote = slots->getToneSlot (slot).requestedNote;

    // Below the wheel's bottom edge the tone keeps its last pitch.
    if (position.y > (float) getHeight())
        return;

    // The octave choice works on lastPitchClass, so the old value is set aside to be put back if
    // this move does not count.
    const int saved = lastPitchClass;
    const auto& config = context.config();

    // With several tones sounding, or with the setting off, -1 makes applyOctaveChoice return at
    // once and the drag stays in the current octave.
    if (! (active <= 1 && config.auto_octave_shift_drag))
        lastPitchClass = -1;

    previousOctave = octave;
    const int seg = segmentAt (position);
    // There is no radius test here, so a drag across the hole still follows its angle.
    applyOctaveChoice (seg);
    const int newNote = seg + 12 * (octave + 1);

    // Only a lone tone that reaches a new pitch class moves the shared reference. Dragging from B
    // (71) to C then gives 72 and leaves octave at 5.
    if (active == 1 && pitchClass (newNote) != pitchClass (slotNote))
    {
        lastPitchClass = pitchClass (newNote);
    }
    else
    {
        lastPitchClass = saved;
        octave = previousOctave;
    }

    // Movement inside one segment must not restart the tone on each mouse event.
    if (slotNote == newNote || pitchClass (slotNote) == pitchClass (newNote))
        return;

    // Passing the touch's own slot retunes that tone; a press passes -1 there.
    const int retuned = slots->startTone ((float) newNote, 1.0f, slot, false, 29, false);

    // The retuned slot is still this touch's (startTone frees the slot before it retunes).
    if (retuned >= 0)
        slots->setToneSlotOwner (retuned, index);

    if (octave != previousOctave)
        notify ([this] (ToneWheelListener& l) { l.toneWheelOctaveChanged (octave); });

    repaint();
}

void ToneWheel::handleTouchUp (int index)
{
    if (! juce::isPositiveAndBelow (index, maxTouches))
        return;

    touchIndex = index;
    stopTouchNote();
}

void ToneWheel::stopTouchNote()
{
    const int slot = touchSlots[(size_t) touchIndex];
    // Sent even when the touch sounded nothing, so each release through here is reported.
    notify ([] (ToneWheelListener& l) { l.toneWheelTouchEnded(); });

    if (slot < 0)
        return;

    if (auto* slots = context.toneSlots())
    {
        // Under sustain the tone rings on, but it loses its owner and this touch forgets it.
        if (! slots->isSustainOn())
            slots->stopToneSlot (slot, false);

        slots->setToneSlotOwner (slot, -1);
    }

    touchSlots[(size_t) touchIndex] = -1;

    // Without automatic octave shift the next press starts afresh in the current octave.
    if (! context.config().auto_octave_shift)
        lastPitchClass = -1;

    repaint();
}

void ToneWheel::mouseDown (const juce::MouseEvent& e)  { handleTouchDown (e.source.getIndex(), e.position); }
void ToneWheel::mouseDrag (const juce::MouseEvent& e)  { handleTouchDrag (e.source.getIndex(), e.position); }
void ToneWheel::mouseUp (const juce::MouseEvent& e)    { handleTouchUp (e.source.getIndex()); }

bool ToneWheel::hitTest (int x, int y)
{
    const int cx = getWidth() / 2, cy = getHeight() / 2;
    // Compares squares to avoid a root. The corners outside the circle let clicks through to what
    // lies behind.
    return (cx - x) * (cx - x) + (cy - y) * (cy - y) <= cx * cx;
}

//==============================================================================
bool ToneWheel::keyPressed (const juce::KeyPress& key)
{
    // False lets the key travel on to the parent component.
    if (focusedPitchClass < 0 || key.getKeyCode() != juce::KeyPress::spaceKey)
        return false;

    // The pitch class stands in for the touch index, so several keys can sound at once; the
    // key's auto-repeat does not start another tone.
    if (touchSlots[(size_t) focusedPitchClass] < 0)
    {
        segment = touchIndex = focusedPitchClass;
        startTouchNote();
    }
    return true;
}

bool ToneWheel::keyStateChanged (bool isKeyDown)
{
    // This callback does not say which key was released, so the state of the space bar is asked
    // for directly.
    if (isKeyDown || focusedPitchClass < 0 || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
        return false;

    if (touchSlots[(size_t) focusedPitchClass] < 0)
        return false;

    touchIndex = focusedPitchClass;
    stopTouchNote();
    return true;
}

void ToneWheel::globalFocusChanged (juce::Component* focused)
{
    // Stays -1 when the focus goes to anything but a focusable label of this wheel.
    focusedPitchClass = -1;

    for (size_t i = 0; i < noteLabels.size(); ++i)
        if (noteLabels[i].get() == focused)
            focusedPitchClass = labelSpecs()[i].focusPitchClass;
}

//==============================================================================
void ToneWheel::setDetectedPitch (int note, float cents)
{
    if (note == detectedNote && cents == detectedCents)
        return;

    detectedNote = note;
    detectedCents = cents;
    repaint();
}

void ToneWheel::setDetectedPitchShown (bool shown)
{
    if (shown == detectedPitchShown)
        return;

    detectedPitchShown = shown;
    repaint();
}

ToneWheel::Wedge ToneWheel::cutWedge (const juce::Image& picture)
{
    Wedge wedge;

    if (! picture.isValid())
        return wedge;

    // Only the visible part is drawn (rotated) on every paint: a small fraction of the picture.
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> visible;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0)
                visible = visible.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : visible.getUnion ({ x, y, 1, 1 });

    // The copy owns its pixels, whereas a clipped image still refers to the whole picture. A fully
    // transparent picture gives a null image.
    wedge.image = visible.isEmpty() ? juce::Image() : picture.getClippedImage (visible).createCopy();
    wedge.origin = visible.getPosition().toFloat();
    wedge.sourceWidth = (float) picture.getWidth();
    wedge.sourceHeight = (float) picture.getHeight();
    return wedge;
}

void ToneWheel::drawWedge (juce::Graphics& g, const Wedge& wedge, int pc) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The order matters: the cut piece goes back to its place in the picture, is scaled to the
    // wheel and is then turned about the wheel's centre. The picture shows the wedge for C, so
    // pitch class 3 is turned by 90 degrees to the right-hand side.
    const auto transform = juce::AffineTransform::translation (wedge.origin)
                               .scaled (w / wedge.sourceWidth, h / wedge.sourceHeight)
                               .rotated (juce::degreesToRadians (30.0f * (float) pc), w * 0.5f, h * 0.5f);
    g.drawImageTransformed (wedge.image, transform);
}

void ToneWheel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();

    faceImage.draw (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    const auto& config = context.config();

    if (auto* slots = context.toneSlots(); slots != nullptr && highlightImage.image.isValid())
    {
        const int keyClass = pitchClass (juce::roundToInt (config.key_note - (float) notationShift()));

        // Goes through every slot, so active tones that no touch of this wheel holds are lit as
        // well.
        for (int i = 0; i < ToneSlotEngine::numToneSlots; ++i)
        {
            const auto& slot = slots->getToneSlot (i);

            if (! slot.active)
                continue;

            const int pc = pitchClass (slot.requestedNote);
            // The key note gets its own wedge only with a custom temperament, and the normal one
            // if its picture is missing.
            const auto& wedge = config.use_custom_temperament && pc == keyClass && keyHighlightImage.image.isValid()
                                    ? keyHighlightImage : highlightImage;
            drawWedge (g, wedge, pc);
        }
    }

    if (detectedPitchShown && config.show_pitch_wheel_tuner)
    {
        // A semitone is 30 degrees and a cent 0.3: note 64 at +20 cents is (4 + 0.2) x 30 = 126
        // degrees clockwise from the top. The arc reaches 15 degrees to each side, the width of
        // one segment.
        const float angle = juce::degreesToRadians (((float) pitchClass (detectedNote) + detectedCents * 0.01f) * 30.0f);
        juce::Path arc;
        arc.addCentredArc (w * 0.5f, h * 0.5f, 0.299f * w, 0.299f * h, 0.0f,
                           angle - juce::degreesToRadians (15.0f), angle + juce::degreesToRadians (15.0f), true);
        g.setColour (std::abs (detectedCents) <= inTuneCents ? juce::Colour (0xff22ff11) : juce::Colour (0xffffff44));
        g.strokePath (arc, juce::PathStrokeType (0.03f * h));
    }
}

void ToneWheel::resized()
{
    const int h = juce::roundToInt (0.08f * (float) getHeight());

    for (size_t i = 0; i < noteLabels.size(); ++i)
    {
        const auto& spec = labelSpecs()[i];
        const int w = juce::roundToInt (spec.w * (float) getWidth());
        // The table gives centres, so half the size is taken off. At width 638 the C label is 125
        // wide and centred on 320, so its left edge is 320 - 62 = 258.
        const int left = juce::roundToInt (spec.x * (float) getWidth()) - w / 2;
        const int top = juce::roundToInt (spec.y * (float) getHeight()) - h / 2;
        noteLabels[i]->setBounds (left, top, w, h);
    }

    fitLabelFonts();
}

void ToneWheel::fitLabelFonts()
{
    const float scale = (float) getWidth() / wheelDesignWidth;
    const bool cjk = QuorAudio::isJapaneseNamingSystem();

    for (size_t i = 0; i < noteLabels.size(); ++i)
    {
        // Scales from the stored design font each time, so repeated resizing does not add up
        // errors. At width 638 a height of 44 becomes about 54.
        const float height = juce::jlimit (0.1f, 10000.0f, labelFonts[i].getHeight() * scale);
        auto font = cjk ? makeCjkFont().withHeight (height) : labelFonts[i].withHeight (height);

        // Runs on every resize and relabelling, so labels whose font already fits are left alone.
        if (noteLabels[i]->getFont() != font)
        {
            noteLabels[i]->setFont (font);
            noteLabels[i]->repaint();
        }
    }
}

void ToneWheel::updateNoteNameLabels()
{
    const int system = QuorAudio::getCurrentNamingSystem();

    for (size_t i = 0; i < noteLabels.size(); ++i)
    {
        const auto& spec = labelSpecs()[i];
        noteLabels[i]->setText (QuorAudio::getNoteName (spec.note, true, system, spec.spelling), juce::dontSendNotification);
    }

    const int n = context.config().notation_type;
    const bool indian = n == 15 || n == 16;
    const bool naturalsShown = ! (n == 6 || n == 7 || n == 8 || indian);

    // These are the second spellings of white keys (B sharp, F flat, C flat, E sharp). The names
    // must exist in the table, as the result of findLabel is used without a check.
    for (auto* name : { "bsLabel", "fbLabel", "new label", "esLabel" })
        findLabel (name)->setVisible (naturalsShown);

    // Types 15 and 16 also drop one of the two names of each black key, which leaves D flat, E
    // flat, F sharp, A flat and B flat.
    for (auto* name : { "csLabel", "dsLabel", "gbLabel", "gsLabel", "asLabel" })
        findLabel (name)->setVisible (! indian);

    // A new naming system may need the other typeface even though the size is the same.
    fitLabelFonts();
}
