/*
 * Makes two sets of spoken samples by running espeak-ng and converting what it says. writeAll
 * lists the utterances of each set and hands them to speakAll, which has them spoken into WAV
 * files in a scratch folder, then filters, trims, levels and saves each one. The set description
 * is written last, so it is reached only when every sound it lists has been saved. A failure at
 * any step ends the run with that error, and the second set is begun only after the first
 * succeeded.
 */
#include "tools/content/SpokenCounts.h"

#include "tools/content/SampleFileWriter.h"

#include <memory>
#include <vector>

namespace ZvContent
{

namespace
{
    // The sampleName names the scratch WAV, the finished sound file and its label, so it must be
    // usable as a file name; text is what is spoken.
    struct Utterance
    {
        juce::String sampleName, text;
        bool accented, fast;
    };

    const char* const countInWords[] = { "breathe", "up", "down", "left", "right", "in", "out",
                                         "set", "rest", "ready", "go", "start", "stop" };

    // The options set speed, pitch, amplitude and output file. Passing them as a list spares paths
    // with spaces any quoting. The amplitude does not decide the final loudness, because speakAll
    // normalises every sample afterwards.
    juce::StringArray espeakArguments (const juce::String& espeak, const Utterance& u, const juce::File& wav)
    {
        return { espeak, "-v", SpokenCounts::voice,
                 "-s", u.fast ? "300" : "175",
                 "-p", u.accented ? "62" : "50",
                 "-a", u.accented ? "180" : "120",
                 "-w", wav.getFullPathName(), u.text };
    }

