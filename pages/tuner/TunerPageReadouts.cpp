// The tuner page's 50 ms readouts: note name, cents, frequency and level from the live
// tuner, the in-tune and idle colours, the statistics, the face and the pitch wheel.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace
{
    // The settings' tuner style is compared with these three. A value that is none of them makes
    // target, bar and none all false in ReadoutStyle, while isShowingIdle() then reads the target
    // view.
    constexpr int styleNone = 0, styleTarget = 1, styleBar = 2;
    // A note group must last longer than this before its statistics replace the tap hint.
    constexpr float groupShowSeconds = 0.8f;
    constexpr double wheelReferenceNote = 60.0;
    constexpr double wheelReturnSeconds = 1.5;
    constexpr float wheelAlphaHeard = 0.7f, wheelAlphaInTune = 0.95f;
}

// The one place that decides the wheel's opacity while no finger is on it. It reads
// tunerStyleShown, inTuneColourShown and the view's idle flag, so callers must bring those up to
// date first.
float TunerPage::wheelAlphaWithoutTouch() const
{
    // Without a pitch the wheel keeps its note letters and dividers, as dim as for a note
    // heard out of tune: the mask alone would be a frame around nothing.
    if (tunerStyleShown != styleTarget || ! context.config().show_tuner_wheel_new)
        return 0.0f;

    return inTuneColourShown && ! isShowingIdle() ? wheelAlphaInTune : wheelAlphaHeard;
}

// The page keeps no idle flag of its own but asks the view of the style shown. After a switch of
// style the answer therefore comes from the other view.
bool TunerPage::isShowingIdle() const noexcept
{
    // The cast only lets this const method reach the view getters; nothing is changed through it.
    auto& view = const_cast<TunerOptionView&> (optionView);
    return tunerStyleShown == styleBar ? view.getTunerBar().idle : view.getTargetView().idle;
}

// These four labels change colour together. The hertz and equal cents labels are left out, so they
// never take the in-tune colour.
void TunerPage::setNoteColour (juce::Colour colour)
{
    for (auto* label : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel })
        label->setColour (juce::Label::textColourId, colour);
}

// Runs once when the pitch is lost, called by followIdleState().
void TunerPage::enterIdle()
{
    setNoteColour (idleColour);
    hertzLabel.setColour (juce::Label::textColourId, idleColour);
    equalCentsOffsetLabel.setColour (juce::Label::textColourId, idleColour);
    // Must be cleared here: were it still set when a note returns in tune, updateInTuneColour()
    // would see no change, leaveIdle() would skip the labels too, and they would stay grey.
    inTuneColourShown = false;

    if (tunerStyleShown == styleBar)
    {
        centsStaticLabel.setColour (juce::Label::textColourId, idleColour);
        optionView.getTunerBar().setIdle (true);
        optionView.getTunerBar().updateLayout();
    }
    else
    {
        optionView.getTargetView().setIdle (true);
        optionView.getTargetView().repaint();
    }

    // Statistics on show are dimmed, not removed. Half opacity also marks them for
    // updateStatistics(), which restores anything below 1 with the next long enough group.
    if (totalDurationLabel.getAlpha() > 0.0f)
    {
        totalDurationLabel.setAlpha (0.5f);
        statsBar.setAlpha (0.5f);
        tapStatsLabel.setAlpha (0.0f);
    }

    optionView.getCentsOffsetLabel().setVisible (false);

    // Comes after setIdle(), because wheelAlphaWithoutTouch() looks at the idle flag.
    if (! wheelTouchActiveOrPending())
        optionView.getToneWheel().setAlpha (wheelAlphaWithoutTouch());
}

