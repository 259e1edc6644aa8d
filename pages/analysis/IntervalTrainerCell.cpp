/*
 * Shows one detected note as a name, an arrow, a pitch target and two interval labels. showNote
 * configures the target from the settings and then passes it the measured values, each filtered by
 * soundValue; followPitch later moves just the offset. Layout runs from resized and depends on the
 * shown flag: a hidden cell skips it, and setShown catches up when the cell appears. The selection
 * is a flag that paint turns into an outline.
 */
#include "pages/analysis/IntervalTrainerCell.h"

#include "app/ZVConfig.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
// Where a value enters the target's geometry: nothing non-finite may reach it.
float soundValue (float value) noexcept
{
    // Debug builds stop here on a bad value; release builds carry on with 0, which for an offset
    // means exactly in tune.
    jassert (std::isfinite (value));
    return std::isfinite (value) ? value : 0.0f;
}

void styleLabel (juce::Label& label, float height, juce::Justification justification, juce::uint32 colour)
{
    label.setFont (juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular"));
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
}
} // namespace

IntervalTrainerCell::IntervalTrainerCell (int index, ViewContext viewContext)
    : target (viewContext), context (viewContext), eventIndex (index)
{
    styleLabel (nameLabel, 30.0f, juce::Justification::topRight, 0xffffffff);
    styleLabel (intervalLabel, 24.0f, juce::Justification::centredLeft, 0xffffffff);
    styleLabel (centsLabel, 17.0f, juce::Justification::centred, 0xff808080);

    // With clicks passing through the arrow and the target, a press on them reaches the cell
    // itself. IntervalTrainerComponent::findPressedCell relies on this, since it accepts a press
    // only when the cell is the original component.
    arrow.setInterceptsMouseClicks (false, false);
    target.setInterceptsMouseClicks (false, false);

    for (auto* child : std::initializer_list<juce::Component*> { &nameLabel, &arrow, &target, &intervalLabel, &centsLabel })
        addAndMakeVisible (child);
}

IntervalTrainerCell::~IntervalTrainerCell() = default;

void IntervalTrainerCell::showNote (int note, float latestCents, float startCents, float peakLevel,
                                    float timbre, float meanTimbre, bool idle, int skillIndex)
{
    // Range, mode and scale are in place before showTargetPitch hands over the values to be drawn
    // with them.
    setUpTargetDisplay (skillIndex);
    noteNumber = note;
    target.noteNumber = note;
    target.timbreLimit = context.config().timbre_limit;
    showTargetPitch (latestCents, startCents, peakLevel, timbre, meanTimbre);
    target.setIdle (idle);
    target.repaint();
}

// The settings are read here and not in followPitch, so a cell already on the strip keeps its
// level, timbre and range settings until showNote is called again.
void IntervalTrainerCell::setUpTargetDisplay (int skillIndex)
{
    const auto& config = context.config();
    target.applyRangeSettings (config, config.damp_mode);
    target.displayMode = skillIndex;
    target.updateDisplayScale();

    target.showOnsets = true;
    target.showLevel = config.show_analysis_target_volume;
    target.showTimbre = config.show_analysis_target_timbre;
    target.showLevelWhenIdle = false;
    target.thickenFarRing = false;
    target.inTuneProgress = 1.0f;
    target.ringThicknessScale = 2.0f;
}

void IntervalTrainerCell::showTargetPitch (float latestCents, float startCents, float peakLevel,
                                           float timbre, float meanTimbre)
{
    target.setTimbre (soundValue (timbre), 0.0f);
    target.setPitchOffset (soundValue (latestCents), soundValue (peakLevel));
    target.setSecondaryPitchOffset (soundValue (startCents), 0.0f, soundValue (meanTimbre));
}

void IntervalTrainerCell::followPitch (float cents)
{
    // The -1 stands where showNote passes a peak level; it is no measurement but asks for the
    // present level to be kept.
    target.setPitchOffset (soundValue (cents), -1.0f);
}

