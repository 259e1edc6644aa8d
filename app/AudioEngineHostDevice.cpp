// The host's device: opening it from the kept state or the defaults, closing and reopening
// it, following the default device and recovering from a device that went away.

#include "app/AudioEngineHost.h"

#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "app/AudioSettingsWindow.h"
#include "app/RescannableDeviceType.h"
#include "app/ZvtTransportSource.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"
#include "audio/pitch/SafeNumber.h"

namespace
{
    constexpr int numInputChannels = 1, numOutputChannels = 2;

    bool isDeviceSetupState (const juce::XmlElement* e)
    {
        return e != nullptr && e->hasTagName ("DEVICESETUP");
    }

    /** The default devices with the kept state's rate and buffer size. */
    juce::AudioDeviceManager::AudioDeviceSetup defaultsWithKeptFormat (const juce::XmlElement* kept, int bufferWithoutState)
    {
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.inputDeviceName = {};
        setup.outputDeviceName = {};
        setup.bufferSize = kept != nullptr ? kept->getIntAttribute ("audioDeviceBufferSize", 0) : bufferWithoutState;
        setup.sampleRate = kept != nullptr ? QuorAudio::SafeNumber::attribute (*kept, "audioDeviceRate", 0.0) : 0.0;
        return setup;
    }

    /** The output (input) device name a device state chooses. */
    juce::String chosenDeviceName (const juce::XmlElement& state, bool input)
    {
        const auto both = state.getStringAttribute ("audioDeviceName");
        return both.isNotEmpty() ? both : state.getStringAttribute (input ? "audioInputDeviceName" : "audioOutputDeviceName");
    }

    bool hasDevices (const juce::AudioIODeviceType& type)
    {
        return ! type.getDeviceNames (false).isEmpty() || ! type.getDeviceNames (true).isEmpty();
    }

    /** The open devices are those the state names (any of its type's when anyDevice is set). */
    bool openedDevicesMatch (juce::AudioDeviceManager& manager, const juce::XmlElement& state, bool anyDevice)
    {
        const auto setup = manager.getAudioDeviceSetup();
        auto matches = [] (const juce::String& wanted, const juce::String& opened)
        {
            return wanted.isEmpty() || wanted == opened;
        };

        return matches (state.getStringAttribute ("deviceType"), manager.getCurrentAudioDeviceType())
            && (anyDevice || (matches (chosenDeviceName (state, false), setup.outputDeviceName)
                              && matches (chosenDeviceName (state, true), setup.inputDeviceName)));
    }

    /** The type lists the state's devices (any device at all when anyDevice is set). */
    bool listsChosenDevices (const juce::AudioIODeviceType& type, const juce::XmlElement& state, bool anyDevice)
    {
        const auto output = chosenDeviceName (state, false), input = chosenDeviceName (state, true);

        if (anyDevice || (output.isEmpty() && input.isEmpty()))
            return hasDevices (type);

        return (output.isEmpty() || type.getDeviceNames (false).contains (output))
            && (input.isEmpty() || type.getDeviceNames (true).contains (input));
    }
}

//==============================================================================
void AudioEngineHost::openDevice (bool useDefaults)
{
    if (useDefaults && keptDeviceState != nullptr)
    {
        // The saved devices are ignored; their type, rate and buffer size are kept.
        openDefaultDevices (0);
        return;
    }

    // The kept devices; when they cannot be opened, the manager takes the default devices of
    // the kept type while it has any, else of the first type that has some. Either way the
    // kept state stays the manager's chosen one.
    const auto* kept = isDeviceSetupState (keptDeviceState.get()) ? keptDeviceState.get() : nullptr;
    deviceManager->initialise (numInputChannels, numOutputChannels, kept, true, {});
}

void AudioEngineHost::openDefaultDevices (int bufferWithoutState)
{
    const auto* kept = keptDeviceState.get();
    auto* type = isDeviceSetupState (kept) ? findDeviceType (kept->getStringAttribute ("deviceType")) : nullptr;

    if (type == nullptr || ! hasDevices (*type))
    {
        auto setup = defaultsWithKeptFormat (kept, bufferWithoutState);
        deviceManager->initialise (numInputChannels, numOutputChannels, nullptr, true, {}, &setup);
        return;
    }

    // The default devices of the kept type, not of whichever type lists a device first:
    // another back end's default (an ALSA plug-in device on a desktop) is no stand-in for
    // the chosen type while that one has devices.
    juce::XmlElement state (*kept);
    state.removeAttribute ("audioDeviceName");
    state.removeAttribute ("audioDeviceInChans");
    state.removeAttribute ("audioDeviceOutChans");
    state.setAttribute ("audioOutputDeviceName", type->getDeviceNames (false)[type->getDefaultDeviceIndex (false)]);
    state.setAttribute ("audioInputDeviceName", type->getDeviceNames (true)[type->getDefaultDeviceIndex (true)]);
    state.setAttribute ("audioDeviceBufferSize", kept->getIntAttribute ("audioDeviceBufferSize", 0));
    state.setAttribute ("audioDeviceRate", QuorAudio::SafeNumber::attribute (*kept, "audioDeviceRate", 0.0));
    deviceManager->initialise (numInputChannels, numOutputChannels, &state, true, {});
}

