// The 29 sustained notes held in the synthesiser, with their transposition, temperament,
// loudness limit, sustain latch, chord-driven key changes, drones and the history of played
// notes sent to the practice statistics (the MIDI routing into them is in ToneSlotEngineMidi.cpp).

#include "app/ToneSlotEngine.h"
#include "app/AppState.h"
#include "app/MidiSettingsManager.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/ScaleInfo.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
    // The millisecond counter measures durations and gaps, and changes of the system clock do not
    // move it; wallClockSeconds dates the notes for the statistics. The two have different zero
    // points, so their values must not be mixed.
    double nowSeconds()          { return juce::Time::getMillisecondCounter() * 0.001; }
    double wallClockSeconds()    { return (double) juce::Time::currentTimeMillis() * 0.001; }
    // The C++ remainder keeps the sign of v, so the second half lifts negatives: -1 gives 11.
    int wrap12 (int v)           { return ((v % 12) + 12) % 12; }

    /** The expression value for n tones already sounding: 127, or falling with n when the
        total loudness is limited (127, 108, 93, 80, 68 ...). */
    int expressionFor (int n, bool limit)
    {
        // Each further tone multiplies the value by about 0.858; for n = 2 that is 127 * 0.736 =
        // 93.4, cut to 93.
        return limit ? (int) (127.0 * std::pow (10.0, -2.0 * 0.03333 * n)) : 127;
    }

    const QuorAudio::ScaleInfo* currentScale (const AppState& state)
    {
        if (state.scaleManager == nullptr || state.currentScaleIndex < 0)
            return nullptr;

        return &state.scaleManager->getScale (state.currentScaleIndex);
    }

    // The last interval only closes the scale and is not a step of its own: 0, 400, 700, 1200
    // makes three steps. Without a scale the result is 0, which callers test before dividing by
    // it.
    int stepsOf (const QuorAudio::ScaleInfo* scale)
    {
        return scale != nullptr ? juce::jmax (0, (int) scale->intervals.size() - 1) : 0;
    }

    float ascendingCents (const QuorAudio::ScaleInfo& s, int degree)
    {
        return s.intervals.empty() ? 0.0f : s.intervals[(size_t) juce::jlimit (0, (int) s.intervals.size() - 1, degree)];
    }

    // The entries are used as cents below the upper octave, not above the root. A scale without
    // its own descending list uses the ascending one.
    float descendingCents (const QuorAudio::ScaleInfo& s, int degree)
    {
        const auto& list = s.descIntervals.empty() ? s.intervals : s.descIntervals;
        return list.empty() ? 0.0f : list[(size_t) juce::jlimit (0, (int) list.size() - 1, degree)];
    }
} // namespace

//==============================================================================
ToneSlotEngine::ToneSlotEngine (AppState& state, Host hostToUse) : appState (state), host (std::move (hostToUse))
{
    keyboardState.addListener (this);
}

ToneSlotEngine::~ToneSlotEngine()
{
    keyboardState.removeListener (this);
}

void ToneSlotEngine::sendMidiToSynth (const juce::MidiMessage& message, bool stampNow)
{
    auto copy = message;

    if (stampNow)
        copy.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);

    if (synthMidiObserver)
        synthMidiObserver (copy);

    // The collector places messages by their time stamp in seconds, so a message built without one
    // has to come in with stampNow.
    if (auto* synth = appState.synthEngine; synth != nullptr && host.synthReady && host.synthReady())
        synth->midiCollector.addMessageToQueue (copy);
}

void ToneSlotEngine::sendPitchBend (int channel, float semitones, double timestamp)
{
    const float range = appState.midiBendRange > 0.0f ? appState.midiBendRange : 12.0f;
    // The 14-bit value has its centre at 8192: half a semitone in a range of 12 gives 341 + 8192 =
    // 8533, sent as low part 85 and high part 66. A full upward bend would reach 16384 and is held
    // at 16383.
    const int value = juce::jlimit (0, 16383, juce::roundToInt (semitones / range * 8192.0f) + 8192);
    const auto status = (juce::uint8) (0xe0 | juce::jlimit (0, 15, channel - 1));
    juce::MidiMessage bend (status, value & 0x7f, (value >> 7) & 0x7f, timestamp);
    sendMidiToSynth (bend, timestamp == 0.0);
}