void IntervalTrainerCell::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;

    selected = shouldBeSelected;
    repaint();
}

void IntervalTrainerCell::setShown (bool shouldBeShown)
{
    if (shown == shouldBeShown)
        return;

    shown = shouldBeShown;
    setVisible (shown);

    // Bounds set while the cell was hidden had no effect on its children, and setting the same
    // size again would not call resized. The flag must already be true here, or resized would
    // return at once.
    if (shown)
        resized();
}

void IntervalTrainerCell::setArrowDirection (double interval)
{
    // Only an interval of exactly 0 counts as level; even 0.01 points up.
    arrow.setDirection (interval == 0.0 ? ArrowComponent::level
                                        : (interval > 0.0 ? ArrowComponent::up : ArrowComponent::down));
}

void IntervalTrainerCell::paint (juce::Graphics& g)
{
    if (! selected)
        return;

    g.setColour (juce::Colour (0x80333333));
    g.drawRect (getLocalBounds().toFloat(), 5.0f);
}

void IntervalTrainerCell::resized()
{
    if (! shown)
        return;

    const int w = getWidth(), h = getHeight();
    // The name's font has two sizes, 30 from a height of 150 on and 20 below it. The naming system
    // is checked again at each layout, so a change to it shows at the next one.
    applyNameFont (h >= 150 ? 30 : 20);
    placeIntervalLabels (w, h);
    layOutRows (w, h);
}

void IntervalTrainerCell::applyNameFont (int height)
{
    if (QuorAudio::isJapaneseNamingSystem())
        nameLabel.setFont (makeCjkFont().withHeight (juce::jlimit (0.1f, 10000.0f, (float) height)));
    else
        nameLabel.setFont (juce::Font ((float) height, juce::Font::plain).withTypefaceStyle ("Regular"));
}

void IntervalTrainerCell::placeIntervalLabels (int width, int height)
{
    // Low cells squeeze the interval's name first, the cents under it last.
    const int w = juce::jmin (2 * width / 3, 60, width);
    // Both labels are anchored to the bottom edge. A cell 200 high puts the interval at 160 and
    // the cents at 180, each 20 high; at a height of 30 the interval takes 0 to 20 and the cents
    // get the remaining 10.
    const int h1 = juce::jmin (height, 40);
    const int hi = juce::jmin (h1, 20);
    const int hc = juce::jmin (h1 - hi, 20);

    intervalLabel.setBounds (0, height - h1, w, hi);
    centsLabel.setBounds (0, height - hc, w, hc);
}

void IntervalTrainerCell::layOutRows (int width, int height)
{
    // The boxes are members that outlive a layout, so their items are cleared first; otherwise
    // each resize would add the children again.
    nameBox.items.clear();
    nameBox.flexDirection = juce::FlexBox::Direction::row;
    nameBox.items.add (juce::FlexItem (nameLabel).withFlex (1.0f));

    pitchBox.items.clear();
    pitchBox.flexDirection = juce::FlexBox::Direction::row;
    pitchBox.items.add (juce::FlexItem (arrow).withFlex (4.0f));
    pitchBox.items.add (juce::FlexItem (target).withFlex (5.0f));

    emptyBox.items.clear();

    outerBox.items.clear();
    outerBox.flexDirection = juce::FlexBox::Direction::column;
    outerBox.items.add (juce::FlexItem (nameBox).withMinWidth (10.0f).withMinHeight (10.0f).withFlex (1.0f));
    outerBox.items.add (juce::FlexItem (pitchBox).withMinWidth (10.0f).withMinHeight (10.0f).withFlex (3.0f));
    // The empty box reserves the lower part of the cell, where placeIntervalLabels has put its
    // labels by hand. Spare height is shared 1 : 3 : 2 between name, pitch row and this box.
    outerBox.items.add (juce::FlexItem (emptyBox).withMinWidth (10.0f).withMinHeight (10.0f).withFlex (2.0f));
    outerBox.performLayout (juce::Rectangle<int> (0, 0, width, height));
}
