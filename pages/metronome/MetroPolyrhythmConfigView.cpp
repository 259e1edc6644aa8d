// The polyrhythm page's construction, its controls and its refresh from the settings.

#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "pages/metronome/MetronomeConfigView.h"

namespace
{
void setImageOf (juce::DrawableButton& b, const juce::Image& image)
{
    // The button takes its own copy of the drawable, so a local one will do. An invalid image
    // clears the picture.
    juce::DrawableImage d;
    d.setImage (image);
    b.setImages (image.isValid() ? &d : nullptr);
}


/** A refresh puts the knob at its place at once: only the user's toggle slides it. */
void setSwitch (SwitchButton& s, bool on)
{
    // A switch already in the right state is left alone, so a refresh that follows the user's
    // toggle does not cut its slide short.
    if (s.getToggleState() == on)
        return;
    s.setToggleState (on, juce::dontSendNotification);
    s.resized();
}
} // namespace

// The meter's own code wins. Without one the note base picks a substitute: 8 gives 301, and 4 or
// an unlisted value gives 203. The beat sliders also use it as the base for deriving a new meter
// code.
int MetroPolyrhythmConfigView::beatUnitPictureCode (const ZVConfig& c)
{
    if (c.metro_meter_code != 0)
        return c.metro_meter_code;
    switch (c.met_note_base)
    {
        case 2:  return 103;
        case 8:  return 301;
        case 16: return 504;
        default: return 203;
    }
}

//==============================================================================
MetroPolyrhythmConfigView::Separator::Separator()
{
    rectangle.setFill (juce::Colour (0xff1a1a1a));
    rectangle.setStrokeThickness (0.0f);
    // Neither the line nor the separator takes clicks, so they reach whatever lies beneath.
    rectangle.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (rectangle);
    setInterceptsMouseClicks (false, false);
}

void MetroPolyrhythmConfigView::Separator::resized()
{
    const auto r = getLocalBounds().toFloat();
    // An unchanged rectangle is not set again, which spares needless updates on repeated layouts.
    if (rectangle.getRectangle() != juce::Parallelogram<float> (r))
        rectangle.setRectangle (r);
}

//==============================================================================
MetroPolyrhythmConfigView::MetroPolyrhythmConfigView (ViewContext c) : context (c)
{
    // The children must exist before setSize and updateFromSettings below, which lay them out and
    // fill them.
    buildChildren();

    // What the device still has to play before a published position is heard.
    outputLatencySeconds = [this]
    {
        // A missing bridge, manager or device, or a rate of zero, ends in 0.0. A buffer of 512
        // samples plus a latency of 480 at 48000 Hz gives 992 / 48000, about 0.021 seconds.
        if (auto* b = bridge())
            if (auto* manager = b->getAudioDeviceManager())
                if (auto* device = manager->getCurrentAudioDevice())
                    if (const double rate = device->getCurrentSampleRate(); rate > 0.0)
                        return (device->getCurrentBufferSizeSamples() + device->getOutputLatencyInSamples()) / rate;
        return 0.0;
    };

    auto* state = &context.shared();
    state->suspendedBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);

    setSize (320, 400);
    updateFromSettings();
}

MetroPolyrhythmConfigView::~MetroPolyrhythmConfigView()
{
    // The timer and the broadcasters are cut off first, so no callback can reach the view while
    // its parts are being taken down.
    stopTimer (highlightTimerId);
    auto* state = &context.shared();
    state->suspendedBroadcaster.removeChangeListener (this);
    state->metronomeStateBroadcaster.removeChangeListener (this);

    soundCallOut = nullptr;
    soundView = nullptr;
    meterCallOut = nullptr;
    subdivCallOut = nullptr;
    // The view leaves the chooser's listener list before it drops the chooser.
    if (meterChooser != nullptr)
        meterChooser->removeListener (this);
    meterChooser = nullptr;
    subdivList.setModel (nullptr);

    // JUCE expects no component to be using a look-and-feel when that object is destroyed, so the
    // children give theirs up here.
    for (auto* c : content.getChildren())
        c->setLookAndFeel (nullptr);
    // The viewport lets go of the content while both still exist.
    viewport.setViewedComponent (nullptr, false);
    removeMouseListener (&touchOverlay);
}

