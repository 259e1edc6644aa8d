// The analysis page's 50 ms read-outs of the live tuner, in the target and the bar style.
// Colours, alphas and visibility change only on transitions, so a steady note repaints
// nothing but the texts that move.

#include "pages/analysis/AnalysisPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/common/TunerReadout.h"

#include <cmath>

namespace
{
    constexpr int styleTarget = 1;
    constexpr float groupShowSeconds = 0.8f;
    // Compared with the uncapped hold progress: the ratio given to the target stops at 1, so a
    // burst needs a tenth more than a full hold.
    constexpr float burstHoldRatio = 1.1f;
    constexpr float wheelAlphaHeard = 0.7f, wheelAlphaInTune = 0.95f;

    // std::nearbyint rounds half to even in the default rounding mode.
    float nearest (float x) noexcept  { return std::nearbyint (x); }

    /** The nearest note of a mean, through the current temperament when one is in use. */
    float referenceNote (float mean, const ZVConfig& config, const TemperamentStore* store)
    {
        const float n = nearest (mean);

        // A missing store or a current index below 0 counts as no temperament, and the nearest
        // whole note is then the reference. Otherwise that note is tempered from key_note, or from
        // the store's default root when key_note is negative.
        if (! config.use_custom_temperament || store == nullptr || store->getCurrentIndex() < 0)
            return n;

        return store->getTemperedNote (n, config.key_note < 0.0f ? store->getDefaultRoot() : config.key_note);
    }

    /** A pitch class in 0 <= p < 12, also for notes below 0. */
    double pitchClass (double note) noexcept
    {
        // fmod keeps the sign of its first argument: -1 stays -1 and becomes 11 below, while 69
        // gives 9 directly.
        const double p = std::fmod (note, 12.0);
        return p < 0.0 ? p + 12.0 : p;
    }

    void setTextColours (std::initializer_list<juce::Label*> labels, juce::Colour colour)
    {
        for (auto* l : labels)
            l->setColour (juce::Label::textColourId, colour);
    }

    void setAllVisible (std::initializer_list<juce::Component*> components, bool visible)
    {
        for (auto* c : components)
            c->setVisible (visible);
    }
}

// What one tick takes from the live tuner, with the cents of the style's smoother.
struct AnalysisPage::ReadoutTick
{
    TunerFields fields;
    TunerReadout readout;
    float cents = 0.0f;           ///< of the style's smoother from its reference note
    // In the bar style measureBarCents() replaces the cents, both texts and inTune; the values
    // inside readout stay as computed.
    juce::String centsText, equalCentsText;
    bool inTune = false;
    float held = 0.0f;            ///< the hold ratio, at most 1
};

// Fills the tick, or returns false without touching it when there is no live tuner. Both update
// methods then stop at once, so the page keeps what it last showed.
bool AnalysisPage::readLiveTuner (ReadoutTick& tick)
{
    auto& state = context.shared();

    if (state.liveTuner == nullptr)
        return false;

    if (! listenersConnected)
        listenersConnected = connectChangeListeners();

    // One read of the tuner serves the whole tick, so texts, colours and views derive from the
    // same set of fields.
    tick.fields = TunerFields::read (*state.liveTuner);
    tick.readout = TunerReadout::compute (tick.fields, state.config, state.temperamentStore);
    tick.cents = tick.readout.cents;
    tick.centsText = tick.readout.centsText;
    tick.equalCentsText = tick.readout.equalCentsText;
    tick.inTune = tick.readout.inTune;
    tick.held = juce::jmin (1.0f, tick.readout.holdProgress);
    return true;
}

// Both times are 0 when no touch is under way and the last one has been cleared by
// revealWheelAfterTouch(). The colour and idle transitions ask this before changing the tone
// wheel's alpha, so they do not override what a touch has set.
bool AnalysisPage::isWheelUntouched() const noexcept
{
    return touchStartTime == 0.0 && lastTouchTime == 0.0;
}

void AnalysisPage::setReadoutNoteColour (juce::Colour colour)
{
    setTextColours ({ &centsOffsetLabel, &noteNameLabel, &sharpFlatLabel, &octaveNumLabel }, colour);
}

