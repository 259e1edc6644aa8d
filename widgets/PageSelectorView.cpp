/*
 * Draws page dots as two stroked paths, one for the current page and one for the rest, and turns
 * mouse input into page changes. updateDots computes the geometry that the pill and the mouse
 * handlers read. A press starts a timer; either its expiry or enough movement turns the press into
 * a drag, which counts pages from an anchor position and page. A release without a drag is a tap.
 */
#include "widgets/PageSelectorView.h"

PageSelectorView::PageSelectorView()
{
    const juce::PathStrokeType stroke ((float) dotSize, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    otherDots.setFill (juce::Colours::transparentBlack);
    otherDots.setStrokeType (stroke);
    otherDots.setStrokeFill (juce::Colour (0xb2808080));

    currentDot.setFill (juce::Colours::transparentBlack);
    currentDot.setStrokeType (stroke);
    currentDot.setStrokeFill (juce::Colour (0xe6cccccc));

    pill.setFill (juce::Colour (0x99333333));
    pill.setStrokeFill (juce::Colours::transparentBlack);

    // The pill lies underneath the dots.
    for (auto* d : { &pill, &otherDots, &currentDot })
    {
        // Clicks pass through the drawables to this component, whose handlers do all the work.
        d->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (d);
    }

    pill.setAlpha (0.0f);
    // Also gives dotSpacing, a divisor in mouseDrag, its first non-zero value.
    updateDots();
}

PageSelectorView::~PageSelectorView()
{
    // The animator belongs to the desktop, so a fade of the pill may still be running; false stops
    // it without jumping to its end.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&pill, false);
}

// The limit uses the present page count, so set the count first: with the initial single page,
// asking for page 3 selects page 0.
void PageSelectorView::setCurrentPage (int page)
{
    if (page == currentPage)
        return;

    currentPage = juce::jmax (0, juce::jmin (page, numPages - 1));
    updateDots();
    repaint();
}

void PageSelectorView::setNumPages (int count)
{
    if (count == numPages)
        return;

    numPages = count;
    // The outer jmax keeps the page at 0 even for a count of 0.
    currentPage = juce::jmax (0, juce::jmin (currentPage, count - 1));
    updateDots();
    repaint();
}

void PageSelectorView::updateDots()
{
    const juce::PathStrokeType stroke ((float) dotSize, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    otherDots.setStrokeType (stroke);
    currentDot.setStrokeType (stroke);

    const int w = getWidth(), h = getHeight();
    dotSpacing = 2 * dotSize + 1;
    rowWidth = dotSpacing * numPages;
    // Centre of the first dot, chosen so that the row is centred. For width 100 and 3 pages the
    // spacing is 15 and the row 45, giving 35; the dots sit at 35, 50 and 65.
    firstDotX = (float) (w + dotSpacing - rowWidth) / 2.0f;

    // A tiny segment stroked with round caps shows as a round dot.
    juce::Path others, current;

    for (int k = 0; k < numPages; ++k)
    {
        const float x = (float) (k * dotSpacing) + firstDotX;
        const float y = (float) h / 2.0f;
        auto& path = k == currentPage ? current : others;
        path.startNewSubPath (x, y);
        path.lineTo (x + 0.001f, y);
    }

    otherDots.setPath (others);
    currentDot.setPath (current);
}

juce::Rectangle<float> PageSelectorView::getPillBounds() const
{
    // Extends one spacing beyond the centres of both end dots: dots at 35 to 65 give a pill from
    // 20 to 80.
    return { firstDotX - (float) dotSpacing, (float) getHeight() / 2.0f - (float) dotSpacing / 2.0f,
             (float) (dotSpacing + rowWidth), (float) dotSpacing };
}

void PageSelectorView::rebuildPill()
{
    juce::Path p;
    const float r = (float) dotSpacing / 2.0f;
    p.addRoundedRectangle (getPillBounds(), r, r);
    pill.setPath (p);
}

void PageSelectorView::resized()
{
    updateDots();
    rebuildPill();
}

//==============================================================================
void PageSelectorView::mouseDown (const juce::MouseEvent& e)
{
    dragging = false;
    mouseDownX = e.getPosition().x;
    startTimer (holdMs);
}

void PageSelectorView::timerCallback()
{
    // juce timers repeat, and the hold should count once per press.
    stopTimer();
    juce::Desktop::getInstance().getAnimator().fadeIn (&pill, fadeMs);

    if (! dragging)
    {
        dragging = true;
        // Anchored at the press, so small movement during the hold counts towards the drag.
        dragAnchorX = mouseDownX;
        dragAnchorPage = currentPage;
    }
}

void PageSelectorView::beginDrag (int anchorX)
{
    dragging = true;
    // Anchored where the threshold was crossed, so those first pixels do not count towards a page
    // change.
    dragAnchorX = anchorX;
    dragAnchorPage = currentPage;
    stopTimer();
    juce::Desktop::getInstance().getAnimator().fadeIn (&pill, fadeMs);
}

void PageSelectorView::mouseDrag (const juce::MouseEvent& e)
{
    const int x = e.getPosition().x;

    if (! dragging)
    {
        if (std::abs (juce::roundToInt (e.position.x) - mouseDownX) < dragThreshold)
            return;

        beginDrag (x);
    }

    // Integer division truncates towards zero: with spacing 15 and anchor 50 on page 1, x from 36
    // to 64 stays on page 1 and x = 65 selects page 2.
    const int page = juce::jmax (0, juce::jmin (numPages - 1, (x - dragAnchorX) / dotSpacing + dragAnchorPage));

    if (page != currentPage)
    {
        setCurrentPage (page);

        if (onPageChanged)
            onPageChanged (page);
    }

    // Past an end dot, pages are counted from that dot, so moving back selects the dot under
    // the pointer instead of first making up the overshoot.
    const int w = getWidth();

    if ((float) x < firstDotX && currentPage == 0)
    {
        dragAnchorX = (int) firstDotX;
        dragAnchorPage = 0;
    }
    else if ((float) x > (float) w - firstDotX && currentPage == numPages - 1)
    {
        dragAnchorX = (int) ((float) w - firstDotX);
        dragAnchorPage = numPages - 1;
    }
}

void PageSelectorView::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
    {
        const float currentX = (float) (currentPage * dotSpacing) + firstDotX;
        // A tap exactly on the current dot's centre counts as left of it and steps back.
        const int target = (float) e.getPosition().x > currentX ? juce::jmin (numPages - 1, currentPage + 1)
                                                               : juce::jmax (0, currentPage - 1);
        if (target != currentPage)
        {
            currentPage = target;
            updateDots();
            repaint();
        }

        if (onPageChanged)
            onPageChanged (currentPage);
    }

    if (pill.getAlpha() > 0.0f)
        juce::Desktop::getInstance().getAnimator().fadeOut (&pill, fadeMs);

    // After a quick tap the timer is still running; left alone, it would start a drag and show the
    // pill after the release.
    stopTimer();
}
