/*
 * Saves and restores one meter-map entry and works out its beats per bar. The caller supplies the
 * tag, which lets the main and the poly meter map share the same code while their entries stay
 * distinguishable in the XML.
 */
#include "audio/metronome/MetronomeMeterMapInfo.h"

#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/XmlAttributeCodec.h"

namespace QuorAudio
{

int beatsPerBarForMeterCode (int meterCode)
{
    return RhythmVocabulary::meterCodeBeatCount (meterCode);
}

int MetronomeMeterMapInfo::getBeatsPerBar() const noexcept
{
    // With beatsonly set, a topcount of 7 gives 7 beats whatever the meter code says.
    return beatsonly ? topcount : beatsPerBarForMeterCode (meter);
}

std::unique_ptr<juce::XmlElement> MetronomeMeterMapInfo::writeToXml (const juce::String& tagName) const
{
    using C = XmlAttributeCodec;
    auto e = std::make_unique<juce::XmlElement> (tagName);
    C::writeInt (*e, "meter", meter);
    C::writeInt (*e, "subdiv", subdiv);
    // Three masks are written at 32 and at 64 bits, under separate names that readFromXml hands to
    // readSplitMask as pairs; voiceaccentmask has a single 64-bit form.
    C::writeMask32 (*e, "beatmask", beatmask);
    C::writeMask32 (*e, "voicemask", voicemask);
    C::writeMask32 (*e, "accentmask", accentmask);
    C::writeMask64 (*e, "beatmask64", beatmask);
    C::writeMask64 (*e, "voicemask64", voicemask);
    C::writeMask64 (*e, "accentmask64", accentmask);
    C::writeMask64 (*e, "voiceaccentmask", voiceaccentmask);
    C::writeInt (*e, "barcount", barcount);
    C::writeBool (*e, "beatsonly", beatsonly);
    C::writeInt (*e, "topcount", topcount);
    C::writeInt (*e, "notebase", notebase);
    C::writeDouble (*e, "beatscale", beatscale);
    C::writeDouble (*e, "bardur", bardur);

    C::writeVoiceElements (*e, voiceValues);

    return e;
}

bool MetronomeMeterMapInfo::readFromXml (const juce::XmlElement& e, const juce::String& tagName)
{
    // Refusing before any assignment lets a caller try the same object with a second tag, as
    // MetronomePreset::readMapChildren does.
    if (! e.hasTagName (tagName))
        return false;

    using C = XmlAttributeCodec;
    meter = C::readInt (e, "meter", meter);
    subdiv = C::readInt (e, "subdiv", subdiv);
    beatmask = C::readSplitMask (e, "beatmask", "beatmask64", beatmask);
    voicemask = C::readSplitMask (e, "voicemask", "voicemask64", voicemask);
    accentmask = C::readSplitMask (e, "accentmask", "accentmask64", accentmask);
    voiceaccentmask = C::readMask64 (e, "voiceaccentmask", voiceaccentmask);
    barcount = C::readInt (e, "barcount", barcount);
    beatsonly = C::readBool (e, "beatsonly", beatsonly);
    // Held at 1 or more, so a beats-only bar read from a file cannot be empty: a stored 0 or -3
    // becomes 1. The bar count has no such limit, so code that walks the map must cope with
    // entries of 0 bars.
    topcount = juce::jmax (1, C::readInt (e, "topcount", topcount));
    notebase = C::readInt (e, "notebase", notebase);
    beatscale = C::readDouble (e, "beatscale", beatscale);
    bardur = C::readDouble (e, "bardur", bardur);

    C::readVoiceElements (e, voiceValues);

    return true;
}

} // namespace QuorAudio
