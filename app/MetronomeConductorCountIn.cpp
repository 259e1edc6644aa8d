// Count-in, counting voice and the voice value lists the metronome speaks from.
#include "app/MetronomeConductor.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomeCountIn.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace
{
// Voice values (see the metronome's spoken counts): a number, +100 voice accent, +200 accent,
// negated where the beat clicks; -1000/-2000 a click without voice.
constexpr int clickOnly = -1000;
constexpr int accentedClickOnly = -2000;
constexpr int voiceAccentAmount = 100;
constexpr int accentAmount = 200;
constexpr int dot = 0;   // a position between spoken groups: w of the rules below

bool hasBit (std::int64_t mask, int k) noexcept
{
    return ((static_cast<std::uint64_t> (mask) >> (k % 64)) & 1u) != 0;
}

bool isEighthBased (int meterCode) noexcept { return meterCode >= 300 && meterCode <= 500; }

float levelGain (float db) noexcept
{
    return db > -90.0f ? std::pow (10.0f, db * 0.05f) : 0.0f;
}

/** The spoken number of position i of a one-bar count (unit 0), or `dot` where the bar is
    counted by groups and position i starts none. `slow` is i + 1 for meters counted plainly. */
int barCountNumber (int meterCode, int beatsPerBar, int i, bool fast)
{
    // Additive meters: the number of each position, slow and fast ('.' as 0).
    struct Pattern { int code; std::initializer_list<int> slow, fast; };
    static const Pattern patterns[] = {
        { 400, { 1, 2, 3, 1, 2 },             { 1, 0, 0, 2, 0 } },
        { 401, { 1, 2, 1, 2, 3 },             { 1, 0, 2, 0, 0 } },
        { 402, { 1, 2, 3, 1, 2, 1, 2 },       { 1, 0, 0, 2, 0, 3, 0 } },
        { 403, { 1, 2, 1, 2, 1, 2, 3 },       { 1, 0, 2, 0, 3, 0, 0 } },
        { 404, { 1, 2, 1, 2, 3, 1, 2 },       { 1, 0, 2, 0, 0, 3, 0 } },
        { 405, { 1, 2, 1, 2, 1, 2, 1, 2, 3 }, { 1, 0, 2, 0, 3, 0, 4, 0, 0 } },
        { 406, { 1, 2, 1, 2, 1, 2, 3, 1, 2 }, { 1, 0, 2, 0, 3, 0, 0, 4, 0 } },
        { 407, { 1, 2, 1, 2, 3, 1, 2, 1, 2 }, { 1, 0, 2, 0, 0, 3, 0, 4, 0 } },
        { 408, { 1, 2, 3, 1, 2, 1, 2, 1, 2 }, { 1, 0, 0, 2, 0, 3, 0, 4, 0 } },
        { 396, { 1, 2, 3, 4, 5 },             { 1, 0, 0, 2, 0 } },
        { 398, { 1, 2, 3, 4, 5, 6, 7 },       { 1, 0, 0, 2, 0, 3, 0 } },
    };
    for (const auto& p : patterns)
        if (p.code == meterCode)
        {
            const auto& list = fast ? p.fast : p.slow;
            return list.begin()[i % static_cast<int> (list.size())];
        }

    // Compound meters speak their groups of three eighths when fast; 9/8 and 12/8 count
    // "1 2 3" within each group when slow. A bar too short for a group is counted plainly.
    const bool groupedSlow = meterCode == 302 || meterCode == 303;
    const bool grouped = groupedSlow || meterCode == 300 || meterCode == 301 || (meterCode >= 418 && meterCode <= 420)
                      || meterCode == 430 || meterCode == 450 || meterCode == 460 || (meterCode >= 462 && meterCode <= 465);
    if (grouped && fast && beatsPerBar / 3 > 0)
        return i % 3 == 0 ? (i / 3) % (beatsPerBar / 3) + 1 : dot;
    if (groupedSlow)
        return i % 3 + 1;
    return i + 1;
}
} // namespace

