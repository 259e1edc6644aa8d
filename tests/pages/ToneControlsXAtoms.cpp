// A bare X server without a window manager lacks the window-manager atoms that the framework
// only looks up (never creates), and a window made without them fails with BadAtom. This
// connection creates them before any test runs and stays open, so the server keeps them.
#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

namespace
{
    struct WindowManagerAtoms
    {
        WindowManagerAtoms()
        {
            if (std::getenv ("DISPLAY") == nullptr)
                return;

            display = XOpenDisplay (nullptr);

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

        Display* display = nullptr;
    };

    WindowManagerAtoms atoms;
}
