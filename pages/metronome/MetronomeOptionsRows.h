#pragma once

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "widgets/ConfigBaseView.h"

/** Small helpers the metronome's options pages share: where their settings live and how
    they reach the controls inside their rows. */
namespace MetronomeOptionsRows
{
inline ZVConfig& settings()                      { return AppState::getInstance()->config; }
inline QuorAudio::MetronomePresetGroup& group()  { return settings().getCurrentMetronomePresetGroup(); }
inline QuorAudio::Metronome* metronome()         { return AppState::getInstance()->metronome; }
inline ActionBridge* bridge()                    { return AppState::getInstance()->actionBridge; }

/** Tells the other pages that a metronome setting changed. */
inline void announce()
{
    if (auto* b = bridge())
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
