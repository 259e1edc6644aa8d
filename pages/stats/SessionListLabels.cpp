#include "pages/stats/SessionListLabels.h"

#include "pages/stats/SessionListView.h"
#include "widgets/QuorCallOutBox.h"

const juce::String SessionListLabels::descendingArrow { juce::CharPointer_UTF8 ("\xe2\x86\x93") };
const juce::String SessionListLabels::ascendingArrow { juce::CharPointer_UTF8 ("\xe2\x86\x91") };

namespace
{
constexpr int columnRadioGroup = 1337;
// The column buttons' texts, in column order; they are not translated.
const char* const columnNames[] = { "Note", "Tuning", "Performance Time" };

juce::String withArrow (const char* name, bool descending)
{
    return juce::String (name) + " " + (descending ? SessionListLabels::descendingArrow
                                                   : SessionListLabels::ascendingArrow);
}
} // namespace

SessionListLabels::SessionListLabels (SessionListView& listView) : list (listView)
{
    struct Look { juce::TextButton* button; const char* text; juce::uint32 onColour; int edges; };
    const Look looks[] = {
        { &noteButton, columnNames[0], 0xff336699, juce::Button::ConnectedOnRight },
        { &tuningButton, columnNames[1], 0xff666666, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { &durationButton, columnNames[2], 0xff666666, juce::Button::ConnectedOnLeft },
    };

    for (const auto& look : looks)
    {
        addAndMakeVisible (look.button);
        look.button->setButtonText (look.text);
        look.button->addListener (this);
        look.button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (look.onColour));
        look.button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
        look.button->setConnectedEdges (look.edges);
        look.button->setRadioGroupId (columnRadioGroup, juce::dontSendNotification);
    }

    updateFromSettings();
    // The selected column counts as clicked last, so that a first click on it already opens
    // its menu (or reverses the tuning order) instead of doing nothing visible.
    lastClicked = buttonForColumn (host().getViewContext().config().tunelisttype);
    if (lastClicked == nullptr)
        lastClicked = &noteButton;
}

SessionListLabels::~SessionListLabels()
{
    closeMenu();

    for (auto* b : { &noteButton, &tuningButton, &durationButton })
        b->removeListener (this);
}

SessionViewHost& SessionListLabels::host() const noexcept
{
    return list.getHost();
}

juce::TextButton* SessionListLabels::buttonForColumn (int column) noexcept
{
    switch (column)
    {
        case 0:  return &noteButton;
        case 1:  return &tuningButton;
        case 2:  return &durationButton;
        default: return nullptr;
    }
}

//==============================================================================
void SessionListLabels::setNoteDescending (bool descending)      { setColumnDescending (0, descending); }
void SessionListLabels::setTuningDescending (bool descending)    { setColumnDescending (1, descending); }
void SessionListLabels::setDurationDescending (bool descending)  { setColumnDescending (2, descending); }

void SessionListLabels::setColumnDescending (int column, bool descending)
{
    auto& config = host().getViewContext().config();
    bool* const stored[] = { &config.tune_note_desc, &config.tune_tuning_desc, &config.tune_dur_desc };
    *stored[column] = descending;

    // Only the selected column shows its arrow and sets the order the list sorts by; the
    // others keep the order of their last use.
    if (config.tunelisttype != column)
    {
        buttonForColumn (column)->setButtonText (columnNames[column]);
        return;
    }

    for (int c = 0; c < 3; ++c)
        buttonForColumn (c)->setButtonText (c == column ? withArrow (columnNames[c], descending) : juce::String (columnNames[c]));

    const juce::ScopedLock sl (host().getDataLock());
    auto& data = host().getDisplayedData();
    std::int32_t* const directions[] = { &data.noteDirection, &data.tuningDirection, &data.durationDirection };
    *directions[column] = descending ? -1 : 1;
}

void SessionListLabels::setGroupByOctave (bool group)
{
    host().getViewContext().config().tune_note_groupoct = group;

    const juce::ScopedLock sl (host().getDataLock());
    host().getDisplayedData().groupByOctave = group;
}

void SessionListLabels::setHideShortNotes (bool hide)
{
    host().getViewContext().config().tune_hideshort = hide;

    const juce::ScopedLock sl (host().getDataLock());
    host().getDisplayedData().hideVeryShortNotes = hide;
}

void SessionListLabels::updateFromSettings()
{
    const auto& config = host().getViewContext().config();

    setNoteDescending (config.tune_note_desc);
    setTuningDescending (config.tune_tuning_desc);
    setDurationDescending (config.tune_dur_desc);
    setGroupByOctave (config.tune_note_groupoct);
    setHideShortNotes (config.tune_hideshort);

    const int column = config.tunelisttype;
    noteButton.setToggleState (column == 0, juce::dontSendNotification);
    tuningButton.setToggleState (column == 1, juce::dontSendNotification);
    durationButton.setToggleState (column == 2, juce::dontSendNotification);

    const juce::ScopedLock sl (host().getDataLock());
    host().getDisplayedData().sortColumn = column;
}

