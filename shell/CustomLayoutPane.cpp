/*
 * Builds a pane's control row and creates, swaps and lays out the page under it. A choice in
 * either chooser arrives in choiceButtonSelected and goes on to setDisplay, which deletes the old
 * page, makes the new one and lays the pane out again. Split and close clicks go up to the
 * CustomLayoutView, because they change the tree that owns the pane. The kind number ties the
 * parts together: it is the chooser's item id, the case in createPage and, less one, the index
 * into displayNames.
 */
#include "shell/CustomLayoutPane.h"

#include "shell/CustomLayoutPaneTree.h"
#include "pages/analysis/AnalysisPage.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
// A picture that cannot be loaded leaves the button without an icon but still working.
void setIcon (QuorDrawableButton& button, const char* resourceName)
{
    if (auto icon = EmbeddedPictures::getDrawable (resourceName))
        button.setImages (icon.get());
}

/** Hides a page's own child of that name (the tuner's mode switch). */
void hideChildNamed (juce::Component& page, const juce::String& name)
{
    for (auto* child : page.getChildren())
        if (child->getName() == name)
            child->setVisible (false);
}
} // namespace

// NEEDS_TRANS only marks a text for translation; addDisplayItems translates it when a pane is
// built. The order is fixed by the kinds, and layout states store those numbers, so a new text
// belongs at the end. The count 11 is also written out in addDisplayItems, setDisplay and
// choiceButtonSelected.
const char* const CustomLayoutView::Pane::displayNames[11] = {
    NEEDS_TRANS ("Target Tuner"), NEEDS_TRANS ("String Tuner"), NEEDS_TRANS ("Pitch Wheel"),
    NEEDS_TRANS ("Pitch Grid"), NEEDS_TRANS ("Keyboard"), NEEDS_TRANS ("Analysis - Waveform/Pitch"),
    NEEDS_TRANS ("Analysis - Spectral"), NEEDS_TRANS ("Analysis - Harmonic"), NEEDS_TRANS ("Analysis - Note Staff"),
    NEEDS_TRANS ("Analysis - Interval Trainer"), NEEDS_TRANS ("Metronome")
};

