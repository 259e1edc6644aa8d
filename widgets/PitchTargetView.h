#pragma once

#include "app/ViewContext.h"
#include "widgets/FacePicture.h"
#include "widgets/PitchRangeTable.h"
#include "widgets/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ZVConfig;

/** An external face that a PitchTargetView shows in place of its own in-tune dot (the tuner
    page's smiley). The view shows and hides it, repaints it and tells it the dot's size;
    its owner places it. */
class PitchTargetFace : public juce::Component
{
public:
    float dotDiameter = 0.0f;   ///< pixels of the dot the face covers

    /** The view has changed dotDiameter from previous; repaints the whole face unless a face
        knows better what it covers. */
    virtual void dotDiameterChanged (float previous)  { juce::ignoreUnused (previous); repaint(); }
};

/** The bullseye face of the tuner.

    The error of the current pitch is a ring around the centre, drawn on the upper half when
    sharp and the lower half when flat, that becomes a filled dot (with a smiling face) inside
    the in-tune range. The pitch at the onset of the note is a second, hollow ring, the input
    level a band behind the bullseye, the timbre a marker on a short arc below it; a thinking
    face shows when the pitch is far off and faint phantom faces while it approaches.

    The view reads no audio: its owner polls the tuner on a timer and pushes values in through
    the setters and the public members, then the view paints itself from them.
*/
class PitchTargetView : public juce::Component
{
public:
    /** Paints with the face settings ("show_smile") of the context's configuration. */
    explicit PitchTargetView (ViewContext context);
    ~PitchTargetView() override;

    /** Takes the in-tune range index, the range tables, the in-tune ranges and the smile
        thresholds of an instrument mode (0 wind, 1 strings, 2 voice) from the configuration,
        then updates the display scale. Does not repaint. */
    void applyRangeSettings (const ZVConfig& config, int instrumentMode);

    /** Caches the error value of the in-tune range of displayMode; owners that write
        displayMode call it afterwards. An index outside 0..3 changes nothing. */
    void updateDisplayScale();

    /** The error value of an offset in the table of displayMode, limited to 0..2 (0 for
        non-finite values). */
    float accuracyForOffset (float cents) const noexcept;

    /** The current pitch's offset in cents and, unless level is negative, the input level.
        Repaints only when the picture changes: see setLevel. */
    void setPitchOffset (float cents, float level);

    /** The onset pitch's offset in cents and its value on the timbre scale (which colours the
        onset marker); the second argument is not used. */
    void setSecondaryPitchOffset (float cents, float unused, float colourValue);

    /** The timbre measure and the second measure (0..1); recolours, does not repaint. */
    void setTimbre (float timbre, float secondary);

    /** The input level (linear peak). Like the other setters, repaints only when what the
        view shows moves by a pixel or changes colour, and only the strips of the level band
        and of the timbre arc when nothing but those moved. */
    void setLevel (float level);

    /** No pitch at present; repaints. */
    void setIdle (bool isIdle);

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    /** The bullseye square: its bounds within the view and its centre. */
    struct Geometry
    {
        float sw = 0, sh = 0;                    ///< side lengths of the layout square
        juce::Rectangle<float> bullseye;         ///< B
        juce::Point<float> centre;
    };

    Geometry getGeometry() const noexcept;

    /** The thinking face and the two phantom faces (children of the view; the phantom faces
        fade by their own opacity). */
    FacePicture& getThinkingFace() noexcept    { return thinkingFace; }
    FacePicture& getPhantomInFace() noexcept   { return phantomInFace; }
    FacePicture& getPhantomOutFace() noexcept  { return phantomOutFace; }

