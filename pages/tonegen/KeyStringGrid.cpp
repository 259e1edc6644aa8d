/*
 * Keeps a row of pads in step with a wanted count, spreads the pads of the selected section over
 * the width, and turns mouse gestures into pad events. Layout depends on the pad count, the
 * section sizes and the selected section; changing section data does not lay anything out by
 * itself, so a rebuild, a resize or a section click has to follow. For gestures, a map from touch
 * source to pad remembers what each touch holds, so that moves and releases name the right pad.
 */
#include "pages/tonegen/KeyStringGrid.h"

#include "widgets/EmbeddedPictures.h"

namespace
{
    /** Index checks compare as unsigned, so negative indexes are ignored like large ones. */
    bool below (int index, int count)  { return (unsigned) index < (unsigned) count; }
}

KeyStringGrid::KeyStringGrid()
{
    initialise();
}

KeyStringGrid::~KeyStringGrid()
{
    for (auto* b : sectionButtons)
        b->removeListener (this);
}

// The section bar has to exist before any layout, because layoutPads uses it without a null check
// even when there is only one section.
void KeyStringGrid::initialise()
{
    numSections = 1;
    numPads = 0;
    sectionBar = std::make_unique<juce::Component>();
    addAndMakeVisible (*sectionBar);
    lastPad = -1;
}

void KeyStringGrid::addListener (KeyStringGridListener* listener)
{
    if (! listeners.contains (listener))
        listeners.add (listener);
}

void KeyStringGrid::removeListener (KeyStringGridListener* listener)  { listeners.remove (listener); }

//==============================================================================
void KeyStringGrid::setNumPads (int n)
{
    // The cap bounds the number of components built from outside data: a request for 100 gives 64
    // pads, a negative one gives none.
    numPads = juce::jlimit (0, maxPads, n);
    rebuildPads (false);
}

// Pads that survive keep their label, picture and state; passing true discards them, so every pad
// starts again as "Empty" and has to be filled anew.
void KeyStringGrid::rebuildPads (bool removeAll)
{
    if (removeAll)
        while (! pads.isEmpty())
            pads.removeLast();

    while (pads.size() < numPads)
    {
        auto* pad = pads.add (new StringPad());

        pad->image = std::make_unique<juce::ImageComponent>();
        pad->image->setImagePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
        pad->image->setInterceptsMouseClicks (false, false);
        pad->addAndMakeVisible (*pad->image);

        pad->label = std::make_unique<juce::Label>();
        pad->label->setText ("Empty", juce::dontSendNotification);
        pad->label->setColour (juce::Label::textColourId, juce::Colour (StringPad::idleTextColour));
        pad->label->setJustificationType (juce::Justification::centredTop);
        pad->label->setFont (juce::Font (18.0f, juce::Font::plain));
        pad->label->setInterceptsMouseClicks (false, false);
        pad->addAndMakeVisible (*pad->label);

        addAndMakeVisible (pad);
    }

    // Extra pads go from the end, so the remaining ones keep their indexes.
    while (pads.size() > numPads)
        pads.removeLast();

    layoutPads();
    repaint();
}

void KeyStringGrid::resized()
{
    layoutPads();
}

