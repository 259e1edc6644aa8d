#pragma once

#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/OfflineAudioRig.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

/** The real metronome rendered offline at 48 kHz in blocks of 480, with flat stand-in sounds
    under the names it loads, and the frames its trigger log shows sounds starting at. */
namespace metrorender
{
    using Role = QuorAudio::MetronomeSoundRole;
    using Frames = std::vector<std::int64_t>;

    constexpr double rate = 48000.0;
    constexpr int beat120 = 24000;   // a quarter at 120 bpm

    inline const std::initializer_list<Role> clickRoles { Role::beat, Role::bar, Role::accent };

    /** Flat blocks of sound under the names the metronome loads. */
    struct SoundSet
    {
        std::vector<float> samples = std::vector<float> (64, 0.5f);
        std::vector<QuorAudio::MetronomeSound> sounds;

        SoundSet& add (const std::string& name)
        {
            sounds.push_back ({ name, samples.data(), static_cast<int> (samples.size()), static_cast<int> (rate) });
            return *this;
        }
    };

    /** Click sounds into the given sets; the trigger log is switched on. */
    inline void loadClicks (QuorAudio::Metronome& m, std::initializer_list<int> sets = { 0 })
    {
        SoundSet clicks;
        clicks.add ("beat").add ("bar").add ("subdiv").add ("accent");

        for (int set : sets)
            m.loadClickSounds (set, clicks.sounds, 0.0f);

        m.triggerLog.setEnabled (true);
    }

    /** The counting voice: every number in each of its four banks. */
    inline void loadCountingVoice (QuorAudio::Metronome& m)
    {
        SoundSet voice;

        for (int n = 1; n <= QuorAudio::Metronome::numNumbers; ++n)
            for (const char* bank : { "", "a", "v", "V" })
                voice.add (bank + std::to_string (n));

        m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    }

    /** The spoken count-in words. */
    inline void loadCountInWords (QuorAudio::Metronome& m)
    {
        SoundSet words;

        for (int w = 0; w < QuorAudio::numCountInWords; ++w)
            words.add (QuorAudio::countInWordName (w));

        m.loadCountInWordSounds (words.sounds, 0.0f);
    }

    inline void render (QuorAudio::Metronome& m, int frames)
    {
        zvtest::RenderSpec device;
        device.sampleRate = rate;
        device.blocks = zvtest::BlockSizes::regular (480);
        zvtest::OfflineAudioRig::render (m, nullptr, frames, device);
    }

    /** The frames at which a sound of one of the roles starts, each frame once. */
    inline Frames startsOf (const QuorAudio::Metronome& m, std::initializer_list<Role> roles, std::int64_t from = 0,
                            std::int64_t to = std::numeric_limits<std::int64_t>::max())
    {
        Frames frames;

        for (const auto& t : m.triggerLog.getTriggers())
            if (t.sample >= from && t.sample < to && std::find (roles.begin(), roles.end(), t.role) != roles.end())
                if (frames.empty() || frames.back() != t.sample)
                    frames.push_back (t.sample);

        return frames;
    }

    inline Frames every (std::int64_t first, std::int64_t step, int count)
    {
        Frames frames;

        for (int i = 0; i < count; ++i)
            frames.push_back (first + i * step);

        return frames;
    }

    inline Frames operator+ (Frames a, const Frames& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }
}
