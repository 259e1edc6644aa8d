#pragma once

#include "pages/PlaceholderPage.h"

/** The preferences tab's page. */
class PreferencesView final : public PlaceholderPage
{
public:
    PreferencesView();
};
