/*
 * Keeps a preset's tempo and meter maps consistent with its totals and converts the whole preset
 * to and from XML. The constructor and readFromXml leave at least one entry in each map and finish
 * with updateTempoMapBeats, which refreshes the totals, the drone's loop length and the tempo
 * transitions. Writing stores the full maps as child elements and adds a summary as attributes.
 * Reading prefers the children and builds an entry from the summary only for a map that has none.
 */
#include "audio/metronome/MetronomePreset.h"

#include "audio/metronome/XmlAttributeCodec.h"

#include <limits>

namespace QuorAudio
{

namespace
{
    // Counts and beat positions come from files and may be huge: sums and products are taken in
    // 64 bits and kept in the int range.
    int clampToInt (std::int64_t v) noexcept
    {
        return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v);
    }
} // namespace

// One entry goes into each map, so callers such as the drill chart converter can use front()
// straight away.
MetronomePreset::MetronomePreset (int meterCode, int subdivCode)
{
    tempoMap.emplace_back();
    meterMap.emplace_back (meterCode, subdivCode);
    polyMeterMap.emplace_back (meterCode, subdivCode);
    updateTempoMapBeats();
}

// A beats-only entry with topcount 8, barcount 1 and bardur 2.0 adds 1 bar, 8 beats and a duration
// of 2.0. Call it after any change to the meter map, because the stored totals do not follow by
// themselves.
void MetronomePreset::updateTotals()
{
    std::int64_t bars = 0, beats = 0;
    double duration = 0.0;

    // A beats-only entry adds its beats and its length once, whatever its bar count.
    for (auto& m : meterMap)
    {
        bars += m.barcount;
        // One operand is widened before the multiplication; an int product could overflow before
        // clampToInt sees it.
        beats += m.beatsonly ? (std::int64_t) m.topcount
                             : (std::int64_t) m.barcount * beatsPerBarForMeterCode (m.meter);
        duration += m.beatsonly ? m.bardur : (double) m.barcount;
    }

    totalBeats = clampToInt (beats);
    totalBars = clampToInt (bars);
    totalDuration = duration;
    // Passing through float rounds very large totals: 16777217 beats reach the drone as 16777216.
    drone.setLoopLengthBeats ((double) (float) totalBeats);
}

int MetronomePreset::updateTempoMapBeats()
{
    updateTotals();
    fixTempoMapBeats();
    return (int) tempoMap.size();
}

// End beats are inclusive and stay fixed; only starts and lengths move. After a transition over
// beats 0 to 7, one over 4 to 11 is moved to start at 8 with length 4. One over 4 to 5 would also
// start at 8, past its end, so it becomes length 0 at beat 5.
void MetronomePreset::fixTempoMapBeats()
{
    // Each transition starts after the previous one ends; one that would start after its own end
    // shrinks to nothing at its end beat.
    int lastEnd = -1;

    for (auto& t : tempoMap)
    {
        if (t.transition != 0)
        {
            // With lastEnd at -1 for the first entry, a start of 0 is kept and a negative start is
            // raised to 0.
            if (lastEnd >= t.transition_start)
                t.transition_start = clampToInt ((std::int64_t) lastEnd + 1);

            if (t.transition_end_beat < t.transition_start)
            {
                t.transition_len = 0;
                t.transition_start = t.transition_end_beat;
            }
            else
            {
                t.transition_len = clampToInt ((std::int64_t) t.transition_end_beat - t.transition_start + 1);
            }
        }
        else
        {
            // Without a transition the tempo applies from one point, so the start is placed on the
            // end beat.
            t.transition_start = t.transition_end_beat;
            t.transition_len = 0;
        }

        // The maximum keeps an entry that ends early from moving the limit back; entries without a
        // transition count as well.
        lastEnd = juce::jmax (lastEnd, t.transition_end_beat);
    }
}

