/*
 * Shows a header with temperament, statistics and metronome controls above a tree of split panes.
 * Layout states come in through setLayoutState, or through postLayoutState, which applies them
 * later on the message thread. Each change to the tree is followed by resized, which places the
 * tree, the header, the labels drawn over the buttons and finally whatever must lie on top. The
 * pending layout is shared state: until it is applied it counts as the current layout, and setting
 * or resetting the tree discards it.
 */
#include "shell/CustomLayoutView.h"

#include "app/AppState.h"
#include "shell/CustomLayoutDragBar.h"
#include "shell/CustomLayoutPane.h"
#include "shell/CustomLayoutPaneTree.h"
#include "shell/PresetTabComponent.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/DrawableHolder.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/QuorTextButton.h"


namespace
{
enum { tickTimer = 0 };

ZVConfig& config() { return AppState::getInstance()->config; }

std::unique_ptr<juce::Label> makeLabel (const juce::String& name, const juce::String& text, float height,
                                        juce::Justification justification, juce::Colour colour, bool border = true)
{
    auto label = std::make_unique<juce::Label> (name, text);
    label->setFont (juce::Font (height, juce::Font::plain));
    label->setJustificationType (justification);
    label->setColour (juce::Label::textColourId, colour);
    label->setEditable (false, false, false);
    // Several labels lie over buttons, so clicks have to pass through them to the button below.
    label->setInterceptsMouseClicks (false, false);

    if (! border)
        label->setBorderSize ({});

    return label;
}

juce::FlexItem item (float w, float h) { return juce::FlexItem (w, h).withMinWidth (w).withMinHeight (h); }

// Items of a row: the width is the basis to grow from, the height stretches (within limits).
juce::FlexItem item (juce::Component& c, float w, float h)
{
    return juce::FlexItem (c).withWidth (w).withMinWidth (w).withMinHeight (h);
}

juce::FlexItem item (juce::FlexBox& box, float w, float h)
{
    return juce::FlexItem (box).withWidth (w).withMinWidth (w).withMinHeight (h);
}

// Items of a column: the height is the basis, the width stretches.
juce::FlexItem columnItem (juce::Component& c, float w, float h)
{
    return juce::FlexItem (c).withHeight (h).withMinWidth (w).withMinHeight (h);
}

juce::FlexItem columnItem (juce::FlexBox& box, float w, float h)
{
    return juce::FlexItem (box).withHeight (h).withMinWidth (w).withMinHeight (h);
}

} // namespace

