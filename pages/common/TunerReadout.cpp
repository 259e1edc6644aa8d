/*
 * Turns one snapshot of the tuner into the numbers and texts of the page. read copies the live
 * fields, and compute then works from that copy, the configuration and the temperament store
 * alone, without touching the tuner. Pitches are fractional MIDI note numbers. Cents are measured
 * at sounding pitch against the tempered target, while the note name comes from the transposed
 * pitch. The instrument mode picks the smoother and limits for the cents, but the name and the
 * frequency come from the medium smoother in every mode.
 */
#include "pages/common/TunerReadout.h"

#include "app/ZVConfig.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

TunerFields TunerFields::read (const QuorAudio::AudioTuner& tuner)
{
    TunerFields f;
    f.slowNote = tuner.voiceNote;
    f.fastNote = tuner.stringNote;
    f.mediumNote = tuner.windNote;
    f.onsetNote = tuner.attackPitchNote;
    f.timbre = tuner.brightness;
    f.clarity = tuner.clarity;
    f.level = tuner.level;
    f.harmonicCount = tuner.getHarmonicCount();
    f.present = tuner.hasStablePitch();
    f.stable = tuner.isPitchSteady (true);
    f.steadiness = tuner.steadyPitchProgress;
    f.inTuneSamples = tuner.inTuneSamples;
    f.inTuneRunSamples = tuner.inTuneRunSamples;
    f.groupSamples = tuner.groupTotalSamples;
    f.groupInTune = tuner.groupInTuneRatio;
    f.groupNear = tuner.groupOutOfTuneRatio;
    f.groupFar = tuner.groupFarOutRatio;
    f.sampleRate = tuner.sampleRate;
    return f;
}

namespace
{
    // std::nearbyint rounds half to even in the default rounding mode.
    float nearest (float x) noexcept  { return std::nearbyint (x); }

    // Clamps the index first, so a stored level out of range still reads an entry. Each table
    // passed in needs an entry for every level that clampSkillLevel can return.
    template <typename Table>
    float at (const Table& table, int index) noexcept
    {
        return table[(size_t) ZVConfig::clampSkillLevel (index)];
    }
}

juce::String TunerReadout::formatCents (float cents, bool tenths)
{
    // With tenths, 3.24 gives " +3.2". Without, 2.5 rounds to the even 2 and gives "  +2", and the
    // cast to int turns a negative zero into "  +0".
    return tenths ? juce::String::formatted ("%+5.1f", (double) cents)
                  : juce::String::formatted ("%+4d", (int) nearest (cents));
}

float TunerReadout::referenceNote (float mean, const ZVConfig& config, const TemperamentStore* store)
{
    const float n = nearest (mean);

    // Without a temperament in force, the target is the plain equal-tempered note.
    if (! config.use_custom_temperament || store == nullptr || store->getCurrentIndex() < 0)
        return n;

    // A negative key_note selects the temperament's own default root.
    return store->getTemperedNote (n, config.key_note < 0.0f ? store->getDefaultRoot() : config.key_note);
}

TunerReadout TunerReadout::compute (const TunerFields& f, const ZVConfig& config,
                                    const TemperamentStore* store)
{
    TunerReadout r;
    const auto slow = (float) f.slowNote, fast = (float) f.fastNote, medium = (float) f.mediumNote;

    // Uses the sounding pitch, before transposition: note 69 gives the reference itself and note
    // 57, an octave lower, half of it.
    r.hertz = std::pow (2.0, ((double) medium - 69.0) / 12.0) * config.reference_freq;
    r.transposition = config.getNotationShift (false);
    const auto t = (float) r.transposition;

    auto target = [&] (float note)  { return referenceNote (note, config, store); };

    // Instrument mode: 0 wind (medium), 1 strings (fast), 2 voice (slow).
    const int mode = juce::jlimit (0, 2, config.damp_mode);
    const float modeMean = mode == 1 ? fast : mode == 2 ? slow : medium;
    const int range = mode == 1 ? config.skill_mode_string : mode == 2 ? config.skill_mode_voice : config.skill_mode;

    r.modeNote = modeMean - t;
    // A mean of 69.12 against a target of 69 gives +12 cents.
    r.cents = (modeMean - target (modeMean)) * 100.0f;
    r.equalCents = (r.modeNote - nearest (r.modeNote)) * 100.0f;
    // The attack is compared with the note the medium smoother settled on, not with its own
    // nearest note: an onset of 68.4 against a target of 69 gives -60, where its own nearest note,
    // 68, would give +40.
    r.onsetCents = (float) ((f.onsetNote - (double) target (medium)) * 100.0);

    // All three limits must come from the same mode and level as modeMean, or the cents would be
    // judged by another instrument's tolerance.
    r.inTuneThreshold = at (mode == 1 ? config.stringInTuneLimits : mode == 2 ? config.voiceInTuneLimits : config.windInTuneLimits, range);
    r.centreHideThreshold = at (mode == 1 ? config.stringInTuneView : mode == 2 ? config.voiceInTuneView : config.windInTuneView, range);
    r.thinkingThreshold = at (mode == 1 ? config.stringOutOfTuneView : mode == 2 ? config.voiceOutOfTuneView : config.windOutOfTuneView, range);

    // A harmonic count of zero overrides the tuner's own flags here and for stable.
    r.present = f.present && f.harmonicCount != 0;
    r.stable = f.stable && f.harmonicCount != 0;
    // The comparison is strict: a deviation equal to the limit is not in tune.
    r.inTune = r.present && std::abs (r.cents) < r.inTuneThreshold;

    // A tuner that has not been started has no rate yet: no progress rather than a division by 0.
    // Only the present stretch in tune counts, so the celebration ends when the note drifts
    // out or stops.
    const float hold = at (config.steadyTargetSeconds, range);
    // For example, 22050 samples at 44100 Hz are 0.5 s, which is 0.25 of a 2 s target. A longer
    // hold goes above 1.
    r.holdProgress = f.sampleRate > 0.0 && hold > 0.0f ? (float) (f.inTuneRunSamples / f.sampleRate) / hold : 0.0f;
    r.steadiness = juce::jlimit (0.0f, 1.0f, f.steadiness);

    // The shift is subtracted before rounding: a mean of 60.1 with a transposition of -2 displays
    // note 62.
    r.displayNote = (int) nearest (medium - t);
    r.noteName = QuorAudio::getNoteName (r.displayNote, false, config.notation_type, 0);
    r.accidental = QuorAudio::getNoteAccidental (r.displayNote);
    // Integer division gives the octave number, with note 60 in octave 4.
    r.octave = juce::String (r.displayNote / 12 - 1);

    r.centsText = formatCents (r.cents, config.show_tenth_cent);
    r.equalCentsText = formatCents (r.equalCents, config.show_tenth_cent) + " cET";
    r.hertzText = juce::String::formatted ("%5.1f Hz", r.hertz);

    // The logarithm needs a positive level, so zero and anything quieter than the floor become
    // -100 dB.
    float db = f.level > 0.0f ? 20.0f * std::log10 (f.level) : -100.0f;
    if (db <= -100.0f)
        db = -100.0f;
    // A level of 0.1 is -20 dB and is shown as 94, or as 87 with allow_autogain_newer on. In
    // silence levelDb still holds the shifted floor; only the text is emptied.
    r.levelDb = juce::roundToInt (db + (config.allow_autogain_newer ? 107.0f : 114.0f));
    // Digital silence has no level to show: the scale's floor would read as a quiet room.
    r.levelText = db <= -100.0f ? juce::String() : juce::String (r.levelDb) + juce::translate (" dB");
    return r;
}
