/*
 * Measures, paints and clicks a list of items, alone and in a call-out box, and at the end checks
 * which part of a component is free to show. Painting is judged by drawing single rows into
 * transparent images and looking at the pixels. Choices travel from a click or the Return key to
 * the listeners and then to a callback, and both write into one list of strings, so that their
 * order shows. In a call-out box a choice also closes the box, but only later through the message
 * loop, so the launcher test waits for it.
 */
#include "WidgetTestSupport.h"
#include "support/PumpUntil.h"

#include "widgets/GenericItemChooser.h"
#include "widgets/GenericItemData.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
// Item i is called "Item i" and carries the value 100 + i, so the 103 of item 3 can't be mistaken
// for its index.
juce::Array<GenericItemChooserItem> namedItems (int count)
{
    juce::Array<GenericItemChooserItem> items;
    for (int i = 0; i < count; ++i)
        items.add (GenericItemChooserItem ("Item " + juce::String (i), {}, std::make_shared<GenericItemData> (100 + i)));
    return items;
}

// Measures with the font of height 16 that the expected widths rest on. A count of -1 takes in the
// whole line, and the last argument counts white space too.
float textWidth (const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (16.0f), text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

juce::Image icon()
{
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    juce::Graphics (image).fillAll (juce::Colours::orange);
    return image;
}

struct Recorder : GenericItemChooser::Listener
{
    void itemChosen (GenericItemChooser*, int index) override { events.push_back ("listener " + std::to_string (index)); }
    void selectedRowsChanged (GenericItemChooser*, int last) override { changed.push_back (last); }
    std::vector<std::string> events;
    std::vector<int> changed;
};

// The row must be in view: its place is taken relative to the list and turned into window
// coordinates.
juce::Point<float> rowCentre (TestWindow& window, GenericItemChooser& chooser, int row)
{
    auto& list = chooser.getListBox();
    return window.getWindow().getLocalPoint (&list, list.getRowPosition (row, true).getCentre()).toFloat();
}

juce::CallOutBox* findCallOut (juce::Component& top)
{
    for (auto* child : top.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

/** Whether the row's text shows the blue of the selected text colour. */
bool rowTextIsBlue (GenericItemChooser& chooser, int row, bool selected)
{
    juce::Image image (juce::Image::ARGB, 200, 42, true);
    {
        juce::Graphics g (image);
        chooser.paintListBoxItem (row, g, 200, 42, selected);
    }
    // The rightmost 50 columns are left out, since check marks sit at the right end of a row and
    // are not text. A pixel counts only if it is fairly opaque and its blue exceeds its red by
    // more than 60, which leaves out faint edges and grey or white text.
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 150; ++x)
            if (auto p = image.getPixelAt (x, y); p.getAlpha() > 100 && p.getBlue() > p.getRed() + 60)
                return true;
    return false;
}
} // namespace

TEST (GenericItemChooser, WidthIsTheWidestNameWithImageAndCheckMarkPlusTwenty)
{
    GenericItemChooser empty (ViewContext::program(), {}, 0, false);
    // The widest name counts for at least 60, so 60 + 20 = 80 is the smallest width; with no rows
    // only the 4 extra pixels of height remain.
    EXPECT_EQ (empty.getWidth(), 80);
    EXPECT_EQ (empty.getHeight(), 4);

    juce::Array<GenericItemChooserItem> shortNames { GenericItemChooserItem ("A"), GenericItemChooserItem ("Bb") };
    EXPECT_EQ (GenericItemChooser (ViewContext::program(), shortNames).getWidth(), 80);

    const juce::String longName ("Werckmeister III (1691), well tempered");
    const auto longWidth = textWidth (longName);
    ASSERT_GT (longWidth, 60.0f);
    juce::Array<GenericItemChooserItem> items { GenericItemChooserItem ("Equal"), GenericItemChooserItem (longName) };
    GenericItemChooser chooser (ViewContext::program(), items);
    EXPECT_EQ (chooser.getWidth(), (int) std::ceil (longWidth) + 20);

    chooser.showCheckMarks = true;
    // showCheckMarks is a plain field, so the width is worked out anew here instead of read from
    // the component. The 21 for the mark goes in before rounding up: a text of 250.3 would give
    // 272 + 20 = 292.
    EXPECT_EQ (chooser.getNeededWidth(), (int) std::ceil (longWidth + 21.0f) + 20);

    // An image adds the row height less 8 (34 at the first row height of 42); secondary texts
    // are not measured; a multi-line item counts as 20.
    juce::Array<GenericItemChooserItem> withImage { GenericItemChooserItem (longName, icon(), nullptr, false, false, 0,
                                                                            "a long secondary text") };
    EXPECT_EQ (GenericItemChooser (ViewContext::program(), withImage).getWidth(), (int) std::ceil (longWidth + 34.0f) + 20);
    GenericItemChooserItem wrapped (longName);
    wrapped.multiLine = true;
    EXPECT_EQ (GenericItemChooser (ViewContext::program(), juce::Array<GenericItemChooserItem> { wrapped }).getWidth(), 80);
}

TEST (GenericItemChooser, HeightFollowsRowHeightMaximumAndNewItems)
{
    GenericItemChooser chooser (ViewContext::program(), namedItems (10));
    EXPECT_EQ (chooser.getHeight(), 10 * 42 + 4);
    chooser.setMaxHeight (300);
    chooser.setRowHeight (40);
    EXPECT_EQ (chooser.getHeight(), 300);
    chooser.setMaxHeight (0);
    // A maximum of 0 means no limit. The height comes back as 10 * 42 and not 10 * 40: in this
    // sequence the new row height shows in it only once setItems has run, which gives 400 below.
    EXPECT_EQ (chooser.getHeight(), 420);
    chooser.setMaxHeight (1000);
    EXPECT_EQ (chooser.getHeight(), 420);
    chooser.setItems (namedItems (10));
    EXPECT_EQ (chooser.getHeight(), 400);
    EXPECT_EQ (chooser.getListBox().getRowHeight(), 40);

    // Out-of-range items are empty; user data travels with the copies.
    EXPECT_TRUE (chooser.getItem (42).name.isEmpty());
    EXPECT_EQ (chooser.getItem (42).userData, nullptr);
    // The items hold their data by shared_ptr, so the chooser's own item keeps it alive after this
    // expression.
    auto* data = dynamic_cast<GenericItemData*> (chooser.getItem (3).userData.get());
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->value, 103);
}

