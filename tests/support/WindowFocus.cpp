#include "WindowFocus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zvtest
{
namespace
{
// A connection of the test's own, kept open for the program's life (a global, so that the
// leak checker sees it held).
Display* nudgeDisplay = nullptr;

/** Changes a property of the window from another connection: the display then sends the
    framework's connection a notice, so the framework reads whatever sits in its queue. */
void nudge (juce::ComponentPeer& peer)
{
    if (nudgeDisplay == nullptr)
        nudgeDisplay = XOpenDisplay (nullptr);
    if (nudgeDisplay == nullptr)
        return;

    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    const auto atom = XInternAtom (nudgeDisplay, "_ZV_TEST_NUDGE", False);
    const unsigned char value = 1;
    XChangeProperty (nudgeDisplay, window, atom, XA_CARDINAL, 8, PropModeReplace, &value, 1);
    XFlush (nudgeDisplay);
}
} // namespace

bool focusNewWindow (juce::Component& window, int timeoutMs)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;

    // While the window wants the focus itself, the framework's handling of the notice ends
    // with the window focused, which is what is waited for.
    const auto wanted = window.getWantsKeyboardFocus();
    window.setWantsKeyboardFocus (true);

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    bool grabbed = false, handled = false;
    while (! handled && juce::Time::getMillisecondCounter() < deadline)
    {
        if (! grabbed)
        {
            // Fails until the window is mapped; then the display is asked once.
            window.grabKeyboardFocus();
            grabbed = window.hasKeyboardFocus (false);
            if (grabbed)
                window.giveAwayKeyboardFocus();
        }
        if (grabbed)
            nudge (*peer);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        handled = grabbed && juce::Component::getCurrentlyFocusedComponent() == &window;
    }

    if (window.hasKeyboardFocus (false))
        window.giveAwayKeyboardFocus();
    window.setWantsKeyboardFocus (wanted);
    return handled;
}
} // namespace zvtest
