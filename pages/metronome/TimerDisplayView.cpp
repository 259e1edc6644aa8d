/*
 * Shows a timer's elapsed and remaining time while it runs, and a duration chooser with start
 * buttons while it does not. It keeps no clock: the owner pushes state in through setRunning,
 * setTotalDuration and setElapsed, and hears of presses and new durations through callbacks. A
 * press only reports; the controls change when the owner calls setRunning. The total is kept equal
 * to what the chooser shows, and the layout decides which time texts have room.
 */
#include "pages/metronome/TimerDisplayView.h"

#include "widgets/EmbeddedPictures.h"
#include "widgets/DurationChooser.h"
#include "widgets/QuorDrawableButton.h"

#include <cmath>

namespace
{
    constexpr int fadeMs = 250;

    // Carries a dismissal through the message queue, so it runs after the click handler that asked
    // for it has returned.
    struct CallOutBoxDismissMessage final : public juce::CallbackMessage
    {
        explicit CallOutBoxDismissMessage (juce::CallOutBox* b) : box (b) {}

        void messageCallback() override
        {
            // The box may be deleted before the message arrives; the SafePointer is then null and
            // nothing happens.
            if (auto* b = box.getComponent())
                b->dismiss();
        }

        juce::Component::SafePointer<juce::CallOutBox> box;
    };

    std::unique_ptr<juce::Label> makeLabel (const juce::String& name, const juce::String& text, float height,
                                            juce::Colour colour, float alpha)
    {
        auto label = std::make_unique<juce::Label> (name, text);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setFont (juce::Font (height));
        label->setColour (juce::Label::textColourId, colour);
        label->setAlpha (alpha);
        return label;
    }

    // Passing the current bounds as the target leaves the position alone and fades only the alpha.
    // The component stays visible, so it can still take clicks.
    void animateAlpha (juce::Component& c, float alpha)
    {
        juce::Desktop::getInstance().getAnimator().animateComponent (&c, c.getBounds(), alpha, fadeMs, false, 1.0, 1.0);
    }

    // Unlike animateAlpha, these also switch visibility: a faded-out chooser is hidden and takes
    // no clicks.
    void fadeIn (juce::Component& c)  { juce::Desktop::getInstance().getAnimator().fadeIn (&c, fadeMs); }
    void fadeOut (juce::Component& c) { juce::Desktop::getInstance().getAnimator().fadeOut (&c, fadeMs); }
}

void dismissEnclosingCallOutBox (juce::Component* component)
{
    if (component == nullptr)
        return;

    // The message is reference counted and the queue releases it after delivery, so nothing here
    // deletes it. Without an enclosing box the call does nothing.
    if (auto* box = component->findParentComponentOfClass<juce::CallOutBox>())
        (new CallOutBoxDismissMessage (box))->post();
}

