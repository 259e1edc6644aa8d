/*
 * Shows a list of items and passes the user's choice on, either as an embedded component or inside
 * a call-out box. The chooser is the model of its own list box, which calls back to paint rows and
 * to announce clicks, Return and selection changes. Clicks and Return both end in report(), after
 * which the chooser may no longer exist, so they check before touching it again. Two separate
 * states mark rows: the list's selection, with a stored copy that can be put back after a click,
 * and currentIndex, which affects only the text colour.
 */
#include "GenericItemChooser.h"

#include "EmbeddedPictures.h"

GenericItemChooser::GenericItemChooser (ViewContext c, const juce::Array<GenericItemChooserItem>& initialItems,
                                        int chooserIdent, bool multipleSelection)
    : context (c), numRows (initialItems.size()), items (initialItems), ident (chooserIdent), allowMultipleSelection (multipleSelection)
{
    listBox.setModel (this);
    addAndMakeVisible (listBox);

    setColour (textColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.8f));
    setColour (selectedColourId, juce::Colour (0x803d70c8));
    setColour (selectedTextColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 0.9f));
    setColour (separatorColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.5f));
    setColour (disabledTextColourId, juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.7f));
    setColour (disabledBackgroundColourId, juce::Colour::fromFloatRGBA (0.2f, 0.2f, 0.2f, 0.7f));
    listBox.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));

    checkImage = EmbeddedPictures::getCheckmark();
    disclosureImage = EmbeddedPictures::getDisclosure();

    listBox.setOutlineThickness (0);
    if (auto* viewport = listBox.getViewport())
    {
        // Only the vertical scroll bar may appear, and dragging the rows scrolls them with a mouse
        // as well as by touch.
        viewport->setScrollBarsShown (true, false, false, false);
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    }
    applySelectionFlags();
    listBox.setRowHeight (juce::jmax (1, rowHeight));
    // One vertical scroll step moves by a whole row; the lower limit of 1 keeps the step and the
    // row height positive.
    if (auto* viewport = listBox.getViewport())
        viewport->setSingleStepSizes (20, juce::jmax (1, rowHeight));

    // The overlay has to exist before the first setSize(), because resized() uses it. As a mouse
    // listener for nested children too, it also hears events that go to the list's rows.
    touchOverlay = std::make_unique<VisualTouchInterface> (context);
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);

    // The extra 4 pixels make up for the list's inset of 2 on each side: three rows of 42 give
    // 130, leaving exactly 126 for the list.
    setSize (getNeededWidth(), rowHeight * numRows + 4);
}

GenericItemChooser::~GenericItemChooser()
{
    // The overlay is unregistered while it still exists, and the list lets go of its model before
    // the chooser's members are destroyed.
    removeMouseListener (touchOverlay.get());
    touchOverlay.reset();
    listBox.setModel (nullptr);
}

void GenericItemChooser::applySelectionFlags()
{
    // With multiple selection a click toggles its row, and the change waits for the button's
    // release; with single selection the row is highlighted as soon as it is pressed.
    listBox.setMultipleSelectionEnabled (allowMultipleSelection);
    listBox.setClickingTogglesRowSelection (allowMultipleSelection);
    listBox.setRowSelectedOnMouseDown (! allowMultipleSelection);
}

void GenericItemChooser::setAllowMultipleSelection (bool allow)
{
    if (allow == allowMultipleSelection)
        return;
    allowMultipleSelection = allow;
    applySelectionFlags();
}

void GenericItemChooser::updateSize()
{
    // Three rows of height 42 give 3 x 44 = 132, unless a positive maxHeight is smaller.
    int height = numRows * (rowHeight + 2);
    if (maxHeight > 0 && maxHeight < height)
        height = maxHeight;
    setSize (getNeededWidth(), height);
}

void GenericItemChooser::setRowHeight (int h)
{
    rowHeight = h;
    listBox.setRowHeight (juce::jmax (h, 1));
    if (auto* viewport = listBox.getViewport())
        viewport->setSingleStepSizes (20, juce::jmax (h, 1));
    listBox.updateContent();
    updateSize();
}

