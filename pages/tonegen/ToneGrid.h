#pragma once

#include "app/ViewContext.h"
#include "widgets/BeatToggleGrid.h"

#include <array>
#include <memory>

/** The pitch grid's pads: one pad per MIDI note, six (or twelve) notes to a row, the highest
    row at the top and each row ascending from the left. Pads show the note name with its
    octave, the key's major scale (the key note accented), the notes that are sounding, and
    are dimmed outside the note range. The grid only shows; its delegate plays.
*/
class ToneGrid : public BeatToggleGrid
{
public:
    /** A grid coloured by the key of the context's configuration. */
    explicit ToneGrid (const ViewContext& context);
    ~ToneGrid() override;

    /** Sets the range and rebuilds rows and pads; rows hold whole multiples of the column
        count, so pads below low and above high exist, disabled. */
    void setNoteRange (int low, int high);

    /** Relabels and recolours every pad (key colours, range, sounding notes), then lays out. */
    void updatePads();

    /** The position value (pad index + lowest note) of the first pad showing the note; 0 when
        no pad shows it or the pads are not built. */
    int findPadIndexForNote (int note) const;

    /** The index of the pad showing the note, or -1. */
    int findPadForNote (int note) const;

    /** The note pad index shows. */
    int noteForPad (int index) const;

    /** Twelve columns whatever the width (else twelve from 600 pixels up). */
    void setTwelveColumns (bool twelve);
    bool usesTwelveColumns() const noexcept  { return twelveColumns; }

    int getRows() const noexcept      { return rows; }
    int getColumns() const noexcept   { return columns; }
    int getPadCount() const noexcept  { return padCount; }
    int getLowNote() const noexcept   { return lowNote; }
    int getHighNote() const noexcept  { return highNote; }

    void resized() override;

    int minRowHeight = 50;
    int maxRowHeight = 100;
    bool showKeyColours = true;

    static constexpr std::array<bool, 12> majorScalePattern { true, false, true, false, true, true,
                                                              false, true, false, true, false, true };

private:
    const ViewContext context;
    int rows = 7;
    int columns = 6;
    int lowNote = 0;
    int highNote = 128;
    int topRow = 21;
    int lowRow = 0;
    bool updating = false;
    bool twelveColumns = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneGrid)
};

/** A new grid over every MIDI note: 22 rows of 6, notes 0 to 131 with 128 to 131 disabled. */
std::unique_ptr<ToneGrid> makeToneGrid (const ViewContext& context);
