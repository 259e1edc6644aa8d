/*
 * Shows a header row (temperament button, tuner statistics, metronome toggle) above a tree of
 * split panes, and lets the user store and recall pane layouts. The tree work is done by root;
 * splitting, closing, resetting and restoring here end in resized(), which lays out the tree, then
 * the header, then the labels placed over the header's buttons. Two change broadcasters refresh
 * the header texts and toggle states, while a 50 ms timer polls the tuner and the practice clock
 * and measures the long press on the temperament button. A posted layout waits in pendingLayout
 * for the message loop and already counts as the current layout.
 */
#include "app/shell/CustomLayoutView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/shell/CustomLayoutDragBar.h"
#include "app/shell/CustomLayoutPane.h"
#include "app/shell/CustomLayoutPaneTree.h"
#include "app/shell/MainComponent.h"
#include "app/shell/PresetTabComponent.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "resources/EmbeddedResources.h"
#include "widgets/DrawableHolder.h"
#include "widgets/GenericTextEntryView.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/QuorTextButton.h"

#include <cmath>

namespace
{
// Id of the timer started in the constructor; timerCallback() ignores other ids.
enum { tickTimer = 0 };

// The live settings, not a copy: writes through this reference, such as shown_met_tip, change the
// application's state directly.
ZVConfig& config() { return AppState::getInstance()->config; }
// May be null, so callers test the result before using it.
ActionBridge* bridge() { return AppState::getInstance()->actionBridge; }

std::unique_ptr<juce::Label> makeLabel (const juce::String& name, const juce::String& text, float height,
                                        juce::Justification justification, juce::Colour colour, bool border = true)
{
    auto label = std::make_unique<juce::Label> (name, text);
    label->setFont (juce::Font (height, juce::Font::plain));
    label->setJustificationType (justification);
    label->setColour (juce::Label::textColourId, colour);
    label->setEditable (false, false, false);
    // These labels lie on top of buttons and the tap area, so clicks must pass through to what is
    // underneath.
    label->setInterceptsMouseClicks (false, false);

    // Without the border, small text gets the full width of its narrow header cell.
    if (! border)
        label->setBorderSize ({});

    return label;
}

// An item with no component or box: it takes up space in a row and draws nothing.
juce::FlexItem item (float w, float h) { return juce::FlexItem (w, h).withMinWidth (w).withMinHeight (h); }

// Items of a row: the width is the basis to grow from, the height stretches (within limits).
juce::FlexItem item (juce::Component& c, float w, float h)
{
    return juce::FlexItem (c).withWidth (w).withMinWidth (w).withMinHeight (h);
}

// The item keeps a pointer to the box rather than a copy, so a nested box must stay alive and in
// place as long as the row that holds it. That is why the header's boxes are members.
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

juce::uint32 nowMs() { return juce::Time::getMillisecondCounter(); }
} // namespace