TimerDisplayView::TimerDisplayView()
{
    const auto white = juce::Colours::white;
    const auto grey = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 0.7f);
    // The starting alphas match the idle state in updateControls: title shown, times and captions
    // transparent.
    titleLabel = makeLabel ("timertitlelab", juce::translate ("Timer"), 20.0f, white, 0.8f);
    elapsedLabel = makeLabel ("elapselab", {}, 14.0f, white, 0.0f);
    remainingLabel = makeLabel ("remainlab", {}, 14.0f, white, 0.0f);
    elapsedCaption = makeLabel ("statremain", juce::translate ("elapsed"), 16.0f, grey, 0.0f);
    remainingCaption = makeLabel ("statremain", juce::translate ("remaining"), 16.0f, grey, 0.0f);

    auto makeButton = [] (const juce::String& text, const char* image)
    {
        auto b = std::make_unique<QuorDrawableButton> (text, QuorDrawableButton::ImageLeftOfTextLabel);
        b->setButtonText (text);
        b->setColour (juce::DrawableButton::textColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.7f));
        b->setColour (juce::DrawableButton::textColourOnId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.7f));
        b->setColour (juce::DrawableButton::backgroundColourId, juce::Colour::fromFloatRGBA (0.2f, 0.2f, 0.2f, 0.8f));
        b->setForegroundImageRatio (0.2f);
        auto drawable = EmbeddedPictures::getDrawable (image);
        b->setImages (drawable.get());
        return b;
    };

    startMetAndTimerButton = makeButton (juce::translate ("Start Met + Timer"), "metro_icon_png");
    startTimerOnlyButton = makeButton (juce::translate ("Start Timer Only"), "timer_icon_png");
    // The flag tells the owner which button was pressed: true for the one that includes the
    // metronome, for starting and cancelling alike.
    startTimerOnlyButton->onClick = [this] { startOrCancel (false); };
    startMetAndTimerButton->onClick = [this] { startOrCancel (true); };

    durationChooser = std::make_unique<DurationChooser>();
    durationChooser->onDurationChanged = [this] (double seconds)
    {
        // Stored before the callback, so an owner that answers with setTotalDuration and the same
        // number stops at its equality test.
        totalSeconds = seconds;
        if (onDurationChanged)
            onDurationChanged (seconds);
    };

    // The casts give the braced list a single element type. The chooser is added last and so lies
    // above the time labels whose area it shares.
    for (juce::Component* c : { (juce::Component*) titleLabel.get(), (juce::Component*) elapsedLabel.get(),
                                (juce::Component*) remainingLabel.get(), (juce::Component*) elapsedCaption.get(),
                                (juce::Component*) remainingCaption.get(), (juce::Component*) startMetAndTimerButton.get(),
                                (juce::Component*) startTimerOnlyButton.get(), (juce::Component*) durationChooser.get() })
        addAndMakeVisible (c);
}

// The fades run on the desktop's shared animator, so they are cancelled before the children go
// away. Passing false leaves each child as it is instead of jumping to its final state.
TimerDisplayView::~TimerDisplayView()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (juce::Component* c : getChildren())
        animator.cancelAnimation (c, false);
}

void TimerDisplayView::startOrCancel (bool flag)
{
    if (running)
    {
        if (onCancel)
            onCancel (flag);
        // Cancelling returns before the dismissal below, so an enclosing call-out box stays open.
        return;
    }

    if (onStart)
        onStart (flag);

    if (dismissAfterStart)
        dismissEnclosingCallOutBox (this);
}

void TimerDisplayView::adoptChooserDuration()
{
    // The chooser shows at least one second: a known total follows what it shows. No total
    // (an open-ended timer) stays unknown rather than becoming one second.
    durationChooser->setDuration (totalSeconds);
    // Reading the value back reveals any adjustment: a total of 0.5 comes back as 1, which is then
    // stored and reported to the owner.
    const double shown = durationChooser->getDuration();

    if (totalSeconds <= 0.0)
        return;

    if (shown != totalSeconds)
    {
        totalSeconds = shown;
        if (onDurationChanged)
            onDurationChanged (shown);
    }
}

// Repeated calls with the same state are ignored, so they do not restart the fades.
void TimerDisplayView::setRunning (bool isRunning)
{
    if (isRunning != running)
    {
        running = isRunning;
        updateControls();
    }
}

void TimerDisplayView::setStopped (bool metronomeStopped)
{
    if (metronomeStopped != stopped)
    {
        stopped = metronomeStopped;
        updateControls();
    }
}

// The remaining time is not recomputed here; it follows the new total at the next setElapsed.
void TimerDisplayView::setTotalDuration (double seconds)
{
    if (seconds != totalSeconds)
    {
        totalSeconds = seconds;
        adoptChooserDuration();
    }
}

