/*
 * Builds the practice-streaks panel, keeps it current and turns taps into actions. The constructor
 * creates the children, enters panel mode and asks for the first figures. After that a slow timer
 * recounts today's time and notices a new session or a new day, while a fast one makes the circle
 * breathe. Figures travel in two steps: startQuery puts them into the shared Link block, and
 * refreshFromData later copies them from there into the labels. setShareMode swaps texts and
 * visibility, then has style and layout redone for the new mode.
 */
#include "pages/stats/StreaksOnboardView.h"

#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
#include "app/ZVConfig.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "widgets/EmbeddedPictures.h"

// The Link block has to exist before the body runs, because startQuery hands a share of it to the
// job. The children likewise come before setShareMode, which styles and lays them out.
StreaksOnboardView::StreaksOnboardView (ViewContext viewContext, std::function<void()> close, Clock clockToUse)
    : context (viewContext),
      clock (std::move (clockToUse)),
      onClose (std::move (close)),
      circle (viewContext.config(), true, std::nullopt, false),
      touchOverlay (viewContext),
      link (std::make_shared<Link>())
{
    // This list looks back at the last practice day, so it has phrases such as "Great work last
    // time!" that the list for today leaves out. Both are translated once, here: a language chosen
    // later shows only in a new panel.
    for (const char* text : { "Keep it up!", "Great work last time!", "Nice work last time!", "Super!", "Sensational!",
                              "Excellent!", "Keep up the good work!", "You must have been practicing!", "Way to go!",
                              "Terrific!", "Good for you!", "Good going!", "Wow!" })
        lastDayPraiseTexts.add (juce::translate (text));

    for (const char* text : { "Super!", "Sensational!", "Excellent!", "Keep up the good work!",
                              "You must have been practicing!", "Way to go!", "Terrific!", "Good for you!",
                              "Good going!", "Wow!" })
        todayPraiseTexts.add (juce::translate (text));

    createChildren();

    // It paints all of itself in both modes: what lies under it need not repaint with the
    // breathing circle.
    setOpaque (true);

    // Registered before the first query is sent, so a store that opens its file after that query
    // still causes a new one through changeListenerCallback.
    if (auto* store = context.statsManager())
        store->getOpenedBroadcaster().addChangeListener (this);

    setShareMode (false);
    // Asynchronous here, since panel mode was set just above: the labels get their figures later,
    // on the message thread.
    startQuery (! shareMode);

    startTimer (refreshTimer, 500);
    // Zero means that no step has been taken yet: the first animation tick only notes the time,
    // and the swelling starts with the second.
    lastAnimationTime = 0.0;
    animationPhase = 0.0f;
    startTimer (animationTimer, 20);
}

// Undoes the registrations of the constructor before any member goes, so neither a timer nor the
// store's broadcaster can call into a half-destroyed panel.
StreaksOnboardView::~StreaksOnboardView()
{
    stopTimer (refreshTimer);
    stopTimer (animationTimer);

    if (auto* store = context.statsManager())
        store->getOpenedBroadcaster().removeChangeListener (this);

    // A chooser still open outlives the panel: it must not call back into it.
    if (auto* chooser = getOpenChooser())
        chooser->removeListener (this);

    // A query still running finds the panel gone and drops what it read.
    const std::lock_guard<std::mutex> guard (link->lock);
    // Taking the lock waits for a job that is just storing its result. The guard lets go at the
    // end of this body, before the link member is released, so the mutex still exists when it is
    // unlocked.
    link->alive = false;
}