//==============================================================================
CustomLayoutView::CustomLayoutView() : root (std::make_unique<PaneTree>())
{
    setName ("customLayoutView");
    auto& cfg = config();

    metronomeToggle = std::make_unique<QuorTextButton> (juce::translate ("Metronome Toggle"));
    metronomeToggle->setButtonText ({});
    // The button must not flip itself: its toggle state mirrors whether the metronome runs and is
    // set in updateHeaderLabels().
    metronomeToggle->setClickingTogglesState (false);
    metronomeToggle->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    metronomeToggle->setShapeStyle (2);
    metronomeToggle->addListener (this);

    metroStaticLabel = makeLabel ("metroStaticLabel", juce::translate ("Metronome"), 15.0f,
                                  juce::Justification::centred, juce::Colour (0xffe4e4e4));
    // The text is a placeholder; updateHeaderLabels(), called at the end of the constructor,
    // replaces it with the configured tempo.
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
    // Lets a long text, such as elapsed plus remaining time, be squeezed to 30 % of its width
    // before it is cut short.
    timeCounterLabel->setMinimumHorizontalScale (0.3f);
    streakDaysLabel = makeLabel ("streakdayslabel", {}, 13.0f, juce::Justification::centredLeft,
                                 juce::Colour (0xaae4e4e4), false);
    streakDaysLabel->setMinimumHorizontalScale (0.4f);

    lightningImage = std::make_unique<juce::ImageComponent> ("lightning");
    int size = 0;
    // If the resource is not found, the image component stays empty and still keeps its place in
    // the row.
    if (const auto* data = EmbeddedResources::getNamedResource ("lightning_color_png", size))
        lightningImage->setImage (juce::ImageCache::getFromMemory (data, size));
    lightningImage->setInterceptsMouseClicks (false, false);

    totalDurationLabel = makeLabel ("totalDurationLabel", {}, 16.0f, juce::Justification::centred,
                                    juce::Colour (0xffe4e4e4), false);

    auto rectangle = std::make_unique<juce::DrawableRectangle>();
    rectangle->setCornerSize ({ 4.0f, 4.0f });
    rectangle->setFill (juce::Colour::fromFloatRGBA (0.2f, 0.4f, 0.6f, 0.45f));
    rectangle->setStrokeThickness (0.0f);
    // Stays transparent until a timed event runs, see updateTimedEventHighlight(). The rectangle
    // has no size yet; resized() gives it one.
    highlight = std::make_unique<DrawableHolder> (std::move (rectangle));
    highlight->setAlpha (0.0f);

    tapStatsLabel = makeLabel ("tapstats", juce::translate ("Tap for Activity"), 12.0f, juce::Justification::centred,
                               juce::Colour (0xffe4e4e4));

    presetsButton = std::make_unique<QuorTextButton> (juce::String());
    presetsButton->setButtonText (juce::translate ("Presets"));
    presetsButton->addListener (this);

    for (auto* c : std::initializer_list<juce::Component*> {
             metronomeToggle.get(), metroStaticLabel.get(), tempoLabel.get(), temperamentButton.get(),
             temperamentLabel.get(), temperamentStaticLabel.get(), keyNoteLabel.get(), statsBar.get(),
             timeCounterLabel.get(), streakDaysLabel.get(), lightningImage.get(), totalDurationLabel.get(),
             highlight.get(), tapStatsLabel.get() })
        addAndMakeVisible (c);

    // The header: temperament button, statistics column, metronome toggle.
    const bool timeStreaks = cfg.show_time_streaks;
    // Height of the statistics column, used below as both minimum and maximum. The rows need 20 +
    // 22 + 18 plus 2 above and below the last one, 64 in all, which fits in 70; without the streak
    // row it is 44 in 50. Adding or growing a row means raising this too.
    const float c = timeStreaks ? 70.0f : 50.0f;

    timeStreakRow.flexDirection = juce::FlexBox::Direction::row;
    timeStreakRow.items.add (item (*timeCounterLabel, 34.0f, 18.0f).withFlex (1.0f));
    timeStreakRow.items.add (item (*lightningImage, 11.0f, 18.0f));
    timeStreakRow.items.add (item (*streakDaysLabel, 34.0f, 18.0f).withFlex (0.2f));

    statsColumn.flexDirection = juce::FlexBox::Direction::column;
    // The setting is read once, here: a later change does not show until a new view is built.
    // Without the row its three components belong to no layout, so they are hidden as well.
    if (timeStreaks)
        statsColumn.items.add (columnItem (timeStreakRow, 36.0f, 20.0f).withFlex (1.0f).withMaxHeight (20.0f));
    else
        for (auto* hidden : std::initializer_list<juce::Component*> { timeCounterLabel.get(), lightningImage.get(),
                                                                      streakDaysLabel.get() })
            hidden->setVisible (false);
    statsColumn.items.add (columnItem (*statsBar, 36.0f, 22.0f).withFlex (1.0f).withMaxHeight (22.0f));
    statsColumn.items.add (columnItem (*totalDurationLabel, 36.0f, 18.0f).withFlex (1.0f).withMaxHeight (18.0f)
                               .withMargin (2.0f));

    headerRow.flexDirection = juce::FlexBox::Direction::row;
    headerRow.items.add (item (*temperamentButton, 80.0f, 40.0f).withFlex (1.0f).withMaxWidth (120.0f).withMaxHeight (60.0f));
    headerRow.items.add (item (2.0f, 40.0f).withFlex (0.25f));
    headerRow.items.add (item (statsColumn, 36.0f, c).withFlex (2.0f).withMaxWidth (200.0f).withMaxHeight (c).withMargin (2.0f));
    headerRow.items.add (item (2.0f, 40.0f).withFlex (0.25f));
    headerRow.items.add (item (*metronomeToggle, 80.0f, 40.0f).withFlex (1.0f).withMaxWidth (120.0f).withMaxHeight (60.0f));
    // Points into the item array, so it is taken after the last add: growing the array could move
    // the items and leave the pointer dangling. Index 2 is the statistics column, after the
    // temperament button and a spacer; inserting an item before it shifts the index.
    statsItem = &headerRow.items.getReference (2);

    // Dimmed until statistics arrive.
    statsBar->setAlpha (0.6f);
    // The values here equal those of the dimmed branch in refreshTunerStatsDisplay(). The zero
    // alpha of totalDurationLabel matters most: that method reads it to tell whether the bar is
    // dimmed.
    statsBar->setShowPercentages (false);
    totalDurationLabel->setAlpha (0.0f);
    tapStatsLabel->setAlpha (0.8f);

    auto* state = AppState::getInstance();
    // Both registrations are undone in the destructor, since the broadcasters belong to AppState
    // and not to this view.
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);
    startTimer (tickTimer, 50);

    addAndMakeVisible (*presetsButton);
    updateHeaderLabels();
}