void TunerPage::leaveIdle()
{
    // updateInTuneColour() has already run in this tick. If the returning note is in tune, the
    // labels have their colour and must not be set back to normal.
    if (! inTuneColourShown)
        setNoteColour (normalColour);

    hertzLabel.setColour (juce::Label::textColourId, juce::Colour (0xffb8b99b));
    equalCentsOffsetLabel.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
    centsStaticLabel.setColour (juce::Label::textColourId, juce::Colour (0xff959595));

    const auto& config = context.shared().config;

    if (tunerStyleShown == styleBar)
    {
        optionView.getTunerBar().setIdle (false);
    }
    else
    {
        if (! wheelTouchActiveOrPending() && tunerStyleShown == styleTarget && config.show_tuner_wheel_new)
            optionView.getToneWheel().setAlpha (wheelAlphaHeard);

        optionView.getTargetView().setIdle (false);
    }
}

// The opacity of totalDurationLabel serves as the state: 0 is hidden with the tap hint in its
// place, 0.5 is dimmed by idle, 1 is fully shown. Unstable readouts leave everything as it is, and
// the sample rate check keeps the division below from dividing by zero.
void TunerPage::updateStatistics (const TunerFields& fields, const TunerReadout& readout)
{
    const auto& config = context.shared().config;

    if (! readout.stable || ! config.show_percent_intune || fields.sampleRate <= 0.0)
        return;

    const double seconds = fields.groupSamples / fields.sampleRate;

    if (seconds > groupShowSeconds)
    {
        statsBar.setRatios (fields.groupInTune, fields.groupNear, fields.groupFar);
        statsBar.updateSegments();
        // Rounds to whole seconds, with halves going to the even number in the default rounding
        // mode: 0.9 s shows 1, 1.5 s and 2.5 s both show 2.
        totalDurationLabel.setText (juce::String::formatted ("%2d ", (int) std::nearbyint (seconds)) + juce::translate ("sec"),
                                    juce::dontSendNotification);

        if (totalDurationLabel.getAlpha() < 1.0f)
        {
            statsBar.setShowPercentages (true);
            statsBar.setAlpha (0.9f);
            totalDurationLabel.setAlpha (1.0f);
            tapStatsLabel.setAlpha (0.0f);
        }
    }
    else if (totalDurationLabel.getAlpha() > 0.0f)
    {
        statsBar.setShowPercentages (false);
        statsBar.setAlpha (0.6f);
        totalDurationLabel.setAlpha (0.0f);
        tapStatsLabel.setAlpha (0.8f);
    }
}

// Hiding and showing use different conditions, so the label does not flicker at the edge of the
// in-tune range. In tune but still at or beyond centreHideThreshold, it keeps the visibility it
// had.
void TunerPage::updateCentreCents (const TunerReadout& readout, bool target)
{
    const auto& config = context.shared().config;
    auto& centre = optionView.getCentsOffsetLabel();
    const float c = std::abs (readout.cents);

    if (readout.inTune)
    {
        // Close to the note the face speaks for itself.
        if (centre.isVisible() && c < readout.centreHideThreshold)
            centre.setVisible (false);
    }
    else if (target && config.show_cents_display)
    {
        // Even out of tune the number stays hidden when the volume takes the centre, or when
        // show_thinking is on and the offset reaches thinkingThreshold.
        centre.setVisible (! (config.show_thinking && c >= readout.thinkingThreshold) && ! config.show_target_volume_center);
    }
}

