#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of views that host meter and subdivision lists (the polyrhythm page, the preset
    editors). The list models call back into it when a row is chosen, and read the colours of
    their rows from it (the colour ids are SubdivListModel's).
*/
class MeterSubdivParent : public juce::Component
{
public:
    ~MeterSubdivParent() override = default;

    /** A list changed the settings: re-apply them to the metronome (and refresh when asked). */
    virtual void polyrhythmSettingsChanged (bool /*refresh*/) {}

    /** Dismisses the list's pop-up, if the host shows one. */
    virtual void closeChooserPopup() {}

    /** Font height of the list rows. */
    virtual float getListFontHeight() const  { return 18.0f; }

    /** What the lists edit: group -1 / preset / meter-map entry (all 0 by default). */
    virtual int getEditedGroupIndex() const   { return 0; }
    virtual int getEditedPresetIndex() const  { return 0; }
    virtual int getEditedMeterIndex() const   { return 0; }
};
