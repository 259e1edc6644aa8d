/*
 * Connects four on/off rows to four boolean fields of the shared configuration. updateState reads
 * and buttonClicked writes through the same lookup, settingOf, so a row cannot show one field and
 * store another. A click stores its value before calling the refresh hook, so pages that reread
 * the configuration then find the new value.
 */
#include "pages/tonegen/KeyboardOptionsView.h"

#include "pages/tonegen/ToneControlHooks.h"

namespace
{
    // Returns a reference into config, so callers can assign through it. keyTunerRow has no case
    // of its own and lands in default, as would an id outside the enum.
    bool& settingOf (ZVConfig& config, int rowId)
    {
        switch (rowId)
        {
            case KeyboardOptionsView::horizontalTunerRow: return config.show_keyboard_tuner;
            case KeyboardOptionsView::centsRow:           return config.show_keyboard_cents;
            case KeyboardOptionsView::onsetsRow:          return config.show_keyboard_onsets;
            default:                                      return config.show_keyboard_note_tuner;
        }
    }
}

KeyboardOptionsView::KeyboardOptionsView (const ViewContext& viewContext)
    : ConfigBaseView (viewContext), context (viewContext)
{
    title = shortTitle = TRANS ("Keyboard Options");
    addToggleRow (horizontalTunerRow, TRANS ("Show Horizontal Tuner"), 1);
    addToggleRow (centsRow, TRANS ("Show Cents Display"), 1);
    addToggleRow (onsetsRow, TRANS ("Show Note Start Tuning"), 1);
    addToggleRow (keyTunerRow, TRANS ("Show Keyboard Tuner"), 12);
    ConfigBaseView::updateLayout();
}

KeyboardOptionsView::~KeyboardOptionsView() = default;

// Null when the row is missing or its control is not a button; updateState leaves such a row
// alone.
juce::Button* KeyboardOptionsView::getSwitch (int rowId)
{
    auto* row = getRow (rowId);
    return row != nullptr ? dynamic_cast<juce::Button*> (row->control.get()) : nullptr;
}

void KeyboardOptionsView::updateState()
{
    auto& config = context.config();

    for (int id = horizontalTunerRow; id <= keyTunerRow; ++id)
        if (auto* b = getSwitch (id))
            b->setToggleState (settingOf (config, id), juce::dontSendNotification);
}

void KeyboardOptionsView::updateLayout()
{
    ConfigBaseView::updateLayout();
}

void KeyboardOptionsView::buttonClicked (juce::Button* button)
{
    for (int id = horizontalTunerRow; id <= keyTunerRow; ++id)
    {
        if (getSwitch (id) != button)
            continue;

        settingOf (context.config(), id) = button->getToggleState();

        // Every row ends in the same refresh of the pages, without a new layout.
        if (auto& refresh = ToneControlHooks::refreshAllPages())
            refresh (false);
        return;
    }
}
