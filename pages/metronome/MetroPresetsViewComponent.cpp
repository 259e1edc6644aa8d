// The preset strip: its children, the two layouts, the display of the group and the play
// position, the toolbar, swipes and hints. Selection, ranges and menus are in
// MetroPresetsViewSelection.cpp.

#include "pages/metronome/MetroPresetsViewComponent.h"

#include "app/ViewContext.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomePresetState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/metronome/MetroPresetControl.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"

#include <cmath>

namespace
{
    /** Five staff lines with a whole note held over them. */
    std::unique_ptr<juce::Drawable> droneIcon()
    {
        // The staff runs from y = 8 to y = 24 in a 32 by 32 view box, and the curved path sits
        // just below it, from y = 27.
        const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
            <g stroke="#e6e6e6" stroke-width="1.2">
              <line x1="2" y1="8" x2="30" y2="8"/><line x1="2" y1="12" x2="30" y2="12"/>
              <line x1="2" y1="16" x2="30" y2="16"/><line x1="2" y1="20" x2="30" y2="20"/>
              <line x1="2" y1="24" x2="30" y2="24"/>
            </g>
            <ellipse cx="16" cy="18" rx="5.5" ry="3.6" fill="none" stroke="#ffffff" stroke-width="2.4"/>
            <path d="M 6 27 Q 16 31 26 27" fill="none" stroke="#ffffff" stroke-width="1.6"/>
          </svg>)";
        if (auto xml = juce::parseXML (svg))
            return juce::Drawable::createFromSVG (*xml);
        // Null when the text does not parse as XML. The constructor hands the result to setImages
        // without testing it, so an edit to the markup must keep it well formed.
        return {};
    }

    std::unique_ptr<QuorDrawableButton> makeToolButton (const juce::String& name, const char* image)
    {
        auto b = std::make_unique<QuorDrawableButton> (name, QuorDrawableButton::ImageFitted);
        auto drawable = EmbeddedPictures::getDrawable (image);
        // A DrawableButton keeps its own copies of the pictures it is given, so the local drawable
        // may go at the end of the function. The drone icon in the constructor relies on the same.
        b->setImages (drawable.get());
        return b;
    }

    // Wraps a toolbar control for either layout. The width and height are minimums, and without a
    // maxHeight argument the height has no upper limit. Centring across the row keeps controls of
    // different heights on one middle line.
    juce::FlexItem toolItem (juce::Component& c, float w, float h, float maxHeight = juce::FlexItem::notAssigned)
    {
        return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withMaxHeight (maxHeight)
                                 .withMargin (2.0f).withAlignSelf (juce::FlexItem::AlignSelf::center);
    }
}

std::unique_ptr<MetroPresetsViewComponent> makeMetroPresetsViewComponent (ViewContext context, MetronomePage* page)
{
    return std::make_unique<MetroPresetsViewComponent> (context, page);
}

