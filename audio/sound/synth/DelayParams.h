#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Delay settings, stored as a "DelayParams" element in instrument patches and in the
    configuration so that those files keep them; nothing applies them to the sound.
*/
struct DelayParams
{
    bool active = false;
    float dry = 1.0f;
    float wet = 0.21f;
    float delayTime = 0.5f;
    float feedback = 0.25f;
    bool tempoSync = true;
    int sixteenths = 4;
    bool pingpong = false;
    float inputGain = 0.0f;

    /** A "DelayParams" element with the nine attributes active, tempoSync, pingpong,
        sixteenths, dry, wet, feedback, delayTime and inputGain, in that order.
    */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads a "DelayParams" element; false (nothing changed) for another tag. Missing
        "active", "tempoSync" and "pingpong" read as false; other missing attributes keep
        their values.
    */
    bool readFromXml (const juce::XmlElement& element);
};