juce::AudioIODeviceType* AudioEngineHost::findDeviceType (const juce::String& typeName) const
{
    if (deviceManager == nullptr || typeName.isEmpty())
        return nullptr;

    for (auto* type : deviceManager->getAvailableDeviceTypes())
        if (type->getTypeName() == typeName)
            return type;

    return nullptr;
}

std::unique_ptr<juce::XmlElement> AudioEngineHost::chosenDeviceState() const
{
    if (deviceManager != nullptr)
        if (auto state = deviceManager->createStateXml(); isDeviceSetupState (state.get()))
            return state;

    return isDeviceSetupState (keptDeviceState.get()) ? std::make_unique<juce::XmlElement> (*keptDeviceState) : nullptr;
}

bool AudioEngineHost::chosenDeviceTypeListChanged()
{
    juce::StringArray names;

    if (const auto chosen = chosenDeviceState(); chosen != nullptr && deviceManager != nullptr)
        if (auto* type = findDeviceType (chosen->getStringAttribute ("deviceType"));
            type != nullptr && type != deviceManager->getCurrentDeviceTypeObject())
        {
            type->scanForDevices();
            names = type->getDeviceNames (false);
            names.addArray (type->getDeviceNames (true));
        }

    const bool changed = names != lastChosenTypeDeviceNames;
    lastChosenTypeDeviceNames = std::move (names);
    return changed;
}

void AudioEngineHost::decideDeviceFormat()
{
    auto* device = deviceManager->getCurrentAudioDevice();
    if (device == nullptr)
        return;

    auto setup = deviceManager->getAudioDeviceSetup();

    if (keptDeviceState == nullptr)
    {
        setup.bufferSize = rememberedBufferSize;
        setup.sampleRate = 48000.0;
    }

    if (firstDeviceSetUp)
    {
        rememberedBufferSize = deviceManager->getAudioDeviceSetup().bufferSize;
        firstDeviceSetUp = false;
    }

    // A kept state whose devices could not be opened stays the user's choice: the fallback
    // devices are not recorded as chosen, so the next start tries the saved devices again.
    const bool chosen = keptDeviceState == nullptr || openedDevicesMatchKeptState();
    deviceManager->setAudioDeviceSetup (setup, chosen);

    // The manager records a set-up as chosen only when it changes something; a device that
    // already runs as asked (a JACK server at 48 kHz and 1,024 frames) must still be saved.
    if (chosen && deviceManager->createStateXml() == nullptr && deviceManager->getCurrentAudioDevice() != nullptr)
    {
        const auto current = deviceManager->getAudioDeviceSetup();
        juce::XmlElement state ("DEVICESETUP");
        state.setAttribute ("deviceType", deviceManager->getCurrentAudioDeviceType());
        state.setAttribute ("audioOutputDeviceName", current.outputDeviceName);
        state.setAttribute ("audioInputDeviceName", current.inputDeviceName);
        state.setAttribute ("audioDeviceRate", current.sampleRate);
        state.setAttribute ("audioDeviceBufferSize", current.bufferSize);
        deviceManager->initialise (numInputChannels, numOutputChannels, &state, false);
    }

    noteOpenedDeviceFormat();
}

void AudioEngineHost::noteOpenedDeviceFormat()
{
    if (auto* opened = deviceManager != nullptr ? deviceManager->getCurrentAudioDevice() : nullptr)
    {
        // The rate the device runs at, not the one asked for: a JACK server keeps its own.
        const double rate = opened->getCurrentSampleRate();
        if (rate > 0.0)
        {
            deviceLatencySeconds = (opened->getInputLatencyInSamples() + opened->getOutputLatencyInSamples()) / rate;
            deviceSampleRate.store (rate);
        }
    }

    storeLinkOutputLatency();
}

