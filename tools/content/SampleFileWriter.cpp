/*
 * Converts float audio to a 16-bit WAV in memory, has it enciphered and saves it, and builds the
 * XML that lists a set's samples. removeDc and normalise change a buffer in place, so they belong
 * before writeEsf, which clips whatever exceeds full scale. Both write methods create the parent
 * folder themselves and save through writeIfChanged, so a repeated run with equal content leaves
 * the files untouched.
 */
#include "tools/content/SampleFileWriter.h"

#include "audio/sound/samples/ESFEncoder.h"

namespace ZvContent
{

juce::Result SampleFileWriter::writeEsf (const juce::File& file, const juce::AudioBuffer<float>& audio,
                                         double sampleRate, const juce::StringPairArray& metadata)
{
    const int channels = audio.getNumChannels(), n = audio.getNumSamples();
    if (channels < 1 || channels > 2)
        return juce::Result::fail ("only mono and stereo sounds: " + file.getFileName());

    // 16-bit samples rounded to the nearest step, left-aligned in ints as JUCE's writers take them.
    juce::HeapBlock<int> ints ((size_t) (channels * juce::jmax (1, n)));
    // JUCE's write takes a list of channel pointers that ends with a null, hence three slots for
    // at most two channels. The second channel starts n ints after the first.
    const int* planes[3] { ints.get(), channels > 1 ? ints.get() + n : nullptr, nullptr };
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* in = audio.getReadPointer (ch);
        int* out = ints.get() + ch * n;
        // An input of 0.5 becomes 16384 and then 1073741824, while 1.0 would become 32768 and is
        // held at 32767. Clamping before the multiplication keeps the product within an int.
        for (int i = 0; i < n; ++i)
            out[i] = (int) (juce::jlimit (-32768L, 32767L, std::lrint ((double) in[i] * 32768.0)) * 65536L);
    }

    // The writer completes the WAV header and the stream settles the block's size when they are
    // destroyed, so this scope must close before wav is enciphered.
    juce::MemoryBlock wav;
    {
        auto* stream = new juce::MemoryOutputStream (wav, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream, sampleRate, (unsigned int) channels, 16, metadata, 0));
        // The writer owns the stream only once it exists; on failure the stream is still ours to
        // delete.
        if (writer == nullptr)
        {
            delete stream;
            return juce::Result::fail ("no WAV writer for " + file.getFileName());
        }
        if (! writer->write (planes, n))
            return juce::Result::fail ("could not write " + file.getFileName());
    }

    const auto result = QuorAudio::ESFEncoder::encipherWav (wav);
    if (result.failed())
        return result;

    if (! file.getParentDirectory().createDirectory() || ! writeIfChanged (file, wav))
        return juce::Result::fail ("could not write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result SampleFileWriter::writeWrak (const juce::File& file, const SetInfo& info, const std::vector<Entry>& samples)
{
    juce::XmlElement root ("SampleSet");
    root.setAttribute ("name", info.name);

    auto* infoElement = root.createNewChildElement ("Info");
    infoElement->setAttribute ("name", info.name);
    infoElement->setAttribute ("maker", "Zorventa");
    infoElement->setAttribute ("description", info.description);
    infoElement->setAttribute ("category", info.category);
    infoElement->setAttribute ("license", "Zorventa built-in content");
    infoElement->setAttribute ("origin", "builtin");
    infoElement->setAttribute ("is_percussion", info.isPercussion ? 1 : 0);
    infoElement->setAttribute ("velocity_dynamic_range", (double) info.velocityDynamicRange);

    auto* list = root.createNewChildElement ("Samples");
    for (const auto& entry : samples)
    {
        auto* sample = list->createNewChildElement ("Sample");
        sample->setAttribute ("file", entry.file);
        // These come after "file", so an entry attribute of that name would replace the one set
        // above.
        for (int i = 0; i < entry.attributes.size(); ++i)
            sample->setAttribute (entry.attributes.getAllKeys()[i], entry.attributes.getAllValues()[i]);
    }

    const auto text = root.toString();
    juce::MemoryBlock data (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (! file.getParentDirectory().createDirectory() || ! writeIfChanged (file, data))
        return juce::Result::fail ("could not write " + file.getFullPathName());
    return juce::Result::ok();
}

void SampleFileWriter::removeDc (juce::AudioBuffer<float>& audio, double sampleRate)
{
    // A gentle 20 Hz high-pass, then a short fade so the filtered tail ends at zero.
    const int n = audio.getNumSamples();
    const int fade = juce::jmin (n, (int) (sampleRate * 0.003));
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        // A new filter for each channel, since its state must not carry over from one channel to
        // the next.
        juce::IIRFilter highPass;
        highPass.setCoefficients (juce::IIRCoefficients::makeHighPass (sampleRate, 20.0));
        auto* d = audio.getWritePointer (ch);
        highPass.processSamples (d, n);
        for (int i = 0; i < fade; ++i)
            d[n - 1 - i] *= (float) i / (float) fade;
    }
}

void SampleFileWriter::normalise (juce::AudioBuffer<float>& audio, float peakDb)
{
    const float peak = audio.getMagnitude (0, audio.getNumSamples());
    // The peak is taken over all channels and one gain is applied, which keeps the stereo balance.
    // Silence is left as it is, avoiding a division by zero.
    if (peak > 0.0f)
        audio.applyGain (juce::Decibels::decibelsToGain (peakDb) / peak);
}

bool SampleFileWriter::writeIfChanged (const juce::File& file, const juce::MemoryBlock& data)
{
    juce::MemoryBlock existing;
    // A missing, unreadable or different file falls through to the write.
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == data)
        return true;
    return file.replaceWithData (data.getData(), data.getSize());
}

} // namespace ZvContent
