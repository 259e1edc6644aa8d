#include "app/ZvtTransportSource.h"

#include <cmath>

namespace
{
constexpr int pollMilliseconds = 200;
constexpr int defaultRate = 44100;
constexpr int defaultBlock = 4096;

int interleavedFloatsFor (int frames) noexcept { return 2 * frames + 16; }
} // namespace

ZvtTransportSource::ZvtTransportSource (juce::TimeSliceThread& diskThread)
    : player (std::make_unique<QuorAudio::StretchingFilePlayer> (diskThread, defaultRate))
{
    interleaved.setSize (1, interleavedFloatsFor (defaultBlock));
}

ZvtTransportSource::~ZvtTransportSource()
{
    stopTimer();
    const juce::ScopedLock sl (audioLock);
    player.reset();
}

//==============================================================================
bool ZvtTransportSource::loadFile (const juce::String& path)
{
    player->exitLoop();
    player->pause();
    loaded = false;
    openFailed = false;
    reachedEnd = false;

    player->open (path);

    tempoPercent = 0.0;
    pitchShift = pitchSemitones = pitchCents = 0.0;
    player->setPlaybackRate (1.0);
    player->setPitchShiftCents (0);

    startTimer (pollMilliseconds);
    return true;
}

void ZvtTransportSource::play()
{
    reachedEnd = false;
    player->play();
    sendChangeMessage();
}

void ZvtTransportSource::pause()
{
    player->pause();
    sendChangeMessage();
}

void ZvtTransportSource::stop()
{
    const juce::ScopedLock sl (audioLock);
    player->pause();
    loaded = false;
    reachedEnd = false;
    stopTimer();
}

juce::String ZvtTransportSource::getOpenFailureText() const
{
    return player->getOpenFailureText();
}

void ZvtTransportSource::timerCallback()
{
    const int event = player->getLatestEvent();

    if (event == QuorAudio::StretchingFilePlayer::opened)
    {
        setLoaded (true);
        sendChangeMessage();
    }
    else if (event == QuorAudio::StretchingFilePlayer::openFailed)
    {
        openFailed = true;
        setLoaded (false);
        sendChangeMessage();
        stopTimer();
        return;
    }

    if (! reachedEnd && player->eofHasBeenReached())
    {
        reachedEnd = true;
        sendChangeMessage();
    }
}

void ZvtTransportSource::setLoaded (bool isNowLoaded)
{
    loaded = isNowLoaded;

    if (! loaded)
        return;

    if (loopLength == 0.0)
        loopLength = player->getDurationMs() * 0.001;

    if (looping)
        player->loop (loopStart * 1000.0, loopLength * 1000.0, false);
}

//==============================================================================
void ZvtTransportSource::setPitchSemitones (double semitones)
{
    if (semitones == pitchSemitones)
        return;

    pitchSemitones = semitones;
    const double total = pitchSemitones * 100.0 + pitchCents;
    if (total != pitchShift)
        setPitchShiftCents (total);
}

void ZvtTransportSource::setPitchCents (double cents)
{
    if (cents == pitchCents)
        return;

    pitchCents = cents;
    const double total = pitchSemitones * 100.0 + pitchCents;
    if (total != pitchShift)
        setPitchShiftCents (total);
}

void ZvtTransportSource::setPitchShiftCents (double totalCents)
{
    pitchShift = totalCents;
    player->setPitchShiftCents ((int) std::trunc (totalCents));
}

//==============================================================================
void ZvtTransportSource::prepareToPlay (int samplesPerBlockExpected, double newSampleRate)
{
    const juce::ScopedLock sl (audioLock);
    sampleRate = newSampleRate;
    player->setOutputSampleRate ((int) newSampleRate);

    if (interleaved.getNumSamples() != interleavedFloatsFor (samplesPerBlockExpected))
        interleaved.setSize (1, interleavedFloatsFor (samplesPerBlockExpected));
}

void ZvtTransportSource::releaseResources() {}