void GenericItemChooser::setMaxHeight (int m)
{
    maxHeight = m;
    updateSize();
}

void GenericItemChooser::setItems (const juce::Array<GenericItemChooserItem>& newItems)
{
    // Read before the content and size change, since both can move the view, and put back as the
    // last step. currentIndex is not adjusted, so it then refers to whichever new item has that
    // position.
    const auto scrollPosition = listBox.getViewport() != nullptr ? listBox.getViewport()->getViewPosition()
                                                                 : juce::Point<int>();
    items = newItems;
    numRows = items.size();
    listBox.updateContent();
    setSize (getNeededWidth(), rowHeight * numRows);
    if (auto* viewport = listBox.getViewport())
        viewport->setViewPosition (scrollPosition);
}

int GenericItemChooser::getNeededWidth() const
{
    float widest = 60.0f;
    for (const auto& item : items)
    {
        // A multi-line name counts as 20 only, so it wraps within the width the other rows need
        // instead of widening the list.
        float t = 20.0f;
        if (! item.multiLine)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (textFont, item.name, 0.0f, 0.0f);
            t = glyphs.getBoundingBox (0, -1, true).getWidth();
        }
        // For example, a name 100 wide with an image in a row of 42 and check marks needs 100 + 34
        // + 21 = 155, and the result is 175.
        if (item.image.isValid())
            t += (float) (rowHeight - 8);
        if (showCheckMarks)
            t += 21.0f;
        widest = juce::jmax (widest, t);
    }
    return (int) std::ceil (widest) + 20;
}

void GenericItemChooser::setSelectedRows (const juce::SparseSet<int>& rows, bool scrollToFirst)
{
    // The copy lets listBoxItemClicked() undo the highlight change a click makes when
    // keepStoredSelection is on.
    storedSelection = rows;
    listBox.setSelectedRows (rows, juce::dontSendNotification);
    listBox.updateContent();
    if (scrollToFirst && ! rows.isEmpty())
        listBox.scrollToEnsureRowIsOnscreen (rows[0]);
}

void GenericItemChooser::getSelectedRows (juce::SparseSet<int>& out) const
{
    // Reports what the list highlights now, which can differ from the stored selection after the
    // user has clicked.
    out = listBox.getSelectedRows();
}

void GenericItemChooser::setCurrentIndex (int index)
{
    // The index is not checked: one that matches no row, such as -1, simply leaves every row
    // without the current colour.
    currentIndex = index;
    listBox.updateContent();
    listBox.repaint();
}

juce::Rectangle<int> GenericItemChooser::getRowPosition (int row) const
{
    auto* viewport = listBox.getViewport();
    const int h = listBox.getRowHeight();
    // With rows of 42, a viewport at y 0 and a scroll of 100, row 3 lies at 126 - 100 = 26; rows
    // scrolled off the top get a negative y.
    return { viewport->getX(), row * h + viewport->getY() - viewport->getViewPositionY(),
             viewport->getViewedComponent() != nullptr ? viewport->getViewedComponent()->getWidth() : 0, h };
}

juce::String GenericItemChooser::getNameForRow (int row)
{
    if (juce::isPositiveAndBelow (row, items.size()))
        return items.getReference (row).name;
    return juce::ListBoxModel::getNameForRow (row);
}