void MetronomePreset::updateTransitionBeats()
{
    // front() and back() below need an entry in both maps; the totals are refreshed even so.
    if (tempoMap.empty() || meterMap.empty())
    {
        updateTotals();
        return;
    }

    // Takes the beats per bar of the first entry that lasts at least one beat, and the last
    // entry's if there is none. An entry of 0 bars is passed over.
    int b = meterMap.back().getBeatsPerBar();

    for (auto& m : meterMap)
    {
        if ((std::int64_t) m.getBeatsPerBar() * m.barcount > 0)
        {
            b = m.getBeatsPerBar();
            break;
        }
    }

    auto& e = tempoMap.front();
    auto& m = meterMap.front();

    // A style-2 entry gets no span: its change is collapsed to beat 0.
    if (e.tempo_style == 2)
    {
        e.transition_start = 0;
        e.transition_end_beat = 0;
        e.transition_len = 0;
    }
    else if (e.tempo_style == 1 && ! usetimelimit)
    {
        e.transition_start = 0;
        // Without a time limit the change covers the whole first meter entry: 8 bars of 4 beats
        // end at beat 32.
        e.transition_end_beat = clampToInt ((std::int64_t) m.barcount * b);
        e.transition_len = e.transition_end_beat - e.transition_start;
    }
    else if (e.tempo_style == 1)
    {
        // Count the bars along a tempo moving linearly in time from starting_tempo to tempo over
        // timelimit seconds. Tempos and limits come from files: a tempo at or below 0 spans no
        // time, and the count is bounded.
        const double f = e.starting_tempo, d = e.tempo, limit = timelimit;
        int g = 0;

        if (limit > 0.0 && b > 0)
        {
            double t = 0.0, h = f;

            // Each bar is timed at the tempo it starts with. From 60 to 120 over 10 seconds with 4
            // beats per bar, the bars begin at 60, 84, about 101 and about 115, lasting 4.0, 2.86,
            // 2.37 and 2.08 seconds. The fourth passes the limit, so g is 4 and the change ends at
            // beat 16. The bar limit also ends the loop when an infinite tempo makes delta 0.
            while (limit > t && g < maxTransitionBars)
            {
                // The negated test catches NaN as well as 0 and below. Bars counted so far are
                // dropped, so the change gets no length.
                if (! (h > 0.0))
                {
                    g = 0;
                    break;
                }

                ++g;
                const double delta = b * 60.0 / h;
                t += delta;
                h += (d - f) / limit * delta;
            }
        }

        e.transition_start = 0;
        e.transition_end_beat = clampToInt ((std::int64_t) b * g);
        e.transition_len = e.transition_end_beat;
        // The first meter entry is made as long as the counted change, so its previous bar count
        // is lost.
        m.barcount = g;
    }

    // Has to come last, because the bar count may just have changed.
    updateTotals();
}

// Style 1 holds absolute tempos and other styles a change in tempo_adj. A factor of 1.5 turns 80
// to 120 into 120 to 180, and an adjustment of 10 into 15.
void MetronomePreset::scaleTempos (double factor)
{
    for (auto& t : tempoMap)
    {
        if (t.tempo_style == 1)
        {
            t.starting_tempo *= factor;
            t.tempo *= factor;
        }
        else
        {
            t.tempo_adj *= factor;
        }
    }
}

// Entries of 0 bars are skipped: 0 bars of 3 beats followed by 2 bars of 4 gives 4. An empty map
// gives 4, and a map without any beats gives its last entry's value.
static int beatsPerBarOfMap (const std::vector<MetronomeMeterMapInfo>& map) noexcept
{
    if (map.empty())
        return 4;

    int r = 4;
    std::int64_t sum = 0;

    for (auto& m : map)
    {
        r = m.getBeatsPerBar();
        sum += (std::int64_t) r * m.barcount;

        if (sum > 0)
            return r;
    }

    return r;
}

int MetronomePreset::getBeatsPerBar() const noexcept      { return beatsPerBarOfMap (meterMap); }
int MetronomePreset::getPolyBeatsPerBar() const noexcept  { return beatsPerBarOfMap (polyMeterMap); }

