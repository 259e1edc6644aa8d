#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The one way the interface reaches the pictures built into the program, by resource name
    ("play_white_png", "menustack_svg").

    A bitmap is decoded once and kept in the framework's image cache, keyed by the address of
    its embedded bytes, so every view showing a picture shares one decoded image; the cache
    lets an image go a few seconds after its last user. Stand-in drawings (for pictures the
    program may not carry) are kept in the same cache under their name. The cache is locked,
    so any thread may ask.

    It also holds the small interface pictures of the options rows and the item chooser: the
    disclosure arrow (86 x 83), the check mark (36 x 36) and the link arrow (30 x 30), each
    drawn at that size while the program carries no picture of its name.
*/
class EmbeddedPictures
{
public:
    EmbeddedPictures() = delete;

    /** The decoded picture of that name; an empty image when the program carries none. */
    static juce::Image get (const char* resourceName);

    /** The picture as a drawable: a name ending in "_svg" is parsed as a vector drawing, any
        other is the decoded bitmap of get(); nullptr when the program carries none. */
    static std::unique_ptr<juce::Drawable> getDrawable (const char* resourceName);

    /** get(), or while the program carries no such picture the image drawStandIn makes, made
        once and then taken from the cache; an empty stand-in is returned but not kept. */
    static juce::Image getOrDraw (const char* resourceName, const std::function<juce::Image()>& drawStandIn);

    static juce::Image getDisclosure();
    static juce::Image getCheckmark();
    static juce::Image getLinkWhite();
};