//==============================================================================
void MetroPolyrhythmConfigView::reapplyToMetronome()
{
    auto* b = bridge();
    if (b == nullptr)
        return;
    // With auto-advance on, the presets are what the metronome plays, so they are all loaded
    // again; otherwise the main settings suffice.
    if (settings().presetAutoAdvance)
        b->reloadAllPresetsIntoMetronome();
    else
        b->applyMainMetronomeSettings();
}

// The common last step of the edits here: a handler writes the settings, then calls this. The
// metronome is updated before the refresh because the refresh reads back from it, for example the
// names of the click sounds. Without a bridge the settings still change and the page still
// refreshes.
void MetroPolyrhythmConfigView::polyrhythmSettingsChanged (bool refresh)
{
    reapplyToMetronome();
    if (refresh)
        updateFromSettings();
    if (auto* b = bridge())
        b->notifyMetronomeStateChanged();
    if (onSettingsApplied)
        onSettingsApplied();
}

void MetroPolyrhythmConfigView::toggleMetronome()
{
    auto* b = bridge();
    if (b == nullptr)
        return;
    b->setMetronomeRunning (! b->isMetronomeRunning());
    // The first refresh shows the new running state at once; the second picks up whatever changed
    // during the notification.
    updateFromSettings();
    b->notifyMetronomeStateChanged();
    updateFromSettings();
}

void MetroPolyrhythmConfigView::setMeterPolyEnabled (bool on)
{
    settings().polybeat_enabled = on;
    polyrhythmSettingsChanged (true);
    // The layout runs after the refresh, which has just shown or hidden the meter controls, and
    // the host hears of it last, when the new layout stands.
    resized();
    if (onContentChanged)
        onContentChanged();
}

void MetroPolyrhythmConfigView::setSubdivPolyEnabled (bool on)
{
    // Takes the same steps in the same order as setMeterPolyEnabled, for the subdivision controls.
    settings().polysubdiv_enabled = on;
    polyrhythmSettingsChanged (true);
    resized();
    if (onContentChanged)
        onContentChanged();
}

void MetroPolyrhythmConfigView::setMeterByCount (bool byCount)
{
    // Counting shows the two beat sliders, the other mode the two meter buttons; both need the
    // meter polyrhythm to be on.
    settings().polymeter_by_count = byCount;
    polyrhythmSettingsChanged (true);
    resized();
    if (onContentChanged)
        onContentChanged();
}

void MetroPolyrhythmConfigView::beatsAChanged()
{
    auto& c = settings();
    const int beats = juce::jmax (1, (int) beatsASlider.getValue());
    // The present meter serves as the base for the new count, or the substitute code if there is
    // none. With note base 8 and no meter, 5 beats are looked up from 301. A result below 1 means
    // that no meter fits, and the 5 is then kept as a bare count with met_use_beats_only set.
    const int code = QuorAudio::RhythmVocabulary::meterCodeWithBeatCount (beats, c.metro_meter_code != 0 ? c.metro_meter_code : beatUnitPictureCode (c));
    c.metro_meter_code = code;
    if (code < 1)
    {
        c.met_top_count = beats;
        c.met_use_beats_only = true;
    }
    else
        c.met_use_beats_only = false;
    polyrhythmSettingsChanged (true);
    resized();
}

void MetroPolyrhythmConfigView::beatsBChanged()
{
    auto& c = settings();
    const int beats = juce::jmax (1, (int) beatsBSlider.getValue());
    c.polybeats_per_bar = beats;
    // The second meter is derived from the main meter's code, not from its own previous one. The
    // count is stored beside it in any case.
    c.polymetercode = QuorAudio::RhythmVocabulary::meterCodeWithBeatCount (beats, c.metro_meter_code != 0 ? c.metro_meter_code : beatUnitPictureCode (c));
    polyrhythmSettingsChanged (true);
    resized();
}

void MetroPolyrhythmConfigView::mixModePressed (bool subdivision, int mode)
{
    auto& c = settings();
    auto& stored = subdivision ? c.polysubdiv_mix_mode : c.polybeat_mix_mode;
    // Pressing the active mode releases it: with 1 stored, pressing 1 gives -1, the free balance,
    // while pressing 0 switches straight to 0.
    stored = stored == mode ? -1 : mode;
    polyrhythmSettingsChanged (true);
}

