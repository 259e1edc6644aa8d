/*
 * Fills a key and scale choice from its XML element, taking over the attributes that are present
 * and leaving the fields of missing ones, and of any other element, as they were.
 */
#include "audio/sound/synth/KeyScaleSlot.h"
#include "audio/pitch/SafeNumber.h"

bool KeyScaleSlot::readFromXml (const juce::XmlElement& e)
{
    if (! e.hasTagName ("KeyScaleSlot"))
        return true;

    used = e.getBoolAttribute ("used", used);
    root_note = (float) QuorAudio::SafeNumber::attribute (e, "root_note", root_note);
    note_range = (float) QuorAudio::SafeNumber::attribute (e, "note_range", note_range);

    if (e.hasAttribute ("name"))
        name = e.getStringAttribute ("name").toStdString();

    if (e.hasAttribute ("scalename"))
        scalename = e.getStringAttribute ("scalename").toStdString();

    return true;
}
