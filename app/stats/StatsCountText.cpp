#include "app/stats/StatsCountText.h"

juce::String formatCountPlural (int count, const juce::String& word)
{
    return juce::String (count) + " " + word + (count == 1 ? "" : "s");
}

juce::String formatCount (int count, const juce::String& singular, const juce::String& plural)
{
    return juce::String (count) + " " + (count == 1 ? singular : plural);
}
