// Sound loading of Metronome. Every loader builds the new voice slots on the calling
// (message) thread and publishes them in the shared snapshot, so the audio thread never
// waits on file reads or allocation.

#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

namespace
{
    /** The engine's view of a loaded set: each sample's label, first channel, rate, gain
        and choke. A sample without audio stays in the list, so the set's size and its
        first sample are as loaded. */
    std::vector<MetronomeSound> soundsOf (const SampleSet& set)
    {
        // The sounds point into the set's audio buffers and own nothing, so the set has to outlive
        // their use. The callers keep it alive until its sounds have been installed.
        std::vector<MetronomeSound> sounds;
        for (const auto& sample : set.samples)
        {
            MetronomeSound sound;
            sound.name = sample.label;
            if (sample.audio != nullptr && sample.audio->getNumChannels() > 0)
            {
                sound.samples = sample.audio->getReadPointer (0);
                sound.numSamples = sample.audio->getNumSamples();
            }
            sound.sampleRate = sample.sample_rate;
            sound.gainDb = sample.gain;
            sound.choke = sample.choke;
            sounds.push_back (sound);
        }
        return sounds;
    }

    /** 10^(dB / 20), and silence at -90 dB or below. */
    float slotGain (float setGainOffsetDb, float sampleGainDb)
    {
        // The two gains add up in decibels: -3 and -3 make -6, a factor of about 0.5.
        const float db = setGainOffsetDb + sampleGainDb;
        return db <= -90.0f ? 0.0f : std::pow (10.0f, db * 0.05f);
    }

    void loadSound (MetronomeVoiceSlot& slot, const MetronomeSound& sound, float setGainOffsetDb)
    {
        slot.load (sound.samples, sound.numSamples, sound.sampleRate,
                   slotGain (setGainOffsetDb, sound.gainDb), sound.choke > 0);
    }

    bool hasAudio (const MetronomeSound& sound)
    {
        return sound.samples != nullptr && sound.numSamples > 0;
    }

    /** The leading decimal digits of text as a number (0 when there are none). */
    int leadingNumber (const std::string& text)
    {
        int value = 0;
        for (char c : text)
        {
            // The size test stops the loop before value can overflow an int: it never gets beyond
            // 1000009. "12b" gives 12 and "bar" gives 0.
            if (c < '0' || c > '9' || value > 100000)
                break;
            value = value * 10 + (c - '0');
        }
        return value;
    }
}

void Metronome::setAudioFormatManager (juce::AudioFormatManager* manager)
{
    // Kept for sets read later, and also passed on to the sets already held.
    formatManager = manager;
    for (auto& set : clickSets)
        if (set != nullptr)
            set->setFormatManager (manager);
    if (countingVoiceSet != nullptr) countingVoiceSet->setFormatManager (manager);
    if (wordsSet != nullptr)         wordsSet->setFormatManager (manager);
}

const SampleSet* Metronome::getClickSampleSet (int setIndex) const noexcept
{
    // The pointer belongs to Metronome and is valid only until the next load into this index. It
    // is null for an index out of range and for a set filled through loadClickSounds(), which
    // keeps no SampleSet.
    return setIndex >= 0 && setIndex < numClickSets ? clickSets[(size_t) setIndex].get() : nullptr;
}

// Returns null when loading fails. The callers then leave before touching the shared state, so the
// previous sounds stay in use.
std::unique_ptr<SampleSet> Metronome::readSampleSet (const SampleSetInfo& info) const
{
    auto set = std::make_unique<SampleSet>();
    set->setFormatManager (formatManager);
    if (! set->loadFromInfo (info, true, 0, true))
        return nullptr;
    return set;
}

bool Metronome::setClickSampleSet (const SampleSetInfo& info, int setIndex)
{
    // Tested before reading, so that a bad index costs no file access. installClickSounds() tests
    // again for callers that bring their own sounds.
    if (setIndex < 0 || setIndex >= numClickSets)
        return false;

    auto set = readSampleSet (info);
    if (set == nullptr)
        return false;

    const auto sounds = soundsOf (*set);
    return installClickSounds (setIndex, sounds, set->info.gain_offset, set);
}

