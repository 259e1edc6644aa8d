#include "tools/content/SampleFileWriter.h"

#include "audio/sound/samples/ESFEncoder.h"

namespace ZvContent
{

juce::Result SampleFileWriter::writeEsf (const juce::File& file, const juce::AudioBuffer<float>& audio,
                                         double sampleRate, const juce::StringPairArray& metadata)
{
    // The audio goes through a float WAV first so the encoder rounds it to 16 bits and
    // keeps the metadata exactly as it does for files made by hand.
    juce::MemoryBlock floatWav;
    {
        auto* stream = new juce::MemoryOutputStream (floatWav, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream, sampleRate, (unsigned int) audio.getNumChannels(), 32, metadata, 0));
        if (writer == nullptr)
        {
            delete stream;
            return juce::Result::fail ("no float WAV writer for " + file.getFileName());
        }
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return juce::Result::fail ("could not write " + file.getFileName());
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (floatWav, false), true));
    if (reader == nullptr)
        return juce::Result::fail ("could not read back " + file.getFileName());

    juce::MemoryBlock pcm;
    auto result = QuorAudio::ESFEncoder::writePlainWav (*reader, pcm);
    if (result.failed())
        return result;
    result = QuorAudio::ESFEncoder::encipherWav (pcm);
    if (result.failed())
        return result;

    if (! file.getParentDirectory().createDirectory() || ! writeIfChanged (file, pcm))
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
    if (peak > 0.0f)
        audio.applyGain (juce::Decibels::decibelsToGain (peakDb) / peak);
}

bool SampleFileWriter::writeIfChanged (const juce::File& file, const juce::MemoryBlock& data)
{
    juce::MemoryBlock existing;
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == data)
        return true;
    return file.replaceWithData (data.getData(), data.getSize());
}

} // namespace ZvContent
