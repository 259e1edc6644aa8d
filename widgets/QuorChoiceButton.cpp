/*
 * Shows the current entry of a list on a button and lets a call-out change it. A click runs
 * showChooser; the chooser reports back through the private listener overloads, which forward to
 * the public itemChosen and selectedRowsChanged. Those update the state, tell the choice listeners
 * and may dismiss the box. The selection is held as a current index and as a set of rows: single
 * selection takes its text from the index, multiple selection from the rows.
 */
#include "QuorChoiceButton.h"


QuorChoiceButton::QuorChoiceButton (ViewContext c, const juce::String& text) : QuorTextButton ({}), context (c)
{
    label = std::make_unique<juce::Label> ("choiceLabel", text);
    label->setJustificationType (juce::Justification::centredLeft);
    // Clicks on the label must fall through to the button, or the chooser would not open there.
    label->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*label);
    addListener (this);
}

QuorChoiceButton::~QuorChoiceButton()
{
    removeListener (this);
    // The call-out owns the chooser, which may outlive this button, so it must not keep a pointer
    // to it.
    if (openChooser != nullptr)
        openChooser->removeListener (this);
}

void QuorChoiceButton::addItem (const juce::String& name, int ident)
{
    // items and ids are parallel: both grow together, so one index serves the two.
    items.add ({ name, {} });
    ids.add (ident);
}

void QuorChoiceButton::addItemWithImage (const juce::String& name, int ident, const juce::Image& image)
{
    items.add ({ name, image });
    ids.add (ident);
}

void QuorChoiceButton::setSelectedIndex (int index)
{
    selectedIndex = index;
    selectedRows.clear();
    // The range excludes its end, so index 3 gives 3 to 4, a single row. Choice listeners are not
    // told of a selection made here.
    selectedRows.addRange ({ index, index + 1 });
    updateButtonText();
    resized();   // an entry with an image moves the label beside it
    repaint();
}

void QuorChoiceButton::setSelectedId (int ident)
{
    const int index = ids.indexOf (ident);
    if (index >= 0)
        setSelectedIndex (index);
}

void QuorChoiceButton::setSelectedIndexTextOnly (int index)
{
    // In multiple selection index is ignored and the text is rebuilt from the selected rows.
    if (! allowMultipleSelection && index < items.size())
        selectedIndex = index;
    updateButtonText();
}

juce::String QuorChoiceButton::getSelectedItemText() const
{
    return juce::isPositiveAndBelow (selectedIndex, items.size()) ? items.getReference (selectedIndex).name
                                                                   : juce::String();
}

void QuorChoiceButton::addChoiceListener (Listener* l) { listeners.add (l); }
void QuorChoiceButton::removeChoiceListener (Listener* l) { listeners.remove (l); }

void QuorChoiceButton::updateButtonText()
{
    if (allowMultipleSelection)
    {
        juce::String text;
        if (! selectedRows.isEmpty())
        {
            // Ranges are kept in ascending order, so this is the lowest selected row. Rows 2, 5
            // and 6 show the name of entry 2 followed by " + 2"; no rows give an empty label.
            const int first = selectedRows.getRange (0).getStart();
            if (juce::isPositiveAndBelow (first, items.size()))
                text = items.getReference (first).name;
            if (selectedRows.size() > 1)
                text << " + " << (selectedRows.size() - 1);
        }
        label->setText (text, juce::dontSendNotification);
    }
    else if (juce::isPositiveAndBelow (selectedIndex, items.size()))
    {
        label->setText (items.getReference (selectedIndex).name, juce::dontSendNotification);
    }
}

void QuorChoiceButton::itemChosen (int index)
{
    // Set before the listeners run, so they read the new entry from the getters. In multiple
    // selection the rows arrive through selectedRowsChanged instead.
    if (! allowMultipleSelection)
        setSelectedIndex (index);
    const int ident = juce::isPositiveAndBelow (index, ids.size()) ? ids[index] : 0;
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, index, ident] (Listener& l) { l.choiceButtonSelected (this, index, ident); });
    // A listener may have deleted this button; no member may be touched after that.
    if (checker.shouldBailOut())
        return;
    if (allowMultipleSelection)
        updateButtonText();
    if (dismissOnChoice)
        dismissCallOut();
}

