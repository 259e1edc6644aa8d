#pragma once

#include "app/WindowState.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What ties a detached page window to its record in the window layout of the configuration:
    the bounds it opens at, the bounds it leaves behind, and its close button, which attaches
    the page again. Message thread only.
*/
namespace WindowRecords
{
/** The bounds a record keeps. */
juce::Rectangle<int> boundsOf (const WindowState& state);

/** Copies a window's bounds into its record (its frame's corner, see WindowFrame); nothing for no
    window. */
void storeBounds (WindowState& state, juce::Component* window);

/** A detached window's close button: its bounds go into its record, then the page is attached
    again once the click that asked has finished (attaching deletes the window). */
template <typename Window, typename Owner>
void closeAttaches (Window& window, WindowState& record, Owner& owner, void (Owner::*attach) (bool))
{
    window.onCloseButton = [&window, &record, safe = juce::Component::SafePointer<Owner> (&owner), attach]
    {
        storeBounds (record, &window);
        juce::MessageManager::callAsync ([safe, attach]
        {
            if (safe != nullptr)
                (safe.getComponent()->*attach) (true);
        });
    };
}
} // namespace WindowRecords