// Rounding elapsed down and remaining up keeps the two adding up to a whole total: 12.3 s of 60
// shows 12 and 48. The labels are rewritten only when one of these whole numbers changes, however
// often this is called.
void TimerDisplayView::setElapsed (double seconds)
{
    elapsedSeconds = seconds;
    const int e = (int) std::floor (elapsedSeconds);
    const int r = (int) std::ceil (totalSeconds - elapsedSeconds);

    if (e != elapsedWholeSeconds || r != remainingWholeSeconds)
    {
        elapsedWholeSeconds = e;
        remainingWholeSeconds = r;
        updateTimeLabels();
    }
}

void TimerDisplayView::setTitleText (const juce::String& text)
{
    titleLabel->setText (text, juce::dontSendNotification);
}

void TimerDisplayView::updateControls()
{
    if (running)
    {
        animateAlpha (*elapsedLabel, 0.7f);
        fadeIn (*elapsedCaption);
        fadeIn (*remainingLabel);
        fadeIn (*remainingCaption);
        // Only the alpha changes, because the title's visibility belongs to updateTimeLabels,
        // which hides it in the compact layout.
        animateAlpha (*titleLabel, 0.0f);
        fadeOut (*durationChooser);
        // Dimmed but still clickable, since the same two buttons now cancel.
        animateAlpha (*startMetAndTimerButton, 0.6f);
        animateAlpha (*startTimerOnlyButton, 0.6f);
        startTimerOnlyButton->setButtonText (juce::translate ("Cancel"));
        startMetAndTimerButton->setButtonText (juce::translate ("Cancel + Stop"));
    }
    else
    {
        animateAlpha (*elapsedLabel, 0.0f);
        fadeOut (*remainingLabel);
        fadeOut (*elapsedCaption);
        fadeOut (*remainingCaption);
        animateAlpha (*titleLabel, 0.8f);
        fadeIn (*durationChooser);
        fadeIn (*startMetAndTimerButton);
        fadeIn (*startTimerOnlyButton);
        startTimerOnlyButton->setButtonText (juce::translate ("Start Timer Only"));
        startMetAndTimerButton->setButtonText (juce::translate ("Start Met + Timer"));
    }

    adoptChooserDuration();
}

// Expects a count of zero or more: 125 gives "02:05" and 3725 gives "1:02:05". Hours appear only
// from 3600 on and are not padded.
juce::String TimerDisplayView::formatTime (int s)
{
    const int hours = (int) (s / 3600.0);
    const int minutes = ((int) (s / 60.0)) % 60;
    const int seconds = (int) std::fmod ((float) s, 60.0f);

    if (hours < 1)
        return juce::String::formatted ("%02d:%02d", minutes, seconds);
    return juce::String::formatted ("%d:%02d:%02d", hours, minutes, seconds);
}

void TimerDisplayView::updateTimeLabels()
{
    // Comes before the running check because the title must follow the layout while the timer is
    // idle too.
    titleLabel->setVisible (! compact);

    if (! running)
        return;

    // A label 40 pixels wide or less stays empty. That includes one not laid out yet, which is why
    // resized calls this method again.
    elapsedLabel->setText (elapsedLabel->getWidth() <= 40 ? juce::String() : formatTime (elapsedWholeSeconds),
                           juce::dontSendNotification);

    // An open-ended timer (no total) has nothing left to count down, even in its first second.
    juce::String remaining;
    // Zero still prints as "00:00"; once the total is overrun by a full second the count is
    // negative and dashes replace it.
    if (remainingLabel->getWidth() > 40)
        remaining = remainingWholeSeconds < 0 || totalSeconds <= 0.0 ? juce::String ("--:--")
                                                                      : formatTime (remainingWholeSeconds);
    remainingLabel->setText (remaining, juce::dontSendNotification);
}