void QuorChoiceButton::selectedRowsChanged (const juce::SparseSet<int>& rows, int lastIndex)
{
    selectedRows = rows;
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, lastIndex] (Listener& l) { l.choiceButtonSelectionChanged (this, lastIndex); });
    if (checker.shouldBailOut())
        return;
    // In single selection the text and the closing of the box are left to itemChosen.
    if (allowMultipleSelection)
    {
        updateButtonText();
        if (dismissOnChoice)
            dismissCallOut();
    }
}

void QuorChoiceButton::dismissCallOut()
{
    // The pointer is null once the chooser is gone, so a late call does nothing. The box is found
    // through the chooser's parents, as no reference to it is kept.
    if (openChooser != nullptr)
        if (auto* box = openChooser->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
}

void QuorChoiceButton::buttonClicked (juce::Button*)
{
    showChooser();
}

void QuorChoiceButton::itemChosen (GenericItemChooser*, int index)
{
    itemChosen (index);
}

void QuorChoiceButton::selectedRowsChanged (GenericItemChooser* chooser, int lastIndex)
{
    juce::SparseSet<int> rows;
    chooser->getSelectedRows (rows);
    selectedRowsChanged (rows, lastIndex);
}

void QuorChoiceButton::showChooser()
{
    juce::Array<GenericItemChooserItem> entries;
    // Entries keep the order of items, so an index reported by the chooser is valid for items and
    // ids.
    for (auto& item : items)
        entries.add ({ item.name, item.image });

    auto chooser = std::make_unique<GenericItemChooser> (context, entries, 0, allowMultipleSelection);
    chooser->setRowHeight (40);
    chooser->dismissOnChoice = dismissOnChoice;
    chooser->addListener (this);
    chooser->setCurrentIndex (selectedIndex);
    chooser->setSelectedRows (selectedRows, true);

    auto* top = getTopLevelComponent();
    // Capped before launch, since the box is laid out around the size of its content: in a window
    // 300 wide the chooser gets at most 284.
    chooser->setSize (juce::jmin (chooser->getWidth(), top->getWidth() - 16),
                      juce::jmin (chooser->getHeight(), top->getHeight() - 20));
    // Taken before the move below, which leaves chooser empty.
    openChooser = chooser.get();

    // Without a parent the call-out points at screen coordinates.
    const bool alone = top == this;
    const auto area = alone ? getScreenBounds() : top->getLocalArea (this, getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), area, alone ? nullptr : top);
    // The click that closes the box is swallowed, so it does not also press what lies beneath.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    // Places the box again, this time within the area returned by getSafeDisplayArea.
    if (! alone)
        box.updatePosition (area, getSafeDisplayArea (*top));
}

void QuorChoiceButton::paint (juce::Graphics& g)
{
    // The base paints first, so that the arrow and image lie on top of it.
    QuorTextButton::paint (g);
    const int W = getWidth(), H = getHeight();
    if (showArrow)
    {
        juce::Path chevron;
        chevron.startNewSubPath ((float) (W - 27), (float) (H / 2 - 2));
        chevron.lineTo ((float) (W - 20), (float) (H / 2 + 3));
        chevron.lineTo ((float) (W - 13), (float) (H / 2 - 2));
        g.setColour (findColour (juce::ComboBox::arrowColourId).withAlpha (isEnabled() ? 0.9f : 0.2f));
        g.strokePath (chevron, juce::PathStrokeType (2.0f));
    }
    if (juce::isPositiveAndBelow (selectedIndex, items.size()))
        if (const auto& image = items.getReference (selectedIndex).image; image.isValid())
            g.drawImageWithin (image, 2, 4, H - 8, H - 8,
                               juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}

void QuorChoiceButton::resized()
{
    QuorTextButton::resized();
    const int W = getWidth(), H = getHeight();
    const bool hasImage = juce::isPositiveAndBelow (selectedIndex, items.size())
                          && items.getReference (selectedIndex).image.isValid();
    // With an image the label starts right of it and keeps clear of the arrow.
    const int imageWidth = hasImage ? H - 8 : 0;
    // At 200 by 40 with image and arrow, imageWidth is 32, so the label starts at 36 and is 138
    // wide.
    const int left = hasImage ? imageWidth + 4 : 4;
    const int labelWidth = showArrow ? W - 30 - imageWidth : W - 8 - imageWidth;
    // With an arrow and no image the button must be wider than 94 pixels; otherwise the label
    // shrinks to nothing, leaving the arrow.
    const bool fits = showArrow ? W - imageWidth - 34 > 60 : W - imageWidth - 4 > 60;
    if (fits)
        label->setBounds (left, 2, labelWidth, H - 4);
    else
        label->setSize (0, 0);
}