//==============================================================================
CustomLayoutView::CustomLayoutView()
    : root (std::make_unique<PaneTree>()),
      showingWatcher (*this, [this] (bool showing)
      {
          if (showing)
              timerCallback (tickTimer);   // up to date at once, not a tick later

          updateTick();
      })
{
    setName ("customLayoutView");
    auto& cfg = config();

    metronomeToggle = std::make_unique<QuorTextButton> (juce::translate ("Metronome Toggle"));
    metronomeToggle->setButtonText ({});
    // A click does not flip the button by itself; its lit state has to be set by code.
    metronomeToggle->setClickingTogglesState (false);
    metronomeToggle->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    metronomeToggle->setShapeStyle (2);
    metronomeToggle->addListener (this);

    metroStaticLabel = makeLabel ("metroStaticLabel", juce::translate ("Metronome"), 15.0f,
                                  juce::Justification::centred, juce::Colour (0xffe4e4e4));
    tempoLabel = makeLabel (juce::translate ("120 BPM"), juce::translate ("120 BPM"), 16.0f,
                            juce::Justification::topRight, juce::Colour (0xffdcdc87));

    temperamentButton = std::make_unique<QuorTextButton> ("temperamentButton");
    temperamentButton->setButtonText ({});
    temperamentButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.3f, 0.0f, 1.0f));
    temperamentButton->setShapeStyle (1);
    temperamentButton->addListener (this);

    temperamentLabel = makeLabel ("temperamentLabel", juce::translate ("Equal"), 17.0f,
                                  juce::Justification::centred, juce::Colour (0xffdcdc87), false);
    temperamentStaticLabel = makeLabel ("temperamentStaticLabel", juce::translate ("Temperament"), 15.0f,
                                        juce::Justification::centred, juce::Colour (0xffe4e4e4), false);
    keyNoteLabel = makeLabel ("keyNoteLabel", "C", 15.0f, juce::Justification::centredLeft,
                              juce::Colour (0xffe4e4e4), false);

    statsBar = std::make_unique<PitchStatsBar>();
    statsBar->setInterceptsMouseClicks (false, false);

    timeCounterLabel = makeLabel ("timeCounterLabel", {}, 13.0f, juce::Justification::centredLeft,
                                  juce::Colour (0xaae4e4e4), false);
    // Long text is squeezed to as little as 30 percent of its width before it is cut off.
    timeCounterLabel->setMinimumHorizontalScale (0.3f);
    streakDaysLabel = makeLabel ("streakdayslabel", {}, 13.0f, juce::Justification::centredLeft,
                                 juce::Colour (0xaae4e4e4), false);
    streakDaysLabel->setMinimumHorizontalScale (0.4f);

    lightningImage = std::make_unique<juce::ImageComponent> ("lightning");
    lightningImage->setImage (EmbeddedPictures::get ("lightning_color_png"));
    lightningImage->setInterceptsMouseClicks (false, false);

    totalDurationLabel = makeLabel ("totalDurationLabel", {}, 16.0f, juce::Justification::centred,
                                    juce::Colour (0xffe4e4e4), false);

    auto rectangle = std::make_unique<juce::DrawableRectangle>();
    rectangle->setCornerSize ({ 4.0f, 4.0f });
    rectangle->setFill (juce::Colour::fromFloatRGBA (0.2f, 0.4f, 0.6f, 0.45f));
    rectangle->setStrokeThickness (0.0f);
    highlight = std::make_unique<DrawableHolder> (std::move (rectangle));
    // Starts fully transparent, though it counts as visible and gets its bounds like the other
    // parts.
    highlight->setAlpha (0.0f);

    tapStatsLabel = makeLabel ("tapstats", juce::translate ("Tap for Activity"), 12.0f, juce::Justification::centred,
                               juce::Colour (0xffe4e4e4));

    presetsButton = std::make_unique<QuorTextButton> (juce::String());
    presetsButton->setButtonText (juce::translate ("Presets"));
    presetsButton->addListener (this);

    // The order is the stacking order, later ones in front: each button comes before the labels
    // drawn over it, and the highlight comes after the statistics it covers. All are made visible
    // here, so the streak parts can only be hidden after this loop.
    for (auto* c : std::initializer_list<juce::Component*> {
             metronomeToggle.get(), metroStaticLabel.get(), tempoLabel.get(), temperamentButton.get(),
             temperamentLabel.get(), temperamentStaticLabel.get(), keyNoteLabel.get(), statsBar.get(),
             timeCounterLabel.get(), streakDaysLabel.get(), lightningImage.get(), totalDurationLabel.get(),
             highlight.get(), tapStatsLabel.get() })
        addAndMakeVisible (c);

    // The header: temperament button, statistics column, metronome toggle.
    const bool timeStreaks = cfg.show_time_streaks;
    // The height of the statistics column. With streaks its rows need 20 + 22 + 18 plus 4 of
    // margin, 64 in all, within 70; without them 44, within 50. The setting is read here once, as
    // the rows are built.
    const float c = timeStreaks ? 70.0f : 50.0f;

    timeStreakRow.flexDirection = juce::FlexBox::Direction::row;
    timeStreakRow.items.add (item (*timeCounterLabel, 34.0f, 18.0f).withFlex (1.0f));
    timeStreakRow.items.add (item (*lightningImage, 11.0f, 18.0f));
    timeStreakRow.items.add (item (*streakDaysLabel, 34.0f, 18.0f).withFlex (0.2f));

    statsColumn.flexDirection = juce::FlexBox::Direction::column;
    if (timeStreaks)
        statsColumn.items.add (columnItem (timeStreakRow, 36.0f, 20.0f).withFlex (1.0f).withMaxHeight (20.0f));
    else
        for (auto* hidden : std::initializer_list<juce::Component*> { timeCounterLabel.get(), lightningImage.get(),
                                                                      streakDaysLabel.get() })
            hidden->setVisible (false);
    statsColumn.items.add (columnItem (*statsBar, 36.0f, 22.0f).withFlex (1.0f).withMaxHeight (22.0f));
    statsColumn.items.add (columnItem (*totalDurationLabel, 36.0f, 18.0f).withFlex (1.0f).withMaxHeight (18.0f)
                               .withMargin (2.0f));

    // The flex items refer to the components and to the nested boxes without owning them, so
    // timeStreakRow and statsColumn must live as long as this row is laid out.
    headerRow.flexDirection = juce::FlexBox::Direction::row;
    headerRow.items.add (item (*temperamentButton, 80.0f, 40.0f).withFlex (1.0f).withMaxWidth (120.0f).withMaxHeight (60.0f));
    headerRow.items.add (item (2.0f, 40.0f).withFlex (0.25f));
    headerRow.items.add (item (statsColumn, 36.0f, c).withFlex (2.0f).withMaxWidth (200.0f).withMaxHeight (c).withMargin (2.0f));
    headerRow.items.add (item (2.0f, 40.0f).withFlex (0.25f));
    headerRow.items.add (item (*metronomeToggle, 80.0f, 40.0f).withFlex (1.0f).withMaxWidth (120.0f).withMaxHeight (60.0f));
    // Points into the item array at the statistics column, after the button and one spacer. Adding
    // items to headerRow after this could move the array and leave the pointer dangling, and
    // inserting one earlier would change the index.
    statsItem = &headerRow.items.getReference (2);

    // Dimmed until statistics arrive.
    statsBar->setAlpha (0.6f);
    statsBar->setShowPercentages (false);
    totalDurationLabel->setAlpha (0.0f);
    tapStatsLabel->setAlpha (0.8f);

    auto* state = AppState::getInstance();
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);
    // The header refreshes while it shows (updateTick); a hidden Custom tab costs nothing.

    addAndMakeVisible (*presetsButton);
    updateHeaderLabels();
}

