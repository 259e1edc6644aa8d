#pragma once

#include "pages/PlaceholderPage.h"

/** How a tone generator page plays: 0 pitch wheel, 1 string tuner, 2 keyboard, 3 pitch grid. */
enum TonePlayType
{
    tonePlayWheel = 0,
    tonePlayStrings = 1,
    tonePlayKeyboard = 2,
    tonePlayGrid = 3
};

/** The sound tab's page in one play type (also the string tuner of the tuner tab). */
class ToneGenPage final : public PlaceholderPage
{
public:
    ToneGenPage (int playType, bool showHeader, bool showControls);

    int getPlayType() const noexcept { return playType; }

    /** Changes the play type; the owner then asks the page to refresh. */
    void setPlayType (int newPlayType);

    // What the shell asks of the page; the page does not need these yet.
    void applyDisplayOptions() {}
    void updateSettingsLabels() {}
    void updateRecordPlayVisibility() {}
    void applyInstrumentNoteRange() {}
    void showInstrumentChooser() {}
    void setAutoExercisePanelVisible (bool) {}

    /** Closes the page's topmost pop-up; false when nothing was open. */
    bool handleBackButton() { return false; }

private:
    int playType;
};
