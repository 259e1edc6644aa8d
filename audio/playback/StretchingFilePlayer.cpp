#include "audio/playback/StretchingFilePlayer.h"

namespace QuorAudio
{

// Stand-in until the player is built: nothing ever opens.
struct StretchingFilePlayer::Impl
{
    Impl (juce::TimeSliceThread& thread, int rate) : diskThread (thread), outputRate (rate) {}

    juce::TimeSliceThread& diskThread;
    std::atomic<int> outputRate;
    std::atomic<double> rate { 1.0 };
    std::atomic<int> cents { 0 };
    std::atomic<int> event { noEvent };
    juce::String failure;
};

StretchingFilePlayer::StretchingFilePlayer (juce::TimeSliceThread& diskThread, int outputSampleRate)
    : impl (std::make_unique<Impl> (diskThread, outputSampleRate))
{
}

StretchingFilePlayer::~StretchingFilePlayer() = default;

void StretchingFilePlayer::open (const juce::String& path)
{
    impl->failure = "\"" + juce::File (path).getFileName() + "\" cannot be played yet.";
    impl->event = openFailed;
}

int StretchingFilePlayer::getLatestEvent()              { return impl->event.exchange (noEvent); }
juce::String StretchingFilePlayer::getOpenFailureText() const { return impl->failure; }
bool StretchingFilePlayer::isOpen() const noexcept      { return false; }
bool StretchingFilePlayer::eofHasBeenReached()          { return false; }
void StretchingFilePlayer::play()                       {}
void StretchingFilePlayer::pause()                      {}
bool StretchingFilePlayer::isPlaying() const noexcept   { return false; }
void StretchingFilePlayer::setPosition (double, bool)   {}
void StretchingFilePlayer::loop (double, double, bool)  {}
void StretchingFilePlayer::exitLoop()                   {}
bool StretchingFilePlayer::isLooping() const noexcept   { return false; }

bool StretchingFilePlayer::processStereo (float*, int, float) noexcept { return false; }

double StretchingFilePlayer::getDurationMs() const noexcept        { return 0.0; }
double StretchingFilePlayer::getPositionMs() const noexcept        { return 0.0; }
double StretchingFilePlayer::getDisplayPositionMs() const noexcept { return 0.0; }

void StretchingFilePlayer::setOutputSampleRate (int rate)            { impl->outputRate = rate; }
int StretchingFilePlayer::getOutputSampleRate() const noexcept       { return impl->outputRate; }
void StretchingFilePlayer::setPlaybackRate (double rate)             { impl->rate = juce::jlimit (0.25, 2.0, rate); }
double StretchingFilePlayer::getPlaybackRate() const noexcept        { return impl->rate; }
void StretchingFilePlayer::setPitchShiftCents (int cents)            { impl->cents = juce::jlimit (-2400, 2400, cents); }
int StretchingFilePlayer::getPitchShiftCents() const noexcept        { return impl->cents; }

} // namespace QuorAudio