void TunerPage::updateWheel (const TunerReadout& readout, bool wheelInUse)
{
    if (! wheelInUse)
        return;

    // The mask turns a twelfth of a circle per semitone, clockwise as the pitch rises.
    auto* state = &context.shared();
    const auto& config = state->config;
    auto* store = state->temperamentStore;
    double x = readout.modeNote;

    if (config.use_custom_temperament && store != nullptr && store->getCurrentIndex() >= 0)
    {
        // Shifts the pitch by the tempered note's distance from the whole note, so that a note
        // played true to the temperament lines up with its letter. If the store puts note 64 at
        // 63.86, a pitch of 63.86 becomes 64.
        const double r = std::nearbyint (x);
        x += r - store->getTemperedNote ((float) r, (float) (wheelReferenceNote - readout.transposition));
    }

    // fmod keeps the sign of its input, hence the added 12. Note 69 gives 9 and 270 degrees; note
    // -1 gives -1, then 11 and 330 degrees.
    const double turns = std::fmod (x, 12.0);
    const float angle = juce::degreesToRadians ((float) (30.0 * (turns < 0.0 ? turns + 12.0 : turns)));

    // The mask is drawn from a turned copy made only when the angle moves by a degree or more
    // (3 cents): drawing the picture turned on every repaint of the target above it costs far more.
    auto& mask = optionView.getWheelMask();

    // Keeps the unturned picture before setImage() below replaces it. Each turn starts from this
    // one, so the blur of resampling does not build up.
    if (! wheelMaskSource.isValid())
        wheelMaskSource = mask.getImage();

    // The comparison of images forces a redraw when the mask holds anything but our last turned
    // copy, as on the first call.
    if (! wheelMaskSource.isValid()
        || (std::abs (angle - wheelAngle) < juce::degreesToRadians (1.0f) && mask.getImage() == wheelMaskTurned))
        return;

    // Stored only when the mask is redrawn, so that small steps add up: a glide of 0.4 degrees per
    // tick redraws on the third tick, at 1.2.
    wheelAngle = angle;
    const int w = wheelMaskSource.getWidth(), h = wheelMaskSource.getHeight();
    // A new image each time, because copies of a juce::Image share their pixels: drawing into the
    // old one would alter the picture the mask is still holding.
    wheelMaskTurned = juce::Image (juce::Image::ARGB, w, h, true);

    {
        juce::Graphics g (wheelMaskTurned);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (wheelMaskSource, juce::AffineTransform::rotation (angle, (float) w * 0.5f, (float) h * 0.5f));
    }

    // The turn is already in the pixels; a transform left on the component would add to it.
    mask.setTransform ({});
    mask.setImage (wheelMaskTurned);
}

// Which parts of the readouts the tuner style and the settings show, fixed for one tick.
struct TunerPage::ReadoutStyle
{
    // Style none shows names and cents whatever the settings say. The bar needs both
    // show_cents_display and show_keyboard_cents for its cents.
    ReadoutStyle (int style, const ZVConfig& config)
        : bar (style == styleBar),
          target (style == styleTarget),
          none (style == styleNone),
          wheelInUse (target && config.show_tuner_wheel_new),
          showNames (config.show_notename_display || none),
          showCents ((config.show_cents_display && (! bar || config.show_keyboard_cents)) || none)
    {
    }

    // The order matters: members are initialised as declared here, and the last three read bar,
    // target or none.
    const bool bar, target, none, wheelInUse, showNames, showCents;
};

// One tick: read the tuner once, compute the readout, then let the helpers apply it. Without a
// live tuner the page stays as it was.
void TunerPage::updateReadouts()
{
    auto* state = &context.shared();
    auto* tuner = state->liveTuner;

    if (tuner == nullptr)
        return;

    const auto& config = state->config;
    // Set before any helper runs, since isShowingIdle() and wheelAlphaWithoutTouch() depend on it.
    tunerStyleShown = config.tuner_page_tuner_style;
    const auto fields = TunerFields::read (*tuner);
    const auto readout = TunerReadout::compute (fields, config, state->temperamentStore);
    lastReadout = readout;
    const ReadoutStyle style (tunerStyleShown, config);

    showNoteAndCentsLabels (style);

    // Style none shows the names and cents also without a pitch (then in grey).
    if (readout.present || style.none)
        setNoteAndCentsTexts (readout, style);

    if (readout.present)
        updateHeardReadouts (fields, readout, style);
    else
        updateSilentReadouts (fields, style);

    // Has to follow the branch above, as leaveIdle() relies on inTuneColourShown being settled for
    // this tick.
    followIdleState (readout.present);
    returnWheelAfterTouch();

    if (auto* bridge = state->actionBridge)
        bridge->followDroneSequencerKey();

    updateRecordingStatus();

    if (showHeaderControls && config.show_time_streaks)
        updatePracticeTime();

    if (config.show_target_volume)
        optionView.getLevelLabel().setText (readout.levelText, juce::dontSendNotification);

    // While idle or with the wheel switched off, the opacity is set again on each tick, which
    // picks up changed settings. With a pitch heard it is left to updateInTuneColour() and
    // leaveIdle().
    if (! wheelTouchActiveOrPending() && (! style.wheelInUse || isShowingIdle()))
        optionView.getToneWheel().setAlpha (wheelAlphaWithoutTouch());
}

