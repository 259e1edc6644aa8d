#pragma once

#include "pages/PlaceholderPage.h"

/** The tuner tab's page (target tuner). */
class TunerPage final : public PlaceholderPage
{
public:
    explicit TunerPage (bool showHeaderControls);

    /** Shows or hides the record/play sidebar from the settings (nothing to show yet). */
    void updateRecordSidebarVisibility() {}
};
