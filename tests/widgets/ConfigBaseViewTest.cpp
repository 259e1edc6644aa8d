/*
 * Builds settings pages row by row and checks the heights and places of the rows, the lookup by
 * id, the parts each kind of row carries, and how mouse input reaches them. A page is filled
 * first, then laid out with updateLayout, and then given a size, which places the rows whose
 * bounds are checked. The last two tests put a component into a TestWindow and play presses and
 * drags on it, the final one through a controller whose viewport scrolls the page.
 */
#include "WidgetTestSupport.h"

#include "widgets/ConfigBaseView.h"
#include "widgets/ConfigNavigationController.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
// Keeps the ids of the clicked rows in order, so that a test can tell both how many clicks arrived
// and which rows they hit.
struct ClickCountingPage : ConfigBaseView
{
    ClickCountingPage() : ConfigBaseView (ViewContext::program()) {}
    void rowClicked (ConfigurationRowView* row) override { clicked.push_back (row->rowId); }
    std::vector<int> clicked;
};

// The way is cut into ten steps with a pump after each, so that the drag arrives as a run of small
// moves and not as one jump. The tenth step already lies on the end point, so the release adds no
// movement.
void moveSmoothly (TestWindow& window, juce::Point<float> from, juce::Point<float> to)
{
    window.move (from);
    window.press (from);
    for (int i = 1; i <= 10; ++i)
    {
        window.drag (from + (to - from) * ((float) i / 10.0f));
        pump (5);
    }
    window.release (to);
    pump (20);
}
} // namespace

TEST (ConfigBaseView, ContentHeightCountsRowHeightsAndSpacersAndSpacersLieAbove)
{
    ConfigBaseView page { ViewContext::program() };
    page.addClickableRow (1, "One");
    page.addToggleRow (2, "Two");
    page.addLabelRow (3, "Three");
    page.updateLayout();
    EXPECT_EQ (page.getContentHeight(), 3 * 36);

    // A new row height also reaches rows added before it was set: 3 * 36 = 108 becomes 120.
    page.setRowHeight (40);
    page.updateLayout();
    EXPECT_EQ (page.getContentHeight(), 3 * 40);

    // A spacer of 8 above a default-height row, and a row with its own height.
    page.addClickableRow (4, "Four", 8);
    page.addClickableRow (5, "Five", 0, 50);
    page.updateLayout();
    EXPECT_EQ (page.getContentHeight(), 3 * 40 + 8 + 40 + 50);

    page.setSize (300, page.getContentHeight());
    // Row 3 ends at 3 * 40 = 120. The spacer moves row 4 down to 128, and row 5 follows at 128 +
    // 40 = 168 and ends at 218, which is the whole content height.
    EXPECT_EQ (page.getRow (3)->getBottom(), 120);
    EXPECT_EQ (page.getRow (4)->getBounds(), juce::Rectangle<int> (0, 128, 300, 40));
    EXPECT_EQ (page.getRow (5)->getBounds(), juce::Rectangle<int> (0, 168, 300, 50));
}

TEST (ConfigBaseView, RowsAreFoundByTheirFirstIdHeadersHaveNoneAndClearingFreesTheIds)
{
    ConfigBaseView page { ViewContext::program() };
    auto* header = page.addSectionHeader ("Section");
    page.addDescriptionRow ("Explains the section");
    auto* first = page.addSliderRow (7, "Volume");
    page.addToggleRow (7, "Twice");
    EXPECT_EQ (header->rowId, -1);
    // An id of -1 means no id, so asking for it finds nothing although the header carries it.
    EXPECT_EQ (page.getRow (-1), nullptr);
    ASSERT_NE (page.getRow (7), nullptr);
    EXPECT_EQ (page.getRow (7)->control.get(), first);
    EXPECT_EQ (page.getNumRows(), 4);   // the second row with id 7 is still shown
    EXPECT_EQ (page.getRow (8), nullptr);

    page.clearRows();
    EXPECT_EQ (page.getNumRows(), 0);
    EXPECT_EQ (page.getRow (7), nullptr);
    // Had clearing left id 7 behind, this row would lose the lookup to the older one, as the
    // toggle row did above.
    page.addClickableRow (7, "Again");
    ASSERT_NE (page.getRow (7), nullptr);
    EXPECT_EQ (page.getRow (7)->label.getText(), "Again");
}