void StreaksOnboardView::createChildren()
{
    // Added in stacking order, bottom to top.
    addAndMakeVisible (makeStreaksLabel (titleLabel, juce::translate ("PRACTICE STREAKS")));
    // Lies below the circle and the labels, which let the mouse through, so a press on one of them
    // where it covers this area still lands here.
    addAndMakeVisible (tapArea);

    tapShape.setFill (juce::Colour (0xff141414));
    tapShape.setStrokeFill (juce::Colour (0x73808080));
    tapShape.setStrokeThickness (1.0f);
    tapShape.setCornerSize ({ 12.0f, 12.0f });
    addAndMakeVisible (tapShapeComponent);
    // The panel hears the area's mouse events as a listener. It also gets its own through the same
    // callbacks, which is why mouseDown and mouseUp compare eventComponent first.
    tapArea.addMouseListener (this, false);

    addAndMakeVisible (makeStreaksLabel (currentValueLabel, {}));
    addAndMakeVisible (makeStreaksLabel (bestValueLabel, {}));
    addAndMakeVisible (makeStreaksLabel (currentCaptionLabel, juce::translate ("Current:")));
    addAndMakeVisible (makeStreaksLabel (bestCaptionLabel, juce::translate ("Best:")));
    addAndMakeVisible (makeStreaksLabel (productLabel, juce::translate ("Zorventa Tuner & Metronome")));
    addAndMakeVisible (makeStreaksLabel (platformsLabel, juce::translate ("for Linux")));
    addAndMakeVisible (makeStreaksLabel (greetingLabel, {}));
    addAndMakeVisible (makeStreaksLabel (startLabel, juce::translate ("Let's Get Started")));
    addAndMakeVisible (makeStreaksLabel (todayTimeLabel, {}));
    addAndMakeVisible (makeStreaksLabel (lastTimeLabel, {}));
    addAndMakeVisible (makeStreaksLabel (daysAgoLabel, {}));
    addAndMakeVisible (makeStreaksLabel (todayCaptionLabel, juce::translate ("Today")));
    addAndMakeVisible (makeStreaksLabel (showPageCaptionLabel, juce::translate ("Show this page:")));
    addAndMakeVisible (makeStreaksLabel (dailyGoalCaptionLabel, juce::translate ("Daily Goal")));
    addAndMakeVisible (makeStreaksLabel (dateLabel, {}));
    addAndMakeVisible (makeStreaksLabel (timeLabel, {}));
    addAndMakeVisible (makeStreaksLabel (encouragementLabel, {}));

    using J = juce::Justification;
    // makeStreaksLabel centres every label, so the ones that need another alignment are changed
    // after all have been made.
    for (auto* label : { &currentValueLabel, &bestValueLabel })
        label->setJustificationType (J::centredLeft);
    for (auto* label : { &currentCaptionLabel, &bestCaptionLabel, &showPageCaptionLabel })
        label->setJustificationType (J::centredRight);
    for (auto* label : { &greetingLabel, &daysAgoLabel, &todayCaptionLabel, &dailyGoalCaptionLabel })
        label->setJustificationType (J::centredBottom);
    startLabel.setJustificationType (J::centredTop);

    // The goal and show-mode buttons start without text: refreshFromData writes it from the
    // settings.
    makeStreaksTextButton (goalButton, {}, goalLookAndFeel);
    makeStreaksTextButton (shareButton, juce::translate ("Share with Friends"), shareLookAndFeel);
    makeStreaksTextButton (showModeButton, {}, showModeLookAndFeel);

    activityButton.addListener (this);
    if (auto image = EmbeddedPictures::getDrawable ("calendar_icon_png"))
        activityButton.setImages (image.get());
    activityButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0x994c4c4c));
    activityButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x994c4c4c));
    addAndMakeVisible (activityButton);

    // A tap on the circle reaches the tap area under it.
    circle.setAccessoryFlags (SessionStatsCircle::noAccessory);
    circle.updateLayout();
    circle.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (circle);

    addAndMakeVisible (touchOverlay);
    // With the nested flag set the overlay hears the presses on all children too, not just those
    // on the bare panel.
    addMouseListener (&touchOverlay, true);
}

// Gives a label the common look and returns it, so the caller can add it in the same expression.
// Mouse clicks pass through, otherwise the labels would block the tap area beneath them.
juce::Label& StreaksOnboardView::makeStreaksLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (13.0f));
    label.setColour (juce::Label::textColourId, juce::Colour (0xffcccccc));
    label.setInterceptsMouseClicks (false, false);
    return label;
}

void StreaksOnboardView::makeStreaksTextButton (QuorTextButton& button, const juce::String& text,
                                                ZVTBigTextLookAndFeel& lookAndFeel)
{
    button.setButtonText (text);
    button.addListener (this);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff66ccff));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff66ccff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff020202));
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    // The button keeps only a pointer. The look-and-feel members are declared before the buttons
    // in the class and are therefore destroyed after them; keep that order.
    button.setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (button);
}

