#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MeterSubdivParent;

/** The rows of a subdivision list: the subdivision patterns offered for the note value of a
    meter code, drawn as their pictures. Kind 1 edits the main metronome; kind 2 (the polyrhythm
    page) edits either the main subdivision or, with the poly flag, the polyrhythm subdivision.
    A row click stores the choice, asks the parent to re-apply and closes the parent's pop-up.
*/
class SubdivListModel : public juce::ListBoxModel
{
public:
    /** Colour ids read from the parent. */
    enum ColourIds
    {
        autoHideOffColourId = 0x1002830,
        selectedRowColourId = 0x1002840,
        separatorColourId = 0x1002850,
        autoHideOnColourId = 0x1002860,
        rowColourId = 0x1002870
    };

    /** Rows from the context's rhythm vocabulary; a choice goes into the context's settings
        (through its controller where one runs). */
    SubdivListModel (ViewContext context, int kind, MeterSubdivParent& parent);

    /** The meter whose note value decides the rows. */
    void setMeterCode (int code) noexcept  { meterCode = code; }
    int getMeterCode() const noexcept      { return meterCode; }

    /** Kind 2: the list edits the polyrhythm subdivision. */
    bool polyFlag = false;

    /** The subdivision code of a row, or 0 outside the rows. */
    int getCodeForRow (int row) const;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    /** The click's effect without a mouse event (also used by the keyboard). */
    void chooseRow (int row);

private:
    const ViewContext context;
    int kind;
    MeterSubdivParent& parent;
    int meterCode = 203;

    JUCE_DECLARE_NON_COPYABLE (SubdivListModel)
};
