/*
 * Gives the fuzzers a scratch folder, input files inside it and one format manager. The folder and
 * the manager are function-local statics, built on first call and shared by all later inputs of
 * the process.
 */
#include "FuzzSupport.h"

#include "audio/sound/samples/ESFAudioFormat.h"

#include <unistd.h>

namespace zvfuzz
{

namespace
{
    struct Scratch
    {
        Scratch()
        {
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("zv-fuzz-" + juce::String ((int) ::getpid()));
            folder.createDirectory();
        }

        ~Scratch() { folder.deleteRecursively(); }

        juce::File folder;
    };
} // namespace

const juce::File& scratchFolder()
{
    static Scratch scratch;
    return scratch.folder;
}

juce::File writeInput (const char* name, const std::uint8_t* data, std::size_t size)
{
    auto file = scratchFolder().getChildFile (name);
    juce::FileOutputStream out (file);
    // An output stream on an existing file starts at its end, so without these two steps the
    // previous input would stay in front.
    out.setPosition (0);
    out.truncate();
    out.write (data, size);
    return file;
}

juce::AudioFormatManager& formats()
{
    static juce::AudioFormatManager manager;
    // Registers once; later calls find the formats there.
    if (manager.getNumKnownFormats() == 0)
    {
        manager.registerBasicFormats();
        manager.registerFormat (new QuorAudio::ESFAudioFormat(), false);
    }
    return manager;
}

} // namespace zvfuzz
