// The controller's audio calls, carried out by its audio engine host; the input monitor's
// stored settings and the audio thread's half of a metronome start.

#include "app/ActionBridge.h"

#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"

//==============================================================================
void ActionBridge::setUpAudioDevice()                          { engineHost.setUpAudioDevice(); }
void ActionBridge::closeAudioDevice()                          { engineHost.closeAudioDevice(); }
// The force flag goes on as given; the host alone decides what it changes.
void ActionBridge::reopenAudioDevice (bool force)              { engineHost.reopenAudioDevice (force); }
void ActionBridge::audioDeviceListChanged()                    { engineHost.audioDeviceListChanged(); }
bool ActionBridge::isAudioDeviceRunning() const                { return engineHost.isAudioDeviceRunning(); }
void ActionBridge::setAlwaysUseSystemDefaultDevice (bool on)   { engineHost.setAlwaysUseSystemDefaultDevice (on); }
void ActionBridge::showAudioSettings()                         { engineHost.showAudioSettings(); }
void ActionBridge::checkAudioDeviceList()                      { engineHost.checkAudioDeviceList(); }
// Hands out the host's pointer as it is, so a caller has to check it for null before use.
juce::AudioDeviceManager* ActionBridge::getAudioDeviceManager() const  { return engineHost.getAudioDeviceManager(); }

void ActionBridge::applyBluetoothSilenceMitigation()           { engineHost.applyBluetoothSilenceMitigation(); }
void ActionBridge::setBluetoothSilenceMitigation (bool on)     { engineHost.setBluetoothSilenceMitigation (on); }
void ActionBridge::setAnalyzePlayback (bool on)                { engineHost.setAnalyzePlayback (on); }
void ActionBridge::detachListeningChain()                      { engineHost.detachListeningChain(); }
void ActionBridge::attachListeningChain()                      { engineHost.attachListeningChain(); }

void ActionBridge::applyDeviceFormatToTuners()                 { engineHost.applyDeviceFormatToTuners(); }
void ActionBridge::setOutputTunerListening (bool on)           { engineHost.setOutputTunerListening (on); }
void ActionBridge::setOutputTunerFollowsInput (bool on)        { engineHost.setOutputTunerFollowsInput (on); }

void ActionBridge::setInputMonitorPan (float pan)              { engineHost.setInputMonitorPan (pan); }
void ActionBridge::setInputMonitorLevel (float level)          { engineHost.setInputMonitorLevel (level); }
void ActionBridge::setInputMonitorEnabled (bool on)            { engineHost.setInputMonitorEnabled (on); }

//==============================================================================
void ActionBridge::setLinkEnabled (bool on)                    { engineHost.setLinkEnabled (on); }
void ActionBridge::createLinkSession()                         { engineHost.createLinkSession(); }
// The noexcept is a promise on the host's behalf: an exception leaving the forwarded call would
// end the program instead of reaching the caller.
void ActionBridge::syncLinkClock (double hostSeconds, int numSamples) noexcept  { engineHost.syncLinkClock (hostSeconds, numSamples); }
void ActionBridge::pushLinkTempo (double bpm) noexcept         { engineHost.pushLinkTempo (bpm); }
bool ActionBridge::isLinkConnected() const noexcept            { return engineHost.isLinkConnected(); }
double ActionBridge::getLinkTempo() const noexcept             { return engineHost.getLinkTempo(); }
double ActionBridge::getLinkBarStartTime() const noexcept      { return engineHost.getLinkBarStartTime(); }

//==============================================================================
bool ActionBridge::isInputMonitorEnabled()
{
    // Answers from the stored configuration and does not ask the host, so it says what is set, not
    // what is sounding. The setter above only calls the host.
    return AppState::getInstance()->config.inputmon_enabled;
}

float ActionBridge::getInputMonitorPan()
{
    // Stored value too, returned without a range check.
    return AppState::getInstance()->config.inputmon_pan;
}

// Starts the metronome, then raises the flag for the utility source, then tells the listener.
// Without a metronome nothing happens at all: no flag is raised and no listener is called.
void ActionBridge::requestMetronomeStart (double linkStartTime)
{
    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    metronome->requestStart (0, 0, true, linkStartTime);

    // The utility source takes the start over in the same block as the drone sequencer.
    if (auto* utility = engineHost.getUtilityCallback())
    {
        // Has to come before the exchange below: its release ordering makes what was written here
        // visible to a thread that reads the flag with acquire.
        utility->droneTones.wake();
        // The flag is a level, not a counter: two starts before it is taken over leave it at 1 and
        // count as one. The old value is not needed.
        utility->startRequest.exchange (1, std::memory_order_acq_rel);
    }

    // The listener is optional. It runs on the calling thread before this method returns, so it
    // must be as quick as that thread demands.
    if (metronomeStartRequested != nullptr)
        metronomeStartRequested();
}

// True from the exchange in requestMetronomeStart until the flag is back at zero; false when the
// host has no utility callback.
bool ActionBridge::isStartHandOffPending() const noexcept
{
    const auto* utility = engineHost.getUtilityCallback();
    // The acquire load pairs with the release above: whoever sees 1 also sees the writes made
    // before it.
    return utility != nullptr && utility->startRequest.load (std::memory_order_acquire) != 0;
}
