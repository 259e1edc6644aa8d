#pragma once

#include "shell/PageWindow.h"

class RecordPlaybackView;

/** The "Media Files" window: the recordings browser on its own, created on first request and
    then kept; closing only hides it. */
class PlayFilesWindow final : public PageWindow
{
public:
    PlayFilesWindow();

    /** The browser the window shows. */
    RecordPlaybackView& getRecordPlaybackView() const noexcept  { return *view; }

private:
    RecordPlaybackView* view = nullptr;
};