// Timer and listeners go first, so that no tick or change message reaches a view whose members are
// being released.
CustomLayoutView::~CustomLayoutView()
{
    stopTimer (tickTimer);
    auto* state = AppState::getInstance();
    state->metronomeStateBroadcaster.removeChangeListener (this);
    state->pitchSettingsBroadcaster.removeChangeListener (this);

    // The call-out first: it shows the manager, which goes next.
    layoutManagerCallOut = nullptr;
    layoutManager = nullptr;
    // The tree is given this view to clear itself, so that happens while both still exist.
    root->clear (*this);
    root = nullptr;
}

//==============================================================================
juce::Rectangle<int> CustomLayoutView::getTreeArea() const
{
    // In a view lower than headerHeight the header takes the whole height and the tree area gets
    // height 0, never a negative one. resized() computes the same area; keep the two in step.
    const int h = juce::jmin (getHeight(), headerHeight);
    return { 0, h, getWidth(), getHeight() - h };
}

void CustomLayoutView::resetLayout()
{
    // Cancels a posted layout: its queued callback then finds a different pointer and does
    // nothing, so it cannot undo the reset.
    pendingLayout = nullptr;
    root->clear (*this);
    root->makeSinglePane (*this);
    resized();
}

// Applies the layout later, from the message loop, and returns at once. The copy in pendingLayout
// also serves as the ticket: the callback acts only if that very object is still pending, so of
// two posts in a row just the second is applied.
void CustomLayoutView::postLayoutState (const CustomWindowLayoutState& state)
{
    pendingLayout = std::make_unique<CustomWindowLayoutState> (state);
    auto* posted = pendingLayout.get();

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CustomLayoutView> (this), posted]
    {
        // A tree set since then (or a later post) wins over this one.
        if (safe != nullptr && safe->pendingLayout.get() == posted)
            safe->setLayoutState (*posted);
    });
}

// Replaces the tree immediately. Releasing pendingLayout also disarms a callback still queued by
// postLayoutState().
void CustomLayoutView::setLayoutState (const CustomWindowLayoutState& state)
{
    const auto copy = state;   // state may be the pending tree, released next
    pendingLayout = nullptr;
    root->clear (*this);
    root->restore (copy, *this);
    resized();
}

