#include "pages/metronome/TimerDisplayView.h"

#include "resources/EmbeddedResources.h"
#include "widgets/DurationChooser.h"
#include "widgets/QuorDrawableButton.h"

#include <cmath>

namespace
{
constexpr int fadeMs = 250;

std::unique_ptr<juce::Label> makeLabel (const char* name, const juce::String& text, float height,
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

std::unique_ptr<QuorDrawableButton> makeButton (const juce::String& text, const char* imageName)
{
    auto button = std::make_unique<QuorDrawableButton> (text, QuorDrawableButton::ImageLeftOfTextLabel);
    button->setButtonText (text);
    button->setColour (juce::DrawableButton::textColourId, juce::Colours::white.withAlpha (0.7f));
    button->setColour (juce::DrawableButton::textColourOnId, juce::Colours::white.withAlpha (0.7f));
    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colour::fromFloatRGBA (0.2f, 0.2f, 0.2f, 0.8f));
    button->setForegroundImageRatio (0.2f);

    int size = 0;

    if (const auto* data = EmbeddedResources::getNamedResource (imageName, size))
    {
        juce::DrawableImage image (juce::ImageCache::getFromMemory (data, size));
        button->setImages (&image);
    }

    return button;
}

void animateAlpha (juce::Component& c, float alpha)
{
    juce::Desktop::getInstance().getAnimator().animateComponent (&c, c.getBounds(), alpha, fadeMs, false, 1.0, 1.0);
}

void fadeIn (juce::Component& c)  { juce::Desktop::getInstance().getAnimator().fadeIn (&c, fadeMs); }
void fadeOut (juce::Component& c) { juce::Desktop::getInstance().getAnimator().fadeOut (&c, fadeMs); }

/** Carries the box to the message loop, so the click that asked is over before it closes. */
struct CallOutBoxDismissMessage final : juce::CallbackMessage
{
    explicit CallOutBoxDismissMessage (juce::CallOutBox* b) : box (b) {}

    void messageCallback() override
    {
        if (box != nullptr)
            box->dismiss();
    }

    juce::Component::SafePointer<juce::CallOutBox> box;
};
} // namespace

TimerDisplayView::TimerDisplayView()
{
    const auto captionColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 0.7f);
    titleLabel = makeLabel ("timertitlelab", TRANS ("Timer"), 20.0f, juce::Colours::white, 0.8f);
    elapsedLabel = makeLabel ("elapselab", {}, 14.0f, juce::Colours::white, 0.0f);
    remainingLabel = makeLabel ("remainlab", {}, 14.0f, juce::Colours::white, 0.0f);
    elapsedCaption = makeLabel ("statremain", TRANS ("elapsed"), 16.0f, captionColour, 0.0f);
    remainingCaption = makeLabel ("statremain", TRANS ("remaining"), 16.0f, captionColour, 0.0f);
    startMetAndTimerButton = makeButton (TRANS ("Start Met + Timer"), "metro_icon_png");
    startTimerOnlyButton = makeButton (TRANS ("Start Timer Only"), "timer_icon_png");
    durationChooser = std::make_unique<DurationChooser>();

    for (juce::Component* c : { (juce::Component*) titleLabel.get(), (juce::Component*) elapsedLabel.get(),
                                (juce::Component*) remainingLabel.get(), (juce::Component*) elapsedCaption.get(),
                                (juce::Component*) remainingCaption.get(), (juce::Component*) startMetAndTimerButton.get(),
                                (juce::Component*) startTimerOnlyButton.get(), (juce::Component*) durationChooser.get() })
        addAndMakeVisible (c);

    startTimerOnlyButton->onClick = [this] { buttonPressed (false); };
    startMetAndTimerButton->onClick = [this] { buttonPressed (true); };

    durationChooser->onDurationChanged = [this] (double seconds)
    {
        totalSeconds = seconds;

        if (onDurationChanged)
            onDurationChanged (seconds);
    };
}

TimerDisplayView::~TimerDisplayView()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    for (auto* c : getChildren())
        animator.cancelAnimation (c, false);
}

juce::Button& TimerDisplayView::getStartTimerOnlyButton() noexcept   { return *startTimerOnlyButton; }
juce::Button& TimerDisplayView::getStartMetAndTimerButton() noexcept { return *startMetAndTimerButton; }

