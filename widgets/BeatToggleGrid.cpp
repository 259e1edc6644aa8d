/*
 * Shows a grid of pads in centred rows and turns touches on them into delegate calls. updateGrid
 * makes the number of pads match padCount, and layoutPads places them by the row sizes in
 * segmentSizes. The setters store flags in a pad, from which refreshPad derives its colours.
 * Touches are followed per input source in touchMap from press to release, while the moved and
 * callbacksSuppressed flags and the long-press timer are shared by all sources.
 */
#include "widgets/BeatToggleGrid.h"

#include "widgets/EmbeddedFonts.h"

BeatToggleGrid::BeatToggleGrid() = default;

BeatToggleGrid::~BeatToggleGrid()
{
    stopTimer (1);
}

//==============================================================================
void BeatToggleGrid::setNumberOfPads (int n)
{
    padCount = n;
    updateGrid (false);
}

void BeatToggleGrid::updateGrid (bool rebuild)
{
    // A rebuild discards every pad with its flags, label and tag. Without it the existing pads
    // keep their state and only the difference in number is made up.
    if (rebuild)
    {
        for (int i = pads.size(); --i >= 0;)
        {
            removeChildComponent (pads[i]);
            pads.remove (i);
        }
    }

    while (pads.size() < padCount)
    {
        const int i = pads.size();
        auto* extra = i < padComponents.size() ? padComponents[i] : nullptr;
        auto* pad = new BeatPad (extra, extra != nullptr ? i : 0);

        // These bounds form a provisional single row; layoutPads below replaces them for every pad
        // that belongs to a row and hides the others.
        const int d = padCount < 1 ? 0 : (getWidth() - padCount - 5) / padCount;
        pad->setBounds ((d + 1) * i + 5, 5, d, getHeight() - 10);

        const juce::Point<float> corner (cornerSize, cornerSize);
        pad->background.setRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) pad->getWidth(), (float) pad->getHeight()));
        pad->background.setCornerSize (corner);
        pad->background.setFill (padOffColour);

        pad->highlight.setRectangle (juce::Rectangle<float> (5.0f, 5.0f, (float) pad->getWidth() - 10.0f, (float) pad->getHeight() - 20.0f));
        pad->highlight.setCornerSize (corner);
        pad->highlight.setFill (juce::Colours::transparentBlack);
        pad->highlight.setVisible (false);

        pad->label.setText (juce::String (i + 1), juce::dontSendNotification);
        pad->label.setColour (juce::Label::textColourId, juce::Colours::white);
        pad->label.setMinimumHorizontalScale (0.3f);
        pad->label.setJustificationType (padComponentsVisible ? juce::Justification::centredTop
                                                              : juce::Justification::centred);
        pad->label.setVisible (true);

        pad->setVisible (true);
        addAndMakeVisible (pad);
        pads.add (pad);
    }

    // Pads go from the end, so the remaining ones keep their indices. The isEmpty test ends the
    // loop when padCount is negative.
    while (pads.size() > padCount && ! pads.isEmpty())
    {
        removeChildComponent (pads.getLast());
        pads.removeLast();
    }

    // This must come before layoutPads, because it sets the label scale the fonts are computed
    // from. It also attaches the owner's components to the pads.
    setPadComponentsVisible (padComponentsVisible);
    layoutPads();
    repaint();
}