bool AudioEngineHost::openedDevicesMatchKeptState() const
{
    const auto* kept = keptDeviceState.get();
    return isDeviceSetupState (kept) && openedDevicesMatch (*deviceManager, *kept, false);
}

void AudioEngineHost::setUpAudioDevice()
{
    if (deviceManager != nullptr)
    {
        if (deviceFollower != nullptr)
            deviceFollower->detach();
        deviceManager->removeChangeListener (deviceFollower.get());
        deviceManager->closeAudioDevice();
        deviceManager.reset();
    }

    if (deviceFollower == nullptr)
        deviceFollower = std::make_unique<AudioDeviceFollower> (*this);

    deviceManager = std::make_unique<juce::AudioDeviceManager>();
    RescannableDeviceType::addPlatformTypes (*deviceManager);
    deviceManager->addChangeListener (deviceFollower.get());

    openDevice (appState.config.always_use_sysdefault_device);
    decideDeviceFormat();
    listenToDeviceType();
    deviceFollower->start();

    // The sources: each player prepares a new source when it already knows the format.
    synthPlayer.setSource (appState.synthEngine);
    metronomePlayer.setSource (appState.metronome);
    transportPlayer.setSource (appState.transportSource);
    utilityPlayer.setSource (utilityCallback.get());

    if (listeningChain != nullptr)
        deviceManager->removeAudioCallback (listeningChain.get());
    if (auto* slot = mixingSlot())
        deviceManager->removeAudioCallback (slot);

    listeningChain = std::make_unique<AudioDeviceCallbackChain>();
    listeningChain->addCallback (appState.liveTuner);
    if (outputTunerListening)
        listeningChain->addCallback (appState.outputTuner);

    buildMixingChain();
    registerDeviceCallbacks();

    if (utilityCallback != nullptr)
    {
        utilityCallback->noiseGain.store (appState.config.bt_silence_mitigation, std::memory_order_relaxed);
        utilityCallback->noiseEnabled.exchange (appState.config.allow_bt_silence_mitigation ? 1 : 0);
    }

    // high_perf_mode: the sustained-performance switch has nothing to do on this platform.
    storeLinkOutputLatency();
}

void AudioEngineHost::buildMixingChain()
{
    releaseHostingRecorder();

    mixingChain = std::make_unique<AudioDeviceCallbackChain>();
    mixingChain->listenOnly = false;
    // The settings window restarts the device without the host: the chain, which every
    // start reaches, stores the rate before the first block.
    mixingChain->onDeviceAboutToStart = [this] (juce::AudioIODevice& device)
    {
        if (const double rate = device.getCurrentSampleRate(); rate > 0.0)
            deviceSampleRate.store (rate);
    };
    mixingChain->addCallback (&synthPlayer);
    mixingChain->addCallback (&metronomePlayer);

    // The recorder runs the chain for good, so recording the program's own sound never moves
    // the chain among the device callbacks (the manager would put it back in another place).
    hostingRecorder = appState.audioRecorder;
    if (hostingRecorder != nullptr)
        hostingRecorder->setInternalSoundCallback (mixingChain.get());
}

void AudioEngineHost::registerDeviceCallbacks()
{
    // The manager renders its first callback straight into the outputs and every later one,
    // last registered first, into a buffer it adds on; so each block runs: listening chain,
    // input monitor, utility source, playback, recorder (running the mixing chain).
    deviceManager->addAudioCallback (listeningChain.get());
    deviceManager->addAudioCallback (mixingSlot());
    deviceManager->addAudioCallback (&transportPlayer);
    deviceManager->addAudioCallback (&utilityPlayer);
    deviceManager->addAudioCallback (passthroughCallback.get());
}

void AudioEngineHost::listenToDeviceType()
{
    if (deviceManager == nullptr || deviceFollower == nullptr)
        return;

    auto* type = deviceManager->getCurrentDeviceTypeObject();

    if (type == listenedDeviceType)
        return;

    if (listenedDeviceType != nullptr)
        listenedDeviceType->removeListener (deviceFollower.get());
    if (type != nullptr)
        type->addListener (deviceFollower.get());

    listenedDeviceType = type;
}

void AudioEngineHost::closeAudioDevice()
{
    if (deviceManager != nullptr)
    {
        keptDeviceState = deviceManager->createStateXml();
        deviceManager->closeAudioDevice();
    }

    stopDeviceTick();
}

void AudioEngineHost::reopenAudioDevice (bool force)
{
    if (deviceManager != nullptr && deviceManager->getCurrentAudioDevice() == nullptr)
    {
        if (! appState.config.always_use_sysdefault_device && ! force)
        {
            openDevice (false);
        }
        else
        {
            openDefaultDevices (256);
        }

        noteOpenedDeviceFormat();
    }

    if (deviceManager != nullptr)
        startDeviceTick();
}

