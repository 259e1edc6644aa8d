/*
 * Works out where the image goes and paints an optional drawable beneath the framework's own
 * painting. The constructor keeps the full style in buttonStyle and hands the base class a mapped
 * one, so getImageBounds has to branch on buttonStyle to tell the side-text styles apart.
 */
#include "QuorDrawableButton.h"

#include "Rounding.h"

QuorDrawableButton::QuorDrawableButton (const juce::String& name, ButtonStyle style)
    : juce::DrawableButton (name, frameworkStyleFor (style)), buttonStyle (style)
{
    setTitle (name);
}

// The cast holds because the enumerators shared with the framework take their values from it.
QuorDrawableButton::QuorDrawableButton (const juce::String& name, juce::DrawableButton::ButtonStyle style)
    : QuorDrawableButton (name, (ButtonStyle) style)
{
}

QuorDrawableButton::~QuorDrawableButton()
{
    backgroundDrawable.reset();
}

// The side-text styles are drawn by the look-and-feel; the framework part only needs a style
// that draws no button background of its own.
juce::DrawableButton::ButtonStyle QuorDrawableButton::frameworkStyleFor (ButtonStyle style)
{
    if (style == ImageBelowTextLabel || style == ImageLeftOfTextLabel || style == ImageRightOfTextLabel)
        return juce::DrawableButton::ImageFitted;
    return (juce::DrawableButton::ButtonStyle) style;
}

void QuorDrawableButton::setForegroundImageRatio (float ratio)
{
    foregroundImageRatio = ratio;
}

void QuorDrawableButton::paint (juce::Graphics& g)
{
    if (backgroundDrawable != nullptr)
        backgroundDrawable->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement (backgroundPlacement),
                                        1.0f);
    juce::DrawableButton::paint (g);
}

juce::Rectangle<float> QuorDrawableButton::getImageBounds() const
{
    auto r = getLocalBounds();
    if (buttonStyle == ImageStretched)
        return r.toFloat();

    const int W = getWidth(), H = getHeight();
    const float ratio = foregroundImageRatio;
    // Each indent is capped at 30% of its dimension: a button 20 high gets at most 6, however
    // large the edge indent.
    int indentY = juce::jmin (getEdgeIndent(), roundHalfEven (H * 0.3));
    int indentX = juce::jmin (getEdgeIndent(), roundHalfEven (W * 0.3));

    switch (buttonStyle)
    {
        case ImageAboveTextLabel:
            // The text strip grows with the height up to 14 pixels: 40 high gives 8, 100 high
            // gives 14.
            r.setHeight (juce::jmax (0, r.getHeight() - juce::jmin (14, roundHalfEven (H * 0.2))));
            break;
        case ImageOnButtonBackground:
        {
            // Half the unused share goes to each side unless the edge indent is larger. At ratio
            // 0.75 and height 80, u is 0.125 and indentY at least 10.
            const double u = (1.0 - ratio) / 2.0;
            indentY = juce::jmax (indentY, roundHalfEven (u * H));
            indentX = juce::jmax (indentX, roundHalfEven (u * W));
            break;
        }
        case ImageBelowTextLabel:
        {
            const int t = juce::jmin (14, roundHalfEven (H * 0.25));
            r.setTop (juce::jmin (r.getBottom(), r.getY() + t));
            break;
        }
        case ImageLeftOfTextLabel:
            r.setWidth (juce::jmax (0, r.getWidth() - roundHalfEven ((1.0 - ratio) * W)));
            break;
        case ImageRightOfTextLabel:
        {
            const int u = roundHalfEven ((1.0 - ratio) * W);
            r.setLeft (juce::jmin (r.getRight(), r.getX() + u));
            break;
        }
        default:
            break;
    }

    // Sizes stop at zero, so a tiny button yields an empty rectangle, not a negative one.
    r = juce::Rectangle<int> (r.getX() + indentX, r.getY() + indentY, juce::jmax (0, r.getWidth() - 2 * indentX),
                              juce::jmax (0, r.getHeight() - 2 * indentY));
    return r.toFloat();
}
