#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The decimal count, a blank and the word, with "s" appended unless the count is exactly 1.
    The word is used as given (the pages pass untranslated English units). */
juce::String formatCountPlural (int count, const juce::String& word);

/** The decimal count, a blank, then singular when the count is exactly 1, else plural. */
juce::String formatCount (int count, const juce::String& singular, const juce::String& plural);

/** A practice duration as the statistics cards and the session page show it: rounded to
    whole seconds first, then whole hours, minutes and seconds with the suffixes "h", "m" and
    "s", leaving out the parts that are 0: 3725 s reads "1h 2m 5s", 3600 s "1h", 3660 s
    "1h 1m", 59.6 s "1m". Nothing (or less) reads "0s"; a time that is not finite reads as 0. */
std::string formatDuration (double seconds);
