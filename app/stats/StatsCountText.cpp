/*
 * Joins numbers with their units to make display text for counts and durations.
 */
#include "app/stats/StatsCountText.h"

#include <algorithm>
#include <cmath>

juce::String formatCountPlural (int count, const juce::String& word)
{
    return juce::String (count) + " " + word + (count == 1 ? "" : "s");
}

juce::String formatCount (int count, const juce::String& singular, const juce::String& plural)
{
    return juce::String (count) + " " + (count == 1 ? singular : plural);
}

std::string formatDuration (double seconds)
{
    // Anything from 0.5 s up rounds to at least 1, so past this test some part is non-zero and the
    // text is never empty.
    if (! std::isfinite (seconds) || seconds < 0.5)
        return "0s";

    // Whole seconds first, so that 59.6 s is one minute and not "60s".
    const auto total = (long long) std::llround (std::min (seconds, 1.0e15));
    const long long parts[] = { total / 3600, (total % 3600) / 60, total % 60 };
    const char* const suffixes[] = { "h", "m", "s" };
    std::string text;

    for (int i = 0; i < 3; ++i)
    {
        if (parts[i] == 0)
            continue;

        // A blank goes only between parts written: 3605 s gives "1h 5s".
        if (! text.empty())
            text += ' ';

        text += std::to_string (parts[i]) + suffixes[i];
    }

    return text;
}
