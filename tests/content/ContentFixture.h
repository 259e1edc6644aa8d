#pragma once

// The built-in content as the program finds it: every resource pack of the build's
// "ZorventaResources" folder unpacked into a data folder of its own, scanned by the
// sample-set library and readable through the program's format manager.

#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/SampleSetManager.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

#include <unistd.h>
#include "support/TestScratch.h"

namespace contenttest
{

/** The folder the build writes the resource packs into. */
inline juce::File resourcesFolder()
{
    return juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources");
}

/** The shared content: unpacked once per test program. */
struct Content
{
    juce::File dataFolder;
    juce::AudioFormatManager formats;
    QuorAudio::SampleSetManager sets;
    juce::StringArray unpackedPacks;

    static Content& get()
    {
        static Content content;
        return content;
    }

    /** The info of a set; fails the calling test when it is missing. */
    QuorAudio::SampleSetInfo info (const std::string& name) const
    {
        QuorAudio::SampleSetInfo i;
        sets.getSampleSetInfo (name, i);
        return i;
    }

    /** A folder of this test process's own (CTest runs the tests as parallel processes). */
    juce::File scratchFolder (const juce::String& name) const
    {
        auto folder = processFolder.getChildFile (name);
        folder.createDirectory();
        return folder;
    }

    ~Content()
    {
        processFolder.deleteRecursively();
    }

private:
    juce::File processFolder;

    Content()
    {
        processFolder = zvtest::testScratch().getChildFile ("process-" + juce::String ((int) ::getpid()));
        processFolder.deleteRecursively();
        dataFolder = processFolder.getChildFile ("data");
        dataFolder.createDirectory();

        // Each pack unpacks into a folder of the data folder named after the zip.
        for (const auto& zip : resourcesFolder().findChildFiles (juce::File::findFiles, false, "*.zip"))
        {
            juce::ZipFile archive (zip);
            const auto target = dataFolder.getChildFile (zip.getFileNameWithoutExtension());
            if (archive.getNumEntries() > 0 && archive.uncompressTo (target, true).wasOk())
                unpackedPacks.add (zip.getFileNameWithoutExtension());
        }

        formats.registerBasicFormats();
        formats.registerFormat (new QuorAudio::ESFAudioFormat(), false);

        sets.builtInFolder = dataFolder.getFullPathName().toStdString();
        sets.rescanSampleSets();
    }
};

/** Reads a sound file of a set whole through the format manager. */
inline juce::AudioBuffer<float> readSound (const juce::File& file, double* rate = nullptr)
{
    std::unique_ptr<juce::AudioFormatReader> reader (Content::get().formats.createReaderFor (file));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    if (rate != nullptr)
        *rate = reader->sampleRate;
    return audio;
}

/** Peak of a buffer in dBFS. */
inline float peakDb (const juce::AudioBuffer<float>& audio)
{
    return juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples()), -200.0f);
}

/** Mean of the first channel. */
inline double mean (const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    const auto* d = audio.getReadPointer (0);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        sum += d[i];
    return audio.getNumSamples() > 0 ? sum / audio.getNumSamples() : 0.0;
}

/** Index of the first sample of the first channel at or above the level (relative to the peak). */
inline int onset (const juce::AudioBuffer<float>& audio, float relativeDb)
{
    const float level = audio.getMagnitude (0, 0, audio.getNumSamples()) * juce::Decibels::decibelsToGain (relativeDb);
    const auto* d = audio.getReadPointer (0);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (std::abs (d[i]) >= level)
            return i;
    return audio.getNumSamples();
}

} // namespace contenttest
