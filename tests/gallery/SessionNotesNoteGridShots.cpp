// The session page's note grid: circles on the played pads of a few octaves over the page's
// dark pads, and the same with one pad sounding its preview.

#include "SessionNotesShots.h"

#include "pages/stats/SessionGridView.h"

namespace
{
/** A host of the grid's own, holding made-up figures for the notes 43 to 76. */
class ShotHost : public SessionViewHost
{
public:
    ShotHost()
    {
        for (int note = 43; note <= 76; ++note)
        {
            // Skips 47, 52, 57, 62, 67 and 72.
            if (note % 5 == 2)
                continue;   // a few notes not played

            TuneNoteEntry entry;
            entry.note = note;
            entry.duration = 1.0f + (float) (note % 4);
            // Runs from 0.3 to 0.9. The three shares add up to 1: note 43 gets 0.4 in tune, 0.36
            // out and 0.24 far out.
            entry.in_tune_ratio = 0.3f + 0.1f * (float) (note % 7);
            entry.out_tune_ratio = 0.6f * (1.0f - entry.in_tune_ratio);
            entry.far_out_tune_ratio = 1.0f - entry.in_tune_ratio - entry.out_tune_ratio;
            entry.sharp_offset = 0.05f;
            entry.flat_offset = -0.04f;
            entry.sharp_count = 1 + note % 3;
            entry.flat_count = 1 + (note + 1) % 2;
            data.noteStats.entries.push_back (entry);
            // The same entry goes into the list and the lookup by note, so the two agree.
            data.noteStats.by_note[note] = entry;
        }

        // Runs once all entries are in, as the figures are derived from them.
        data.computeNoteFigures (0);
    }

    SessionViewData& getDisplayedData() override   { return data; }
    juce::CriticalSection& getDataLock() override  { return lock; }
    void reloadData (bool) override                {}
    ViewContext getViewContext() const override    { return ViewContext::program(); }

private:
    SessionViewData data;
    juce::CriticalSection lock;
};

class GridShot : public juce::Component
{
public:
    explicit GridShot (int soundingNote)
    {
        auto& tones = grid.getToneGrid();
        tones.padOffColour = tones.accentColour = juce::Colour (0xff0d0d0d);
        grid.showPadComponents();
        const auto& data = host.getDisplayedData();
        // Widens the range to whole octaves, from a C to a B: octaves 2 to 5 would give notes 36
        // to 83.
        grid.setNoteRange ((data.lowestOctave + 1) * 12, data.highestOctave * 12 + 23);
        addAndMakeVisible (grid);
        sounding = soundingNote;
    }

    void resized() override
    {
        grid.setBounds (getLocalBounds());
        // The pad is switched on after the bounds and the refresh, so the preview is applied to a
        // grid that is already laid out. A negative note means no preview.
        grid.refresh();

        if (sounding >= 0)
            grid.getToneGrid().setPadOn (true, grid.getToneGrid().findPadForNote (sounding));
    }

private:
    // Declared before the grid, which is built with it and must be destroyed first.
    ShotHost host;
    SessionGridView grid { host };
    int sounding = -1;
};
} // namespace

void sessionnotes::addNoteGridShots (gallery::Family& family)
{
    const auto background = juce::Colour (0xff1a1a1a);
    family.add ("note-grid", 360, 8 * 60, [] { return std::make_unique<GridShot> (-1); }, {}, background);
    // Note 60 is among the played ones, so the preview falls on a pad with a circle.
    family.add ("note-grid-sounding", 360, 8 * 60, [] { return std::make_unique<GridShot> (60); }, {}, background);
    family.add ("note-grid-wide", 720, 4 * 60, [] { return std::make_unique<GridShot> (-1); }, {}, background);
}
