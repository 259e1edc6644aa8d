#pragma once

#include "pages/PlaceholderPage.h"

/** The metronome tab's page; a second one serves as the swipe-down panel. */
class MetronomePage final : public PlaceholderPage
{
public:
    MetronomePage();
};
