#pragma once

#include <juce_events/juce_events.h>

/** Tells every open layout-preset list that the presets changed, so each rebuilds itself. */
class RefreshPresetsBroadcaster final : public juce::ChangeBroadcaster
{
};

/** A layout-preset list: its changeListenerCallback runs refreshPresets for messages of a
    RefreshPresetsBroadcaster only. */
class RefreshPresetsListener : public juce::ChangeListener
{
public:
    /** Rebuilds the list from the configuration. */
    virtual void refreshPresets() = 0;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        if (dynamic_cast<RefreshPresetsBroadcaster*> (source) != nullptr)
            refreshPresets();
    }
};
