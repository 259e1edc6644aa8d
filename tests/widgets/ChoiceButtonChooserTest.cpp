// The choice button opens the item chooser: its rows, current row and selection, and the
// choices that come back through real clicks.

#include "WidgetTestSupport.h"
#include "support/PumpUntil.h"

#include "app/AppState.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/VisualTouchInterface.h"

#include <gtest/gtest.h>

using widgettest::TestWindow;

namespace
{
// Looks at direct children only and returns the first call-out box found, or null.
juce::CallOutBox* findCallOut (juce::Component& top)
{
    for (auto* child : top.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

// Clicks the button at the point and waits for the call-out box it opens; null when none opens.
juce::CallOutBox* clickToOpen (TestWindow& window, juce::Point<float> at)
{
    window.click (at);
    zvtest::pumpUntil ([&] { return findCallOut (window.getWindow()) != nullptr; });
    return findCallOut (window.getWindow());
}

// Keeps the arguments of each callback in order: the chosen row index, and the last row of a
// selection change. The tests poll these lists to learn that a click has been handled.
struct Recorder : QuorChoiceButton::Listener
{
    void choiceButtonSelected (QuorChoiceButton*, int index, int) override { chosen.push_back (index); }
    void choiceButtonSelectionChanged (QuorChoiceButton*, int last) override { changed.push_back (last); }
    std::vector<int> chosen, changed;
};
} // namespace

TEST (ChoiceButtonChooser, MultipleSelectionTogglesRowsInAnOpenChooserWithoutClosingIt)
{
    juce::Component page;
    page.setSize (400, 500);
    QuorChoiceButton button (ViewContext::program(), "Beats");
    for (int i = 0; i < 5; ++i)
        button.addItem ("Beat " + juce::String (i + 1), i + 1);
    button.allowMultipleSelection = true;
    button.dismissOnChoice = false;
    juce::SparseSet<int> first;
    // The end of a range is exclusive, so this selects row 0 alone.
    first.addRange ({ 0, 1 });
    // Preselects by calling the list callback directly, before the recorder is added, so the
    // recorder holds only what the later click causes.
    button.selectedRowsChanged (first, 0);
    button.setBounds (100, 10, 200, 40);
    page.addAndMakeVisible (button);
    Recorder recorder;
    button.addChoiceListener (&recorder);
    TestWindow window (page);

    // The button covers x 100 to 300 and y 10 to 50, so this is its centre.
    auto* box = clickToOpen (window, { 200.0f, 30.0f });
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getRowHeight(), 40);
    EXPECT_EQ (chooser->getItems().size(), 5);
    EXPECT_LE (chooser->getWidth(), page.getWidth() - 16);

    auto& list = chooser->getListBox();
    // The row's position is relative to the list, while clicks are given in window coordinates.
    const auto row3 = window.getWindow().getLocalPoint (&list, list.getRowPosition (3, true).getCentre()).toFloat();
    window.click (row3);
    zvtest::pumpUntil ([&] { return ! recorder.chosen.empty(); });
    zvtest::pumpPostedMessages();   // a dismissal would be posted
    EXPECT_EQ (recorder.chosen, std::vector<int> { 3 });
    EXPECT_FALSE (recorder.changed.empty());
    EXPECT_TRUE (button.getSelectedRows().contains (0));
    EXPECT_TRUE (button.getSelectedRows().contains (3));
    // The label shows the first selected item and the number of others: rows 0 and 3 give "Beat 1"
    // and one more.
    EXPECT_EQ (button.getLabel().getText(), "Beat 1 + 1");
    EXPECT_EQ (findCallOut (window.getWindow()), box) << "the chooser closed although it should stay";

    // The box closes through a posted message, so the loop has to run before it is gone.
    box->dismiss();
    zvtest::pumpUntil ([&] { return findCallOut (window.getWindow()) == nullptr; });
    EXPECT_EQ (findCallOut (window.getWindow()), nullptr);
    // The recorder is declared after the button and dies before it, so it is removed first.
    button.removeChoiceListener (&recorder);
}

// The chooser works in the button's context, so a page built over a record of its own shows
// its own settings there (here the touch indicator), not the program's.
TEST (ChoiceButtonChooser, TheChooserWorksInTheButtonsContext)
{
    // The two settings are opposites, so an indicator that shows can only have followed the
    // record, not the program.
    AppState::getInstance()->config.enable_visual_touches = false;
    // Declared before the button, so the record outlives the button and the context that refers to
    // it.
    AppState record;   // no controller, no engines, no application
    record.config.enable_visual_touches = true;

    juce::Component page;
    page.setSize (400, 500);
    QuorChoiceButton button (ViewContext (record), "Beats");
    for (int i = 0; i < 3; ++i)
        button.addItem ("Beat " + juce::String (i + 1), i + 1);
    button.setBounds (100, 10, 200, 40);
    page.addAndMakeVisible (button);
    TestWindow window (page);

    auto* box = clickToOpen (window, { 200.0f, 30.0f });
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    VisualTouchInterface* overlay = nullptr;
    for (auto* child : chooser->getChildren())
        if (auto* found = dynamic_cast<VisualTouchInterface*> (child))
            overlay = found;
    ASSERT_NE (overlay, nullptr);

    auto& list = chooser->getListBox();
    const auto row = window.getWindow().getLocalPoint (&list, list.getRowPosition (1, true).getCentre()).toFloat();
    // A press without release, because the indicator is checked while the touch is still down.
    window.press (row);
    EXPECT_TRUE (overlay->isIndicatorShown());
    window.release (row);

    box->dismiss();
    // Waits for the chooser to go while the record, page and button it was opened from still
    // exist.
    zvtest::pumpUntil ([&] { return findCallOut (window.getWindow()) == nullptr; });
}
