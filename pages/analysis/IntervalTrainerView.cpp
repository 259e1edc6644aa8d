/*
 * Polls the live tuner for note events and shows them as a scrolling strip of cells with sustain,
 * clear and freeze buttons. While the view is visible, a timer compares the newest event with
 * lastEventTime and either appends cells or refreshes the last one. The viewport reports scrolling
 * and size changes, and updateVisibleCells then shows just the cells in view. Freezing stops the
 * recording in the tuner itself; the strip's own resume timer asks isFrozen before it switches
 * recording on again. Layout first places the buttons and the viewport, then sizes the strip to
 * the result.
 */
#include "pages/analysis/IntervalTrainerView.h"

#include "app/ActionBridge.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace
{
// The controls' sizes are minimum sizes: each item grows across its box and, where it has a
// grow factor, along it.
juce::FlexItem atLeast (float width, float height)
{
    return juce::FlexItem().withMinWidth (width).withMinHeight (height);
}

juce::FlexItem atLeast (float width, float height, juce::Component& c)
{
    return juce::FlexItem (c).withMinWidth (width).withMinHeight (height);
}

juce::FlexItem atLeast (float width, float height, juce::FlexBox& box)
{
    return juce::FlexItem (box).withMinWidth (width).withMinHeight (height);
}
} // namespace

IntervalTrainerView::IntervalTrainerView (ViewContext viewContext)
    : context (viewContext), component (*this, viewContext)
{
    // The viewport must not delete the strip, which is a member of this view.
    viewport.setViewedComponent (&component, false);
    viewport.onVisibleAreaChanged = [this] { updateVisibleCells(); };
    addAndMakeVisible (viewport);
    setUpButtons();
}

IntervalTrainerView::~IntervalTrainerView()
{
    // Cleared first, because detaching the strip can change the visible area and would call back
    // into a view being destroyed.
    viewport.onVisibleAreaChanged = nullptr;
    viewport.setViewedComponent (nullptr, false);
}

