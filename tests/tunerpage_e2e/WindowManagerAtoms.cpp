// The framework's windows use window-manager atoms that only a window manager creates; the
// bare test display has none, so they are made before the framework connects, on a
// connection kept open (a virtual server forgets its atoms when its last client leaves).

#include <X11/Xlib.h>

#include <initializer_list>

void makeWindowManagerAtoms()
{
    static Display* display = [] {
        auto* d = XOpenDisplay (nullptr);
        if (d != nullptr)
            for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                "WM_STATE" })
                XInternAtom (d, name, False);
        return d;
    }();
    (void) display;
}
