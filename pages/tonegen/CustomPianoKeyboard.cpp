/*
 * Draws a piano on top of JUCE's MIDI keyboard component, adding note names in the current naming
 * system and a coloured tuning mark. The setters store the transposition, heard note and
 * deviation, and request a repaint where the change can show. JUCE's paint pass then calls
 * drawWhiteNote and drawBlackNote for the keys, which read that stored state. Both cut the key
 * area to whole pixels, fill it, lay the mark over the fill and finish with drawLabels, so text
 * stays on top. A deviation in cents is reduced to a class from -2 to 2, which alone decides the
 * mark's extent and colour.
 */
#include "pages/tonegen/CustomPianoKeyboard.h"

#include "app/ZVConfig.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
    bool isBlackPitchClass (int p)  { return p == 1 || p == 3 || p == 6 || p == 8 || p == 10; }
    // The second modulo keeps the result in 0..11 for negative notes, which a downward
    // transposition can produce: -1 gives (-1 + 12) % 12 = 11.
    int pitchClass (int n)          { return ((n % 12) + 12) % 12; }
    juce::uint8 toByte (float x)    { return (juce::uint8) juce::jlimit (0, 255, (int) std::nearbyint (x * 255.0f)); }

    // Position and size lose their fractions separately, so the right edge is not itself
    // truncated: x 10.6 with width 20.7 becomes 10 with width 20, ending at 30.
    juce::Rectangle<int> truncated (juce::Rectangle<float> r)
    {
        return { (int) r.getX(), (int) r.getY(), (int) r.getWidth(), (int) r.getHeight() };
    }
}

juce::Colour CustomPianoKeyboard::colourOf (float r, float g, float b, float a)
{
    return juce::Colour (toByte (r), toByte (g), toByte (b), toByte (a));
}

CustomPianoKeyboard::CustomPianoKeyboard (const ViewContext& viewContext, juce::MidiKeyboardState& state,
                                          Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation), context (viewContext)
{
    setKeyWidth (44.0f);
    setScrollButtonsVisible (false);
    setBlackNoteLengthProportion (0.6f);
    // Both overlay colours are looked up again by the two note-drawing methods, which blend them
    // over the key's own fill. They must stay translucent for that fill to show through.
    setColour (keyDownOverlayColourId, colourOf (0.6f, 0.6f, 0.75f, 0.8f));
    setColour (mouseOverKeyOverlayColourId, colourOf (0.6f, 0.6f, 0.75f, 0.5f));

    // Hidden keyboards (the Sound page's, the detached ones) need no look at their state: they
    // start looking when shown, and paint the state as it is then.
    if (! isShowing())
        stateCheckTimer().stopTimer();
}

CustomPianoKeyboard::~CustomPianoKeyboard() = default;

juce::Timer& CustomPianoKeyboard::stateCheckTimer() noexcept
{
    // The JUCE keyboard keeps its timer as a private base; the cast notation may still name it,
    // and the timer's own members are public.
    return *(juce::Timer*) static_cast<juce::MidiKeyboardComponent*> (this);
}

bool CustomPianoKeyboard::isStateCheckRunning()
{
    return stateCheckTimer().isTimerRunning();
}

//==============================================================================
void CustomPianoKeyboard::setTransposeOffset (int semitones)
{
    if (semitones == transposeOffset)
        return;

    transposeOffset = semitones;
    repaint();
}

void CustomPianoKeyboard::setShowTuner (bool show)
{
    if (show == showTuner)
        return;

    showTuner = show;
    repaint();
}

void CustomPianoKeyboard::setTunerNote (int note)
{
    // The note is kept even while the mark is hidden, so that setShowTuner (true) finds the right
    // key at once.
    if (note == tunerNote)
        return;

    tunerNote = note;

    if (showTuner)
        repaint();
}

