/*
 * Turns an audio file into an enciphered 16-bit WAVE file, working in memory until the last step.
 * encodeFile runs the stages in order: writePlainWav decodes and rounds the source into a block,
 * encipherWav then changes only that block's data chunk, and the result reaches the destination
 * through a temporary file. The first failing stage ends the run with its message, before the
 * destination is replaced.
 */
#include "audio/sound/samples/ESFEncoder.h"
#include "audio/pitch/PitchFiles.h"

#include "audio/sound/samples/WavCrypt.h"
#include "audio/sound/samples/WavLayout.h"

#include <cmath>

namespace QuorAudio
{

juce::Result ESFEncoder::writePlainWav (juce::AudioFormatReader& reader, juce::MemoryBlock& wav)
{
    if (reader.numChannels < 1 || reader.numChannels > 2)
        return juce::Result::fail ("only mono and stereo files can be encoded");

    if (! (reader.sampleRate > 0.0) || reader.lengthInSamples < 0)
        return juce::Result::fail ("the file has no usable sample rate or length");

    // Keep only the WAV metadata (sampler loops, instrument, cues, broadcast description).
    juce::StringPairArray metadata;
    if (reader.metadataValues.getValue ("MetaDataSource", {}) == "WAV")
        metadata = reader.metadataValues;

    // Filled in place of wav, so a failure leaves the caller's block untouched. The inner scope
    // matters: destroying the writer completes the WAV header and lets the memory stream trim the
    // block to its final size, and both must happen before the move below.
    juce::MemoryBlock result;
    {
        auto* stream = new juce::MemoryOutputStream (result, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (stream, reader.sampleRate, reader.numChannels, 16, metadata, 0));

        // JUCE's writer takes over the stream only when it is created, so on failure it is still
        // ours to delete.
        if (writer == nullptr)
        {
            delete stream;
            return juce::Result::fail ("could not start a 16-bit WAV writer");
        }

        // Round each sample to 16 bits (JUCE's own conversion truncates).
        constexpr int block = 8192;
        const int channels = (int) reader.numChannels;
        juce::AudioBuffer<float> audio (channels, block);
        juce::HeapBlock<int> ints ((size_t) (channels * block));
        // JUCE expects the channel list to end in a null pointer, hence three entries for at most
        // two channels.
        const int* planes[3] { ints.get(), channels > 1 ? ints.get() + block : nullptr, nullptr };

        for (juce::int64 pos = 0; pos < reader.lengthInSamples; pos += block)
        {
            const int n = (int) std::min<juce::int64> (block, reader.lengthInSamples - pos);
            if (! reader.read (&audio, 0, n, pos, true, channels > 1))
                return juce::Result::fail ("could not read the audio");

            for (int ch = 0; ch < channels; ++ch)
            {
                const float* in = audio.getReadPointer (ch);
                int* out = ints.get() + ch * block;
                for (int i = 0; i < n; ++i)
                {
                    // Full scale needs the clamp: 1.0 scales to 32768, one more than 16 bits hold,
                    // and becomes 32767, while -1.0 fits exactly as -32768.
                    const auto v = juce::jlimit (-32768L, 32767L, std::lrint ((double) in[i] * 32768.0));
                    // JUCE's writer takes integers that fill the top of 32 bits, so the value
                    // moves up 16 bits: 0.5 becomes 16384, then 1073741824. The low half is zero,
                    // so cutting back to 16 bits loses nothing.
                    out[i] = (int) (v * 65536L);
                }
            }

            if (! writer->write (planes, n))
                return juce::Result::fail ("could not write the audio");
        }
    }

    wav = std::move (result);
    return juce::Result::ok();
}

juce::Result ESFEncoder::encipherWav (juce::MemoryBlock& wav)
{
    WavLayout layout;
    {
        juce::MemoryInputStream in (wav, false);
        if (! layout.read (in))
            return juce::Result::fail ("not a usable WAV file: " + layout.error);
    }

    if (layout.bitsPerSample != 16 || layout.usesFloatingPointData)
        return juce::Result::fail ("only 16-bit files can be enciphered");

    // Checked before any byte changes, since process works directly on the block's memory over the
    // whole of dataLength.
    if (! layout.hasData || layout.dataChunkStart + layout.dataLength > (juce::int64) wav.getSize())
        return juce::Result::fail ("the data chunk is missing or runs past the end of the file");

    WavCrypt crypt;
    // The frame count takes part in seeding the keystream, so start comes first. The chunk is then
    // processed in one go from offset 0.
    crypt.start (layout.cipherFrameCount());
    crypt.process (static_cast<std::uint8_t*> (wav.getData()) + layout.dataChunkStart, (std::size_t) layout.dataLength, 0);
    return juce::Result::ok();
}

juce::Result ESFEncoder::encodeFile (const juce::File& source, const juce::File& destination)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (source));
    if (reader == nullptr)
        return juce::Result::fail ("cannot read " + source.getFullPathName());

    juce::MemoryBlock wav;
    if (auto r = writePlainWav (*reader, wav); r.failed())
        return juce::Result::fail (source.getFullPathName() + ": " + r.getErrorMessage());

    // The audio is all in wav by now. Dropping the reader closes the source file, which matters if
    // the destination is that same file.
    reader.reset();

    if (auto r = encipherWav (wav); r.failed())
        return juce::Result::fail (source.getFullPathName() + ": " + r.getErrorMessage());

    if (! destination.getParentDirectory().createDirectory())
        return juce::Result::fail ("cannot create the folder of " + destination.getFullPathName());

    // Write beside the target and replace it only when everything was written.
    juce::TemporaryFile temp (destination);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.write (wav.getData(), wav.getSize()))
            return juce::Result::fail ("cannot write " + destination.getFullPathName());
        // A buffered write may fail only when it reaches the disk, so the status is read after the
        // flush. Leaving this scope closes the file before it is moved into place.
        out.flush();
        if (out.getStatus().failed())
            return juce::Result::fail ("cannot write " + destination.getFullPathName());
    }

    if (! replaceWithTemporary (temp, (juce::int64) wav.getSize(), destination))
        return juce::Result::fail ("cannot replace " + destination.getFullPathName());

    return juce::Result::ok();
}

} // namespace QuorAudio
