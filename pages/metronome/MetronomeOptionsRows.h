#pragma once

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"

/** Small helpers the metronome's options pages share: where their settings live (in the
    page's context) and how they reach the controls inside their rows. */
namespace MetronomeOptionsRows
{
inline ZVConfig& settings (const ViewContext& c)                      { return c.config(); }
inline QuorAudio::MetronomePresetGroup& group (const ViewContext& c)  { return settings (c).getCurrentMetronomePresetGroup(); }
inline QuorAudio::Metronome* metronome (const ViewContext& c)         { return c.metronome(); }
inline ActionBridge* bridge (const ViewContext& c)                    { return c.controller(); }

/** Tells the other pages that a metronome setting changed. */
inline void announce (const ViewContext& c)
{
    if (auto* b = bridge (c))
        b->notifyMetronomeStateChanged();
}

/** The id of the row that holds a control, or -1. */
inline int rowOf (ConfigBaseView& page, juce::Component* c)
{
    for (int i = 0; i < page.getNumRows(); ++i)
        if (auto* row = page.getRowAt (i); row != nullptr && row->isParentOf (c))
            return row->rowId;
    return -1;
}

/** The toggle of a row: the toggle row's own button, or the toggle beside a choice. */
inline juce::ToggleButton* toggleOf (ConfigBaseView& page, int rowId)
{
    auto* row = page.getRow (rowId);
    if (row == nullptr)
        return nullptr;
    if (row->withToggle)
        return &row->toggle;
    return dynamic_cast<juce::ToggleButton*> (row->control.get());
}

inline void setToggle (ConfigBaseView& page, int rowId, bool on)
{
    if (auto* t = toggleOf (page, rowId))
        t->setToggleState (on, juce::dontSendNotification);
}

template <typename Control>
Control* controlOf (ConfigBaseView& page, int rowId)
{
    auto* row = page.getRow (rowId);
    return row != nullptr ? dynamic_cast<Control*> (row->control.get()) : nullptr;
}
} // namespace MetronomeOptionsRows