void KeyStringGrid::layoutPads()
{
    const int W = getWidth(), H = getHeight();
    int first = 0, count = pads.size(), top = 4;

    // Sections count only when there are at least two and the sizes match them. Otherwise the bar
    // is hidden and all pads share the width.
    const bool sections = numSections > 1 && sectionSizes.size() == numSections && selectedSection < numSections;

    if (sections)
    {
        // Pads are numbered through all sections, so the first visible one is the sum of the
        // earlier sizes. With sizes 6, 4 and 5 and section 2 selected, first is 10 and the pads
        // shown are 10 to 14.
        first = 0;
        for (int i = 0; i < selectedSection; ++i)
            first += juce::jmax (0, sectionSizes[i]);

        count = juce::jmax (0, sectionSizes[selectedSection]);
        sectionBar->setBounds (25, 0, W - 50, 40);
        sectionBar->setVisible (true);

        const int buttonWidth = sectionBar->getWidth() / numSections;
        for (int i = 0; i < sectionButtons.size(); ++i)
            sectionButtons[i]->setBounds (i * buttonWidth, 0, buttonWidth, 40);

        top = 41;
    }
    else
    {
        sectionBar->setVisible (false);
    }

    // Each pad takes one pixel of gap and the row a left margin of 5. At a width of 365 with 6
    // pads, e is (365 - 6 - 5) / 6 = 59, and the pads start at 5, 65, 125 and so on, the last
    // ending at 364. An empty section gives 0 instead of a division by zero.
    const int e = count < 1 ? 0 : (W - count - 5) / count;

    for (int i = 0; i < pads.size(); ++i)
    {
        auto* pad = pads[i];

        if (i >= first && i < first + count)
        {
            pad->setBounds ((i - first) * (e + 1) + 5, top, e, H - top);
            pad->setVisible (true);
            // Halving the width would pull the picture to the left, so it is moved back by a
            // quarter of the pad. With e = 60 the bounds run from 5 to 55, scale to 2.5 to 27.5
            // and end up at 17.5 to 42.5, centred on 30 again.
            pad->image->setTransform (juce::AffineTransform::scale (0.5f, 1.0f).translated ((float) e * 0.25f, 0.0f));
            pad->image->setBounds (5, 20, e - 10, H - top - 20);
            pad->label->setBounds (0, 0, e, 20);
        }
        else
        {
            pad->setVisible (false);
        }
    }
}

//==============================================================================
void KeyStringGrid::setSectionCount (int n)
{
    n = juce::jlimit (0, maxSections, n);

    // An unchanged count keeps the sizes, names and selection; any other count discards them all,
    // so sizes and names have to be set after this call.
    if (n == numSections)
        return;

    numSections = n;
    sectionSizes.clear();
    sectionNames.clear();

    while (! sectionButtons.isEmpty())
    {
        // The button is unhooked from the grid and the bar first, since removeLast deletes it.
        auto* b = sectionButtons.getLast();
        b->removeListener (this);
        sectionBar->removeChildComponent (b);
        sectionButtons.removeLast();
    }

    for (int i = 0; i < n; ++i)
    {
        sectionSizes.add (0);
        sectionNames.add ({});

        auto* b = sectionButtons.add (new juce::TextButton());
        b->setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 0.7f));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.2f, 0.2f, 0.2f, 0.9f));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.9f));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.4f, 1.0f));
        b->setExplicitFocusOrder (i);   // how a click finds its section

        if (i == 0)
            b->setConnectedEdges (n > 1 ? juce::Button::ConnectedOnRight : 0);
        else if (i == n - 1)
            b->setConnectedEdges (juce::Button::ConnectedOnLeft);
        else
            b->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

        b->addListener (this);
        sectionBar->addAndMakeVisible (b);
    }

    if (n > 0)
    {
        // The last section starts out selected. Its size is still 0 here and no layout is done.
        selectedSection = n - 1;
        sectionButtons.getLast()->setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        selectedSection = 0;
    }
}

void KeyStringGrid::setSectionSize (int size, int section)
{
    if (below (section, numSections) && section < sectionSizes.size())
        sectionSizes.set (section, juce::jmax (0, size));
}

void KeyStringGrid::setSectionName (const juce::String& name, int section)
{
    if (! below (section, numSections) || section >= sectionNames.size())
        return;

    sectionNames.set (section, name);

    // Out-of-range access to a JUCE owned array yields null, which this test relies on.
    if (auto* b = sectionButtons[section])
        b->setButtonText (name);
}

void KeyStringGrid::buttonClicked (juce::Button* b)
{
    // Section buttons carry their index as focus order, so no search through the array is needed.
    const int section = b->getExplicitFocusOrder();

    if (section == selectedSection || ! below (section, numSections))
        return;

    selectedSection = section;

    for (int i = 0; i < sectionButtons.size(); ++i)
        sectionButtons[i]->setToggleState (i == section, juce::dontSendNotification);

    layoutPads();
}

//==============================================================================
void KeyStringGrid::setPadLabel (const juce::String& text, int pad)
{
    if (! below (pad, numPads) || pads[pad] == nullptr)
        return;

    pads[pad]->label->setText (text, juce::dontSendNotification);
    repaint();
}

