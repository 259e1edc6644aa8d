#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <iosfwd>
#include <string>
#include <utility>

/** A closed range of local calendar days: the key by which the statistics views ask for
    their figures. A default range has both ends not-a-date-time and means no range.

    Days are local: their midnights come from the calendar of the time zone in force when a
    function runs, so a day of a daylight-saving change is 23 or 25 hours long.
*/
struct DateRange
{
    boost::gregorian::date first;   ///< first day, inclusive
    boost::gregorian::date last;    ///< last day, inclusive

    DateRange() = default;
    DateRange (boost::gregorian::date firstDay, boost::gregorian::date lastDay) : first (firstDay), last (lastDay) {}

    /** The range of one day. */
    static DateRange day (boost::gregorian::date d)  { return { d, d }; }

    /** The local days that hold the two times (seconds since 1970). */
    static DateRange fromTimeSpan (double start, double end);

    /** Both ends are dates. */
    bool isValid() const noexcept            { return ! first.is_special() && ! last.is_special(); }
    bool contains (boost::gregorian::date d) const;
    bool isSingleDay() const                 { return last == first; }

    /** The local midnight that begins the first day and the one that ends the last (the
        beginning of the day after it), in seconds since 1970; (0, 0) without a range. */
    std::pair<double, double> toTimeSpan() const;

    /** "5 Mar 2024", or "1 Mar 2024 → 31 Mar 2024" when the ends differ; English month
        names, never translated; empty without a range. */
    std::string toString() const;

    /** Ordered by the first day, then the last, as unsigned day numbers (so ranges without
        dates sort after every dated one, and compare equal among themselves). */
    bool operator< (const DateRange& other) const noexcept;
    bool operator== (const DateRange& other) const noexcept;
    bool operator!= (const DateRange& other) const noexcept  { return ! (*this == other); }
};

/** Writes DateRange::toString. */
std::ostream& operator<< (std::ostream& out, const DateRange& range);

/** The first day of the date's month. */
boost::gregorian::date firstDayOfMonth (boost::gregorian::date d);
