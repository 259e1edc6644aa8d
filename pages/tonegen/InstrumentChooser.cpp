/*
 * Flattens the patch manager's families into one list of heading and patch rows, and turns a
 * selected patch row into a loaded instrument. refreshInstrumentList builds the rows and then
 * selects the loaded patch; the list box reads them back through the model methods. Selections
 * made by code and by the user both arrive in selectedRowsChanged, and currentRow tells them
 * apart. Row texts of patches stay untranslated, because they are also used for comparing, loading
 * and saving; translation happens on display.
 */
#include "pages/tonegen/InstrumentChooser.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "widgets/ListRowReveal.h"

InstrumentChooser::InstrumentChooser (const ViewContext& viewContext)
    : context (viewContext), listBox ({}, this)
{
    // These run parallel to familyKeys and are matched by index, so both lists must keep the same
    // order. The keys stay untranslated for the lookup in the patch manager.
    familyNames.add (TRANS ("Keyboard"));
    familyNames.add (TRANS ("Woodwind"));
    familyNames.add (TRANS ("Brass"));
    familyNames.add (TRANS ("Strings"));
    familyNames.add (TRANS ("Other"));

    listBox.setColour (juce::ListBox::outlineColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.8f));
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));
    // paintListBoxItem looks these four up on the chooser itself: patch text, selected background,
    // heading background and heading text, in that order.
    setColour (0x1002830, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.9f));
    setColour (0x1002840, juce::Colour::fromFloatRGBA (0.3f, 0.4f, 0.5f, 0.8f));
    setColour (0x1002850, juce::Colour::fromFloatRGBA (0.25f, 0.25f, 0.25f, 0.7f));
    setColour (0x1002860, juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 0.7f));

    listBox.setOutlineThickness (0);
    listBox.getViewport()->setScrollBarsShown (true, false, false, false);
    listBox.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    listBox.setMultipleSelectionEnabled (false);
    listBox.setRowHeight (rowHeight());
    listBox.getViewport()->setSingleStepSizes (20, rowHeight());
    addAndMakeVisible (listBox);

    // Added after the list, so it lies in front of it.
    touchOverlay = std::make_unique<VisualTouchInterface> (context);
    addAndMakeVisible (*touchOverlay);
}

InstrumentChooser::~InstrumentChooser()
{
    // The chooser is the list's model, so it is detached before the list is torn down along with
    // the other members.
    listBox.setModel (nullptr);
}

int InstrumentChooser::rowHeight() const
{
    return context.shared().compactLayout ? 40 : 32;
}

void InstrumentChooser::refreshInstrumentList()
{
    auto* manager = context.patchConfigManager();

    if (manager == nullptr)
        return;

    rows.clear();

    for (int i = 0; i < familyKeys.size(); ++i)
    {
        const auto found = manager->categoryOrderLists.find (familyKeys[i].toStdString());

        // A family the manager does not list gets no heading either.
        if (found == manager->categoryOrderLists.end())
            continue;

        rows.add ({ i, familyNames[i].toUpperCase(), true });
        // Patch numbering restarts at 0 under each heading, so index does not equal the row
        // number.
        int index = 0;

        for (const auto& [order, name] : found->second)
            rows.add ({ index++, juce::String::fromUTF8 (name.c_str()), false });
    }

    // Must be set before updateContent, which asks getNumRows for the new count.
    numRows = rows.size();
    listBox.updateContent();
    selectCurrentInstrumentRow();
}

void InstrumentChooser::selectCurrentInstrumentRow()
{
    // With no loaded patch, or one whose name is not in the list, found stays -1 and currentRow is
    // cleared with it.
    const auto* patch = context.currentPatch();
    int found = -1;

    if (patch != nullptr)
        for (int r = rows.size() - 1; r >= 0 && found < 0; --r)
            if (rows[r].text.toStdString() == patch->name)
                found = r;

    // Recorded first, so that the list's report of this selection is ignored.
    currentRow = found;
    ListRowReveal::selectAndReveal (listBox, found, rowHeight());
}

int InstrumentChooser::getNumRows()  { return numRows; }

juce::String InstrumentChooser::getNameForRow (int row)
{
    return juce::isPositiveAndBelow (row, rows.size()) ? juce::translate (rows[row].text) : juce::String();
}

void InstrumentChooser::selectedRowsChanged (int row)
{
    // Ignores the echo of a selection made by selectCurrentInstrumentRow, and a cleared selection,
    // which leaves currentRow as it was.
    if (row == currentRow || row < 0)
        return;

    if (juce::isPositiveAndBelow (row, rows.size()) && rows[row].text.isNotEmpty() && ! rows[row].isHeader)
    {
        const auto name = rows[row].text;

        if (auto* bridge = context.controller())
            bridge->loadInstrument (name);

        auto& config = context.config();

        // Play type 1 has its own remembered patch; the other types share one.
        if (config.tone_play_type == 1)
            config.string_patchname = name.toStdString();
        else
            config.patchname = name.toStdString();

        // Sent after the configuration is written, so listeners that read it find the new name.
        context.shared().pitchSettingsBroadcaster.sendChangeMessage();
        currentRow = row;

        // Inside a call-out box the box is dismissed; anywhere else the chooser just hides itself.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        else
            setVisible (false);
        return;
    }

    // A heading is only recorded: nothing is loaded and the list stays open.
    currentRow = row;
}

void InstrumentChooser::paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool selected)
{
    if (! juce::isPositiveAndBelow (row, rows.size()))
        return;

    const bool header = rows[row].isHeader;

    if (header || selected)
    {
        // The heading colours win over the selection colour, so a selected heading looks like any
        // other.
        g.setColour (findColour (header ? 0x1002850 : 0x1002840));
        g.fillRect (0, 0, w, h);
    }

    g.setColour (findColour (header ? 0x1002860 : 0x1002830));
    g.setFont (rowFont);
    g.drawText (getNameForRow (row), 4, 0, w - 4, h, juce::Justification::centredLeft, true);
}

void InstrumentChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
    touchOverlay->setBounds (getLocalBounds());
}
