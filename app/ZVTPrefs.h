#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The small record of device-independent preferences kept in AppState and stored on its own as
    ".qxprefs" (root element "ZorventaPrefs"). The field names are the attribute names.
*/
class ZVTPrefs
{
public:
    ZVTPrefs() = default;
    virtual ~ZVTPrefs() = default;

    ZVTPrefs (const ZVTPrefs&) = default;
    ZVTPrefs& operator= (const ZVTPrefs&) = default;

    static constexpr const char* tagName = "ZorventaPrefs";

    /** The element "ZorventaPrefs" holding every field as an attribute, in declaration order.
        The caller owns it.
    */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads the attributes, each missing one keeping the value held.
        `opengl_bug_mitigation_new` is written but never read back, so every run starts in the
        safe drawing mode.
        @returns false, with nothing changed, when the element is not "ZorventaPrefs".
    */
    bool readFromXml (const juce::XmlElement& element);

    /** The widest bend range kept, in semitones either way: what a MIDI bend-range message can
        carry. Wider values are limited to it on reading and setting, so the range stays a number
        the engine and the message thread convert without overflowing. */
    static constexpr int maxBendRange = 127;

    bool auto_hide_instrument_chooser = true;
    bool auto_hide_scale_chooser = false;
    bool enable_jack_midi = true;
    int midi_bendrange = 2;                 ///< pitch-bend range of the synthesiser, semitones
    double last_check_time = 0.0;
    bool keep_current_scale = false;
    bool opengl_bug_mitigation_new = true;  ///< safe drawing mode of the analysis tab
    bool opengl_bug_mitigation_haveset = false;
};
