/*
 * Shows note values beside the meters that belong to the chosen one and turns clicks into the
 * public fields meterCode, topCount and noteBase. A choice first writes the fields, then tells the
 * listeners, then rebuilds and reselects the rows through updateSelection. The meter rows live in
 * three parallel arrays that rebuildRows refills together, so one index serves code, count and
 * name.
 */
#include "pages/metronome/MeterChooser.h"

#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"

using QuorAudio::RhythmVocabulary;

// The chooser itself is the model of the meter list, so the note-value list needs a model of its
// own. It holds no state and hands clicks back to its owner.
class MeterChooser::NoteValueModel : public juce::ListBoxModel
{
public:
    explicit NoteValueModel (MeterChooser& c) : owner (c) {}
    int getNumRows() override  { return 4; }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        g.fillAll (selected ? juce::Colour (0x800066cc) : juce::Colour (0xff0b2e2e));
        g.setColour (juce::Colour (0xccf5f5f5));
        g.setFont ((float) height * 0.5f);
        g.drawText ("x/" + juce::String (MeterChooser::noteValues[row]), 0, 0, width, height, juce::Justification::centred);
    }
    void listBoxItemClicked (int row, const juce::MouseEvent&) override  { owner.chooseNoteValue (row); }

private:
    MeterChooser& owner;
};

MeterChooser::MeterChooser (ViewContext c) : context (c), noteValueModel (std::make_unique<NoteValueModel> (*this))
{
    noteValueList.setModel (noteValueModel.get());
    meterList.setModel (this);
    for (auto* l : { &noteValueList, &meterList })
    {
        l->setRowHeight (36);
        l->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*l);
    }
    autoHideButton.setButtonText (TRANS ("Auto-Hide"));
    // A click does not flip the button by itself: setListMode changes the field and
    // updateSelection then shows it, so button and field cannot drift apart.
    listModeButton.setClickingTogglesState (false);
    listModeButton.onClick = [this] { setListMode (! listMode); };
    autoHideButton.onClick = [this]
    {
        autoHide = ! autoHide;
        autoHideButton.setToggleState (autoHide, juce::dontSendNotification);
        listeners.call ([this] (Listener& l) { l.meterChooserAutoHideChanged (this); });
    };
    addAndMakeVisible (listModeButton);
    addChildComponent (autoHideButton);
    setSize (300, 320);
}

MeterChooser::~MeterChooser()
{
    // The row arrays are declared after the lists and so are destroyed before them. Detaching the
    // models here keeps a list from asking for rows that are gone.
    meterList.setModel (nullptr);
    noteValueList.setModel (nullptr);
}

// A meter code decides the note value on its own. Without one noteBase counts, and anything but 2,
// 8 or 16, such as 3, becomes 4.
int MeterChooser::currentNoteValue() const
{
    if (meterCode != 0)
        return RhythmVocabulary::getNoteValue (meterCode);
    return noteBase == 2 || noteBase == 8 || noteBase == 16 ? noteBase : 4;
}

void MeterChooser::rebuildRows()
{
    rowCodes.clearQuick();
    rowCounts.clearQuick();
    rowNames.clearQuick();
    auto* vocabulary = context.rhythmVocabulary();

    // Numeric rows need no vocabulary object. Named rows do, and without one the list stays empty.
    if (listMode)
    {
        const int base = RhythmVocabulary::getDefaultMeterCode (shownNoteValue);
        for (int n = 1; n <= 64; ++n)
        {
            rowCodes.add (RhythmVocabulary::meterCodeWithBeatCount (n, base));
            rowCounts.add (n);
            rowNames.add (juce::String (n) + " / " + juce::String (shownNoteValue));
        }
    }
    else if (vocabulary != nullptr)
    {
        for (bool additive : { false, true })
        {
            // Additive meters are listed after the plain ones, and for note value 8 alone.
            if (additive && shownNoteValue != 8)
                break;
            const auto& codes = vocabulary->getMeterCodesForNoteValue (shownNoteValue, additive);
            const auto& names = vocabulary->getMeterNamesForNoteValue (shownNoteValue, additive);
            for (int i = 0; i < codes.size(); ++i)
            {
                rowCodes.add (codes[i]);
                rowCounts.add (RhythmVocabulary::meterCodeBeatCount (codes[i]));
                rowNames.add (names[i]);
            }
        }
    }
    meterList.updateContent();
    meterList.repaint();
}