//==============================================================================
std::unique_ptr<juce::XmlElement> MetronomePreset::writeToXml() const
{
    using C = XmlAttributeCodec;
    auto x = std::make_unique<juce::XmlElement> (tagName);
    auto& e = *x;

    C::writeBool (e, "usetempo", usetempo);
    C::writeBool (e, "issubset", issubset);
    C::writeString (e, "name", name);
    C::writeDouble (e, "tempo_adjust_ratio", tempo_adjust_ratio);

    // A summary of the tempo map and the first meter entry, for older readers.
    if (! tempoMap.empty())
    {
        auto& first = tempoMap.front();
        C::writeInt (e, "transition", first.transition);
        C::writeInt (e, "transition_anchor", first.transition_anchor);
        C::writeInt (e, "transition_len", first.transition_len);
        C::writeDouble (e, "tempo_adj", first.tempo_adj);
        C::writeDouble (e, "tempo", first.tempo);
        C::writeDouble (e, "starting_tempo", first.starting_tempo);

        // Kind 3 is the summary's form of a style-2 change counted in beats; the legacy readers
        // below turn it back into transition 1 with style 2.
        if (first.tempo_style == 2 && first.transition == 1)
            C::writeInt (e, "transition", 3);

        // A steady first entry followed by another is summarised as one change from the first
        // tempo to the second. The anchor is 1 if a gap lies between them: a first end at beat 3
        // gives 0 for a second start at 4, but 1 for a start at 12. The 64-bit sum keeps an end
        // beat of INT_MAX from overflowing.
        if (tempoMap.size() >= 2 && first.transition == 0)
        {
            auto& second = tempoMap[1];
            C::writeDouble (e, "starting_tempo", first.tempo);
            C::writeDouble (e, "tempo", second.tempo);
            C::writeInt (e, "transition_anchor", (std::int64_t) first.transition_end_beat + 1 < second.transition_start ? 1 : 0);
            C::writeInt (e, "transition_len", second.transition_len);
        }
    }

    if (! meterMap.empty())
    {
        auto& m = meterMap.front();
        C::writeInt (e, "meter", m.meter);
        C::writeInt (e, "subdiv", m.subdiv);
        // The summary carries only 32-bit masks; the 64-bit ones are in the meter children.
        C::writeMask32 (e, "beatmask", m.beatmask);
        C::writeMask32 (e, "accentmask", m.accentmask);
        C::writeInt (e, "barcount", m.barcount);
    }

    C::writeBool (e, "usevoice", usevoice);
    C::writeBool (e, "usemetbeats", usemetbeats);
    C::writeBool (e, "usedrone", usedrone);
    C::writeBool (e, "sustaindrone", sustaindrone);
    C::writeBool (e, "dronerepeatbar", dronerepeatbar);
    C::writeInt (e, "dronebeatlen", dronebeatlen);
    C::writeFloat (e, "drone_volume", drone_volume);
    C::writeFloat (e, "beat_volume", beat_volume);
    C::writeFloat (e, "voice_volume", voice_volume);
    C::writeFloat (e, "poly_beat_mix", poly_beat_mix);
    C::writeFloat (e, "poly_subdiv_mix", poly_subdiv_mix);
    C::writeInt (e, "poly_beat_mixmod", poly_beat_mixmod);
    C::writeInt (e, "poly_subdiv_mixmod", poly_subdiv_mixmod);
    C::writeBool (e, "usePolybeat", usePolybeat);
    C::writeBool (e, "usePolysubdiv", usePolysubdiv);
    C::writeBool (e, "usecountindrone", usecountindrone);
    C::writeBool (e, "usemaindroneforcountin", usemaindroneforcountin);
    C::writeBool (e, "sustaincountindrone", sustaincountindrone);
    C::writeInt (e, "dronecountinbeatlen", dronecountinbeatlen);
    C::writeDouble (e, "timelimit", timelimit);
    C::writeBool (e, "usetimelimit", usetimelimit);
    C::writeBool (e, "overrideDuration", overrideDuration);
    C::writeBool (e, "useOverallTimeLimit", useOverallTimeLimit);
    C::writeDouble (e, "overallTimeLimit", overallTimeLimit);
    C::writeInt (e, "overallBarLimit", overallBarLimit);
    C::writeDouble (e, "minTempoLimit", minTempoLimit);
    C::writeDouble (e, "maxTempoLimit", maxTempoLimit);
    C::writeBool (e, "stop_on_tempo_limit", stop_on_tempo_limit);
    C::writeBool (e, "bar_silence_enabled", bar_silence_enabled);
    C::writeInt (e, "bar_silence_mode", bar_silence_mode);
    C::writeInt (e, "bar_silence_audible_bars", bar_silence_audible_bars);
    C::writeInt (e, "bar_silence_silent_bars", bar_silence_silent_bars);
    C::writeInt (e, "bar_silence_audible_bars_min", bar_silence_audible_bars_min);
    C::writeInt (e, "bar_silence_silent_bars_min", bar_silence_silent_bars_min);
    C::writeBool (e, "random_beat_silence", random_beat_silence);
    C::writeFloat (e, "random_beat_silence_ratio", random_beat_silence_ratio);
    C::writeBool (e, "never_silence_downbeat", never_silence_downbeat);
    C::writeBool (e, "gradual_beat_silence", gradual_beat_silence);
    C::writeFloat (e, "gradual_beat_silence_target_ratio", gradual_beat_silence_target_ratio);
    C::writeFloat (e, "gradual_beat_silence_speed", gradual_beat_silence_speed);

    // addChildElement takes ownership of the raw pointer, hence release(). Both drones have the
    // same tag, and readMapChildren tells them apart by the name "countin", so the count-in drone
    // must keep that name.
    e.addChildElement (drone.writeToXml().release());
    e.addChildElement (countInDrone.writeToXml().release());

    // Child order is map order, and reading appends in the same order.
    for (auto& t : tempoMap)
        e.addChildElement (t.writeToXml().release());

    for (auto& m : meterMap)
        e.addChildElement (m.writeToXml ("MetroMeterMapInfo").release());

    for (auto& m : polyMeterMap)
        e.addChildElement (m.writeToXml ("MetroPolyMeterMapInfo").release());

    return x;
}

