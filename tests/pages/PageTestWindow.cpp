#include "PageTestWindow.h"

#include <X11/Xlib.h>

namespace pagetest
{
void makeWindowManagerAtoms()
{
    // A virtual server forgets its atoms when its last client leaves: this one stays.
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
} // namespace pagetest

namespace
{
// The atoms must exist before the framework connects to the display, which each test's
// GUI initialiser does anew.
struct WindowManagerAtoms final : ::testing::Environment
{
    void SetUp() override  { pagetest::makeWindowManagerAtoms(); }
};

[[maybe_unused]] auto* const atomsEnvironment = ::testing::AddGlobalTestEnvironment (new WindowManagerAtoms);
} // namespace
