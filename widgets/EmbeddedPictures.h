#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small interface pictures of the options rows and the item chooser: the disclosure
    arrow (86 x 83), the check mark (36 x 36) and the link arrow (30 x 30).

    Each comes from the embedded PNG of that name ("disclosure_png", "checkmark_png",
    "link_white_png") through the framework's image cache, keyed by its bytes. While the
    program carries no such picture, a drawing of the same size and role is made once and
    kept in the image cache, so rows always have an accessory to show.
*/
namespace EmbeddedPictures
{
juce::Image getDisclosure();
juce::Image getCheckmark();
juce::Image getLinkWhite();
} // namespace EmbeddedPictures
