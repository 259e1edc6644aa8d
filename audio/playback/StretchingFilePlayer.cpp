#include "audio/playback/StretchingFilePlayer.h"

#include "audio/playback/StretchedFrameQueue.h"

#include <rubberband/RubberBandStretcher.h>

#include <cmath>
#include <vector>

namespace QuorAudio
{

namespace
{
constexpr double minRate = 0.25, maxRate = 2.0;
constexpr int minCents = -2400, maxCents = 2400;

// The stretcher runs this far ahead of the audio thread: enough to ride over its uneven
// work per call, little enough that a tempo change is heard soon.
constexpr double leadSeconds = 0.06;
constexpr int queueFrames = 32768;
constexpr int maxFeedFrames = 4096;
constexpr int maxRetrieveFrames = 8192;

// The disk thread keeps this much of the file decoded around the read position.
constexpr double decodedSeconds = 2.0;
constexpr int decodeWaitMs = 50;
constexpr int decodeAttempts = 40;
constexpr int idleWaitMs = 3;

using Stretcher = RubberBand::RubberBandStretcher;

juce::String failureTextFor (StretchingFilePlayer::OpenFailure reason, const juce::String& fileName)
{
    const auto quoted = "\"" + fileName + "\"";

    switch (reason)
    {
        case StretchingFilePlayer::OpenFailure::missing:           return quoted + " could not be found.";
        case StretchingFilePlayer::OpenFailure::empty:             return quoted + " holds no audio.";
        case StretchingFilePlayer::OpenFailure::unsupportedFormat: return quoted + " is in a format that cannot be played.";
        case StretchingFilePlayer::OpenFailure::damaged:           return quoted + " is damaged or is not an audio file.";
        case StretchingFilePlayer::OpenFailure::none:              break;
    }

    return {};
}

bool hasKnownExtension (juce::AudioFormatManager& formats, const juce::File& file)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        if (formats.getKnownFormat (i)->canHandleFile (file))
            return true;

    return false;
}

StretchingFilePlayer::OpenFailure classifyUnreadable (juce::AudioFormatManager& formats, const juce::File& file)
{
    if (! file.existsAsFile())
        return StretchingFilePlayer::OpenFailure::missing;

    if (file.getSize() == 0)
        return StretchingFilePlayer::OpenFailure::empty;

    return hasKnownExtension (formats, file) ? StretchingFilePlayer::OpenFailure::damaged
                                             : StretchingFilePlayer::OpenFailure::unsupportedFormat;
}

bool isUsable (const juce::AudioFormatReader& reader) noexcept
{
    return reader.numChannels > 0 && reader.sampleRate > 0.0 && reader.lengthInSamples > 0;
}
} // namespace

//==============================================================================
/* Threads: the control thread writes the requests (atomics, the path under requestLock);
   the player's own thread opens the file, stretches and fills the queue; the audio thread
   drains the queue and reports what it heard. Frames carry the generation (seek count) they
   were made for, so the audio thread drops what a seek or an open made stale. */
struct StretchingFilePlayer::Impl : private juce::Thread
{
    Impl (juce::TimeSliceThread& thread, int rate)
        : juce::Thread ("Playback stretcher"), diskThread (thread), outputRate (rate)
    {
        formats.registerBasicFormats();
        startThread (juce::Thread::Priority::high);
    }

    ~Impl() override
    {
        stopThread (10000);
    }

    //==============================================================================
    // Control thread.
    void requestOpen (const juce::String& path)
    {
        playing = false;
        looping = false;
        durationMs = 0.0;
        failureReason = OpenFailure::none;
        {
            const juce::ScopedLock sl (requestLock);
            requestedPath = path;
        }
        isOpen = true;
        restartAt (0.0);
        ++openSerial;
    }

    /** While paused, what was stretched ahead with the old tempo or pitch is made again, so
        the next play is heard with the new ones from its first frame. */
    void startAgainWhilePaused()
    {
        if (isOpen.load() && ! playing.load())
            restartAt (shownPositionMs());
    }