//==============================================================================
void MetronomeConductor::buildVoiceValueList (std::vector<int>& out, const QuorAudio::MetronomeCountIn& countIn,
                                        const QuorAudio::MetronomePreset& preset) const
{
    out.clear();

    const QuorAudio::MetronomeMeterMapInfo defaultEntry;
    const auto& entry = preset.meterMap.empty() ? defaultEntry : preset.meterMap.front();
    const double tempo = preset.tempoMap.empty() ? 0.0 : preset.tempoMap.front().tempo;
    const bool fast = tempo > appState.config.countingTempoThreshold;

    int meterCode = entry.meter;
    const int subdivision = entry.subdiv;
    const int unit = countIn.unit;
    const bool eighthBased = isEighthBased (meterCode);
    const bool threeEighthsPerBeat = eighthBased && unit == 1 && ! countIn.force_beat_quarter;

    std::int64_t length = 0;
    if (unit == 0)
        length = QuorAudio::RhythmVocabulary::meterCodeBeatCount (meterCode);
    else if (unit == 1)
    {
        length = countIn.beatcount;
        if (threeEighthsPerBeat)
            length = countIn.beatcount * std::int64_t (3);
        else if (eighthBased)
            meterCode = QuorAudio::RhythmVocabulary::meterCodeWithBeatCount (countIn.beatcount, 203);
    }
    else
        length = countIn.eighthcount;

    if (length <= 0)
        return;

    // Counts come from imported files too; the metronome keeps no more codes than this.
    length = std::min (length, static_cast<std::int64_t> (QuorAudio::MetronomeVoiceCodes::capacity));

    const int beatsPerBar = QuorAudio::RhythmVocabulary::meterCodeBeatCount (meterCode);
    const auto& elements = countIn.voiceValues;
    out.reserve (static_cast<size_t> (length));

    for (int i = 0; i < length; ++i)
    {
        const int k = threeEighthsPerBeat ? i / 3 : i;
        const bool beat = hasBit (countIn.beatmask, k);
        const bool accent = hasBit (countIn.accentmask, k);

        // The eighths after each counted beat of an eighth-based meter click or rest.
        if (threeEighthsPerBeat && i % 3 != 0)
        {
            const bool rest = subdivision == 105 || subdivision == 452 || subdivision == 503
                           || ((subdivision == 401 || subdivision == 402) && i % 3 == 1);
            out.push_back (! countIn.use_subdiv || rest ? 0 : (beat ? clickOnly : 0));
            continue;
        }

        if (! hasBit (countIn.voicemask, k))
        {
            out.push_back (beat ? (accent ? accentedClickOnly : clickOnly) : 0);
            continue;
        }

        int value = i + 1;
        const bool element = k < static_cast<int> (elements.size()) && elements[(size_t) k] != 0;
        if (element)
            value = elements[(size_t) k];

        // Element values and numbers of 100 and above are taken as they are.
        if (! element && value < 100)
        {
            if (unit == 0)
                value = barCountNumber (meterCode, beatsPerBar, i, fast);
            else if (threeEighthsPerBeat)
                value = i / 3 + 1;

            if (value == dot && beat)
                value = clickOnly;
            if (hasBit (countIn.voiceaccentmask, k))
                value += voiceAccentAmount;
            if (accent)
                value += accentAmount;
        }

        out.push_back (beat ? -value : value);
    }
}