CustomWindowLayoutState CustomLayoutView::getLayoutState() const
{
    // The root still holds the old tree while a post is waiting, so a caller that saves the layout
    // now gets the one about to appear.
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
    root->closePane (pane);
    resized();
}

juce::Component& CustomLayoutView::getHighlight() noexcept
{
    return *highlight;
}

juce::Rectangle<int> CustomLayoutView::getTapArea() const
{
    // The bounds come from the last performLayout() in resized(). The empty rectangle contains no
    // point, so without an item no tap is recognised.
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
    root->layout ({ 0, h, getWidth(), getHeight() - h }, true);

    // Has to run before the lines below, which read the button and statistics bounds it sets.
    headerRow.performLayout (juce::Rectangle<int> (0, 0, getWidth(), h));

    // The caption and the tempo are separate labels laid over the upper and lower half of the
    // toggle.
    const auto m = metronomeToggle->getBounds();
    metroStaticLabel->setBounds (m.getX(), m.getY() + 2, m.getWidth(), m.getHeight() / 2);
    tempoLabel->setBounds (m.getX(), m.getY() + m.getHeight() / 2, m.getWidth(), m.getHeight() / 2);

    const auto t = temperamentButton->getBounds();
    // Three text rows share the button's height, each at least 16 high: a height of 60 gives 20,
    // while 40 gives 13 and is raised to 16.
    const int e = juce::jmax (16, t.getHeight() / 3);
    temperamentStaticLabel->setBounds (t.getX(), t.getY(), t.getWidth(), e);
    temperamentLabel->setBounds (t.getX(), temperamentStaticLabel->getBottom(), t.getWidth() - 10, e);
    keyNoteLabel->setBounds (t.getX() + 1, temperamentLabel->getBottom(), (int) ((float) t.getWidth() * 0.6f), e);

    updateHeaderLabels();

    tapStatsLabel->setBounds (statsBar->getBounds());

    const auto tap = getTapArea();
    // Skipped when the area has not moved, so the drawable is not rebuilt on each layout.
    if (highlight->getBounds() != tap)
    {
        highlight->setBounds (tap);

        // The drawable lives inside the holder, so its rectangle starts at 0, 0 and not at the tap
        // area's position in this view.
        if (auto* rectangle = dynamic_cast<juce::DrawableRectangle*> (highlight->getDrawable()))
            rectangle->setRectangle (juce::Parallelogram<float> (tap.withZeroOrigin().toFloat()));
    }

    presetsButton->setBounds (4, 68, 120, 36);
    presetsButton->toFront (false);

    // True only for the manager embedded by showLayoutManager() in a small view. In a call-out its
    // parent is the box, which places it itself.
    if (layoutManager != nullptr && layoutManager->getParentComponent() == this)
    {
        layoutManager->setBounds (getLocalBounds());
        layoutManager->toFront (false);
    }
}

void CustomLayoutView::visibilityChanged()
{
    root->notifyVisibilityChanged();
}

//==============================================================================
juce::String CustomLayoutView::formatPracticeTime (double x)
{
    // Fractions are cut off, not rounded. For 3725.9 this gives 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, so "1h2m5s"; 60 gives "1m0s" and 59.9 gives "59s". Parts are not padded with zeros.
    const int hours = (int) (x / 3600.0);
    const int minutes = ((int) (x / 60.0)) % 60;
    const int seconds = (int) std::fmod ((float) x, 60.0f);

    if (hours >= 1)
        return juce::String (hours) + "h" + juce::String (minutes) + "m" + juce::String (seconds) + "s";

    if (minutes >= 1)
        return juce::String (minutes) + "m" + juce::String (seconds) + "s";

    return juce::String (seconds) + "s";
}