namespace
{
    using C = XmlAttributeCodec;

    // Older files keep the first meter entry and a tempo summary as attributes; they stand in for
    // missing map children.
    MetronomeMeterMapInfo readLegacyFirstMeter (const juce::XmlElement& e)
    {
        // Fields absent from the old form, such as topcount, keep the defaults of the entry's
        // constructor.
        MetronomeMeterMapInfo meter (C::readInt (e, "meter", 203), C::readInt (e, "subdiv", 104));
        meter.accentmask = C::readMask64 (e, "accentmask", 1);
        meter.beatmask = C::readMask64 (e, "beatmask", -1);
        meter.barcount = C::readInt (e, "barcount", 1);
        return meter;
    }

    // In the old form a tempo of 0 meant the preset has none. A preset with tempo-map entries
    // keeps its flag: its first entry may well be a relative change at tempo 0.
    bool legacyTempoMeansNoTempo (const juce::XmlElement& e)
    {
        // The attribute has to be tested for first, since the fallback of 0.0 would make a missing
        // tempo look like a stored 0.
        return e.hasAttribute ("tempo")
            && C::readDouble (e, "tempo", 0.0) == 0.0
            && e.getChildByName (MetronomeTempoMapInfo::tagName) == nullptr;
    }

    // Kinds 2 and 4 count the change in bars, the others in beats; kinds 3 and 4 are style-2
    // changes. Anchor 1 places the change at the end of the first meter entry.
    void anchorLegacyTransitionAtEnd (MetronomeTempoMapInfo& t, int kind, std::int64_t length,
                                      std::int64_t beatsPerBar, std::int64_t bars)
    {
        if (kind == 2 || kind == 4)
        {
            // With 8 bars of 4 beats and a length of 2 bars, the change is 8 beats long, starts at
            // beat 24 and ends at beat 31, the last beat of the entry.
            t.transition_len = clampToInt (length * beatsPerBar);
            // A change longer than the entry gets a negative start; if this entry is used,
            // fixTempoMapBeats raises the start to 0 and shortens the length.
            t.transition_start = clampToInt ((bars - length) * beatsPerBar);
            t.transition = 1;

            if (kind == 4)
                t.tempo_style = 2;
        }
        else
        {
            // Kind 1 with no length lasts one bar: with 8 bars of 4 beats it starts at beat 28 and
            // ends at 31.
            if (kind == 1 && length == 0)
                length = beatsPerBar;

            if (kind == 3)
            {
                t.transition = 1;
                t.tempo_style = 2;
            }

            t.transition_start = clampToInt (bars * beatsPerBar - length);
            t.transition_len = clampToInt (length);
        }

        t.transition_anchor = 1;
        // The end beat is inclusive, hence the minus 1, and is held at 0 or above.
        t.transition_end_beat = clampToInt (juce::jmax<std::int64_t> (0, (std::int64_t) t.transition_start + t.transition_len - 1));
    }

    void anchorLegacyTransitionAtStart (MetronomeTempoMapInfo& t, int kind, std::int64_t length,
                                        std::int64_t beatsPerBar, int anchor)
    {
        // A length of 2 bars of 4 beats becomes 8 beats ending at beat 7. Kinds 1 and 3 already
        // have their length in beats from readLegacyTempoSummary, so only a missing kind 1 length
        // is filled in, with one bar. The start beat is left as constructed.
        if (kind == 2 || kind == 4)
        {
            t.transition_len = clampToInt (length * beatsPerBar);
            t.transition = 1;

            if (kind == 4)
                t.tempo_style = 2;
        }
        else if (kind == 1 && length == 0)
        {
            t.transition_len = (int) beatsPerBar;
        }
        else if (kind == 3)
        {
            t.transition = 1;
            t.tempo_style = 2;
        }

        t.transition_anchor = anchor;
        t.transition_end_beat = clampToInt (juce::jmax<std::int64_t> (0, (std::int64_t) t.transition_len - 1));
    }