    void restartAt (double ms)
    {
        const auto duration = durationMs.load();
        targetMs = duration > 0.0 ? juce::jlimit (0.0, duration, ms) : 0.0;
        ++generation;
    }

    //==============================================================================
    // Audio thread.
    bool render (float* out, int numFrames, float volume) noexcept
    {
        if (! playing.load())
            return false;

        if (numFrames > largestBlock.load())
            largestBlock = numFrames;

        const auto gen = generation.load();
        queue.dropStale (gen);

        const auto ready = queue.getNumReady();
        const auto endQueued = endQueuedGeneration.load() >= gen;

        if (ready == 0)
        {
            if (endQueued)
                reportEnd (gen);

            return false;
        }

        if (ready < numFrames && ! endQueued)
            return false;

        double positionMs = 0.0;
        const auto moved = queue.pop (out, numFrames, volume, positionMs);
        juce::FloatVectorOperations::clear (out + 2 * moved, 2 * (numFrames - moved));
        heardMs = positionMs;
        heardGeneration = gen;
        return true;
    }

    void reportEnd (int gen) noexcept
    {
        if (endReportedGeneration >= gen)
            return;

        endReportedGeneration = gen;
        heardMs = durationMs.load();
        heardGeneration = gen;
        playing = false;
        endPending = true;
    }

    double shownPositionMs() const noexcept
    {
        return heardGeneration.load() < generation.load() ? targetMs.load() : heardMs.load();
    }

    //==============================================================================
    // The player's own thread.
    void run() override
    {
        while (! threadShouldExit())
        {
            if (openSerial.load() != seenOpenSerial)
            {
                seenOpenSerial = openSerial.load();
                openRequestedFile();
                continue;
            }

            if (stretcher != nullptr)
            {
                applySettings();

                if (generation.load() != seenGeneration)
                    startStretchingAtRequest();

                if (renderAhead())
                    continue;
            }

            wait (idleWaitMs);
        }
    }

    void openRequestedFile()
    {
        closeFile();

        juce::String path;
        {
            const juce::ScopedLock sl (requestLock);
            path = requestedPath;
        }

        const juce::File file (path);
        const auto reason = openReader (file);

        // A newer request makes this outcome stale: only the latest file is reported.
        if (openSerial.load() != seenOpenSerial)
            return;

        if (reason != OpenFailure::none)
        {
            reportOpenFailure (reason, file.getFileName());
            return;
        }

        createStretcher();
        durationMs = (double) fileLength / fileRate * 1000.0;
        startStretchingAtRequest();
        event = opened;
    }

    OpenFailure openReader (const juce::File& file)
    {
        std::unique_ptr<juce::AudioFormatReader> plain (file.existsAsFile() ? formats.createReaderFor (file) : nullptr);

        if (plain == nullptr)
            return classifyUnreadable (formats, file);

        if (! isUsable (*plain))
            return plain->lengthInSamples <= 0 ? OpenFailure::empty : OpenFailure::damaged;

        fileRate = plain->sampleRate;
        fileLength = plain->lengthInSamples;
        const auto decoded = (int) std::ceil (fileRate * decodedSeconds);
        reader = std::make_unique<juce::BufferingAudioReader> (plain.release(), diskThread, decoded);
        reader->setReadTimeout (decodeWaitMs);
        return OpenFailure::none;
    }

    void reportOpenFailure (OpenFailure reason, const juce::String& fileName)
    {
        {
            const juce::ScopedLock sl (requestLock);
            failureText = failureTextFor (reason, fileName);
        }
        failureReason = reason;
        isOpen = false;
        event = openFailed;
    }

    void closeFile()
    {
        stretcher.reset();
        reader.reset();
        fileLength = 0;
    }