// Creates the children and their fixed properties, then builds the two-row layout as the starting
// state. No preset cells exist yet: they come with the first rebuildPresetButtons, and positions
// come with the first resized().
MetroPresetsViewComponent::MetroPresetsViewComponent (ViewContext c, MetronomePage* owner)
    : context (c), ownerPage (owner)
{
    const auto onColour = juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f);

    groupEditorButton = makeToolButton (juce::translate ("Preset Group Editor"), "list_icon1_png");
    autoAdvanceButton = makeToolButton (juce::translate ("Auto Advance Presets"), "auto_advance_png");
    autoAdvanceButton->setColour (juce::DrawableButton::backgroundOnColourId, onColour);
    loopButton = makeToolButton (juce::translate ("Loop"), "loop_button2x_png");
    loopButton->setColour (juce::DrawableButton::backgroundOnColourId, onColour);
    addPresetButton = makeToolButton ("addPresetButton", "plus_white_png");
    assistantButton = makeToolButton ("metassist", "vantor_met_icon_png");
    assistantButton->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.2f, 0.4f, 0.7f));

    droneButton = std::make_unique<QuorDrawableButton> ("droneButton", QuorDrawableButton::ImageAboveTextLabel);
    droneButton->setTitle (juce::translate ("Drone Enable"));
    auto icon = droneIcon();
    droneButton->setImages (icon.get());
    droneButton->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.2f, 0.6f, 0.4f, 0.7f));

    countInButton = std::make_unique<QuorTextButton> (juce::translate ("Count-In"));
    countInButton->setButtonText ("1-2-\n3-4-");
    countInButton->setLookAndFeel (&countInLookAndFeel);
    countInButton->setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.9f));
    countInButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.4f, 0.6f, 0.9f));
    countInButton->setColour (QuorTextButton::outlineColourId, juce::Colour::fromFloatRGBA (0.6f, 0.6f, 0.6f, 0.0f));
    // The count-in button works through callbacks and is left out of the listener loop below, so
    // buttonClicked never sees it. A normal click toggles; a right click and a long press share
    // one handler.
    countInButton->onPrimaryClick = [this] { toggleCountIn(); };
    auto countInOptions = [this]
    {
        showCountInOptions();
        fadeCountInHintOut (300);
    };
    countInButton->onRightClick = countInOptions;
    countInButton->onLongPress = countInOptions;

    for (auto* b : { groupEditorButton.get(), autoAdvanceButton.get(), loopButton.get(), addPresetButton.get(),
                     assistantButton.get(), droneButton.get() })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }
    // Hidden after the loop has made it visible. Neither layout has an item for it, so showing it
    // also means adding it to both.
    addPresetButton->setVisible (false);
    addAndMakeVisible (*countInButton);

    // With true, events on the button's nested children arrive here too, which is why mouseDown
    // and mouseUp also test isParentOf. The count-in button passes false, so there a plain
    // comparison of eventComponent is enough.
    groupEditorButton->addMouseListener (this, true);
    countInButton->addMouseListener (this, false);

    droneHintLabel.setName ("droneInfoLabel");
    droneHintLabel.setText (juce::translate ("Hold for drone play mode"), juce::dontSendNotification);
    droneHintLabel.setFont (juce::Font (10.0f));
    droneHintLabel.setJustificationType (juce::Justification::centred);
    droneHintLabel.setColour (juce::Label::textColourId, juce::Colour (0x80e4e4e4));
    droneHintLabel.setAlwaysOnTop (true);
    // The hint is a visible child from the start and hidden by its alpha alone;
    // setDroneHintVisible animates that alpha. As it lies on top, it must let clicks through to
    // the controls beneath it.
    droneHintLabel.setAlpha (0.0f);
    droneHintLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (droneHintLabel);

    groupNameLabel.setJustificationType (juce::Justification::centred);
    groupNameLabel.setFont (juce::Font (13.0f));
    groupNameLabel.setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (0.9f, 0.9f, 0.9f, 0.8f));
    groupNameLabel.setText ("Default", juce::dontSendNotification);
    addChildComponent (groupNameLabel);
    presetNameLabel.setJustificationType (juce::Justification::centred);
    addChildComponent (presetNameLabel);

    countInHintLabel.setText (juce::translate ("Hold or right click for options"), juce::dontSendNotification);
    countInHintLabel.setJustificationType (juce::Justification::centredRight);
    countInHintLabel.setFont (juce::Font (9.0f));
    countInHintLabel.setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.5f));
    countInHintLabel.setAlpha (0.0f);
    countInHintLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (countInHintLabel);

    // False leaves ownership of the container with this component; with true the viewport would
    // try to delete it.
    presetViewport.setViewedComponent (&presetContainer, false);
    presetViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    presetViewport.setScrollBarThickness (3);
    // The first argument is the vertical bar and the second the horizontal one: the strip scrolls
    // sideways only.
    presetViewport.setScrollBarsShown (false, true);
    addAndMakeVisible (presetViewport);

    groupProgressBar.setPercentageDisplay (false);
    groupProgressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour::fromFloatRGBA (0.75f, 0.75f, 0.75f, 0.1f));
    groupProgressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff52ca61));
    groupProgressBar.setInterceptsMouseClicks (false, false);
    addChildComponent (groupProgressBar);

    setupTwoRowLayout();
}

