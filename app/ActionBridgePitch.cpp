// The pitch reference, temperament and instrument settings pushed from the configuration
// into the engines.

#include "app/ActionBridge.h"

#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "audio/sound/synth/SynthEngine.h"

#include <cmath>

namespace
{
    // A null tuner is skipped, so callers can pass the live and output tuners unchecked.
    void setTunerTemperament (QuorAudio::AudioTuner* tuner, bool useCustom, float key)
    {
        if (tuner == nullptr)
            return;
        tuner->useCustomTemperament = useCustom;
        tuner->keyNote = key;
    }
}

// The new value goes into the configuration first, because applyReferenceFrequency takes no
// argument and reads it from there. The broadcast comes last: JUCE delivers it later on the
// message thread, and listeners then find the finished state.
void ActionBridge::setReferenceFrequency (double hz)
{
    appState.config.reference_freq = hz;
    applyReferenceFrequency();
    appState.pitchSettingsBroadcaster.sendChangeMessage();
}

// The flag has to be stored before applyReferenceFrequency runs, since the lock to the reference
// applies only while a custom temperament is in use. The tuners are set here directly instead of
// waiting for the asynchronous broadcast.
void ActionBridge::setUseCustomTemperament (bool on)
{
    auto& config = appState.config;
    config.use_custom_temperament = on;
    setTunerTemperament (appState.liveTuner, on, config.key_note);
    setTunerTemperament (appState.outputTuner, on, config.key_note);
    applyReferenceFrequency();
    appState.pitchSettingsBroadcaster.sendChangeMessage();
}

// Copies key, sharp, minor and temperament flag from the drone sequencer into the configuration
// and both tuners. It acts only with automatic transposition on and the metronome running;
// otherwise the user's own key stays.
void ActionBridge::followDroneSequencerKey()
{
    auto* drones = appState.droneSequencer;
    auto* metronome = appState.metronome;
    auto& config = appState.config;

    if (drones == nullptr || metronome == nullptr || ! config.droneAutoTranspose || ! metronome->running)
        return;

    // Only the pitch class is kept, so a drone key of 14 becomes 2.
    const int key = drones->key % 12;
    const bool sharp = drones->sharp, minor = drones->minor, useTemperament = drones->use_temperament;

    // Nothing is applied or broadcast while the key is unchanged, so repeated calls cost little
    // and listeners are not flooded.
    if ((int) config.key_note == key && config.key_note == (float) key && config.key_note_sharp == sharp
        && config.key_note_minor == minor && config.use_custom_temperament == useTemperament)
        return;

    config.key_note = (float) key;
    config.key_note_sharp = sharp;
    config.key_note_minor = minor;
    config.use_custom_temperament = useTemperament;
    setTunerTemperament (appState.liveTuner, useTemperament, config.key_note);
    setTunerTemperament (appState.outputTuner, useTemperament, config.key_note);
    applyReferenceFrequency();
    appState.pitchSettingsBroadcaster.sendChangeMessage();
}

// Sets the live tuner alone, the output tuner keeps its settings. Mode 0 is wind, 1 string and 2
// voice. Any other mode updates no smoothing value but takes the wind limits and smoother 1.
void ActionBridge::applyTunerInstrumentMode (int mode, int dampIndex, int skillIndex)
{
    auto* tuner = appState.liveTuner;
    if (tuner == nullptr)
        return;

    // The group played so far ends under the mode it was played in, before the tuner changes.
    updateStatsStampSettings();

    // Indices from the settings file are bounded here: the tables hold 4 skill and 3 damping levels.
    auto& config = appState.config;
    const auto skill = (size_t) ZVConfig::clampSkillLevel (skillIndex);
    const auto damp = (size_t) ZVConfig::clampDampingLevel (dampIndex);

    tuner->steadyPitchLimitCents = config.steadyPitchLimitCents[skill];
    tuner->steadyTargetSeconds = config.steadyTargetSeconds[skill];
    tuner->steadyDelaySeconds = config.steadyDelaySeconds[skill];
    tuner->steadyToneLimit = config.steadyToneLimit[skill];

    // Only the chosen family's smoothing is written; the values of the other two stay as last set.
    if (mode == 0)
        tuner->windSmoothing = config.windDamping[damp];
    else if (mode == 1)
        tuner->stringSmoothing = config.stringDamping[damp];
    else if (mode == 2)
        tuner->voiceSmoothing = config.voiceDamping[damp];

    tuner->instrumentMode = mode;
    // The smoother's number differs from the mode's: mode 0 uses smoother 1, mode 1 uses 2 and
    // mode 2 uses 0.
    tuner->activeSmoother = mode == 2 ? 0 : mode == 1 ? 2 : 1;

    const auto& first  = mode == 1 ? config.stringInTuneLimits    : mode == 2 ? config.voiceInTuneLimits    : config.windInTuneLimits;
    const auto& second = mode == 1 ? config.stringOutOfTuneLimits : mode == 2 ? config.voiceOutOfTuneLimits : config.windOutOfTuneLimits;
    // The tables hold hundredths of the tuner's unit: an entry of 20 becomes 0.2.
    tuner->inTuneLimit = first[skill] / 100.0f;
    tuner->outOfTuneLimit = second[skill] / 100.0f;
}

void ActionBridge::applyReverbSettings()
{
    auto* synth = appState.synthEngine;
    if (synth == nullptr)
        return;

    const auto& config = appState.config;
    juce::Reverb::Parameters p;
    p.roomSize = config.reverbParams.room_size;
    p.damping = config.reverbParams.damping;
    // The send is halved to sit beside the fixed dry level of 0.5: a reverb_send of 0.6 gives a
    // wet level of 0.3.
    p.wetLevel = config.reverb_send * 0.5f;
    p.dryLevel = 0.5f;
    p.width = config.reverbParams.width;
    p.freezeMode = 0.0f;
    synth->setReverbParameters (p);
    synth->setReverbEnabled (config.reverbParams.active);
}