void MetroPolyrhythmConfigView::bothPressed (bool subdivision)
{
    const auto now = juce::Time::getMillisecondCounter();
    // Zero means that no first click is waiting. The unsigned difference stays right when the
    // millisecond counter wraps: a click at 4294967290 and one at 5 are 11 ms apart.
    if (lastBothClickMs != 0 && now - lastBothClickMs < (juce::uint32) doubleClickMs)
    {
        // A double click puts the balance back in the middle, where both play at full level.
        if (auto* b = bridge())
            subdivision ? b->setPolySubdivisionMix (0.5f) : b->setPolyBeatMix (0.5f);
        else
            (subdivision ? settings().polysubdiv_mix : settings().polybeat_mix) = 0.5f;
        updateFromSettings();
        // Forgetting the click makes a third one start a new pair instead of counting as another
        // double click.
        lastBothClickMs = 0;
        return;
    }

    (subdivision ? settings().polysubdiv_mix_mode : settings().polybeat_mix_mode) = -1;
    polyrhythmSettingsChanged (true);
    lastBothClickMs = now;
}

void MetroPolyrhythmConfigView::mixSliderMoved (bool subdivision)
{
    auto& c = settings();
    // In a fixed mode the slider shows 0 or 1 in place of the stored balance, so its value must
    // not be written over that balance.
    if ((subdivision ? c.polysubdiv_mix_mode : c.polybeat_mix_mode) != -1)
        return;
    const auto value = (float) (subdivision ? subdivMixSlider : meterMixSlider).getValue();
    if (auto* b = bridge())
        subdivision ? b->setPolySubdivisionMix (value) : b->setPolyBeatMix (value);
    else
        (subdivision ? c.polysubdiv_mix : c.polybeat_mix) = juce::jlimit (0.0f, 1.0f, value);
}

void MetroPolyrhythmConfigView::soundPressed (bool polySound, bool subdivisionSection)
{
    // A second press on a sound button while the options show closes them.
    if (soundCallOut != nullptr && soundCallOut->isVisible())
        soundCallOut->dismiss();
    else
        showSoundOptions (polySound, subdivisionSection);
}

//==============================================================================
juce::String MetroPolyrhythmConfigView::soundName (bool poly) const
{
    const auto& group = settings().getCurrentMetronomePresetGroup();
    // A random sound has no fixed name, so this test comes before the lookup. Sample set 1 is the
    // poly sound and 0 the main one; with no metronome or no set the name is empty.
    if (poly ? group.poly_random_sound : group.random_sound)
        return TRANS ("Random");
    if (auto* metronome = context.metronome())
        if (const auto* set = metronome->getClickSampleSet (poly ? 1 : 0))
            return juce::String (set->info.name);
    return {};
}

void MetroPolyrhythmConfigView::refreshMix (bool subdivision)
{
    const auto& c = settings();
    const int mode = subdivision ? c.polysubdiv_mix_mode : c.polybeat_mix_mode;
    auto& slider = subdivision ? subdivMixSlider : meterMixSlider;
    auto* buttons = subdivision ? subdivMix : meterMix;
    // Modes 0 and 1 pin the slider to an end without touching the stored mix. A balance of 0.3
    // shows as 1.0 in mode 1 and returns to 0.3 when the mode goes back to -1.
    slider.setValue (mode == 0 ? 0.0 : (mode == 1 ? 1.0 : (double) (subdivision ? c.polysubdiv_mix : c.polybeat_mix)),
                     juce::dontSendNotification);
    slider.setEnabled (mode == -1);
    slider.setAlpha (mode == -1 ? 1.0f : 0.5f);
    buttons[0].setToggleState (mode == 0, juce::dontSendNotification);
    buttons[1].setToggleState (mode == 1, juce::dontSendNotification);
    buttons[2].setToggleState (mode == -1, juce::dontSendNotification);
}