CustomLayoutView::Pane::Pane()
    : closeButton ("closeButton", juce::DrawableButton::ImageOnButtonBackground),
      splitHorizontalButton ("splitHorizontalButton", juce::DrawableButton::ImageOnButtonBackground),
      splitVerticalButton ("splitVerticalButton", juce::DrawableButton::ImageOnButtonBackground),
      displayChooser (ViewContext::program(), juce::translate ("Choose Display...")),
      centredChooser (std::make_unique<QuorChoiceButton> (ViewContext::program(), juce::translate ("Choose Display...")))
{
    setIcon (closeButton, "x_white_png");
    setIcon (splitHorizontalButton, "splithoriz_svg");
    setIcon (splitVerticalButton, "splitvert_svg");

    addDisplayItems (displayChooser);
    addDisplayItems (*centredChooser);

    for (auto* button : { &closeButton, &splitHorizontalButton, &splitVerticalButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    displayChooser.addChoiceListener (this);
    centredChooser->addChoiceListener (this);
    addAndMakeVisible (displayChooser);
    addAndMakeVisible (*centredChooser);
}

CustomLayoutView::Pane::~Pane()
{
    content = nullptr;
    centredChooser = nullptr;
}

void CustomLayoutView::Pane::addDisplayItems (QuorChoiceButton& chooser)
{
    // Ids start at 1, which leaves 0 for a pane without a display: index 5, the waveform plot,
    // gets id 6.
    for (int i = 0; i < 11; ++i)
        chooser.addItem (juce::translate (displayNames[i]), i + 1);
}

std::unique_ptr<juce::Component> CustomLayoutView::Pane::createPage (int type)
{
    switch (type)
    {
        case 1:
        {
            auto page = std::make_unique<TunerPage> (ViewContext::program(), false);
            hideChildNamed (*page, "tunermode");
            return page;
        }
        case 2:  return std::make_unique<ToneGenPage> (ViewContext::program(), tonePlayStrings, true, false);
        case 3:  return std::make_unique<ToneGenPage> (ViewContext::program(), tonePlayWheel, true, false);
        case 4:  return std::make_unique<ToneGenPage> (ViewContext::program(), tonePlayGrid, false, false);
        case 5:  return std::make_unique<ToneGenPage> (ViewContext::program(), tonePlayKeyboard, false, false);
        case 6: case 7: case 8: case 9: case 10:
        {
            auto page = std::make_unique<AnalysisPage> (ViewContext::program(), false, false);
            // Kinds 6 to 10 become plot types 0 to 4, so the harmonic plot, kind 8, is plot type
            // 2.
            page->setPlotType (type - 6);
            page->refreshDisplays();
            return page;
        }
        case 11: return std::make_unique<MetronomePage> (ViewContext::program());
        default: return {};
    }
}

void CustomLayoutView::Pane::setDisplay (int type)
{
    pageType = type;

    // Other values leave the pane's present content alone, so an empty pane given 0 keeps its
    // centred chooser. The check has to come before the page is made, as createPage returns null
    // for such values and content is dereferenced below.
    if (type < 1 || type > 11)
        return;

    clearContent();
    content = createPage (type);
    addAndMakeVisible (*content);
    content->visibilityChanged();
    displayChooser.setSelectedId (type);
    resized();
}

void CustomLayoutView::Pane::clearContent()
{
    if (centredChooser != nullptr)
    {
        // Taken out of the pane now, so that it is gone from view although its deletion waits for
        // the message loop. The shared_ptr is there because callAsync needs a callable that can be
        // copied, which a captured unique_ptr would prevent.
        removeChildComponent (centredChooser.get());

        // The chooser may be the one reporting this choice: it goes once its report is over.
        juce::MessageManager::callAsync ([chooser = std::shared_ptr<QuorChoiceButton> (std::move (centredChooser))] {});
    }

    if (content != nullptr)
    {
        removeChildComponent (content.get());
        content = nullptr;
    }
}

void CustomLayoutView::Pane::setTopLeft (bool isTopLeft)
{
    // PaneTree::layout calls this on every pass, so an unchanged flag must cost nothing. A changed
    // one needs its own layout, since the gap in the control row can change while the pane's size
    // does not.
    if (topLeft == isTopLeft)
        return;

    topLeft = isTopLeft;
    resized();
}

void CustomLayoutView::Pane::resized()
{
    // The same limit as in canSplitHorizontally and canSplitVertically, so a split button shows
    // just when the tree would accept the split: at 640 it is hidden, at 641 shown. A hidden
    // button keeps its place in the row.
    const bool wide = getWidth() > splitLimit;
    const bool tall = getHeight() > splitLimit;
    splitHorizontalButton.setVisible (wide);
    splitVerticalButton.setVisible (tall);

    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    row.flexWrap = juce::FlexBox::Wrap::noWrap;

    auto spacer = [] (float w, float h) { return juce::FlexItem (w, h).withMinWidth (w).withMinHeight (h); };
    auto control = [] (juce::Component& c, float w, float h)
    {
        return juce::FlexItem (c).withWidth (w).withHeight (h).withMinWidth (w).withMinHeight (h);
    };

    // In the top left pane the row starts after 130 pixels, because the view's Presets button
    // covers x 4 to 124 there. The fixed widths then add up to 354, against 228 in other panes.
    // Spare width goes mostly to the chooser, until it reaches 250.
    row.items.add (spacer (topLeft ? (float) topLeftGap : 4.0f, 36.0f));
    row.items.add (control (splitHorizontalButton, 36.0f, 36.0f));
    row.items.add (spacer (4.0f, 36.0f));
    row.items.add (control (splitVerticalButton, 36.0f, 36.0f));
    row.items.add (spacer (4.0f, 36.0f).withFlex (0.1f));
    row.items.add (control (displayChooser, 100.0f, 36.0f).withFlex (1.0f).withMaxWidth (250.0f));
    row.items.add (spacer (4.0f, 36.0f).withFlex (0.1f));
    row.items.add (control (closeButton, 36.0f, 36.0f));
    row.items.add (spacer (4.0f, 36.0f));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (spacer (4.0f, 4.0f));
    column.items.add (juce::FlexItem (row).withHeight (36.0f).withMinWidth (36.0f).withMinHeight (36.0f));
    column.items.add (spacer (4.0f, 6.0f));

    if (content != nullptr)
        column.items.add (juce::FlexItem (*content).withMinWidth (50.0f).withMinHeight (50.0f).withFlex (1.0f));

    column.performLayout (getLocalBounds());

    // Placed outside the flex layout, over the middle of the pane: in one of 500 by 300 it starts
    // at 150, 138.
    if (centredChooser != nullptr)
        centredChooser->setBounds ((getWidth() - 200) / 2, (getHeight() - 24) / 2, 200, 24);
}

void CustomLayoutView::Pane::visibilityChanged()
{
    if (content != nullptr)
        content->visibilityChanged();
}

CustomLayoutView* CustomLayoutView::Pane::findView() const
{
    return findParentComponentOfClass<CustomLayoutView>();
}

void CustomLayoutView::Pane::buttonClicked (juce::Button* button)
{
    // Null while the pane is not inside a view; a click then has no tree to act on.
    auto* view = findView();

    if (view == nullptr)
        return;

    // Nothing after this call may touch a member, which is why the branches are chained with else.
    // In splitPane, false cuts the width into left and right, true the height into top and bottom.
    if (button == &closeButton)
        view->closePane (this);   // may delete this pane
    else if (button == &splitHorizontalButton)
        view->splitPane (false, this);
    else if (button == &splitVerticalButton)
        view->splitPane (true, this);
}

void CustomLayoutView::Pane::choiceButtonSelected (QuorChoiceButton*, int, int ident)
{
    if (ident >= 1 && ident <= 11)
        setDisplay (ident);
}