MetroPresetsViewComponent::~MetroPresetsViewComponent()
{
    // Timers and fades stop first, so that neither works on the strip or its labels while the rest
    // is taken down.
    for (int id : { (int) countInHintTimer, (int) groupButtonHoldTimer, (int) droneHintTimer })
        stopTimer (id);

    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* c : { (juce::Component*) &droneHintLabel, (juce::Component*) &countInHintLabel })
        animator.cancelAnimation (c, false);

    // The cells leave the container before they are destroyed, and the viewport then lets go of
    // the container, so no parent is left holding a child that has gone.
    presetContainer.removeAllChildren();
    presetButtons.clear();
    presetViewport.setViewedComponent (nullptr, false);
    // A look-and-feel must not be destroyed while a component still uses it, so the button drops
    // its pointer here, before the members go.
    countInButton->setLookAndFeel (nullptr);
}

//==============================================================================
void MetroPresetsViewComponent::notifyPresetSelected (MetroPresetsViewComponent* strip, int presetIndex)
{
    if (strip == nullptr || ! strip->listenerAdded)
        return;

    // The checker watches the strip: once a listener has deleted it, callChecked ends the loop
    // instead of going on through a list that no longer exists.
    const juce::Component::BailOutChecker checker (strip);
    strip->listeners.callChecked (checker, [strip, presetIndex] (MetroPresetsViewListener& l) { l.metroPresetSelected (strip, presetIndex); });
}

void MetroPresetsViewComponent::refresh()
{
    if (context.metronome() == nullptr)
        return;

    // This runs while the cells still match the previous state of the group. If the group has just
    // grown from 3 presets to 4 and index 3 is current, there is no cell 3 yet; the bounds checks
    // in ensurePresetVisible and updatePlayPosition cover that moment.
    updateGroupDisplay();
    rebuildPresetButtons();
}

//==============================================================================
void MetroPresetsViewComponent::setupSingleRowLayout()
{
    // All three boxes are emptied, whichever layout was in use, since the item lists would
    // otherwise keep the old entries and place the same control twice.
    presetRowBox.items.clear();
    mainBox.items.clear();
    toolbarRowBox.items.clear();
    mainBox.flexDirection = juce::FlexBox::Direction::row;

    mainBox.items.add (toolItem (*groupEditorButton, 40.0f, 34.0f));
    mainBox.items.add (toolItem (*autoAdvanceButton, 60.0f, 34.0f, 38.0f));
    // The viewport is the only item in this row with a flex factor, so it takes all the width that
    // the buttons leave.
    mainBox.items.add (juce::FlexItem (presetViewport).withMinWidth (50.0f).withMinHeight (38.0f).withMargin (2.0f).withFlex (1.0f));
    mainBox.items.add (toolItem (*loopButton, 40.0f, 34.0f, 38.0f));
    mainBox.items.add (toolItem (*droneButton, 40.0f, 34.0f, 38.0f));
    mainBox.items.add (toolItem (*assistantButton, 40.0f, 34.0f, 38.0f));
    mainBox.items.add (toolItem (*countInButton, 40.0f, 34.0f, 38.0f));

    groupNameLabel.setVisible (false);
    presetNameLabel.setVisible (false);
    groupProgressBar.setVisible (MetroPresetControl::isAutoAdvance (context));
    twoRowLayout = false;
}

