#pragma once

#include <juce_core/juce_core.h>

/** The decimal count, a blank and the word, with "s" appended unless the count is exactly 1.
    The word is used as given (the pages pass untranslated English units). */
juce::String formatCountPlural (int count, const juce::String& word);

/** The decimal count, a blank, then singular when the count is exactly 1, else plural. */
juce::String formatCount (int count, const juce::String& singular, const juce::String& plural);
