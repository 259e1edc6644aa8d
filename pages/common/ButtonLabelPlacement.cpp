/*
 * Derives label bounds from a button's rectangle, in the same coordinates as that rectangle; the
 * functions share no state.
 */
#include "pages/common/ButtonLabelPlacement.h"

namespace ButtonLabelPlacement
{

void placeMetronomeLabels (juce::Rectangle<int> m, juce::Label& title, juce::Label& tempo)
{
    title.setBounds (m.getX(), m.getY() + 2, m.getWidth(), m.getHeight() / 2);
    tempo.setBounds (m.getX(), m.getY() + m.getHeight() / 2, m.getWidth(), m.getHeight() / 2);
}

void placeTemperamentLabels (juce::Rectangle<int> b, juce::Label& title, juce::Label& temperament, juce::Label& keyNote)
{
    // At a height of 60 each row gets 20 px. At 30 the floor of 16 applies, so the three rows take
    // 48 px and reach below the button.
    const int row = juce::jmax (16, b.getHeight() / 3);
    title.setBounds (b.getX(), b.getY(), b.getWidth(), row);
    temperament.setBounds (b.getX(), title.getBottom(), b.getWidth() - 10, row);
    keyNote.setBounds (b.getX() + 1, temperament.getBottom(), (int) (b.getWidth() * 0.6), row);
}

void placeSkillLabels (juce::Rectangle<int> d, juce::Label& mode, juce::Label& range)
{
    mode.setBounds (d.getX(), d.getY() + 4, d.getWidth(), d.getHeight() / 2 - 4);
    range.setBounds (d.getX(), d.getY() + d.getHeight() / 2, d.getWidth(), d.getHeight() / 2 - 4);
}

} // namespace ButtonLabelPlacement