void MetroPresetsViewComponent::setupTwoRowLayout()
{
    presetRowBox.items.clear();
    mainBox.items.clear();
    toolbarRowBox.items.clear();

    toolbarRowBox.flexDirection = juce::FlexBox::Direction::row;
    toolbarRowBox.items.add (toolItem (*groupEditorButton, 40.0f, 38.0f));
    toolbarRowBox.items.add (toolItem (*autoAdvanceButton, 58.0f, 38.0f));
    toolbarRowBox.items.add (toolItem (*loopButton, 40.0f, 38.0f));
    // An empty flexible item takes up the spare width: group, auto advance and loop stay at the
    // left, and drone, assistant and count-in move to the right edge.
    toolbarRowBox.items.add (juce::FlexItem().withMinWidth (10.0f).withMinHeight (10.0f).withFlex (1.0f));
    toolbarRowBox.items.add (toolItem (*droneButton, 40.0f, 38.0f));
    toolbarRowBox.items.add (toolItem (*assistantButton, 40.0f, 38.0f));
    toolbarRowBox.items.add (toolItem (*countInButton, 40.0f, 38.0f));

    mainBox.flexDirection = juce::FlexBox::Direction::column;
    // Keeps the top 3 pixels free for the group progress bar, which resized() places at y = 1 with
    // a height of 2, outside the flex layout.
    mainBox.items.add (juce::FlexItem().withMinWidth (1.0f).withMinHeight (3.0f));
    mainBox.items.add (juce::FlexItem (presetViewport).withMinWidth (100.0f).withMinHeight (40.0f).withFlex (1.0f).withMargin (2.0f));
    // The item refers to toolbarRowBox and does not copy it, so the inner box has to stay alive
    // and filled for as long as mainBox is laid out.
    mainBox.items.add (juce::FlexItem (toolbarRowBox).withMinHeight (40.0f).withMargin (2.0f));

    groupNameLabel.setVisible (false);
    presetNameLabel.setVisible (false);
    groupProgressBar.setVisible (MetroPresetControl::isAutoAdvance (context));
    twoRowLayout = true;
}

// Only refills the flex boxes. The children keep their old bounds until resized() runs
// performLayout, so a switch at an unchanged size needs a resized() call as well.
void MetroPresetsViewComponent::setTwoRowLayout (bool twoRows)
{
    if (twoRows)
        setupTwoRowLayout();
    else
        setupSingleRowLayout();
}

// How many cells fit across a viewport of width w, always odd and at least 1, so
// layoutPresetButtons can divide by it. A width of 640 gives 640 / 64 = 10, raised to 11; 750
// gives 750 / 94 = 7, which stays. Width 0 gives 1.
int MetroPresetsViewComponent::visibleCellCount (int w)
{
    int n = w > 700 ? w / 94 : w / 64;
    if (n % 2 == 0)
        ++n;
    return n;
}

void MetroPresetsViewComponent::resized()
{
    // The main layout has to come first: the cells are sized from the viewport's new bounds, and
    // both hints are placed relative to buttons it has just moved.
    mainBox.performLayout (getLocalBounds());
    layoutPresetButtons();
    groupProgressBar.setBounds (6, 1, getWidth() - 12, 2);
    countInHintLabel.setBounds (getWidth() / 2, countInButton->getY() - 10, getWidth() / 2, 10);
    droneHintLabel.toFront (false);
    droneHintLabel.setBounds (droneButton->getX() - 30, droneButton->getY() - 15, droneButton->getWidth() + 60, 15);
}

// Sizes the cells so that an odd number of them fills the viewport exactly, then lays out the
// whole strip. At width 640 there are 11 cells of (640 - 44) / 11 = 54.18 pixels, and with a 2
// pixel margin on each side they add up to 640 again.
void MetroPresetsViewComponent::layoutPresetButtons()
{
    const int w = presetViewport.getWidth(), h = presetViewport.getHeight();
    const int n = visibleCellCount (w);
    // A viewport not laid out yet has no width: no negative cells.
    const float cell = juce::jmax (0.0f, (float) (w - 4 * n) / (float) n);

    presetRowBox.items.clear();
    presetRowBox.flexDirection = juce::FlexBox::Direction::row;
    presetRowBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    for (auto* b : presetButtons)
        presetRowBox.items.add (juce::FlexItem (cell, (float) juce::jmax (0, h - 12), *b).withMargin (2.0f));

    // The scroll position is saved before the container is resized and put back afterwards. The
    // last shown preset is then brought into view, so a new cell width cannot leave it off screen.
    const auto previous = presetViewport.getViewPosition();
    // The container is as wide as all the cells together, not just the visible ones: 20 presets at
    // the widths above give 58.18 * 20 + 4, cut to 1167 pixels. It needs this size before
    // performLayout, which works inside its bounds.
    presetContainer.setBounds (0, 0, (int) ((cell + 4.0f) * (float) presetButtons.size() + 4.0f),
                               juce::jmax (0, h - presetViewport.getScrollBarThickness()));
    presetRowBox.performLayout (presetContainer.getLocalBounds());
    presetViewport.setViewPosition (previous.x, 0);
    ensurePresetVisible (lastShownPresetIndex);
}