void TimerDisplayView::buttonPressed (bool flag)
{
    if (running)
    {
        if (onCancel)
            onCancel (flag);

        return;
    }

    if (onStart)
        onStart (flag);

    if (dismissAfterStart)
        dismissEnclosingCallOutBox (this);
}

void TimerDisplayView::setRunning (bool isRunning)
{
    if (isRunning == running)
        return;

    running = isRunning;
    updateControls();
}

void TimerDisplayView::setStopped (bool isStopped)
{
    if (isStopped == stopped)
        return;

    stopped = isStopped;
    updateControls();
}

void TimerDisplayView::setTotalDuration (double seconds)
{
    if (seconds == totalSeconds)
        return;

    totalSeconds = seconds;
    durationChooser->setDuration (seconds);
}

void TimerDisplayView::setElapsed (double seconds)
{
    elapsedSeconds = seconds;
    const int whole = (int) std::floor (elapsedSeconds);
    const int remaining = (int) std::ceil (totalSeconds - elapsedSeconds);

    if (whole == elapsedWholeSeconds && remaining == remainingWholeSeconds)
        return;

    elapsedWholeSeconds = whole;
    remainingWholeSeconds = remaining;
    updateTimeLabels();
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
        animateAlpha (*titleLabel, 0.0f);
        fadeOut (*durationChooser);
        animateAlpha (*startTimerOnlyButton, 0.6f);
        animateAlpha (*startMetAndTimerButton, 0.6f);
        startTimerOnlyButton->setButtonText (TRANS ("Cancel"));
        startMetAndTimerButton->setButtonText (TRANS ("Cancel + Stop"));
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
        startTimerOnlyButton->setButtonText (TRANS ("Start Timer Only"));
        startMetAndTimerButton->setButtonText (TRANS ("Start Met + Timer"));
    }

    durationChooser->setDuration (totalSeconds);
    updateTimeLabels();
}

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
    titleLabel->setVisible (! compact);

    if (! running)
        return;

    elapsedLabel->setText (elapsedLabel->getWidth() <= 40 ? juce::String() : formatTime (elapsedWholeSeconds),
                           juce::dontSendNotification);

    juce::String remaining;

    if (remainingLabel->getWidth() > 40)
        remaining = remainingWholeSeconds < 0 ? juce::String ("--:--") : formatTime (remainingWholeSeconds);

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

    const float b = tall ? 68.0f : (compact ? 40.0f : 48.0f);
    const float bw = juce::jmin (innerW / 2.0f, 300.0f);
    const float t = compact ? 2.0f : 22.0f;
    const float g = compact ? 2.0f : 12.0f;
    const float avail = innerH - b - t - g;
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
        place (*remainingLabel, 2.0f * mx, top + 0.3f * avail + c / 2.0f, innerW - 2.0f * mx, 0.7f * avail);
        place (*elapsedCaption, mx, my, innerW, 22.0f);
    }
    else
    {
        const float w2 = innerW / 2.0f - 4.0f;
        place (*elapsedCaption, mx, top, w2, c);
        place (*elapsedLabel, mx, top + c, w2, avail - c);
        place (*remainingCaption, innerW / 2.0f + mx, top, w2, c);
        place (*remainingLabel, innerW / 2.0f + mx, top + c, w2, avail - c);
    }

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

    if (! compact)
        truncated (*durationChooser, mx, my + 22.0f, innerW, innerH - b - 22.0f);
    else
        truncated (*durationChooser, mx, my, innerW, innerH - b);

    const float by = innerH + my - b + 4.0f;
    truncated (*startTimerOnlyButton, mx + 6.0f, by, bw - 10.0f, b - 8.0f);
    truncated (*startMetAndTimerButton, W - bw - mx + 4.0f, by, bw - 10.0f, b - 8.0f);

    updateTimeLabels();
}

void dismissEnclosingCallOutBox (juce::Component* component)
{
    if (component == nullptr)
        return;

    if (auto* box = component->findParentComponentOfClass<juce::CallOutBox>())
        (new CallOutBoxDismissMessage (box))->post();
}