void MeterChooser::updateSelection()
{
    // This must come before rebuildRows, which lists the meters of shownNoteValue.
    shownNoteValue = currentNoteValue();
    listModeButton.setToggleState (listMode, juce::dontSendNotification);
    autoHideButton.setToggleState (autoHide, juce::dontSendNotification);
    autoHideButton.setVisible (autoHideButtonVisible);
    rebuildRows();

    noteValueList.selectRow (juce::jmax (0, juce::Array<int> ({ 2, 4, 8, 16 }).indexOf (shownNoteValue)));
    // A meter is found by its code. A bare count has code 0, shared by other rows, so its count
    // must match too.
    int row = -1;
    for (int i = 0; i < rowCodes.size() && row < 0; ++i)
        if (meterCode != 0 ? rowCodes[i] == meterCode : (rowCodes[i] == 0 && rowCounts[i] == topCount))
            row = i;
    // In list mode a meter whose exact code has no row falls back to its beat count: 7 beats
    // select row 6, "7 / value".
    if (row < 0 && listMode)
        row = rowCounts.indexOf (meterCode != 0 ? RhythmVocabulary::meterCodeBeatCount (meterCode) : topCount);
    if (row >= 0)
    {
        meterList.selectRow (row);
        meterList.scrollToEnsureRowIsOnscreen (row);
    }
    else
        meterList.deselectAllRows();
    resized();
}

void MeterChooser::chooseNoteValue (int row)
{
    if (! juce::isPositiveAndBelow (row, 4))
        return;
    noteBase = noteValues[row];
    // The meter keeps its beat count in the new note value where one exists.
    const int beats = meterCode != 0 ? RhythmVocabulary::meterCodeBeatCount (meterCode) : topCount;
    // The result may be 0 where no meter fits; topCount then carries the beats alone.
    meterCode = RhythmVocabulary::meterCodeWithBeatCount (beats, RhythmVocabulary::getDefaultMeterCode (noteBase));
    topCount = beats;
    listeners.call ([this] (Listener& l) { l.meterChooserChanged (this); });
    updateSelection();
}

void MeterChooser::chooseMeterRow (int row)
{
    if (! juce::isPositiveAndBelow (row, rowCodes.size()))
        return;
    meterCode = rowCodes[row];
    topCount = rowCounts[row];
    // A bare count says nothing of its note value, so the one on show is kept in noteBase.
    noteBase = shownNoteValue;
    listeners.call ([this] (Listener& l) { l.meterChooserChanged (this); });
    // The callback may close the chooser, so it is the last step and the rows are not refreshed
    // after it.
    if (autoHide && closeCallback)
        closeCallback();
    else
        updateSelection();
}

void MeterChooser::setListMode (bool numeric)
{
    if (listMode == numeric)
        return;
    listMode = numeric;
    listeners.call ([this] (Listener& l) { l.meterChooserListModeChanged (this); });
    updateSelection();
}

void MeterChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, rowNames.size()))
        return;
    g.fillAll (selected ? juce::Colour (0x800066cc) : juce::Colour (0xff0b2e2e));
    g.setColour (juce::Colour (0x4c4c4c4c));
    g.fillRect (0, height - 1, width, 1);
    g.setColour (juce::Colour (0xccf5f5f5));
    g.setFont ((float) height * 0.5f);
    g.drawText (rowNames[row], 8, 0, width - 16, height, juce::Justification::centredLeft);
}

void MeterChooser::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0f0f0f));
}

void MeterChooser::resized()
{
    auto area = getLocalBounds().reduced (4);
    auto bottom = area.removeFromBottom (32);
    listModeButton.setBounds (bottom.removeFromLeft (80).reduced (2));
    if (autoHideButton.isVisible())
        autoHideButton.setBounds (bottom.removeFromRight (100).reduced (2));
    // At the default width of 300 the margins leave 292: 80 for the note values, a gap of 4 and
    // 208 for the meters.
    noteValueList.setBounds (area.removeFromLeft (juce::jmin (80, area.getWidth() / 3)));
    area.removeFromLeft (4);
    meterList.setBounds (area);
}
