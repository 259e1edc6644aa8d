#pragma once

#include "pages/PlaceholderPage.h"

/** The custom tab: the user's split-pane layout of pages. */
class CustomLayoutView final : public PlaceholderPage
{
public:
    CustomLayoutView();
};