void GenericItemChooser::paintListBoxItem (int row, juce::Graphics& g, int W, int H, bool rowIsSelected)
{
    // A list box may ask for rows past the end of the items, so the index is checked before it is
    // used.
    if (! juce::isPositiveAndBelow (row, items.size()))
        return;
    const auto& item = items.getReference (row);
    // The check mark and the disclosure arrow share this square at the right; in a row of 200 x 42
    // it starts at (178, 12).
    const auto iconArea = juce::Rectangle<float> ((float) (W - 22), (float) ((H - 18) / 2), 18.0f, 18.0f);

    if (item.separator)
    {
        g.setColour (findColour (separatorColourId));
        g.drawLine (0.0f, 0.0f, (float) W, 0.0f);
    }
    if (rowIsSelected && ! item.disabled)
    {
        g.setColour (findColour (selectedColourId));
        if (showCheckMarks)
            g.drawImage (checkImage, iconArea, juce::RectanglePlacement::centred);
        else
            g.fillAll();
    }
    if (item.accessory == 2)
        g.drawImage (disclosureImage, iconArea, juce::RectanglePlacement::centred);

    if (item.disabled)
    {
        // The header shape is filled after the separator and the accessory, so its translucent
        // colour lies over both, while the image and texts come on top of it.
        if (disabledRowsAsHeaders)
        {
            const float cw = juce::jmin ((float) W / 2.0f, 8.0f), ch = juce::jmin ((float) H / 2.0f, 8.0f);
            juce::Path header;
            header.addRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, cw, ch, true, true, false, false);
            g.setColour (findColour (disabledBackgroundColourId));
            g.fillPath (header);
        }
    }
    // A disabled row never takes the selected text colour, and with check marks on the current row
    // does not either unless it is selected.
    const bool highlighted = ! item.disabled && (rowIsSelected || (row == currentIndex && ! showCheckMarks));
    const auto textColour = findColour (item.disabled ? disabledTextColourId
                                                      : highlighted ? selectedTextColourId : textColourId);

    int iw = 0;
    if (item.image.isValid())
    {
        // In a row 42 high, a 300 x 200 image that keeps its aspect gets 40 x 60 / 40, that is a
        // height of 40 and a width of 60, capped at W - 6; otherwise the slot is a 36 x 36 square.
        // The lower limit of 1 prevents a division by zero.
        const int h = keepImageAspect ? H - 2 : H - 6;
        iw = keepImageAspect ? juce::jmin (juce::roundToInt ((double) h * item.image.getWidth() / juce::jmax (1, item.image.getHeight())), W - 6)
                             : h;
        // Images are drawn at the context's current opacity, which the translucent colours set
        // above would otherwise lower.
        g.setOpacity (1.0f);
        g.drawImageWithin (item.image, 2, keepImageAspect ? 1 : 3, iw, h,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }

    // With check marks, 26 keeps the text 4 pixels clear of the icon square, which starts at W -
    // 22.
    int margin = showCheckMarks ? 26 : 8;
    if (item.secondaryText.isNotEmpty())
    {
        const int sw = secondaryFont.getStringWidth (item.secondaryText);
        g.setColour (textColour);
        g.setFont (secondaryFont);
        g.drawFittedText (item.secondaryText, W - margin - sw, 0, sw, H, juce::Justification::centredRight, 1, 0.5f);
        // Widening the margin reserves the secondary text's space. With W = 300, a width of 50 and
        // no image or check marks, that text starts at 242 and the name gets 8 to 240.
        margin += sw;
    }
    g.setColour (textColour);
    g.setFont (textFont);
    g.drawFittedText (item.name, iw + 8, 0, W - margin - iw - 10, H, juce::Justification::centredLeft,
                      item.multiLine ? 2 : 1, item.multiLine ? 0.75f : 0.5f);
}

void GenericItemChooser::report (int row)
{
    // A listener may delete the chooser. The checker then stops the remaining calls, and
    // onItemChosen, a member of the deleted object, is left alone.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, row] (Listener& l) { l.itemChosen (this, row); });
    if (checker.shouldBailOut())
        return;
    if (onItemChosen)
        onItemChosen (this, row);
}

void GenericItemChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    // The list has already changed its highlight by now, so the stored rows are put back first,
    // even when the clicked row turns out to be disabled.
    if (keepStoredSelection)
        listBox.setSelectedRows (storedSelection, juce::dontSendNotification);
    if (items[row].disabled)
        return;

    juce::Component::SafePointer<GenericItemChooser> self (this);
    report (row);
    if (self == nullptr)
        return;
    // A chooser set to dismiss stops here even when no call-out box encloses it, so its current
    // row stays unchanged.
    if (dismissOnChoice)
    {
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        return;
    }
    if (! keepStoredSelection)
    {
        currentIndex = row;
        listBox.updateContent();
    }
    repaint();
    listBox.repaint();
}

