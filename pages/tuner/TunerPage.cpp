#include "pages/tuner/TunerPage.h"

TunerPage::TunerPage (bool) : PlaceholderPage ("tunerPage", "Tuner") {}
