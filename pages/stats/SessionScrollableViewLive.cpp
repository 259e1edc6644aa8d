#include "pages/stats/SessionScrollableView.h"

// Placeholder: the live read-out.

void SessionScrollableView::configureTunerBar() {}
void SessionScrollableView::updateLiveReadout() {}
int SessionScrollableView::inTuneRangeIndex() const  { return 0; }
