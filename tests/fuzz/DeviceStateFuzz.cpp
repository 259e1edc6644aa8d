// The kept audio device state (".audiosetup.xml"): read as the program reads it and handed to
// the device manager, which opens what it names on a device type of the fuzzer's own (two
// outputs, one input, no sound). The state the manager then writes reads back to itself.
#include "FuzzSupport.h"

#include "app/SettingsFile.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdlib>

namespace
{
    // Stands in for hardware: it keeps what it was opened with and reports that back as its
    // current settings. The callback given to start is ignored, so no audio block is ever
    // requested and only the manager's handling of the state runs.
    class SilentDevice final : public juce::AudioIODevice
    {
    public:
        SilentDevice (const juce::String& name, int outputs, int inputs)
            : AudioIODevice (name, "Silent"), numOutputs (outputs), numInputs (inputs) {}

        juce::StringArray getOutputChannelNames() override { return names ("out", numOutputs); }
        juce::StringArray getInputChannelNames() override  { return names ("in", numInputs); }
        juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
        juce::Array<int> getAvailableBufferSizes() override { return { 128, 256, 512 }; }
        int getDefaultBufferSize() override { return 256; }

        // Takes the channels, rate and buffer size as given, without checking them against the
        // lists above. The empty string returned is JUCE's sign for success; any other text would
        // count as an error message.
        juce::String open (const juce::BigInteger& in, const juce::BigInteger& out, double rate, int buffer) override
        {
            activeInputs = in, activeOutputs = out, sampleRate = rate, bufferSize = buffer;
            opened = true;
            return {};
        }

        void close() override { opened = false; }
        bool isOpen() override { return opened; }
        void start (juce::AudioIODeviceCallback*) override { playing = true; }
        void stop() override { playing = false; }
        bool isPlaying() override { return playing; }
        juce::String getLastError() override { return {}; }
        int getCurrentBufferSizeSamples() override { return bufferSize; }
        double getCurrentSampleRate() override { return sampleRate; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
        juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }

    private:
        static juce::StringArray names (const char* prefix, int count)
        {
            juce::StringArray result;
            // Numbers from 1, so two outputs give "out1" and "out2". A count of 0 gives an empty
            // list, which is how a device reports that it has no channels in that direction.
            for (int i = 0; i < count; ++i)
                result.add (prefix + juce::String (i + 1));
            return result;
        }

        int numOutputs, numInputs;
        juce::BigInteger activeInputs, activeOutputs;
        double sampleRate = 44100.0;
        int bufferSize = 256;
        bool opened = false, playing = false;
    };

    class SilentType final : public juce::AudioIODeviceType
    {
    public:
        SilentType() : AudioIODeviceType ("Silent") {}

        void scanForDevices() override {}
        juce::StringArray getDeviceNames (bool inputs) const override
        {
            return inputs ? juce::StringArray ("Mic") : juce::StringArray ("Speakers", "Headphones");
        }
        int getDefaultDeviceIndex (bool) const override { return 0; }
        // Gives -1 for no device, and also for a device whose name is not in the list asked for.
        int getIndexOfDevice (juce::AudioIODevice* device, bool inputs) const override
        {
            return device == nullptr ? -1 : getDeviceNames (inputs).indexOf (device->getName());
        }
        // True makes the manager treat the output and the input as separate choices, so
        // createDevice gets a name for each.
        bool hasSeparateInputsAndOutputs() const override { return true; }

        juce::AudioIODevice* createDevice (const juce::String& output, const juce::String& input) override
        {
            // One known name is enough. "Speakers" with an empty input gives two outputs and no
            // input; an empty output with "Mic" gives a device called "Mic" with one input. The
            // caller owns the result.
            if (! getDeviceNames (false).contains (output) && ! getDeviceNames (true).contains (input))
                return nullptr;
            return new SilentDevice (output.isNotEmpty() ? output : input, output.isNotEmpty() ? 2 : 0,
                                     input.isNotEmpty() ? 1 : 0);
        }
    };

    class SilentDeviceManager final : public juce::AudioDeviceManager
    {
        // Replaces JUCE's own list of device types, so no real audio hardware is looked for or
        // opened. The array owns the added type.
        void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override
        {
            types.add (new SilentType());
        }
    };

    /** What the manager keeps after opening the state (null when it keeps none). */
    std::unique_ptr<juce::XmlElement> openAndKeep (const juce::XmlElement* state)
    {
        SilentDeviceManager manager;
        // Asks for one input and two outputs, matching what the silent type offers. With true, a
        // state that cannot be opened falls back to a default device. The error text is dropped,
        // as a refused state is a valid outcome here. A new manager for each call keeps one state
        // from affecting the next.
        manager.initialise (1, 2, state, true, {});
        return manager.createStateXml();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = zvfuzz::writeInput (".audiosetup.xml", data, size);
    // May be null when the file does not read as XML; the manager then starts from its defaults.
    const auto state = SettingsFile::read (file);

    // The program hands on only a "DEVICESETUP" state; the manager itself must refuse others.
    const auto kept = openAndKeep (state.get());
    if (kept == nullptr)
        return 0;

    // Overwrites the input file, which is no longer needed because the kept state is in memory.
    if (! SettingsFile::write (*kept, file))
        std::abort();

    const auto reread = SettingsFile::read (file);
    // With false, the order of attributes must match too.
    if (reread == nullptr || ! reread->isEquivalentTo (kept.get(), false))
        std::abort();

    // The first opening may change an arbitrary input, but what it kept must be stable: opening
    // that again has to give the same state.
    const auto keptAgain = openAndKeep (reread.get());
    if (keptAgain == nullptr || ! keptAgain->isEquivalentTo (kept.get(), false))
        std::abort();

    return 0;
}
