// Where a note sits on the display's staff, the staff's lines and clefs, and the waveform
// drawn along each note.

#include "pages/analysis/AudioLiveScrollingDisplayTraceSteps.h"

#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/PitchFunctions.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // Chooses the letter, and so the staff line or space, that a black key is written on; natural
    // notes are the same in all three.
    enum class Spelling { sharps, flats, usual };

    Spelling spellingOfNamingSystem (int system) noexcept
    {
        switch (system)
        {
            case 1: case 4: case 10: case 18: case 21:  return Spelling::sharps;
            case 2: case 5: case 11: case 19: case 22:  return Spelling::flats;
            // A naming system not listed above gets the mixed spelling, so one that uses sharps or
            // flats throughout needs its own case.
            default:                                    return Spelling::usual;
        }
    }

    /** The letter (0 C ... 6 B) a pitch class is written on. A black key goes on the letter
        below when spelt as a sharp, above as a flat; the usual spelling is D♭ E♭ F♯ A♭ B♭. */
    int letterOfPitchClass (int pitchClass, Spelling spelling) noexcept
    {
        // -1 marks the black keys, whose letter depends on the spelling.
        static constexpr int naturalLetters[12]  = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
        static constexpr int usualBlackLetters[12] = { 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6 };

        if (naturalLetters[pitchClass] >= 0)
            return naturalLetters[pitchClass];

        // The black keys are 1, 3, 6, 8 and 10, so both neighbours lie inside the table and are
        // natural. Pitch class 1 takes letter 0 (C) as a sharp and letter 1 (D) as a flat.
        switch (spelling)
        {
            case Spelling::sharps:  return naturalLetters[pitchClass - 1];
            case Spelling::flats:   return naturalLetters[pitchClass + 1];
            case Spelling::usual:   break;
        }
        return usualBlackLetters[pitchClass];
    }

    // Both ends are included, and a low above the high makes an empty range.
    struct NoteRange { int low, high; };

    struct ClefRanges
    {
        // Notes written as they sound, notes written 12 semitones higher, and notes written 24
        // semitones lower, in that order.
        NoteRange atPitch, octaveUp, twoOctavesDown;
        int middleNote;      // the note on the staff's middle
        int halfSpan;        // diatonic steps from the middle to the trace area's edge
    };

    ClefRanges rangesOfClef (int clef, Spelling spelling) noexcept
    {
        // A sharp spelling writes 25 (C♯1) on C1, below the lowest line the bass staff reaches.
        const int lowestAtPitch = spelling == Spelling::sharps ? 26 : 25;
        // Twelve below lowestAtPitch, so that after the octave shift the lowest written note is
        // the same: 13 becomes 25, and 14 becomes 26.
        const int lowestOctaveUp = spelling == Spelling::sharps ? 14 : 13;

        switch (clef)
        {
            // The half spans of 21 here and 15 below must match the divisors that give staffUnit
            // in the trace code. One diatonic step is then half a staff unit, which puts notes on
            // the lines and in the spaces between them.
            case 0:  return { { lowestAtPitch, 95 }, { lowestOctaveUp, 24 }, { 96, 108 }, 60, 21 };
            case 1:  return { { 47, 95 }, { 35, 46 }, { 96, 108 }, 71, 15 };
            case 2:  return { { lowestAtPitch, 73 }, { lowestOctaveUp, 24 }, { 74, 88 }, 50, 15 };
            case 3:  return { { 35, 84 }, { 23, 34 }, { 96, 108 }, 60, 15 };
            case 4:  return { { 35, 84 }, { 23, 30 }, { 96, 108 }, 57, 15 };
            // Empty ranges, so on an unknown clef no note can be written and each one yields -1.
            default: return { { 1, 0 }, { 1, 0 }, { 1, 0 }, 60, 15 };
        }
    }

    bool contains (NoteRange r, int note) noexcept  { return note >= r.low && note <= r.high; }

    /** The note as written on the clef's staff (octave displacements applied); -1 outside. */
    int writtenNoteOnClef (int note, const ClefRanges& ranges) noexcept
    {
        // On clef 1, note 71 stays 71, 40 is written as 52 and 100 as 76.
        if (contains (ranges.atPitch, note))         return note;
        if (contains (ranges.octaveUp, note))        return note + 12;
        if (contains (ranges.twoOctavesDown, note))  return note - 24;
        return -1;
    }

    int diatonicStep (int note, Spelling spelling) noexcept
    {
        // Counts letters from note 0, seven to the octave: 60 gives 35 and 71 gives 41. Note 61
        // gives 35 as a sharp and 36 as a flat. The note must not be negative, or the remainder
        // would index outside the letter table.
        return (note / 12) * 7 + letterOfPitchClass (note % 12, spelling);
    }

    // The order fixes the indices into clefImages: clef setting 1 uses entry 0, and the grand
    // staff uses entries 0 and 1.
    constexpr const char* clefNames[] = { "treble", "bass", "alto", "tenor" };
}

