#include "PageTestWindow.h"

#include "support/WindowManagerAtoms.h"

namespace pagetest
{
void makeWindowManagerAtoms()
{
    zvtest::createWindowManagerAtoms();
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
