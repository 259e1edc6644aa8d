/*
 * Runs audio code block by block without hardware and gathers what it produces in one buffer. For
 * a callback, render() wraps renderBlocks() between audioDeviceAboutToStart() and
 * audioDeviceStopped(), with an OfflineAudioDevice that answers from the RenderSpec; for an
 * AudioSource, the other render() has its own loop between prepareToPlay() and releaseResources().
 * Both loops call the code under test on the caller's thread, one block straight after another.
 */
#include "support/OfflineAudioRig.h"

namespace zvtest
{

namespace
{
// An explicit maxBlockSize wins over the sequence's maximum. The result is what the code under
// test is told to prepare for and also the length of the block buffers, so both loops cap their
// blocks at it.
int maxBlockOf (const RenderSpec& spec)
{
    return spec.maxBlockSize > 0 ? spec.maxBlockSize : spec.blocks.maximum();
}

juce::StringArray channelNames (const char* prefix, int n)
{
    juce::StringArray names;
    for (int i = 0; i < n; ++i)
        names.add (juce::String (prefix) + " " + juce::String (i + 1));
    return names;
}

// Sets bits 0 to n - 1, so two channels give binary 11; zero channels give an empty mask.
juce::BigInteger channelMask (int n)
{
    juce::BigInteger b;
    if (n > 0)
        b.setRange (0, n, true);
    return b;
}
} // namespace

// Keeps its own copy of the spec, so drawing block sizes from the caller's spec does not touch the
// device.
OfflineAudioDevice::OfflineAudioDevice (const RenderSpec& s)
    : juce::AudioIODevice ("Offline", "Offline"), spec (s)
{
}

juce::StringArray OfflineAudioDevice::getOutputChannelNames() { return channelNames ("Output", spec.numOutputChannels); }
juce::StringArray OfflineAudioDevice::getInputChannelNames()  { return channelNames ("Input", spec.numInputChannels); }
juce::Array<double> OfflineAudioDevice::getAvailableSampleRates() { return { spec.sampleRate }; }
juce::Array<int> OfflineAudioDevice::getAvailableBufferSizes()    { return { maxBlockOf (spec) }; }
int OfflineAudioDevice::getDefaultBufferSize()                     { return maxBlockOf (spec); }
// An empty string is how a JUCE device reports that opening succeeded.
juce::String OfflineAudioDevice::open (const juce::BigInteger&, const juce::BigInteger&, double, int) { return {}; }
void OfflineAudioDevice::close() {}
bool OfflineAudioDevice::isOpen() { return true; }
// The callback is ignored because no audio thread exists here; the rig calls it directly.
void OfflineAudioDevice::start (juce::AudioIODeviceCallback*) {}
void OfflineAudioDevice::stop() {}
bool OfflineAudioDevice::isPlaying() { return true; }
juce::String OfflineAudioDevice::getLastError() { return {}; }
int OfflineAudioDevice::getCurrentBufferSizeSamples() { return maxBlockOf (spec); }
double OfflineAudioDevice::getCurrentSampleRate() { return spec.sampleRate; }
int OfflineAudioDevice::getCurrentBitDepth() { return 32; }
juce::BigInteger OfflineAudioDevice::getActiveOutputChannels() const { return channelMask (spec.numOutputChannels); }
juce::BigInteger OfflineAudioDevice::getActiveInputChannels() const  { return channelMask (spec.numInputChannels); }
int OfflineAudioDevice::getOutputLatencyInSamples() { return 0; }
int OfflineAudioDevice::getInputLatencyInSamples()  { return 0; }

juce::AudioBuffer<float> OfflineAudioRig::render (juce::AudioIODeviceCallback& callback,
                                                  const juce::AudioBuffer<float>& input,
                                                  int numFrames, RenderSpec spec,
                                                  const BlockObserver& beforeBlock)
{
    // The device lives only for this call, so the callback must not use the pointer after
    // audioDeviceStopped().
    OfflineAudioDevice device (spec);
    callback.audioDeviceAboutToStart (&device);
    auto out = renderBlocks (callback, input, numFrames, spec, beforeBlock);
    callback.audioDeviceStopped();
    return out;
}

// The spec is a reference so that a render done in pieces carries on with the same block sequence.
// pos restarts at 0 in each call, so the input and the observer's frame numbers count from the
// start of that piece.
juce::AudioBuffer<float> OfflineAudioRig::renderBlocks (juce::AudioIODeviceCallback& callback,
                                                        const juce::AudioBuffer<float>& input,
                                                        int numFrames, RenderSpec& spec,
                                                        const BlockObserver& beforeBlock)
{
    const int maxBlock = maxBlockOf (spec);
    juce::AudioBuffer<float> output (spec.numOutputChannels, numFrames);
    output.clear();

    // Per-block buffers are made once, as a device's are, so a callback's allocations are its own.
    juce::AudioBuffer<float> inBlock (juce::jmax (1, spec.numInputChannels), maxBlock);
    // Each block buffer has at least one channel, even when the spec asks for none; the pointer
    // arrays are then empty and the callback is given a count of 0.
    juce::AudioBuffer<float> outBlock (juce::jmax (1, spec.numOutputChannels), maxBlock);
    std::vector<const float*> inPtrs ((size_t) spec.numInputChannels);
    std::vector<float*> outPtrs ((size_t) spec.numOutputChannels);

    for (int pos = 0; pos < numFrames;)
    {
        // The last block is cut to fit: 1000 frames in blocks of 480 run as 480, 480 and 40. Sizes
        // must be above zero, or pos would never advance.
        const int n = juce::jmin (spec.blocks.next(), maxBlock, numFrames - pos);
        if (beforeBlock)
            beforeBlock (pos, n);

        // Clearing first is what makes missing channels and frames past the input's end silent:
        // with 700 input frames, a 512-frame block at 512 gets 188 frames of input and 324 of
        // silence.
        inBlock.clear();
        for (int ch = 0; ch < spec.numInputChannels; ++ch)
        {
            if (ch < input.getNumChannels() && pos < input.getNumSamples())
                inBlock.copyFrom (ch, 0, input, ch, pos, juce::jmin (n, input.getNumSamples() - pos));
            inPtrs[(size_t) ch] = inBlock.getReadPointer (ch);
        }
        for (int ch = 0; ch < spec.numOutputChannels; ++ch)
        {
            // Refilled for each block, so a channel the callback leaves unwritten shows outputFill
            // in the result rather than the previous block's audio.
            juce::FloatVectorOperations::fill (outBlock.getWritePointer (ch), spec.outputFill, n);
            outPtrs[(size_t) ch] = outBlock.getWritePointer (ch);
        }

        callback.audioDeviceIOCallbackWithContext (inPtrs.data(), spec.numInputChannels,
                                                   outPtrs.data(), spec.numOutputChannels, n, {});

        for (int ch = 0; ch < spec.numOutputChannels; ++ch)
            output.copyFrom (ch, pos, outBlock, ch, 0, n);
        pos += n;
    }
    return output;
}

juce::AudioBuffer<float> OfflineAudioRig::render (juce::AudioSource& source,
                                                  const juce::AudioBuffer<float>* input,
                                                  int numFrames, RenderSpec spec,
                                                  const BlockObserver& beforeBlock)
{
    const int maxBlock = maxBlockOf (spec);
    juce::AudioBuffer<float> output (spec.numOutputChannels, numFrames);
    output.clear();
    juce::AudioBuffer<float> block (spec.numOutputChannels, maxBlock);

    // The source is told the maximum, but must cope with shorter blocks.
    source.prepareToPlay (maxBlock, spec.sampleRate);
    for (int pos = 0; pos < numFrames;)
    {
        const int n = juce::jmin (spec.blocks.next(), maxBlock, numFrames - pos);
        if (beforeBlock)
            beforeBlock (pos, n);

        // The source works in place, so one buffer carries input and output. The order matters:
        // silence, then the fill, then the input on top, which leaves outputFill only where there
        // is no input. The channels that receive input are limited by the output count and the
        // input buffer; numInputChannels plays no part here.
        block.clear();
        if (spec.outputFill != 0.0f)
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), spec.outputFill, n);
        if (input != nullptr)
            for (int ch = 0; ch < juce::jmin (block.getNumChannels(), input->getNumChannels()); ++ch)
                if (pos < input->getNumSamples())
                    block.copyFrom (ch, 0, *input, ch, pos, juce::jmin (n, input->getNumSamples() - pos));

        // The buffer stays maxBlock frames long, so the source has to go by the n given here, not
        // by the buffer's length.
        juce::AudioSourceChannelInfo info (&block, 0, n);
        source.getNextAudioBlock (info);

        for (int ch = 0; ch < spec.numOutputChannels; ++ch)
            output.copyFrom (ch, pos, block, ch, 0, n);
        pos += n;
    }
    source.releaseResources();
    return output;
}

} // namespace zvtest