// Maps a pan to a MIDI controller value from 0 to 127: 0.5 gives 64, and 1.0 gives 128, which is
// cut to 127.
int ActionBridge::panToController (float pan)
{
    // Written as a negated comparison so that NaN, like zero and negative pans, ends up as 0 and
    // never reaches the integer cast.
    if (! (pan > 0.0f))
        return 0;
    return juce::jmin (127, (int) std::nearbyint (pan * 128.0f));   // halves to the even neighbour
}

void ActionBridge::setInstrumentPan (float pan)
{
    // Stored even without a synth, as loadInstrument sends the configured pan again once it has
    // handed the instrument over.
    appState.config.instrument_pan = pan;

    if (auto* synth = appState.synthEngine)
    {
        // Controller 10 is the standard MIDI pan, sent on channel 1.
        auto message = juce::MidiMessage::controllerEvent (1, 10, panToController (pan));
        // JUCE's MIDI collector places messages by a time stamp in seconds on the millisecond
        // counter's clock, hence the factor of 0.001.
        message.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
        synth->midiCollector.addMessageToQueue (message);
    }
}

float ActionBridge::getInstrumentPan() const
{
    return appState.config.instrument_pan;
}

void ActionBridge::setMasterVolumeDb (float dB)
{
    // Kept before the synth is looked up, so a level set while there is none is applied by the
    // next loadInstrument.
    appState.masterVolumeDb = dB;

    auto* synth = appState.synthEngine;
    if (synth == nullptr)
        return;

    // Levels of -100 dB and below count as silence; above that -20 dB gives a gain of 0.1. The
    // gain computed here serves only to skip a call that would change nothing, as the synth is
    // given the decibels.
    const float gain = dB > -100.0f ? std::pow (10.0f, dB * 0.05f) : 0.0f;
    if (gain != synth->getTargetGain())
        synth->setMasterGainDb (dB);
}

//==============================================================================
float ActionBridge::keptScaleRoot (float oldRoot, float newRoot)
{
    // The old key's pitch class nearest to the new patch's own root (-6 to +6 semitones).
    float d = std::fmod (oldRoot - newRoot, 12.0f);
    // std::fmod keeps the sign of its first operand, so d lies between -12 and 12 and one
    // correction is enough. An old root of 2 and a new root of 11 give -9, then 3, and the result
    // is 14: the old pitch class, close to the new root.
    if (d > 6.0f)
        d -= 12.0f;
    if (d < -6.0f)
        d += 12.0f;
    return newRoot + d;
}

// An empty name asks for the stored default patch; any other name is looked up among the
// instrument patches. Whatever the outcome, the synth is given something to load, and reverb,
// volume and pan are applied again afterwards.
void ActionBridge::loadInstrument (const juce::String& patchName)
{
    auto* patches = appState.patchConfigManager;
    auto* current = appState.currentPatch;
    auto& config = appState.config;
    juce::String name = patchName;
    bool found = false;

    if (name.isEmpty())
    {
        QuorAudio::PatchConfig loaded { std::string() };
        if (patches != nullptr && patches->loadDefaultPatch (loaded) && ! loaded.name.empty())
        {
            if (current != nullptr)
                *current = loaded;
            name = juce::String (loaded.name);
            found = true;
        }
        else
        {
            // Without a usable default patch this name goes through the lookup below like one the
            // user chose.
            name = "Clarinet Full Range";
        }
    }

    if (! found && patches != nullptr)
    {
        const auto entry = patches->instrumentPatches.find (name.toStdString());

        if (entry != patches->instrumentPatches.end() && current != nullptr)
        {
            // Root and scale are read before the assignment below overwrites the whole patch.
            const float oldRoot = current->root_note[0];
            const auto oldScale = current->scale_id[0];
            *current = entry->second;

            if (appState.prefs.keep_current_scale)
            {
                current->root_note[0] = keptScaleRoot (oldRoot, current->root_note[0]);
                current->scale_id[0] = oldScale;
            }

            name = juce::String (current->name);
            found = true;

            // The default patch loaded above does not come through here, so it leaves the
            // transposition and the kept scale alone.
            if (config.auto_transpose && config.tone_play_type != 1)
                config.transpose_note = (int) current->transpose;
        }
    }

    if (auto* synth = appState.synthEngine)
    {
        if (current != nullptr)
            synth->setDefaultEnvelope (current->attack_time, current->release_time);
        // A patch names its sample set; a name that is no patch is tried as a set itself.
        const bool namesSet = found && current != nullptr && ! current->sampleset_name.empty();
        (void) synth->loadInstrument (namesSet ? juce::String::fromUTF8 (current->sampleset_name.c_str()) : name, true, false);
        applyReverbSettings();
    }

    setMasterVolumeDb (appState.masterVolumeDb);
    setInstrumentPan (config.instrument_pan);
    // With a patch found or loaded, the pages follow once the load settles (synthInstrumentLoaded
    // serves instrumentLoaded).
    juce::ignoreUnused (found);
}

void ActionBridge::loadDefaultInstrument()
{
    // The empty name selects the default patch. loadInstrument does not write config.patchname, so
    // it is taken from the current patch afterwards.
    loadInstrument ({});
    if (appState.currentPatch != nullptr)
        appState.config.patchname = appState.currentPatch->name;
    updateStatsStampSettings();
}
