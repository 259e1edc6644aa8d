#pragma once

#include "pages/PlaceholderPage.h"

/** The metronome tab's page; a second one serves as the swipe-down panel. */
class MetronomePage final : public PlaceholderPage
{
public:
    MetronomePage();

    /** Panel mode: the page serves as the swipe-down panel, in portrait or landscape. */
    bool isPanel = false;
    bool panelPortrait = true;

    /** Picks the page's layout from the panel flags or its size (one layout for now). */
    void updateLayoutMode() {}

    /** True while the page's own beat editing takes the drag (never yet). */
    bool isEditingBeats() const noexcept { return false; }

    /** Opens the page's options (nothing to open yet). */
    void showMetronomeOptions() {}
};
