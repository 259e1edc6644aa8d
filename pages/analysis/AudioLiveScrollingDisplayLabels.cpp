// The texts of the scrolling display's pitch trace: the current note's name and cents at the
// right, the names of the notes played under the trace, the accidentals beside the staff.

#include "pages/analysis/AudioLiveScrollingDisplayTraceSteps.h"

#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

namespace scrolltrace
{

// The Japanese naming system gets the CJK font; the other systems keep whatever typeface the
// context holds and change just its height. The result therefore depends on the font last set on
// g.
juce::Font noteNameFont (juce::Graphics& g, float height)
{
    return QuorAudio::isJapaneseNamingSystem() ? makeCjkFont().withHeight (height) : g.getCurrentFont().withHeight (height);
}

namespace
{
    // Expects the key shift already taken off and the pitch rounded, as both callers here do.
    juce::String nameOf (int note)  { return QuorAudio::getNoteNameInCurrentSystem (note, true, 0); }

    // Takes off the key and twelve semitones per transposed octave: pitch 62 with key 2 is written
    // as 60, and as 48 with transposeOctave 1.
    float writtenOnStaff (const TraceFrame& f, float pitch) noexcept
    {
        return pitch - (float) f.settings.key - 12.0f * (float) f.settings.transposeOctave;
    }

    /** The top of the current note's name box: level with the middle, or with the note on the staff. */
    float currentNameTop (const TraceFrame& f) noexcept
    {
        const float half = (float) f.layout.nameBoxHeight / 2.0f;
        const float middle = (float) f.metrics.midYi;
        // staffY adds the layout's yOffset itself; the branch for the other plots uses the bare
        // middle.
        const float top = f.display.staffMode ? staffY (f, middle, writtenOnStaff (f, f.current.note)) - half
                                              : middle - half;
        return finiteCoordinate (top, middle);
    }

    /** Rows 0 ... 2 under the trace, so that names close together do not overlap. */
    struct LabelRows
    {
        float width;
        int previousRow = -1;
        // Far enough left that no real x can count as close to a name not yet placed.
        float previousX = -1.0e9f, beforePreviousX = -1.0e9f;

        int place (float x) noexcept
        {
            // With a width of 24, names at x 10, 20 and 30 take rows 0, 1 and 2: 20 is within 26
            // of 10, and so is 30. A third name at 40 would go back to row 0. After row 2 the next
            // name returns to row 0.
            int row = 0;
            if (previousRow == 0 && x - previousX < width + 2.0f)
                row = 1;
            else if (previousRow == 1 && x - beforePreviousX < width + 2.0f)
                row = 2;

            // The x before last has to be saved first, because when the previous name sits in row
            // 1 it is the one that tells where row 0 was last used.
            beforePreviousX = previousX;
            previousX = x;
            previousRow = row;
            return row;
        }
    };

    void paintNameUnderTrace (juce::Graphics& g, const TraceFrame& f, const NoteLabel& label, float labelX, float rowTop)
    {
        const float sfh = f.display.smallFontHeight;
        const float tickTop = (float) f.metrics.midYi + f.layout.labelHeight / 2.0f + f.layout.yOffset;

        g.setColour (juce::Colour (0xb2b2b2b2));
        g.fillRect ((float) (label.index * f.metrics.barWidth) + 8.0f, tickTop, 0.75f, 5.0f);
        // The key comes off before rounding, so 61.8 with key 2 becomes 59.8 and is named as 60.
        g.drawFittedText (nameOf ((int) lrintf (label.pitch - (float) f.settings.key)),
                          juce::Rectangle<float> (labelX, rowTop, 2.0f * sfh, 1.2f * sfh).toNearestInt(),
                          juce::Justification::centredLeft, 1);
    }

