#pragma once

#include "pages/PlaceholderPage.h"

/** The analysis tab's page. */
class AnalysisPage final : public PlaceholderPage
{
public:
    AnalysisPage (bool showHeader, bool showControls);
};