void TimerDisplayView::resized()
{
    const float H = (float) getHeight(), W = (float) getWidth();
    const float mx = juce::jlimit (4.0f, 20.0f, 0.02f * H);
    const float my = juce::jlimit (2.0f, 20.0f, 0.02f * H);
    const float innerW = W - 2.0f * mx, innerH = H - 2.0f * my;

    compact = H < 150.0f;
    tall = H > 300.0f;

    const float b = H > 300.0f ? 68.0f : (compact ? 40.0f : 48.0f);
    const float bw = juce::jmin (innerW / 2.0f, 300.0f);
    const float t = compact ? 2.0f : 22.0f;
    const float gap = compact ? 2.0f : 12.0f;
    // Height left for the times after the button row, title strip and gap. A view 200 high has
    // margins of 4, so this is 192 - 48 - 22 - 12 = 110.
    const float avail = innerH - b - t - gap;
    const float c = juce::jmin (avail / 2.0f, compact ? 16.0f : 22.0f);
    const float top = t + my;

    auto place = [] (juce::Component& comp, float x, float y, float w, float h)
    {
        comp.setBounds (juce::Rectangle<float> (x, y, w, h).toNearestInt());
    };

    if (! compact)
    {
        place (*elapsedLabel, 2.0f * mx, top, innerW - 2.0f * mx, 0.3f * avail);
        place (*remainingCaption, mx, top + 0.3f * avail, innerW, c);
        // Starts half a caption height early, overlapping the caption, and so ends c / 2 below the
        // time area. That is at most 11, which the gap of 12 above the buttons absorbs.
        place (*remainingLabel, 2.0f * mx, top + 0.3f * avail + c / 2.0f, innerW - 2.0f * mx, 0.7f * avail);
        // Shares the title's strip, which works because the title is faded out whenever this
        // caption is shown.
        place (*elapsedCaption, mx, my, innerW, 22.0f);
    }
    else
    {
        // Two columns side by side: at 300 wide with margins of 4, they span 4..146 and 150..292.
        const float w2 = innerW / 2.0f - 4.0f;
        place (*elapsedCaption, mx, top, w2, c);
        place (*elapsedLabel, mx, top + c, w2, avail - c);
        place (*remainingCaption, innerW / 2.0f + mx, top, w2, c);
        place (*remainingLabel, innerW / 2.0f + mx, top + c, w2, avail - c);
    }

    // The font sizes come from the bounds just set, so this has to follow the placement above.
    const float captionFont = juce::jmin (0.8f * (float) elapsedCaption->getHeight(), 22.0f);
    elapsedCaption->setFont (juce::Font (captionFont));
    remainingCaption->setFont (juce::Font (captionFont));
    remainingLabel->setFont (juce::Font (juce::jmin (0.75f * (float) remainingLabel->getHeight(), 100.0f)));
    const float k = compact ? 0.65f : 1.0f;
    elapsedLabel->setFont (juce::Font (juce::jmax (juce::jmin (0.75f * (float) elapsedLabel->getHeight() * k, 100.0f), 12.0f)));

    auto truncated = [] (juce::Component& comp, float x, float y, float w, float h)
    {
        comp.setBounds ((int) x, (int) y, (int) w, (int) h);
    };

    truncated (*titleLabel, mx, my, innerW, t);

    // The chooser takes the space of the time labels, as only one of the two is shown at a time.
    // In the compact layout it also takes the title strip, since the title is hidden.
    if (! compact)
        truncated (*durationChooser, mx, my + 22.0f, innerW, innerH - b - 22.0f);
    else
        truncated (*durationChooser, mx, my, innerW, innerH - b);

    // The buttons sit in the bottom row, inset by 4 above and below. At 300 wide with margins of 4
    // they span 10..146 and 154..290.
    const float by = innerH + my - b + 4.0f;
    truncated (*startTimerOnlyButton, mx + 6.0f, by, bw - 10.0f, b - 8.0f);
    truncated (*startMetAndTimerButton, W - bw - mx + 4.0f, by, bw - 10.0f, b - 8.0f);

    // Has to come last: it reads compact and the new label widths to decide what is shown.
    updateTimeLabels();
}