void ZvtTransportSource::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    const juce::ScopedTryLock stl (audioLock);

    if (! stl.isLocked() || player == nullptr || info.buffer->getNumChannels() == 0
        || ! renderFrames (*info.buffer, info.startSample, info.numSamples))
    {
        info.clearActiveBufferRegion();
        return;
    }

    for (int ch = 2; ch < info.buffer->getNumChannels(); ++ch)
        info.buffer->clear (ch, info.startSample, info.numSamples);
}

bool ZvtTransportSource::renderFrames (juce::AudioBuffer<float>& buffer, int startSample, int numFrames) noexcept
{
    // A block longer than the one prepared for is rendered in pieces: the audio thread never
    // grows the scratch buffer.
    const int capacity = (interleaved.getNumSamples() - 16) / 2;
    if (capacity <= 0)
        return false;

    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, startSample) : left;
    auto* frameData = interleaved.getWritePointer (0);
    const float volume = gain.load (std::memory_order_relaxed);

    for (int done = 0; done < numFrames;)
    {
        const int frames = juce::jmin (capacity, numFrames - done);
        if (! player->processStereo (frameData, frames, volume))
            return false;

        for (int i = 0; i < frames; ++i)
        {
            left[done + i] = frameData[2 * i];
            right[done + i] = frameData[2 * i + 1];
        }
        done += frames;
    }
    return true;
}

void ZvtTransportSource::setNextReadPosition (juce::int64 newPosition)
{
    player->setPosition ((double) newPosition / sampleRate * 1000.0, false);
}

juce::int64 ZvtTransportSource::getNextReadPosition() const
{
    return (juce::int64) (player->getPositionMs() * sampleRate * 0.001);
}

juce::int64 ZvtTransportSource::getTotalLength() const
{
    return (juce::int64) (player->getDurationMs() * sampleRate * 0.001);
}

bool ZvtTransportSource::isLooping() const { return looping; }

void ZvtTransportSource::setLooping (bool shouldLoop)
{
    looping = shouldLoop;

    if (looping)
        player->loop (loopStart * 1000.0, loopLength * 1000.0, false);
    else
        player->exitLoop();
}

//==============================================================================
void ZvtTransportSource::setLoopRangeSamples (juce::int64 start, juce::int64 length)
{
    setLoopRangeSeconds ((double) start / sampleRate, (double) length / sampleRate);
}

void ZvtTransportSource::getLoopRangeSamples (juce::int64& start, juce::int64& length)
{
    start = (juce::int64) (loopStart * sampleRate);
    length = (juce::int64) (loopLength * sampleRate);
}

void ZvtTransportSource::setPositionSeconds (double seconds, bool andStop)
{
    player->setPosition (seconds * 1000.0, andStop);
}

double ZvtTransportSource::getPositionSeconds()  { return player->getDisplayPositionMs() * 0.001; }
double ZvtTransportSource::getLengthSeconds()    { return player->getDurationMs() * 0.001; }

void ZvtTransportSource::setLoopRangeSeconds (double start, double length)
{
    loopStart = start;
    loopLength = length;

    if (! looping)
        return;

    const double position = player->getPositionMs() * 0.001;
    const bool outside = position < start || position >= start + length;
    player->loop (start * 1000.0, length * 1000.0, outside);
}

void ZvtTransportSource::getLoopRangeSeconds (double& start, double& length)
{
    start = loopStart;
    length = loopLength;
}

void ZvtTransportSource::setGain (float newGain)  { gain.store (newGain, std::memory_order_relaxed); }
float ZvtTransportSource::getGain()               { return gain.load (std::memory_order_relaxed); }

void ZvtTransportSource::setTempoPercent (double percent)
{
    if (percent == tempoPercent)
        return;

    tempoPercent = percent;
    player->setPlaybackRate (1.0 + percent * 0.01);
}

double ZvtTransportSource::getTempoPercent() { return tempoPercent; }

bool ZvtTransportSource::isPlaying()
{
    return player->isPlaying() && ! reachedEnd;
}