int CustomLayoutView::keyNoteFor (float keyNote, int transposeNote)
{
    // Transpositions of 6 and more count as downward ones, which keeps the shift within half an
    // octave: key 0 with transposition 10 gives 0 + 12 - 10 = 2, and key 7 with transposition 2
    // gives 5. The cast drops any fraction.
    const float note = transposeNote < 6 ? keyNote - (float) transposeNote : keyNote + 12.0f - (float) transposeNote;
    return (int) note;
}

// Rebuilds the texts and toggle states from the current settings, so it can be called at any time
// and in any order with other updates. It sends no notifications: setting a state here must not
// look like a click.
void CustomLayoutView::updateHeaderLabels()
{
    auto& cfg = config();
    auto* state = AppState::getInstance();

    // Halves round to the even neighbour in the default rounding mode: 120.5 shows 120 and 121.5
    // shows 122.
    const auto tempoText = juce::String ((int) std::nearbyint ((float) cfg.tempo)) + " " + juce::translate ("BPM");
    tempoLabel->setText (tempoText, juce::dontSendNotification);
    metronomeToggle->setTitle (juce::translate ("Metronome") + tempoText);

    // Without a metronome or bridge there is nothing to ask, and the button keeps its previous
    // state.
    if (state->metronome != nullptr && bridge() != nullptr)
        metronomeToggle->setToggleState (bridge()->isMetronomeRunning(), juce::dontSendNotification);

    temperamentButton->setToggleState (cfg.use_custom_temperament, juce::dontSendNotification);

    juce::String temperamentText;
    // With a custom temperament in use but no store or no name, the text stays empty rather than
    // claiming "Equal".
    if (temperamentButton->getToggleState())
    {
        if (state->temperamentStore != nullptr)
            if (const auto name = state->temperamentStore->getCurrentTemperamentName(); name.isNotEmpty())
                temperamentText = juce::translate (name);
    }
    else
    {
        temperamentText = juce::translate ("Equal");
    }

    temperamentLabel->setText (temperamentText, juce::dontSendNotification);
    temperamentButton->setTitle (juce::translate ("Temperament Toggle") + temperamentText + juce::translate ("Temperament"));

    const int note = keyNoteFor (cfg.key_note, cfg.transpose_note);
    keyNoteLabel->setText (juce::translate ("Key:") + " " + QuorAudio::getEnglishNoteName (note, cfg.key_note_sharp ? 2 : 1),
                           juce::dontSendNotification);
}

void CustomLayoutView::refreshTunerStatsDisplay()
{
    auto* tuner = AppState::getInstance()->liveTuner;

    // On these exits the display keeps what it last showed. The sample rate test also guards the
    // division below.
    if (! config().show_percent_intune || tuner == nullptr || tuner->sampleRate <= 0.0)
        return;

    // Length of the current group of notes: 88200 samples at 44100 Hz are 2 seconds. Groups of up
    // to 0.8 seconds are treated as having no statistics yet.
    const double seconds = tuner->groupTotalSamples / tuner->sampleRate;

    if (seconds > 0.8)
    {
        statsBar->setRatios (tuner->groupInTuneRatio, tuner->groupOutOfTuneRatio, tuner->groupFarOutRatio);
        totalDurationLabel->setText (juce::String::formatted ("%2d ", juce::roundToInt (seconds)) + juce::translate ("sec"),
                                     juce::dontSendNotification);

        // The label's alpha doubles as the state flag, so the switch from dimmed to active happens
        // once and not on every tick, while ratios and duration are refreshed each time.
        if (totalDurationLabel->getAlpha() < 1.0f)
        {
            statsBar->setAlpha (0.9f);
            totalDurationLabel->setAlpha (1.0f);
            tapStatsLabel->setAlpha (0.0f);
            statsBar->setShowPercentages (true);
        }
    }
    else if (totalDurationLabel->getAlpha() > 0.0f)
    {
        statsBar->setAlpha (0.6f);
        totalDurationLabel->setAlpha (0.0f);
        tapStatsLabel->setAlpha (0.8f);
        statsBar->setShowPercentages (false);
    }
}