// A channel holds a single bend value, so the slot's own fraction and the wheel's offset are added
// before sending: wheel 12288 with a range of 2 adds 4096 / 8192 * 2 = 1 semitone. Slot 16 shares
// channel 1 with slot 0, so a bend sent for one reaches the other.
void ToneSlotEngine::sendSlotPitchBend (int slot, float fraction)
{
    float bend = fraction;

    // The wheel of an external keyboard bends every tone (when the MIDI settings allow it).
    const auto* midi = appState.midiSettingsManager;
    if (midiPitchWheelEnabled && (midi == nullptr || midi->pitchWheelEnabled))
        bend += (float) (lastPitchWheel - 8192) / 8192.0f * appState.midiBendRange;

    sendPitchBend (toneChannel (slot), bend, 0.0);
}

void ToneSlotEngine::sendSlotExpression (int slot, int value)
{
    sendMidiToSynth (juce::MidiMessage::controllerEvent (toneChannel (slot), 11, juce::jlimit (0, 127, value)), true);
}

// The tuning depends on key_note, so a key change has to be stored before this is called for the
// tones that follow it.
float ToneSlotEngine::temperedNote (float note) const
{
    if (! appState.config.use_custom_temperament || appState.temperamentStore == nullptr)
        return note;

    return appState.temperamentStore->getTemperedNote (note, appState.config.key_note);
}

float ToneSlotEngine::untransposeNote (float note) const
{
    return note - (float) appState.config.getNotationShift (false);
}

//==============================================================================
std::optional<float> ToneSlotEngine::recogniseChordRoot (std::vector<float> pitches)
{
    // The distances of the second and third pitch from the lowest, folded into one octave,
    // identify the chord, so wide voicings match close ones: 60, 67, 76 gives 7 and 4, a major
    // triad on 60. Duplicates go first, because a doubled pitch would take the place of a chord
    // note.
    std::sort (pitches.begin(), pitches.end());
    pitches.erase (std::unique (pitches.begin(), pitches.end()), pitches.end());

    if (pitches.size() < 3)
        return std::nullopt;

    const float p0 = pitches[0], p1 = pitches[1], p2 = pitches[2];
    const int u = wrap12 (juce::roundToInt (p1 - p0));
    const int m = wrap12 (juce::roundToInt (p2 - p0));

    // A fourth pitch can move the root: 60, 64, 67, 70 has root 60, but 60, 64, 67, 69 has root
    // 57. The result can thus lie below every pitch given, even below 0. A row that matches but
    // rejects the fourth pitch ends the search; only shapes without a row go on to the triads.
    if (pitches.size() == 4)
    {
        const int a = wrap12 (juce::roundToInt (pitches[3] - p0));
        auto any = [a] (std::initializer_list<int> values) { return std::find (values.begin(), values.end(), a) != values.end(); };
        using R = std::optional<float>;

        if (u == 3 && m == 6)               return any ({ 10, 8 }) ? R (p0 - 4) : std::nullopt;
        if (u == 3 && m == 7)               return a == 9 ? R (p0 - 7) : R (p0);
        if (u == 3 && m == 5)               return any ({ 9, 8 }) ? R (p0 - 7) : std::nullopt;
        if (u == 4 && m == 6)               return a == 8 ? R (p0 + 2) : std::nullopt;
        if (u == 4 && m == 7)               return a == 9 ? R (p0 - 3) : R (p0);
        if (u == 7 && m == 10)              return any ({ 4, 3 }) ? R (p0) : std::nullopt;
        if (u == 10 && (m == 4 || m == 3))  return a == 7 ? R (p0) : std::nullopt;
        if (u == 2 && (m == 6 || m == 5))   return a == 9 ? R (p0 + 2) : std::nullopt;
    }

    // Here root is an index into the sorted pitches, not a distance: 64, 67, 72 gives 3 and 8,
    // index 2, so the root is 72. With five or more pitches the lowest three alone decide.
    struct Triad { int u, m, root; };
    static constexpr Triad triads[] = {
        { 4, 7, 0 }, { 3, 7, 0 }, { 7, 4, 0 }, { 7, 3, 0 }, { 5, 9, 1 }, { 5, 8, 1 },
        { 3, 8, 2 }, { 4, 9, 2 }, { 9, 4, 1 }, { 9, 5, 2 }, { 8, 3, 1 }, { 8, 5, 2 },
    };

    for (auto& t : triads)
        if (t.u == u && t.m == m)
            return pitches[(size_t) t.root];

    return std::nullopt;
}

