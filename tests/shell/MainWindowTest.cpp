/*
 * Checks two pieces of the shell without starting the application: the arithmetic that fits a
 * saved window rectangle to the screen area, and the walk from a component up to its enclosing
 * page.
 */
#include "shell/MainWindow.h"
#include "pages/ZorventaTunerPage.h"
#include "pages/tuner/TunerPage.h"

#include "ShellTestSupport.h"

TEST (MainWindowPlacement, SavedBoundsAreFittedToTheUserArea)
{
    const juce::Rectangle<int> area (0, 0, 1920, 1040);

    struct Case { juce::Rectangle<int> saved, expected; const char* what; };
    // In the first case height limits the scale: 1040 / 1500 = 0.693, so the width becomes 2000 x
    // 0.693 = 1387 and x is (1920 - 1387) / 2, rounded to 267.
    const Case cases[] = {
        { { 0, 0, 2000, 1500 },   { 267, 0, 1387, 1040 },  "too large: scaled with its proportions, centred" },
        { { 1620, 100, 400, 600 }, { 1520, 100, 400, 600 }, "100 px beyond the right edge: moved left" },
        { { 100, 700, 400, 600 },  { 100, 440, 400, 600 },  "beyond the bottom: moved up" },
        { { -50, 10, 400, 600 },   { -50, 10, 400, 600 },   "beyond the left edge: kept" },
        { { 200, 100, 400, 600 },  { 200, 100, 400, 600 },  "inside: kept" },
    };

    for (auto& c : cases)
        EXPECT_EQ (ZorventaTunerApplication::MainWindow::fitToUserArea (c.saved, area), c.expected) << c.what;
}

TEST (PageLookup, ComponentsFindTheirEnclosingPage)
{
    shelltest::initialiseGui();

    TunerPage page (ViewContext::program(), true);
    // Declared after the page, so these are destroyed before it; addChildComponent takes no
    // ownership of them.
    juce::Component inner, innermost, loose;
    page.addChildComponent (inner);
    inner.addChildComponent (innermost);

    EXPECT_EQ (findParentZorventaTunerPage (&innermost), &page);
    EXPECT_EQ (findParentZorventaTunerPageComponent (&innermost), &page);
    // The search includes the component it starts from.
    EXPECT_EQ (findParentZorventaTunerPage (&page), &page);
    EXPECT_EQ (findParentZorventaTunerPage (&loose), nullptr);
    EXPECT_EQ (findParentZorventaTunerPage (nullptr), nullptr);
    EXPECT_FALSE (page.isMainComponent);
    EXPECT_FALSE (isMobileLayoutMode (ViewContext::program()));
}