void MetroPresetsViewComponent::ensurePresetVisible (int i)
{
    // An index without a cell is ignored and does not replace lastShownPresetIndex, so callers may
    // pass an index that is negative or not built yet.
    if (i < 0 || i >= presetButtons.size())
        return;

    const auto area = presetViewport.getViewArea();
    const auto bounds = presetButtons[i]->getBounds();

    if (! area.contains (bounds))
    {
        // Scrolls only as far as needed. A cell hidden at the left is aligned with the left edge,
        // otherwise its right edge meets the right edge of the view: a view of 0 to 200 and a cell
        // of 190 to 250 give x = 250 - 200 = 50.
        const int x = bounds.getX() < area.getX() ? bounds.getX() - 1 : bounds.getRight() - area.getWidth();
        presetViewport.setViewPosition (x, 0);
    }

    lastShownPresetIndex = i;
}

void MetroPresetsViewComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 0.5f));

    // The bar follows the auto-advance setting at every repaint, so a change made elsewhere shows
    // up here too. With auto advance off the value returns to 0, so no old position remains when
    // the bar comes back.
    if (MetroPresetControl::isAutoAdvance (context))
    {
        groupProgressBar.setVisible (true);
    }
    else
    {
        groupProgressBar.setVisible (false);
        groupProgress = 0.0;
    }
}

//==============================================================================
juce::String MetroPresetsViewComponent::groupTitle (const juce::String& name, int s, int e, bool autoAdvance)
{
    juce::String title = name;

    // Indices count from 0 and the title from 1. A range of 1 to 3 gives " [#2-4]", and start 1
    // with a negative end gives the open form " [#2- ]". A range of one preset, or no start,
    // leaves the plain name.
    if (autoAdvance && s >= 0 && e != s)
        title << (e < 0 ? juce::String::formatted (" [#%d- ]", s + 1) : juce::String::formatted (" [#%d-%d]", s + 1, e + 1));

    return title;
}

void MetroPresetsViewComponent::updateGroupDisplay()
{
    auto& c = config();
    auto& group = MetroPresetControl::currentGroup (context);
    const bool autoAdvance = MetroPresetControl::isAutoAdvance (context);
    const int current = MetroPresetControl::getCurrentPresetIndex (context);

    autoAdvanceButton->setToggleState (autoAdvance, juce::dontSendNotification);

    if (autoAdvance)
    {
        // Scrolls to the current preset only while no change is requested or pending; otherwise
        // the view would be pulled back from the preset about to start.
        if (current >= 0 && current < group.getNumPresets()
            && MetroPresetControl::getRequestedPresetIndex (context) == current && ! MetroPresetControl::isPresetChangePending (context))
            ensurePresetVisible (current);
        updatePlayPosition();
        loopButton->setVisible (true);
        droneButton->setVisible (true);
    }
    else
    {
        loopButton->setVisible (false);
        droneButton->setVisible (true);
    }

    loopButton->setToggleState (group.loop_presets, juce::dontSendNotification);
    groupNameLabel.setText (groupTitle (group.name, group.rangeStart, group.rangeEnd, autoAdvance),
                            juce::dontSendNotification);
    countInButton->setToggleState (group.do_countin, juce::dontSendNotification);

    const auto& assistant = c.automatePreset;
    // The button lights up if at least one of these four assistant settings is on.
    assistantButton->setToggleState (assistant.overrideDuration || assistant.bar_silence_enabled
                                         || assistant.random_beat_silence || assistant.usetempo,
                                     juce::dontSendNotification);

    droneButton->setToggleState (c.metro_drone_button_mode != 0, juce::dontSendNotification);

    // An index outside the group clears the label. A preset without a name is shown by its number
    // from 1, so index 2 reads "#3".
    if (current < 0 || current >= group.getNumPresets())
        presetNameLabel.setText ({}, juce::dontSendNotification);
    else
    {
        const auto& name = group.getPreset (current).name;
        presetNameLabel.setText (name.isEmpty() ? juce::String::formatted ("#%d", current + 1) : name, juce::dontSendNotification);
    }

    juce::String droneText = QuorAudio::getEnglishNoteName ((int) (c.key_note - (float) c.transpose_note), c.key_note_sharp ? 2 : 1);
    if (c.use_custom_temperament)
    {
        droneText << " : ";
        if (auto* store = context.temperamentStore())
            droneText << store->getCurrentTemperamentName();
    }
    droneButton->setButtonText (droneText);
}

