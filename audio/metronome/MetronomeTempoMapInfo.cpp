/*
 * Converts one tempo map entry to an XML element and back, with one attribute per field. Both
 * directions go through XmlAttributeCodec under the same attribute names, so a name changed in one
 * method must change in the other too. Reading fills the entry in place and reports whether the
 * element was of the right kind.
 */
#include "audio/metronome/MetronomeTempoMapInfo.h"

#include "audio/metronome/XmlAttributeCodec.h"

namespace QuorAudio
{

std::unique_ptr<juce::XmlElement> MetronomeTempoMapInfo::writeToXml() const
{
    using C = XmlAttributeCodec;
    auto e = std::make_unique<juce::XmlElement> (tagName);
    C::writeDouble (*e, "tempo", tempo);
    C::writeDouble (*e, "starting_tempo", starting_tempo);
    C::writeDouble (*e, "tempo_adj", tempo_adj);
    C::writeInt (*e, "tempo_style", tempo_style);
    C::writeInt (*e, "transition", transition);
    C::writeInt (*e, "transition_anchor", transition_anchor);
    C::writeInt (*e, "transition_len", transition_len);
    C::writeInt (*e, "transition_start", transition_start);
    C::writeInt (*e, "transition_end_bar", transition_end_bar);
    C::writeInt (*e, "transition_end_beat", transition_end_beat);
    return e;
}

bool MetronomeTempoMapInfo::readFromXml (const juce::XmlElement& e)
{
    // Tested before any field is assigned, so a rejected element leaves the entry as it was.
    if (! e.hasTagName (tagName))
        return false;

    using C = XmlAttributeCodec;
    tempo = C::readDouble (e, "tempo", tempo);
    starting_tempo = C::readDouble (e, "starting_tempo", starting_tempo);
    tempo_adj = C::readDouble (e, "tempo_adj", tempo_adj);
    // Read ahead of tempo_style, because an entry without that attribute derives its style from
    // this value: 3 gives style 2, 1 gives style 1.
    transition = C::readInt (e, "transition", transition);

    // Old files have no style: their transitions 3 and 4 were the relative kinds.
    if (e.hasAttribute ("tempo_style"))
        tempo_style = C::readInt (e, "tempo_style", tempo_style);
    else
        tempo_style = (transition == 3 || transition == 4) ? 2 : 1;

    transition_anchor = C::readInt (e, "transition_anchor", transition_anchor);
    transition_len = C::readInt (e, "transition_len", transition_len);
    transition_start = C::readInt (e, "transition_start", transition_start);
    transition_end_bar = C::readInt (e, "transition_end_bar", transition_end_bar);
    transition_end_beat = C::readInt (e, "transition_end_beat", transition_end_beat);
    return true;
}

} // namespace QuorAudio