int CustomPianoKeyboard::accuracyClassFor (float cents, const ZVConfig& config)
{
    // Mode 1 selects the string limits, mode 2 the voice limits and the rest the wind limits. The
    // index is clamped to 0..3, so each limit table must hold at least four entries.
    const int mode = juce::jlimit (0, 2, config.damp_mode);
    const int index = juce::jlimit (0, 3, mode == 1 ? config.skill_mode_string : mode == 2 ? config.skill_mode_voice : config.skill_mode);
    const auto& inTune = mode == 1 ? config.stringInTuneLimits : mode == 2 ? config.voiceInTuneLimits : config.windInTuneLimits;
    const auto& near = mode == 1 ? config.stringOutOfTuneLimits : mode == 2 ? config.voiceOutOfTuneLimits : config.windOutOfTuneLimits;

    const float a = std::abs (cents);
    // Both limits are inclusive. With limits 5 and 15, a deviation of 5 gives 0, 15 gives 1 and
    // 15.1 gives 2; the sign is put back afterwards, so -8 gives -1.
    const int c = a <= inTune[(size_t) index] ? 0 : a > near[(size_t) index] ? 2 : 1;
    return cents < 0.0f ? -c : c;
}

void CustomPianoKeyboard::setTunerCents (float cents)
{
    // The class starts at -1 with the cents at 0, before anything has been measured. Excluding -1
    // from the shortcut lets a first value of exactly 0 still be classified and move the class to
    // 0.
    if (cents == tunerCents && tunerClass != -1)
        return;

    tunerCents = cents;
    const int newClass = accuracyClassFor (cents, context.config());

    if (newClass == tunerClass)
        return;

    tunerClass = newClass;

    if (showTuner)
        repaint();
}

//==============================================================================
juce::String CustomPianoKeyboard::labelFor (int n)
{
    const int p = pitchClass (n);
    const int system = QuorAudio::getCurrentNamingSystem();

    // Only C carries its octave. Black keys get two names separated by a line break, and
    // drawLabels looks for that break to choose its multi-line layout.
    if (p == 0)
        return QuorAudio::getNoteNameWithOctave (n, 0);

    if (isBlackPitchClass (p))
        return QuorAudio::getNoteName (n, true, system, 2) + "\n" + QuorAudio::getNoteName (n, true, system, 1);

    return QuorAudio::getNoteName (n, true, system, 0);
}

// The shift comes before the naming, so a key's colour does not decide its label's form: with an
// offset of 1, white key 60 is labelled as note 61 and gets the two-line text of a black key.
juce::String CustomPianoKeyboard::getNoteText (int note)              { return labelFor (note + transposeOffset); }
juce::String CustomPianoKeyboard::getWhiteNoteText (int note)         { return getNoteText (note); }
juce::String CustomPianoKeyboard::getUntransposedNoteText (int note) const { return labelFor (note); }

juce::Font CustomPianoKeyboard::labelFontFor (float keyWidth)
{
    // The height is 90% of the key width up to a cap of 14: a 10 pixel key gives 9, while a 44
    // pixel key would give 39.6 and gets 14.
    const float h = juce::jmin (0.9f * keyWidth, 14.0f);

    if (QuorAudio::isJapaneseNamingSystem())
        return makeCjkFont().withHeight (juce::jlimit (0.1f, 10000.0f, h));

    return juce::Font (h, juce::Font::plain);
}

//==============================================================================
void CustomPianoKeyboard::paint (juce::Graphics& g)
{
    // The framework draws the background, then octave by octave the white and black keys.
    juce::KeyboardComponentBase::paint (g);
}

void CustomPianoKeyboard::resized()
{
    juce::MidiKeyboardComponent::resized();
}

