/*
 * Keeps the streak and best-week values of streakValues between runs as attributes of a single XML
 * element. Saving builds the element and passes its text on to replace the file; loading parses
 * the file, checks the tag and then fills the fields one by one. The attribute names tie both
 * directions together, so a name changed on one side only is no longer found by the other. Neither
 * direction takes a lock itself.
 */
#include "app/stats/StatsManager.h"

#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"
#include "audio/pitch/SafeNumber.h"

std::unique_ptr<juce::XmlElement> StatsManager::createStatsPrefsXml() const
{
    auto element = std::make_unique<juce::XmlElement> ("StatsManager");
    element->setAttribute ("longest_streak_start", streakValues.longest_streak_start);
    element->setAttribute ("longest_streak_end", streakValues.longest_streak_end);
    element->setAttribute ("longest_streak_days", streakValues.longest_streak_days);
    element->setAttribute ("last_checked_streakstart", streakValues.last_checked_streakstart);
    element->setAttribute ("current_streakstart", streakValues.current_streakstart);
    element->setAttribute ("last_checked_bestweekstart", streakValues.last_checked_bestweekstart);
    element->setAttribute ("bestweek_start", streakValues.bestweek_start);
    element->setAttribute ("bestweek_duration", streakValues.bestweek_duration);
    return element;
}

bool StatsManager::saveStatsPrefs (const std::string& path) const
{
    // With no path there is nothing to write, and that counts as success, while loadStatsPrefs
    // answers false for the same empty path.
    if (path.empty())
        return true;

    // The framework's default text form: declaration, CRLF line ends, lines wrapped at 60.
    return QuorAudio::replaceFileWithText (juce::File (path), createStatsPrefsXml()->toString());
}

bool StatsManager::loadStatsPrefs (const std::string& path)
{
    const juce::File file (path);

    if (path.empty() || ! file.existsAsFile())
        return false;

    const auto element = QuorAudio::SafeXml::parseFile (file);
    return element != nullptr && readStatsPrefsXml (*element);
}

bool StatsManager::readStatsPrefsXml (const juce::XmlElement& element)
{
    // A foreign root element is turned down before any field is touched, so streakValues stays as
    // it was.
    if (element.getTagName() != "StatsManager")
        return false;

    auto& v = streakValues;
    v.longest_streak_start = QuorAudio::SafeNumber::attribute (element, "longest_streak_start", v.longest_streak_start);
    v.longest_streak_end = QuorAudio::SafeNumber::attribute (element, "longest_streak_end", v.longest_streak_end);
    // The current value is also the fallback: without this attribute the field keeps what it held
    // before loading.
    v.longest_streak_days = element.getIntAttribute ("longest_streak_days", v.longest_streak_days);
    v.last_checked_streakstart = QuorAudio::SafeNumber::attribute (element, "last_checked_streakstart", v.last_checked_streakstart);
    v.current_streakstart = QuorAudio::SafeNumber::attribute (element, "current_streakstart", v.current_streakstart);
    v.last_checked_bestweekstart = QuorAudio::SafeNumber::attribute (element, "last_checked_bestweekstart", v.last_checked_bestweekstart);
    v.bestweek_start = QuorAudio::SafeNumber::attribute (element, "bestweek_start", v.bestweek_start);
    v.bestweek_duration = QuorAudio::SafeNumber::attribute (element, "bestweek_duration", v.bestweek_duration);
    return true;
}
