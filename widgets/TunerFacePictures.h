#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures of the tuner faces (smiling, thinking and phantom faces, the bullseye, the big
    sharp and flat signs), by resource identifier.

    Each comes from the embedded pictures, decoded once through the image cache; while the
    program carries no picture of that name a simple drawing of the same role stands in, so the
    faces always have something to show.
*/
struct TunerFacePictures
{
    /** The picture for an identifier such as "smiley_png"; a drawn stand-in when the embedded
        picture is missing, and an empty image for a name of no known role. */
    static juce::Image get (const char* resourceName);

    /** The drawn stand-in alone (what get gives without the embedded picture). */
    static juce::Image drawStandIn (const juce::String& resourceName);
};