//==============================================================================
int ToneSlotEngine::startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer)
{
    auto& config = appState.config;
    const auto now = juce::Time::getMillisecondCounter();
    const int r = juce::roundToInt (note);
    float sounding = note + (float) config.getNotationShift (false);

    // Stopping the slot before counting keeps the tone being replaced out of n, which decides both
    // the loudness and whether a new key retunes other tones.
    if (slot >= 0)
        stopToneSlot (slot, fromSequencer);

    const int n = countActiveToneSlots();
    KeyChange change;

    if (! fromSequencer)
        followKeyOfTone (note, r, n, now, change);

    if (! fromSequencer && sustainLatch && releaseLatchedTone (r, releaseLatch))
        change.consumed = true;

    // A slot is looked for only when the tone will sound, because chooseFreeSlot may silence
    // another tone to make room.
    const int chosen = slot < 0 && ! change.consumed ? chooseFreeSlot (slotLimit, fromSequencer) : slot;
    // Tempering waits until the key logic has run, since that may just have changed the key it
    // depends on.
    sounding = temperedNote (sounding);

    if (change.retune || change.keyChanged)
        appState.pitchSettingsBroadcaster.sendChangeMessage();

    // This comes before the early return because a consumed tone still has to retune the others. A
    // shift of 0 keeps their notes and only applies the new tuning.
    if (change.retune)
        shiftAllTones (change.shift);

    if (change.consumed || chosen < 0 || chosen >= numToneSlots)
        return -1;

    if (! config.respect_ext_velocity)
        level = 1.0f;

    const int volume = limitLoudnessOfActiveSlots (n);
    const int midiNote = juce::roundToInt (sounding);
    const float fraction = sounding - (float) midiNote;
    sendToneToSlot (chosen, midiNote, fraction, level, volume, fromSequencer);

    auto& s = toneSlots[(size_t) chosen];
    s.midiNote = midiNote;
    s.requestedNote = r;
    s.requestedSlot = slot;
    s.active = true;
    s.bendFraction = fraction;
    s.startTime = now * 0.001;
    s.startWallTime = wallClockSeconds();

    noteToneStarted (now * 0.001);
    appState.tonesBroadcaster.sendChangeMessage();
    return chosen;
}

// Decides whether the tone changes the key, by a repeat of the same rounded note within 500 ms or
// by the chord it completes. Notation types 6, 7 and 8 skip the decision, but the tone is still
// remembered for the next repeat test.
void ToneSlotEngine::followKeyOfTone (float note, int r, int n, juce::uint32 now, KeyChange& change)
{
    auto& config = appState.config;
    const bool movable = config.notation_type == 6 || config.notation_type == 7 || config.notation_type == 8;

    if (! movable)
    {
        bool becomesKey = r == lastToneNote && now < lastToneTime + 500 && config.double_tap_key_change;

        if (! becomesKey && config.auto_root_detect)
            becomesKey = followChordRoot (r, change);

        if (becomesKey)
            makeToneTheKey (note, r, n, change);

        if (change.keyChanged)
        {
            // The key is stored with the transposition added and folded into one octave: tone 62
            // with transpose_note 3 gives 65, stored as 5. makeToneTheKey takes transpose_note off
            // again when it measures the distance from the old key.
            config.key_note = std::fmod ((float) config.transpose_note + config.key_note, 12.0f);
            appState.pitchSettingsBroadcaster.sendChangeMessage();
        }
    }

    lastToneTime = now;
    lastToneNote = r;
}

