#include "app/ActionBridgeTrimFileJob.h"
#include "app/AppState.h"

#include <cstdio>

namespace
{
    constexpr int outputBufferBytes = 32768;
    constexpr juce::int64 samplesPerChunk = 65536;

    /** Passes reads on and notes when one comes back short: a PCM file that ends before its
        header says it does (its reader would hand out silence for the missing part). */
    class ShortReadWatch : public juce::InputStream
    {
    public:
        explicit ShortReadWatch (std::unique_ptr<juce::InputStream> in) : source (std::move (in)) {}

        juce::int64 getTotalLength() override    { return source->getTotalLength(); }
        bool isExhausted() override              { return source->isExhausted(); }
        juce::int64 getPosition() override       { return source->getPosition(); }
        bool setPosition (juce::int64 pos) override { return source->setPosition (pos); }

        int read (void* destBuffer, int maxBytesToRead) override
        {
            const int got = source->read (destBuffer, maxBytesToRead);
            cameUpShort = cameUpShort || got < maxBytesToRead;
            return got;
        }

        bool cameUpShort = false;

    private:
        std::unique_ptr<juce::InputStream> source;
    };

    /** Passes the writer's bytes on to a file stream it does not own, so that the file's status
        can still be checked once the writer has written its header and gone. */
    class ForwardingOutput : public juce::OutputStream
    {
    public:
        explicit ForwardingOutput (juce::FileOutputStream& out) : target (out) {}

        void flush() override                          { target.flush(); }
        bool setPosition (juce::int64 pos) override    { return target.setPosition (pos); }
        juce::int64 getPosition() override             { return target.getPosition(); }
        bool write (const void* data, size_t numBytes) override { return target.write (data, numBytes); }

    private:
        juce::FileOutputStream& target;
    };

    /** The WAV writer's depth for a source: at least 16 bits, the source's own when higher;
        its 32 bits are floats, which also keep a float source as it is. */
    int outputBitDepth (const juce::AudioFormatReader& reader)
    {
        if (reader.usesFloatingPointData)
            return 32;

        const int wanted = juce::jmax (16, (int) reader.bitsPerSample);

        for (int bits : juce::WavAudioFormat().getPossibleBitDepths())
            if (bits >= wanted)
                return bits;

        return 32;
    }

    /** Replaces a WAV recording in one step: it is the old file or the trimmed one, never neither. */
    bool renameOver (const juce::File& from, const juce::File& to)
    {
        return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
    }
}

//==============================================================================
struct ActionBridge::TrimFileJob::OpenedSource
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    ShortReadWatch* watch = nullptr;   // owned by the reader
    bool compressed = false;

    /** A PCM file that ended early has handed out silence for samples it does not hold. */
    bool lostSamples() const noexcept   { return ! compressed && watch->cameUpShort; }

    /** Like the format manager, tries the formats that claim the file's extension. */
    static OpenedSource open (juce::AudioFormatManager& formats, const juce::File& file)
    {
        OpenedSource opened;

        for (auto* format : formats)
        {
            if (! format->canHandleFile (file))
                continue;

            auto in = file.createInputStream();
            if (in == nullptr)
                break;

            auto* watch = new ShortReadWatch (std::move (in));
            if (auto* reader = format->createReaderFor (watch, true))
            {
                opened.reader.reset (reader);
                opened.watch = watch;
                opened.compressed = format->isCompressed();
                // Only the samples count from here on, not the header's reads.
                watch->cameUpShort = false;
                break;
            }
        }

        return opened;
    }
};

//==============================================================================
ActionBridge::TrimFileJob::TrimFileJob (ActionBridge& owner, const juce::String& path, double start,
                                        double length, bool replace)
    : juce::ThreadPoolJob ("TrimFilesJob"),
      bridge (owner), sourcePath (path), startSeconds (start), lengthSeconds (length), replaceSource (replace),
      sharedFormats (owner.appState.audioFormatManager)
{
}

juce::File ActionBridge::TrimFileJob::trimTargetFor (const juce::File& source)
{
    // Always ".wav": the copy holds WAV data whatever the recording's format.
    return source.getParentDirectory().getNonexistentChildFile (source.getFileNameWithoutExtension() + "-trim", ".wav", true);
}

