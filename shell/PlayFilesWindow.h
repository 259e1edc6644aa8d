#pragma once

#include "shell/PageWindow.h"

/** The "Media Files" window: created on first request and then kept; closing only hides it.
    The recordings browser is not built yet: it shows its title. */
class PlayFilesWindow final : public PageWindow
{
public:
    PlayFilesWindow();
};
