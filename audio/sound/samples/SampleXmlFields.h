#pragma once

#include "audio/sound/samples/FiniteFloat.h"
#include "audio/pitch/SafeNumber.h"

#include <juce_core/juce_core.h>

#include <string>

namespace QuorAudio
{

/** Field readers shared by the sample records and the sample-set info: an attribute that is
    missing keeps the field's value. */
namespace SampleXmlFields
{
    inline void readText (const juce::XmlElement& e, const char* name, std::string& field)
    {
        if (e.hasAttribute (name))
            field = e.getStringAttribute (name).toStdString();
    }

    /** A number that is no finite float (an infinity, NaN or beyond the float range) is not
        taken: the users of these fields (pitch, gains, pans, velocity windows, layout sizes)
        would turn it into NaN audio or NaN cells. */
    inline void readFloat (const juce::XmlElement& e, const char* name, float& field)
    {
        const double value = QuorAudio::SafeNumber::attribute (e, name, (double) field);
        if (fitsFiniteFloat (value))
            field = (float) value;
    }
} // namespace SampleXmlFields

} // namespace QuorAudio
