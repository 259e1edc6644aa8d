/*
 * Lays MIDI notes out on pads in rows of 6 or 12 and colours each pad from the key, the note range
 * and the sounding notes. setNoteRange turns the range into whole rows, sizes the base grid and
 * calls updatePads, which reads the configuration and the tone slots afresh. A width change that
 * alters the column count leads from resized back into setNoteRange, and the updating flag stops
 * that from recursing.
 */
#include "pages/tonegen/ToneGrid.h"

#include "app/ToneSlotEngine.h"
#include "audio/pitch/NoteNaming.h"

namespace
{
    // The remainder of a negative number is negative in C++, so 12 is added before the second one:
    // -1 gives 11.
    int wrap12 (int v)  { return ((v % 12) + 12) % 12; }
}

ToneGrid::ToneGrid (const ViewContext& viewContext)
    : context (viewContext)
{
    padOffColour    = juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.6f);
    padOnColour     = juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.5f);
    accentColour    = juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f);
    highlightColour = juce::Colour::fromFloatRGBA (0.4f, 0.3f, 0.5f, 1.0f);
    setDragEnabled (true);
}

ToneGrid::~ToneGrid() = default;

std::unique_ptr<ToneGrid> makeToneGrid (const ViewContext& context)
{
    auto grid = std::make_unique<ToneGrid> (context);
    grid->setNoteRange (0, 127);
    return grid;
}

//==============================================================================
int ToneGrid::noteForPad (int index) const
{
    // Rows count down from the top. With 22 rows of 6 from row 0, pad 0 shows 0 + 6 * 21 = 126 and
    // pad 131 shows 5.
    return index % columns + columns * (lowRow + rows - index / columns - 1);
}

void ToneGrid::setNoteRange (int low, int high)
{
    lowNote = low;
    // Keeps resized() from starting another rebuild while the rows are half set.
    updating = true;
    highNote = high;
    topRow = high / columns;
    lowRow = low / columns;
    // Whole rows cover the range: 40 to 52 in six columns spans rows 6 to 8, three rows with notes
    // 36 to 53.
    rows = juce::jmax (1, topRow - lowRow + 1);

    setNumberOfSegments (rows);
    for (int i = 0; i < rows; ++i)
        setSegmentSize (columns, i);

    setCornerSize (4.0f);
    padCount = rows * columns;
    updateGrid (false);
    updateGrid (true);
    updatePads();
    updating = false;
}

void ToneGrid::updatePads()
{
    const auto& config = context.config();
    const int keyClass = wrap12 ((int) config.key_note);
    const auto* slots = context.toneSlots();
    // Katakana note names are drawn in the CJK typeface; the Latin one has no kana.
    setUseEmbeddedFont (QuorAudio::isJapaneseNamingSystem());

    for (int i = 0; i < padCount && i < pads.size(); ++i)
    {
        auto* pad = pads[i];
        const int note = noteForPad (i);
        bool changed = false;

        auto set = [&changed] (bool& field, bool value)
        {
            changed = changed || field != value;
            field = value;
        };

        pad->label.setText (QuorAudio::getNoteNameWithOctave (note, 0), juce::dontSendNotification);
        // This is the pad's position plus the lowest note, not the note it shows.
        pad->value = i + lowNote;

        if (showKeyColours)
        {
            // Semitones above the key note: in key 2, note 64 gives 2, which is in the scale, and
            // note 65 gives 3, which is not.
            const int d = wrap12 (note - keyClass);
            set (pad->accent, d == 0);
            set (pad->on, d == 0 || majorScalePattern[(size_t) d]);
        }

        set (pad->enabled, lowNote <= note && note <= highNote);
        set (pad->highlighted, slots != nullptr && slots->isNotePlaying ((float) note));
        set (pad->highlightAlternate, false);

        if (changed)
            refreshPad (i);
    }

    repaint();
    layoutPads();
}

int ToneGrid::findPadForNote (int note) const
{
    if (padCount <= 0 || pads.size() < padCount)
        return -1;

    for (int i = 0; i < padCount; ++i)
        if (noteForPad (i) == note)
            return i;

    return -1;
}

int ToneGrid::findPadIndexForNote (int note) const
{
    const int pad = findPadForNote (note);
    // When the lowest note is 0, a result of 0 can also mean the first pad; findPadForNote tells
    // the two apart.
    return pad < 0 ? 0 : pad + lowNote;
}

void ToneGrid::setTwelveColumns (bool twelve)
{
    twelveColumns = twelve;
    columns = (twelveColumns || getWidth() / 12 >= 50) ? 12 : 6;
    setNoteRange (lowNote, highNote);
    updateGrid (false);
}

void ToneGrid::resized()
{
    const int wanted = (twelveColumns || getWidth() / 12 >= 50) ? 12 : 6;

    if (wanted != columns && ! updating)
    {
        columns = wanted;
        setNoteRange (lowNote, highNote);
    }

    BeatToggleGrid::resized();
}
