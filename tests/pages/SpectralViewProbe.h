#pragma once

// Where the spectrum view puts a frequency, and the peak its curve shows near one: shared by the
// view's tests and its end-to-end test.

#include "pages/analysis/SpectralView.h"

#include <cmath>

namespace spectralprobe
{

/** 0 ... 1 from the view's lowest to its highest frequency, on its log axis. */
inline float log2Span (const SpectralView& v, float hz)
{
    return (std::log2 (hz) - std::log2 (v.minFrequency)) / (std::log2 (v.maxFrequency) - std::log2 (v.minFrequency));
}

/** Where the axes put a frequency. */
inline float axisXOf (const SpectralView& v, float hz)   { return 10.5f + log2Span (v, hz) * (float) (v.getWidth() - 21); }

/** Where the curve puts a frequency, in the view's coordinates. */
inline float curveXOf (const SpectralView& v, float hz)  { return 8.0f + log2Span (v, hz) * (float) (v.getWidth() - 16); }

struct Peak
{
    int index = -1;
    float x = 0.0f, db = -1000.0f;   // x in the view's coordinates, the vertex between the points
};

/** The highest curve point within 8 pixels of a frequency, its vertex interpolated through
    its neighbours (the tone falls between two bins). */
inline Peak peakNear (const SpectralView& v, float hz)
{
    const float target = curveXOf (v, hz);
    Peak peak;

    for (int i = 1; i + 1 < v.getNumCurvePoints(); ++i)
    {
        const auto p = v.getCurvePoint (i);
        if (std::abs (8.0f + p.x - target) < 8.0f && p.y > peak.db)
            peak = { i, 8.0f + p.x, p.y };
    }

    if (peak.index < 0)
        return peak;

    const auto a = v.getCurvePoint (peak.index - 1), b = v.getCurvePoint (peak.index), c = v.getCurvePoint (peak.index + 1);
    const float d1 = (b.y - a.y) / (b.x - a.x), d2 = (c.y - b.y) / (c.x - b.x);
    const float curvature = (d2 - d1) / (c.x - a.x);

    if (curvature < 0.0f)
        peak.x = 8.0f + 0.5f * (a.x + b.x) - d1 / (2.0f * curvature);

    return peak;
}

} // namespace spectralprobe