void AnalysisPage::showReadoutTexts (const ReadoutTick& tick, bool names, bool cents)
{
    const auto& r = tick.readout;

    if (names)
    {
        noteNameLabel.setText (r.noteName, juce::dontSendNotification);
        sharpFlatLabel.setText (r.accidental, juce::dontSendNotification);
        octaveNumLabel.setText (r.octave, juce::dontSendNotification);
    }

    hertzLabel.setText (r.hertzText, juce::dontSendNotification);

    if (cents)
    {
        centsOffsetLabel.setText (tick.centsText, juce::dontSendNotification);

        // Equal-tempered cents say something only beside tempered ones.
        equalCentsOffsetLabel.setText (context.config().use_custom_temperament ? tick.equalCentsText : juce::String(),
                                       juce::dontSendNotification);
    }
}

// Returns true just on a change, after recolouring the labels; inTuneShown is the memory. Passing
// false again while idle therefore leaves the no-pitch colour alone.
bool AnalysisPage::followInTuneColour (bool inTune)
{
    if (inTune == inTuneShown)
        return false;

    inTuneShown = inTune;
    setReadoutNoteColour (inTune ? inTuneColour : normalColour);
    return true;
}

void AnalysisPage::updateStatisticsBar (const ReadoutTick& tick, bool targetStyle)
{
    const auto& f = tick.fields;

    if (! context.config().show_percent_intune || f.sampleRate <= 0.0)
        return;

    // The rate has been checked to be above 0 before this division. 96000 samples at 48000 per
    // second make 2 seconds, which is over the 0.8 limit and is shown as a 2 padded to two places,
    // followed by the unit.
    const double seconds = f.groupSamples / f.sampleRate;

    if (seconds > groupShowSeconds)
    {
        pitchStatsBar.setRatios (f.groupInTune, f.groupNear, f.groupFar);
        pitchStatsBar.updateSegments();
        const auto count = juce::String::formatted ("%2d ", (int) std::nearbyint (seconds));
        totalDurationLabel.setText (count + (targetStyle ? juce::String ("s") : juce::translate ("sec")), juce::dontSendNotification);

        // The label's alpha doubles as the state: below 1 the bar was hidden or faded, and it is
        // brought up once. The segments are updated a second time because the percentages have
        // just been switched on.
        if (totalDurationLabel.getAlpha() < 1.0f)
        {
            pitchStatsBar.setAlpha (0.9f);
            totalDurationLabel.setAlpha (1.0f);
            tapStatsLabel.setAlpha (0.0f);
            pitchStatsBar.setShowPercentages (true);
            pitchStatsBar.updateSegments();
        }
    }
    else if (totalDurationLabel.getAlpha() > 0.0f)
    {
        // A new group that is still short clears the figures of the one before: duration and
        // percentages go and the tap label returns. With the duration's alpha at 0 this does not
        // run again on the next tick.
        pitchStatsBar.setAlpha (0.6f);
        totalDurationLabel.setAlpha (0.0f);
        tapStatsLabel.setAlpha (0.8f);
        pitchStatsBar.setShowPercentages (false);
        pitchStatsBar.updateSegments();
    }
}

void AnalysisPage::fadeStatisticsBar()
{
    if (totalDurationLabel.getAlpha() > 0.0f)
    {
        // Half alpha is neither 1 nor 0, so the next settled note meets one of the transitions in
        // updateStatisticsBar(): a long group restores the bar, a short one clears it. Until then
        // the last figures stay readable.
        totalDurationLabel.setAlpha (0.5f);
        pitchStatsBar.setAlpha (0.5f);
        tapStatsLabel.setAlpha (0.0f);
    }
}

void AnalysisPage::showLevelAndHousekeep (const ReadoutTick& tick)
{
    const auto& config = context.config();

    if (config.show_analysis_target_volume)
        tunerOptionView.getLevelLabel().setText (juce::String (tick.readout.levelDb) + juce::translate (" dB"),
                                                 juce::dontSendNotification);

    if (auto* bridge = context.controller())
        bridge->followDroneSequencerKey();

    // The status line's elapsed time advances while a recording runs.
    if (ActionBridge::isRecording())
        updateInfoText();

    if (config.show_time_streaks)
        updatePracticeCounters();
}