void BeatToggleGrid::layoutPads()
{
    const int w = getWidth();
    const int n = segmentSizes.size();
    const int rowHeight = n == 0 ? 0 : (getHeight() - 12) / n;

    // All rows share one pad width, the smallest that any row needs. A row of size 0 brings it
    // down to 0 for the whole grid, so every row should be given a size before the layout.
    int padWidth = 1000;

    for (auto size : segmentSizes)
        padWidth = juce::jmin (padWidth, size <= 0 ? 0 : (w - (2 * size + 6)) / size);

    int y = 2, first = 0, rowsTotal = 0;

    for (auto size : segmentSizes)
    {
        // In a grid 400 wide with rows of 4 and 3, pads are 96 wide. The row of 4 gets offset -1
        // and starts at 5, the row of 3 gets 48 and starts at 54, which leaves equal margins on
        // both sides.
        const int offset = (w - size * (padWidth + 2) - 10) / 2;

        // The row sizes may add up to more than there are pads, so both limits are needed.
        for (int t = first; t < first + size && t < pads.size(); ++t)
        {
            auto* pad = pads[t];
            const int h = rowHeight - 2;
            pad->setBounds ((t - first) * (padWidth + 2) + 6 + offset, y, padWidth, h);
            pad->highlight.setRectangle (juce::Rectangle<float> (5.0f, 5.0f, (float) (padWidth - 10), (float) (rowHeight - 12)));
            pad->label.setBounds (0, 0, padWidth, h);
            pad->background.setRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) padWidth, (float) h));
            pad->setVisible (true);
            applyLabelFont (*pad, h);
        }

        first += size;
        rowsTotal += size;
        y += rowHeight;
    }

    // Pads that no row claims are hidden, which also keeps getPadIndexAt from finding them.
    for (int i = juce::jmax (0, rowsTotal); i < pads.size(); ++i)
        pads[i]->setVisible (false);
}

juce::Font BeatToggleGrid::getLabelFont (const juce::String& text, int padHeight) const
{
    const float s = labelTextScale;
    // Texts of more than three characters get 60 percent of the height. At scale 0.7 and a pad
    // height of 50, "12" gets 35 and "left" 21. Below a pad height of 22.5 the font stops
    // shrinking, and 52 is the upper limit.
    const float f = text.length() <= 3 ? 1.0f : 0.6f;
    const float height = (float) juce::roundToInt (juce::jmin (52.0f, juce::jmax (s * (float) padHeight * f,
                                                                                  s * 18.0f * f / 0.8f)));

    // The embedded wide-coverage typeface is made once and shared by every grid.
    if (useEmbeddedFont)
        return makeCjkFont().withHeight (juce::jlimit (0.1f, 10000.0f, height));

    return juce::Font (height);
}

void BeatToggleGrid::applyLabelFont (BeatPad& pad, int padHeight) const
{
    // The size depends on the text as well as the height, so it is worked out anew in each layout.
    pad.label.setFont (getLabelFont (pad.label.getText(), padHeight));
}

void BeatToggleGrid::setNumberOfSegments (int n)
{
    n = juce::jmax (0, n);

    // An unchanged count keeps the sizes already set, while a new count resets them all to 0.
    // Nothing is laid out here or in setSegmentSize; the new rows show after the next updateGrid
    // or resize.
    if (n == segmentCount)
        return;

    segmentCount = n;
    segmentSizes.clearQuick();
    segmentSizes.insertMultiple (0, 0, n);
}

void BeatToggleGrid::setSegmentSize (int size, int segment)
{
    if (segment >= 0 && segment < segmentCount && segment < segmentSizes.size())
        segmentSizes.set (segment, size);
}