// Looks for a chord in the new tone and the notes asked for in the active slots, so transposition
// and tuning do not disturb the intervals. Returns true only when the tone itself should become
// the key; a root above 0 is stored here and the tone goes on to sound.
bool ToneSlotEngine::followChordRoot (int r, KeyChange& change)
{
    auto& config = appState.config;
    std::vector<float> pitches { (float) r };
    for (auto& s : toneSlots)
        if (s.active)
            pitches.push_back ((float) s.requestedNote);

    const auto root = recogniseChordRoot (pitches);

    if (! root)
        return false;

    if (*root > 0.0f)
    {
        if (*root != config.key_note)
        {
            // Without a custom temperament the key does not affect the tuning, so the sounding
            // tones can stay as they are.
            change.retune = config.use_custom_temperament;
            config.key_note = *root;
            change.keyChanged = true;
        }

        return false;
    }

    // A chord without a root above note 0 leaves the key to the tone itself.
    return true;
}

void ToneSlotEngine::makeToneTheKey (float note, int r, int n, KeyChange& change)
{
    auto& config = appState.config;

    // Over sounding tones the new key tone is not played: it retunes them instead.
    if (n > 0)
    {
        change.consumed = true;
        change.retune = true;
        // The distance from the old key takes the shorter way round the octave, from -5 to 6: with
        // key 0 and no transposition, tone 67 gives 7 and becomes -5, while 66 stays at 6.
        int d = wrap12 (r - ((int) config.key_note - config.transpose_note));
        if (d > 6)
            d -= 12;
        change.shift = config.shift_drones_with_key ? (float) d : 0.0f;
    }

    config.key_note = note;
    change.keyChanged = true;
}

bool ToneSlotEngine::releaseLatchedTone (int r, bool releaseLatch)
{
    // Under the sustain latch a note played again is released instead of sounding twice.
    for (int i = 0; i < numToneSlots; ++i)
    {
        if (toneSlots[(size_t) i].active && toneSlots[(size_t) i].requestedNote == r)
        {
            releaseSlotSilently (i, false);

            if (releaseLatch)
                sustainLatch = false;
            return true;
        }
    }

    return false;
}

// Takes the lowest free slot below the limit. When all are busy, slot 0 is released and reused; a
// limit of 0 or less gives -1.
int ToneSlotEngine::chooseFreeSlot (int slotLimit, bool fromSequencer)
{
    const int limit = juce::jlimit (0, numToneSlots, slotLimit);

    for (int i = 0; i < limit; ++i)
        if (! toneSlots[(size_t) i].active)
            return i;

    for (int i = 0; i < limit; ++i)
        if (toneSlots[(size_t) i].active)
        {
            releaseSlotSilently (i, fromSequencer);
            return i;
        }

    return -1;
}

// Brings the tones already sounding to the value the new one will get: when a third tone starts
// under the limit, n is 2 and all three play at 93. Tones are not raised again here when others
// stop; that waits for the next start.
int ToneSlotEngine::limitLoudnessOfActiveSlots (int n)
{
    const int volume = expressionFor (n, appState.config.auto_limit_volume_new);

    for (int i = 0; i < numToneSlots; ++i)
        if (toneSlots[(size_t) i].active)
            sendSlotExpression (i, volume);

    return volume;
}

// Bend and expression go out before the note-on, so the attack already has its final pitch and
// loudness.
void ToneSlotEngine::sendToneToSlot (int slot, int midiNote, float fraction, float level, int volume, bool fromSequencer)
{
    sendSlotPitchBend (slot, fraction);
    sendSlotExpression (slot, volume);
    sendMidiToSynth (juce::MidiMessage::noteOn (toneChannel (slot), juce::jlimit (0, 127, midiNote),
                                                (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (level * 127.0f))), true);

    if (! fromSequencer)
        keyboardState.noteOn (toneChannel (slot), juce::jlimit (0, 127, midiNote), level);
}