void AudioEngineHost::audioDeviceListChanged()
{
    if (deviceFollower != nullptr)
        deviceFollower->audioDeviceListChanged();
}

bool AudioEngineHost::isAudioDeviceRunning() const
{
    if (deviceManager == nullptr)
        return false;

    auto* device = deviceManager->getCurrentAudioDevice();
    return device != nullptr && device->isOpen();
}

void AudioEngineHost::setAlwaysUseSystemDefaultDevice (bool on)
{
    appState.config.always_use_sysdefault_device = on;
    closeAudioDevice();
    reopenAudioDevice (false);
}

void AudioEngineHost::showAudioSettings()
{
    if (deviceManager == nullptr)
        return;

    if (auto* window = audioSettingsWindow.getComponent())
    {
        window->toFront (true);
        return;
    }

    auto* window = new AudioSettingsWindow (*deviceManager, { 100, 100, 440, 400 },
                                            appState.config.always_use_sysdefault_device,
                                            [this] (bool on) { setAlwaysUseSystemDefaultDevice (on); });
    audioSettingsWindow = window;
}

//==============================================================================
void AudioEngineHost::followDefaultDevice()
{
    if (! appState.config.always_use_sysdefault_device || deviceManager == nullptr)
        return;

    auto* type = deviceManager->getCurrentDeviceTypeObject();
    if (type == nullptr)
        return;

    const int output = type->getDefaultDeviceIndex (false);
    const int input = type->getDefaultDeviceIndex (true);

    if (output == lastDefaultOutputIndex && input == lastDefaultInputIndex)
        return;

    const bool seenBefore = lastDefaultInputIndex >= 0;
    lastDefaultOutputIndex = output;
    lastDefaultInputIndex = input;

    if (seenBefore)
    {
        closeAudioDevice();
        reopenAudioDevice (true);
    }
}

void AudioEngineHost::checkAudioDeviceList()
{
    if (deviceManager == nullptr)
        return;

    auto* type = deviceManager->getCurrentDeviceTypeObject();
    if (type == nullptr)
        return;

    // A device that closed itself (a JACK server that went away) is let go before the type
    // rescans: a rescan may free the back end's state that the dead device still points into.
    if (auto* dead = deviceManager->getCurrentAudioDevice(); dead != nullptr && ! dead->isOpen())
        closeAudioDevice();

    type->scanForDevices();
    const auto outputs = type->getDeviceNames (false);
    const auto inputs = type->getDeviceNames (true);

    auto* device = deviceManager->getCurrentAudioDevice();
    const bool found = device != nullptr && device->isOpen() && outputs.contains (device->getName());

    const int output = type->getDefaultDeviceIndex (false);
    const int input = type->getDefaultDeviceIndex (true);
    const auto outputName = outputs[output];
    const auto inputName = inputs[input];

    bool follow = false;

    if (output != lastDefaultOutputIndex || input != lastDefaultInputIndex
        || outputName != lastDefaultOutputName || inputName != lastDefaultInputName)
    {
        follow = lastDefaultInputIndex >= 0 && appState.config.always_use_sysdefault_device;
        lastDefaultOutputIndex = output;
        lastDefaultInputIndex = input;
        lastDefaultOutputName = outputName;
        lastDefaultInputName = inputName;
    }

    // Another type's device stands in while the chosen type lacks the chosen devices; once
    // that type lists them again they are taken back.
    bool backToChoice = false;
    if (const auto chosen = chosenDeviceState())
    {
        if (auto* chosenType = findDeviceType (chosen->getStringAttribute ("deviceType")))
        {
            const bool anyDevice = appState.config.always_use_sysdefault_device;
            if (chosenType != type)
                chosenType->scanForDevices();
            backToChoice = listsChosenDevices (*chosenType, *chosen, anyDevice)
                        && ! openedDevicesMatch (*deviceManager, *chosen, anyDevice);
        }
    }

    // A lost device comes back from the kept state (the chosen devices, else the chosen
    // type's defaults, else another type's); a changed default is followed with force.
    if (! found || follow || backToChoice)
    {
        closeAudioDevice();
        reopenAudioDevice (follow);
    }
}

const juce::XmlElement* AudioEngineHost::keepDeviceState()
{
    if (deviceManager == nullptr)
        return nullptr;

    keptDeviceState = deviceManager->createStateXml();
    return keptDeviceState.get();
}
