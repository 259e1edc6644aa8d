#pragma once

#include "app/ViewContext.h"
#include "widgets/ShowingWatcher.h"

#include <juce_audio_utils/juce_audio_utils.h>

/** The on-screen piano: keys labelled in the program's current naming system (with a second,
    untransposed name when the owner transposes) and a tuning mark on the key of the heard
    note. It plays nothing itself: presses become note-ons on the keyboard state it is given,
    and keys whose notes are on in that state are drawn pressed.
*/
class CustomPianoKeyboard : public juce::MidiKeyboardComponent
{
public:
    /** A keyboard whose tuning mark follows the tuner limits of the context's configuration. */
    CustomPianoKeyboard (const ViewContext& context, juce::MidiKeyboardState& state, Orientation orientation);
    ~CustomPianoKeyboard() override;

    /** Semitones added to each key's note for its main label; repaints on a change. */
    void setTransposeOffset (int semitones);
    int getTransposeOffset() const noexcept  { return transposeOffset; }

    /** Whether the tuning mark is drawn; repaints on a change. */
    void setShowTuner (bool show);
    bool isTunerShown() const noexcept  { return showTuner; }

    /** The key that carries the mark; repaints only while the mark is shown. */
    void setTunerNote (int note);
    int getTunerNote() const noexcept  { return tunerNote; }

    /** The heard pitch's deviation in cents; repaints only when its accuracy class changes
        while the mark is shown. */
    void setTunerCents (float cents);

    /** The accuracy class -2..+2 of the last cents value (-1 before any). */
    int getTunerClass() const noexcept  { return tunerClass; }

    /** The accuracy class of a deviation under the limits of the configuration's tuner mode. */
    static int accuracyClassFor (float cents, const ZVConfig& config);

    /** The main label of a key and the label of its untransposed note. */
    juce::String getNoteText (int note);
    juce::String getUntransposedNoteText (int note) const;

    /** Whether the keyboard's 20 Hz look at its keyboard state runs: only while it shows. */
    bool isStateCheckRunning();

    /** The label font for a key of this width. */
    static juce::Font labelFontFor (float keyWidth);

    void paint (juce::Graphics&) override;
    void resized() override;
    void drawWhiteNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;
    juce::String getWhiteNoteText (int note) override;

    juce::Colour blackKeyTextColour        = colourOf (0.9f, 0.9f, 0.9f, 1.0f);
    juce::Colour blackKeyConcertTextColour = colourOf (0.9f, 0.75f, 0.25f, 0.8f);
    juce::Colour whiteKeyConcertTextColour = colourOf (0.5f, 0.2f, 0.0f, 0.7f);
    juce::Colour markInTuneColour          = colourOf (0.0f, 0.9f, 0.0f, 1.0f);
    juce::Colour markSlightlyHighColour    = colourOf (0.70980394f, 0.4f, 0.76862746f, 1.0f);
    juce::Colour markSlightlyLowColour     = colourOf (1.0f, 0.65f, 0.1f, 1.0f);
    juce::Colour markHighColour            = colourOf (1.0f, 0.0f, 0.6862745f, 1.0f);
    juce::Colour markLowColour             = colourOf (1.0f, 0.1f, 0.1f, 1.0f);

    /** A colour from fractions, each byte rounded to the nearest (halves to even). */
    static juce::Colour colourOf (float r, float g, float b, float a);

private:
    static juce::String labelFor (int n);
    juce::Timer& stateCheckTimer() noexcept;
    juce::Rectangle<int> markArea (juce::Rectangle<int> key) const;
    juce::Colour markColour() const;
    void drawLabels (juce::Graphics&, int note, juce::Rectangle<int> key, juce::Colour mainColour,
                     juce::Colour secondColour, float secondMultiLineBaseline);

    const ViewContext context;
    int transposeOffset = 0;
    bool showTuner = false;
    int tunerNote = 0;
    float tunerCents = 0.0f;
    int tunerClass = -1;
    ShowingWatcher showingWatcher { *this, [this] (bool showing)
    {
        if (showing)
            stateCheckTimer().startTimerHz (20);
        else
            stateCheckTimer().stopTimer();
    } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPianoKeyboard)
};