// Copies the settings into the controls, never the other way. Values are set without notification,
// so a refresh does not set off the handlers that would call it again. Without a vocabulary the
// pictures and meter names stay as they were.
void MetroPolyrhythmConfigView::updateFromSettings()
{
    auto& c = settings();
    auto* vocabulary = context.rhythmVocabulary();

    if (vocabulary != nullptr)
        setImageOf (beatUnitButton, vocabulary->createMeterUnitImageScaled (beatUnitPictureCode (c), c.metro_beat_scale));

    // P shows the meter section's controls, within it C chooses between beat sliders and meter
    // buttons, and S shows the subdivision controls. P on with C off gives the meter buttons and
    // hides both sliders and the ratio label.
    const bool P = c.polybeat_enabled, C = c.polymeter_by_count, S = c.polysubdiv_enabled;
    setSwitch (meterPolySwitch, P);
    countButton.setToggleState (C, juce::dontSendNotification);
    meterModeButton.setToggleState (! C, juce::dontSendNotification);

    beatsASlider.setValue (c.metro_meter, juce::dontSendNotification);
    beatsBSlider.setValue (c.polybeats_per_bar, juce::dontSendNotification);

    refreshMix (false);
    meterSoundA.setButtonText (soundName (false));
    meterSoundB.setButtonText (soundName (true));

    configureBeatGrid (beatGridA, false);
    configureBeatGrid (beatGridB, true);

    countButton.setVisible (P);
    meterModeButton.setVisible (P);
    for (juce::Component* x : { (juce::Component*) &beatsASlider, (juce::Component*) &beatsBSlider, (juce::Component*) &ratioLabel })
        x->setVisible (P && C);
    meterAButton.setVisible (P && ! C);
    meterBButton.setVisible (P && ! C);
    for (juce::Component* x : { (juce::Component*) &meterMixSlider, (juce::Component*) &meterMix[0], (juce::Component*) &meterMix[1],
                                (juce::Component*) &meterMix[2], (juce::Component*) &meterSoundA, (juce::Component*) &meterSoundB,
                                (juce::Component*) &beatGridA, (juce::Component*) &beatGridB,
                                (juce::Component*) &gridCaptionA, (juce::Component*) &gridCaptionB })
        x->setVisible (P);

    if (P && vocabulary != nullptr)
    {
        meterAButton.setButtonText (vocabulary->getMeterCodeName (c.metro_meter_code));
        meterBButton.setButtonText (vocabulary->getMeterCodeName (c.polymetercode));
    }

    setSwitch (subdivPolySwitch, S);
    refreshMix (true);
    subdivSoundA.setButtonText (soundName (false));
    subdivSoundB.setButtonText (soundName (true));

    if (vocabulary != nullptr)
    {
        setImageOf (subdivAButton, vocabulary->createSubdivisionImage (c.metro_subdiv_code));
        setImageOf (subdivBButton, vocabulary->createSubdivisionImage (c.polysubdiv_code));
    }
    for (juce::Component* x : { (juce::Component*) &subdivAButton, (juce::Component*) &subdivBButton, (juce::Component*) &subdivMixSlider,
                                (juce::Component*) &subdivMix[0], (juce::Component*) &subdivMix[1], (juce::Component*) &subdivMix[2],
                                (juce::Component*) &subdivSoundA, (juce::Component*) &subdivSoundB })
        x->setVisible (S);

    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();
    metroToggleButton.setToggleState (running, juce::dontSendNotification);
    // The highlights need both a running metronome and the meter polyrhythm. A timer already at
    // work is not started again, so frequent refreshes do not disturb it.
    if (running && P && ! isTimerRunning (highlightTimerId))
        startHighlightTimer();
    else if (isTimerRunning (highlightTimerId) && (! running || ! P))
        clearBeatHighlights();

    repaint();
}

//==============================================================================
void MetroPolyrhythmConfigView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = &context.shared();
    // Suspending, or any suspension change while the page is hidden, only clears the highlights.
    // On resuming in view the full refresh runs and starts them again if they are due.
    if (source == &state->suspendedBroadcaster && (state->suspended || ! isVisible()))
    {
        clearBeatHighlights();
        return;
    }
    updateFromSettings();
}

void MetroPolyrhythmConfigView::visibilityChanged()
{
    // Only hiding is handled here; starting the highlights is left to updateFromSettings.
    if (! isVisible())
        clearBeatHighlights();
}