TEST (GenericItemChooser, CurrentRowTextIsHighlightedUnlessCheckMarksShowTheSelection)
{
    GenericItemChooser chooser (ViewContext::program(), namedItems (5));
    chooser.setCurrentIndex (3);
    // The highlight comes from the current index and not only from the selected flag: row 3 is
    // painted unselected and is still blue.
    EXPECT_TRUE (rowTextIsBlue (chooser, 3, false));
    EXPECT_FALSE (rowTextIsBlue (chooser, 2, false));
    EXPECT_TRUE (rowTextIsBlue (chooser, 2, true));
    chooser.showCheckMarks = true;
    EXPECT_FALSE (rowTextIsBlue (chooser, 3, false));

    // Beyond the items nothing is drawn.
    juce::Image image (juce::Image::ARGB, 100, 42, true);
    {
        juce::Graphics g (image);
        chooser.paintListBoxItem (7, g, 100, 42, true);
    }
    EXPECT_FALSE (widgettest::anyPainted (image, image.getBounds()));
}

TEST (GenericItemChooser, SecondaryTextEndsAtTheRightMarginAndTheNameStopsShortOfIt)
{
    // The rightmost painted column of a row: the secondary text ends 8 pixels from the right
    // edge, or 26 with check marks; a long name is squeezed into the room left of it.
    auto rightmostPainted = [] (GenericItemChooser& chooser, int row, int W)
    {
        juce::Image image (juce::Image::ARGB, W, 42, true);
        {
            juce::Graphics g (image);
            chooser.paintListBoxItem (row, g, W, 42, false);
        }
        // Scans from the right and stops at the first column with a pixel above alpha 40, which
        // passes over the faint edges of letters. The result -1 stands for an empty row.
        for (int x = W - 1; x >= 0; --x)
            for (int y = 0; y < 42; ++y)
                if (image.getPixelAt (x, y).getAlpha() > 40)
                    return x;
        return -1;
    };
    juce::Array<GenericItemChooserItem> items;
    items.add (GenericItemChooserItem ({}, {}, nullptr, false, false, 0, "440 Hz"));
    items.add (GenericItemChooserItem ("A name far too long to fit beside its secondary text", {}, nullptr, false,
                                       false, 0, "440 Hz"));
    GenericItemChooser chooser (ViewContext::program(), items);
    const int W = 240;
    // With W = 240 the last painted column must be 229, 230 or 231: left of the margin at 232,
    // with up to 3 pixels to spare for the shape of the last letter.
    EXPECT_GE (rightmostPainted (chooser, 0, W), W - 8 - 3);
    EXPECT_LT (rightmostPainted (chooser, 0, W), W - 8);

    // A long name squeezed beside it still leaves the secondary text at the margin.
    EXPECT_LT (rightmostPainted (chooser, 1, W), W - 8);
    // Alone, a long name fills its box, which ends 10 pixels from the right edge.
    juce::Array<GenericItemChooserItem> nameOnly;
    nameOnly.add (GenericItemChooserItem ("A name far too long to fit in the row without squeezing"));
    GenericItemChooser squeezed (ViewContext::program(), nameOnly);
    EXPECT_LT (rightmostPainted (squeezed, 0, W), W - 10);
    EXPECT_GE (rightmostPainted (squeezed, 0, W), W - 10 - 4);

    chooser.showCheckMarks = true;
    // The margin grows to 26, so the columns allowed are now 211 to 213.
    EXPECT_LT (rightmostPainted (chooser, 0, W), W - 26);
    EXPECT_GE (rightmostPainted (chooser, 0, W), W - 26 - 3);
}

