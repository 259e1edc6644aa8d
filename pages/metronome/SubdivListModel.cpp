/*
 * Maps list rows to subdivision codes and stores the code of a chosen row. Counting, drawing and
 * choosing all ask the context's vocabulary afresh with the current meter code, so no rows are
 * cached here; after setMeterCode the list box must be told to update its content. Code 0 stands
 * for no row, and drawing and choosing both stop at it.
 */
#include "pages/metronome/SubdivListModel.h"

#include "app/MetronomeConductor.h"
#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "pages/metronome/MeterSubdivParent.h"

SubdivListModel::SubdivListModel (ViewContext c, int k, MeterSubdivParent& p) : context (c), kind (k), parent (p) {}

int SubdivListModel::getCodeForRow (int row) const
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return 0;
    const auto& codes = vocabulary->getSubdivisionCodes (meterCode);
    return juce::isPositiveAndBelow (row, codes.size()) ? codes[row] : 0;
}

int SubdivListModel::getNumRows()
{
    auto* vocabulary = context.rhythmVocabulary();
    return vocabulary != nullptr ? vocabulary->getSubdivisionCodes (meterCode).size() : 0;
}

void SubdivListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto code = getCodeForRow (row);
    if (code == 0)
        return;

    g.setColour (parent.findColour (selected ? selectedRowColourId : rowColourId));
    // The last pixel row is kept for the separator line.
    g.fillRect (0, 0, width, height - 1);
    g.setColour (parent.findColour (separatorColourId));
    g.fillRect (0, height - 1, width, 1);

    if (auto* vocabulary = context.rhythmVocabulary())
    {
        const auto image = vocabulary->createSubdivisionImage (code);
        if (image.isValid())
            g.drawImageWithin (image, 6, 3, width - 12, height - 6, juce::RectanglePlacement::centred);
        else
        {
            g.setColour (juce::Colour (0xccf5f5f5));
            g.setFont (parent.getListFontHeight());
            g.drawText (vocabulary->getSubdivisionName (code), 6, 0, width - 12, height, juce::Justification::centred);
        }
    }
}

void SubdivListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    chooseRow (row);
}

void SubdivListModel::chooseRow (int row)
{
    const auto code = getCodeForRow (row);
    if (code == 0)
        return;

    // Only the polyrhythm subdivision bypasses the conductor. The main one goes through it when
    // there is one, and otherwise straight into the configuration.
    if (kind == 2 && polyFlag)
        context.config().polysubdiv_code = code;
    else if (auto* bridge = context.metronomeConductor())
        bridge->setSubdivisionCode (code, 0, false);
    else
        context.config().metro_subdiv_code = code;

    // The choice is stored before the parent re-applies the settings, and the pop-up closes last.
    parent.polyrhythmSettingsChanged (true);
    parent.closeChooserPopup();
}
