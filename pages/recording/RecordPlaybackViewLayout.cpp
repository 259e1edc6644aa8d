/*
 * Arranges the view as nested flex boxes that are refilled on each layout pass. Player mode puts
 * the waveform and the player row under the list; otherwise the list takes that space as well. The
 * bottom row has three forms, chosen by move mode and select mode. Once the rows are filled,
 * visibility is matched to the mode, the boxes are laid out, and children that sit on top of
 * others then copy the resulting bounds.
 */
#include "pages/recording/RecordPlaybackView.h"

namespace
{
using Item = juce::FlexItem;

// The size given is also the item's minimum; withFlex lets it grow from there. The margin comes on
// top on all four sides, so a 60 wide button takes 62.
Item sized (juce::Component& c, float width, float height, float margin = 1.0f)
{
    return Item (width, height, c).withMargin (margin);
}

Item spacer (float margin = 0.0f)
{
    // An empty item that grows; the spacers in a row share its leftover width equally.
    return Item().withFlex (1.0f).withMargin (margin);
}

void startRow (juce::FlexBox& box, juce::FlexBox::Direction direction)
{
    // The boxes are members used again at each pass, so without clearing, the items would pile up.
    box.items.clear();
    box.flexDirection = direction;
}
} // namespace

//==============================================================================
void RecordPlaybackView::updateLayout()
{
    const bool playerMode = isPlayerMode();
    startRow (layout, juce::FlexBox::Direction::column);
    layOutTitleRow (layout);

    if (playerMode)
    {
        // Height left over is shared 5 to 1: of 120 spare pixels the list gets 100 and the
        // waveform 20.
        layout.items.add (Item (100.0f, 100.0f, fileList).withFlex (5.0f).withMargin (3.0f));
        layout.items.add (Item (100.0f, 60.0f, playbackThumbnail).withFlex (1.0f).withMargin (2.0f));
        layOutPlayerRow (layout);
    }
    else
    {
        layout.items.add (Item (100.0f, 100.0f, fileList).withFlex (1.0f).withMargin (2.0f));
    }

    layOutBottomRow (layout);
    applyModeVisibility (playerMode);
    layout.performLayout (getLocalBounds());
    // Must follow performLayout, since it reads the bounds that has just set.
    placeOverlaidChildren();
}

void RecordPlaybackView::layOutTitleRow (juce::FlexBox& column)
{
    // Inside a navigation stack the stack's header takes the title's place.
    if (titleLabel == nullptr)
        return;

    // Hidden items keep their place, so the title stays where it is when Back comes and goes.
    startRow (titleRow, juce::FlexBox::Direction::row);
    titleRow.items.add (sized (backButton, 60.0f, 32.0f));
    titleRow.items.add (sized (*titleLabel, 60.0f, 32.0f).withFlex (1.0f));
    titleRow.items.add (sized (sortButton, 140.0f, 32.0f));
    titleRow.items.add (sized (closeButton, 60.0f, 32.0f));
    // The item refers to titleRow without copying it, which is why the nested boxes are members:
    // they must still exist when updateLayout performs the layout.
    column.items.add (Item (titleRow).withHeight (36.0f).withMargin (2.0f));
}

void RecordPlaybackView::layOutPlayerRow (juce::FlexBox& column)
{
    startRow (timeRow, juce::FlexBox::Direction::row);
    // Equal flex gives the three times equal widths, which keeps the position centred between the
    // loop ends.
    for (auto* label : { &loopStartLabel, &positionLabel, &loopEndLabel })
        timeRow.items.add (sized (*label, 20.0f, 10.0f).withFlex (1.0f));

    startRow (timeColumn, juce::FlexBox::Direction::column);
    timeColumn.items.add (Item (60.0f, 10.0f, timeRow).withFlex (1.0f));
    timeColumn.items.add (sized (levelSlider, 60.0f, 22.0f).withFlex (1.0f));

    startRow (playerRow, juce::FlexBox::Direction::row);
    playerRow.items.add (sized (loopButton, 44.0f, 32.0f));
    playerRow.items.add (Item (60.0f, 32.0f, timeColumn).withFlex (1.0f).withMargin (Item::Margin (1.0f, 10.0f, 1.0f, 10.0f)));
    playerRow.items.add (sized (tempoPitchButton, 50.0f, 32.0f));
    column.items.add (Item (playerRow).withHeight (50.0f).withMargin (2.0f));
}

