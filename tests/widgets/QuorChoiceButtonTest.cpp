/*
 * Checks a button that shows its current choice as text and opens a list in a call-out to change
 * it. A choice, made by a direct call or a click on a row, updates the index and the text and then
 * reaches the listeners as index and id. Most tests drive the button directly; the last one goes
 * through a real window, where the list opens and closes while the message loop is pumped.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorChoiceButton.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
// Keeps choices as pairs of index and id, and selection changes as the last index.
struct RecordingListener : QuorChoiceButton::Listener
{
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override { chosen.push_back ({ index, ident }); }
    void choiceButtonSelectionChanged (QuorChoiceButton*, int lastIndex) override { changed.push_back (lastIndex); }
    std::vector<std::pair<int, int>> chosen;
    std::vector<int> changed;
};

// Seven entries with the ids 100 to 106, so an id can never be mistaken for an index.
void fill (QuorChoiceButton& button)
{
    for (int i = 0; i < 7; ++i)
        button.addItem ("Item " + juce::String (i), 100 + i);
}

juce::SparseSet<int> rowsOf (std::initializer_list<int> rows)
{
    juce::SparseSet<int> set;
    // Ranges exclude their end, so { r, r + 1 } is the single row r.
    for (int r : rows)
        set.addRange ({ r, r + 1 });
    return set;
}
} // namespace

TEST (QuorChoiceButton, TextShowsTheCurrentEntryOrTheFirstOfMany)
{
    QuorChoiceButton button (ViewContext::program(), "Choose");
    fill (button);
    // With nothing selected yet, the label shows the text given at construction.
    EXPECT_EQ (button.getLabel().getText(), "Choose");

    button.setSelectedIndex (3);
    EXPECT_EQ (button.getLabel().getText(), "Item 3");
    EXPECT_EQ (button.getSelectedItemText(), "Item 3");

    // Out of range: the text stays, the selected text is empty.
    button.setSelectedIndex (9);
    EXPECT_EQ (button.getLabel().getText(), "Item 3");
    EXPECT_EQ (button.getSelectedItemText(), "");

    QuorChoiceButton multiple (ViewContext::program(), "Beats");
    fill (multiple);
    multiple.allowMultipleSelection = true;
    struct Case { std::initializer_list<int> rows; const char* text; };
    // The text names the first selected row and counts the others: rows 2, 5 and 6 give "Item 2 +
    // 2". No rows give an empty text, not the constructor's text.
    for (auto& c : { Case { { 2, 5, 6 }, "Item 2 + 2" }, Case { { 4 }, "Item 4" }, Case { {}, "" } })
    {
        multiple.selectedRowsChanged (rowsOf (c.rows), 0);
        EXPECT_EQ (multiple.getLabel().getText(), c.text);
    }
}

TEST (QuorChoiceButton, SelectingByIdFindsTheFirstEntryAndIgnoresUnknownIds)
{
    QuorChoiceButton button (ViewContext::program(), "Choose");
    fill (button);
    // This entry gets index 7 but shares id 103 with index 3, which must win.
    button.addItem ("Again 103", 103);
    button.setSelectedId (103);
    EXPECT_EQ (button.getSelectedIndex(), 3);

    button.setSelectedId (42);
    EXPECT_EQ (button.getSelectedIndex(), 3);
    EXPECT_EQ (button.getLabel().getText(), "Item 3");

    // Text only: the index and text move, the selected rows stay.
    button.setSelectedIndexTextOnly (5);
    EXPECT_EQ (button.getSelectedIndex(), 5);
    EXPECT_EQ (button.getLabel().getText(), "Item 5");
    EXPECT_TRUE (button.getSelectedRows().contains (3));
    EXPECT_FALSE (button.getSelectedRows().contains (5));
}

TEST (QuorChoiceButton, ChoicesReachTheListenersWithTheEntryId)
{
    QuorChoiceButton button (ViewContext::program(), "Choose");
    fill (button);
    RecordingListener first, second;
    button.addChoiceListener (&first);
    button.addChoiceListener (&second);

    button.itemChosen (4);
    EXPECT_EQ (button.getSelectedIndex(), 4);
    EXPECT_EQ (button.getLabel().getText(), "Item 4");
    ASSERT_EQ (first.chosen.size(), 1u);
    EXPECT_EQ (first.chosen[0], std::make_pair (4, 104));
    EXPECT_EQ (second.chosen, first.chosen);

    // An index without an id reports 0.
    button.itemChosen (12);
    EXPECT_EQ (first.chosen.back(), std::make_pair (12, 0));

    button.removeChoiceListener (&second);
    button.selectedRowsChanged (rowsOf ({ 1 }), 1);
    EXPECT_EQ (first.changed, std::vector<int> { 1 });
    EXPECT_TRUE (second.changed.empty());
}

TEST (QuorChoiceButton, LabelKeepsClearOfTheArrowAndVanishesWhenTooNarrow)
{
    // The label loses 8 pixels of width without the arrow and 30 with it: 200 gives 192 or 170. At
    // 60 with the arrow 30 would be left, and at 64 without it 56; both are too narrow, while the
    // 65 left from 95 is still shown.
    struct Case { int width; bool arrow; juce::Rectangle<int> label; };
    const Case cases[] = {
        { 200, true, { 4, 2, 170, 36 } },
        { 200, false, { 4, 2, 192, 36 } },
        { 95, true, { 4, 2, 65, 36 } },
        { 60, true, { 0, 0, 0, 0 } },
        { 64, false, { 0, 0, 0, 0 } },
    };
    for (auto& c : cases)
    {
        QuorChoiceButton button (ViewContext::program(), "Choose");
        button.showArrow = c.arrow;
        button.setSize (c.width, 40);
        EXPECT_EQ (button.getLabel().getBounds().getWidth(), c.label.getWidth()) << c.width << c.arrow;
        // For a vanished label only the zero width counts, not where it sits.
        if (! c.label.isEmpty())
        {
            EXPECT_EQ (button.getLabel().getBounds(), c.label) << c.width << c.arrow;
        }
    }
}

TEST (QuorChoiceButton, ClickOpensTheListAndARowClickChoosesAndCloses)
{
    juce::Component page;
    page.setSize (400, 400);
    QuorChoiceButton button (ViewContext::program(), "Choose");
    fill (button);
    button.setSelectedIndex (1);
    button.setBounds (100, 10, 200, 40);
    page.addAndMakeVisible (button);
    RecordingListener listener;
    button.addChoiceListener (&listener);

    TestWindow window (page);
    // The button covers x 100 to 300 and y 10 to 50, so this is its centre.
    window.click ({ 200.0f, 30.0f });
    pump (50);

    // The call-out opens in the button's top-level component, the window.
    auto& top = window.getWindow();
    auto* box = [&]() -> juce::CallOutBox*
    {
        for (auto* child : top.getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
                return b;
        return nullptr;
    }();
    ASSERT_NE (box, nullptr);
    // The button ends at y = 50; a box starting up to 4 pixels higher still passes.
    EXPECT_GT (box->getY(), button.getBottom() - 5);   // below the button it points at
    auto* list = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0));
    ASSERT_NE (list, nullptr);
    juce::SparseSet<int> shown;
    list->getSelectedRows (shown);
    EXPECT_TRUE (shown.contains (1));
    EXPECT_EQ (list->getCurrentIndex(), 1);

    // Click the fourth row.
    auto& rows = list->getListBox();
    const auto rowArea = rows.getRowPosition (3, true);
    ASSERT_FALSE (rowArea.isEmpty());
    // The row's position is relative to the list, but the click needs window coordinates.
    const auto rowCentre = top.getLocalPoint (&rows, rowArea.getCentre()).toFloat();
    window.click (rowCentre);
    pump (100);

    ASSERT_FALSE (listener.chosen.empty());
    EXPECT_EQ (listener.chosen.back(), std::make_pair (3, 103));
    EXPECT_EQ (button.getLabel().getText(), "Item 3");
    // The box may be deleted by now, so the window's children are searched again instead of using
    // the old pointer.
    for (auto* child : top.getChildren())
        EXPECT_EQ (dynamic_cast<juce::CallOutBox*> (child), nullptr) << "the call-out is still open";
}