// Closes the current group once the pause since both the last start and the last recorded stop
// exceeds toneGroupGap. With a gap of 5, a last start at 98 and a stop at 100, a tone at 106 opens
// a new group and one at 103 joins the old. lastToneOffTime is 0 until a first tone has been
// recorded.
void ToneSlotEngine::noteToneStarted (double t)
{
    if (lastToneOffTime > 0.0 && t > lastToneOffTime + toneGroupGap && t > lastToneOnTime + toneGroupGap)
        flushToneNoteHistory (0);

    lastToneOnTime = t;
}

// Ends the sound and frees the slot without a history entry or a change message; callers add those
// where they want them. The note-off uses midiNote, the note really sent, so midiNote must not
// change before this runs.
void ToneSlotEngine::releaseSlotSilently (int slot, bool keepKeyboard)
{
    auto& s = toneSlots[(size_t) slot];
    sendMidiToSynth (juce::MidiMessage::noteOff (toneChannel (slot), juce::jlimit (0, 127, s.midiNote), (juce::uint8) 0), true);

    if (! keepKeyboard)
        keyboardState.noteOff (toneChannel (slot), juce::jlimit (0, 127, s.midiNote), 0.0f);

    s.active = false;
    s.holdState = -1;
}

void ToneSlotEngine::stopToneSlot (int slot, bool keepKeyboard)
{
    if (! juce::isPositiveAndBelow (slot, numToneSlots) || ! toneSlots[(size_t) slot].active)
        return;

    // The release leaves the note and both start times in the slot, and the history entry below is
    // built from them.
    releaseSlotSilently (slot, keepKeyboard);
    auto& s = toneSlots[(size_t) slot];

    if (s.startTime > 0.0)
    {
        const double now = nowSeconds();
        auto& history = slot <= 12 ? toneHistory : droneHistory;
        history.push_back ({ s.midiNote, (float) (now - s.startTime), s.startWallTime, 1 });
        lastToneOffTime = now;

        if (! keepKeyboard)
            appState.tonesBroadcaster.sendChangeMessage();
    }
}

// Compares with the note asked for, not the one sent, so a tone is still found when transposition
// or temperament made it sound elsewhere.
void ToneSlotEngine::stopToneForNote (int note, bool keepKeyboard)
{
    for (int i = 0; i < 16; ++i)
        if (toneSlots[(size_t) i].active && toneSlots[(size_t) i].requestedNote == note)
            stopToneSlot (i, keepKeyboard);
}

bool ToneSlotEngine::stopAllTones()
{
    bool any = false;

    for (int i = 0; i < 16; ++i)
        if (toneSlots[(size_t) i].active)
        {
            releaseSlotSilently (i, false);
            any = true;
        }

    if (any)
    {
        // Stopping everything ends the playing spell at once, without waiting for toneGroupGap to
        // pass.
        flushToneNoteHistory (0);
        appState.tonesBroadcaster.sendChangeMessage();
    }

    return any;
}

void ToneSlotEngine::setSustain (bool on)
{
    sustainLatch = on;

    if (on)
        return;

    for (int i = 0; i < numToneSlots; ++i)
        if (toneSlots[(size_t) i].active && toneSlots[(size_t) i].holdState < 0)
            releaseSlotSilently (i, false);
}

// An inactive slot is left alone, so a late call cannot mark a tone that has already ended as
// held. Every negative owner is stored as -1, the value setSustain takes as not held.
void ToneSlotEngine::setToneSlotOwner (int slot, int owner)
{
    if (juce::isPositiveAndBelow (slot, numToneSlots) && toneSlots[(size_t) slot].active)
        toneSlots[(size_t) slot].holdState = owner < 0 ? -1 : owner;
}

void ToneSlotEngine::shiftAllTones (float semitones)
{
    for (int i = 0; i < numToneSlots; ++i)
        if (toneSlots[(size_t) i].active)
            shiftToneSlot (i, semitones, false);

    appState.tonesBroadcaster.sendChangeMessage();
}