void MetroPresetsViewComponent::setAutoAdvanceImage (bool single)
{
    auto drawable = EmbeddedPictures::getDrawable (single ? "auto_advance_single_png" : "auto_advance_png");
    autoAdvanceButton->setImages (drawable.get());
}

void MetroPresetsViewComponent::rebuildPresetButtons()
{
    setAutoAdvanceImage (MetroPresetControl::isSinglePresetHold());

    auto& group = MetroPresetControl::currentGroup (context);
    const int count = group.getNumPresets();
    const bool autoAdvance = MetroPresetControl::isAutoAdvance (context);
    const bool running = MetroPresetControl::isMetronomeRunning (context);
    const int current = MetroPresetControl::getCurrentPresetIndex (context);
    const int requested = MetroPresetControl::getRequestedPresetIndex (context);
    // A request for another preset counts as pending even before the pending flag is set, so the
    // blinking starts at once.
    const bool pending = MetroPresetControl::isPresetChangePending (context) || requested != current;

    // Cells are reused: only the surplus is destroyed and only the shortfall created. Each one
    // leaves the container first and is added again in the loop, so the child order follows the
    // preset order.
    presetContainer.removeAllChildren();
    while (presetButtons.size() > count)
        presetButtons.removeLast();
    while (presetButtons.size() < count)
        presetButtons.add (new MetroPresetViewButton (context));

    for (int i = 0; i < count; ++i)
    {
        auto* b = presetButtons[i];
        b->presetIndex = i;
        b->setPreset (group, group.getPreset (i));
        // Reused cells pass here at every rebuild. addListener takes a listener only once, so
        // there are no double calls, and the callback below is replaced, not added. Its captured b
        // stays valid because the cell itself holds the callback.
        b->addListener (this);
        b->onPrimaryClick = [this, b] { choosePreset (b); };
        const bool on = autoAdvance && i == current;
        // Just the requested preset blinks, and only while the metronome runs with a change
        // pending. For the other cells the second argument decides, which lights the current
        // preset.
        b->setBlinking (autoAdvance && running && pending && i == requested, on);
        // Marks the cells of the loop range. A negative rangeEnd leaves it open: start 2 and end
        // -1 select every cell from index 2 on. A negative rangeStart selects none.
        b->setSelected (autoAdvance && group.rangeStart >= 0 && i >= group.rangeStart
                        && (i <= group.rangeEnd || group.rangeEnd < 0));
        presetContainer.addAndMakeVisible (b);
    }

    layoutPresetButtons();
}

//==============================================================================
double MetroPresetsViewComponent::presetProgress (bool running, double r, int b, int t, double lengthInBeats)
{
    // A stopped metronome or a length that is zero, negative or not a number gives 0, so the
    // division below is never reached with such a value.
    if (! running || ! (lengthInBeats > 0.0))
        return 0.0;

    // The phase r falls from 1 to 0 over a bar, and t counts the preset's beats from 1. With r =
    // 0.625 and b = 4, beatInBar is 1.5; its fraction 0.5 plus t - 1 = 5 for the sixth beat, over
    // 16 beats, gives 0.34.
    const double beatInBar = (1.0 - r) * b;
    return (beatInBar - std::floor (beatInBar) + (t - 1)) / lengthInBeats;
}

