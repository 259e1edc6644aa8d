#include "pages/stats/SessionScrollableView.h"

// Placeholder: the layout.

void SessionScrollableView::updateLayout (int width)  { lastLayoutWidth = width; }
void SessionScrollableView::resized()  { updateLayout (getWidth()); }
