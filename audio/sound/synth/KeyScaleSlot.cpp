#include "audio/sound/synth/KeyScaleSlot.h"

bool KeyScaleSlot::readFromXml (const juce::XmlElement& e)
{
    if (! e.hasTagName ("KeyScaleSlot"))
        return true;

    used = e.getBoolAttribute ("used", used);
    root_note = (float) e.getDoubleAttribute ("root_note", root_note);
    note_range = (float) e.getDoubleAttribute ("note_range", note_range);

    if (e.hasAttribute ("name"))
        name = e.getStringAttribute ("name").toStdString();

    if (e.hasAttribute ("scalename"))
        scalename = e.getStringAttribute ("scalename").toStdString();

    return true;
}