void RecordPlaybackView::layOutBottomRow (juce::FlexBox& column)
{
    startRow (bottomRow, juce::FlexBox::Direction::row);
    bottomRow.items.add (sized (selectButton, 60.0f, 32.0f, 2.0f));

    // Move mode is tested first because the Select toggle is still on during a move. Select itself
    // stays in the row in each mode, so a move can be abandoned with it.
    if (moveMode)
        layOutMoveCommands();
    else if (isSelectMode())
        layOutSelectionCommands();
    else
        layOutNormalCommands();

    column.items.add (Item (bottomRow).withHeight (40.0f).withMargin (2.0f));
}

void RecordPlaybackView::layOutNormalCommands()
{
    // In a view 600 wide the row has 596. The six buttons with margins take 374 and the margins of
    // the last two spacers 8, so each of the five spacers gets 214 / 5 = 42.8.
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (trimButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (importButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (newFolderButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer (2.0f));
    bottomRow.items.add (sized (rewindButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer (2.0f));
    bottomRow.items.add (sized (playButton, 60.0f, 32.0f));
}

void RecordPlaybackView::layOutSelectionCommands()
{
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (shareButton, 40.0f, 32.0f));
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (renameButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (moveButton, 60.0f, 32.0f));
    bottomRow.items.add (spacer());
    bottomRow.items.add (sized (deleteButton, 40.0f, 32.0f));
}

void RecordPlaybackView::layOutMoveCommands()
{
    bottomRow.items.add (sized (moveHint, 60.0f, 32.0f, 2.0f).withFlex (1.0f));
    bottomRow.items.add (sized (moveButton, 60.0f, 32.0f));
}

void RecordPlaybackView::applyModeVisibility (bool playerMode)
{
    // Leaving a button out of the row doesn't hide it; it would stay visible at its old place. So
    // these flags must match the choice made in layOutBottomRow.
    const bool selection = isSelectMode() && ! moveMode;
    const bool normal = ! isSelectMode() && ! moveMode;

    for (auto* c : { (juce::Component*) &shareButton, (juce::Component*) &renameButton, (juce::Component*) &deleteButton })
        c->setVisible (selection);

    moveButton.setVisible (selection || moveMode);
    moveHint.setVisible (moveMode);

    for (auto* c : { (juce::Component*) &trimButton, (juce::Component*) &importButton, (juce::Component*) &newFolderButton,
                     (juce::Component*) &playButton, (juce::Component*) &rewindButton })
        c->setVisible (normal);

    for (auto* c : { (juce::Component*) &loopButton, (juce::Component*) &levelSlider, (juce::Component*) &levelCaption,
                     (juce::Component*) &loopStartLabel, (juce::Component*) &positionLabel, (juce::Component*) &loopEndLabel,
                     (juce::Component*) &tempoPitchButton })
        c->setVisible (playerMode);

    // While a take is recorded its own waveform stands in the player's place.
    playbackThumbnail.setVisible (playerMode && ! recordingThumbnail.isVisible());
}

void RecordPlaybackView::placeOverlaidChildren()
{
    recordingThumbnail.setBounds (playbackThumbnail.getBounds());
    // Covers the whole view, not just one row.
    touchOverlay.setBounds (getLocalBounds());
    // The caption is drawn over the slider, so it takes the same bounds.
    levelCaption.setBounds (levelSlider.getBounds());

    // The rename panel spans the view's width, also when the view is resized while it is open.
    if (renameView != nullptr)
        renameView->setBounds (0, 0, getWidth(), 160);

    // Lets a drag scroll the list with the mouse as well as by touch.
    fileList.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // JUCE doesn't draw what lies behind an opaque component, so paint has to fill the whole area.
    setOpaque (true);
}
