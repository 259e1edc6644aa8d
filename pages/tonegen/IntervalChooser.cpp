/*
 * Runs a single-selection list whose row numbers stand for semitones, offset by 12. Row names are
 * fetched from the vocabulary on demand, while the row count is cached by the refresh. Selection
 * flows two ways: the owner's interval is turned into a row and selected, and a row picked in the
 * list is turned into an interval and reported to the listeners. The cached current row tells the
 * two apart.
 */
#include "pages/tonegen/IntervalChooser.h"

#include "audio/metronome/RhythmVocabulary.h"
#include "widgets/ListRowReveal.h"

namespace
{
    constexpr int rowHeight = 40;
}

IntervalChooser::IntervalChooser (const ViewContext& viewContext)
    : context (viewContext), listBox ({}, this)
{
    listBox.setColour (juce::ListBox::outlineColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.0f));
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xfff5f5f5).withAlpha (0.8f));
    setColour (0x1002830, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.8f, 0.9f));
    setColour (0x1002840, juce::Colour (0x802e8b57));

    listBox.setOutlineThickness (0);
    listBox.getViewport()->setScrollBarsShown (true, false, false, false);
    listBox.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    listBox.getViewport()->setSingleStepSizes (20, rowHeight);
    listBox.setMultipleSelectionEnabled (false);
    listBox.setRowHeight (rowHeight);
    addAndMakeVisible (listBox);
}

IntervalChooser::~IntervalChooser()
{
    // The list keeps a plain pointer to this model, so it is detached before the members go.
    listBox.setModel (nullptr);
}

const juce::StringArray* IntervalChooser::intervalNames() const
{
    auto* vocabulary = context.rhythmVocabulary();
    return vocabulary != nullptr ? &vocabulary->transpositionLabels : nullptr;
}

void IntervalChooser::refreshIntervalList()
{
    // Without a vocabulary the old rows and the selection stay as they are.
    if (auto* names = intervalNames())
    {
        numRows = names->size();
        listBox.updateContent();
        selectCurrentIntervalRow();
    }
}

void IntervalChooser::setCurrentInterval (int semitones)
{
    currentInterval = semitones;
    selectCurrentIntervalRow();
}

void IntervalChooser::selectCurrentIntervalRow()
{
    int found = -1;

    // An interval of -5 gives row 7; one outside the available rows leaves found at -1, which
    // stands for no row.
    for (int r = numRows - 1; r >= 0 && found < 0; --r)
        if (r == currentInterval + 12)
            found = r;

    // Recorded first, so that the list's report of this selection is ignored.
    currentRow = found;
    ListRowReveal::selectAndReveal (listBox, found, rowHeight);
}

int IntervalChooser::getNumRows()  { return numRows; }

juce::String IntervalChooser::getNameForRow (int row)
{
    auto* names = intervalNames();
    return names != nullptr && juce::isPositiveAndBelow (row, names->size()) ? (*names)[row] : juce::String();
}

void IntervalChooser::selectedRowsChanged (int row)
{
    if (row == currentRow || row < 0)
        return;

    currentInterval = row - 12;
    // A listener may delete this chooser while being told, so no member is touched afterwards
    // unless the checker allows it. Until then currentRow still names the previous row.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, row] (Listener& l) { l.intervalChosen (this, tag, row - 12); });

    if (! checker.shouldBailOut())
        currentRow = row;
}

void IntervalChooser::paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool selected)
{
    if (intervalNames() == nullptr)
        return;

    if (selected)
    {
        g.setColour (findColour (0x1002840));
        g.fillRect (0, 0, w, h);
    }

    g.setColour (findColour (0x1002830));
    g.setFont (rowFont);
    g.drawText (getNameForRow (row), 4, 0, w - 4, h, juce::Justification::centredLeft, true);
}

void IntervalChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
}