// Only turns labels on. One label of each group is tested for the whole group, so code that hides
// them must hide the group together.
void TunerPage::showNoteAndCentsLabels (const ReadoutStyle& style)
{
    if ((style.target || style.bar) && style.showCents && ! centsOffsetLabel.isVisible())
    {
        centsOffsetLabel.setVisible (true);
        centsStaticLabel.setVisible (true);
    }

    if (style.showNames && ! noteNameLabel.isVisible())
        for (auto* l : { &noteNameLabel, &octaveNumLabel, &sharpFlatLabel })
            l->setVisible (true);
}

void TunerPage::setNoteAndCentsTexts (const TunerReadout& readout, const ReadoutStyle& style)
{
    if (style.showNames)
    {
        noteNameLabel.setText (readout.noteName, juce::dontSendNotification);
        sharpFlatLabel.setText (readout.accidental, juce::dontSendNotification);
        octaveNumLabel.setText (readout.octave, juce::dontSendNotification);
    }

    if (style.showCents)
    {
        centsOffsetLabel.setText (readout.centsText, juce::dontSendNotification);

        // Written even while the centre label is hidden, so the text is current when
        // updateCentreCents() shows it.
        if (style.target)
            optionView.getCentsOffsetLabel().setText (readout.centsText, juce::dontSendNotification);

        // The empty text wipes an old value once the custom temperament is switched off.
        equalCentsOffsetLabel.setText (context.shared().config.use_custom_temperament ? readout.equalCentsText : juce::String(),
                                       juce::dontSendNotification);
    }
}

void TunerPage::updateHeardReadouts (const TunerFields& fields, const TunerReadout& readout, const ReadoutStyle& style)
{
    hertzLabel.setText (readout.hertzText, juce::dontSendNotification);
    updateInTuneColour (readout.inTune, style.wheelInUse);

    if (! style.bar)
        updateCentreCents (readout, style.target);

    updateVisualTuner (fields, readout, style);
    updateStatistics (fields, readout);
    // Outlives the note: mouseDown() takes the tone for the pitch wheel from it. A mediumNote of
    // 62 with a transposition of 2 stores 60.
    lastPitch = (float) (fields.mediumNote - readout.transposition);
    updateWheel (readout, style.wheelInUse);
}

void TunerPage::updateSilentReadouts (const TunerFields& fields, const ReadoutStyle& style)
{
    // The flag stays set here; enterIdle(), later in the same tick, clears it and turns the labels
    // grey if the view is not idle yet.
    if (inTuneColourShown)
        setNoteColour (normalColour);

    if (style.target)
        showTargetLevel (fields);
}

void TunerPage::updateInTuneColour (bool inTune, bool wheelInUse)
{
    // Colours change only on the transitions.
    if (inTune == inTuneColourShown)
        return;

    inTuneColourShown = inTune;
    setNoteColour (inTuneColourShown ? inTuneColour : normalColour);

    if (wheelInUse && ! wheelTouchActiveOrPending())
        optionView.getToneWheel().setAlpha (inTuneColourShown ? wheelAlphaInTune : wheelAlphaHeard);
}