double MetroPresetsViewComponent::overallProgress (int k, double p, int n, int rs, int re)
{
    // With a closed range the fraction is taken within the range: k = 2, p = 0.5 and a range of 1
    // to 3 give 1.5 / 3 = 0.5. Otherwise the whole group counts, and n = 4 gives 2.5 / 4 = 0.625.
    // The jmax keeps the divisor at 1 or more.
    if (rs >= 0 && re >= 0)
        return (k - rs + p) / (double) juce::jmax (re - rs + 1, 1);
    return n > 0 ? (k + p) / (double) n : 0.0;
}

void MetroPresetsViewComponent::updatePlayPosition()
{
    auto* metronome = context.metronome();

    // During a count-in the bars keep their last values, since no preset is being played yet.
    if (metronome == nullptr || metronome->numPresetStates <= 0 || (metronome->countInEnabled && metronome->inCountIn))
        return;

    // Only while the run is still asked for: the stop reaches the audio thread one block
    // later, and refresh comes back here through updateGroupDisplay.
    if (metronome->running && metronome->finished && metronome->runRequested)
    {
        MetroPresetControl::setMetronomeRunning (context, false);
        refresh();
    }

    auto& group = MetroPresetControl::currentGroup (context);
    const int k = metronome->currentPreset;
    const int n = metronome->numPresetStates;

    // The index comes from the metronome, the presets from the group and the cells from the last
    // rebuild. These can differ in number for a moment, so each use of k has its own bounds check.
    if (MetroPresetControl::isAutoAdvance (context) && k >= 0 && k < group.getNumPresets() && ! metronome->presetChangePending)
        ensurePresetVisible (k);

    // Length of the preset in beats, summed over its meter map: 8 bars of 4 and 4 bars of 3 make
    // 44. If the state cannot be read it stays 0, and presetProgress then returns 0.
    double length = 0.0;
    QuorAudio::MetronomePresetState entry;
    if (k < n && metronome->getPresetState (k, entry))
        for (const auto& m : entry.meterMap)
            length += (double) m.beatsPerBar * m.barCount;

    const double p = presetProgress (metronome->running, metronome->barPhase, metronome->beatsPerBar,
                                     metronome->beatCounter, length);
    const double q = overallProgress (k, p, n, metronome->loopStart, metronome->loopEnd);

    if (k >= 0 && k < presetButtons.size())
        presetButtons[k]->setProgress (p);

    groupProgress = q;
}

//==============================================================================
void MetroPresetsViewComponent::buttonClicked (juce::Button* b)
{
    auto& group = MetroPresetControl::currentGroup (context);

    if (b == groupEditorButton.get())
    {
        // A click still arrives on release after a long press has opened the preset groups. The
        // flag drops it, so the menu does not open as well.
        if (! groupButtonLongPressed)
            showGroupMenu();
    }
    else if (b == autoAdvanceButton.get())
    {
        MetroPresetControl::setAutoAdvance (context, ! MetroPresetControl::isAutoAdvance (context));
        // The lit cell, the blinking and the range marks all depend on auto advance, so the cells
        // are rebuilt and not just the toolbar updated.
        rebuildPresetButtons();
        updateGroupDisplay();
    }
    else if (b == loopButton.get())
    {
        group.loop_presets = ! group.loop_presets;
        // The group holds the setting and the metronome works with its own copy, so both have to
        // change together.
        if (auto* metronome = context.metronome())
            metronome->loopPresets = group.loop_presets;
        updateGroupDisplay();
    }
    else if (b == addPresetButton.get())
    {
        addNewPreset();
        rebuildPresetButtons();
    }
    else if (b == assistantButton.get())
    {
        showAssistant();
    }
    else if (b == droneButton.get())
    {
        group.drone_enabled = ! group.drone_enabled;
        // Auto transpose needs both the drone and auto advance, so it is worked out again from the
        // new state of the two.
        MetroPresetControl::setDroneAutoTranspose (context, group.drone_enabled && MetroPresetControl::isAutoAdvance (context));
        refresh();
    }
}

void MetroPresetsViewComponent::toggleCountIn()
{
    auto& group = MetroPresetControl::currentGroup (context);
    const bool wasOff = ! group.do_countin;
    group.do_countin = ! group.do_countin;

    // Type 0 becomes 1 when the count-in is switched on. A type chosen earlier is kept, and
    // switching off leaves it alone for the next time.
    if (wasOff && group.countin_type == 0)
        group.countin_type = 1;

    MetroPresetControl::applyCountInSettings (context);
    updateGroupDisplay();
}

