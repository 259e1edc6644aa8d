#include "pages/stats/SessionScrollableView.h"

// Placeholder: the loads, the timers, the buttons and the header texts.

struct SessionScrollableView::Load
{
};

void SessionScrollableView::reloadData (bool) {}
void SessionScrollableView::setTimeRange (SessionTimeRange range)  { shownRange = queryRange = range; }
void SessionScrollableView::setLive (bool isLive)  { live = isLive; }
void SessionScrollableView::setStartTimeToNow() {}
void SessionScrollableView::useSessionStartTime() {}
void SessionScrollableView::setDurationText (int) {}
void SessionScrollableView::updateHeaderText() {}
juce::String SessionScrollableView::formatTitle (double, double, bool)  { return {}; }
void SessionScrollableView::visibilityChanged() {}
void SessionScrollableView::timerCallback (int) {}
void SessionScrollableView::buttonClicked (juce::Button*) {}
void SessionScrollableView::handleAsyncUpdate() {}
void SessionScrollableView::changeListenerCallback (juce::ChangeBroadcaster*) {}
void SessionScrollableView::startLoad (std::int64_t) {}
void SessionScrollableView::takeLoad (Load&) {}
void SessionScrollableView::refreshShownView() {}
void SessionScrollableView::setGridNoteRange() {}
double SessionScrollableView::sessionStart() const  { return 0.0; }
int SessionScrollableView::notationShift() const  { return 0; }
