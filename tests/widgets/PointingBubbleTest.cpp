// The message bubble's text: words wider than the bubble (a sentence in a script written
// without spaces is one word) are broken into lines of about equal width, everything else is
// left to the layout's own breaks at spaces.
#include "widgets/PointingBubble.h"

#include <gtest/gtest.h>

namespace
{
float widestLine (const juce::String& text, const juce::Font& font)
{
    juce::StringArray lines;
    lines.addLines (text);
    float widest = 0.0f;
    for (auto& line : lines)
        widest = juce::jmax (widest, font.getStringWidthFloat (line));
    return widest;
}
} // namespace

TEST (PointingBubble, WordsWiderThanTheBubbleAreBrokenIntoEvenLines)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::Font font (12.0f);
    const float maxWidth = PointingBubble::maxTextWidth;

    const auto japanese = juce::String::fromUTF8 ("このボタンでは楽器のモード、許容範囲、減衰を選択できます。"
                                                  "チューニングする楽器に最も合う設定を選んでください。");
    struct Case { const char* name; juce::String text; bool changes; };
    const Case cases[] {
        { "spaced sentence", "Switch between the string tuner and target tuner with this button.", false },
        { "short word", "OK", false },
        { "unspaced sentence", japanese, true },
        { "unspaced sentence after a word", "Tip: " + japanese, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto broken = PointingBubble::breakWideWords (c.text, font, maxWidth);
        EXPECT_EQ (broken != c.text, c.changes);
        EXPECT_EQ (broken.removeCharacters ("\n"), c.text) << "only line breaks are added";

        if (c.changes)
        {
            // Every piece fits, and none is much shorter than the others.
            juce::StringArray lines;
            lines.addLines (broken.fromLastOccurrenceOf (" ", false, false));
            ASSERT_GE (lines.size(), 2);
            EXPECT_LE (widestLine (broken.fromLastOccurrenceOf (" ", false, false), font), maxWidth);
            for (auto& line : lines)
                EXPECT_GT (font.getStringWidthFloat (line), 0.5f * maxWidth) << line;

            // The bubble's own layout keeps those lines as they are (a word before the broken one
            // may still go to a line of its own).
            juce::AttributedString attributed;
            attributed.append (broken, font);
            juce::TextLayout layout;
            layout.createLayoutWithBalancedLineLengths (attributed, maxWidth);
            juce::StringArray all;
            all.addLines (broken);
            if (! c.text.containsChar (' '))
            {
                EXPECT_EQ (layout.getNumLines(), all.size());
            }
        }
    }
}