// Moves a sounding tone by ending the old note and starting a new one at full velocity, whatever
// level it began with. The slot stays active and keeps its start times, so the history later
// counts it as one tone.
void ToneSlotEngine::shiftToneSlot (int slot, float semitones, bool notify)
{
    if (! juce::isPositiveAndBelow (slot, numToneSlots) || ! toneSlots[(size_t) slot].active)
        return;

    auto& s = toneSlots[(size_t) slot];
    float lowest = 0.0f, highest = 127.0f;

    if (auto* patch = appState.currentPatch)
    {
        lowest = patch->min_pitch;
        // The range is made at least an octave wide, since folding by octaves could otherwise jump
        // over it.
        highest = juce::jmax (patch->min_pitch + 12.0f, patch->max_pitch);
    }

    // Starting from the whole midiNote leaves out the old bend, so temperament is not applied on
    // top of an earlier temperament.
    float pitch = (float) s.midiNote + semitones;
    float shift = semitones;

    // The shift follows each fold: note 84 moved by 5 under a highest pitch of 86 goes from 89 to
    // 77, and the shift from 5 to -7. The guard ends each loop after 20 octaves.
    for (int guard = 0; pitch > highest && guard < 20; ++guard) { pitch -= 12.0f; shift -= 12.0f; }
    for (int guard = 0; pitch < lowest && guard < 20; ++guard)  { pitch += 12.0f; shift += 12.0f; }

    sendMidiToSynth (juce::MidiMessage::noteOff (toneChannel (slot), juce::jlimit (0, 127, s.midiNote), (juce::uint8) 0), true);
    keyboardState.noteOff (toneChannel (slot), juce::jlimit (0, 127, s.midiNote), 0.0f);

    pitch = temperedNote (pitch);
    const int midiNote = juce::roundToInt (pitch);
    s.bendFraction = pitch - (float) midiNote;
    sendSlotPitchBend (slot, s.bendFraction);
    sendMidiToSynth (juce::MidiMessage::noteOn (toneChannel (slot), juce::jlimit (0, 127, midiNote), (juce::uint8) 127), true);
    keyboardState.noteOn (toneChannel (slot), juce::jlimit (0, 127, midiNote), 1.0f);
    s.midiNote = midiNote;

    // A held slot keeps the note its key asked for, so stopToneForNote still finds it under that
    // note; other slots take on the shifted one.
    if (s.holdState < 0)
        s.requestedNote += (int) shift;

    if (notify)
        appState.tonesBroadcaster.sendChangeMessage();
}

//==============================================================================
void ToneSlotEngine::setDronesPlaying (bool on)
{
    auto& config = appState.config;

    // Stored voices mean that the drones are on: a second start does nothing, and a stop without
    // voices leaves the latch and other tones alone.
    if (! droneVoices.empty())
    {
        if (! on)
        {
            // Switching the latch off releases the slots nobody holds, including 16 to 28, which
            // stopAllTones does not reach. stopAllTones then ends the held ones among 0 to 15.
            setSustain (false);
            stopAllTones();
            droneVoices.clear();
            scaleStep = 0;
        }
        return;
    }

    if (! on)
        return;

    sustainLatch = true;
    // Key 2 with tone_octave 3 gives 2 + 36 + 12 = 50. This is the pitch meant to sound, so the
    // notation shift is taken off before startTone adds it.
    const float root = std::fmod (config.key_note, 12.0f) + 12.0f * (float) config.tone_octave + 12.0f;
    const int rootSlot = startTone (untransposeNote (root), 1.0f, -1, false, numToneSlots, false);

    if (rootSlot >= 0)
        droneVoices.emplace_back (rootSlot, root);

    const auto* scale = currentScale (appState);
    const int steps = stepsOf (scale);

    // Only scales of up to four steps are played as a chord. With 0, 400, 700, 1200 the loop adds
    // degrees 1 and 2, 4 and 7 semitones above the root; the closing octave is left out.
    if (config.auto_chord_mode && scale != nullptr && steps <= 4)
        for (int degree = 1; degree < steps; ++degree)
        {
            const float pitch = root + ascendingCents (*scale, degree) / 100.0f;
            const int s = startTone (untransposeNote (pitch), 1.0f, -1, false, numToneSlots, false);
            if (s >= 0)
                droneVoices.emplace_back (s, pitch);
        }

    scaleStep = 0;
    scaleRootNote = (int) config.key_note;

    if (config.tone_transpose_with_scale)
        wrapScaleStepIndex();
}

