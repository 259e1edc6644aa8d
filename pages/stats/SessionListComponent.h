#pragma once

#include "pages/stats/SessionListCell.h"

/** The rows of the session note list, one under the other. Rows come from a pool that only
    grows: a refill with fewer notes hides the rows it does not need and keeps them for later.
*/
class SessionListComponent : public juce::Component
{
public:
    SessionListComponent() = default;

    /** Row height x the shown rows, but always room for four rows. */
    int getHeightNeeded() const;

    int getRowHeight() const noexcept                { return rowHeight; }

    /** The shown rows, in display order. */
    int getNumShownRows() const noexcept             { return shownRows.size(); }
    SessionListCell* getShownRow (int index) const   { return shownRows[index]; }

    /** Every row made so far, shown or not. */
    int getPoolSize() const noexcept                 { return pool.size(); }
    SessionListCell* getPoolCell (int index) const   { return pool[index]; }

    /** Adds a row to the pool as a hidden child. */
    SessionListCell& addToPool (std::unique_ptr<SessionListCell> cell);

    /** Empties the shown rows (the rows themselves stay in the pool). */
    void clearShownRows()                            { shownRows.clearQuick(); }

    /** Appends a pool row to the shown rows. */
    void showRow (SessionListCell& cell)             { shownRows.add (&cell); }

    /** Each shown row i at (0, row height x i), the full width. */
    void resized() override;

private:
    juce::Array<SessionListCell*> shownRows;
    juce::OwnedArray<SessionListCell> pool;
    int rowHeight = 40;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionListComponent)
};
