// The pitch trace of the scrolling display: against the cents scale around the nearest note,
// or on the staff.

#include "pages/analysis/AudioLiveScrollingDisplayTraceSteps.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"

namespace scrolltrace
{

// Stops a debug build at the assertion when a coordinate is NaN or infinite; a release build
// carries on with the fallback, so that no such value gets into a path or rectangle.
float finiteCoordinate (float value, float fallback) noexcept
{
    jassert (std::isfinite (value));
    return std::isfinite (value) ? value : fallback;
}

// Position 0.5 lands on the middle, and y falls as the note rises. On clef 1 with a trace height
// of 300, note 74 lies 20 pixels above note 71. A note the clef cannot show has position -1, which
// comes out one and a half trace heights below the middle.
float staffY (const TraceFrame& f, float middle, float writtenNote) noexcept
{
    const float position = AudioLiveScrollingDisplay::getStaffPosition (writtenNote, f.settings.clef);
    return middle - (position - 0.5f) * f.layout.traceHeight + f.layout.yOffset;
}

} // namespace scrolltrace

namespace
{
    using namespace scrolltrace;
    using Display = AudioLiveScrollingDisplay;

    // Unscoped so that the classes can be kept and compared as plain ints in the walk.
    enum AccuracyClass { silence = -1, beyondRange = 0, outOfTune = 1, inTune = 2 };

    //==============================================================================
    TraceSettings readTraceSettings (bool staffMode)
    {
        const auto& config = AppState::getInstance()->config;
        const int mode = config.damp_mode;
        // The level indexes the limit tables below, so it is clamped first. Modes 1 and 2 have
        // their own level and tables, and any other mode uses the wind ones.
        const int level = ZVConfig::clampSkillLevel (mode == 1 ? config.skill_mode_string
                                                     : mode == 2 ? config.skill_mode_voice : config.skill_mode);
        const auto& inTuneTable = mode == 1 ? config.stringInTuneLimits : mode == 2 ? config.voiceInTuneLimits : config.windInTuneLimits;
        const auto& rangeTable = mode == 1 ? config.stringOutOfTuneLimits : mode == 2 ? config.voiceOutOfTuneLimits : config.windOutOfTuneLimits;

        TraceSettings s;
        // The tables hold cents while pitches are in semitones: a limit of 10 becomes 0.1. The
        // range is kept in both units, cents for the grid and semitones for the trace.
        s.inTune = inTuneTable[(size_t) level] / 100.0f;
        s.rangeCents = rangeTable[(size_t) level];
        s.range = s.rangeCents / 100.0f;
        s.key = config.getNotationShift (staffMode);
        s.transposeOctave = config.transposeoctave;
        // Later code indexes clefImages with clef - 1, so a value outside 0 to 4 must not get
        // through.
        s.clef = juce::jlimit (0, 4, config.clef_mode);
        s.keyNote = config.key_note;
        // Without a custom temperament, referenceOf measures against the plain rounded note.
        if (config.use_custom_temperament)
            s.temperaments = AppState::getInstance()->temperamentStore;
        return s;
    }

    float referenceOf (float pitch, const TraceSettings& s)
    {
        // The nearest note is chosen before the temperament is applied, so a temperament shifts
        // the target but not which note is meant. Without one, 69.12 is measured against 69 and is
        // 0.12 sharp.
        const auto nearest = (float) lrintf (pitch);
        return s.temperaments != nullptr ? s.temperaments->getTemperedNote (nearest, s.keyNote) : nearest;
    }

    int accuracyClassOf (float pitch, float deviation, const TraceSettings& s) noexcept
    {
        // The exact comparison works because readTracePoint stores exactly 0 for a missing pitch.
        if (pitch == 0.0f)
            return silence;
        const float d = std::abs (deviation);
        // The in-tune limit is included and the range limit is not. With limits of 0.1 and 0.5, a
        // deviation of 0.1 is in tune, 0.3 is out of tune and 0.5 is beyond the range.
        return d <= s.inTune ? inTune : (d < s.range ? outOfTune : beyondRange);
    }

