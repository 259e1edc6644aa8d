#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The meter chooser: a list of note values (2, 4, 8, 16) beside the meters of the chosen note
    value, either by name or, in list mode, as numeric counts "n / value" from 1 to 64 (counts
    without a meter code are bare counts, code 0). The host sets the fields below, calls
    updateSelection and shows it; a choice updates the fields and tells the listeners.
*/
class MeterChooser : public juce::Component,
                     private juce::ListBoxModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void meterChooserChanged (MeterChooser*) {}
        virtual void meterChooserAutoHideChanged (MeterChooser*) {}
        virtual void meterChooserListModeChanged (MeterChooser*) {}
    };

    /** Names the meters by the context's rhythm vocabulary (none while it has none). */
    explicit MeterChooser (ViewContext context);
    ~MeterChooser() override;

    int meterCode = 203;
    int topCount = 4;
    int noteBase = 4;
    bool listMode = false;          ///< numeric "n / value" rows instead of named meters
    bool autoHide = false;
    bool autoHideButtonVisible = true;

    /** Called after a choice outside the note-value list while auto-hide is on. */
    std::function<void()> closeCallback;

    void addListener (Listener* l)     { listeners.add (l); }
    void removeListener (Listener* l)  { listeners.remove (l); }

    /** Re-selects the rows (and the buttons) from the fields. */
    void updateSelection();

    /** What a click on a row does: note-value list (0) or meter list (1). */
    void chooseNoteValue (int row);
    void chooseMeterRow (int row);
    void setListMode (bool numeric);

    /** The meter list's rows: meter codes (0 for a bare count) and their top counts. */
    int getNumMeterRows() const  { return rowCodes.size(); }
    int getMeterRowCode (int row) const  { return rowCodes[row]; }
    int getMeterRowCount (int row) const { return rowCounts[row]; }

    juce::ListBox& getNoteValueList() noexcept  { return noteValueList; }
    juce::ListBox& getMeterList() noexcept      { return meterList; }
    juce::TextButton& getListModeButton() noexcept  { return listModeButton; }

    void resized() override;
    void paint (juce::Graphics&) override;

    static constexpr int noteValues[4] { 2, 4, 8, 16 };

private:
    class NoteValueModel;

    int getNumRows() override  { return rowCodes.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override  { chooseMeterRow (row); }

    void rebuildRows();
    int currentNoteValue() const;

    const ViewContext context;
    std::unique_ptr<NoteValueModel> noteValueModel;
    juce::ListBox noteValueList { "noteValueList" }, meterList { "meterList" };
    juce::TextButton listModeButton { "# / #" }, autoHideButton;
    juce::Array<int> rowCodes, rowCounts;
    juce::StringArray rowNames;
    int shownNoteValue = 4;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterChooser)
};
