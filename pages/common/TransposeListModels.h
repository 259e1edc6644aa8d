#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

class TransposeChooser;

/** The three lists of the transposition chooser: semitones (-11..+11), octaves (-3..+3) and
    instrument presets that set both. A click on a row stores "transpose_note" and
    "transposeoctave", has the chooser select the matching rows of every list and announces
    the change on AppState's pitch-settings broadcaster. A click on a row whose value is
    already in force changes nothing; keyboard and programmatic selection changes store
    nothing.
*/
class TransposeListModelBase : public juce::ListBoxModel
{
public:
    explicit TransposeListModelBase (TransposeChooser& owner);

    int getNumRows() override  { return items.size(); }
    juce::String getNameForRow (int row) override  { return items[row]; }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;

    const juce::StringArray& getItems() const noexcept  { return items; }

protected:
    /** Stores the values, refreshes the chooser's lists and announces the change. */
    void apply (int semitones, int octaves, bool syncInstrumentList);

    TransposeChooser& owner;
    juce::StringArray items;
    juce::Justification justification = juce::Justification::centredLeft;
    juce::Font font { 14.0f };
    juce::Colour textColour { juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 0.8f) };
    juce::Colour selectedFill { juce::Colour::fromFloatRGBA (0.1f, 0.8f, 0.8f, 0.3f) };
};

/** Semitone rows: row r is r - 11 semitones, named by the concert pitch of a written C. */
class TransposeListModel final : public TransposeListModelBase
{
public:
    explicit TransposeListModel (TransposeChooser& owner);
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    /** The row text of a transposition: "B♭ (-2)", "C (0)", "E♭ (+3)". */
    static juce::String describe (int semitones);
};

/** Octave rows: row r is r - 3 octaves; the middle row (no shift) is empty. */
class TransposeOctaveListModel final : public TransposeListModelBase
{
public:
    explicit TransposeOctaveListModel (TransposeChooser& owner);
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
};

/** Instrument presets; row 0 is a heading that cannot be chosen. */
class TransposeInstrListModel final : public TransposeListModelBase
{
public:
    explicit TransposeInstrListModel (TransposeChooser& owner);
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    /** The first preset row (from 1) with these values, or -1. */
    int findPreset (int semitones, int octaves) const;

    /** (semitones, octaves) of each row. */
    std::vector<std::pair<int, int>> presets;
};