CustomLayoutView::~CustomLayoutView()
{
    // Timer and broadcasters are cut off first, so that no tick or change message reaches a view
    // whose parts are being deleted.
    stopTimer (tickTimer);
    auto* state = AppState::getInstance();
    state->metronomeStateBroadcaster.removeChangeListener (this);
    state->pitchSettingsBroadcaster.removeChangeListener (this);

    // The call-out first: it shows the manager, which goes next.
    layoutManagerCallOut = nullptr;
    layoutManager = nullptr;
    // Takes the panes and bars off the view while it is still whole; the nodes own them, the view
    // only shows them.
    root->clear (*this);
    root = nullptr;
}

//==============================================================================
juce::Rectangle<int> CustomLayoutView::getTreeArea() const
{
    // A view shorter than the header gives the tree a height of 0 rather than a negative one.
    // resized computes the same rectangle, so the two must change together.
    const int h = juce::jmin (getHeight(), headerHeight);
    return { 0, h, getWidth(), getHeight() - h };
}

void CustomLayoutView::resetLayout()
{
    // Also cancels a posted layout: its callback finds another pointer than its own and does
    // nothing.
    pendingLayout = nullptr;
    root->clear (*this);
    root->makeSinglePane (*this);
    resized();
}

void CustomLayoutView::postLayoutState (const CustomWindowLayoutState& state)
{
    // The pointer serves as a ticket for the callback. When A is posted and then B, B's copy is
    // allocated before A's is released, so the addresses differ; A's callback sees B pending and
    // leaves it, and B's callback applies it. The pointer is dereferenced only after it has proved
    // to be the live one. The SafePointer covers a view deleted in the meantime.
    pendingLayout = std::make_unique<CustomWindowLayoutState> (state);
    auto* posted = pendingLayout.get();

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CustomLayoutView> (this), posted]
    {
        // A tree set since then (or a later post) wins over this one.
        if (safe != nullptr && safe->pendingLayout.get() == posted)
            safe->setLayoutState (*posted);
    });
}