// The limits rise and the first match wins, so each line covers the codes above the previous
// limit: 9 and 10 give the low round bass. Negative codes fall into the first line, and codes
// above 20 get the last picture.
const char* KeyStringGrid::pictureNameForCode (int code)
{
    if (code <= 3)  return "guitar_high_png";
    if (code <= 5)  return "guitar_mid_png";
    if (code == 6)  return "guitar_low_png";
    if (code <= 8)  return "bass_round_mid_png";
    if (code <= 10) return "bass_round_low_png";
    if (code <= 12) return "guitar_high_png";
    if (code <= 14) return "cello_hi_png";
    if (code <= 16) return "cello_mid_png";
    if (code <= 18) return "bass_flat_mid_png";
    if (code <= 20) return "bass_flat_low_png";
    return "guitar_mid_png";
}

void KeyStringGrid::setPadImage (int code, int pad)
{
    if (! below (pad, numPads) || pads[pad] == nullptr)
        return;

    pads[pad]->image->setImage (EmbeddedPictures::get (pictureNameForCode (code)));
}

void KeyStringGrid::setPadState (int state, int pad)
{
    if (below (pad, numPads) && pads[pad] != nullptr)
        pads[pad]->setState (state);
}

void KeyStringGrid::setPadHighlighted (bool highlighted, int pad)
{
    if (below (pad, numPads) && pads[pad] != nullptr)
        pads[pad]->setHighlighted (highlighted);
}

void KeyStringGrid::setLastPad (int pad)
{
    if (pad == lastPad)
        return;

    lastPad = pad;
    repaint();
}

int KeyStringGrid::getPadIndexAt (juce::Point<int> point) const
{
    // Hidden pads keep their old bounds and would overlap the visible ones, hence the visibility
    // test. Points in the gaps, the margin or the section bar find no pad.
    for (int i = 0; i < numPads && i < pads.size(); ++i)
        if (pads[i]->isVisible() && pads[i]->getBounds().contains (point))
            return i;

    return -1;
}

//==============================================================================
void KeyStringGrid::touchPad (int pad)
{
    setLastPad (pad);
}

void KeyStringGrid::handleTouchDown (int source, juce::Point<int> position, const juce::MouseEvent* event)
{
    const int pad = getPadIndexAt (position);

    if (pad < 0)
        return;

    touchPad (pad);
    // The touch is recorded before the listeners are told, because one of them may delete the
    // grid.
    touchPads.set (source, pad);
    notify ([this, pad, event] (KeyStringGridListener& l) { l.padPressed (this, pad, event); });
}

void KeyStringGrid::handleTouchDrag (int source, juce::Point<int> position, const juce::MouseEvent* event)
{
    const int pad = getPadIndexAt (position);

    if (pad < 0)
        return;

    // A touch that began beside the pads has no pad yet: reaching one counts as its press.
    if (! touchPads.contains (source))
    {
        handleTouchDown (source, position, event);
        return;
    }

    // Leaving the pads reports nothing and keeps the held pad. A touch that goes from pad 2
    // through a gap to pad 3 therefore gives one move, from 2 to 3.
    const int previous = touchPads[source];

    if (pad == previous)
        return;

    touchPad (pad);
    touchPads.set (source, pad);
    notify ([this, previous, pad, event] (KeyStringGridListener& l) { l.padDragged (this, previous, pad, event); });
}

void KeyStringGrid::handleTouchUp (int source, const juce::MouseEvent* event)
{
    if (touchPads.contains (source))
    {
        // The pad comes from the map, not the position, so a touch lifted beside the pads still
        // releases the one it held. A touch that never reached a pad releases nothing.
        const int pad = touchPads[source];
        touchPads.remove (source);
        notify ([this, pad, event] (KeyStringGridListener& l) { l.padReleased (this, pad, event); });
    }
}

void KeyStringGrid::mouseDown (const juce::MouseEvent& e)  { handleTouchDown (e.source.getIndex(), e.getPosition(), &e); }
void KeyStringGrid::mouseDrag (const juce::MouseEvent& e)  { handleTouchDrag (e.source.getIndex(), e.getPosition(), &e); }
void KeyStringGrid::mouseUp (const juce::MouseEvent& e)    { handleTouchUp (e.source.getIndex(), &e); }