    void createStretcher()
    {
        stretcher = std::make_unique<Stretcher> ((size_t) std::lround (fileRate), 2,
                                                 Stretcher::OptionProcessRealTime | Stretcher::OptionEngineFiner);
        jassert (stretcher->getEngineVersion() == 3);
        stretcher->setMaxProcessSize ((size_t) maxFeedFrames);
        appliedRatio = appliedPitch = 0.0;
        applySettings();
    }

    /** The stretcher renders at the file's rate; the output rate is folded into its ratios so
        that the sound keeps its tempo and pitch at any device rate. */
    void applySettings()
    {
        const auto conversion = (double) outputRate.load() / fileRate;
        const auto ratio = conversion / rate.load();
        const auto pitch = std::pow (2.0, cents.load() / 1200.0) / conversion;

        if (ratio != appliedRatio)
            stretcher->setTimeRatio (appliedRatio = ratio);

        if (pitch != appliedPitch)
            stretcher->setPitchScale (appliedPitch = pitch);
    }

    /** The generation is read before its target: a seek made in between only brings a newer
        target, and its own generation then starts the stretcher afresh once more. */
    void startStretchingAtRequest()
    {
        const auto gen = generation.load();
        startStretchingAt (targetMs.load(), gen);
    }

    /** Starts afresh at ms: the stretcher is reset and pre-padded, and its start delay is
        dropped, so the first frame heard is the one at ms. */
    void startStretchingAt (double ms, int gen)
    {
        seenGeneration = gen;
        stretcher->reset();
        applySettings();
        feedSilence ((int) stretcher->getPreferredStartPad());
        framesToDrop = (int) stretcher->getStartDelay();
        readPosition = juce::jlimit ((juce::int64) 0, fileLength, (juce::int64) std::llround (ms * 0.001 * fileRate));
        clockFrames = (double) readPosition;
        finalFed = false;
        finished = false;
    }

    void feedSilence (int frames)
    {
        feedBuffer.clear();

        while (frames > 0)
        {
            const auto n = juce::jmin (frames, maxFeedFrames);
            stretcher->process (feedBuffer.getArrayOfReadPointers(), (size_t) n, false);
            frames -= n;
        }
    }

    /** One step of work: false when there was nothing to do (far enough ahead, or done). */
    bool renderAhead()
    {
        if (finished || queue.getNumReady() >= leadFrames() || queue.getFreeSpace() < maxFeedFrames)
            return false;

        const auto available = stretcher->available();

        if (available > 0)
        {
            retrieveIntoQueue (available);
            return true;
        }

        if (available < 0 || finalFed)
        {
            finished = available < 0;
            if (finished)
                endQueuedGeneration = seenGeneration;
            return false;
        }

        feedFromFile();
        return true;
    }

    /** Enough for two of the device's blocks, however long they are, but never so much that
        the queue could not take the next retrieval. */
    int leadFrames() const noexcept
    {
        const auto lead = juce::jmax ((int) (outputRate.load() * leadSeconds), 2 * largestBlock.load());
        return juce::jmin (lead, queueFrames - maxRetrieveFrames - 1);
    }

    void feedFromFile()
    {
        const auto wanted = juce::jlimit (1, maxFeedFrames, (int) stretcher->getSamplesRequired());
        const auto got = readFromFile (wanted);
        finalFed = loopFrames().isEmpty() && readPosition >= fileLength;
        stretcher->process (feedBuffer.getArrayOfReadPointers(), (size_t) got, finalFed);
    }

    /** Reads up to wanted frames into feedBuffer, wrapping at the loop's end. */
    int readFromFile (int wanted)
    {
        int got = 0;

        while (got < wanted)
        {
            const auto loop = loopFrames();
            if (! loop.isEmpty() && readPosition >= loop.getEnd())
                readPosition = loop.getStart();

            const auto end = loop.isEmpty() ? fileLength : loop.getEnd();
            const auto n = (int) juce::jmin ((juce::int64) (wanted - got), end - readPosition);

            if (n <= 0)
                break;

            readDecoded (got, n);
            readPosition += n;
            got += n;
        }

        return got;
    }