    void paintAccidentalOnStaff (juce::Graphics& g, const TraceFrame& f, const NoteLabel& label, float labelX)
    {
        const auto accidental = QuorAudio::getNoteAccidental ((int) lrintf (label.pitch - (float) f.settings.key));
        // Notes without an accidental leave nothing beside the staff.
        if (accidental.isEmpty())
            return;

        const float sfh = f.display.smallFontHeight;
        const float top = staffY (f, (float) f.metrics.midYi, writtenOnStaff (f, label.pitch)) - sfh / 2.0f;
        const auto box = juce::Rectangle<float> (labelX, finiteCoordinate (top, 0.0f), 2.0f * sfh, 1.2f * sfh).toNearestInt();

        // A dark copy one pixel lower goes down first, as a shadow that sets the sign off from
        // what lies behind it.
        g.setColour (juce::Colour (0xcc000000));
        g.drawFittedText (accidental, box.translated (0, 1), juce::Justification::centredLeft, 1);
        g.setColour (juce::Colour (f.display.lightStaffColours ? 0xff000000 : 0xffffffff));
        g.drawFittedText (accidental, box, juce::Justification::centredLeft, 1);
    }
}

void paintCurrentNoteName (juce::Graphics& g, const TraceFrame& f)
{
    const auto& m = f.metrics;
    const auto& d = f.display;

    g.setColour (d.palette.noteName);
    g.setFont (noteNameFont (g, d.largeFontHeight));
    const auto box = juce::Rectangle<float> ((float) (m.width - m.labelColumn + 9), currentNameTop (f),
                                             (float) (m.labelColumn - 5), (float) f.layout.nameBoxHeight);
    g.drawFittedText (nameOf ((int) lrintf (f.current.note - (float) f.settings.key)), box.toNearestInt(),
                      juce::Justification::centredLeft, 1);
}

void paintCurrentCents (juce::Graphics& g, const TraceFrame& f)
{
    const auto& m = f.metrics;
    const auto hn = (float) f.layout.nameBoxHeight;

    g.setColour (f.display.palette.centsText);
    // Only the height changes here, so the typeface is the one paintCurrentNoteName has just set;
    // painting the cents first would give them another font.
    g.setFont (g.getCurrentFont().withHeight (0.7f * f.display.largeFontHeight));
    const auto box = juce::Rectangle<float> ((float) (m.width - m.labelColumn + 9), currentNameTop (f) + 0.65f * hn,
                                             (float) m.labelColumn, hn + 5.0f);
    // The deviation is in semitones, so 0.07 is shown as +7, with the sign always present and
    // padding to four characters.
    g.drawFittedText (juce::String::formatted ("%+4d", (int) lrintf (100.0f * f.current.deviation)), box.toNearestInt(),
                      juce::Justification::centredLeft, 1);
}

void paintNoteLabels (juce::Graphics& g, const TraceFrame& f, const NoteLabels& labels)
{
    // The quantised plot shows only the trace by the middle line.
    if (! f.display.staffMode && f.display.pitchPlotSize == 2)
        return;

    const float sfh = f.display.smallFontHeight;
    const float rowsTop = (float) f.metrics.midYi + f.layout.labelHeight / 2.0f + f.layout.yOffset + 4.0f;
    // The row width equals the width of the boxes the names are drawn in; change the two together
    // or names will overlap.
    LabelRows rows { 2.0f * sfh };

    g.setFont (noteNameFont (g, sfh));
    for (int i = 0; i < labels.size; ++i)
    {
        const auto& label = labels.items[(size_t) i];
        // A negative pitch marks the start of a silence: it has no name and takes up no row.
        if (label.pitch < 0.0f)
            continue;

        // The same 10 pixel origin and bar width as the trace's points, so a name starts under the
        // point where its note began.
        const float labelX = (float) (label.index * f.metrics.barWidth) + 10.0f;
        const int row = rows.place (labelX);

        if (f.display.staffMode)
            paintAccidentalOnStaff (g, f, label, labelX);
        else
            paintNameUnderTrace (g, f, label, labelX, (float) row * sfh + rowsTop);
    }
}

} // namespace scrolltrace