//==============================================================================
void MetronomeConductor::applyCountInSettings()
{
    auto& config = appState.config;
    const auto& group = config.getCurrentMetronomePresetGroup();
    const auto& countIn = group.countIn;

    // 1. and 2. The count-in in the main metronome's meter and tempo.
    auto preset = MetronomeStateBuilder::makeMainMeterPreset (config);
    auto& entry = preset.meterMap.front();

    std::vector<int> codes;
    buildVoiceValueList (codes, countIn, preset);

    // 6. What the count-in overlay shows: every position voiced and clicked.
    auto shown = countIn;
    shown.beatmask = -1;
    shown.voicemask = -1;
    buildVoiceValueList (displayedCountInCodes, shown, preset);

    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    // 3. Length: eighth-based meters count eighths, the others quarters. The unit and the
    // length in beats go through the setter (a preset sequence changes them too).
    const int meterCode = entry.meter;
    int countInUnit = 0, countInBeats = metronome->countInBeats;
    if (! isEighthBased (meterCode))
    {
        countInUnit = countIn.unit == 0 ? 0 : (countIn.unit == 1 ? 1 : 2);
        countInBeats = countIn.beatcount;
        metronome->countInEighths = countIn.eighthcount;
    }
    else
    {
        countInUnit = countIn.unit != 0 ? 1 : 0;
        if (countIn.unit == 2)
        {
            countInBeats = countIn.eighthcount;
            metronome->countInEighths = countIn.eighthcount;
        }
        else if (countIn.unit == 1)
        {
            countInBeats = countIn.force_beat_quarter ? countIn.beatcount : countIn.beatcount * 3;
        }
    }
    metronome->setCountInUnit (countInUnit, countInBeats);
    metronome->countInBars = countIn.barcount;

    // 4. Flags.
    metronome->countInAccents = countIn.allow_accent;
    metronome->countBarNumbers = countIn.use_barcount && meterCode < 400;
    metronome->countInSubdivisions = countIn.use_subdiv && ! (isEighthBased (meterCode) && countIn.force_beat_quarter);

    // 5. The list, under the metronome's lock.
    metronome->setCountInVoiceSequence (codes);

    // 7. When the count-in plays.
    metronome->countInEachPreset = group.countin_type == 2;
    metronome->countInEachBar = group.countin_type == 3;
    metronome->countInAtRangeStart = group.countin_type == 4;
    metronome->countInOnly = group.countin_type == 5;
    metronome->setCountInEnabled (group.do_countin);   // off: a count-in that plays ends

    // 8. Level.
    metronome->countInVoiceGain = levelGain (group.metro_countin_level);
}

void MetronomeConductor::applyCountingVoiceSettings()
{
    auto& config = appState.config;
    const auto& group = config.getCurrentMetronomePresetGroup();

    // 1. The main metronome's meter entry.
    auto preset = MetronomeStateBuilder::makeMainMeterPreset (appState.config);
    auto& entry = preset.meterMap.front();
    entry.voicemask = static_cast<std::int64_t> (config.mainVoiceMask);
    entry.voiceaccentmask = static_cast<std::int64_t> (config.mainVoiceAccentMask);
    entry.voiceValues = config.mainVoiceValues;
    entry.beatsonly = config.met_use_beats_only;
    entry.topcount = config.met_top_count;
    entry.notebase = config.met_note_base;
    entry.bardur = config.mainBarDuration;

    // 2. Counting as a count-in that lasts one bar and repeats.
    const bool useVoice = config.mainUseVoice;
    QuorAudio::MetronomeCountIn counting;
    counting.unit = entry.beatsonly ? 1 : group.metro_count_unit;
    counting.beatmask = group.metro_count_only ? 0 : entry.beatmask;
    counting.voicemask = useVoice ? entry.voicemask : entry.beatmask;
    counting.voiceaccentmask = useVoice ? entry.voiceaccentmask : entry.accentmask;
    countBarOf (entry, counting);

    std::vector<int> codes;
    buildVoiceValueList (codes, counting, preset);

    auto* metronome = appState.metronome;
    if (metronome == nullptr)
        return;

    // 3. Outside preset playback the list is spoken at once (unless a count-in plays).
    const bool playingPresets = metronome->presetModeOn;
    metronome->setRunVoiceSequence (codes, ! playingPresets);

    // 4. Counting on or off; switched on while a run plays, it starts at the current beat.
    const bool active = useVoice || group.metro_use_count;
    metronome->setVoiceCounting (active);
    if (! useVoice)
        metronome->groupVoiceCounting = active;

    // 5. Clicks and level while counting.
    metronome->subdivisionsWithVoice = ! group.metro_count_only;
    metronome->runVoiceGain = levelGain (group.metro_count_level);
}