void ToneSlotEngine::wrapScaleStepIndex()
{
    const auto* scale = currentScale (appState);
    const int n = stepsOf (scale);

    if (n <= 0)
        return;

    // Folding keeps the step in 0 to n - 1 for negative values too: with n = 7, -1 becomes 6.
    scaleStep = ((scaleStep % n) + n) % n;
    // Upward this is the gap to the next degree: from step 2 of 0, 200, 400, 500 it is 100 cents,
    // stored as 1. Downward the list is read from the octave, so step 0 starts at entry 0 and step
    // n - 1 at entry 1. The stored size has no sign; stepScaleTone adds the direction.
    const float size = scaleDirection > 0 ? ascendingCents (*scale, scaleStep + 1) - ascendingCents (*scale, scaleStep)
                                          : descendingCents (*scale, (n - scaleStep) % n) - descendingCents (*scale, (n - scaleStep) % n + 1);
    appState.config.tone_transpose_interval = std::abs (juce::roundToInt (size / 100.0f));
}

void ToneSlotEngine::stepScaleTone (int direction)
{
    auto& config = appState.config;
    const auto* scale = currentScale (appState);

    // A change of direction swaps the interval list in use, so the size of the next step has to be
    // worked out again.
    if (config.tone_transpose_with_scale && (direction > 0) != (scaleDirection > 0))
    {
        scaleDirection = direction > 0 ? 1 : -1;
        wrapScaleStepIndex();
    }

    const int n = stepsOf (scale);
    const bool chordMode = config.auto_chord_mode && n <= 4;
    // Chord drones that move both key and scale skip the degree stepping and move by single
    // semitones in the second half.
    const bool keyAndScale = chordMode && config.tone_transpose_key && config.tone_transpose_with_scale;
    const bool dronesWithMetronome = appState.droneSequencer != nullptr && (bool) appState.droneSequencer->active && isMetronomeRunning();

    if (config.tone_transpose_with_scale && ! keyAndScale && n > 0 && scale != nullptr)
    {
        scaleOctaveSteps += scaleDirection;
        scaleStep = (((scaleStep + scaleDirection) % n) + n) % n;
        int interval = 0;
        const int voices = juce::jmin ((int) droneVoices.size(), chordMode ? n : 1);

        for (int k = 0; k < voices; ++k)
        {
            // scaleOctaveSteps is not folded, so dividing it by n tells the octave. The floor
            // matters below zero: with n = 7, -1 belongs to octave -1, while integer division
            // would give 0.
            const int octave = (int) std::floor ((double) (scaleOctaveSteps + k) / n);
            const int degree = (scaleStep + k) % n;
            const float base = std::fmod ((float) scaleRootNote, 12.0f);
            // Descending pitches are measured down from the octave above: with n = 7, degree 6
            // reads entry 1, and 100 cents there puts the tone one semitone under that octave.
            float pitch = scaleDirection > 0
                              ? base + 12.0f * (float) (octave + 1 + config.tone_octave) + ascendingCents (*scale, degree) / 100.0f
                              : base + 12.0f * (float) (octave + 2 + config.tone_octave) - descendingCents (*scale, n - degree) / 100.0f;
            // startTone adds the notation shift again, so it must be taken off here.
            pitch -= (float) config.getNotationShift (false);

            auto& [slot, old] = droneVoices[(size_t) k];

            if (k == 0)
            {
                interval = juce::roundToInt (pitch - old);
                config.tone_transpose_interval = interval;

                // The 96 is eight octaves, which keeps the sum positive for fmod: key 0 with
                // interval -1 gives 95, stored as 11.
                if (config.tone_transpose_key && ! chordMode && ! dronesWithMetronome)
                    config.key_note = std::fmod ((float) interval + config.key_note + 96.0f, 12.0f);
            }

            // Passing the old slot makes startTone replace that voice. If it returns -1, the voice
            // has no slot and the next step picks a free one.
            slot = startTone (pitch, 1.0f, slot, false, numToneSlots, false);
            old = pitch;
        }

        if (config.manual_transpose_drones && interval != 0)
            for (int i = 0; i < numToneSlots; ++i)
            {
                // The drone voices were restarted at their new pitch above, so shifting them as
                // well would move them twice.
                const bool isDrone = std::any_of (droneVoices.begin(), droneVoices.end(), [i] (auto& v) { return v.first == i; });
                if (toneSlots[(size_t) i].active && ! isDrone)
                    shiftToneSlot (i, (float) interval, true);
            }

        return;
    }

    const int interval = keyAndScale ? 1 : config.tone_transpose_interval;

    if (config.tone_transpose_key && ! dronesWithMetronome)
    {
        // The key moves before the tones, because shiftToneSlot tempers them by the key stored at
        // that time. Going down 1 from key 0 gives -1, then 23, stored as 11.
        float key = config.key_note + (direction < 0 ? -(float) interval : (float) interval);
        if (key < 0.0f)
            key += 24.0f;
        config.key_note = std::fmod (key, 12.0f);
        if (host.applyReferenceFrequency)
            host.applyReferenceFrequency();
        appState.pitchSettingsBroadcaster.sendChangeMessage();
    }

    const float signedInterval = direction < 0 ? -(float) interval : (float) interval;

    if (config.manual_transpose_drones)
        shiftAllTones (signedInterval);
    else
        for (auto& [slot, pitch] : droneVoices)
        {
            shiftToneSlot (slot, signedInterval, true);
            pitch += signedInterval;
        }
}