    float currentNoteOf (const QuorAudio::AudioTuner& tuner)
    {
        const int mode = AppState::getInstance()->config.damp_mode;
        double note = 0.0;
        // A stable pitch is read from the note of the current mode. Failing that, the detected
        // note is used as long as there are harmonics, and otherwise the note stays 0.
        if (tuner.hasStablePitch())
            note = mode == 1 ? tuner.stringNote.get() : (mode == 2 ? tuner.voiceNote.get() : tuner.windNote.get());
        else if (tuner.getHarmonicCount() != 0)
            note = tuner.detectedNote.get();
        // NaN, infinite and negative notes all become 0, the value for no pitch.
        return std::isfinite (note) && note > 0.0 ? (float) note : 0.0f;
    }

    CurrentPitch readCurrentPitch (const QuorAudio::AudioTuner& tuner, const TraceSettings& s)
    {
        CurrentPitch c;
        c.note = currentNoteOf (tuner);
        c.deviation = c.note - referenceOf (c.note, s);
        // When this is false, finishTrace leads the trace to the middle and draws no current-value
        // bar.
        c.steady = tuner.isPitchSteady (false);
        return c;
    }

    /** The sizes of one paint; a trace height of 0 (a tiny component) leaves nothing to draw. */
    TraceLayout computeTraceLayout (const Display& d, const Display::PaintMetrics& m, const TraceSettings& s, double historyRate)
    {
        const int h = m.height;
        const auto fh = (float) h;
        const bool quantised = d.pitchPlotSize == 2;

        // The pixels kept free of the trace, in steps by component height.
        const float base = d.staffMode ? (h > 300 ? 108.0f : h > 200 ? 90.0f : 50.0f)
                                       : (h > 300 ? 148.0f : h > 200 ? 100.0f : 50.0f);
        const float fraction = d.staffMode ? (h > 600 ? 0.75f : 0.9f) : (d.pitchPlotSize == 0 ? 0.3f : 0.7f);

        TraceLayout l;
        // At least 80 pixels, but never into the reserved base. The small plot at height 400 gets
        // 0.3 * 400 = 120, below the 252 available. A component shorter than its base gives a
        // negative height, which isDrawable turns down.
        l.traceHeight = juce::jmin (juce::jmax (fraction * fh, 80.0f), fh - base);
        // Uses 0.7 whatever the plot size, so the names under the small and the large plot sit at
        // the same height.
        l.labelHeight = juce::jmin (juce::jmax (0.7f * fh, 80.0f), fh - base);
        l.yOffset = d.staffMode ? (h > 600 ? 20.0f : 10.0f) : 0.0f;
        // The limit of 20.01 lets a range of 20 cents take the fine grid despite rounding in the
        // float.
        l.gridStep = (s.rangeCents < 20.01f || l.traceHeight >= 400.0f) ? 5.0f : 10.0f;
        // A range of 50 cents with steps of 10 gives 5 divisions each way, and a trace height of
        // 200 then gives 20 pixels per step. A range under half a step rounds to 0 divisions,
        // hence the guard on the next line.
        l.halfDivisions = (int) lrintf (s.rangeCents / l.gridStep);
        l.pixelsPerStep = l.halfDivisions > 0 ? l.traceHeight / (float) (2 * l.halfDivisions) : 0.0f;
        l.secondsPerPoint = d.getTimeSpan() / (float) Display::ringSize;
        l.nameBoxHeight = (int) (1.1f * d.smallFontHeight);

        const float staffUnit = l.traceHeight / (s.clef == 0 ? 21.0f : 15.0f);
        // The seconds the whole ring covers. A sample rate of 0 gives 0 here, and byTime then
        // takes its fixed value instead of dividing by it.
        const double span = historyRate > 0.0 ? d.getSamplesPerPoint() * (double) Display::ringSize / historyRate : 0.0;
        const float byTime = span > 0.0 ? (float) (m.width / span / 12.0) : 6.0f;
        // The pitch plot's stroke gets thinner as more time is squeezed into the width: 600 pixels
        // for 10 seconds gives 5. It stays between 2 and 6 pixels, while the staff plot follows
        // the line spacing.
        l.dotSize = d.staffMode ? 0.9f * staffUnit
                  : quantised   ? 10.0f
                                : juce::jlimit (2.0f, 6.0f, juce::jmin (byTime, l.traceHeight / 20.0f));
        return l;
    }

