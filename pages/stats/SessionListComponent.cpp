#include "pages/stats/SessionListComponent.h"

int SessionListComponent::getHeightNeeded() const
{
    return rowHeight * juce::jmax (4, shownRows.size());
}

SessionListCell& SessionListComponent::addToPool (std::unique_ptr<SessionListCell> cell)
{
    auto* added = pool.add (cell.release());
    addChildComponent (added);
    return *added;
}

void SessionListComponent::resized()
{
    const int w = getWidth();

    for (int i = 0; i < shownRows.size(); ++i)
        shownRows.getUnchecked (i)->setBounds (0, rowHeight * i, w, rowHeight);
}