//==============================================================================
bool ToneSlotEngine::isNotePlaying (float note) const
{
    // Compares with the whole note sent and ignores the bend, so a fractional note such as 60.3
    // never matches.
    return std::any_of (toneSlots.begin(), toneSlots.end(),
                        [note] (const ToneSlot& s) { return s.active && std::abs ((float) s.midiNote - note) < 0.0001f; });
}

bool ToneSlotEngine::isAnyToneActive() const
{
    return countActiveToneSlots() > 0;
}

int ToneSlotEngine::countActiveToneSlots() const
{
    return (int) std::count_if (toneSlots.begin(), toneSlots.end(), [] (const ToneSlot& s) { return s.active; });
}

// Counts only slots with an owner; tones kept by the latch alone are left out.
int ToneSlotEngine::countActiveToneNotes() const
{
    return (int) std::count_if (toneSlots.begin(), toneSlots.end(), [] (const ToneSlot& s) { return s.active && s.holdState >= 0; });
}

void ToneSlotEngine::flushToneNoteHistory (int outputType)
{
    auto& history = outputType == 2 ? droneHistory : toneHistory;

    if (history.empty())
        return;

    ToneGenGroupRecord record;
    record.gap_threshold = (float) toneGroupGap;
    record.output_type = outputType;
    record.aref_hz = 440.0;
    double first = 0.0, last = 0.0;

    for (auto& played : history)
    {
        // Touches shorter than 0.09 seconds are not reported, but they leave the history with the
        // rest.
        if (played.duration < 0.09f)
            continue;

        const double end = played.startWallTime + played.duration;
        // An empty note list marks the first note kept, so the limits must be updated before
        // push_back. The duration spans the whole group, pauses included: notes at 10 for 1 second
        // and at 12 for 2 seconds give 4.
        first = record.notes.empty() ? played.startWallTime : juce::jmin (first, played.startWallTime);
        last = record.notes.empty() ? end : juce::jmax (last, end);
        record.notes.push_back ({ played.note, played.duration, played.startWallTime });
    }

    record.duration = (float) (last - first);
    // The history is emptied even without a statistics manager, so it cannot keep growing.
    history.clear();

    if (appState.statsManager != nullptr)
        appState.statsManager->addToneGenGroup (record);
}