// Sharp classes keep the right part of the key and flat ones the left, narrower the further off
// the pitch is. For a key at x 100 with width 40, class 1 covers 112 to 140, class 2 covers 124 to
// 140, -1 covers 100 to 128 and -2 covers 100 to 116. Class 0 covers the whole key, and an unknown
// class gives an empty area, which the callers skip.
juce::Rectangle<int> CustomPianoKeyboard::markArea (juce::Rectangle<int> key) const
{
    const float x = (float) key.getX(), w = (float) key.getWidth();
    juce::Rectangle<float> r = key.toFloat();

    switch (tunerClass)
    {
        case 0:  break;
        case 1:  r.setLeft (x + 0.3f * w); break;
        case 2:  r.setLeft (x + 0.6f * w); break;
        case -1: r.setWidth (0.7f * w); break;
        case -2: r.setWidth (0.4f * w); break;
        default: return {};
    }

    return r.toNearestInt();
}

juce::Colour CustomPianoKeyboard::markColour() const
{
    switch (tunerClass)
    {
        case 1:  return markSlightlyHighColour;
        case 2:  return markHighColour;
        case -1: return markSlightlyLowColour;
        case -2: return markLowColour;
        default: return markInTuneColour;
    }
}

void CustomPianoKeyboard::drawLabels (juce::Graphics& g, int note, juce::Rectangle<int> key, juce::Colour mainColour,
                                      juce::Colour secondColour, float secondMultiLineBaseline)
{
    const int x = key.getX(), y = key.getY(), w = key.getWidth(), h = key.getHeight();
    // The size follows the keyboard's general key width, not this key's rectangle, so black and
    // white keys share one text height. Only the horizontal squeeze below depends on the key
    // itself.
    auto font = labelFontFor (getKeyWidth());
    font.setHorizontalScale (w >= 28 ? 1.0f : 0.8f);
    g.setFont (font);
    const float fh = font.getHeight();
    const auto orientation = getOrientation();

    auto draw = [&] (const juce::String& text, bool second)
    {
        if (orientation == horizontalKeyboard)
        {
            if (! text.containsChar ('\n'))
            {
                // A second label ends 2.5 font heights higher, clear of the main one: with h 200
                // and a font height of 14, the boxes are 198 and 163 high.
                const int boxHeight = second ? (int) ((float) (h - 2) - 2.5f * fh) : h - 2;
                g.drawText (text, x + 1, y, w - 1, boxHeight, juce::Justification::centredBottom, false);
            }
            else
            {
                // This is the baseline of the first of the two lines, measured up from the key's
                // bottom. With h 120 and a font height of 14, the main text starts at 99 and a
                // second text at 57 for a factor of 4.5, or at 64 for 4.0.
                const int baseline = (int) ((float) h - (second ? secondMultiLineBaseline : 1.5f) * fh);
                g.drawMultiLineText (text, x + 1, y + baseline, w - 1, juce::Justification::centred, 0.0f);
            }
            return;
        }

        const bool facingLeft = orientation == verticalKeyboardFacingLeft;
        // On vertical keyboards the two labels take opposite ends of the key; the main one is on
        // the left when the keys face left.
        const auto justification = (facingLeft != second) ? juce::Justification::centredLeft : juce::Justification::centredRight;
        g.drawText (text, x + 2, y + 2, w - 4, h - 4, justification, false);
    };

    if (auto text = getNoteText (note); text.isNotEmpty())
    {
        g.setColour (mainColour);
        draw (text, false);
    }

    // Without a transposition both names would be the same, so only the main one is drawn.
    if (transposeOffset != 0)
        if (auto text = getUntransposedNoteText (note); text.isNotEmpty())
        {
            g.setColour (secondColour);
            draw (text, true);
        }
}

