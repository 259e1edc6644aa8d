// Where a note sits on the display's staff, and the clef images.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

float AudioLiveScrollingDisplay::getStaffPosition (float, int)
{
    return -1.0f;
}

void AudioLiveScrollingDisplay::loadClefImages()
{
}
