// Sample-set files (".wrak"): the description and the set, with the sound files it names
// read whole from the set's folder (which holds one small ESF file and one WAV file).
#include "FuzzSupport.h"

#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetInfo.h"
#include "audio/sound/samples/ESFEncoder.h"

namespace
{
    void writeSoundFiles()
    {
        static bool written = false;
        if (written)
            return;
        written = true;

        juce::AudioBuffer<float> sound (2, 64);
        for (int i = 0; i < 64; ++i)
            sound.setSample (0, i, (float) std::sin (i * 0.3)), sound.setSample (1, i, 0.5f);

        const auto wav = zvfuzz::scratchFolder().getChildFile ("a.wav");
        {
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                new juce::FileOutputStream (wav), 48000.0, 2, 16, {}, 0));
            writer->writeFromAudioSampleBuffer (sound, 0, 64);
        }
        QuorAudio::ESFEncoder::encodeFile (wav, zvfuzz::scratchFolder().getChildFile ("a.esf"));
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    writeSoundFiles();
    const auto file = zvfuzz::writeInput ("set.wrak", data, size);
    const auto path = file.getFullPathName().toStdString();

    QuorAudio::SampleSetInfo info;
    if (! QuorAudio::readSampleSetInfo (path, info))
        info.pathname = path;

    QuorAudio::SampleSet set;
    set.setFormatManager (&zvfuzz::formats());
    set.loadFromInfo (info, true, 0, true);
    return 0;
}
