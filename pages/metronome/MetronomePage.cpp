#include "pages/metronome/MetronomePage.h"

MetronomePage::MetronomePage() : PlaceholderPage ("metronomePage", "Metronome") {}
