// The host's tempo session: created and switched on the message thread, synchronised with the
// metronome once per audio block from the input monitor.

#include "app/AudioEngineHost.h"

#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** The metronome as the Link sync sees it; built on the stack for each block. */
    class MetronomeFollower final : public LinkClockFollower
    {
    public:
        explicit MetronomeFollower (QuorAudio::Metronome& m) noexcept : metronome (m) {}

        double beatsPerBar() const override
        {
            // The metronome's beats are the session's times its beat scale and tempo ratio.
            const double scale = metronome.beatScale * metronome.tempoRatio;
            return std::max (1, metronome.beatsPerBar.load()) / (scale > 0.0 && std::isfinite (scale) ? scale : 1.0);
        }
        double tempo() const override           { return metronome.pendingTempo; }
        void setTempo (double bpm) override     { (void) metronome.setTempo (bpm); }
        void setLinkTime (double seconds) override  { metronome.linkTime = seconds; }
        double lastBarStart() const override    { return metronome.lastBarStartTime; }
        void resyncBar (double barStartSeconds) override  { metronome.requestBarResync (barStartSeconds); }

    private:
        QuorAudio::Metronome& metronome;
    };
}

//==============================================================================
void AudioEngineHost::setLinkEnabled (bool on)
{
    appState.config.ableton_link_enabled = on;

    if (linkSession == nullptr)
    {
        if (on)
            createLinkSession();
        return;
    }
    linkSession->enable (on);
}

void AudioEngineHost::createLinkSession()
{
    if (linkSession != nullptr)
    {
        linkSession->enable (appState.config.ableton_link_enabled);
        return;
    }

    auto session = std::make_unique<LinkSession> (appState.linkInitialTempo);

    if (auto* device = deviceManager != nullptr ? deviceManager->getCurrentAudioDevice() : nullptr)
        deviceSampleRate.store (device->getCurrentSampleRate());
    else
        deviceSampleRate.store (0.0);
    storeLinkOutputLatency();

    // Link's thread only stores the tempo and asks, through the message thread, for a page
    // refresh half a second later.
    auto alive = linkAlive.flag;
    auto refreshLater = [this, alive]
    {
        juce::MessageManager::callAsync ([this, alive]
        {
            if (alive->load())
                linkRefresh.startTimer (500);
        });
    };
    auto* clock = &session->clock;
    session->setCallbacks ([clock, refreshLater] (double bpm)
                           {
                               clock->tempo.store (bpm, std::memory_order_relaxed);
                               refreshLater();
                           },
                           refreshLater);

    linkSession = std::move (session);
    audioLinkSession.store (linkSession.get());
    linkSession->enable (appState.config.ableton_link_enabled);
}

void AudioEngineHost::syncLinkClock (double hostSeconds, int numSamples) noexcept
{
    auto* session = audioLinkSession.load (std::memory_order_acquire);
    if (session == nullptr)
        return;

    // Without a device time, Link's own clock: the framework's counters run on another clock
    // here, which drifts from Link's by the system's time slewing.
    const double t = hostSeconds >= 0.0 ? hostSeconds * microsPerSecond : session->clockMicros();
    const double rate = deviceSampleRate.load (std::memory_order_relaxed);
    const double b = rate > 0.0 ? numSamples * microsPerSecond / rate : 0.0;
    const auto latency = linkOutputLatencyMicros.load (std::memory_order_relaxed);

    LinkClockSync::PeerChange change;
    if (auto* metronome = appState.metronome)
    {
        MetronomeFollower follower (*metronome);
        change = session->sync (&follower, t, b, latency);
    }
    else
    {
        change = session->sync (nullptr, t, b, latency);
    }

    // Only a flag here: a post would allocate, lock and write on the audio thread. The device
    // tick tells the pages.
    if (change != LinkClockSync::PeerChange::none)
        linkPeerChanged.store (true, std::memory_order_release);
}

void AudioEngineHost::tellPagesOfLinkPeerChange()
{
    if (linkPeerChanged.exchange (false, std::memory_order_acq_rel))
        appState.metronomeStateBroadcaster.sendChangeMessage();
}

void AudioEngineHost::pushLinkTempo (double bpm) noexcept
{
    if (auto* session = linkSession.get())
        session->clock.requestedTempo.store (bpm, std::memory_order_relaxed);
}

bool AudioEngineHost::isLinkConnected() const noexcept
{
    return linkSession != nullptr && linkSession->clock.connected.load (std::memory_order_relaxed);
}

double AudioEngineHost::getLinkTempo() const noexcept
{
    return linkSession != nullptr ? linkSession->clock.tempo.load (std::memory_order_relaxed) : -1.0;
}

double AudioEngineHost::getLinkBarStartTime() const noexcept
{
    return linkSession != nullptr ? linkSession->clock.barStart.load (std::memory_order_relaxed) : 0.0;
}
