/*
 * Converts between times and inclusive ranges of local days, with StatsCalendar supplying dates
 * and midnights, and gives ranges their text and order. Conversion to times and to text tests
 * isValid before taking a date apart; the comparisons need no such test because they use day
 * numbers alone.
 */
#include "app/stats/DateRange.h"
#include "app/stats/StatsCalendar.h"

#include <ostream>

namespace
{
    std::uint32_t dayNumber (const boost::gregorian::date& d) noexcept
    {
        // Special values carry their own (large) numbers: unsigned, they sort after dates.
        return (std::uint32_t) d.day_number();
    }

    std::string dayText (const boost::gregorian::date& d)
    {
        static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
        return std::to_string ((int) d.day()) + " " + months[(int) d.month() - 1] + " " + std::to_string ((int) d.year());
    }
}

// The ends are not swapped: start must not fall on a later day than end, or contains is false for
// every day.
DateRange DateRange::fromTimeSpan (double start, double end)
{
    return { StatsCalendar::localDate (start), StatsCalendar::localDate (end) };
}

bool DateRange::contains (boost::gregorian::date d) const
{
    return isValid() && ! d.is_special() && first <= d && d <= last;
}

std::pair<double, double> DateRange::toTimeSpan() const
{
    // midnightOf needs a real year, month and day, which a special end lacks.
    if (! isValid())
        return { 0.0, 0.0 };

    // Each end through the calendar: the two midnights may lie in different UTC offsets.
    return { StatsCalendar::midnightOf (first), StatsCalendar::midnightOf (last + boost::gregorian::days (1)) };
}

std::string DateRange::toString() const
{
    if (! isValid())
        return {};

    auto text = dayText (first);

    if (last != first)
        text += " \xe2\x86\x92 " + dayText (last);   // " → "

    return text;
}

bool DateRange::operator< (const DateRange& other) const noexcept
{
    // The last day only breaks ties: 1 to 31 March sorts before 2 to 3 March.
    if (dayNumber (first) != dayNumber (other.first))
        return dayNumber (first) < dayNumber (other.first);

    return dayNumber (last) < dayNumber (other.last);
}

bool DateRange::operator== (const DateRange& other) const noexcept
{
    return dayNumber (first) == dayNumber (other.first) && dayNumber (last) == dayNumber (other.last);
}

std::ostream& operator<< (std::ostream& out, const DateRange& range)
{
    return out << range.toString();
}

boost::gregorian::date firstDayOfMonth (boost::gregorian::date d)
{
    return { d.year(), d.month(), 1 };
}
