#pragma once

#include <functional>

/** What the tone controls ask of the application shell, which installs the hooks at start-up.
    Until then, and in tests, they do nothing.
*/
struct ToneControlHooks
{
    /** Refreshes every page and detached window (with relayout, each is laid out again). */
    static std::function<void (bool relayout)>& refreshAllPages();
};