// Returns the height within the trace area, with 0.5 on the staff's middle and larger values
// higher up, or -1 for a note the clef cannot show. The pitch is rounded to a semitone first, so
// deviations in cents do not move a note on the staff.
float AudioLiveScrollingDisplay::getStaffPosition (float note, int clef)
{
    // Rejects NaN, infinities and huge values before the conversion to int, whose result would be
    // meaningless for them.
    if (! std::isfinite (note) || std::abs (note) > 1000.0f)
        return -1.0f;

    const auto spelling = spellingOfNamingSystem (QuorAudio::getCurrentNamingSystem());
    const auto ranges = rangesOfClef (clef, spelling);
    const int written = writtenNoteOnClef ((int) lrintf (note), ranges);

    if (written < 0)
        return -1.0f;

    // The middle notes are all naturals, so the spelling passed for them makes no difference.
    const int steps = diatonicStep (written, spelling) - diatonicStep (ranges.middleNote, Spelling::usual);
    // On clef 1, note 74 is step 43 against 41 for the middle note 71, which gives 0.5 + 2 / 30,
    // about 0.567.
    return 0.5f + (float) steps / (float) (2 * ranges.halfSpan);
}

void AudioLiveScrollingDisplay::loadClefImages()
{
    // The ink is fixed when the images are loaded, so a change of lightStaffColours shows on the
    // clefs only after another call.
    const char* const ink = lightStaffColours ? "black" : "white";

    for (size_t i = 0; i < clefImages.size(); ++i)
    {
        // Builds names such as staff_treble_clef_black_png. The string has to outlive the lookup,
        // which is given a pointer into it.
        const auto name = juce::String ("staff_") + clefNames[i] + "_clef_" + ink + "_png";
        clefImages[i] = EmbeddedPictures::get (name.toRawUTF8());
    }
}

//==============================================================================
namespace scrolltrace
{

namespace
{
    juce::Colour timbreColour (float timbre, float alpha)
    {
        float rgb[3] {};
        QuorAudio::accuracyToColour (timbre, AudioLiveScrollingDisplay::timbreColourMax, rgb);
        return juce::Colour::fromFloatRGBA (rgb[0], rgb[1], rgb[2], alpha);
    }

    /** The bars of one note's stretch of the waveform, centred on the note's staff position. */
    void paintWaveformAlongNote (juce::Graphics& g, const TraceFrame& f, float centreY, int from, int to, float& lastTimbre)
    {
        const auto& d = f.display;
        const int n = f.metrics.visiblePoints, b = f.metrics.barWidth;
        const int writeIndex = d.writeIndex.load (std::memory_order_relaxed);

        for (int p = from; p < to; ++p)
        {
            // Numbers the points as walkTrace does, so label indices fit both. Adding ringSize
            // keeps the index from going negative, and p equal to visiblePoints lands on the slot
            // just before writeIndex, the last one completed.
            const auto slot = (size_t) ((writeIndex + AudioLiveScrollingDisplay::ringSize - 1 - n + p) % AudioLiveScrollingDisplay::ringSize);
            const float v = 0.5f * d.staffUnit * d.waveRing[slot].load (std::memory_order_relaxed) * d.amplitudeScale;
            // Written as a negated comparison so that NaN is skipped too. Points of few samples
            // hold a mean, which can be negative, and those draw no bar.
            if (! (v > 0.0f) || ! std::isfinite (v))
                continue;

            if (d.timbreColours)
            {
                const float timbre = d.timbreRing[slot].load (std::memory_order_relaxed);
                // The colour is set again only when the timbre changes. lastTimbre must therefore
                // describe the colour now in the context, also from one note to the next, which is
                // why the caller owns it.
                if (timbre != lastTimbre)
                    g.setColour (timbreColour (lastTimbre = timbre, 0.8f));
            }
            g.fillRect ((int) (10.0f + (float) (p * b)), (int) (centreY - v), (int) lrintf ((float) b), (int) (2.0f * v));
        }
    }

    /** One staff line across the trace area, centred at y. */
    void paintStaffLine (juce::Graphics& g, const TraceFrame& f, float y, float thickness)
    {
        const auto& m = f.metrics;
        g.fillRect (10.0f, y - thickness / 2.0f, (float) (m.width - m.labelColumn - 4), thickness);
    }