void BeatToggleGrid::setGroupingForMeter (int meterCode, int b)
{
    auto rows = [this] (std::initializer_list<int> sizes)
    {
        // The count has to be set first, since changing it clears the sizes.
        setNumberOfSegments ((int) sizes.size());
        int i = 0;

        for (auto s : sizes)
            setSegmentSize (s, i++);
    };

    auto inRange = [meterCode] (int lo, int hi) { return meterCode >= lo && meterCode <= hi; };

    // The first matching range decides. Rows written with b put the rest of b in the last row, so
    // code 106 with b of 7 gives 4 and 3. Rows written as plain numbers ignore b, and the caller
    // must have a matching number of pads.
    if (inRange (1, 104))            rows ({ b });
    else if (inRange (105, 107))     rows ({ 4, b - 4 });
    else if (inRange (108, 109))     rows ({ 5, b - 5 });
    else if (inRange (110, 112))     rows ({ 4, 4, b - 8 });
    else if (inRange (113, 115))     rows ({ 4, 4, 4, b - 12 });
    else if (inRange (116, 204))     rows ({ b });
    else if (inRange (205, 207))     rows ({ 4, b - 4 });
    else if (inRange (208, 209))     rows ({ 5, b - 5 });
    else if (inRange (210, 212))     rows ({ 4, 4, b - 8 });
    else if (inRange (213, 215))     rows ({ 4, 4, 4, b - 12 });
    else if (inRange (216, 303))
    {
        // Rows of three; beats beyond the last full row belong to no row.
        setNumberOfSegments (b / 3);

        for (int i = 0; i < b / 3; ++i)
            setSegmentSize (3, i);
    }
    else if (inRange (418, 419))     rows ({ b });
    else if (meterCode == 396)       rows ({ 5 });
    else if (meterCode == 398)       rows ({ 4, 3 });
    else if (meterCode == 401)       rows ({ 2, 3 });
    else if (meterCode == 400)       rows ({ 3, 2 });
    else if (meterCode == 403)       rows ({ 2, 2, 3 });
    else if (meterCode == 404)       rows ({ 2, 3, 2 });
    else if (meterCode == 402)       rows ({ 3, 2, 2 });
    else if (meterCode == 405)       rows ({ 2, 2, 2, 3 });
    else if (meterCode == 406)       rows ({ 2, 2, 3, 2 });
    else if (meterCode == 407)       rows ({ 2, 3, 2, 2 });
    else if (meterCode == 408)       rows ({ 3, 2, 2, 2 });
    else if (inRange (450, 451))     rows ({ 3, 3, 4 });
    else if (meterCode == 420)       rows ({ 4 });
    else if (meterCode == 430)       rows ({ 4, 4 });
    else if (inRange (460, 462))     rows ({ 4, 4, b - 8 });
    else if (inRange (463, 465))     rows ({ 4, 4, 4, b - 12 });
    else
    {
        // Rows of at most eight, as even as they come; the last row takes the remainder.
        const int k = juce::jmax (1, (b + 7) / 8);
        setNumberOfSegments (k);

        for (int i = 0; i < k; ++i)
            setSegmentSize (b / k, i);

        // With b of 17, k is 3 and the rows are 5, 5 and 5 + 2 = 7, which add up to b again. With
        // b of 0 there is a single row of size 0.
        setSegmentSize (b / k + (b - k * (b / k)), k - 1);
    }
}

//==============================================================================
bool BeatToggleGrid::isSettableIndex (int index) const noexcept
{
    // Both counts are tested because pads follows padCount only once updateGrid has run.
    return index >= 0 && index < padCount && index < pads.size();
}

void BeatToggleGrid::setPadOn (bool on, int index)
{
    if (isSettableIndex (index) && pads[index]->on != on)
    {
        pads[index]->on = on;
        refreshPad (index);
    }
}

void BeatToggleGrid::setPadAccent (bool accent, int index)
{
    if (isSettableIndex (index) && pads[index]->accent != accent)
    {
        pads[index]->accent = accent;
        refreshPad (index);
    }
}

void BeatToggleGrid::setPadHighlight (bool highlighted, int index, bool alternate)
{
    if (! isSettableIndex (index))
        return;

    auto* pad = pads[index];

    // A change of the alternate flag alone also counts, so that a highlight already showing
    // changes its colour.
    if (pad->highlighted != highlighted || pad->highlightAlternate != alternate)
    {
        pad->highlighted = highlighted;
        pad->highlightAlternate = alternate;
        refreshPad (index);
    }
}

