/*
 * Works out the pad due in each grid, compares it with the one remembered from the last tick and
 * asks for a change when the pad differs, or when a one-pad grid starts a beat or ends its blink.
 * The memory is updated at the end of every tick, so one instance must be fed positions in time
 * order. While the metronome is stopped no change is requested, but the memory still follows.
 */
#include "pages/metronome/PolyBeatHighlight.h"

#include "pages/metronome/MetronomeBeatMath.h"

#include <algorithm>
#include <cmath>

PolyBeatHighlight::Step PolyBeatHighlight::tick (const Input& in)
{
    Step step;
    const int nA = std::max (1, in.countA), nB = std::max (1, in.countB);
    double latency = in.latencyBeats;

    const int rawA = MetronomeBeatMath::beatToShow (in.posA, nA, latency);
    const int rawB = MetronomeBeatMath::beatToShow (in.posB, nB, latency);

    // Before the first pad is placed, follow the scheduled beat rather than the heard one.
    if (lastPadA == -2)
        latency = 0.0;
    int padA = MetronomeBeatMath::beatToShow (in.posA, nA, latency);
    int padB = MetronomeBeatMath::beatToShow (in.posB, nB, latency);

    if (! in.running || ! in.showBeat)
        padA = padB = -1;

    if (in.running)
    {
        // A one-pad grid has pad 0 on every beat, so a new beat shows only as the position falling
        // back, as from 0.95 to 0.02.
        const bool changedA = padA != lastPadA || (nA == 1 && lastPosA > in.posA);
        const bool changedB = in.polyOn && (padB != lastPadB || (nB == 1 && lastPosB > in.posB));
        if (changedA || changedB)
        {
            step.relight = true;
            step.padA = padA;
            step.padB = padB;
            padALit = padALit || changedA;
            padBLit = padBLit || changedB;
        }
        else
        {
            if (nA == 1 && padALit && in.posA - std::floor (in.posA) > singlePadLitPart)
            {
                step.unlightA = true;
                padALit = false;
            }
            if (in.polyOn && nB == 1 && padBLit && in.posB - std::floor (in.posB) > singlePadLitPart)
            {
                step.unlightB = true;
                padBLit = false;
            }
        }
    }

    // After a start, the first pad is kept only once the heard beat has left the last bar.
    auto track = [] (int& lastPad, double& lastPos, int n, int raw, int pad, double pos)
    {
        // With 4 pads and a heard beat of 3, lastPad stays -2; for grid A this makes the next tick
        // ignore the latency again.
        if (lastPad != -2 || n == 1 || (raw != n - 1 && pad != -1))
            lastPad = pad;
        lastPos = pos;
    };
    track (lastPadA, lastPosA, nA, rawA, padA, in.posA);
    track (lastPadB, lastPosB, nB, rawB, padB, in.posB);
    return step;
}