//==============================================================================
void StreaksOnboardView::setShareMode (bool share)
{
    // Set first, because applyStyle and updateLayout at the end work for the current mode.
    shareMode = share;

    // The two lines are translated separately and joined afterwards, so a translation need not
    // contain the line break.
    titleLabel.setText (share ? juce::translate ("CHECK OUT MY") + "\n" + juce::translate ("#zvStreak")
                              : juce::translate ("PRACTICE STREAKS"),
                        juce::dontSendNotification);
    bestCaptionLabel.setText (juce::translate (share ? "Best Streak:" : "Best:"), juce::dontSendNotification);
    currentCaptionLabel.setText (juce::translate (share ? "Current Streak:" : "Current:"), juce::dontSendNotification);

    for (juce::Component* c : { (juce::Component*) &dateLabel, (juce::Component*) &timeLabel,
                                (juce::Component*) &productLabel, (juce::Component*) &platformsLabel })
        c->setVisible (share);

    // These belong to the panel alone. A child in neither list, such as the circle or the streak
    // values, is left as it is by this method.
    for (juce::Component* c : { (juce::Component*) &tapShapeComponent, (juce::Component*) &shareButton,
                                (juce::Component*) &goalButton, (juce::Component*) &dailyGoalCaptionLabel,
                                (juce::Component*) &daysAgoLabel, (juce::Component*) &lastTimeLabel,
                                (juce::Component*) &greetingLabel, (juce::Component*) &startLabel })
        c->setVisible (! share);

    applyStyle();
    updateLayout();
}

void StreaksOnboardView::setFirstTime (bool first)
{
    firstTime = first;
    startLabel.setText (juce::translate (first ? "Let's Get Started" : "Get Back To It"), juce::dontSendNotification);
}

void StreaksOnboardView::setAnimate (bool shouldAnimate)
{
    // The step is taken at once, so switching off puts the circle back to its normal size without
    // waiting for the next tick.
    animate = shouldAnimate;
    stepCircleAnimation();
}

//==============================================================================
juce::Component& StreaksOnboardView::getItem (Item item)
{
    // Only the children that are not labels are listed; the rest go on to getLabel. A new
    // non-label item needs a case here, or it ends in getLabel's assertion.
    switch (item)
    {
        case Item::goalButton:      return goalButton;
        case Item::shareButton:     return shareButton;
        case Item::showModeButton:  return showModeButton;
        case Item::activityButton:  return activityButton;
        case Item::tapArea:         return tapArea;
        case Item::tapShape:        return tapShapeComponent;
        case Item::circle:          return circle;
        default:                    return getLabel (item);
    }
}

juce::Label& StreaksOnboardView::getLabel (Item item)
{
    switch (item)
    {
        case Item::title:             return titleLabel;
        case Item::currentValue:      return currentValueLabel;
        case Item::bestValue:         return bestValueLabel;
        case Item::currentCaption:    return currentCaptionLabel;
        case Item::bestCaption:       return bestCaptionLabel;
        case Item::greeting:          return greetingLabel;
        case Item::start:             return startLabel;
        case Item::todayTime:         return todayTimeLabel;
        case Item::lastTime:          return lastTimeLabel;
        case Item::daysAgo:           return daysAgoLabel;
        case Item::todayCaption:      return todayCaptionLabel;
        case Item::dailyGoalCaption:  return dailyGoalCaptionLabel;
        case Item::date:              return dateLabel;
        case Item::time:              return timeLabel;
        case Item::product:           return productLabel;
        case Item::platforms:         return platformsLabel;
        case Item::encouragement:     return encouragementLabel;
        case Item::showPageCaption:   return showPageCaptionLabel;
        default:                      break;
    }

    // A reference has to be returned, so a release build gets the title label for a wrong item,
    // while a debug build stops here.
    jassertfalse;   // not a label
    return titleLabel;
}

//==============================================================================
void StreaksOnboardView::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != &tapArea)
        return;

    tapShape.setFill (juce::Colour (0xff262626));
}