//==============================================================================
void AnalysisPage::showTargetLabels (bool names, bool cents)
{
    if (cents != centsOffsetLabel.isVisible())
        setAllVisible ({ &centsOffsetLabel, &equalCentsOffsetLabel, &centsStaticLabel }, cents);

    if (names != noteNameLabel.isVisible())
        setAllVisible ({ &noteNameLabel, &octaveNumLabel, &sharpFlatLabel }, names);
}

void AnalysisPage::showHeardTargetReadouts (const ReadoutTick& tick, bool names, bool cents, bool wheel)
{
    showReadoutTexts (tick, names, cents);

    if (names)
    {
        // Read back from the labels, so it must follow showReadoutTexts(). The three labels share
        // the joined name as their accessible title, so a screen reader gives the whole note
        // whichever one it lands on.
        const auto title = noteNameLabel.getText() + sharpFlatLabel.getText() + octaveNumLabel.getText();
        for (auto* l : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel })
            l->setTitle (title);
    }

    // followInTuneColour() has to stand first because it recolours the labels as a side effect:
    // behind the other tests, short-circuiting would stop the note colour from following while the
    // wheel is off or touched.
    if (followInTuneColour (tick.inTune) && wheel && isWheelUntouched())
        tunerOptionView.getToneWheel().setAlpha (inTuneShown ? wheelAlphaInTune : wheelAlphaHeard);
}

// Keeps level and timbre moving with a hold of 0, and leaves the note and its offset where they
// were, for a tick with no note or one not yet stable.
void AnalysisPage::showTargetLevel (const ReadoutTick& tick)
{
    auto& view = tunerOptionView.getTargetView();
    view.setTimbre (juce::jmax (0.0f, tick.fields.timbre), 0.0f);
    view.setLevel (tick.fields.level);
}

void AnalysisPage::moveTargetView (const ReadoutTick& tick)
{
    auto& view = tunerOptionView.getTargetView();
    const auto& f = tick.fields;

    view.setTimbre (juce::jmax (0.0f, f.timbre), tick.held);
    view.noteNumber = tick.readout.displayNote;
    view.inTuneProgress = tick.held;

    // The face is driven just while the view uses the page's own one; another face component is
    // left alone.
    if (view.faceComponent == &smiley)
    {
        // The face smiles only while the note is within the range.
        smiley.setSmileAmount (tick.held);
        smiley.setCents (tick.cents);
    }

    view.setPitchOffset (tick.cents, f.level);
    view.setSecondaryPitchOffset (tick.readout.onsetCents, 0.0f, juce::jmax (0.0f, f.timbre));

    // A note held long in tune earns a burst of smileys.
    if (tick.readout.holdProgress >= burstHoldRatio && context.config().show_smile_surprise)
        particles.startBurst (getLocalArea (&tunerOptionView, view.getBounds()).toFloat().getCentre(),
                              (float) smiley.getWidth() * 0.5f - 5.0f);
}

void AnalysisPage::turnToneWheel (const ReadoutTick& tick)
{
    const auto& state = context.shared();
    const auto* store = state.temperamentStore;
    const int shift = tick.readout.transposition;
    double x = tick.readout.modeNote;

    if (state.config.use_custom_temperament && store != nullptr && store->getCurrentIndex() >= 0)
    {
        // If the temperament puts note 69 at 68.9, r is 69 and x gains 0.1: a note played at 68.9
        // then stands at 69.0, on the whole semitone of the wheel rather than beside it.
        const double r = std::nearbyint (x);
        x += r - store->getTemperedNote ((float) r, (float) (wheelRootValue - shift));
    }

    // A twelfth of a turn per semitone. Turning the image repaints the whole wheel, so it follows
    // only moves of a degree (3 cents) or more: a held note's jitter would repaint it every tick.
    auto& image = tunerOptionView.getWheelMask();
    const float angle = juce::degreesToRadians ((float) (30.0 * pitchClass (x)));
    const auto current = image.getTransform();

    // The remainder takes the short way round. Between 0.1 and 359.7 degrees the plain difference
    // is 359.6, yet the turn is 0.4, which is under the limit and skipped.
    const float turned = std::remainder (std::atan2 (current.mat10, current.mat00) - angle, juce::MathConstants<float>::twoPi);

    if (! current.isIdentity() && std::abs (turned) < juce::degreesToRadians (1.0f))
        return;

    // A component's transform acts in its parent's space: it turns about its middle there.
    const auto centre = image.getBounds().toFloat().getCentre();
    // getBounds() leaves the component's transform out, so the centre does not wander as the mask
    // is turned again and again.
    image.setTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
}

