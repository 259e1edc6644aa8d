#pragma once

// The session page's gallery family: the stores its pictures read (SessionPageStoreShots.cpp)
// and the page built over them in one state, loaded before it is painted (SessionPageGallery.cpp).

#include "Gallery.h"

#include "app/stats/StatsManager.h"

#include <cstdint>

namespace sessionpage
{

/** A small store of its own: one session on a fixed morning with known notes and a timed
    event in it that has a name and notes, so that the pictures read the same every run. */
struct MorningStore
{
    static constexpr double sessionLength = 1500.0;

    StatsManager& store;
    double sessionStart;       ///< 2025-06-14 10:00 local
    std::int64_t eventId;      ///< 10:05 to 10:20, "Scales in thirds"
};

/** The morning store, written once per process into a scratch folder. */
const MorningStore& morningStore();

/** A store over the generated heavy year (its copy for the daily sums), opened once. */
StatsManager& heavyYearStore();

} // namespace sessionpage
