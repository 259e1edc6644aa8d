#pragma once

// A bare X server without a window manager lacks the window-manager atoms that the framework
// only looks up (never creates), and a window made without them fails with BadAtom. A test
// program that opens windows calls this once before any test runs: its connection creates
// the atoms and stays open, so the server keeps them.
#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

namespace zvtest
{
/** The connection that keeps the atoms; open for the program's life (a global, so that the
    leak checker sees it held). */
inline Display* windowManagerAtomsDisplay = nullptr;

inline void createWindowManagerAtoms()
{
    if (std::getenv ("DISPLAY") == nullptr || windowManagerAtomsDisplay != nullptr)
        return;

    auto* display = windowManagerAtomsDisplay = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                        "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                        "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                        "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE", "_NET_WM_ALLOWED_ACTIONS",
                        "_NET_WM_NAME", "UTF8_STRING", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED",
                        "XdndAware", "XdndTypeList", "XdndActionList", "XdndActionDescription",
                        "_XEMBED_INFO", "_MOTIF_WM_HINTS" })
        XInternAtom (display, name, False);

    XSync (display, False);
}
} // namespace zvtest
