#pragma once

#include "widgets/GenericItemChooser.h"

class SessionListView;
class SessionViewHost;

/** The header of the session note list: the columns "Note", "Tuning" and "Performance Time",
    one of them selected, with an arrow for its direction.

    Clicking another column selects it with the direction it last had. Clicking the selected
    column again reverses the tuning order, or opens a menu for the other two: both directions
    and "Grouped by Octaves" (notes) or "Hide Very Short Notes" (performance time).

    The choices are stored in the configuration (tunelisttype, tune_note_desc, tune_tuning_desc,
    tune_dur_desc, tune_note_groupoct, tune_hideshort) and written into the host's displayed
    data, from which the list sorts itself on the reload that follows. Message thread only.
*/
class SessionListLabels : public juce::Component,
                          public juce::Button::Listener,
                          public GenericItemChooser::Listener
{
public:
    /** The header of a list; starts from the stored settings, with the stored column's button
        as the last clicked one. */
    explicit SessionListLabels (SessionListView& listView);
    ~SessionListLabels() override;

    /** Stores the direction; when the column is selected, writes it into the displayed data
        and shows its arrow (the other buttons their plain names). */
    void setNoteDescending (bool descending);
    void setTuningDescending (bool descending);
    void setDurationDescending (bool descending);

    /** Store the option and write it into the displayed data. */
    void setGroupByOctave (bool group);
    void setHideShortNotes (bool hide);

    /** Applies every stored setting and selects the stored column's button. */
    void updateFromSettings();

    /** Opens the menu of the selected column (note or performance time) below its button. */
    void showSortMenu (juce::Button& button);

    /** A row of the open menu was chosen: a direction re-sorts; the third row toggles its
        option (hiding very short notes also reads the figures again). */
    void handleMenuChoice (int index);

    juce::TextButton& getNoteButton() noexcept      { return noteButton; }
    juce::TextButton& getTuningButton() noexcept    { return tuningButton; }
    juce::TextButton& getDurationButton() noexcept  { return durationButton; }

    /** The call-out box of the open menu, or null. */
    juce::CallOutBox* getOpenMenu() const noexcept  { return openMenu.getComponent(); }

    /** The arrows shown after the selected column's name. */
    static const juce::String descendingArrow, ascendingArrow;

    void buttonClicked (juce::Button*) override;
    void resized() override;
    void itemChosen (GenericItemChooser*, int) override {}
    void selectedRowsChanged (GenericItemChooser*, int) override {}

private:
    SessionViewHost& host() const noexcept;
    juce::TextButton* buttonForColumn (int column) noexcept;
    void setColumn (int column);
    void setColumnDescending (int column, bool descending);
    void closeMenu();

    juce::TextButton noteButton, tuningButton, durationButton;
    juce::Component::SafePointer<juce::CallOutBox> openMenu;
    juce::Component::SafePointer<GenericItemChooser> openChooser;
    SessionListView& list;
    juce::Button* lastClicked = nullptr;
    juce::FlexBox layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionListLabels)
};