    //==============================================================================
    // Values the owners push or write directly.
    float pitchOffset = 0.0f;       ///< cents from the nearest note, positive is sharp
    float accuracy = -1.0f;         ///< error value of pitchOffset; negative: nothing measured
    std::array<float, 4> indicatorRgba { 1.0f, 1.0f, 1.0f, 1.0f };
    juce::Colour indicatorColour { 0xffffffff };
    bool idle = true;
    float targetScale = 0.890625f;  ///< share of the square side taken by the bullseye
    float onsetOffset = 0.0f;
    std::array<float, 4> onsetRgba { 1.0f, 1.0f, 1.0f, 1.0f };
    float onsetAccuracy = -1.0f;
    juce::Colour onsetColour;
    bool showOnsets = false;
    float level = 0.0f;             ///< linear; 1 fills 75 % of the height
    bool showLevel = true;
    bool showLevelWhenIdle = true;
    bool showTimbre = true;
    float timbre = 0.0f;
    float timbreSecondary = 0.0f;   ///< 0..1, the width of the inner arc
    juce::Colour timbreColour;      ///< also the level band and the in-tune onset ring
    juce::Colour timbreSecondaryColour = juce::Colour::fromFloatRGBA (0.8f, 0.0f, 1.0f, 1.0f);
    float timbreLimit = 4.0f;       ///< timbre at the right end of the arc
    int noteNumber = 0;
    float inTuneProgress = 0.0f;    ///< 0..1 of the owner's in-tune hold
    bool keepSquare = true;
    int alignment = 0;              ///< with keepSquare: 0 centred, 2 right-aligned, else left

    /** Range tables in the order Wide, Medium, Fine, Ultra-Fine. */
    std::array<PitchRangeTable, 4> rangeTables;
    int displayMode = 0;            ///< in-tune range index: 0 Medium, 1 Fine, 2 Ultra-Fine, 3 Wide
    float ringThicknessScale = 1.0f;
    bool thickenFarRing = true;
    bool growInTuneDot = true;
    bool useFaces = true;
    PitchTargetFace* faceComponent = nullptr;   ///< not owned
    float inTuneAccuracy = 0.25f;

    /** Cents of the in-tune range and of the smile, Wide, Medium, Fine, Ultra-Fine. */
    std::array<float, 4> inTuneRanges { 7.5f, 5.5f, 3.5f, 1.5f };
    std::array<float, 4> smileThresholds { 5.05f, 3.05f, 2.05f, 1.05f };

private:
    /** What a paint shows of the live values, rounded to the pixel and the colour step:
        two equal ones paint pictures less than a pixel apart. */
    struct Shown
    {
        juce::uint32 indicator = 0, timbre = 0, onset = 0;
        int band = 0, marker = 0, secondaryArc = 0, ring = 0, dot = 0, onsetRing = 0;
        int side = 0, onsetSide = 0;
        bool idle = true, smile = false, inTune = false, far = false, nearing = false, onsetInTune = false;

        bool operator== (const Shown&) const = default;
    };

    Shown currentlyShown() const noexcept;
    void showTimbreIn (Shown&, const Geometry&) const noexcept;
    void showIndicatorsIn (Shown&, const Geometry&) const noexcept;
    void showOnsetIn (Shown&, const Geometry&) const noexcept;
    void repaintWhatChanged();
    static bool movedOnlyBandOrTimbre (const Shown& before, const Shown& now) noexcept;
    static bool changedOnlyRoundTheDot (const Shown& before, const Shown& now) noexcept;
    void repaintDotChange (int dotBefore, int dotNow);
    void repaintBandAndArc (const Shown& before, const Shown& now);
    void repaintBandEdges (int lowerBand, int higherBand);
    void repaintBandSides (int bandHeight);
    juce::Rectangle<int> timbreArcArea() const noexcept;
    void resizeFace();
    juce::Rectangle<int> bandStrip (int bandHeight) const noexcept;

    const ViewContext context;
    Shown requested;
    void drawLevelBand (juce::Graphics&, const Geometry&);
    void drawTimbreArc (juce::Graphics&, const Geometry&);
    void drawIndicators (juce::Graphics&, const Geometry&, bool smile);
    juce::Rectangle<int> halfFor (float offset) const noexcept;

    ScaledPicture smileyImage, smileyWideImage, bullseyeImage;
    FacePicture thinkingFace, phantomInFace, phantomOutFace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTargetView)
};