void MetroPresetsViewComponent::showCountInOptions() {}
void MetroPresetsViewComponent::showAssistant() {}
void MetroPresetsViewComponent::dismissAssistant() {}
void MetroPresetsViewComponent::updateAssistantCallOutBounds() {}
void MetroPresetsViewComponent::updateCountInCallOutBounds() {}

//==============================================================================
void MetroPresetsViewComponent::mouseDown (const juce::MouseEvent& e)
{
    dragArmed = true;
    swipeDetected = false;
    pressedComponent = e.eventComponent;

    // The hint appears only when the press is about to switch the count-in on, not when it is
    // already on.
    if (e.eventComponent == countInButton.get() && ! countInButton->getToggleState())
    {
        countInHintLabel.setVisible (true);
        juce::Desktop::getInstance().getAnimator().fadeIn (&countInHintLabel, 300);
    }

    if (e.eventComponent != nullptr && (e.eventComponent == groupEditorButton.get() || groupEditorButton->isParentOf (e.eventComponent)))
    {
        startTimer (groupButtonHoldTimer, 1000);
        // Cleared at each new press, so that a long press in the past does not block the next
        // click.
        groupButtonLongPressed = false;
    }
}

void MetroPresetsViewComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragArmed)
        return;

    // Screen coordinates keep the distance independent of which component received the event and
    // of any movement of that component during the drag.
    const int dy = juce::roundToInt (e.getScreenPosition().y - e.getMouseDownScreenPosition().y);

    if (std::abs (dy) > swipeThreshold)
    {
        swipeDetected = true;
        // Disarming allows one group switch per press, however far the drag goes on. swipeDetected
        // stays set until the next press and keeps the hold timer from opening the preset groups.
        dragArmed = false;
        swipeUpward = dy < 0;
        switchPresetGroup (dy < 0);
    }
}

void MetroPresetsViewComponent::mouseUp (const juce::MouseEvent& e)
{
    // The hint stays for 2 seconds after release. The timer also starts when no hint was shown;
    // fadeCountInHintOut then has nothing to fade.
    if (e.eventComponent == countInButton.get())
        startTimer (countInHintTimer, 2000);

    if (e.eventComponent != nullptr && (e.eventComponent == groupEditorButton.get() || groupEditorButton->isParentOf (e.eventComponent)))
        stopTimer (groupButtonHoldTimer);

    pressedComponent = nullptr;
}

void MetroPresetsViewComponent::fadeCountInHintOut (int ms)
{
    if (countInHintLabel.isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (&countInHintLabel, ms);
    countInHintLabel.setVisible (false);
}

void MetroPresetsViewComponent::timerCallback (int id)
{
    if (id == countInHintTimer)
    {
        fadeCountInHintOut (700);
        // Timers repeat until stopped, so this one ends itself after its first call.
        stopTimer (countInHintTimer);
    }
    else if (id == groupButtonHoldTimer)
    {
        groupButtonLongPressed = true;
        if (! swipeDetected)
            openPresetGroups (false);
    }
    else if (id == droneHintTimer)
    {
        setDroneHintVisible (false);
    }
}

void MetroPresetsViewComponent::setDroneHintVisible (bool visible)
{
    // Without this check a repeated call would restart the fade, and a repeated show would also
    // put off the hiding by another 4 seconds.
    if (droneHintShown == visible)
        return;

    droneHintShown = visible;
    juce::Desktop::getInstance().getAnimator().animateComponent (&droneHintLabel, droneHintLabel.getBounds(),
                                                                 visible ? 1.0f : 0.0f, 500, true, 1.0, 1.0);
    // Showing starts the countdown that hides the hint again through timerCallback. Hiding stops
    // the timer, whether the call came from there or from elsewhere.
    if (visible)
        startTimer (droneHintTimer, 4000);
    else
        stopTimer (droneHintTimer);
}
