/*
 * Arranges the content view with nested flex boxes and measures the height it needs. Each run
 * empties the boxes and fills them again from the live flag, the event id and the choice of grid
 * or list, so the layout follows the current state without separate updates. One performLayout()
 * call on the main column then places everything, nested rows included. The content height and the
 * places of the background panels are read from the resulting item bounds, so they have to come
 * after it.
 */
#include "pages/stats/SessionScrollableView.h"

namespace
{
// Without a component or a box attached, such an item is a blank spacer.
juce::FlexItem item (float minWidth, float minHeight, float grow = 0.0f, float margin = 0.0f)
{
    auto flexItem = juce::FlexItem().withMinWidth (minWidth).withMinHeight (minHeight).withFlex (grow, 1.0f);
    return margin > 0.0f ? flexItem.withMargin (margin) : flexItem;
}

juce::FlexItem item (juce::Component& c, float minWidth, float minHeight, float grow = 0.0f, float margin = 0.0f)
{
    auto flexItem = item (minWidth, minHeight, grow, margin);
    flexItem.associatedComponent = &c;
    return flexItem;
}

// The item keeps a pointer to the box, which must still exist when the layout is performed.
juce::FlexItem item (juce::FlexBox& box, float minWidth, float minHeight, float grow = 0.0f)
{
    auto flexItem = item (minWidth, minHeight, grow);
    flexItem.associatedFlexBox = &box;
    return flexItem;
}

juce::Rectangle<int> boundsOf (const juce::FlexItem& flexItem)
{
    // Rounds outwards, so a span from 10.4 to 20.2 becomes 10 to 21 and nothing is cut off.
    return flexItem.currentBounds.getSmallestIntegerContainer();
}
} // namespace

void SessionScrollableView::updateLayout (int width)
{
    width = juce::jmax (0, width);
    const bool hasEvent = getEventId() > 0;

    // Items left from the previous run would otherwise be laid out a second time.
    for (auto* box : { &mainColumn, &headerColumn, &titleRow, &liveButtonRow, &liveColumn, &pitchRow, &statsRow, &sectionRow })
        box->items.clear();

    using Direction = juce::FlexBox::Direction;
    mainColumn.flexDirection = headerColumn.flexDirection = liveColumn.flexDirection = Direction::column;
    titleRow.flexDirection = liveButtonRow.flexDirection = pitchRow.flexDirection = statsRow.flexDirection
        = sectionRow.flexDirection = Direction::row;

    titleRow.items.add (item (titleLabel, 100, 36, 1, 4));
    titleRow.items.add (item (practiceTimeLabel, 100, 36, 1, 4));

    if (live)
    {
        liveButtonRow.items.add (item (20, 30, 0, 4));
        liveButtonRow.items.add (item (useSessionStartButton, 100, 40, 0, 4));
        // The only item in this row that grows, so it takes up the spare width and pushes the two
        // buttons apart.
        liveButtonRow.items.add (item (50, 30, 1, 4));
        liveButtonRow.items.add (item (setStartToNowButton, 100, 40, 0, 4));
        liveButtonRow.items.add (item (20, 30, 0, 4));
    }

    // Items left out of the boxes keep their old bounds, so outside the live session these parts
    // have to be hidden as well.
    for (auto* c : std::initializer_list<juce::Component*> { &useSessionStartButton, &setStartToNowButton, &livePitchBar,
                                                             &liveCentsLabel, &liveStatsBar, &liveSecondsLabel, &livePanel })
        c->setVisible (live);

    headerColumn.items.add (item (titleRow, 100, 36));
    headerColumn.items.add (item (100, 8));

    if (live)
    {
        headerColumn.items.add (item (liveButtonRow, 100, 48));
        headerColumn.items.add (item (100, 18));

        pitchRow.items.add (item (livePitchBar, 100, 48, 1, 4));
        pitchRow.items.add (item (liveCentsLabel, 60, 48, 0, 4));
        statsRow.items.add (item (liveStatsBar, 100, 32, 1, 4));
        statsRow.items.add (item (liveSecondsLabel, 60, 32, 0, 4));
        // The three minimum heights add up to 50. In a column 80 high the other 30 are shared as
        // 15, 6 and 9, which gives 35, 16 and 29.
        liveColumn.items.add (item (pitchRow, 100, 20, 0.5f));
        liveColumn.items.add (item (100, 10, 0.2f));
        liveColumn.items.add (item (statsRow, 100, 20, 0.3f));
    }

    // A nested box does not tell its parent how high it is, so the height is added up by hand: 36
    // + 8 = 44 for a past range, and 48 + 18 more, 110 in all, for the running session.
    float headerHeight = 0.0f;
    for (const auto& headerItem : headerColumn.items)
        headerHeight += headerItem.margin.top + headerItem.minHeight + headerItem.margin.bottom;

    textBox.setVisible (hasEvent);
    gridView.setVisible (showGrid);
    listView.setVisible (! showGrid);

    mainColumn.items.add (item (headerColumn, 100, headerHeight));

    if (hasEvent)
        mainColumn.items.add (item (textBox, 100, 120, 0, 4));

    mainColumn.items.add (item (performanceBar, 100, 80, 0, 4));

    if (live && ! hasEvent)
        mainColumn.items.add (item (liveColumn, 100, 80));

    mainColumn.items.add (item (sectionRow, 100, 70));

    if (showGrid)
    {
        // The range decides the grid's rows, and so its height.
        setGridNoteRange();
        mainColumn.items.add (item (gridView, 100, (float) gridView.getPreferredHeight()));
    }
    else
    {
        mainColumn.items.add (item (listView, 100, (float) listView.getHeightNeeded()));
    }

    // The row can be filled after it was added to the main column, because the column holds a
    // pointer and reads the items only in performLayout().
    sectionRow.items.add (item (sectionTitle, 60, 30, 1));
    sectionRow.items.add (item (gridViewButton, 60, 30));
    sectionRow.items.add (item (listViewButton, 60, 30));

    // No item of the main column grows, and the minimum heights hold even when the view is too
    // low. The view's present height therefore does not affect the measured one.
    mainColumn.performLayout (juce::Rectangle<int> (0, 0, width, juce::jmax (0, getHeight())));

    // Called directly, because setting unchanged bounds does not trigger resized(), yet the rows
    // inside may have changed.
    if (showGrid)
        gridView.resized();
    else
        listView.resized();

    // The last item is the grid or the list, whichever shows; 4 px are left free below it.
    contentHeight = (int) (mainColumn.items.getLast().currentBounds.getBottom() + 4.0f);
    lastLayoutWidth = width;

    // The black panel lies behind the performance card and the live read-out, the dark one
    // behind the tuning section.
    if (live && mainColumn.items.size() > 2)
    {
        // Without an event, the third item is the live column, after the header and the
        // performance card. If it starts at 200, the card begins at 116 and the panel spans 100 to
        // 290, which covers both.
        const auto third = boundsOf (mainColumn.items.getReference (2));
        livePanel.setBounds (third.getX(), third.getY() - 100, third.getWidth(), 190);
    }

    if (mainColumn.items.size() > 3)
    {
        const auto fourth = boundsOf (mainColumn.items.getReference (3));
        sectionPanel.setBounds (fourth.getX(), fourth.getY() + 10, fourth.getWidth(), juce::jmax (0, fourth.getHeight() - 20));
    }
}

// Laying out does not resize the view itself, so this cannot recurse. When the page changes the
// view's size, the layout made here for the full width replaces the page's slightly narrower one.
void SessionScrollableView::resized()
{
    updateLayout (getWidth());
}