TEST (ConfigBaseView, BuildersGiveEachRowItsControlFontAndFlags)
{
    ConfigBaseView page { ViewContext::program() };
    // The height of 20 differs from the 16 of the clickable row's label below, which tells the
    // texts that take this font from those that don't.
    page.rowFont = juce::Font (20.0f, juce::Font::bold);
    auto* slider = page.addSliderRow (1, "Tempo");
    auto* choice = page.addChoiceRow (2, "Sound", 0, true);
    auto* value = page.addLabelRow (3, "Key", 0, 0, 0.6f);
    auto* toggle = page.addToggleRow (4, "Accent");
    page.addClickableRow (5, "Pick me");
    page.updateLayout();
    page.setSize (400, page.getContentHeight());

    EXPECT_EQ (slider->getSliderStyle(), juce::Slider::LinearBar);
    EXPECT_TRUE (slider->isTextBoxEditable() == false);
    EXPECT_FALSE (page.getRow (1)->clickable);
    EXPECT_FLOAT_EQ (page.getRow (1)->textFraction, 0.25f);
    EXPECT_TRUE (page.getRow (1)->font.has_value());

    auto* choiceRow = page.getRow (2);
    EXPECT_EQ (choiceRow->control.get(), choice);
    EXPECT_EQ (choiceRow->toggle.getButtonText(), "Sound");
    EXPECT_TRUE (choiceRow->toggle.isVisible());
    EXPECT_FLOAT_EQ (choiceRow->textFraction, 0.35f);

    auto* valueRow = page.getRow (3);
    EXPECT_EQ (valueRow->control.get(), value);
    EXPECT_TRUE (valueRow->clickable);
    EXPECT_EQ (value->getJustificationType(), juce::Justification::centredRight);
    EXPECT_FLOAT_EQ (value->getFont().getHeight(), 20.0f);

    // The toggle takes the whole width but for the margins of itself and of the empty text;
    // toggle rows get no row font.
    auto* toggleRow = page.getRow (4);
    EXPECT_EQ (toggleRow->control.get(), toggle);
    EXPECT_EQ (toggle->getWidth(), 400 - 8 - 8);
    EXPECT_FALSE (toggleRow->font.has_value());

    auto* pickRow = page.getRow (5);
    EXPECT_EQ (pickRow->accessoryType, ConfigurationRowView::checkMarkAccessory);
    EXPECT_FLOAT_EQ (pickRow->label.getFont().getHeight(), 16.0f);
}

TEST (ConfigurationRowView, AccessoryShowsByTypeClickabilityAndTick)
{
    // Each case gives the accessory type, the two flags and whether the image should show. Types 1
    // and 3 show on a clickable row without a tick, type 2 needs both flags, and type 0 shows
    // nothing even with both set.
    struct Case { int type; bool clickable; bool ticked; bool shown; };
    const Case cases[] = {
        { 1, true, false, true },  { 1, false, false, false }, { 2, true, false, false },
        { 2, true, true, true },   { 2, false, true, false },  { 3, true, false, true },
        { 0, true, true, false },
    };
    for (auto& c : cases)
    {
        ConfigurationRowView row ("Row", 1, nullptr, 0, 0, false, false);
        row.setAccessoryType (c.type);
        row.setClickable (c.clickable);
        row.setTicked (c.ticked);
        EXPECT_EQ (row.accessoryImage.isVisible(), c.shown) << c.type << c.clickable << c.ticked;
    }

    // The link arrow is at most 16 pixels high; the disclosure arrow fills the row's height.
    ConfigurationRowView link ("Link", 1, nullptr, 0, 0, false, false);
    link.setAccessoryType (3);
    link.updateLayout();
    link.setSize (300, 40);
    link.resized();
    EXPECT_LE (link.accessoryImage.getHeight(), 16);
    ConfigurationRowView plain ("Plain", 1, nullptr, 0, 0, false, false);
    plain.setSize (300, 40);
    EXPECT_EQ (plain.accessoryImage.getHeight(), 40 - 4);
    EXPECT_EQ (plain.accessoryImage.getRight(), 300 - 2);
}