TEST (GenericItemChooser, ClicksReportEnabledRowsToListenersThenTheCallback)
{
    auto items = namedItems (6);
    items.getReference (2).disabled = true;
    GenericItemChooser chooser (ViewContext::program(), items);
    chooser.dismissOnChoice = false;
    Recorder recorder;
    chooser.addListener (&recorder);
    // Writing to the same list as the listener makes the order visible. The ident was not given
    // and is 0, hence "callback 4 0".
    chooser.onItemChosen = [&recorder] (GenericItemChooser* c, int index)
    {
        recorder.events.push_back ("callback " + std::to_string (index) + " " + std::to_string (c->getIdent()));
    };
    chooser.setSize (240, 6 * 42 + 4);
    TestWindow window (chooser);

    window.click (rowCentre (window, chooser, 4));
    pump (20);
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "listener 4", "callback 4 0" }));
    EXPECT_EQ (chooser.getCurrentIndex(), 4);
    EXPECT_FALSE (recorder.changed.empty());

    recorder.events.clear();
    window.click (rowCentre (window, chooser, 2));
    pump (20);
    EXPECT_TRUE (recorder.events.empty()) << "a disabled row was chosen";
    EXPECT_EQ (chooser.getCurrentIndex(), 4);

    // Return: nothing on a disabled row, the row otherwise.
    chooser.returnKeyPressed (2);
    EXPECT_TRUE (recorder.events.empty());
    // Selecting a row from code reports no choice; only the Return after it does, as the exact
    // list of two events shows.
    chooser.getListBox().selectRow (5);
    chooser.returnKeyPressed (5);
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "listener 5", "callback 5 0" }));
    EXPECT_EQ (chooser.getCurrentIndex(), 5);
    // The recorder is declared after the chooser and destroyed before it, so it must be taken off
    // the listeners first.
    chooser.removeListener (&recorder);
}