    void paintClefAt (juce::Graphics& g, const juce::Image& image, float height, float width, float centreY)
    {
        // An image that failed to load is left out; the others still appear.
        if (image.isValid())
            g.drawImage (image, juce::Rectangle<int> (10, (int) (centreY - height / 2.0f), (int) width, (int) height).toFloat(),
                         juce::RectanglePlacement::stretchToFit);
    }
}

void paintStaffWaveform (juce::Graphics& g, const TraceFrame& f, const NoteLabels& labels, int tracedPoints)
{
    const auto& d = f.display;
    const auto middle = (float) f.metrics.midYi;
    float lastTimbre = -1.0f;

    // Sets the colour for timbre -1, matching the starting value of lastTimbre; without this the
    // first bars of timbre -1 would be drawn in a leftover colour.
    g.setColour (d.timbreColours ? timbreColour (-1.0f, 0.8f) : d.palette.staffWaveform);

    // The last note's stretch runs to the newest resolved point, not into the pitches still unknown.
    const int lastEnd = juce::jmin (tracedPoints + 2, f.metrics.visiblePoints + 1);

    for (int i = 0; i < labels.size; ++i)
    {
        const auto& label = labels.items[(size_t) i];
        if (label.pitch < 0.0f)
            continue;

        // The next label ends this stretch even when it marks a silence, so the waveform stops
        // where the note does.
        const int to = i + 1 < labels.size ? labels.items[(size_t) i + 1].index : lastEnd;
        const float written = label.pitch - (float) f.settings.key - 12.0f * (float) f.settings.transposeOctave;
        const float centreY = finiteCoordinate (staffY (f, middle, written), middle);
        paintWaveformAlongNote (g, f, centreY, juce::jmax (label.index - 1, 0), to, lastTimbre);
    }
}

void paintStaffLines (juce::Graphics& g, const TraceFrame& f)
{
    const bool light = f.display.lightStaffColours;
    const bool grand = f.settings.clef == 0;
    const float u = f.display.staffUnit;
    // yOffset is added by hand here because the lines do not go through staffY; the two must agree
    // or notes would sit off their lines.
    const float middle = (float) f.metrics.midYi + f.layout.yOffset;

    g.setColour (juce::Colour (light ? 0xcc4c4c4c : 0xb2e6e6e6));
    if (grand)
    {
        // One to five units either side of the middle gives the two staves. The gap at 0 is left
        // for the faint middle C line.
        for (int i = 1; i <= 5; ++i)
            for (const float side : { -1.0f, 1.0f })
                paintStaffLine (g, f, middle + side * (float) i * u, 1.5f);
    }
    else
    {
        paintStaffLine (g, f, middle, 1.5f);
        for (int i = 1; i <= 2; ++i)
            for (const float side : { -1.0f, 1.0f })
                paintStaffLine (g, f, middle + side * (float) i * u, 1.5f);
    }

    // The faint lines: middle C between the staves and the ledger lines beyond them.
    g.setColour (juce::Colour (light ? (grand ? 0x594c4c4c : 0x59595959) : 0x59cccccc));
    if (grand)
        paintStaffLine (g, f, middle, 0.75f);
    for (int i = grand ? 6 : 3; i <= (grand ? 10 : 7); ++i)
        for (const float side : { -1.0f, 1.0f })
            paintStaffLine (g, f, middle + side * (float) i * u, 0.75f);
}

void paintClefs (juce::Graphics& g, const TraceFrame& f)
{
    const auto& d = f.display;
    const auto& treble = d.clefImages[0];
    // The treble image supplies the proportions for all the clefs, so without it none is drawn,
    // whichever clef is set.
    if (! treble.isValid())
        return;

    const float u = d.staffUnit;
    const float height = u * AudioLiveScrollingDisplay::clefImageScale;
    const float width = height * (float) treble.getWidth() / (float) treble.getHeight();
    const float middle = (float) f.metrics.midYi + f.layout.yOffset;

    g.setOpacity (1.0f);   // the faint staff lines leave their alpha in the context
    if (f.settings.clef == 0)
    {
        // Three units from the middle is the centre line of each staff, whose lines run from one
        // to five units.
        paintClefAt (g, d.clefImages[0], height, width, middle - 3.0f * u);
        paintClefAt (g, d.clefImages[1], height, width, middle + 3.0f * u);
    }
    else
        paintClefAt (g, d.clefImages[(size_t) (f.settings.clef - 1)], height, width, middle);
}

} // namespace scrolltrace
