// The controller's side of the practice session: suspending closes it.
#include "app/ActionBridge.h"

void ActionBridge::setAppSuspended (bool allStopped)
{
    if (! allStopped)
    {
        // Sound goes on in the background: no new session while it does.
        practiceSession.sessionTimingHeld = true;
        return;
    }

    // The session closes: so does the tuning group, before the device stops feeding the tuner.
    endLiveTuningGroup();
    endPracticeSession();

    if (countActiveToneSlots() == 0)
    {
        flushToneNoteHistory (0);
        flushToneNoteHistory (2);
    }

    practiceSession.sessionTimingHeld = false;
}
