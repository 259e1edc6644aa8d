#pragma once

/** The beat highlight of the polyrhythm page's two grids as a pure state machine: each tick
    takes the bar positions of meter A and meter B and says which pads to light. Kept apart
    from the page so that the latency and start-up rules can be checked with exact numbers.
*/
class PolyBeatHighlight
{
public:
    struct Input
    {
        double posA = 0.0, posB = 0.0;   ///< beat positions inside the bar
        int countA = 1, countB = 1;      ///< pads of each grid (below 1 counts as 1)
        double latencyBeats = 0.0;       ///< output latency, in beats
        bool running = false;
        bool showBeat = true;            ///< false during a count-in or with the highlight off
        bool polyOn = false;             ///< grid B plays
    };

    struct Step
    {
        bool relight = false;            ///< set every pad of A (and B when polyOn) from padA / padB
        int padA = -1, padB = -1;        ///< the pads to light (-1 none)
        bool unlightA = false, unlightB = false;   ///< a single pad's blink ends: pad 0 goes dark
    };

    Step tick (const Input&);

    int lastPadA = -2, lastPadB = -2;    ///< -1 none, -2 not yet placed since construction
    double lastPosA = 0.0, lastPosB = 0.0;
    bool padALit = false, padBLit = false;

    /** The part of a beat for which a one-pad grid stays lit. */
    static constexpr double singlePadLitPart = 0.3;
};