    MetronomeTempoMapInfo readLegacyTempoSummary (const juce::XmlElement& e, const MetronomeMeterMapInfo& firstMeter)
    {
        MetronomeTempoMapInfo t;

        // Without the attribute the entry keeps its constructed tempo instead of becoming 0.
        if (e.hasAttribute ("tempo"))
            t.tempo = C::readDouble (e, "tempo", 0.0);

        t.starting_tempo = C::readDouble (e, "starting_tempo", 0.0);
        t.tempo_adj = C::readDouble (e, "tempo_adj", 0.0);
        const int kind = C::readInt (e, "transition", 0);
        const std::int64_t length = C::readInt (e, "transition_len", 0);
        // The raw kind is stored first; the anchor helpers then replace kinds 2, 3 and 4 by 1 and
        // add style 2 where it applies.
        t.transition = kind;
        t.transition_len = (int) length;

        // Only a summary with an anchor has its change placed on beats. The first meter is needed
        // here because a length may be in bars and an end anchor depends on the bar count.
        if (e.hasAttribute ("transition_anchor"))
        {
            const std::int64_t beatsPerBar = beatsPerBarForMeterCode (firstMeter.meter);
            const int anchor = C::readInt (e, "transition_anchor", 0);

            if (anchor == 1)
                anchorLegacyTransitionAtEnd (t, kind, length, beatsPerBar, firstMeter.barcount);
            else
                anchorLegacyTransitionAtStart (t, kind, length, beatsPerBar, anchor);
        }

        return t;
    }
} // namespace

bool MetronomePreset::readFromXml (const juce::XmlElement& e)
{
    if (! e.hasTagName (tagName))
        return false;

    // The meter comes first because the tempo summary uses its beats per bar and bar count.
    const auto legacyMeter = readLegacyFirstMeter (e);
    const auto legacyTempo = readLegacyTempoSummary (e, legacyMeter);

    usetempo = C::readBool (e, "usetempo", usetempo);

    // Comes after the stored flag is read, so an old tempo of 0 overrides it.
    if (legacyTempoMeansNoTempo (e))
        usetempo = false;

    readSettings (e);
    // The order matters: the maps are emptied and read, gaps are filled from the summary, and only
    // then are beats and totals computed. The last step also gives the loop length to the drone,
    // so the drone must have been read by then.
    readMapChildren (e);
    fillEmptyMaps (legacyTempo, legacyMeter);

    updateTempoMapBeats();
    return true;
}

