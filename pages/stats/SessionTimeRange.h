#pragma once

/** A span of practice time in wall-clock seconds since 1970. */
struct SessionTimeRange
{
    double start = 0.0;
    double end = 0.0;
};
