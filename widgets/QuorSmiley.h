#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small green face drawn over the pitch statistics circle to reward good intonation:
    a disc with two dot eyes and a smile, either plain (an open curve) or big (the curve closed
    and filled, with larger eyes). It takes no input; its owner shows it and picks the expression.
*/
class QuorSmiley : public juce::Component
{
public:
    QuorSmiley();

    /** Chooses the expression; the mouth and eyes are rebuilt at once. */
    void setBigSmile (bool big);
    bool isBigSmile() const noexcept  { return bigSmile; }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The disc's bounding square from the last layout. */
    juce::Rectangle<float> getFaceArea() const noexcept  { return faceArea; }

    const juce::DrawablePath& getMouth() const noexcept  { return mouth; }
    const juce::DrawablePath& getEyes() const noexcept   { return eyes; }

    /** How many layouts have rebuilt the face (unchanged layouts are skipped). */
    int getLayoutCount() const noexcept  { return layoutCount; }

private:
    void layoutFace (bool force);

    juce::Rectangle<float> faceArea;
    juce::Rectangle<int> lastBounds;
    juce::Colour faceColour     = juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f);
    juce::Colour faceFillColour = juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f);
    juce::DrawablePath face, mouth, eyes;
    juce::Path smilePath, bigSmilePath;
    bool bigSmile = false;
    int layoutCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorSmiley)
};