void CustomPianoKeyboard::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                         juce::Colour lineColour, juce::Colour textColour)
{
    const auto key = truncated (area);
    // A key at rest gets a fully transparent fill, leaving the background painted earlier visible.
    auto fill = isDown ? findColour (keyDownOverlayColourId) : juce::Colours::white.withAlpha (0.0f);

    if (isOver)
        fill = fill.overlaidWith (findColour (mouseOverKeyOverlayColourId));

    g.setColour (fill);
    g.fillRect (key);

    if (showTuner && note == tunerNote && getOrientation() == horizontalKeyboard)
        if (auto mark = markArea (key); mark.getWidth() > 0)
        {
            g.setColour (markColour().withAlpha ((juce::uint8) 178));
            g.fillRect (mark);
        }

    drawLabels (g, note, key, textColour, whiteKeyConcertTextColour, 4.5f);

    if (! lineColour.isTransparent())
    {
        const int x = key.getX(), y = key.getY(), w = key.getWidth(), h = key.getHeight();
        g.setColour (lineColour);

        // The separator lies on the key's low-note side, so neighbouring keys share one line. The
        // last key of the range has no upper neighbour and adds a closing line on its other side.
        switch (getOrientation())
        {
            case horizontalKeyboard:          g.fillRect (x, y, 1, h); break;
            case verticalKeyboardFacingLeft:  g.fillRect (x, y, w, 1); break;
            case verticalKeyboardFacingRight: g.fillRect (x, y + h - 1, w, 1); break;
            default: break;
        }

        if (note == getRangeEnd())
        {
            switch (getOrientation())
            {
                case horizontalKeyboard:          g.fillRect (x + w, y, 1, h); break;
                case verticalKeyboardFacingLeft:  g.fillRect (x, y + h, w, 1); break;
                case verticalKeyboardFacingRight: g.fillRect (x, y - 1, w, 1); break;
                default: break;
            }
        }
    }
}

void CustomPianoKeyboard::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                         juce::Colour noteFillColour)
{
    const auto key = truncated (area);
    auto c = noteFillColour;

    // Press and hover can apply together; the hover tint then goes over the pressed colour.
    if (isDown)
        c = c.overlaidWith (findColour (keyDownOverlayColourId));
    if (isOver)
        c = c.overlaidWith (findColour (mouseOverKeyOverlayColourId));

    g.setColour (c);
    g.fillRect (key);

    juce::Rectangle<int> inner = key;
    const int x = key.getX(), y = key.getY(), w = key.getWidth(), h = key.getHeight();

    // A pressed key is flat with a thin outline, while a resting one gets a lighter raised face.
    // The inner rectangle stays equal to the key when pressed, so the mark below then uses the
    // full width.
    if (isDown)
    {
        g.setColour (noteFillColour);
        g.drawRect (key, 1);
    }
    else
    {
        // Moves a channel towards 255 by shrinking its distance to it: 0 becomes 255 - 182 = 73,
        // and 255 stays 255.
        const auto brighten = [] (juce::uint8 v) { return (juce::uint8) (255 - (int) ((float) (255 - v) / 1.4f)); };
        const juce::Colour light (brighten (c.getRed()), brighten (c.getGreen()), brighten (c.getBlue()), c.getAlpha());
        const int m = juce::jmax (1, juce::jmin (w, h) / 8);

        // The face leaves its larger gap at the key's front end: for a 24 by 100 horizontal key, m
        // is 3 and the face is 18 by 87, leaving 13 pixels free at the bottom.
        switch (getOrientation())
        {
            case horizontalKeyboard:          inner = { x + m, y, w - 2 * m, 7 * h / 8 }; break;
            case verticalKeyboardFacingLeft:  inner = { x + w / 8, y + m, w - w / 8, h - 2 * m }; break;
            case verticalKeyboardFacingRight: inner = { x, y + m, 7 * w / 8, h - 2 * m }; break;
            default: break;
        }

        g.setColour (light);
        g.fillRect (inner);
    }

    if (showTuner && note == tunerNote && getOrientation() == horizontalKeyboard)
        if (auto mark = markArea (inner); mark.getWidth() > 0)
        {
            g.setColour (markColour().withAlpha ((juce::uint8) 217));
            g.fillRect (mark);
        }

    drawLabels (g, note, key, blackKeyTextColour, blackKeyConcertTextColour, 4.0f);
}