void CustomLayoutView::setLayoutState (const CustomWindowLayoutState& state)
{
    const auto copy = state;   // state may be the pending tree, released next
    pendingLayout = nullptr;
    // The old panes go before the new ones are made. restore sets no bounds, so the new panes have
    // no size until resized runs.
    root->clear (*this);
    root->restore (copy, *this);
    resized();
}

CustomWindowLayoutState CustomLayoutView::getLayoutState() const
{
    // A layout that was posted but not yet applied is reported as the current one, so saving right
    // after a post does not store the old tree.
    if (pendingLayout != nullptr)
        return *pendingLayout;

    return root->getState();
}

void CustomLayoutView::splitPane (bool vertical, Pane* pane)
{
    root->splitPane (vertical, pane);
    resized();
}

void CustomLayoutView::closePane (Pane* pane)
{
    // The pane may be deleted when this returns, so the pointer must not be used for anything
    // after it.
    root->closePane (pane);
    resized();
}

juce::Component& CustomLayoutView::getHighlight() noexcept
{
    return *highlight;
}

juce::Rectangle<int> CustomLayoutView::getTapArea() const
{
    // The bounds come from the last header layout and are empty before the first. They need no
    // conversion, because the header starts at the view's origin.
    return statsItem != nullptr ? statsItem->currentBounds.toNearestInt() : juce::Rectangle<int>();
}

//==============================================================================
void CustomLayoutView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void CustomLayoutView::resized()
{
    const int h = juce::jmin (getHeight(), headerHeight);
    // The root starts the chain of first children, so true is handed down to the pane in the top
    // left corner.
    root->layout ({ 0, h, getWidth(), getHeight() - h }, true);

    headerRow.performLayout (juce::Rectangle<int> (0, 0, getWidth(), h));

    // The labels are siblings of the buttons, not children, so they are placed by hand once the
    // header layout has set the button bounds. The toggle's name takes its upper half, the tempo
    // its lower half.
    const auto m = metronomeToggle->getBounds();
    metroStaticLabel->setBounds (m.getX(), m.getY() + 2, m.getWidth(), m.getHeight() / 2);
    tempoLabel->setBounds (m.getX(), m.getY() + m.getHeight() / 2, m.getWidth(), m.getHeight() / 2);

    const auto t = temperamentButton->getBounds();
    // Three lines share the button: at a height of 60 each gets 20, and below 48 each stays at 16
    // to remain readable.
    const int e = juce::jmax (16, t.getHeight() / 3);
    temperamentStaticLabel->setBounds (t.getX(), t.getY(), t.getWidth(), e);
    temperamentLabel->setBounds (t.getX(), temperamentStaticLabel->getBottom(), t.getWidth() - 10, e);
    keyNoteLabel->setBounds (t.getX() + 1, temperamentLabel->getBottom(), (int) ((float) t.getWidth() * 0.6f), e);

    updateHeaderLabels();

    tapStatsLabel->setBounds (statsBar->getBounds());

    const auto tap = getTapArea();
    // The rectangle is rebuilt only when the area has changed. It is drawn in the holder's own
    // coordinates, hence the zero origin.
    if (highlight->getBounds() != tap)
    {
        highlight->setBounds (tap);

        if (auto* rectangle = dynamic_cast<juce::DrawableRectangle*> (highlight->getDrawable()))
            rectangle->setRectangle (juce::Parallelogram<float> (tap.withZeroOrigin().toFloat()));
    }

    // Panes added by a split or a restore land in front of the button, so it is raised again after
    // each layout; false leaves the keyboard focus where it is. The top left pane keeps its
    // controls clear of this area.
    presetsButton->setBounds (4, 68, 120, 36);
    presetsButton->toFront (false);

    // The manager is resized only while it is a direct child of the view; shown elsewhere, such as
    // in a call-out, it keeps its bounds. It is raised last so that it also covers the Presets
    // button.
    if (layoutManager != nullptr && layoutManager->getParentComponent() == this)
    {
        layoutManager->setBounds (getLocalBounds());
        layoutManager->toFront (false);
    }
}

void CustomLayoutView::visibilityChanged()
{
    // A component is not told when its parent is shown or hidden, so the view passes the change on
    // to the pages through the tree.
    root->notifyVisibilityChanged();
}
