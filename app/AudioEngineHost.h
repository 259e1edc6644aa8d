#pragma once

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/AudioDeviceFollower.h"
#include "app/LinkSession.h"
#include "app/SourcePlayer.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class AppState;
class AudioRecorder;

/** The audio side of the controller: the device manager and the device it opens, what keeps
    that device in step with the system (the default device, a device that went away), the
    device callbacks in their running order (listening chain, input monitor, utility source,
    playback, then the recorder, which runs the mixing chain) with the players of the engines,
    and the tempo session (Link) that the input monitor synchronises once per block.

    The engines themselves (synthesiser, tuners, metronome, drone sequencer) are made by the
    controller and published in AppState; the host plays what AppState holds when the device
    is set up.

    Threads: unless a function says otherwise it runs on the message thread. What the audio
    thread reads of the host is atomic (the device's rate, the output latency, the session
    pointer) or belongs to the callbacks, which the audio thread owns between their
    registration and their removal.
*/
class AudioEngineHost
{
public:
    /** Works on the given state's configuration and engines. Opens no device. */
    explicit AudioEngineHost (AppState& state);

    /** Tears down whatever teardown() and releaseCallbacks() have not. */
    ~AudioEngineHost();

    //==============================================================================
    // Life

    /** Makes the utility source and the input monitor (the latter synchronises the tempo
        session); they exist until releaseCallbacks. */
    void createCallbacks();

    /** Creates the device manager, opens the device from the kept state or the defaults and
        registers the callbacks in their running order. */
    void setUpAudioDevice();

    /** Closes the settings window and the device, removes the callbacks and forgets the
        players' sources; the callbacks themselves stay (releaseCallbacks). */
    void teardown();

    /** Deletes the utility source and the input monitor: after the engines they name. */
    void releaseCallbacks();

    /** Starts (stops) following the system default device once a second; the same tick tells
        the pages when the Link peer state changed. */
    void startDeviceTick();
    void stopDeviceTick();

    //==============================================================================
    // The device

    /** The device manager while one exists, else null. */
    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept  { return deviceManager.get(); }

    /** What follows the system's devices, from the first device set-up on; else null. */
    AudioDeviceFollower* getDeviceFollower() const noexcept  { return deviceFollower.get(); }

    /** Keeps the device state and closes the device; the manager and registrations stay. */
    void closeAudioDevice();

    /** Opens the device again on the existing manager (force: the default devices). */
    void reopenAudioDevice (bool force);

    /** A device manager exists and its current device is open. */
    bool isAudioDeviceRunning() const;

    /** Stores the follow-the-default option, then closes and reopens the device. */
    void setAlwaysUseSystemDefaultDevice (bool on);

    /** Opens the audio settings window or brings it to the front. */
    void showAudioSettings();

    /** Closes and reopens the device when the default device changed while the
        follow-the-default option is set (the device tick's work). */
    void followDefaultDevice();

    /** The device-list check: reopens the device from the kept state when the current one has
        gone or when the chosen device type lists the chosen devices again while another type
        stands in, or follows a changed default device while that option is set. */
    void checkAudioDeviceList();

    /** Scans the chosen device type while another type's device stands in for it; true when
        its device list differs from the last call's (an empty list while none stands in). */
    bool chosenDeviceTypeListChanged();

    /** Any thread: the follower runs the device-list check on the message thread. */
    void audioDeviceListChanged();

    /** The last known state of the device manager, or null; replaced whole. */
    const juce::XmlElement* getKeptDeviceState() const noexcept  { return keptDeviceState.get(); }
    void setKeptDeviceState (std::unique_ptr<juce::XmlElement> state)  { keptDeviceState = std::move (state); }

    /** Takes the manager's state as the kept one; null without a manager or a state. */
    const juce::XmlElement* keepDeviceState();

    /** The rate the open device runs at (not the one asked for), stored by the mixing chain
        at every device start, the settings window's too; read by the audio thread's Link sync. */
    std::atomic<double> deviceSampleRate { 0.0 };
    /** Input plus output latency of the open device (message thread only). */
    double deviceLatencySeconds = 0.0;
    /** The output latency the Link sync allows for: written on the message thread when the
        device opens, read by the audio thread's sync. */
    std::atomic<std::uint64_t> linkOutputLatencyMicros { 0 };
    static constexpr double microsPerSecond = 1000000.0;

    //==============================================================================
    // The callbacks (the audio thread runs the callbacks themselves)

    AudioDeviceCallbackChain* getListeningChain() const noexcept  { return listeningChain.get(); }
    AudioDeviceCallbackChain* getMixingChain() const noexcept     { return mixingChain.get(); }
    ActionBridgeUtilityCallback* getUtilityCallback() const noexcept       { return utilityCallback.get(); }
    ActionBridgePassthroughCallback* getPassthroughCallback() const noexcept  { return passthroughCallback.get(); }
    SourcePlayer& getTransportPlayer() noexcept  { return transportPlayer; }

    /** Detaches only the listening chain from the device (the tuners stop hearing the input
        while the sound goes on), or attaches it again. */
    void detachListeningChain();
    void attachListeningChain();

    /** Routes the playback player through the listening chain (true) or to the device. */
    void setAnalyzePlayback (bool on);

