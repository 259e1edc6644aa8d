#include "app/ZVTPrefs.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeNumber.h"

std::unique_ptr<juce::XmlElement> ZVTPrefs::writeToXml() const
{
    auto e = std::make_unique<juce::XmlElement> (tagName);
    e->setAttribute ("auto_hide_instrument_chooser", auto_hide_instrument_chooser ? 1 : 0);
    e->setAttribute ("auto_hide_scale_chooser", auto_hide_scale_chooser ? 1 : 0);
    e->setAttribute ("enable_jack_midi", enable_jack_midi ? 1 : 0);
    e->setAttribute ("midi_bendrange", midi_bendrange);
    e->setAttribute ("last_check_time", last_check_time);
    e->setAttribute ("keep_current_scale", keep_current_scale ? 1 : 0);
    e->setAttribute ("opengl_bug_mitigation_new", opengl_bug_mitigation_new ? 1 : 0);
    e->setAttribute ("opengl_bug_mitigation_haveset", opengl_bug_mitigation_haveset ? 1 : 0);
    return e;
}

namespace
{
// Read as the C library reads a decimal number (saturating, not wrapping), then limited.
int readBendRange (const juce::XmlElement& e, int fallback)
{
    if (! e.hasAttribute ("midi_bendrange"))
        return fallback;

    const auto value = QuorAudio::parseLeadingInt (e.getStringAttribute ("midi_bendrange"));
    return juce::jlimit (-ZVTPrefs::maxBendRange, ZVTPrefs::maxBendRange, value);
}
} // namespace

bool ZVTPrefs::readFromXml (const juce::XmlElement& e)
{
    if (e.getTagName() != tagName)
        return false;

    auto_hide_instrument_chooser = e.getBoolAttribute ("auto_hide_instrument_chooser", auto_hide_instrument_chooser);
    auto_hide_scale_chooser = e.getBoolAttribute ("auto_hide_scale_chooser", auto_hide_scale_chooser);
    enable_jack_midi = e.getBoolAttribute ("enable_jack_midi", enable_jack_midi);
    midi_bendrange = readBendRange (e, midi_bendrange);
    last_check_time = QuorAudio::SafeNumber::attribute (e, "last_check_time", last_check_time);
    keep_current_scale = e.getBoolAttribute ("keep_current_scale", keep_current_scale);
    opengl_bug_mitigation_haveset = e.getBoolAttribute ("opengl_bug_mitigation_haveset", opengl_bug_mitigation_haveset);
    return true;
}