//==============================================================================
void SessionListLabels::setColumn (int column)
{
    host().getViewContext().config().tunelisttype = column;

    {
        const juce::ScopedLock sl (host().getDataLock());
        host().getDisplayedData().sortColumn = column;
    }

    if (auto* button = buttonForColumn (column))
        button->setToggleState (true, juce::dontSendNotification);
}

void SessionListLabels::closeMenu()
{
    if (openChooser != nullptr)
    {
        openChooser->removeListener (this);
        openChooser->onItemChosen = nullptr;
    }

    if (openMenu != nullptr)
        openMenu->dismiss();

    openMenu = nullptr;
    openChooser = nullptr;
}

void SessionListLabels::buttonClicked (juce::Button* button)
{
    closeMenu();

    const auto& config = host().getViewContext().config();
    const bool again = button == lastClicked;

    if (button == &noteButton)
    {
        setColumn (0);
        if (again)
            showSortMenu (noteButton);
        else
            setNoteDescending (host().getDisplayedData().noteDirection == -1);
    }
    else if (button == &tuningButton)
    {
        setColumn (1);
        setTuningDescending (again ? ! config.tune_tuning_desc
                                   : host().getDisplayedData().tuningDirection == -1);
    }
    else if (button == &durationButton)
    {
        setColumn (2);
        if (again)
            showSortMenu (durationButton);
        else
            setDurationDescending (host().getDisplayedData().durationDirection == -1);
    }
    else
    {
        return;
    }

    lastClicked = button;
    host().reloadData (false);
}

void SessionListLabels::showSortMenu (juce::Button& button)
{
    const auto& config = host().getViewContext().config();
    const int column = config.tunelisttype;

    const char* texts[3] = {};
    bool descending = false, option = false;

    if (column == 0)
    {
        texts[0] = "Sort Low to High"; texts[1] = "Sort High to Low"; texts[2] = "Grouped by Octaves";
        descending = config.tune_note_desc;
        option = config.tune_note_groupoct;
    }
    else if (column == 2)
    {
        texts[0] = "Sort Short to Long"; texts[1] = "Sort Long to Short"; texts[2] = "Hide Very Short Notes";
        descending = config.tune_dur_desc;
        option = config.tune_hideshort;
    }
    else
    {
        return;
    }

    juce::Array<GenericItemChooserItem> rows;
    for (int i = 0; i < 3; ++i)
        rows.add (GenericItemChooserItem (juce::translate (texts[i]), {}, nullptr, i == 2, false));

    juce::SparseSet<int> selected;
    selected.addRange ({ descending ? 1 : 0, descending ? 2 : 1 });
    if (option)
        selected.addRange ({ 2, 3 });

    auto chooser = std::make_unique<GenericItemChooser> (host().getViewContext(), rows, 0, false);
    chooser->addListener (this);
    chooser->setSelectedRows (selected, true);
    chooser->onItemChosen = [safeThis = juce::Component::SafePointer<SessionListLabels> (this)] (GenericItemChooser*, int index)
    {
        if (safeThis != nullptr)
            safeThis->handleMenuChoice (index);
    };
    chooser->setRowHeight (32);
    openChooser = chooser.get();

    auto* parent = getParentComponent();
    const auto area = parent != nullptr ? parent->getLocalArea (this, button.getBounds()) : button.getBounds();
    openMenu = &QuorCallOutBox::launchAsynchronously (std::move (chooser), area, parent, {});
}

void SessionListLabels::handleMenuChoice (int index)
{
    const auto& config = host().getViewContext().config();
    bool force = false;

    if (config.tunelisttype == 0)
    {
        if (index == 0 || index == 1)
            setNoteDescending (index == 1);
        else if (index == 2)
            setGroupByOctave (! config.tune_note_groupoct);
    }
    else if (config.tunelisttype == 2)
    {
        if (index == 0 || index == 1)
        {
            setDurationDescending (index == 1);
        }
        else if (index == 2)
        {
            setHideShortNotes (! config.tune_hideshort);
            // The per-note query leaves short notes out, so the figures must be read again.
            force = true;
        }
    }

    host().reloadData (force);
}

//==============================================================================
void SessionListLabels::resized()
{
    layout.items.clear();
    layout.flexDirection = juce::FlexBox::Direction::row;

    layout.items.add (juce::FlexItem (noteButton).withMinWidth (100.0f).withMinHeight (30.0f).withFlex (0.0f, 1.0f));
    layout.items.add (juce::FlexItem (tuningButton).withMinWidth (100.0f).withMinHeight (30.0f).withFlex (0.0f, 1.0f));
    layout.items.add (juce::FlexItem (durationButton).withMinWidth (100.0f).withMinHeight (30.0f).withFlex (1.0f, 1.0f));

    layout.performLayout (getLocalBounds());
}