    juce::Result speakAll (const juce::String& espeak, const std::vector<Utterance>& utterances,
                           const juce::File& setFolder, const juce::String& setName,
                           const juce::String& description)
    {
        // For the folder "Female" this is ".Female-speech" beside it, so the raw speech never
        // mixes with the finished set.
        const auto scratch = setFolder.getSiblingFile ("." + setFolder.getFileName() + "-speech");
        scratch.createDirectory();

        // Speak in batches of parallel processes.
        constexpr int batch = 16;
        // The 80 counts make five batches of 16, and the thirteen words make a single one.
        for (size_t first = 0; first < utterances.size(); first += batch)
        {
            std::vector<std::unique_ptr<juce::ChildProcess>> running;
            for (size_t i = first; i < std::min (utterances.size(), first + batch); ++i)
            {
                auto process = std::make_unique<juce::ChildProcess>();
                const auto wav = scratch.getChildFile (utterances[i].sampleName + ".wav");
                // The flags of 0 ask for no output to be captured, as nothing here would read it.
                if (! process->start (espeakArguments (espeak, utterances[i], wav), 0))
                    return juce::Result::fail ("could not start " + espeak);
                running.push_back (std::move (process));
            }
            // The whole batch must end before the next one starts, which bounds the number of
            // processes and ensures that the WAV files are complete before they are read below.
            // Each wait lasts at most a minute.
            for (auto& process : running)
                if (! process->waitForProcessToFinish (60000) || process->getExitCode() != 0)
                    return juce::Result::fail ("espeak-ng failed");
        }

        std::vector<SampleFileWriter::Entry> entries;
        juce::WavAudioFormat wavFormat;
        for (const auto& u : utterances)
        {
            const auto wav = scratch.getChildFile (u.sampleName + ".wav");
            // The true lets the format delete the stream even when no reader can be made.
            std::unique_ptr<juce::AudioFormatReader> reader (wavFormat.createReaderFor (new juce::FileInputStream (wav), true));
            if (reader == nullptr || reader->lengthInSamples <= 0)
                return juce::Result::fail ("no speech in " + wav.getFullPathName());

            juce::AudioBuffer<float> audio (1, (int) reader->lengthInSamples);
            reader->read (&audio, 0, audio.getNumSamples(), 0, true, false);
            const double rate = reader->sampleRate;

            // The order matters: an offset would distort both the onset search and the measured
            // peak, and the level is set on the part that remains after trimming.
            SampleFileWriter::removeDc (audio, rate);
            auto trimmed = SpokenCounts::trimToOnset (audio, rate);
            // The peaks become about 0.88 for accented and 0.63 for other utterances.
            SampleFileWriter::normalise (trimmed, u.accented ? -1.1f : -4.0f);

            const auto fileName = u.sampleName + ".esf";
            const auto result = SampleFileWriter::writeEsf (setFolder.getChildFile (fileName), trimmed, rate);
            if (result.failed())
                return result;

            SampleFileWriter::Entry entry { fileName, {} };
            entry.attributes.set ("label", u.sampleName);
            entry.attributes.set ("base_note", "60");
            entries.push_back (entry);
        }
        scratch.deleteRecursively();

        // The category follows from the set's name, so a set of words must have a name that starts
        // with "Words".
        const bool words = setName.startsWith ("Words");
        return SampleFileWriter::writeWrak (setFolder.getChildFile (setName + ".wrak"),
                                            { setName, words ? "MetronomeWords" : "MetronomeCount", description, true },
                                            entries);
    }
}

juce::AudioBuffer<float> SpokenCounts::trimToOnset (const juce::AudioBuffer<float>& audio, double rate)
{
    const int n = audio.getNumSamples();
    const auto* d = audio.getReadPointer (0);
    const float peak = audio.getMagnitude (0, 0, n);
    // Both levels are relative to the peak, so quiet and loud speech are cut alike. With a peak of
    // 0.8 the sound starts at 0.008 and ends at about 0.004; the lower end level keeps more of a
    // word's decay.
    const float onsetLevel = peak * juce::Decibels::decibelsToGain (-40.0f);
    const float endLevel = peak * juce::Decibels::decibelsToGain (-46.0f);

    int first = 0;
    // In a silent buffer both levels are 0 and no sample lies below them, so neither loop moves
    // and the full length is kept.
    while (first < n && std::abs (d[first]) < onsetLevel)
        ++first;
    int last = n - 1;
    while (last > first && std::abs (d[last]) < endLevel)
        --last;

    // At 22050 Hz these are 44 and 330 samples. They widen the cut where the recording has room,
    // so the fades fall mostly outside the audible part.
    const int lead = (int) (rate * 0.002), tail = (int) (rate * 0.015);
    first = juce::jmax (0, first - lead);
    last = juce::jmin (n - 1, last + tail);

    const int length = juce::jmax (1, last - first + 1);
    juce::AudioBuffer<float> out (1, length);
    out.copyFrom (0, 0, audio, 0, first, length);

    auto* o = out.getWritePointer (0);
    for (int i = 0; i < juce::jmin (lead, length); ++i)
        o[i] *= (float) i / (float) lead;
    for (int i = 0; i < juce::jmin (tail, length); ++i)
        o[length - 1 - i] *= (float) i / (float) tail;
    return out;
}

juce::Result SpokenCounts::writeAll (const juce::File& folder, const juce::String& espeak)
{
    std::vector<Utterance> counts;
    // Each number gives four samples; the two flags are accented and fast, in that order.
    for (int i = 1; i <= 20; ++i)
    {
        const juce::String number (i);
        counts.push_back ({ number, number, false, false });
        counts.push_back ({ "a" + number, number, true, false });
        counts.push_back ({ "v" + number, number, false, true });
        counts.push_back ({ "V" + number, number, true, true });
    }

    auto result = speakAll (espeak, counts, folder.getChildFile ("Female"), "Female",
                            "A female voice counting 1 to 20");
    if (result.failed())
        return result;

    std::vector<Utterance> words;
    for (auto* word : countInWords)
        words.push_back ({ word, word, false, false });

    return speakAll (espeak, words, folder.getChildFile ("WordsFemale"), "WordsFemale",
                     "A female voice speaking the count-in words");
}

} // namespace ZvContent