TEST (GenericItemChooser, KeptSelectionStaysAsLastSetWhileClicksAreReported)
{
    GenericItemChooser chooser (ViewContext::program(), namedItems (6), 0, true);
    chooser.dismissOnChoice = false;
    chooser.keepStoredSelection = true;
    juce::SparseSet<int> stored;
    // The end of a juce::Range is not included: rows 1 and 2 are stored.
    stored.addRange ({ 1, 3 });
    chooser.setSelectedRows (stored, true);
    Recorder recorder;
    chooser.addListener (&recorder);
    chooser.setSize (240, 6 * 42 + 4);
    TestWindow window (chooser);

    window.click (rowCentre (window, chooser, 4));
    pump (20);
    EXPECT_EQ (recorder.events, std::vector<std::string> { "listener 4" });
    juce::SparseSet<int> shown;
    chooser.getSelectedRows (shown);
    // The click on row 4 is reported but moves neither the selection nor the current index.
    EXPECT_EQ (shown, stored);
    EXPECT_EQ (chooser.getCurrentIndex(), -1);
    chooser.removeListener (&recorder);
}

TEST (GenericItemChooser, TheLauncherReportsTheChoiceAndClosesItsBox)
{
    juce::Component page;
    page.setSize (500, 600);
    TestWindow window (page);

    int chosen = -1;
    auto* box = GenericItemChooser::launchPopupChooser (ViewContext::program(), namedItems (5), { 200, 10, 100, 30 }, &window.getWindow(),
                                                        [&chosen] (GenericItemChooser*, int index) { chosen = index; }, 1);
    ASSERT_NE (box, nullptr);
    juce::Component::SafePointer<juce::CallOutBox> alive (box);
    zvtest::pumpUntil ([&] { return alive != nullptr && alive->isShowing(); });
    auto* chooser = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getCurrentIndex(), 1);

    window.click (rowCentre (window, *chooser, 3));
    zvtest::pumpUntil ([&] { return alive == nullptr; });   // the box goes asynchronously
    EXPECT_EQ (chosen, 3);
    EXPECT_EQ (alive, nullptr);
    EXPECT_EQ (findCallOut (window.getWindow()), nullptr);

    // The listener form: ident, listener and height limit.
    Recorder recorder;
    box = GenericItemChooser::launchPopupChooser (ViewContext::program(), namedItems (20), { 200, 10, 100, 30 }, &window.getWindow(), &recorder, 9, -1, 200);
    alive = box;
    zvtest::pumpUntil ([&] { return alive != nullptr && alive->isShowing(); });
    chooser = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getIdent(), 9);
    // Twenty rows would need 20 * 42 + 4 = 844, so the limit of 200 decides.
    EXPECT_EQ (chooser->getHeight(), 200);
    window.click (rowCentre (window, *chooser, 0));
    // Waiting also keeps the recorder in place until the chooser that reports to it has gone.
    zvtest::pumpUntil ([&] { return alive == nullptr; });
    EXPECT_EQ (recorder.events, std::vector<std::string> { "listener 0" });
    EXPECT_EQ (findCallOut (window.getWindow()), nullptr);
}

TEST (GetSafeDisplayArea, LeavesOutTheKeyboardInsetAndWhatLiesOffTheDisplay)
{
    auto& displays = juce::Desktop::getInstance().getDisplays();
    auto* main = displays.getPrimaryDisplay();
    ASSERT_NE (main, nullptr);
    const auto screen = main->userArea;

    juce::Component full;
    full.setBounds (screen);
    full.addToDesktop (0);
    full.setBounds (screen);
    EXPECT_EQ (getSafeDisplayArea (full), full.getLocalBounds());

    // JUCE hands out the display as const, and the change is seen by the whole process, so the old
    // insets must go back before the test ends.
    auto& display = const_cast<juce::Displays::Display&> (*main);
    const auto savedInsets = display.keyboardInsets;
    display.keyboardInsets = juce::BorderSize<int> (0, 0, 40, 0);
    EXPECT_EQ (getSafeDisplayArea (full), full.getLocalBounds().withTrimmedBottom (40));

    // A child: the part of it on the display, in its own coordinates.
    juce::Component child;
    child.setBounds (100, screen.getHeight() - 100, 200, 200);
    full.addChildComponent (child);
    // Of the child's 200 pixels, 100 lie below the display and the inset takes 40 more, which
    // leaves 60. The bounds decide and not the visibility, as addChildComponent does not show the
    // child.
    EXPECT_EQ (getSafeDisplayArea (child), juce::Rectangle<int> (0, 0, 200, 60));
    display.keyboardInsets = savedInsets;
    full.removeChildComponent (&child);
    full.removeFromDesktop();
}