    bool isDrawable (const TraceLayout& l, const TraceSettings& s) noexcept
    {
        // The range and the sizes are divisors or stroke widths further on, so a zero, negative or
        // non-finite one ends the paint before they are used.
        return l.traceHeight > 0.0f && std::isfinite (l.traceHeight) && s.range > 0.0f && l.dotSize > 0.0f;
    }

    //==============================================================================
    void paintPitchScale (juce::Graphics& g, const TraceFrame& f)
    {
        const auto& m = f.metrics;
        const auto& l = f.layout;
        const auto midYi = (float) m.midYi;
        const auto labelX = (float) (m.width - m.labelColumn);
        const auto lineWidth = (float) (m.width - m.labelColumn - 4);
        const bool withScale = f.display.pitchPlotSize != 2;

        if (withScale)
        {
            // The trace height covers the range on both sides of the middle, so this ratio gives
            // the band for both sides together: 10 of 50 cents at 200 pixels is 40, or 20 each
            // way.
            const float band = f.settings.inTune / f.settings.range * l.traceHeight;
            g.setColour (f.display.palette.inTuneBand);
            g.fillRect (labelX, midYi - band / 2.0f, (float) m.labelColumn, band);
        }

        g.setColour (juce::Colour (0xbfb2b2b2));
        g.fillRect (10.0f, midYi - 0.375f, lineWidth, 0.75f);

        // The quantised plot has no cents scale, so it ends with the middle line.
        if (! withScale)
            return;

        g.setColour (juce::Colour (0x40b2b2b2));
        for (int i = 1; i <= l.halfDivisions; ++i)
            for (const float side : { -1.0f, 1.0f })
                g.fillRect (10.0f, midYi + side * (float) i * l.pixelsPerStep - 0.375f, lineWidth, 0.75f);

        // One tick per cent, within the first grid step on either side of the middle.
        for (int k = 1; k < (int) l.gridStep; ++k)
            for (const float side : { -1.0f, 1.0f })
                g.fillRect (labelX, midYi + side * (float) k * l.pixelsPerStep / l.gridStep - 0.375f, 4.0f, 0.75f);

        g.fillRect (labelX, midYi - l.traceHeight / 2.0f, 0.75f, l.traceHeight);

        g.setFont (g.getCurrentFont().withHeight (12.0f));
        g.setColour (juce::Colour (0xb2b2b2b2));
        for (int i = 1; i <= l.halfDivisions; ++i)
            for (const int side : { -1, 1 })
            {
                // Side -1 is upwards on the screen, where the cents are positive, hence the minus:
                // the second line up with a step of 10 reads +20.
                const int cents = (int) lrintf ((float) (-side * i) * l.gridStep);
                const int top = (int) (midYi + (float) (side * i) * l.pixelsPerStep - 6.0f);
                g.drawFittedText (juce::String::formatted ("%+d", cents), m.width - m.labelColumn + 3, top,
                                  m.labelColumn - 5, 12, juce::Justification::centred, 1);
            }
    }

    //==============================================================================
    /** The state of the walk along the trace's points. */
    struct TraceWalk
    {
        // Refers to the display's pitchPath, which is cleared and filled again for one segment
        // after another.
        juce::Path& path;
        int segmentClass = outOfTune;
        // Whether the segment's first point was above its reference; it picks between sharp and
        // flat colours.
        bool sharpSide = false;
        int pathPoints = 0;
        // Outlives the clearing of the path, so the next segment can start where the last one
        // ended.
        juce::Point<float> lastAdded;
        float previousPitch = 0.0f;
        int previousRounded = 0;
        // The zeros matter when the trace opens in silence: no note precedes it, so collectLabel
        // sets no start, and the silence counts from the left edge.
        int silenceStartIndex = 0;
        float silenceStartTime = 0.0f;

        float lastLabelled = 0.0f;
        // The point where a note not yet labelled began, or -1 when none is waiting.
        int candidateIndex = -1;
        float candidateTime = 0.0f;
    };