bool Metronome::setCountingVoiceSampleSet (const SampleSetInfo& info)
{
    auto set = readSampleSet (info);
    if (set == nullptr)
        return false;

    const auto sounds = soundsOf (*set);
    return installCountingVoice (sounds, set->info.gain_offset, set);
}

bool Metronome::setCountInWordsSampleSet (const SampleSetInfo& info)
{
    auto set = readSampleSet (info);
    if (set == nullptr)
        return false;

    const auto sounds = soundsOf (*set);
    return installWords (sounds, set->info.gain_offset, set);
}

bool Metronome::loadClickSounds (int setIndex, const std::vector<MetronomeSound>& sounds, float setGainOffsetDb)
{
    // Installing swaps this null pointer with the stored set, and the earlier set is released when
    // the function returns.
    std::unique_ptr<SampleSet> noSet;
    return installClickSounds (setIndex, sounds, setGainOffsetDb, noSet);
}

// Builds all roles in a local array and only then moves them into the working copy, so a rejected
// index leaves everything as it was. An empty list is still installed and clears the set, but
// returns false.
bool Metronome::installClickSounds (int setIndex, const std::vector<MetronomeSound>& sounds,
                                    float setGainOffsetDb, std::unique_ptr<SampleSet>& set)
{
    if (setIndex < 0 || setIndex >= numClickSets)
        return false;

    std::array<MetronomeVoiceSlot, numClickRoles> fresh;

    for (const auto& sound : sounds)
    {
        if (! hasAudio (sound))
            continue;

        auto loadPair = [&] (int mainRole, int polyRole)
        {
            loadSound (fresh[(size_t) mainRole], sound, setGainOffsetDb);
            loadSound (fresh[(size_t) polyRole], sound, setGainOffsetDb);
        };

        // Each sample serves the main role and its poly counterpart. Other names are ignored here,
        // though the first sample may still be used as the fallback.
        if (sound.name == "bar")          loadPair (barRole, polyBarRole);
        else if (sound.name == "beat")    loadPair (beatRole, polyBeatRole);
        else if (sound.name == "subdiv")  loadPair (subdivisionRole, polySubdivisionRole);
        else if (sound.name == "accent")  loadPair (accentRole, polyAccentRole);
    }

    // Without a "beat", the set's first sample plays every role.
    if (fresh[beatRole].isEmpty() && ! sounds.empty() && hasAudio (sounds.front()))
        for (auto& slot : fresh)
            loadSound (slot, sounds.front(), setGainOffsetDb);

    // Missing roles are filled from the beat, which is why this follows the fallback above. A set
    // with only "bar" and "beat" keeps its own bar and poly bar, and gets its subdivisions and
    // accents from the beat with a factor of 0.7.
    if (! sounds.empty())
        for (int role = 0; role < numClickRoles; ++role)
            if (role != beatRole && fresh[(size_t) role].isEmpty())
                fresh[(size_t) role].copyFrom (fresh[beatRole], 0.7f);

    for (int role = 0; role < numClickRoles; ++role)
        shared.clickSlots[(size_t) role][(size_t) setIndex] = std::move (fresh[(size_t) role]);
    shared.clickSetSizes[(size_t) setIndex] = static_cast<int> (sounds.size());
    // Must be raised before publishing, since the version tells the audio thread that this set
    // changed.
    ++shared.clickVersions[(size_t) setIndex];
    // The new set is kept, and the previous one goes back to the caller, whose pointer releases it
    // after the snapshot has been published.
    std::swap (clickSets[(size_t) setIndex], set);
    publishShared();
    return ! sounds.empty();
}

bool Metronome::loadCountingVoiceSounds (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb)
{
    std::unique_ptr<SampleSet> noSet;
    return installCountingVoice (sounds, setGainOffsetDb, noSet);
}