void CustomLayoutView::updatePracticeTimeLabels()
{
    auto* b = bridge();
    const double now = QuorAudio::currentTimeSeconds();

    // The timer ticks every 50 ms, but the texts change at most about twice a second. A session
    // start of 0 means that no session has begun. Leaving here does not touch
    // lastPracticeTimeUpdate, so the next tick tries again.
    if (b == nullptr || now <= lastPracticeTimeUpdate + 0.5 || b->getSessionStart() == 0.0)
        return;

    juce::String text;

    if (! b->isTimedEventRunning())
    {
        // The session start is in seconds of the system clock, hence the conversion from
        // milliseconds. The throttle above uses its own clock value, and the two must not be
        // mixed.
        text = formatPracticeTime (juce::Time::currentTimeMillis() * 0.001 - b->getSessionStart());
    }
    else
    {
        const double elapsed = juce::jmax (0.0, b->getTimedEventElapsed());
        const double duration = b->getTimedEventDuration();

        // An event without a duration is open-ended and shows just the elapsed time; otherwise the
        // remaining time follows in brackets.
        if (duration <= 0.0)
            text = formatPracticeTime (elapsed);
        else
            text = ActionBridge::formatElapsedTime (elapsed, false, false) + " (-" + formatPracticeTime (duration - elapsed) + ")";
    }

    // The goal is checked from here only while the view is on screen, and at the pace of the label
    // updates.
    if (isShowing())
        b->checkDailyGoal();

    timeCounterLabel->setText (text, juce::dontSendNotification);
    streakDaysLabel->setText (juce::String (b->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);
    lastPracticeTimeUpdate = now;
}

void CustomLayoutView::updateTimedEventHighlight()
{
    auto* b = bridge();
    const float alpha = b != nullptr && b->isTimedEventRunning() ? 1.0f : 0.0f;

    // Compared first, so that the many change messages that alter nothing cause no work on the
    // component.
    if (highlight->getAlpha() != alpha)
        highlight->setAlpha (alpha);
}

//==============================================================================
void CustomLayoutView::timerCallback (int timerID)
{
    if (timerID != tickTimer)
        return;

    refreshTunerStatsDisplay();
    updatePracticeTimeLabels();

    // The long press acts while the button is still held. Clearing the deadline makes it fire once
    // per press; longPressFired tells buttonClicked() to swallow the click that comes with the
    // release.
    if (longPressDeadline != 0 && nowMs() >= longPressDeadline)
    {
        longPressDeadline = 0;
        longPressFired = true;
        runTemperamentAction (true);
    }
}

// Serves both broadcasters without asking which one called, since each update reads the whole
// current state again.
void CustomLayoutView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateTimedEventHighlight();
    updateHeaderLabels();
}

void CustomLayoutView::mouseDown (const juce::MouseEvent& e)
{
    // Converts to this view's coordinates, because the event may have arrived relative to another
    // component.
    const auto p = e.getEventRelativeTo (this).getPosition();

    if (getTapArea().contains (p) && ! isCurrentlyBlockedByAnotherModalComponent())
        pressedInTapArea = true;
}

void CustomLayoutView::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();

    // Press and release must both fall in the tap area, so dragging in or out does nothing. The
    // click count drops the second click of a double click, which would ask for the menu again.
    if (getTapArea().contains (p) && pressedInTapArea && e.getNumberOfClicks() == 1)
        if (auto* main = AppState::getInstance()->mainComponent)
            main->showPracticeTimerMenu (statsBar.get());

    pressedInTapArea = false;
}

void CustomLayoutView::buttonStateChanged (juce::Button* button)
{
    if (button != temperamentButton.get())
        return;

    // Also called when the pointer merely enters or leaves. Any state but down, be it a release or
    // sliding off the button, cancels the pending long press.
    if (button->getState() == juce::Button::buttonDown)
    {
        // Zero means "no press", so a sum that happens to be 0 is raised to 1. A deadline already
        // running is left alone.
        if (longPressDeadline == 0)
            longPressDeadline = juce::jmax ((juce::uint32) 1, nowMs() + (juce::uint32) longPressMs);
    }
    else
    {
        longPressDeadline = 0;
    }
}

