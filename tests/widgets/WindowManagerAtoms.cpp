// The widget tests open real windows on a bare X server.
#include "support/WindowManagerAtoms.h"

namespace
{
    [[maybe_unused]] const bool atomsCreated = (zvtest::createWindowManagerAtoms(), true);
}