// Sorts the sounds into banks by the first letter of their names and into places by the number
// after it. The new slots replace all banks, so numbers absent from the list become empty. The
// result is true even when no name matched.
bool Metronome::installCountingVoice (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                                      std::unique_ptr<SampleSet>& set)
{
    std::array<std::array<MetronomeVoiceSlot, numNumbers>, numNumberBanks> fresh;

    for (const auto& sound : sounds)
    {
        if (sound.name.empty() || ! hasAudio (sound))
            continue;

        int bank = plainNumbers;
        std::string digits = sound.name;
        switch (sound.name.front())
        {
            case 'a': bank = accentedNumbers;     digits.erase (0, 1); break;
            case 'v': bank = fastNumbers;         digits.erase (0, 1); break;
            case 'V': bank = fastAccentedNumbers; digits.erase (0, 1); break;
            default: break;
        }

        // "a12" goes to the accented bank at index 11. A name without digits gives -1 and "21"
        // gives 20, and both fall outside the 20 places and are skipped.
        const int index = leadingNumber (digits) - 1;
        if (index >= 0 && index < numNumbers)
            loadSound (fresh[(size_t) bank][(size_t) index], sound, setGainOffsetDb);
    }

    shared.numberSlots = std::move (fresh);
    ++shared.numbersVersion;
    std::swap (countingVoiceSet, set);
    publishShared();
    return true;
}

bool Metronome::loadCountInWordSounds (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb)
{
    std::unique_ptr<SampleSet> noSet;
    return installWords (sounds, setGainOffsetDb, noSet);
}

// Replaces all words at once: a word the list does not supply is left empty. Sounds with unknown
// names or without audio are skipped, and the result is true in any case.
bool Metronome::installWords (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                              std::unique_ptr<SampleSet>& set)
{
    std::array<MetronomeVoiceSlot, numCountInWords> fresh;

    for (const auto& sound : sounds)
    {
        int word = 0;
        if (! sound.name.empty() && hasAudio (sound) && countInWordIndex (sound.name, word))
            loadSound (fresh[(size_t) word], sound, setGainOffsetDb);
    }

    shared.wordSlots = std::move (fresh);
    ++shared.wordsVersion;
    std::swap (wordsSet, set);
    publishShared();
    return true;
}

void Metronome::setNumRandomSoundSets (int count)
{
    // Leaves out sets 0 and 1, so at most 46 can be random and the index 2 + filled stays below
    // 48.
    count = std::clamp (count, 0, numClickSets - 2);

    // Random sounds live in sets 2 upwards; count only those that are really loaded, so
    // the choice never lands on an empty set.
    int filled = 0;
    // Stops at the first gap: asked for 5 with sets 2, 3 and 4 loaded and set 5 empty, the count
    // becomes 3, whatever follows the gap. Sets loaded afterwards are not included until this is
    // called again.
    while (filled < count && ! shared.clickSlots[beatRole][(size_t) (2 + filled)].isEmpty())
        ++filled;

    // The audio thread moves the sets in use into the new range when it takes the snapshot.
    randomSetCount = filled;
    ++shared.randomSetsSerial;
    publishShared();
}

int Metronome::getClickSetSize (int setIndex) const noexcept
{
    // The size is the number of sounds in the list, including those without audio. An index out of
    // range gives 0.
    return setIndex >= 0 && setIndex < numClickSets ? shared.clickSetSizes[(size_t) setIndex] : 0;
}

const MetronomeVoiceSlot& Metronome::getClickSlot (int role, int setIndex) const
{
    // Unlike getClickSetSize(), an index out of range throws std::out_of_range. A negative one
    // does too, as the cast makes it a huge number.
    return shared.clickSlots.at ((size_t) role).at ((size_t) setIndex);
}

const MetronomeVoiceSlot& Metronome::getNumberSlot (int bank, int number) const
{
    // Numbers are counted from 1 as they are spoken, so number 1 is at index 0, and number 0
    // throws.
    return shared.numberSlots.at ((size_t) bank).at ((size_t) (number - 1));
}

const MetronomeVoiceSlot& Metronome::getWordSlot (int word) const
{
    return shared.wordSlots.at ((size_t) word);
}

} // namespace QuorAudio