void IntervalTrainerView::setUpButtons()
{
    sustainButton.setButtonText (juce::translate ("Sustain"));
    clearButton.setButtonText (juce::translate ("Clear"));
    freezeButton.setButtonText (juce::translate ("Freeze"));

    // The toggle state changes before buttonClicked is called, so the handlers read the new state
    // from the button.
    sustainButton.setClickingTogglesState (true);
    freezeButton.setClickingTogglesState (true);

    sustainButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff333333));
    sustainButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xe6d4d6b8));
    clearButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xe6d4d6b8));
    freezeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1a6699));

    for (auto* button : { &sustainButton, &clearButton, &freezeButton })
    {
        button->setShapeStyle (0);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

//==============================================================================
void IntervalTrainerView::visibilityChanged()
{
    if (isVisible())
    {
        // Visibility can be reported again without a change; a running timer is left alone so that
        // its interval does not start over.
        if (! isTimerRunning())
        {
            startTimer (pollIntervalMs);
            active = true;
        }

        return;
    }

    if (isTimerRunning())
        stopTimer();

    active = false;

    // A sustained note would otherwise sound on with no visible cell to silence it.
    if (auto* controller = context.controller())
        controller->stopAllTones();
}

void IntervalTrainerView::timerCallback()
{
    pollNoteEvents();
}

void IntervalTrainerView::pollNoteEvents()
{
    auto* tuner = context.liveTuner();

    if (tuner == nullptr)
        return;

    eventCount = tuner->getNumNoteEvents();

    if (eventCount == 0)
        return;

    QuorAudio::TunerNoteEvent newest;

    // A failed read leaves lastEventTime as it was, so the next poll tries again.
    if (! tuner->getNoteEvent (eventCount - 1, newest))
        return;

    // The newest event is recognised by its time, with a small tolerance. If it is the one already
    // handled, only a changed endNote needs work.
    if (std::abs (lastEventTime - newest.time) <= 1.0e-5)
    {
        // Nothing new: the newest note may still be moving.
        if ((double) newest.endNote != lastLatestNote)
        {
            updateLastCell();
            lastLatestNote = newest.endNote;
        }

        return;
    }

    addNewCells (eventCount - 1, newest.time);
}

void IntervalTrainerView::addNewCells (int newest, double newestTime)
{
    // The caller has already returned if there is no tuner, which makes this dereference valid.
    auto& tuner = *context.liveTuner();
    int first = newest;

    // Walks back from the newest event to the last one already shown. With events at 1, 2, 3 and 4
    // s and lastEventTime 2, it stops at index 1, and cells are added for indices 2 and 3, oldest
    // first. If no event is that old, first ends at -1 and adding starts at index 0. This way
    // several notes arriving between two polls each get their cell.
    for (QuorAudio::TunerNoteEvent e; first >= 0; --first)
        if (tuner.getNoteEvent (first, e) && lastEventTime >= e.time)
            break;

    for (int k = juce::jmax (first + 1, 0); k <= newest; ++k)
        addCell (k);

    lastEventTime = newestTime;
}

void IntervalTrainerView::updateVisibleCells()
{
    const int n = component.getNumCells();

    if (n == 0)
        return;

    // 64-bit values keep the products of cell count and pixel position below from overflowing.
    const juce::int64 vw = viewport.getWidth();
    const juce::int64 vx = viewport.getViewPositionX();
    const juce::int64 total = juce::jmax ((juce::int64) cellWidth * n, vw);

    if (total <= 0)
        return;

    // Maps the visible pixels to cell indices. Ten cells 100 wide in a viewport 300 wide, scrolled
    // to 250, give first = 2 and last = 5, so partly visible cells are included. When all cells
    // fit, total is at least the viewport's width, first is 0 and last reaches n, so all are
    // shown.
    const auto first = (int) (n * vx / total);
    const auto last = (int) (n * (vx + vw) / total);

    for (int i = 0; i < n; ++i)
        component.getCell (i)->setShown (i >= first && i <= last);
}

//==============================================================================
void IntervalTrainerView::buttonClicked (juce::Button* button)
{
    if (button == &sustainButton)
        sustainClicked();
    else if (button == &clearButton)
        clearClicked();
    else if (button == &freezeButton)
        freezeClicked();
}

void IntervalTrainerView::sustainClicked()
{
    const bool on = sustainButton.getToggleState();

    if (auto* controller = context.controller())
        controller->setSustain (on);

    // Takes away the outline only; the strip still holds the cell as its selected one.
    if (! on)
        if (auto* selected = component.getSelectedCell())
            selected->setSelected (false);
}

void IntervalTrainerView::clearClicked()
{
    // The tuner's events and the cells are emptied together. lastEventTime is kept, so only events
    // later than the last one shown can become cells.
    if (auto* tuner = context.liveTuner())
        tuner->clearNoteEvents();

    component.clearCells();
    eventCount = 0;
    // Without cells the strip shrinks back to the viewport's width.
    resized();
}

void IntervalTrainerView::freezeClicked()
{
    const bool on = freezeButton.getToggleState();
    freezeButton.setButtonText (juce::translate (on ? "Unfreeze" : "Freeze"));

    // The caption is set before this check; the tuner and the blinking change only when the state
    // really does.
    if (on == frozen)
        return;

    frozen = on;

    if (auto* tuner = context.liveTuner())
        tuner->setNoteEventsEnabled (! frozen);

    freezeButton.setBlinking (frozen);
}

//==============================================================================
void IntervalTrainerView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1a1a));
}

void IntervalTrainerView::resized()
{
    // The strip is sized after the layout: it is as wide as the viewport that shows it (or its
    // cells), so cells that fit are all in view and scrolling to the newest hides none of them.
    layoutControls();
    outerBox.performLayout (juce::Rectangle<int> (0, 3, getWidth(), juce::jmax (getHeight() - 3, 0)));
    placeCells();
}