void AnalysisPage::followTargetIdle (bool heard, bool wheel)
{
    auto& view = tunerOptionView.getTargetView();
    auto& toneWheel = tunerOptionView.getToneWheel();

    if (heard)
    {
        if (! view.idle)
            return;

        // followInTuneColour() ran earlier in this tick. If the note is in tune it has already
        // coloured the labels; if not, it saw no change and left them in the no-pitch colour,
        // which is replaced here.
        if (! inTuneShown)
            setReadoutNoteColour (normalColour);

        setTextColours ({ &hertzLabel, &equalCentsOffsetLabel }, normalColour);

        if (isWheelUntouched() && wheel)
            toneWheel.setAlpha (wheelAlphaHeard);

        view.setIdle (false);
    }
    else if (! view.idle)
    {
        setTextColours ({ &centsOffsetLabel, &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &hertzLabel, &equalCentsOffsetLabel },
                   noPitchColour);
        view.setIdle (true);
        view.repaint();
        fadeStatisticsBar();

        if (isWheelUntouched())
            toneWheel.setAlpha (0.0f);

        // The flag goes with the colour. Left true, a note coming back in tune would count as no
        // change and its labels would stay in the no-pitch colour.
        inTuneShown = false;
    }
}

void AnalysisPage::revealWheelAfterTouch()
{
    const double now = juce::Time::getMillisecondCounter() / 1000.0;

    // Needs the touch to have ended and wheelRevealSeconds to have passed since, so lastTouchTime
    // must be in seconds on this same counter. Clearing it below makes the block run once and lets
    // isWheelUntouched() be true again.
    if (lastTouchTime > 0.0 && touchStartTime == 0.0 && now > lastTouchTime + wheelRevealSeconds)
    {
        tunerOptionView.getWheelMask().setAlpha (1.0f);
        tunerOptionView.getToneWheel().setAlpha (0.0f);
        setAllVisible ({ &tunerOptionView.getOctaveDownButton(), &tunerOptionView.getOctaveUpButton(),
                      &tunerOptionView.getOctaveLabel() }, false);
        lastTouchTime = 0.0;
    }
}

void AnalysisPage::updateTargetReadouts()
{
    ReadoutTick tick;

    if (! readLiveTuner (tick))
        return;

    const auto& config = context.config();
    // The style is read again on each tick. In a style other than the target, wheel, centsShown
    // and nameShown are all false, and showTargetLabels() hides its texts.
    tunerStyle = currentTunerStyle();
    const bool target = tunerStyle == styleTarget;
    const bool wheel = target && config.show_tuner_wheel_new;
    const bool centsShown = target && config.show_cents_display;
    const bool nameShown = target && config.show_notename_display;
    // A heard note that is not yet stable already updates the texts and the in-tune colour; the
    // pitch offset and the statistics wait until it settles.
    const bool heard = tick.readout.present, settled = heard && tick.readout.stable;

    showTargetLabels (nameShown, centsShown);

    if (heard)
    {
        showHeardTargetReadouts (tick, nameShown, centsShown, wheel);
    }
    else
    {
        // If the last note was in tune this paints the normal colour, which followTargetIdle()
        // covers with the no-pitch one later in the same tick.
        followInTuneColour (false);
        showTargetLevel (tick);
    }

    if (settled)
    {
        if (target)
            moveTargetView (tick);

        updateStatisticsBar (tick, true);
    }
    else if (heard && target)
    {
        showTargetLevel (tick);
    }

    lastShownNote = (float) (tick.fields.mediumNote - tick.readout.transposition);

    if (wheel)
        turnToneWheel (tick);

    followTargetIdle (heard, wheel);
    revealWheelAfterTouch();
    showLevelAndHousekeep (tick);

    if (! wheel)
        tunerOptionView.getToneWheel().setAlpha (0.0f);
}

