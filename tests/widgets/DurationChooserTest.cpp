/*
 * Sets and clicks a chooser made of three lists, for hours, minutes and seconds, in which the
 * number of a row is its value. A duration set from code must show in the lists without a report,
 * while a click that changes a row must report the sum of all three. Less than one second is
 * raised to one in both cases.
 */
#include "WidgetTestSupport.h"

#include "widgets/DurationChooser.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
struct Fixture
{
    Fixture()
    {
        chooser.setSize (360, 260);
        chooser.onDurationChanged = [this] (double s) { reported.push_back (s); };
        window = std::make_unique<TestWindow> (chooser);
    }

    void clickRow (juce::ListBox& list, int row)
    {
        // A row out of view has no place to click, so the list is scrolled before the row's
        // position is asked for.
        list.scrollToEnsureRowIsOnscreen (row);
        pump (10);
        const auto area = list.getRowPosition (row, true);
        window->click (window->getWindow().getLocalPoint (&list, area.getCentre()).toFloat());
        pump (20);
    }

    DurationChooser chooser;
    std::vector<double> reported;
    // Declared last and so destroyed first, while the chooser it shows still exists.
    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST (DurationChooser, ShowsADurationAsHoursMinutesAndSecondsAndNeverLessThanOne)
{
    DurationChooser chooser;
    bool called = false;
    chooser.onDurationChanged = [&called] (double) { called = true; };
    struct Case { double seconds; int h, m, s; };
    for (auto c : { Case { 3725.0, 1, 2, 5 }, Case { 59.9, 0, 0, 59 }, Case { 0.2, 0, 0, 1 }, Case { -5.0, 0, 0, 1 },
                    Case { 86399.0, 23, 59, 59 } })
    {
        chooser.setDuration (c.seconds);
        EXPECT_EQ (chooser.getHoursList().getSelectedRow(), c.h) << c.seconds;
        EXPECT_EQ (chooser.getMinutesList().getSelectedRow(), c.m) << c.seconds;
        EXPECT_EQ (chooser.getSecondsList().getSelectedRow(), c.s) << c.seconds;
    }
    EXPECT_FALSE (called) << "a duration set from outside was reported";

    // 30 hours cannot be shown: the hour list keeps its row.
    chooser.setDuration (30 * 3600.0);
    // The 23 is left from the last case above; 30 hours does not wrap round to 6.
    EXPECT_EQ (chooser.getHoursList().getSelectedRow(), 23);
}

TEST (DurationChooser, ClicksReportTheWholeDurationOnceAndZeroBecomesOneSecond)
{
    Fixture f;
    f.chooser.setDuration (3600 + 30);
    f.clickRow (f.chooser.getMinutesList(), 10);
    ASSERT_EQ (f.reported.size(), 1u);
    EXPECT_DOUBLE_EQ (f.reported.back(), 4230.0);

    // The same row again reports nothing.
    f.clickRow (f.chooser.getMinutesList(), 10);
    EXPECT_EQ (f.reported.size(), 1u);

    f.clickRow (f.chooser.getHoursList(), 0);
    f.clickRow (f.chooser.getMinutesList(), 0);
    f.clickRow (f.chooser.getSecondsList(), 0);
    // The three clicks pass 630 and 30 and end at 0, which becomes 1. Moving the seconds list to
    // row 1 adds no fifth report.
    ASSERT_EQ (f.reported.size(), 4u);
    EXPECT_DOUBLE_EQ (f.reported.back(), 1.0);
    EXPECT_EQ (f.chooser.getSecondsList().getSelectedRow(), 1);
}