void IntervalTrainerView::placeCells()
{
    const int n = component.getNumCells();
    const int h = (int) (0.75 * getHeight());

    // At least as wide as the viewport, so a few cells leave no gap beside the strip.
    component.setBounds (0, 0, juce::jmax (viewport.getWidth(), cellWidth * n), h);

    // Hidden cells get their bounds too, but lay out their children only once setShown shows them.
    for (int i = 0; i < n; ++i)
        component.getCell (i)->setBounds (cellWidth * i, 0, cellWidth, h);
}

void IntervalTrainerView::layoutControls()
{
    // The boxes are refilled on each resize, since the orientation may have changed and old items
    // would otherwise pile up. A square view uses the landscape layout.
    outerBox.items.clear();
    buttonBox.items.clear();
    stripBox.items.clear();

    if (getHeight() > getWidth())
        layoutPortrait();
    else
        layoutLandscape();
}

void IntervalTrainerView::layoutPortrait()
{
    // Buttons in a row above the strip.
    buttonBox.flexDirection = juce::FlexBox::Direction::row;
    buttonBox.items.add (atLeast (74.0f, 20.0f, sustainButton).withMargin (5.0f));
    // The two growing spacers share the free width equally, which puts the buttons at the left,
    // centre and right.
    buttonBox.items.add (atLeast (10.0f, 20.0f).withFlex (1.0f).withMaxHeight (20.0f));
    buttonBox.items.add (atLeast (74.0f, 20.0f, clearButton).withMargin (5.0f));
    buttonBox.items.add (atLeast (10.0f, 20.0f).withFlex (1.0f).withMaxHeight (20.0f));
    buttonBox.items.add (atLeast (74.0f, 20.0f, freezeButton).withMargin (5.0f));

    stripBox.flexDirection = juce::FlexBox::Direction::column;
    stripBox.items.add (atLeast (50.0f, 1.0f));
    stripBox.items.add (atLeast (50.0f, 50.0f, viewport).withFlex (1.0f));

    outerBox.flexDirection = juce::FlexBox::Direction::column;
    // Without a grow factor the button row keeps its 44 pixels, and the strip below takes the
    // remaining height.
    outerBox.items.add (atLeast (100.0f, 44.0f, buttonBox));
    outerBox.items.add (juce::FlexItem (stripBox).withFlex (1.0f));
}

void IntervalTrainerView::layoutLandscape()
{
    // Buttons in a column left of the strip.
    buttonBox.flexDirection = juce::FlexBox::Direction::column;
    buttonBox.items.add (atLeast (74.0f, 44.0f, sustainButton).withMargin (5.0f));
    // Here the spacers grow downwards and spread the buttons over the column's height.
    buttonBox.items.add (atLeast (10.0f, 10.0f).withFlex (1.0f));
    buttonBox.items.add (atLeast (74.0f, 44.0f, clearButton).withMargin (5.0f));
    buttonBox.items.add (atLeast (10.0f, 10.0f).withFlex (1.0f));
    buttonBox.items.add (atLeast (74.0f, 44.0f, freezeButton).withMargin (5.0f));

    stripBox.flexDirection = juce::FlexBox::Direction::column;
    stripBox.items.add (atLeast (50.0f, 5.0f));
    stripBox.items.add (atLeast (50.0f, 50.0f, viewport).withFlex (1.0f));

    // The column is as wide as its buttons with their margins, so that none reaches into the strip.
    outerBox.flexDirection = juce::FlexBox::Direction::row;
    // 84 is the button width of 74 plus a margin of 5 on either side.
    outerBox.items.add (atLeast (84.0f, 10.0f, buttonBox));
    outerBox.items.add (juce::FlexItem (stripBox).withFlex (1.0f));
}
