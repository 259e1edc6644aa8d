// The reference frequency, the bend range and the pitch-settings notifications.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/synth/SynthEngine.h"

#include <cmath>

// Gives both tuners and the synth one common reference, so that what is heard and what is measured
// agree. The correction stays 1.0 unless the lock and the custom temperament are both on and a
// temperament is selected.
void ActionBridge::applyReferenceFrequency()
{
    const auto& config = appState.config;
    double correction = 1.0;

    // Locked to the reference, the tempered A4 sounds and reads exactly at reference_freq.
    if (const auto* store = appState.temperamentStore;
        store != nullptr && config.lock_temperament_to_aref && config.use_custom_temperament
        && store->getCurrentIndex() >= 0)
    {
        // A negative key_note means that no key is chosen, and the store's default root is used.
        const float root = config.key_note < 0.0f ? store->getDefaultRoot() : config.key_note;
        const auto index = store->getCurrentIndex();
        const auto* temperament = store->isUserSelected() ? store->getUserTemperament (index)
                                                          : store->getBuiltInTemperament (index);
        const double a4 = temperament != nullptr ? (double) temperament->getTemperedNote (69.0f, root) : 69.0;
        // If the temperament puts A4 at 69.1, the factor is 2^(-0.1/12), about 0.9942. A reference
        // of 440 Hz is then passed on as about 437.5 Hz, and the tempered A4 lands on 440 again.
        correction = std::pow (2.0, (69.0 - a4) / 12.0);
    }

    referenceCorrection = correction;
    const double reference = config.reference_freq * correction;

    for (auto* tuner : { appState.liveTuner, appState.outputTuner })
        if (tuner != nullptr)
            tuner->referenceFrequency = reference;

    if (appState.synthEngine != nullptr)
        appState.synthEngine->setReferenceFrequency (reference);
}

void ActionBridge::setMidiBendRange (float semitones)
{
    const auto limit = (float) ZVTPrefs::maxBendRange;
    // Finiteness is tested before the limits, so NaN or infinity becomes 12 semitones instead of
    // passing through the clamp.
    semitones = std::isfinite (semitones) ? juce::jlimit (-limit, limit, semitones) : 12.0f;
    appState.midiBendRange = semitones;
    // The preference holds whole semitones: 2.5 is stored as 2, while the synth and midiBendRange
    // keep 2.5.
    appState.prefs.midi_bendrange = (int) semitones;

    if (appState.synthEngine != nullptr)
        appState.synthEngine->setPitchBendRange (semitones);
}

// Serves two broadcasters: the transport, whose changes go to the playback code, and the pitch
// settings. Other sources are ignored.
void ActionBridge::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* transport = appState.transportSource; transport != nullptr && source == transport)
    {
        handleTransportChange (*transport);
        return;
    }

    if (source != &appState.pitchSettingsBroadcaster)
        return;

    const auto& config = appState.config;

    for (auto* tuner : { appState.liveTuner, appState.outputTuner })
    {
        if (tuner != nullptr)
        {
            tuner->useCustomTemperament = config.use_custom_temperament;
            tuner->keyNote = config.key_note;
        }
    }

    // The opposite direction to followDroneSequencerKey: with the flags equal again, that method
    // finds no temperament difference to copy back.
    if (appState.droneSequencer != nullptr)
        appState.droneSequencer->use_temperament = config.use_custom_temperament;

    applyReferenceFrequency();
    updateStatsStampSettings();
}