TEST (ConfigurationRowView, ValueAndDetailTextsComeAndGoWithTheirText)
{
    ConfigurationRowView row ("Reference", 1, new juce::Slider(), 0, 0, false, false);
    row.setSize (400, 50);

    row.setValueText ("440 Hz");
    EXPECT_TRUE (row.valueLabel.isVisible());
    EXPECT_EQ (row.valueLabel.getParentComponent(), &row);
    EXPECT_GE (row.valueLabel.getWidth(), 40);
    row.setValueText ({});
    EXPECT_FALSE (row.valueLabel.isVisible());

    row.setDetailText ("Pitch of A4");
    EXPECT_TRUE (row.detailLabel.isVisible());
    EXPECT_EQ (row.outerBox.items.size(), 2);
    EXPECT_EQ (row.label.getJustificationType(), juce::Justification::bottomLeft);
    EXPECT_GE (row.detailLabel.getHeight(), 16);
    EXPECT_GT (row.detailLabel.getY(), row.label.getY());

    row.setDetailText ({});
    EXPECT_FALSE (row.detailLabel.isVisible());
    // The item has to leave the flex box too: JUCE lays out a box's items whether or not their
    // components are visible, so a hidden label would still take room.
    EXPECT_EQ (row.outerBox.items.size(), 1);
}

TEST (ConfigBaseView, DraggingOnASliderRowsTextMovesTheSlider)
{
    ConfigBaseView page { ViewContext::program() };
    auto* slider = page.addSliderRow (1, "Volume");
    slider->setRange (0.0, 100.0);
    slider->setValue (50.0);
    page.updateLayout();
    page.setSize (400, page.getContentHeight());
    auto* row = page.getRow (1);
    EXPECT_EQ (row->label.getBounds(), slider->getBounds());

    TestWindow window (page);
    // The press lands 20 pixels from the left end of the bar and the drag ends 120 pixels from it.
    // On a bar nearly 400 wide, a slider that jumped to the mouse would end well below 50, so a
    // value above 50 means that the drag counted from the old value.
    const auto onText = row->label.getBounds().getCentre().toFloat().withX ((float) row->label.getX() + 20.0f);
    moveSmoothly (window, onText, onText + juce::Point<float> (100.0f, 0.0f));
    EXPECT_GT (slider->getValue(), 50.0);
}

TEST (ConfigBaseView, ADragThatScrollsTheListIsNotAClickButATapIs)
{
    auto* page = new ClickCountingPage();
    for (int i = 0; i < 30; ++i)
        page->addClickableRow (i, "Row " + juce::String (i));
    ConfigNavigationController controller (ViewContext::program(), "Options");
    controller.pushView (nullptr, page);
    controller.setSize (300, 300);

    TestWindow window (controller);
    const auto viewportTop = (float) controller.getViewport().getY();
    // Rows are 36 high, so 50 pixels down lies in row 50 / 36 = 1.
    window.click ({ 150.0f, viewportTop + 50.0f });
    pump (20);
    ASSERT_EQ (page->clicked.size(), 1u);
    EXPECT_EQ (page->clicked[0], 1);

    moveSmoothly (window, { 150.0f, viewportTop + 200.0f }, { 150.0f, viewportTop + 50.0f });
    EXPECT_EQ (page->clicked.size(), 1u) << "the scrolling drag counted as a click";
    EXPECT_GT (controller.getViewport().getViewPositionY(), 100);

    // A press on the text of a row in view reaches the row too.
    const int shown = (controller.getViewport().getViewPositionY() + 100) / 36;
    // With the view scrolled by 150, for example, the point 100 below its top is at 250 on the
    // page, and 250 / 36 gives row 6, which spans 216 to 252 and is wholly in view.
    const auto* row = page->getRow (shown);
    auto rowCentre = controller.getLocalPoint (row, row->label.getBounds().getCentre()).toFloat();
    window.click (rowCentre);
    pump (20);
    ASSERT_EQ (page->clicked.size(), 2u);
    EXPECT_EQ (page->clicked[1], shown);
}