void GenericItemChooser::returnKeyPressed (int lastRowSelected)
{
    // Return counts only while something is selected, and lastRowSelected may be -1 or out of
    // date, hence the range check before the item is read.
    if (listBox.getNumSelectedRows() == 0 || ! juce::isPositiveAndBelow (lastRowSelected, items.size())
        || items.getReference (lastRowSelected).disabled)
        return;

    juce::Component::SafePointer<GenericItemChooser> self (this);
    report (lastRowSelected);
    if (self == nullptr)
        return;
    if (dismissOnChoice)
    {
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        {
            // Keyboard focus is given up only if it lies inside the box that is about to close;
            // focus elsewhere stays where it is.
            if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && box->isParentOf (focused))
                focused->giveAwayKeyboardFocus();
            box->dismiss();
        }
        return;
    }
    currentIndex = lastRowSelected;
    listBox.updateContent();
    listBox.repaint();
}

void GenericItemChooser::selectedRowsChanged (int lastRowSelected)
{
    // Listeners may delete the chooser here too, so nothing follows the calls. Changes made
    // through setSelectedRows() do not arrive here, as they are sent without notification.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, lastRowSelected] (Listener& l) { l.selectedRowsChanged (this, lastRowSelected); });
}

void GenericItemChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
    touchOverlay->setBounds (getLocalBounds());
}

juce::CallOutBox* GenericItemChooser::launchPopupChooser (ViewContext context, const juce::Array<GenericItemChooserItem>& items,
                                                          juce::Rectangle<int> area, juce::Component* parent,
                                                          std::function<void (GenericItemChooser*, int)> onChosen,
                                                          int selectedIndex)
{
    auto chooser = std::make_unique<GenericItemChooser> (context, items, 0, false);
    chooser->dismissOnChoice = true;
    if (selectedIndex >= 0)
    {
        chooser->currentIndex = selectedIndex;
        chooser->listBox.updateContent();
    }
    // The chooser is fully set up before the launch, because its ownership then passes to the box.
    // The box deletes itself once dismissed, so the returned pointer is good only while it is
    // open.
    chooser->onItemChosen = std::move (onChosen);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), area, parent);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    return &box;
}

juce::CallOutBox* GenericItemChooser::launchPopupChooser (ViewContext context, const juce::Array<GenericItemChooserItem>& items,
                                                          juce::Rectangle<int> area, juce::Component* parent,
                                                          Listener* listener, int chooserIdent, int selectedIndex,
                                                          int maxHeight)
{
    auto chooser = std::make_unique<GenericItemChooser> (context, items, chooserIdent, false);
    chooser->dismissOnChoice = true;
    if (selectedIndex >= 0)
    {
        chooser->currentIndex = selectedIndex;
        chooser->listBox.updateContent();
    }
    // The chooser does not own the listener, which must therefore stay alive until the box has
    // closed or be removed before then.
    if (listener != nullptr)
        chooser->addListener (listener);
    // Applied before the launch so that the box is laid out around the limited height. Without a
    // limit the constructor's height stands.
    if (maxHeight > 0)
        chooser->setMaxHeight (maxHeight);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), area, parent);
    // The click outside that closes the box is swallowed, so it does not also act on the control
    // beneath it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    return &box;
}

juce::Rectangle<int> getSafeDisplayArea (juce::Component& c)
{
    const auto onScreen = c.getScreenBounds();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (onScreen, false);
    if (display == nullptr)
        return c.getLocalBounds();

    // Everything up to the intersection is in screen coordinates. A 400 x 800 display with a top
    // inset of 40 and a keyboard of 300 leaves y 40 to 500; a component at y 100 to 700 is then
    // visible from 100 to 500.
    auto usable = display->safeAreaInsets.subtractedFrom (display->userArea);
    usable = display->keyboardInsets.subtractedFrom (usable);
    const auto visible = usable.getIntersection (onScreen);
    if (visible.isEmpty())
        return {};

    auto* top = c.getTopLevelComponent();
    // The area goes from the screen to the top-level component and from there down to c, so the
    // result is relative to c's own origin.
    return c.getLocalArea (top, top->getLocalArea (nullptr, visible));
}
