/*
 * Draws the streak row as one wide button and decides whether it belongs to the range on show. The
 * owner passes the figures to setStreak, then reads showStreak during its own layout, since this
 * class never changes its own visibility. Layout and painting both derive the band from sideInset,
 * and a mouse release goes out through onClick.
 */
#include "pages/stats/StatsStreakCounterView.h"

#include "app/stats/StatsCountText.h"
#include "widgets/EmbeddedPictures.h"

// The days text is a placeholder until setStreak runs.
StatsStreakCounterView::StatsStreakCounterView()
    : caption ({}, juce::translate ("Current Streak")),
      daysLabel ({}, "_ Days")
{
    caption.setFont (juce::Font (16.0f));
    caption.setJustificationType (juce::Justification::centredRight);
    daysLabel.setFont (juce::Font (16.0f));
    streakIcon.setImage (EmbeddedPictures::get ("lightning_color_png"));
    chevron.setImage (EmbeddedPictures::getDisclosure());

    // The whole row is one button: a press on any child must reach mouseUp here.
    for (auto* child : std::initializer_list<juce::Component*> { &caption, &streakIcon, &daysLabel, &chevron })
    {
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (child);
    }
}

void StatsStreakCounterView::setStreak (const StatsPeriodSummary& data)
{
    // A range starting on the 10th shows a streak begun on the 7th; one starting on the 5th does
    // not. Equal starts count as shown.
    showStreak = data.range_start >= data.current_streak.start;
    daysLabel.setText (formatCountPlural (data.current_streak.day_count, "Day"), juce::dontSendNotification);
}

void StatsStreakCounterView::resized()
{
    const float w = (float) getWidth();

    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.items.add (juce::FlexItem (caption).withMinWidth (60.0f).withMinHeight (20.0f).withFlex (1.0f).withMargin (1.0f));
    box.items.add (juce::FlexItem (streakIcon).withMinWidth (20.0f).withMinHeight (20.0f).withMargin (2.0f));
    box.items.add (juce::FlexItem (daysLabel).withMinWidth (40.0f).withMinHeight (20.0f).withFlex (1.0f).withMargin (1.0f));
    box.items.add (juce::FlexItem (chevron).withMinWidth (30.0f).withMinHeight (30.0f).withMargin (1.0f));
    // The same band as in paint: at a width of 400 it starts at 48 and is 304 wide. The two labels
    // grow into what the symbol and the chevron leave.
    box.performLayout (juce::Rectangle<float> (sideInset * w, 0.0f, juce::jmax (w - 2.0f * sideInset * w, 0.0f),
                                               juce::jmax ((float) getHeight(), 0.0f)));
}

void StatsStreakCounterView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    g.setColour (juce::Colour (0xff1e142f));
    g.fillRoundedRectangle (sideInset * w, 0.0f, juce::jmax ((1.0f - 2.0f * sideInset) * w, 0.0f),
                            juce::jmax ((float) getHeight(), 0.0f), 4.0f);
}

// The inset margins beside the painted band belong to the component too, so a press there also
// counts.
void StatsStreakCounterView::mouseUp (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