// With the setting off the roles are swapped: a tap takes the popup branch and a long press
// toggles the temperament.
void CustomLayoutView::runTemperamentAction (bool longPress)
{
    // With "tap_switch_temperament" a tap switches and a long press opens the popup.
    if (longPress == config().tap_switch_temperament)
        showKeyTemperamentPopup();
    else
        toggleCustomTemperament();
}

void CustomLayoutView::buttonClicked (juce::Button* button)
{
    if (button == temperamentButton.get())
    {
        // The release after a long press still counts as a click; without this check both actions
        // would run for one press.
        if (longPressFired)
        {
            longPressFired = false;
            return;
        }

        runTemperamentAction (false);
    }
    else if (button == metronomeToggle.get())
    {
        onMetronomeToggleClicked();
    }
    else if (button == presetsButton.get())
    {
        // The order is a contract with itemChosen(): rows 0 and 1 are commands, and preset i sits
        // in row i + 2.
        juce::Array<GenericItemChooserItem> items;
        items.add (GenericItemChooserItem (juce::translate ("Save Preset")));
        items.add (GenericItemChooserItem (juce::translate ("Layout Manager")));

        const auto& presets = config().customViewLayoutPresets;
        for (size_t i = 0; i < presets.size(); ++i)
            items.add (GenericItemChooserItem (presets[i].name, {}, nullptr, i == 0));

        auto chooser = std::make_unique<GenericItemChooser> (items, 0, false);
        chooser->addListener (this);
        chooser->dismissOnChoice = true;
        chooser->setRowHeight (isMobileLayoutMode() ? 42 : 32);
        // The box takes over the chooser. With no parent it is placed on the desktop, which is why
        // it gets screen bounds.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), presetsButton->getScreenBounds(), nullptr);
        box.setDismissalMouseClicksAreAlwaysConsumed (true);
    }
}

void CustomLayoutView::itemChosen (GenericItemChooser*, int index)
{
    if (index == 0)
    {
        showSavePresetDialog();
    }
    else if (index == 1)
    {
        showLayoutManager();
    }
    else if (index >= 2)
    {
        // A copy, so the layout being restored stays valid even if the settings change meanwhile.
        // Row 2 is presets[0]; the range check covers a list that became shorter while the chooser
        // was open.
        const auto presets = config().customViewLayoutPresets;

        if (juce::isPositiveAndBelow (index - 2, (int) presets.size()))
            setLayoutState (presets[(size_t) (index - 2)].layout);
    }
}

//==============================================================================
void CustomLayoutView::toggleCustomTemperament()
{
    const bool on = ! temperamentButton->getToggleState();
    temperamentButton->setToggleState (on, juce::dontSendNotification);

    // The bridge is the normal route; the setting is written directly only when there is none.
    if (auto* b = bridge())
        b->setUseCustomTemperament (on);
    else
        config().use_custom_temperament = on;
}

void CustomLayoutView::showKeyTemperamentPopup()
{
    // The Key/Temperament navigator belongs to the Sound page, which does not offer it yet:
    // until then the tuner's temperament choice stays on the Tuner tab.
}

void CustomLayoutView::onMetronomeToggleClicked()
{
    auto& cfg = config();

    // Until the tip has been shown, a click explains the control panel and leaves the metronome
    // alone; from then on clicks start and stop it.
    if (cfg.shown_met_tip)
    {
        if (auto* b = bridge(); b != nullptr && AppState::getInstance()->metronome != nullptr)
            b->setMetronomeRunning (! b->isMetronomeRunning(), 0);

        // Asks the bridge again rather than assuming that the request took effect.
        updateHeaderLabels();
        return;
    }

    if (auto* main = AppState::getInstance()->mainComponent)
        main->showBubbleMessage (juce::translate ("To access a full metronome control panel for easy changes, swipe down "
                                                  "from the metronome button or near the top of any page. Swipe back up "
                                                  "to dismiss it quickly."),
                                 20000, metronomeToggle.get(), 100);

    cfg.shown_met_tip = true;
}

