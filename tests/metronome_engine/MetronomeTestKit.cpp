/*
 * Builds flat test sounds, feeds them to a Metronome, drives it block by block and reads back what
 * it triggered. A test loads a SoundBank, which also switches the trigger log on in
 * loadDefaultSounds, then sets its options, requests a start and renders; the request is acted on
 * while blocks are rendered. The results come from the engine's trigger log rather than from the
 * audio.
 */
#include "MetronomeTestKit.h"

#include "audio/metronome/engine/CountInWords.h"

namespace zvtest
{

using namespace QuorAudio;

SoundBank& SoundBank::add (const std::string& name, int length, float level, int rate, float gainDb, int choke)
{
    audio.push_back (std::make_shared<std::vector<float>> (static_cast<size_t> (length), level));
    MetronomeSound sound;
    sound.name = name;
    // The view points into a vector held by shared_ptr, so it stays valid when `audio` grows and
    // reallocates: only the pointers move, not the samples.
    sound.samples = audio.back()->data();
    sound.numSamples = length;
    sound.sampleRate = rate;
    sound.gainDb = gainDb;
    sound.choke = choke;
    sounds.push_back (sound);
    return *this;
}

SoundBank fullClickSet (int rate)
{
    SoundBank bank;
    bank.add ("beat", 64, 1.0f, rate).add ("bar", 64, 1.0f, rate)
        .add ("subdiv", 64, 1.0f, rate).add ("accent", 64, 1.0f, rate);
    return bank;
}

SoundBank countingVoice (int rate)
{
    SoundBank bank;
    for (int n = 1; n <= 20; ++n)
        for (const char* prefix : { "", "a", "v", "V" })
            bank.add (prefix + std::to_string (n), 32, 1.0f, rate);
    return bank;
}

SoundBank countInWords (int rate)
{
    SoundBank bank;
    for (int w = 0; w < numCountInWords; ++w)
        bank.add (countInWordName (w), 32, 1.0f, rate);
    return bank;
}

void loadDefaultSounds (Metronome& m, int rate)
{
    const auto set = fullClickSet (rate);
    m.loadClickSounds (0, set.sounds, 0.0f);
    m.loadClickSounds (1, set.sounds, 0.0f);
    m.triggerLog.setEnabled (true);
}

void startRun (Metronome& m)
{
    m.linkTime = 0.0;
    m.requestStart();
}

juce::AudioBuffer<float> render (Metronome& m, int frames, BlockSizes blocks, double rate,
                                 const std::function<void (int)>& beforeBlock, bool prepare)
{
    if (prepare)
        m.prepareToPlay (blocks.maximum(), rate);

    juce::AudioBuffer<float> out (2, frames);
    out.clear();

    for (int done = 0; done < frames;)
    {
        // The last block is cut to fit: 1200 frames in blocks of 512 give 512, 512 and 176. A
        // block size of 0 would keep the loop from ending.
        const int n = std::min (blocks.next(), frames - done);
        if (beforeBlock)
            beforeBlock (done);
        m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, done, n));
        done += n;
    }
    return out;
}

std::vector<std::int64_t> startsOf (const Metronome& m, MetronomeSoundRole role)
{
    std::vector<std::int64_t> frames;
    // The log spans the whole run, so frames count from its start even after several render calls.
    for (const auto& t : m.triggerLog.getTriggers())
        if (t.role == role)
            frames.push_back (t.sample);
    return frames;
}

std::vector<TriggerKey> triggerKeys (const Metronome& m)
{
    std::vector<TriggerKey> keys;
    for (const auto& t : m.triggerLog.getTriggers())
        keys.push_back ({ t.sample, static_cast<int> (t.role), t.index });
    return keys;
}

} // namespace zvtest