juce::File ActionBridge::TrimFileJob::loopSideFileOf (const juce::File& recording)
{
    return recording.getSiblingFile ("." + recording.getFileName() + ".json");
}

juce::ThreadPoolJob::JobStatus ActionBridge::TrimFileJob::runJob()
{
    juce::AudioFormatManager basicFormats;
    auto* formats = sharedFormats;
    if (formats == nullptr)
    {
        basicFormats.registerBasicFormats();
        formats = &basicFormats;
    }

    const juce::File source (sourcePath);
    const auto trimmed = trimTargetFor (source);

    if (! writeTrimmedCopy (*formats, source, trimmed))
    {
        // A job stopped because the controller goes tells nothing to anyone.
        if (! shouldExit())
            bridge.requestBubbleMessage (TRANS ("Could not trim the recording"));
        return jobHasFinished;
    }

    if (replaceSource)
        replaceSourceWith (source, trimmed);
    else
        bridge.requestPlayback (trimmed.getFullPathName());

    return jobHasFinished;
}

bool ActionBridge::TrimFileJob::writeTrimmedCopy (juce::AudioFormatManager& formats, const juce::File& source,
                                                  const juce::File& target)
{
    auto opened = OpenedSource::open (formats, source);
    if (opened.reader == nullptr)
        return false;

    const double rate = opened.reader->sampleRate;
    const auto first = (juce::int64) (rate * startSeconds);
    const auto count = juce::jmin ((juce::int64) (rate * lengthSeconds), opened.reader->lengthInSamples - first);

    if (first < 0 || count <= 0)
        return false;

    if (copyRange (opened, first, count, target))
        return true;

    (void) target.deleteFile();
    return false;
}

bool ActionBridge::TrimFileJob::copyRange (OpenedSource& opened, juce::int64 first, juce::int64 count,
                                           const juce::File& target)
{
    juce::FileOutputStream file (target, outputBufferBytes);
    if (! file.openedOk())
        return false;

    auto& reader = *opened.reader;
    auto forwarding = std::make_unique<ForwardingOutput> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        forwarding.get(), reader.sampleRate, reader.numChannels, outputBitDepth (reader), {}, 0));

    if (writer == nullptr)
        return false;

    (void) forwarding.release();   // the writer owns it now

    const bool copied = copyChunks (opened, *writer, first, count);

    // Deleting the writer completes the header; the file is complete only once flushed cleanly.
    writer.reset();
    file.flush();
    return copied && file.getStatus().wasOk();
}

bool ActionBridge::TrimFileJob::copyChunks (OpenedSource& opened, juce::AudioFormatWriter& writer,
                                            juce::int64 first, juce::int64 count)
{
    for (juce::int64 done = 0; done < count;)
    {
        if (shouldExit())
            return false;

        const auto numThisTime = juce::jmin (samplesPerChunk, count - done);

        if (! writer.writeFromAudioReader (*opened.reader, first + done, numThisTime) || opened.lostSamples())
            return false;

        done += numThisTime;
    }

    return true;
}

void ActionBridge::TrimFileJob::replaceSourceWith (const juce::File& source, const juce::File& trimmed)
{
    // A WAV recording keeps its name; another format's name would not fit WAV data, so its
    // result gets ".wav" (never another file's name) and the recording goes once that is there.
    const bool wavSource = source.hasFileExtension ("wav");
    const auto result = wavSource ? source
                                  : source.getParentDirectory().getNonexistentChildFile (source.getFileNameWithoutExtension(), ".wav", true);

    if (! (wavSource ? renameOver (trimmed, result) : trimmed.moveFileTo (result)))
    {
        bridge.requestBubbleMessage (TRANS ("Could not replace the recording: the trimmed copy was kept"));
        bridge.requestPlayback (trimmed.getFullPathName());
        return;
    }

    if (! wavSource)
        (void) source.deleteFile();

    (void) loopSideFileOf (source).deleteFile();
    bridge.requestPlayback (result.getFullPathName());
}