// Uses the attribute names of writeToXml, so a new setting has to be added to both. Current values
// serve as fallbacks, and no ranges are checked here.
void MetronomePreset::readSettings (const juce::XmlElement& e)
{
    name = C::readString (e, "name", name);
    issubset = C::readBool (e, "issubset", issubset);
    tempo_adjust_ratio = C::readDouble (e, "tempo_adjust_ratio", tempo_adjust_ratio);
    usevoice = C::readBool (e, "usevoice", usevoice);
    usemetbeats = C::readBool (e, "usemetbeats", usemetbeats);
    usedrone = C::readBool (e, "usedrone", usedrone);
    sustaindrone = C::readBool (e, "sustaindrone", sustaindrone);
    dronerepeatbar = C::readBool (e, "dronerepeatbar", dronerepeatbar);
    dronebeatlen = C::readInt (e, "dronebeatlen", dronebeatlen);
    drone_volume = C::readFloat (e, "drone_volume", drone_volume);
    beat_volume = C::readFloat (e, "beat_volume", beat_volume);
    voice_volume = C::readFloat (e, "voice_volume", voice_volume);
    poly_beat_mix = C::readFloat (e, "poly_beat_mix", poly_beat_mix);
    poly_subdiv_mix = C::readFloat (e, "poly_subdiv_mix", poly_subdiv_mix);
    poly_beat_mixmod = C::readInt (e, "poly_beat_mixmod", poly_beat_mixmod);
    poly_subdiv_mixmod = C::readInt (e, "poly_subdiv_mixmod", poly_subdiv_mixmod);
    usePolybeat = C::readBool (e, "usePolybeat", usePolybeat);
    usePolysubdiv = C::readBool (e, "usePolysubdiv", usePolysubdiv);
    usecountindrone = C::readBool (e, "usecountindrone", usecountindrone);
    usemaindroneforcountin = C::readBool (e, "usemaindroneforcountin", usemaindroneforcountin);
    sustaincountindrone = C::readBool (e, "sustaincountindrone", sustaincountindrone);
    dronecountinbeatlen = C::readInt (e, "dronecountinbeatlen", dronecountinbeatlen);
    timelimit = C::readDouble (e, "timelimit", timelimit);
    usetimelimit = C::readBool (e, "usetimelimit", usetimelimit);
    overrideDuration = C::readBool (e, "overrideDuration", overrideDuration);
    useOverallTimeLimit = C::readBool (e, "useOverallTimeLimit", useOverallTimeLimit);
    overallTimeLimit = C::readDouble (e, "overallTimeLimit", overallTimeLimit);
    overallBarLimit = C::readInt (e, "overallBarLimit", overallBarLimit);
    minTempoLimit = C::readDouble (e, "minTempoLimit", minTempoLimit);
    maxTempoLimit = C::readDouble (e, "maxTempoLimit", maxTempoLimit);
    stop_on_tempo_limit = C::readBool (e, "stop_on_tempo_limit", stop_on_tempo_limit);
    bar_silence_enabled = C::readBool (e, "bar_silence_enabled", bar_silence_enabled);
    bar_silence_mode = C::readInt (e, "bar_silence_mode", bar_silence_mode);
    bar_silence_audible_bars = C::readInt (e, "bar_silence_audible_bars", bar_silence_audible_bars);
    bar_silence_silent_bars = C::readInt (e, "bar_silence_silent_bars", bar_silence_silent_bars);
    bar_silence_audible_bars_min = C::readInt (e, "bar_silence_audible_bars_min", bar_silence_audible_bars_min);
    bar_silence_silent_bars_min = C::readInt (e, "bar_silence_silent_bars_min", bar_silence_silent_bars_min);
    random_beat_silence = C::readBool (e, "random_beat_silence", random_beat_silence);
    random_beat_silence_ratio = C::readFloat (e, "random_beat_silence_ratio", random_beat_silence_ratio);
    never_silence_downbeat = C::readBool (e, "never_silence_downbeat", never_silence_downbeat);
    gradual_beat_silence = C::readBool (e, "gradual_beat_silence", gradual_beat_silence);
    gradual_beat_silence_target_ratio = C::readFloat (e, "gradual_beat_silence_target_ratio", gradual_beat_silence_target_ratio);
    gradual_beat_silence_speed = C::readFloat (e, "gradual_beat_silence_speed", gradual_beat_silence_speed);
}

void MetronomePreset::readMapChildren (const juce::XmlElement& e)
{
    // Cleared first, so reading into a used preset replaces its maps instead of extending them.
    tempoMap.clear();
    meterMap.clear();
    polyMeterMap.clear();

    for (auto* child : e.getChildIterator())
    {
        MetronomeTempoMapInfo t;
        if (t.readFromXml (*child))
        {
            tempoMap.push_back (t);
            continue;
        }

        // A refused element leaves m untouched, so the same object can be tried with the second
        // tag.
        MetronomeMeterMapInfo m (203, 104);
        if (m.readFromXml (*child, "MetroMeterMapInfo"))
        {
            meterMap.push_back (std::move (m));
            continue;
        }

        if (m.readFromXml (*child, "MetroPolyMeterMapInfo"))
        {
            polyMeterMap.push_back (std::move (m));
            continue;
        }

        MetronomeDrone d;
        if (d.readFromXml (*child))
        {
            // The name is checked before the move, which takes the model out of d. If several
            // drones share a role, the last one stays; without a drone child the present drones
            // are kept.
            if (d.getName() == "countin")
                countInDrone = std::move (d);
            else
                drone = std::move (d);
        }
    }
}

// Each map is filled on its own, so a file with meter children but no tempo children still gets
// its tempo from the summary. An empty poly map takes the first meter of the summary too.
// Afterwards no map is empty, which keeps front() valid for later callers.
void MetronomePreset::fillEmptyMaps (const MetronomeTempoMapInfo& tempo, const MetronomeMeterMapInfo& meter)
{
    if (tempoMap.empty())
        tempoMap.push_back (tempo);

    if (meterMap.empty())
        meterMap.push_back (meter);

    if (polyMeterMap.empty())
        polyMeterMap.push_back (meter);
}

} // namespace QuorAudio