    /** One point of the trace as the walk reads it. */
    struct TracePoint
    {
        int index = 0;
        float pitch = 0.0f, deviation = 0.0f, time = 0.0f, x = 0.0f;
        int rounded = 0, accuracy = silence;
        // True when the nearest note differs from the previous point's: 69.4 to 69.6 counts, 69.1
        // to 69.4 does not.
        bool changed = false;
    };

    bool isPitchPlot (const TraceFrame& f) noexcept     { return ! f.display.staffMode && f.display.pitchPlotSize != 2; }

    float yOfPoint (const TraceFrame& f, const TracePoint& p)
    {
        const auto& l = f.layout;
        const float midY = f.metrics.midY;

        if (f.display.staffMode)
            return staffY (f, midY, p.pitch - (float) f.settings.key - 12.0f * (float) f.settings.transposeOctave);

        if (f.display.pitchPlotSize == 2)
        {
            // With a dot size of 10, an out-of-tune point lies 2.5 pixels off the middle and one
            // beyond the range 5, upwards when sharp.
            const float steps = p.accuracy == beyondRange ? 2.0f : (p.accuracy == outOfTune ? 1.0f : 0.0f);
            return midY - steps * l.dotSize / 4.0f * (p.deviation >= 0.0f ? 1.0f : -1.0f);
        }

        const float r = f.settings.range;
        // Deviations past the range stay on the plot's edge. With a range of 0.5 and a height of
        // 200, a deviation of 0.25 is 50 pixels above the middle.
        return midY - juce::jlimit (-r, r, p.deviation) * (0.5f / r) * l.traceHeight;
    }

    /** Every point of the trace enters its path here. In the quantised plot a segment's first
        point is moved level with its second, so that a segment starts at its own level. */
    void addTracePoint (const TraceFrame& f, TraceWalk& w, float x, float y)
    {
        const juce::Point<float> p { finiteCoordinate (x, 10.0f), finiteCoordinate (y, f.metrics.midY) };

        if (w.pathPoints == 0)
            w.path.startNewSubPath (p);
        else if (w.pathPoints == 1 && f.display.pitchPlotSize == 2 && ! f.display.staffMode)
        {
            // The first x must be read before lastAdded is overwritten below. The count then goes
            // on to 2, so this happens once in a segment.
            const float firstX = w.lastAdded.x;
            w.path.clear();
            w.path.startNewSubPath (firstX, p.y);
            w.path.lineTo (p);
        }
        else
            w.path.lineTo (p);

        ++w.pathPoints;
        w.lastAdded = p;
    }

    void restartPath (TraceWalk& w, bool continues)
    {
        // When the segments are joined, the new path starts from this point and counts it as its
        // first. Otherwise the path stays empty and the next point added opens it.
        const auto from = w.lastAdded;
        w.path.clear();
        w.pathPoints = 0;
        if (continues)
        {
            w.path.startNewSubPath (from);
            w.pathPoints = 1;
        }
    }

    //==============================================================================
    juce::Colour strokeColourOf (const Display::Palette& p, int accuracy, bool sharp)
    {
        switch (accuracy)
        {
            case inTune:     return p.inTune;
            case outOfTune:  return sharp ? p.outOfTuneSharp : p.outOfTuneFlat;
            case beyondRange: return sharp ? p.beyondRangeSharp : p.beyondRangeFlat;
            default:         return p.silence;
        }
    }

    void paintGlow (juce::Graphics& g, const TraceFrame& f, const juce::Path& path, int accuracy, bool sharp, float thickness)
    {
        const auto& p = f.display.palette;
        const auto* colours = accuracy == outOfTune ? (sharp ? p.glowOutSharp : p.glowOutFlat)
                                                    : (sharp ? p.glowBeyondSharp : p.glowBeyondFlat);
        juce::Path outline;
        // The stroked outline serves only to find the bounds; the glow fills that whole rectangle,
        // not the outline.
        juce::PathStrokeType (thickness, juce::PathStrokeType::beveled, juce::PathStrokeType::butt).createStrokedPath (outline, path);
        const auto r = outline.getBounds();
        // A segment without area has no room for a gradient.
        if (r.isEmpty())
            return;

        const float cx = r.getCentreX();
        // Keeps the gradient from staying in the context as the fill for whatever is drawn next.
        juce::Graphics::ScopedSaveState saved (g);
        // A sharp glow starts at the top edge and reaches its second colour 65 % of the way down;
        // a flat one mirrors this from the bottom edge.
        if (sharp)
            g.setGradientFill ({ colours[0], cx, r.getY(), colours[1], cx, r.getY() + 0.65f * r.getHeight(), false });
        else
            g.setGradientFill ({ colours[1], cx, r.getY() + 0.35f * r.getHeight(), colours[0], cx, r.getBottom(), false });
        g.fillRect (r);
    }

