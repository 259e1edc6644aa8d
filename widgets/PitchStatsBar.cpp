/*
 * Three child labels form the bar, and updateSegments gives them their bounds and text. setRatios,
 * setShowPercentages and resized all end there, while code that writes the public ratio fields
 * directly has to call it itself. The constructor copies the colour fields into the labels, so
 * later changes to those fields do not show.
 */
#include "widgets/PitchStatsBar.h"

PitchStatsBar::PitchStatsBar()
{
    const std::pair<juce::Label*, juce::Colour> segments[] = {
        { &inTuneLabel, inTuneColour }, { &outOfTuneLabel, outOfTuneColour }, { &farOutLabel, farOutColour } };

    for (auto& [label, colour] : segments)
    {
        label->setLookAndFeel (&lookAndFeel);
        label->setColour (juce::Label::backgroundColourId, colour);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffc8c8c8));
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }
}

PitchStatsBar::~PitchStatsBar()
{
    // Clears the labels' pointers while lookAndFeel still exists, whatever order the members are
    // declared in.
    for (auto* label : { &inTuneLabel, &outOfTuneLabel, &farOutLabel })
        label->setLookAndFeel (nullptr);
}

void PitchStatsBar::setRatios (float inTune, float outOfTune, float farOut)
{
    inTuneRatio = inTune;
    outOfTuneRatio = outOfTune;
    farOutRatio = farOut;
    updateSegments();
}

void PitchStatsBar::setShowPercentages (bool show)
{
    showPercentages = show;
    updateSegments();
}

void PitchStatsBar::updateSegments()
{
    const float w = (float) getWidth();
    const int h = getHeight();

    if (w <= 0.0f)
        return;

    const float sum = inTuneRatio + outOfTuneRatio + farOutRatio;
    const float scale = sum > 0.0f ? w / sum : w;
    const float gIn = scale * inTuneRatio, gOut = scale * outOfTuneRatio, gFar = scale * farOutRatio;

    // The second and third labels start 1 and 2 pixels early, so truncation to whole pixels leaves
    // no gap between segments: at width 200, shares 0.5, 0.25 and 0.25 cover 0 to 100, 99 to 150
    // and 148 to 200. With all shares zero, nothing covers the background.
    inTuneLabel.setBounds (0, 0, (int) gIn, h);
    outOfTuneLabel.setBounds ((int) (gIn - 1.0f), 0, (int) (gOut + 1.0f), h);
    farOutLabel.setBounds ((int) (gIn + gOut - 2.0f), 0, (int) (gFar + 2.0f), h);

    const std::tuple<juce::Label*, float, float> texts[] = {
        { &inTuneLabel, gIn, inTuneRatio }, { &outOfTuneLabel, gOut, outOfTuneRatio }, { &farOutLabel, gFar, farOutRatio } };

    for (auto& [label, width, share] : texts)
        label->setText (width > 40.0f && showPercentages ? juce::String::formatted ("%2d%%", juce::roundToInt (share * 100.0f))
                                                         : juce::String(),
                        juce::dontSendNotification);
}

void PitchStatsBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

void PitchStatsBar::resized()
{
    const juce::Font font ((float) juce::roundToInt (0.6f * (float) getHeight()));

    // A change of width alone keeps the font and skips this repaint.
    for (auto* label : { &inTuneLabel, &outOfTuneLabel, &farOutLabel })
        if (label->getFont() != font)
        {
            label->setFont (font);
            label->repaint();
        }

    updateSegments();
}
