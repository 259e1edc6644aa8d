#pragma once

#include "app/ViewContext.h"

#include "widgets/PitchTargetView.h"
#include "widgets/ScaledPicture.h"

#include <array>

class ZVConfig;

/** The face in the middle of the target display: a translucent green disc of the size the
    target view gives it and, while the note is within the in-tune band of the current
    instrument mode, a smiling face on top (a wider smile once the note has been held in
    tune for more than half the hold time).

    The target view drives it (cents, smile amount, size, visibility); the page applies the
    in-tune settings with applyFaceSettings when its settings change. Takes no mouse clicks.
*/
class TargetSmiley final : public PitchTargetFace
{
public:
    /** Shows its face only while the context's configuration asks for one ("show_smile"). */
    explicit TargetSmiley (ViewContext context);
    ~TargetSmiley() override;

    /** Takes the range index chosen for the instrument mode (0 wind, 1 strings, 2 voice;
        any other value counts as wind) and that mode's four in-tune half-widths. */
    void applyFaceSettings (const ZVConfig& config, int instrumentMode);

    /** |cents| strictly below the half-width of the chosen range (an index outside 1..3
        uses range 0). */
    bool isInTune (float cents) const noexcept;

    /** Stores the deviation from the target note (no repaint). */
    void setCents (float newCents) noexcept           { cents = newCents; }
    /** Stores the in-tune hold progress 0..1 (no repaint); above 0.5 the wide smile shows. */
    void setSmileAmount (float amount) noexcept       { smileAmount = amount; }
    /** Stores the diameter of the disc and the face and repaints; while it is 0 the target
        view's dot diameter is used. */
    void setFaceSize (float diameter);

    /** False keeps the smiling face away (the disc is still drawn). */
    void setFaceEnabled (bool shouldBeEnabled) noexcept  { enabled = shouldBeEnabled; }

    /** True when the next paint draws the face: enabled, in tune and "show_smile" on. */
    bool wantsFace() const;
    /** True when the face that paint draws is the wide smile. */
    bool showsWideSmile() const noexcept  { return smileAmount > 0.5f; }

    float getFaceSize() const noexcept    { return faceSize; }
    int getRangeIndex() const noexcept    { return rangeIndex; }
    const std::array<float, 4>& getThresholds() const noexcept  { return thresholds; }

    void paint (juce::Graphics&) override;
    /** Repaints only the squares of the old and the new disc (all of it once a size is set). */
    void dotDiameterChanged (float previous) override;

private:
    juce::Rectangle<int> discArea (float diameter) const noexcept;

    const ViewContext context;
    // Resampled once per size: the face is repainted under the celebration overlay every frame.
    ScaledPicture smileImage, wideSmileImage;
    std::array<float, 4> thresholds { 3.05f, 2.05f, 1.05f, 5.05f };
    float smileAmount = 0.0f;
    float cents = 0.0f;
    float faceSize = 0.0f;
    int rangeIndex = 0;
    bool enabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetSmiley)
};
