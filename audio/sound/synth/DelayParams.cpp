#include "audio/sound/synth/DelayParams.h"
#include "audio/sound/samples/FiniteFloat.h"
#include "audio/pitch/SafeNumber.h"

namespace
{
    void writeFloat (juce::XmlElement& e, const char* name, float value) { e.setAttribute (name, (double) value); }

    /** Text for no finite float ("nan", "inf", a value too large) reads as 0, like other non-numbers. */
    float readFloat (const juce::XmlElement& e, const char* name, float current)
    {
        const double v = QuorAudio::SafeNumber::attribute (e, name, current);
        return QuorAudio::fitsFiniteFloat (v) ? (float) v : 0.0f;
    }
}

std::unique_ptr<juce::XmlElement> DelayParams::writeToXml() const
{
    auto e = std::make_unique<juce::XmlElement> ("DelayParams");
    e->setAttribute ("active", active ? 1 : 0);
    e->setAttribute ("tempoSync", tempoSync ? 1 : 0);
    e->setAttribute ("pingpong", pingpong ? 1 : 0);
    e->setAttribute ("sixteenths", sixteenths);
    writeFloat (*e, "dry", dry);
    writeFloat (*e, "wet", wet);
    writeFloat (*e, "feedback", feedback);
    writeFloat (*e, "delayTime", delayTime);
    writeFloat (*e, "inputGain", inputGain);
    return e;
}

bool DelayParams::readFromXml (const juce::XmlElement& e)
{
    if (! e.hasTagName ("DelayParams"))
        return false;

    active = e.getBoolAttribute ("active", false);
    tempoSync = e.getBoolAttribute ("tempoSync", false);
    pingpong = e.getBoolAttribute ("pingpong", false);
    sixteenths = e.getIntAttribute ("sixteenths", sixteenths);
    dry = readFloat (e, "dry", dry);
    wet = readFloat (e, "wet", wet);
    feedback = readFloat (e, "feedback", feedback);
    delayTime = readFloat (e, "delayTime", delayTime);
    inputGain = readFloat (e, "inputGain", inputGain);
    return true;
}