void BeatToggleGrid::setPadEnabled (bool enabled, int index)
{
    if (isSettableIndex (index))
    {
        // This only dims the pad. Touches on it are still found and reported, so an owner that
        // wants them ignored has to check isPadEnabled.
        pads[index]->enabled = enabled;
        refreshPad (index);
    }

    repaint();
}

void BeatToggleGrid::setPadLabel (const juce::String& text, int index)
{
    if (isSettableIndex (index))
        pads[index]->label.setText (text, juce::dontSendNotification);

    repaint();
}

void BeatToggleGrid::refreshPad (int index)
{
    auto* pad = pads[index];

    if (pad == nullptr)
        return;

    if (pad->highlighted)
    {
        pad->highlight.setFill (pad->highlightAlternate ? highlightAlternateColour : highlightColour);
        pad->highlight.setVisible (true);
    }
    else
    {
        pad->highlight.setVisible (false);
    }

    // The accent wins over the on flag: an accented pad has the accent colour even while it is
    // off.
    if (pad->accent)
        pad->background.setFill (alternateAccent ? accentAlternateColour : accentColour);
    else
        pad->background.setFill (pad->on ? padOnColour : padOffColour);

    pad->setAlpha (pad->enabled ? 1.0f : 0.4f);
}

void BeatToggleGrid::refreshAllPads()
{
    // Pads keep the fill they were last given, so a changed grid colour reaches them only through
    // a refresh.
    for (int i = 0; i < padCount && i < pads.size(); ++i)
        refreshPad (i);
}

void BeatToggleGrid::setPressedPad (int index)
{
    if (pressedPad != index)
    {
        pressedPad = index;
        repaint();
    }
}

bool BeatToggleGrid::isPadEnabled (int index) const
{
    // Unlike the setters above, which ignore a bad index, this accessor and the tag and value
    // accessors below require a valid one.
    jassert (juce::isPositiveAndBelow (index, pads.size()));
    return pads[index]->enabled;
}

int BeatToggleGrid::getPadTag (int index) const
{
    jassert (juce::isPositiveAndBelow (index, pads.size()));
    return pads[index]->tag;
}

void BeatToggleGrid::setPadTag (int index, int tag)
{
    jassert (juce::isPositiveAndBelow (index, pads.size()));
    pads[index]->tag = tag;
}

int BeatToggleGrid::getPadValue (int index) const
{
    jassert (juce::isPositiveAndBelow (index, pads.size()));
    return pads[index]->value;
}

void BeatToggleGrid::setPadValue (int index, int value)
{
    jassert (juce::isPositiveAndBelow (index, pads.size()));
    pads[index]->value = value;
}

juce::Rectangle<int> BeatToggleGrid::getPadBounds (int index) const
{
    if (! juce::isPositiveAndBelow (index, pads.size()))
        return {};

    return pads[index]->getBounds();
}

int BeatToggleGrid::getPadIndexAt (juce::Point<int> point) const
{
    // Hidden pads are skipped, and a point in the gap between pads gives -1.
    for (int i = 0; i < padCount && i < pads.size(); ++i)
        if (pads[i]->isVisible() && pads[i]->getBounds().contains (point))
            return i;

    return -1;
}

//==============================================================================
void BeatToggleGrid::setPadComponentsVisible (bool show)
{
    padComponentsVisible = show;
    // Labels shrink to make room for the components. The fonts themselves change only when
    // layoutPads next runs.
    labelTextScale = show ? 0.3f : 0.7f;

    for (int i = 0; i < pads.size() && i < padComponents.size(); ++i)
    {
        auto* pad = pads[i];
        // This also sets the tag back to the pad's index, so a tag from setPadTag is lost here for
        // pads that have an entry in padComponents, and updateGrid comes through here too.
        pad->setExtraComponent (padComponents[i], i);

        if (pad->isExtraComponentShown() != show)
            pad->setExtraComponentVisible (show);
    }
}

