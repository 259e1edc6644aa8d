#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class AppState;
class ToneSlotEngine;
class ZVConfig;

namespace QuorAudio { class AudioTuner; }

/** The follow mode: the second tuner listens to the input, and the reference drones (tone
    slots 13-15) sound with the note it hears, each at its own interval above it.

    While the mode is on, the owner's timer calls followTick every 100 ms. A note that stands
    out of the tuner's noise floor starts the enabled drones; a move to another note restarts
    them (unless the first note is held), and silence stops them, at once or, holding the first
    note, after a gap of more than 0.8 s. With listen_key_follow the key follows the note too.

    It reads the tuners, the configuration and the patch through AppState, sounds the drones
    through the tone slots, and asks the rest of the controller through Host.

    Threads: every function runs on the message thread.
*/
class DroneFollower
{
public:
    /** What the follower asks of its owner; each may be empty. All are called on the message
        thread. */
    struct Host
    {
        std::function<void (bool)> setOutputTunerFollowsInput;   ///< the second tuner listens to the input (true) or not
        std::function<void()> applyDeviceFormatToTuners;         ///< after a low note switched to the longer window
        std::function<void()> applyReferenceFrequency;           ///< after the key followed the note
        std::function<void (int milliseconds)> startTicking;     ///< call followTick at this interval from now on
        std::function<void()> stopTicking;                       ///< no more followTick calls
    };

    /** The follower of the controller state.actionBridge, or null without one (message
        thread). Defined with the controller, which owns it. */
    static DroneFollower* ofController (const AppState& state);

    /** Works on the given state and sounds the drones in the given tone slots, which must
        outlive it. Starts nothing. */
    DroneFollower (AppState& state, ToneSlotEngine& toneSlots, Host host);

    //==============================================================================
    /** Switches the follow mode: the second tuner listens to the input and the drones follow
        the note it hears, every 100 ms. Off stops the ticks and every tone of slots 0-15. */
    void setAnalyzeOutput (bool on);
    bool isAnalyzeOutput() const noexcept  { return analyzeOutput; }

    /** One follow-mode step (the owner's 100 ms timer), at the wall-clock time. */
    void followTick();

    /** One follow-mode step at the given time (seconds on the clock of
        QuorAudio::currentTimeSeconds): the silence a held note survives is measured on it. */
    void followTick (double nowSeconds);

    //==============================================================================
    /** The three reference drones of the configuration (indices limited to 0..2). Switching
        one on, or retuning an enabled one, makes it join at the next step; switching one off
        silences its slot at once. */
    void setReferenceDroneEnabled (int index, bool on);
    void setReferenceDroneInterval (int index, float semitones);

    /** Hold the first followed note (the pages' "Hold First" toggles). */
    void setHoldFirst (bool on) noexcept   { holdFirst = on; }
    bool isHoldingFirst() const noexcept   { return holdFirst; }

    /** The note followed last (before the notation shift), 0 when none. */
    float getFollowedNote() const noexcept  { return followedNote; }

    /** The drones sound with a followed note. */
    bool areDronesFollowing() const noexcept  { return followingDrones; }

private:
    /** What the second tuner hears in one step, read once. */
    struct Hearing
    {
        double pitch = 0.0;   ///< the smoothed note
        int note = 0;         ///< pitch rounded
        double level = 0.0, startLevel = 0.0, keepLevel = 0.0;   ///< linear, on the noise floor's scale
    };

    static Hearing listenTo (const QuorAudio::AudioTuner& tuner);
    bool isFollowable (const Hearing& heard) const noexcept;
    void useLongWindowForLowInput (ZVConfig& config);
    bool isNewNoteToFollow (float note, float previous, double pitch) const;
    void followKeyOfNote (float note, ZVConfig& config);
    void startDrones (float note, float previous, const ZVConfig& config);
    float foldIntoPatchRange (float note) const;
    void followStopRule (double nowSeconds);
    void stopFollowing();

    AppState& appState;
    ToneSlotEngine& tones;
    Host host;

    bool analyzeOutput = false;
    bool holdFirst = false;
    float followedNote = 0.0f;
    double lastFollowedPitch = 0.0;
    bool followingDrones = false;
    double followSilenceStart = -1.0;

    JUCE_DECLARE_NON_COPYABLE (DroneFollower)
};
