// The day ranges the statistics views ask by, and the duration text of their cards.

#include "StatsTestSupport.h"

#include "app/stats/DateRange.h"
#include "app/stats/StatsCountText.h"

#include <map>
#include <set>
#include <sstream>

using boost::gregorian::date;

// Each check covers one part of the type: the text form, the order used by sorted containers, and
// membership with both ends included.
TEST (DateRange, TextFormOrderAndMembership)
{
    const date march5 (2024, 3, 5);
    EXPECT_EQ (DateRange::day (march5).toString(), "5 Mar 2024");
    // The space after the last escape matters to the compiler too: a hex escape takes in every hex
    // digit that follows it, so a 31 directly behind it would become part of the escape.
    EXPECT_EQ (DateRange (date (2024, 3, 1), date (2024, 3, 31)).toString(), "1 Mar 2024 \xe2\x86\x92 31 Mar 2024");
    EXPECT_EQ (DateRange (date (2023, 12, 31), date (2024, 1, 1)).toString(), "31 Dec 2023 \xe2\x86\x92 1 Jan 2024");
    EXPECT_EQ (DateRange().toString(), "");

    std::ostringstream out;
    out << DateRange::day (date (2025, 11, 9));
    EXPECT_EQ (out.str(), "9 Nov 2025");

    // Ordered by the first day, then the last; a range without dates sorts after the dated ones.
    std::set<DateRange> ranges { DateRange(), DateRange (march5, date (2024, 3, 9)), DateRange::day (march5),
                                 DateRange::day (date (2024, 3, 4)), DateRange (march5, date (2024, 3, 9)) };
    // Five ranges go in, but 5 to 9 March is there twice. The set drops a value when neither it
    // nor its twin sorts before the other, so four stay.
    ASSERT_EQ (ranges.size(), 4u);
    auto it = ranges.begin();
    EXPECT_EQ (*it++, DateRange::day (date (2024, 3, 4)));
    EXPECT_EQ (*it++, DateRange::day (march5));
    EXPECT_EQ (*it++, DateRange (march5, date (2024, 3, 9)));
    EXPECT_FALSE (it->isValid());

    const DateRange week (march5, date (2024, 3, 11));
    EXPECT_TRUE (week.contains (march5));
    EXPECT_TRUE (week.contains (date (2024, 3, 11)));
    EXPECT_FALSE (week.contains (date (2024, 3, 12)));
    // Month and day alone would fit the week, so this fails if the year is left out of the
    // comparison.
    EXPECT_FALSE (week.contains (date (2023, 3, 7)));
    EXPECT_FALSE (DateRange().contains (march5));
    EXPECT_TRUE (DateRange::day (march5).isSingleDay());
    EXPECT_FALSE (week.isSingleDay());
    EXPECT_EQ (firstDayOfMonth (date (2024, 2, 29)), date (2024, 2, 1));
}

TEST (DateRange, TimeSpansFollowTheLocalCalendarAcrossDaylightSaving)
{
    const ScopedTimeZone zone ("Europe/Berlin");

    // 31 March 2024 has 23 hours in Berlin, 27 October 2024 has 25.
    struct Case { date first, last; double hours; };
    // The fortnight holds the short day, so it has 14 * 24 - 1 = 335 hours. Over the whole year
    // the short and the long day cancel out, leaving 366 * 24.
    const Case cases[] = {
        { date (2024, 3, 30), date (2024, 3, 30), 24 },
        { date (2024, 3, 31), date (2024, 3, 31), 23 },
        { date (2024, 10, 27), date (2024, 10, 27), 25 },
        { date (2024, 3, 25), date (2024, 4, 7), 14 * 24 - 1 },
        { date (2024, 1, 1), date (2024, 12, 31), 366 * 24 },
    };

    for (const auto& c : cases)
    {
        const auto [start, end] = DateRange (c.first, c.last).toTimeSpan();
        EXPECT_EQ (start, localTime ((int) c.first.year(), (int) c.first.month(), (int) c.first.day())) << DateRange::day (c.first);
        EXPECT_EQ ((end - start) / 3600.0, c.hours) << DateRange (c.first, c.last);

        // And back: the span names the same days (its end is the midnight after the last day).
        EXPECT_EQ (DateRange::fromTimeSpan (start, end - 1.0), DateRange (c.first, c.last));
    }

    EXPECT_EQ (DateRange().toTimeSpan(), std::make_pair (0.0, 0.0));
    // Both ends count here: an end exactly at midnight already belongs to 1 April, so one second
    // yields two days. That is why the loop above takes a second off the end.
    EXPECT_EQ (DateRange::fromTimeSpan (localTime (2024, 3, 31, 23, 59, 59), localTime (2024, 4, 1)),
               DateRange (date (2024, 3, 31), date (2024, 4, 1)));
}

TEST (StatsCountText, DurationsRoundToWholeSecondsBeforeTheyAreSplit)
{
    // Rounding comes first: 3599.6 becomes 3600 and reads "1h", where splitting first could give
    // 59m 60s. Parts that are zero are left out, and hours are the largest unit.
    const std::map<double, std::string> cases {
        { 3725.0, "1h 2m 5s" }, { 3600.0, "1h" }, { 3660.0, "1h 1m" }, { 3601.0, "1h 1s" }, { 3599.6, "1h" },
        { 60.0, "1m" }, { 59.6, "1m" }, { 59.4, "59s" }, { 90.4, "1m 30s" }, { 137.0, "2m 17s" }, { 0.5, "1s" },
        { 0.4, "0s" }, { 0.0, "0s" }, { -12.0, "0s" }, { 86400.0 * 400, "9600h" }, { 1.0e7, "2777h 46m 40s" },
    };

    for (const auto& [seconds, text] : cases)
        EXPECT_EQ (formatDuration (seconds), text) << seconds;

    // NaN stays out of the map because it compares false with everything, which breaks the
    // ordering of keys.
    EXPECT_EQ (formatDuration (std::numeric_limits<double>::quiet_NaN()), "0s");
    EXPECT_EQ (formatDuration (std::numeric_limits<double>::infinity()), "0s");
}