//==============================================================================
void BeatToggleGrid::mouseDown (const juce::MouseEvent& e)   { handleTouchDown (e.source.getIndex(), e); }
void BeatToggleGrid::mouseDrag (const juce::MouseEvent& e)   { handleTouchDrag (e.source.getIndex(), e); }
void BeatToggleGrid::mouseUp (const juce::MouseEvent& e)     { handleTouchUp (e.source.getIndex(), e); }

void BeatToggleGrid::handleTouchDown (int source, const juce::MouseEvent& e)
{
    // Any new press resets these flags, even one that misses every pad or comes from a second
    // finger.
    moved = false;
    callbacksSuppressed = false;

    const int p = getPadIndexAt (e.getPosition());

    if (p < 0)
        return;

    // The later handlers and the long press all look the touch up here, so it must be stored
    // before anything is reported.
    touchMap.set (source, p);
    longPressTouch = source;
    longPressPad = p;
    // There is one timer for all touches; another press restarts it, and the long press then
    // belongs to the newest touch.
    startTimer (1, longPressMs);

    // In the other mode the press is held back until the first move to another pad or the release,
    // so a long press can take its place.
    if (triggersOnMouseDown)
    {
        setPressedPad (p);

        if (auto* d = delegate.get(); d != nullptr && ! callbacksSuppressed)
            d->beatToggleGridPressed (*this, p, e);
    }
}

void BeatToggleGrid::handleTouchDrag (int source, const juce::MouseEvent& e)
{
    const int q = getPadIndexAt (e.getPosition());

    // Over a gap the touch keeps its last pad. Sliding from pad 2 across a gap to pad 3 is
    // therefore reported once, as a drag from 2 to 3.
    if (! dragEnabled || q == -1 || ! touchMap.contains (source))
        return;

    const int p = touchMap[source];

    if (q == p)
        return;

    setPressedPad (q);
    touchMap.set (source, q);

    if (auto* d = delegate.get(); d != nullptr && ! callbacksSuppressed)
    {
        // The press that was held back is delivered before the first drag, for the pad the touch
        // started on.
        if (! triggersOnMouseDown && ! moved)
            d->beatToggleGridPressed (*this, p, e);

        // The delegate may have gone during the first callback.
        if (auto* still = delegate.get())
            still->beatToggleGridDragged (*this, p, q, e);
    }

    // Set last because the test above needs the old value. From here on the long press is off and
    // the release is reported as moved.
    moved = true;
}

void BeatToggleGrid::handleTouchUp (int source, const juce::MouseEvent& e)
{

    // A touch that began outside the pads was never stored and ends without a call.
    if (! touchMap.contains (source))
        return;

    const int p = touchMap[source];

    if (p >= 0)
    {
        if (auto* d = delegate.get(); d != nullptr && ! callbacksSuppressed)
        {
            // For a simple tap in this mode, press and release are both reported here, in that
            // order.
            if (! triggersOnMouseDown && ! moved)
                d->beatToggleGridPressed (*this, p, e);

            if (auto* still = delegate.get())
                still->beatToggleGridReleased (*this, p, e, moved);
        }
    }

    // Removed even when callbacks are suppressed. The timer may still be running, and the missing
    // entry is what stops it from reporting a long press after the release.
    touchMap.remove (source);
}

void BeatToggleGrid::resized()
{
    layoutPads();
}

void BeatToggleGrid::timerCallback (int timerID)
{
    if (timerID != 1)
        return;

    // JUCE timers repeat until stopped, and a long press should be reported once per press.
    stopTimer (1);

    if (auto* d = delegate.get(); d != nullptr && ! moved && ! callbacksSuppressed && touchMap.contains (longPressTouch))
    {
        d->beatToggleGridLongPressed (*this, longPressPad);

        // From here the drag and release of this gesture stay silent, until the next press clears
        // the flag.
        if (longPressEndsGesture)
            callbacksSuppressed = true;
    }
}