    /** Adds the output tuner to the listening chain (on) or removes it. */
    void setOutputTunerListening (bool on);
    /** Re-sizes the tuners for the device and then listens with the output tuner (on) or not. */
    void setOutputTunerFollowsInput (bool on);
    bool isOutputTunerListening() const noexcept  { return outputTunerListening; }

    /** Sizes both tuners' analysis for the device's rate and block size (48 kHz and 1,024
        samples without a device). */
    void applyDeviceFormatToTuners();

    /** The input monitor's settings: stored in the configuration, then handed to the monitor. */
    void setInputMonitorPan (float pan);
    void setInputMonitorLevel (float level);
    void setInputMonitorEnabled (bool on);

    /** The Bluetooth silence mitigation of the configuration into the utility source. */
    void applyBluetoothSilenceMitigation();
    void setBluetoothSilenceMitigation (bool on);

    //==============================================================================
    // The tempo session

    /** Stores ableton_link_enabled; creates the session at the first switch-on, then only
        enables or disables it (the session object stays). */
    void setLinkEnabled (bool on);

    /** Creates the session with AppState's Link tempo, its callbacks and its enable state;
        an existing session is kept (the audio thread may be using it). */
    void createLinkSession();

    /** Audio thread: the sync of one block; hostSeconds is the device's host time, negative
        when it gives none. Nothing without a session. */
    void syncLinkClock (double hostSeconds, int numSamples) noexcept;

    /** Any thread: hands a tempo the program set to the session; the next block pushes it. */
    void pushLinkTempo (double bpm) noexcept;

    /** The session, null until Link is first switched on. */
    LinkSession* getLinkSession() const noexcept  { return linkSession.get(); }
    /** Any thread: the session's state as the last block saw it. */
    bool isLinkConnected() const noexcept;
    double getLinkTempo() const noexcept;
    /** Output time in seconds of the current bar's first beat on the session's grid. */
    double getLinkBarStartTime() const noexcept;

private:
    friend class AudioDeviceFollower;

    /** A timer that runs a function: the device tick and the pages' Link refresh. */
    struct Ticker final : juce::Timer
    {
        std::function<void()> tick;
        void timerCallback() override  { tick(); }
    };

    /** Cleared when the host goes, so that late Link notifications do nothing. */
    struct AliveToken
    {
        ~AliveToken() { flag->store (false); }
        std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>> (true);
    };

    void registerDeviceCallbacks();
    /** The synthesiser's and the metronome's players in a new chain, hosted by AppState's
        recorder when there is one. */
    void buildMixingChain();
    /** What stands in the mixing chain's place among the device callbacks: the recorder that
        hosts the chain, else the chain itself. */
    juce::AudioIODeviceCallback* mixingSlot() const noexcept;
    /** The recorder no longer runs the chain (it goes next). */
    void releaseHostingRecorder() noexcept;
    void openDevice (bool useDefaults);
    /** The default devices of the kept state's type while it lists any, else the manager's
        default devices; with the kept rate and buffer size (bufferWithoutState without one). */
    void openDefaultDevices (int bufferWithoutState);
    juce::AudioIODeviceType* findDeviceType (const juce::String& typeName) const;
    /** The manager's chosen device state, else the kept one; null when neither exists. */
    std::unique_ptr<juce::XmlElement> chosenDeviceState() const;
    void decideDeviceFormat();
    void noteOpenedDeviceFormat();
    bool openedDevicesMatchKeptState() const;
    void listenToDeviceType();
    void storeLinkOutputLatency() noexcept;
    /** On the device tick: tells the pages when the audio thread saw the peer state change. */
    void tellPagesOfLinkPeerChange();

    AppState& appState;

    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    std::unique_ptr<juce::XmlElement> keptDeviceState;
    SourcePlayer synthPlayer, metronomePlayer, utilityPlayer, transportPlayer;
    std::unique_ptr<ActionBridgeUtilityCallback> utilityCallback;
    std::unique_ptr<ActionBridgePassthroughCallback> passthroughCallback;
    std::unique_ptr<AudioDeviceCallbackChain> listeningChain, mixingChain;
    AudioRecorder* hostingRecorder = nullptr;   ///< runs the mixing chain; owned by the controller
    std::unique_ptr<AudioDeviceFollower> deviceFollower;
    juce::Component::SafePointer<juce::Component> audioSettingsWindow;
    bool firstDeviceSetUp = true;
    int rememberedBufferSize = 1024;
    int lastDefaultInputIndex = -1, lastDefaultOutputIndex = -1;
    juce::String lastDefaultInputName, lastDefaultOutputName;
    juce::StringArray lastChosenTypeDeviceNames;
    juce::AudioIODeviceType* listenedDeviceType = nullptr;
    bool outputTunerListening = false, outputTunerFollowsInput = false;
    Ticker deviceTick, linkRefresh;

    std::unique_ptr<LinkSession> linkSession;
    std::atomic<LinkSession*> audioLinkSession { nullptr };
    std::atomic<bool> linkPeerChanged { false };   ///< set by the audio thread's sync
    AliveToken linkAlive;

    JUCE_DECLARE_NON_COPYABLE (AudioEngineHost)
};