    /** Waits for the disk thread while it catches up; after many tries takes what there is. */
    void readDecoded (int offset, int frames)
    {
        for (int attempt = 0; attempt < decodeAttempts && ! threadShouldExit(); ++attempt)
            if (reader->read (&feedBuffer, offset, frames, readPosition, true, true))
                return;
    }

    /** The loop in file frames; empty when not looping. */
    juce::Range<juce::int64> loopFrames() const noexcept
    {
        if (! looping.load())
            return {};

        const auto start = juce::jlimit ((juce::int64) 0, fileLength, (juce::int64) std::llround (loopStartMs.load() * 0.001 * fileRate));
        const auto end = juce::jlimit (start, fileLength, (juce::int64) std::llround ((loopStartMs.load() + loopLengthMs.load()) * 0.001 * fileRate));
        return { start, end };
    }

    void retrieveIntoQueue (int available)
    {
        const auto n = juce::jmin (available, maxRetrieveFrames, queue.getFreeSpace());
        auto* const* channels = retrieveBuffer.getArrayOfWritePointers();
        stretcher->retrieve (channels, (size_t) n);

        const auto dropped = juce::jmin (n, framesToDrop);
        framesToDrop -= dropped;

        const auto kept = stampPositions (dropped, n);
        queue.push (channels[0] + dropped, channels[1] + dropped, positionsMs.data(), kept, seenGeneration);

        if (finalFed && kept < n - dropped)
        {
            finished = true;
            endQueuedGeneration = seenGeneration;
        }
    }

    /** Gives each retrieved frame from first on the file position it was stretched from and
        returns how many to keep: none past the end of the file. */
    int stampPositions (int first, int count)
    {
        const auto step = rate.load() * fileRate / outputRate.load();
        const auto loop = loopFrames();
        int kept = 0;

        for (int i = first; i < count; ++i)
        {
            if (! loop.isEmpty() && clockFrames >= (double) loop.getEnd())
                clockFrames = (double) loop.getStart() + juce::jmin (clockFrames - (double) loop.getEnd(), (double) loop.getLength());

            if (loop.isEmpty() && clockFrames >= (double) fileLength)
                break;

            positionsMs[(size_t) kept++] = clockFrames / fileRate * 1000.0;
            clockFrames += step;
        }

        return kept;
    }

    //==============================================================================
    juce::TimeSliceThread& diskThread;
    juce::AudioFormatManager formats;

    // Requests from the control thread.
    juce::CriticalSection requestLock;
    juce::String requestedPath, failureText;
    std::atomic<int> openSerial { 0 }, generation { 0 };
    std::atomic<double> targetMs { 0.0 };
    std::atomic<bool> playing { false }, looping { false };
    std::atomic<double> loopStartMs { 0.0 }, loopLengthMs { 0.0 };
    std::atomic<int> outputRate;
    std::atomic<double> rate { 1.0 };
    std::atomic<int> cents { 0 };

    // Outcomes for the control thread.
    std::atomic<int> event { noEvent };
    std::atomic<OpenFailure> failureReason { OpenFailure::none };
    std::atomic<bool> isOpen { false }, endPending { false };
    std::atomic<double> durationMs { 0.0 };

    // Between the player's thread and the audio thread.
    StretchedFrameQueue queue { queueFrames };
    std::atomic<int> endQueuedGeneration { -1 }, largestBlock { 0 };
    std::atomic<double> heardMs { 0.0 };
    std::atomic<int> heardGeneration { 0 };
    int endReportedGeneration = -1; // audio thread only