// Only a stable pitch moves the face or the bar. With an unstable one the target still follows the
// level, while the bar stays where it was.
void TunerPage::updateVisualTuner (const TunerFields& fields, const TunerReadout& readout, const ReadoutStyle& style)
{
    if (readout.stable && style.target)
        moveTargetFace (fields, readout);
    else if (readout.stable && style.bar && context.shared().config.show_keyboard_tuner)
        moveTunerBar (fields, readout);
    else if (style.target)
        showTargetLevel (fields);
}

void TunerPage::moveTargetFace (const TunerFields& fields, const TunerReadout& readout)
{
    auto& targetView = optionView.getTargetView();
    // Progress may run past 1. The face gets it capped, while the burst below tests the raw value:
    // 1.2 gives a full smile and a burst, 1.05 only the smile.
    const float hold = juce::jmin (1.0f, readout.holdProgress);

    targetView.setTimbre (juce::jmax (0.0f, fields.timbre), readout.steadiness);
    targetView.noteNumber = readout.displayNote;
    targetView.inTuneProgress = hold;
    smiley.setSmileAmount (hold);
    smiley.setCents (readout.cents);
    targetView.setPitchOffset (readout.cents, fields.level);
    targetView.setSecondaryPitchOffset (readout.onsetCents, 0.0f, juce::jmax (0.0f, fields.timbre));

    // A note held long in tune earns a burst of smileys.
    if (readout.holdProgress >= 1.1f && context.shared().config.show_smile_surprise)
        particles.startBurst (getLocalArea (&optionView, targetView.getBounds()).toFloat().getCentre(),
                              (float) smiley.getWidth() * 0.5f - 5.0f);
}

void TunerPage::moveTunerBar (const TunerFields& fields, const TunerReadout& readout)
{
    auto& tunerBar = optionView.getTunerBar();
    tunerBar.setNote (readout.displayNote);
    tunerBar.setPitchOffset (readout.cents);
    tunerBar.setSecondaryPitchOffset (readout.onsetCents, 0.0f, juce::jmax (0.0f, fields.timbre));
    // Comes after the setters, so that the layout is made with the new note and offsets.
    tunerBar.updateLayout();
}

// Moves only timbre and level, with a steadiness of 0; note and pitch offset keep their last
// values.
void TunerPage::showTargetLevel (const TunerFields& fields)
{
    auto& targetView = optionView.getTargetView();
    targetView.setTimbre (juce::jmax (0.0f, fields.timbre), 0.0f);
    targetView.setLevel (fields.level);
}

// Compares with the view's own flag, so enterIdle() and leaveIdle() run on changes only. A switch
// to a view in the other state counts as a change too.
void TunerPage::followIdleState (bool heard)
{
    if (! heard)
    {
        if (! isShowingIdle())
            enterIdle();
    }
    else if (isShowingIdle())
    {
        leaveIdle();
    }
}

void TunerPage::returnWheelAfterTouch()
{
    // The wheel returns to the mask a while after the last touch.
    const double now = juce::Time::getMillisecondCounter() / 1000.0;

    // A lastTouchTime of 0 means nothing is waiting to return, a touchStartTime other than 0 that
    // a touch is still going on. With a last touch at 100.0 s the wheel goes back on the first
    // tick after 101.5 s.
    if (lastTouchTime > 0.0 && touchStartTime == 0.0 && now > lastTouchTime + wheelReturnSeconds)
    {
        optionView.getWheelMask().setAlpha (1.0f);
        optionView.getToneWheel().setAlpha (wheelAlphaWithoutTouch());

        for (auto* c : std::initializer_list<juce::Component*> { &optionView.getOctaveDownButton(), &optionView.getOctaveUpButton(),
                                                                 &optionView.getOctaveLabel() })
            c->setVisible (false);

        // Makes the return happen once per touch.
        lastTouchTime = 0.0;
    }
}
