/*
 * Saves the count-in settings as one XML element and restores them from it. Scalar fields and
 * masks become attributes, while the spoken-count codes go through the codec's voice elements.
 * Both methods have to use the same attribute names, because a name changed on one side alone
 * would no longer be found by the other.
 */
#include "audio/metronome/MetronomeCountIn.h"

#include "audio/metronome/XmlAttributeCodec.h"

namespace QuorAudio
{

std::unique_ptr<juce::XmlElement> MetronomeCountIn::writeToXml() const
{
    using C = XmlAttributeCodec;
    auto e = std::make_unique<juce::XmlElement> (tagName);
    C::writeInt (*e, "meter", meter);
    C::writeInt (*e, "subdiv", subdiv);
    C::writeMask32 (*e, "beatmask", beatmask);
    C::writeMask32 (*e, "voicemask", voicemask);
    // These two masks are written at both widths under two names; readSplitMask is given both
    // names to restore them.
    C::writeMask64 (*e, "beatmask64", beatmask);
    C::writeMask64 (*e, "voicemask64", voicemask);
    C::writeMask64 (*e, "voiceaccentmask", voiceaccentmask);
    C::writeMask64 (*e, "accentmask", accentmask);   // the whole mask: there is no "accentmask64"
    C::writeInt (*e, "barcount", barcount);
    C::writeInt (*e, "beatcount", beatcount);
    C::writeInt (*e, "eighthcount", eighthcount);
    C::writeInt (*e, "unit", unit);
    C::writeBool (*e, "use_subdiv", use_subdiv);
    C::writeString (*e, "sampleset_name", sampleset_name);
    C::writeString (*e, "word_sampleset_name", word_sampleset_name);
    C::writeBool (*e, "allow_accent", allow_accent);
    C::writeBool (*e, "use_barcount", use_barcount);
    C::writeBool (*e, "force_beat_quarter", force_beat_quarter);

    C::writeVoiceElements (*e, voiceValues);

    return e;
}

bool MetronomeCountIn::readFromXml (const juce::XmlElement& e)
{
    // The tag is tested before any assignment, so a foreign element leaves the count-in unchanged.
    if (! e.hasTagName (tagName))
        return false;

    using C = XmlAttributeCodec;
    // Each read passes the field's current value as the fallback, so reading into a fresh object
    // falls back on the defaults of the class.
    meter = C::readInt (e, "meter", meter);
    subdiv = C::readInt (e, "subdiv", subdiv);
    beatmask = C::readSplitMask (e, "beatmask", "beatmask64", beatmask);
    voicemask = C::readSplitMask (e, "voicemask", "voicemask64", voicemask);
    // This mask and accentmask exist under one name only, so they take the plain 64-bit read.
    voiceaccentmask = C::readMask64 (e, "voiceaccentmask", voiceaccentmask);
    accentmask = C::readMask64 (e, "accentmask", accentmask);
    barcount = C::readInt (e, "barcount", barcount);
    beatcount = C::readInt (e, "beatcount", beatcount);
    eighthcount = C::readInt (e, "eighthcount", eighthcount);
    unit = C::readInt (e, "unit", unit);
    use_subdiv = C::readBool (e, "use_subdiv", use_subdiv);
    sampleset_name = C::readString (e, "sampleset_name", sampleset_name);
    word_sampleset_name = C::readString (e, "word_sampleset_name", word_sampleset_name);
    allow_accent = C::readBool (e, "allow_accent", allow_accent);
    use_barcount = C::readBool (e, "use_barcount", use_barcount);
    force_beat_quarter = C::readBool (e, "force_beat_quarter", force_beat_quarter);

    C::readVoiceElements (e, voiceValues);

    return true;
}

} // namespace QuorAudio
