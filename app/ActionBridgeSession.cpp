// The controller's side of the practice session: suspending closes it, and the clerk asks
// the controller for the open metronome run's seconds.
#include "app/ActionBridge.h"
#include "audio/pitch/PitchFunctions.h"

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

double ActionBridge::getOpenMetronomeRunSeconds() const
{
    return runStartClock > 0.0 ? QuorAudio::currentTimeSeconds() - runStartClock : 0.0;
}