void CustomLayoutView::showSavePresetDialog()
{
    auto entry = std::make_unique<GenericTextEntryView> (juce::translate ("Save Preset"), juce::translate ("Save"));
    entry->getTextEditor().setTextToShowWhenEmpty (juce::translate ("Enter Name"), juce::Colour::fromFloatRGBA (0.6f, 0.6f, 0.6f, 0.7f));
    entry->setText (juce::translate ("My preset"));
    // The call-out can outlive this view, so the callback holds a safe pointer and does nothing
    // once the view is gone.
    entry->onAccept = [safe = juce::Component::SafePointer<CustomLayoutView> (this)] (const juce::String& text)
    {
        if (safe != nullptr)
            safe->saveLayoutPreset (text);
    };

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (entry), presetsButton->getScreenBounds(), nullptr);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void CustomLayoutView::saveLayoutPreset (const juce::String& name)
{
    // Uses getLayoutState(), so a layout that is posted but not yet applied is what gets saved.
    config().storeLayoutPreset (name, getLayoutState(), true);
}

void CustomLayoutView::setLayoutManager (std::unique_ptr<PresetTabComponent> manager)
{
    // The old box displays the old manager and must go before it. Callers that want a new box
    // create it after this call.
    layoutManagerCallOut = nullptr;
    layoutManager = std::move (manager);
}

void CustomLayoutView::showLayoutManager()
{
    // A manager of 360 x 480 would not fit, so it covers the view as a child instead. A view of
    // 500 x 400 takes this path because of its height.
    if (getWidth() < 360 || getHeight() < 480)
    {
        setLayoutManager (std::make_unique<PresetTabComponent> (this, false, true, true,
                                                                [safe = juce::Component::SafePointer<CustomLayoutView> (this)]
                                                                {
                                                                    if (safe != nullptr)
                                                                        safe->closeLayoutManager();
                                                                }));
        addAndMakeVisible (*layoutManager);
        // Has to follow addAndMakeVisible(): resized() sizes the manager only when this view is
        // its parent.
        resized();
        return;
    }

    auto manager = std::make_unique<PresetTabComponent> (this, false, true, false, nullptr);
    // Ownership moves to layoutManager on the next line; the plain pointer remains usable because
    // the object itself does not move.
    auto* raw = manager.get();
    setLayoutManager (std::move (manager));
    raw->setSize (360, 480);

    // This box has the view as its parent, so the button's bounds are given in local coordinates,
    // unlike the desktop boxes above.
    layoutManagerCallOut = std::make_unique<juce::CallOutBox> (*raw, presetsButton->getBounds(), this);
    layoutManagerCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);

    // Set only now because it needs the box, which in turn needed the manager. Dismissing does not
    // delete either one: both stay held until the next setLayoutManager() or the destructor.
    raw->finishedCallback = [box = juce::Component::SafePointer<juce::CallOutBox> (layoutManagerCallOut.get())]
    {
        if (box != nullptr)
            box->dismiss();
    };

    layoutManagerCallOut->setVisible (true);
    layoutManagerCallOut->enterModalState (true);
}

// Closes the embedded manager; a second call finds no manager and returns. Moving it out makes
// layoutManager null at once, so resized() no longer touches it. The shared pointer is there
// because the posted function must be copyable, which a captured unique_ptr would prevent.
void CustomLayoutView::closeLayoutManager()
{
    if (layoutManager == nullptr)
        return;

    removeChildComponent (layoutManager.get());

    // The close button that asked is inside the manager: delete it after the click.
    juce::MessageManager::callAsync ([old = std::shared_ptr<PresetTabComponent> (std::move (layoutManager))] {});
}