//==============================================================================
void AnalysisPage::showBarLabels()
{
    const auto& config = context.config();
    // The bar needs both cents settings on, while the target style asks for show_cents_display
    // alone.
    const bool cents = config.show_cents_display && config.show_keyboard_cents;

    if (cents && ! centsOffsetLabel.isVisible())
        centsOffsetLabel.setVisible (true);
    else if (! cents && centsOffsetLabel.isVisible())
        setAllVisible ({ &centsOffsetLabel, &equalCentsOffsetLabel, &centsStaticLabel }, false);

    // The bar style never shows the note labels again itself.
    if (! config.show_notename_display && noteNameLabel.isVisible())
        setAllVisible ({ &noteNameLabel, &octaveNumLabel, &sharpFlatLabel }, false);

    tunerOptionView.getTunerBar().showNoteLabels = config.show_notename_display;
}

void AnalysisPage::measureBarCents (ReadoutTick& tick)
{
    // The bar measures the medium smoother, or the slow one for a calmer needle, and judges it
    // with the current instrument mode's range as the target style does.
    const auto& config = context.config();
    // With a mean of 69.04 and a tempered reference of 68.95 the offset is 9 cents, while the
    // equal-tempered text says 4. Without a temperament both are 4.
    const float mean = (float) (config.use_slow_response ? tick.fields.slowNote : tick.fields.mediumNote);
    tick.cents = (mean - referenceNote (mean, config, context.shared().temperamentStore)) * 100.0f;
    tick.centsText = TunerReadout::formatCents (tick.cents, config.show_tenth_cent);
    tick.equalCentsText = TunerReadout::formatCents ((mean - nearest (mean)) * 100.0f, config.show_tenth_cent) + " cET";
    // The comparison is strict, so an offset equal to the threshold is out of tune. Silence counts
    // as out of tune too, whatever the smoother still holds.
    tick.inTune = tick.readout.present && std::abs (tick.cents) < tick.readout.inTuneThreshold;
}

void AnalysisPage::moveTunerBar (const ReadoutTick& tick)
{
    auto& bar = tunerOptionView.getTunerBar();
    bar.setNote (tick.readout.displayNote);
    bar.setPitchOffset (tick.cents);
    bar.setSecondaryPitchOffset (tick.readout.onsetCents, 0.0f, juce::jmax (0.0f, tick.fields.timbre));
    bar.updateLayout();
}

// The bar's idle flag limits the recolouring to the tick on which sound starts or stops. Unlike
// the target style this includes centsStaticLabel and leaves the tone wheel alone.
void AnalysisPage::followBarIdle (bool heard)
{
    auto& bar = tunerOptionView.getTunerBar();

    if (heard)
    {
        if (! bar.idle)
            return;

        if (! inTuneShown)
            setReadoutNoteColour (normalColour);

        setTextColours ({ &centsStaticLabel, &hertzLabel, &equalCentsOffsetLabel }, normalColour);
        bar.setIdle (false);
    }
    else if (! bar.idle)
    {
        setTextColours ({ &centsOffsetLabel, &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsStaticLabel, &hertzLabel,
                     &equalCentsOffsetLabel }, noPitchColour);
        bar.setIdle (true);
        bar.updateLayout();
        inTuneShown = false;
        fadeStatisticsBar();
    }
}

void AnalysisPage::updateBarReadouts()
{
    ReadoutTick tick;

    if (! readLiveTuner (tick))
        return;

    const auto& config = context.config();
    const bool cents = config.show_cents_display && config.show_keyboard_cents;
    const bool heard = tick.readout.present, settled = heard && tick.readout.stable;

    // Has to come before the texts, the colour and the bar, which read the cents it overwrites;
    // run later, they would show the values taken from the common read-out.
    measureBarCents (tick);
    showBarLabels();

    if (heard)
        showReadoutTexts (tick, config.show_notename_display, cents);

    // Called in silence as well: inTune is false then, so the in-tune colour is dropped before
    // followBarIdle() sets the no-pitch one.
    followInTuneColour (tick.inTune);

    if (settled)
    {
        // Switching the keyboard tuner off stops the bar from being moved, but the statistics go
        // on counting settled notes.
        if (config.show_keyboard_tuner)
            moveTunerBar (tick);

        updateStatisticsBar (tick, false);
    }

    followBarIdle (heard);
    showLevelAndHousekeep (tick);
}