    /** Draws one segment by its class and side; strokeSharp chooses the stroke colour's side. */
    void paintSegment (juce::Graphics& g, const TraceFrame& f, const juce::Path& path, int accuracy,
                       bool sharp, bool strokeSharp, float thickness)
    {
        // JUCE counts a path with just a starting point as empty, so a segment that never got a
        // second point draws nothing.
        if (path.isEmpty())
            return;

        const auto& palette = f.display.palette;
        const float dot = f.layout.dotSize;

        if (accuracy == silence)
        {
            // On the staff and in the quantised plot a silence is simply a gap.
            if (! isPitchPlot (f))
                return;
            juce::Path dashed;
            const float dashes[] = { 0.6f * dot, 1.2f * dot };
            juce::PathStrokeType (0.6f * dot).createDashedStroke (dashed, path, dashes, 2);
            g.setColour (palette.silence);
            g.fillPath (dashed);
        }
        else if (isPitchPlot (f))
        {
            // strokeSharp matters only here. Finished segments pass their own side for it, while
            // the last one passes the side of the current pitch.
            g.setColour (strokeColourOf (palette, accuracy, strokeSharp));
            g.strokePath (path, { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
        }
        else if (accuracy == inTune)
        {
            g.setColour (palette.inTune);
            g.strokePath (path, { thickness, juce::PathStrokeType::beveled, juce::PathStrokeType::butt });
        }
        else
            paintGlow (g, f, path, accuracy, sharp, thickness);
    }

    //==============================================================================
    TracePoint readTracePoint (const TraceFrame& f, const TraceWalk& w, int j, float pitch)
    {
        TracePoint p;
        p.index = j;
        // Negative and non-finite values count as silence, so later code can rely on a pitch that
        // is either 0 or positive.
        p.pitch = std::isfinite (pitch) && pitch > 0.0f ? pitch : 0.0f;
        p.rounded = (int) lrintf (p.pitch);
        p.changed = p.rounded != w.previousRounded;
        p.deviation = p.pitch > 0.0f ? p.pitch - referenceOf (p.pitch, f.settings) : 0.0f;
        p.accuracy = accuracyClassOf (p.pitch, p.deviation, f.settings);
        p.time = (float) j * f.layout.secondsPerPoint;
        p.x = 10.0f + (float) (j * f.metrics.barWidth);
        return p;
    }

    /** A name label once a new note has lasted 0.1 s, placed where the change began; a silence
        marker where a silence starts. */
    void collectLabel (TraceWalk& w, const TracePoint& p, NoteLabels& labels)
    {
        if (p.pitch > 0.0f)
        {
            // A note already labelled gets no second name while it goes on.
            if (p.rounded == (int) lrintf (w.lastLabelled))
                return;
            if (w.candidateIndex < 0)
            {
                w.candidateIndex = p.index;
                w.candidateTime = p.time;
            }
            else if (w.candidateTime + 0.1f <= p.time)
            {
                // The label goes at the index where the wait began but takes the pitch read now.
                // With points 0.02 s apart, a note starting at index 50 is labelled around point
                // 55, at index 50.
                labels.add (w.candidateIndex, p.pitch);
                w.lastLabelled = p.pitch;
                w.candidateIndex = -1;
            }
            return;
        }

        // Silence forgets the labelled note, so the same note played again after a gap gets a new
        // name.
        w.candidateIndex = -1;
        w.lastLabelled = 0.0f;
        // True just at the first silent point after a note, so a long silence leaves one marker.
        // The marker's index also ends the note's waveform on the staff.
        if (w.previousRounded != 0)
        {
            w.silenceStartIndex = p.index;
            w.silenceStartTime = p.time;
            labels.add (p.index, -1.0f);
        }
    }

    /** The middle line under a silence of more than 0.5 s, in the pitch plot. */
    void addSilenceLine (const TraceFrame& f, TraceWalk& w, int endIndex, float endTime)
    {
        // A shorter silence adds no points here, so its dashes run straight from the last pitch to
        // the next one rather than by way of the middle.
        if (isPitchPlot (f) && endTime - w.silenceStartTime > 0.5f)
        {
            addTracePoint (f, w, 10.0f + (float) (w.silenceStartIndex * f.metrics.barWidth), f.metrics.midY);
            addTracePoint (f, w, 10.0f + (float) (endIndex * f.metrics.barWidth), f.metrics.midY);
        }
    }

    /** Ends the current segment at this point when its note or its class changes, and starts
        the next one, joined to it when the class changed on the same note or a silence is
        involved. */
    bool advanceSegment (juce::Graphics& g, const TraceFrame& f, TraceWalk& w, const TracePoint& p)
    {
        // The class can change within one note, and a new note can keep the class; either one ends
        // the segment.
        const bool ends = w.pathPoints > 0 && (p.changed || p.accuracy != w.segmentClass);
        if (! ends)
            return false;

        const bool endingSilence = w.segmentClass == silence;
        // Note 69 drifting out of tune joins on, while a step from 69 to 70 leaves a break. Into
        // and out of silence the paths are joined, so that the dashes meet the notes.
        const bool continues = (p.accuracy != w.segmentClass && ! p.changed) || endingSilence || p.accuracy == silence;

        if (endingSilence)
        {
            addSilenceLine (f, w, p.index, p.time);
            // Takes the silent path up to the new pitch before it is drawn; restartPath then
            // begins the next segment at that same point.
            addTracePoint (f, w, p.x, yOfPoint (f, p));
        }

        // Has to come before the path is cleared and before the class and side are replaced, since
        // it draws the segment that has just ended.
        paintSegment (g, f, w.path, w.segmentClass, w.sharpSide, w.sharpSide, f.layout.dotSize);
        restartPath (w, continues);
        w.segmentClass = p.accuracy;
        w.sharpSide = p.deviation > 0.0f;
        return continues;
    }

    /** The newest point whose pitch is known, plus one: the trace stops there. */
    int countResolvedPoints (const Display& d, int firstSlot, int n)
    {
        // Searches back from the newest point, so pending points further back do not cut the trace
        // short; walkTrace skips those.
        for (int j = n; j > 0; --j)
            if (d.pitchRing[(size_t) ((firstSlot + j - 1) % Display::ringSize)].load (std::memory_order_relaxed) != Display::pendingPitch)
                return j;
        return 0;
    }

    /** Walks the points oldest first, drawing every finished segment and collecting the labels;
        returns the walk with the last segment still open. */
    int walkTrace (juce::Graphics& g, const TraceFrame& f, TraceWalk& w, NoteLabels& labels)
    {
        const auto& d = f.display;
        const int n = f.metrics.visiblePoints;
        // The slot of the oldest visible point. Adding ringSize keeps the sum positive when
        // writeIndex is near 0, and the remainder is taken where the slots are read.
        const int firstSlot = juce::jmax (d.writeIndex.load (std::memory_order_relaxed) + Display::ringSize - 1 - n, 0);
        const int traced = countResolvedPoints (d, firstSlot, n);

        for (int j = 0; j < traced; ++j)
        {
            const float raw = d.pitchRing[(size_t) ((firstSlot + j) % Display::ringSize)].load (std::memory_order_relaxed);
            // Skipped without touching the walk, so the next resolved point is compared with the
            // last one that had a value.
            if (raw == Display::pendingPitch)
                continue;

            const auto p = readTracePoint (f, w, j, raw);
            collectLabel (w, p, labels);
            const bool continuedHere = advanceSegment (g, f, w, p);

            // A repeated pitch adds no vertex. After a join the point is added even so, because
            // the new segment so far holds just the end of the previous one.
            if (p.pitch > 0.0f && (p.pitch != w.previousPitch || continuedHere))
                addTracePoint (f, w, p.x, yOfPoint (f, p));

            // Updated last, because reading the point and collecting its label both need the
            // values of the point before.
            w.previousPitch = p.pitch;
            w.previousRounded = p.rounded;
        }
        return traced;
    }

    /** After the last point: the silence line, the run on to the scale, the last segment and
        the current-value bar. */
    void finishTrace (juce::Graphics& g, const TraceFrame& f, TraceWalk& w, int traced)
    {
        const auto& m = f.metrics;
        const auto& c = f.current;
        const float r = f.settings.range;
        // Half the height at full range, so a deviation of 0.25 in a range of 0.5 gives 0.25 of
        // the trace height. An unsteady pitch gives 0, the middle.
        const float e = c.steady ? juce::jlimit (-r, r, c.deviation) * 0.5f / r : 0.0f;
        const float currentY = (float) m.midYi - f.layout.traceHeight * e;

        // No later point ends a silence that is still running, so its line is added here. A
        // segment gets this class from a point, so the trace has begun by then.
        if (w.segmentClass == silence && traced > 0)
            addSilenceLine (f, w, traced - 1, (float) traced * f.layout.secondsPerPoint);

        // Joins the trace to the scale if the current note is the one it ended on. With a
        // different steady note it stops short, as a line across would suggest a glide.
        if (isPitchPlot (f) && ((int) lrintf (c.note) == w.previousRounded || ! c.steady))
            addTracePoint (f, w, (float) (m.width - m.labelColumn), currentY);

        const bool strokeSharp = c.deviation > 0.0f;
        paintSegment (g, f, w.path, w.segmentClass, w.sharpSide, strokeSharp, std::trunc (f.layout.dotSize));

        if (isPitchPlot (f) && c.steady)
        {
            const float dot = f.layout.dotSize;
            // Uses the class of the last segment but the side of the current deviation, the same
            // pair as the stroke it continues.
            g.setColour (strokeColourOf (f.display.palette, w.segmentClass, strokeSharp));
            g.fillRect ((float) (m.width - m.labelColumn), finiteCoordinate (currentY - dot / 2.0f, (float) m.midYi),
                        (float) (m.labelColumn - 2), dot);
        }
    }
}

//==============================================================================
void AudioLiveScrollingDisplay::paintPitchTrace (juce::Graphics& g, const PaintMetrics& m, const QuorAudio::AudioTuner& tuner)
{
    const auto settings = readTraceSettings (staffMode);
    plotRangeCents = settings.rangeCents;

    const auto layout = computeTraceLayout (*this, m, settings, tuner.getSampleRate());
    // Set before the early return and before any staff painting, because the waveform, lines and
    // clefs read it from the display. The divisors are the clef's half spans, as in
    // computeTraceLayout.
    staffUnit = layout.traceHeight / (settings.clef == 0 ? 21.0f : 15.0f);
    if (! isDrawable (layout, settings) || m.visiblePoints <= 0)
        return;

    const auto current = readCurrentPitch (tuner, settings);
    const TraceFrame frame { *this, m, settings, layout, current };

    // Goes down first so that the trace lies over the grid and the in-tune band.
    if (! staffMode)
        paintPitchScale (g, frame);

    TraceWalk walk { pitchPath };
    walk.lastAdded = { 10.0f, m.midY };
    pitchPath.clear();
    // This starting point lets the first real point end an opening segment that has nothing to
    // draw, and so set the class and side. If the trace opens in silence, the dashes start from
    // here.
    addTracePoint (frame, walk, 10.0f, m.midY);

    NoteLabels labels;
    // Fills the labels as well, so the names and the staff waveform can be painted only after the
    // walk.
    const int traced = walkTrace (g, frame, walk, labels);
    finishTrace (g, frame, walk, traced);

    // Comes before the cents, which take over the typeface it sets.
    paintCurrentNoteName (g, frame);
    if (staffMode || pitchPlotSize == 2)
        paintCurrentCents (g, frame);
    // On the staff the accidentals go down before the waveform, lines and clefs, which are drawn
    // over them.
    paintNoteLabels (g, frame, labels);

    if (staffMode)
    {
        // Needs the traced count so that the last note's bars end near the newest resolved point.
        if (showWaveform)
            paintStaffWaveform (g, frame, labels, traced);
        paintStaffLines (g, frame);
        paintClefs (g, frame);
    }
}