    // The player's thread only.
    int seenOpenSerial = 0, seenGeneration = -1;
    std::unique_ptr<juce::BufferingAudioReader> reader;
    std::unique_ptr<Stretcher> stretcher;
    double fileRate = 44100.0;
    juce::int64 fileLength = 0, readPosition = 0;
    double clockFrames = 0.0, appliedRatio = 0.0, appliedPitch = 0.0;
    int framesToDrop = 0;
    bool finalFed = false, finished = false;
    juce::AudioBuffer<float> feedBuffer { 2, maxFeedFrames }, retrieveBuffer { 2, maxRetrieveFrames };
    std::vector<double> positionsMs = std::vector<double> ((size_t) maxRetrieveFrames);
};

//==============================================================================
StretchingFilePlayer::StretchingFilePlayer (juce::TimeSliceThread& diskThread, int outputSampleRate)
    : impl (std::make_unique<Impl> (diskThread, outputSampleRate))
{
}

StretchingFilePlayer::~StretchingFilePlayer() = default;

void StretchingFilePlayer::open (const juce::String& path) { impl->requestOpen (path); }
int StretchingFilePlayer::getLatestEvent()                 { return impl->event.exchange (noEvent); }

juce::String StretchingFilePlayer::getOpenFailureText() const
{
    const juce::ScopedLock sl (impl->requestLock);
    return impl->failureText;
}

StretchingFilePlayer::OpenFailure StretchingFilePlayer::getOpenFailureReason() const noexcept { return impl->failureReason; }

bool StretchingFilePlayer::isOpen() const noexcept    { return impl->isOpen; }
bool StretchingFilePlayer::eofHasBeenReached()        { return impl->endPending.exchange (false); }
void StretchingFilePlayer::play()                     { impl->playing = impl->isOpen.load(); }
void StretchingFilePlayer::pause()                    { impl->playing = false; }
bool StretchingFilePlayer::isPlaying() const noexcept { return impl->playing; }

void StretchingFilePlayer::setPosition (double ms, bool andStop)
{
    if (andStop)
        impl->playing = false;

    impl->restartAt (ms);
}

void StretchingFilePlayer::loop (double startMs, double lengthMs, bool jumpToStartAndPlay)
{
    impl->loopStartMs = juce::jmax (0.0, startMs);
    impl->loopLengthMs = juce::jmax (0.0, lengthMs);
    impl->looping = true;

    if (jumpToStartAndPlay)
    {
        impl->restartAt (startMs);
        play();
    }
}

void StretchingFilePlayer::exitLoop()                 { impl->looping = false; }
bool StretchingFilePlayer::isLooping() const noexcept { return impl->looping; }

bool StretchingFilePlayer::processStereo (float* out, int numFrames, float volume) noexcept
{
    return impl->render (out, numFrames, volume);
}

double StretchingFilePlayer::getDurationMs() const noexcept        { return impl->isOpen ? impl->durationMs.load() : 0.0; }
double StretchingFilePlayer::getPositionMs() const noexcept        { return impl->isOpen ? impl->shownPositionMs() : 0.0; }
double StretchingFilePlayer::getDisplayPositionMs() const noexcept { return getPositionMs(); }

void StretchingFilePlayer::setOutputSampleRate (int rate)      { impl->outputRate = juce::jmax (1, rate); }
int StretchingFilePlayer::getOutputSampleRate() const noexcept { return impl->outputRate; }
void StretchingFilePlayer::setPlaybackRate (double rate)
{
    const auto limited = juce::jlimit (minRate, maxRate, rate);
    if (impl->rate.exchange (limited) != limited)
        impl->startAgainWhilePaused();
}

double StretchingFilePlayer::getPlaybackRate() const noexcept  { return impl->rate; }

void StretchingFilePlayer::setPitchShiftCents (int cents)
{
    const auto limited = juce::jlimit (minCents, maxCents, cents);
    if (impl->cents.exchange (limited) != limited)
        impl->startAgainWhilePaused();
}

int StretchingFilePlayer::getPitchShiftCents() const noexcept  { return impl->cents; }

} // namespace QuorAudio