void StreaksOnboardView::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != &tapArea)
        return;

    tapShape.setFill (juce::Colour (0xff141414));

    const auto p = e.getPosition();
    // The position is relative to the tap area, so a press that is dragged off it and released
    // outside cancels the tap. The fill is restored before the call, since no member may be
    // touched after it.
    if (p.x >= 0 && p.y >= 0 && p.x < tapArea.getWidth() && p.y < tapArea.getHeight() && onClose)
        onClose();   // may delete the panel
}

void StreaksOnboardView::visibilityChanged()
{
    // lastRefreshTime keeps its old value while the panel is hidden. The first tick after it is
    // shown again therefore still notices a session that started, or a midnight that passed, in
    // the meantime.
    if (isVisible())
        startTimer (refreshTimer, 500);
    else
        stopTimer (refreshTimer);
}

void StreaksOnboardView::buttonClicked (juce::Button* button)
{
    // The statistics button needs both a controller and a handler set on it; without either, the
    // tap does nothing.
    if (button == &goalButton)
        showGoalChooser();
    else if (button == &showModeButton)
        showShowModeChooser();
    else if (button == &shareButton)
        shareStreakPicture();
    else if (button == &activityButton)
        if (auto* bridge = context.controller())
            if (bridge->statsPageHandler)
                bridge->statsPageHandler (true, true);
}

void StreaksOnboardView::timerCallback (int timerId)
{
    if (timerId == animationTimer)
    {
        stepCircleAnimation();
        return;
    }

    if (timerId != refreshTimer)
        return;

    // Done on each refresh tick, without a query: this is what makes the time count up while a
    // session runs.
    updateTodayTimeLabel();

    // A practice session started since the last look, or a new day began: today's figures
    // are no longer the ones shown.
    const double t = now();
    // With the last look at 23:59:59.8 and this one at 00:00:00.3, midnight is later than the last
    // look, so a new day has begun. The first tick has no earlier look and is left out.
    const bool newDay = lastRefreshTime > 0.0 && StatsCalendar::localMidnight (t) > lastRefreshTime;

    // No running session gives a start of 0, which is never later than the last look. A running
    // one passes this test once, since lastRefreshTime then moves beyond its start.
    if (runningSessionStart() > lastRefreshTime || newDay)
        startQuery (true);

    lastRefreshTime = t;
}

// Sets the circle's size from the time that has passed, not from the number of ticks, so late
// ticks make the movement coarser but not slower.
void StreaksOnboardView::stepCircleAnimation()
{
    if (! animate)
    {
        circle.setTransform ({});
        return;
    }

    const double t = juce::Time::getMillisecondCounterHiRes() * 0.001;

    if (lastAnimationTime > 0.0)
    {
        // One second adds a full turn. A tick of 20 ms adds about 0.126 radians, and after a
        // quarter of a second the sine is 1 and the scale 1.04.
        animationPhase += (float) ((t - lastAnimationTime) * juce::MathConstants<double>::twoPi);
        const float s = 1.0f + 0.04f * std::sin (animationPhase);
        const auto centre = circle.getBounds().toFloat().getCentre();
        // Scaling works from the parent's origin, so the shift brings the centre back: at x = 100
        // and scale 1.04 it moves to 104, and the shift of -4 returns it to 100. getBounds ignores
        // the transform, so one step does not build on the last.
        circle.setTransform (juce::AffineTransform::scale (s).translated ((1.0f - s) * centre.x, (1.0f - s) * centre.y));
    }

    lastAnimationTime = t;
}

void StreaksOnboardView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The store has opened its file: what was asked before found nothing to read. The share
    // picture reads at once and shows what it read; the panel reads on the pool.
    if (shareMode)
    {
        startQuery (false);
        refreshFromData();
    }
    else
    {
        startQuery (true);
    }
}

//==============================================================================
double StreaksOnboardView::now() const
{
    // An empty clock means the system time. Go through this method for every "now", or a panel
    // with its own clock mixes two times.
    return clock ? clock() : StatsCalendar::now();
}

// A source that was set wins over the practice clerk. The result 0 means that no session runs, and
// callers test for it with "> 0.0".
double StreaksOnboardView::runningSessionStart() const
{
    if (sessionStartSource)
        return sessionStartSource();

    if (auto* practice = context.practice())
        return practice->getSessionStart();

    return 0.0;
}
