#pragma once

#include "widgets/LongPressableComponent.h"
#include "widgets/PitchRangeTable.h"
#include "widgets/PitchTunerBarLegend.h"
#include "widgets/ToneSlotTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

class ZVConfig;

/** The bar face of the tuner: a strip whose centre is the exact pitch. An indicator moves left
    (flat) or right (sharp) by the error of the current pitch, a zone in the middle marks the
    in-tune range, a translucent second indicator the pitch at the onset of the note, a cents
    scale runs along the strip, and the nearest note's name stands in the middle with its
    accidental, octave and a sharp or flat sign.

    Pressing the bar sounds the displayed note through the tone slots: it sounds while held, a
    press of a second keeps it sounding after release, and the next press silences it. A bar
    that goes away silences the note it started.

    The look is made of child components that updateLayout moves and recolours; owners push the
    note and offsets on their timer and call updateLayout.
*/
class PitchTunerBar : public LongPressableComponent
{
public:
    /** Sounds the notes pressed on it through the tone slots of the context's controller. */
    explicit PitchTunerBar (ViewContext context);
    ~PitchTunerBar() override;

    /** Takes the in-tune range index, the range tables, in-tune ranges and face thresholds of an
        instrument mode (0 wind, 1 strings, 2 voice) from the configuration, then updates the
        display scale. */
    void applyRangeSettings (const ZVConfig& config, int instrumentMode);

    /** The legend's scale, the in-tune zone's width and place for displayMode. */
    void updateDisplayScale();

    /** The error value of an offset in displayMode's table: |cents| over the far threshold with
        the usual tables, not limited (non-finite cents count as 0). */
    float accuracyForOffset (float cents) const noexcept;

    /** The current pitch's offset in cents; lays out again when its error value or side changed. */
    void setPitchOffset (float cents);

    /** The onset pitch's offset and the value (on the timbre scale) that colours its indicator;
        the second argument is not used. Repaints, does not lay out. */
    void setSecondaryPitchOffset (float cents, float unused, float colourValue);

    /** The displayed note (MIDI number), which a press sounds. */
    void setNote (int midiNote);

    /** No pitch at present. */
    void setIdle (bool isIdle);

    /** Places and colours the children from the current values. */
    void updateLayout();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void longPressed() override;
    void tapped() override;

    //==============================================================================
    // Children, for owners and tests that look at the layout.
    juce::DrawableRectangle& getInTuneZone() noexcept       { return inTuneZone; }
    juce::DrawableRectangle& getIndicator() noexcept        { return indicator; }
    juce::DrawableRectangle& getOnsetIndicator() noexcept   { return onsetIndicator; }
    PitchTunerBarLegend& getLegend() noexcept               { return legend; }
    juce::Label& getNoteLabel() noexcept                    { return noteLabel; }
    juce::Label& getAccidentalLabel() noexcept              { return accidentalLabel; }
    juce::Label& getOctaveLabel() noexcept                  { return octaveLabel; }
    juce::Label& getHintLabel() noexcept                    { return hintLabel; }
    juce::ImageComponent& getSharpImage() noexcept          { return sharpImage; }
    juce::ImageComponent& getFlatImage() noexcept           { return flatImage; }

    /** The opacity the in-tune zone's colours are drawn with. */
    float getInTuneZoneOpacity() const noexcept  { return inTuneZoneOpacity; }

    /** Opacities of the indicators and of the note labels while idle; they are applied to the
        children's colours (a faded child component would be composited through a layer on
        every paint). */
    static constexpr float indicatorOpacity = 0.85f, onsetOpacity = 0.9f, idleLabelOpacity = 0.4f;

    /** The in-tune zone as (x, y, width, height). */
    juce::Rectangle<float> getInTuneRect() const noexcept  { return inTuneRect; }

    //==============================================================================
private:
    const ViewContext context;
    const std::unique_ptr<ToneSlotTarget> controllerTarget;   ///< the default tone target

public:
    ToneSlotTarget* toneTarget = controllerTarget.get();   ///< where presses sound; not owned

    std::optional<int> toneHandle;  ///< slot of the tone the bar started, while it sounds
    bool sustained = false;         ///< the tone was long-pressed and keeps sounding
    float pitchOffset = 0.0f;
    float accuracy = -1.0f;         ///< error value of pitchOffset; negative: nothing measured
    std::array<float, 4> indicatorRgba { 1.0f, 1.0f, 1.0f, 1.0f };
    juce::Colour indicatorColour { 0xffffffff };
    bool idle = true;
    bool labelsDimmed = false;      ///< the idle look has been laid out once
    std::optional<int> noteNumber;
    float inTuneWidth = 1.0f;       ///< share of the width covered by the in-tune zone

    /** Range tables in the order Wide, Medium, Fine, Ultra-Fine. */
    std::array<PitchRangeTable, 4> rangeTables;
    int displayMode = 0;            ///< in-tune range index: 0 Medium, 1 Fine, 2 Ultra-Fine, 3 Wide
    bool showSharpFlatImages = true;
    bool thickenFarIndicator = true;
    bool showNoteLabels = true;

    /** Cents of the in-tune range, and beyond which the zone dims, Wide, Medium, Fine, Ultra-Fine. */
    std::array<float, 4> inTuneRanges { 7.5f, 5.5f, 3.5f, 1.5f };
    std::array<float, 4> faceThresholds { 5.05f, 3.05f, 2.05f, 1.05f };

    juce::Colour onsetColour;
    float onsetOffset = 0.0f;
    std::array<float, 4> onsetRgba { 1.0f, 1.0f, 1.0f, 1.0f };
    float onsetAccuracy = 0.0f;
    bool showOnsets = true;
    float timbreLimit = 4.0f;       ///< scale end of the onset colour

    juce::Colour labelColour = juce::Colour::fromFloatRGBA (0.81f, 0.81f, 0.81f, 1.0f);
    juce::Colour dimStrokeColour = juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.7f);
    juce::Colour panelColour = juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 1.0f);
    juce::Colour zoneStrokeColour = juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f);

private:
    void placeInTuneZone();
    float indicatorX (float errorValue, float offset, float width) const noexcept;

    PitchTunerBarLegend legend;
    juce::Label noteLabel, accidentalLabel, octaveLabel, hintLabel;
    juce::ImageComponent sharpImage, flatImage;
    juce::DrawableRectangle inTuneZone, background, indicator, onsetIndicator;
    juce::DrawablePath noteCircle;
    juce::Rectangle<float> inTuneRect, noteSquare;
    float inTuneZoneOpacity = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTunerBar)
};
