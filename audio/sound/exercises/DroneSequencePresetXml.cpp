/*
 * Converts a drone sequence preset to an XML element and back. Plain values become attributes,
 * generator settings and their integer lists go into a nested AutoScale element, and notes, key
 * changes and dynamics become child elements that carry a bar and beat position. Writer and reader
 * are mirror halves, so a tag or attribute name changed in one must change in the other. Reading
 * works on the live object: an absent attribute mostly keeps the value already held, while the
 * three event collections are emptied and refilled. Reading from text parses first and then takes
 * the same path as reading from an element.
 */
#include "audio/metronome/XmlAttributeCodec.h"
#include "audio/pitch/SafeXml.h"
#include "audio/sound/exercises/DroneSequencePreset.h"

#include "audio/metronome/engine/MetronomeMath.h"

namespace QuorAudio
{

namespace
{
    using Codec = XmlAttributeCodec;

    // Pairs the name of a list element with the name of its items. writeList and readList take the
    // same constant, which keeps both directions on one spelling. With harmonicTags, the values 1
    // and 2 become a HarmonicSeriesList element with two harm children, val 1 and val 2.
    struct ListTags { const char* list; const char* item; };
    constexpr ListTags noteLengthTags { "NoteLengthList", "NL" };
    constexpr ListTags harmonicTags { "HarmonicSeriesList", "harm" };
    constexpr ListTags startKeyTags { "HarmonicSeriesStartKeys", "key" };
    constexpr ListTags droneTags { "DroneIntervalList", "drone" };

    // An empty vector leaves no element behind. readList turns a missing element back into an
    // empty vector, so the round trip still holds.
    void writeList (juce::XmlElement& parent, const ListTags& tags, const std::vector<int>& values)
    {
        if (values.empty())
            return;

        // The parent owns the new element, so the pointer must not be deleted here.
        auto* list = parent.createNewChildElement (tags.list);

        for (auto v : values)
            Codec::writeInt (*list->createNewChildElement (tags.item), "val", v);
    }

    void readList (const juce::XmlElement& parent, const ListTags& tags, std::vector<int>& values)
    {
        // Cleared before the lookup, so a missing list element gives an empty vector and not the
        // previous contents.
        values.clear();

        if (auto* list = parent.getChildByName (tags.list))
            for (auto* item : list->getChildWithTagNameIterator (tags.item))
                if (item->hasAttribute ("val"))
                    values.push_back (item->getIntAttribute ("val"));
    }

    // Bar and beat are stored as they are, with no folding into a loop: bar 2, beat 1.5 gives
    // posBar 2 and posBeat 1.5.
    void writePosition (juce::XmlElement& e, const SequencePosition& p)
    {
        Codec::writeInt (e, "posBar", p.bar);
        Codec::writeDouble (e, "posBeat", p.beat);
    }

    // A missing attribute counts as 0, so an element with neither lands at the very start. The
    // number of beats per bar is not known here, so a beat beyond the bar is not carried over into
    // posBar.
    SequencePosition readPosition (const juce::XmlElement& e)
    {
        return { Codec::readInt (e, "posBar", 0), Codec::readDouble (e, "posBeat", 0.0) };
    }

    /** A key (a pitch class, 0 for C) as files give it: any integer is taken into 0 ... 11 by
        the positive modulo, so a key outside the range keeps its pitch class and nothing
        later has to loop or convert out of range on it. */
    int readKey (const juce::XmlElement& e, const char* name, int current)
    {
        // For example, 14 becomes 2 and -1 becomes 11, where the plain remainder would leave -1.
        // An absent attribute passes the current value through the same modulo.
        return MetronomeMath::positiveMod (Codec::readInt (e, name, current), 12);
    }

    // Reads a flag as a number: 0 is false and any other integer, such as 2 or -1, is true. The
    // current value goes in as 1 or 0, so an absent attribute returns it unchanged.
    bool readIntFlag (const juce::XmlElement& e, const char* name, bool current)
    {
        return Codec::readInt (e, name, current ? 1 : 0) != 0;
    }

    // Looks at direct children only. The preset element and its AutoScale child each hold a scale
    // of their own, and this keeps the nested one from being taken for the outer one. Returns null
    // when there is none.
    const juce::XmlElement* firstScaleChild (const juce::XmlElement& e)
    {
        return e.getChildByName ("Scale");
    }
}

std::unique_ptr<juce::XmlElement> DroneSequencePreset::writeToXml() const
{
    auto e = std::make_unique<juce::XmlElement> (tagName);
    // Two sets of fields meet in this method: those behind s belong to the sequence, the
    // unqualified ones to the preset. Both have a root_key, and they are different values.
    const auto& s = sequence;

    Codec::writeString (*e, "name", name);
    Codec::writeInt (*e, "root_key", s.root_key);
    Codec::writeInt (*e, "auto_trans_mode", s.auto_trans_mode);
    Codec::writeInt (*e, "auto_trans_value", s.auto_trans_value);
    Codec::writeInt (*e, "auto_trans_octlimit", s.auto_trans_octlimit);
    Codec::writeBool (*e, "auto_trans_lock_key", s.auto_trans_lock_key);
    Codec::writeBool (*e, "auto_trans_ignore_fermata", s.auto_trans_ignore_fermata);
    Codec::writeBool (*e, "auto_trans_every_bar", s.auto_trans_every_bar);
    Codec::writeString (*e, "auto_trans_scale_name", s.auto_trans_scale_name);
    Codec::writeBool (*e, "auto_trans_ignore_when_off", s.auto_trans_ignore_when_off);
    Codec::writeInt (*e, "auto_trans_countlimit", s.auto_trans_countlimit);
    Codec::writeInt (*e, "auto_trans_repeat", s.auto_trans_repeat);
    Codec::writeBool (*e, "manual_mode", manual_mode);
    Codec::writeDouble (*e, "default_tempo", default_tempo);
    Codec::writeBool (*e, "allow_met", allow_met);

    // Filled here but attached only after the events have been prepended, so that it ends up in
    // front of them. Until then the unique_ptr owns it.
    auto a = std::make_unique<juce::XmlElement> ("AutoScale");
    Codec::writeInt (*a, "root_key", root_key);
    Codec::writeInt (*a, "note_length_id", note_length_id);
    Codec::writeInt (*a, "first_note_length_id", first_note_length_id);
    Codec::writeInt (*a, "last_note_length_id", last_note_length_id);
    Codec::writeFloat (*a, "end_rest_beats", end_rest_beats);
    Codec::writeBool (*a, "pad_rests_bar", pad_rests_bar);
    Codec::writeInt (*a, "root_octave", root_octave);
    Codec::writeInt (*a, "octaves", octaves);
    Codec::writeInt (*a, "range_interval", range_interval);
    Codec::writeInt (*a, "pattern_id", pattern_id);
    Codec::writeBool (*a, "double_len_tonic", double_len_tonic);
    Codec::writeBool (*a, "ensure_last", ensure_last);
    Codec::writeBool (*a, "return_to_root", return_to_root);
    Codec::writeBool (*a, "galamian_turnaround", galamian_turnaround);
    Codec::writeString (*a, "scale_name", scale_name);
    Codec::writeInt (*a, "override_interval", override_interval);
    Codec::writeInt (*a, "incr_degree", incr_degree);
    Codec::writeInt (*a, "incr_octlimit", incr_octlimit);
    Codec::writeInt (*a, "start_degree", start_degree);
    Codec::writeBool (*a, "use_harmonic_series", use_harmonic_series);
    Codec::writeInt (*a, "repeat_note", repeat_note);
    Codec::writeInt (*a, "brass_family", brass_family);
    Codec::writeInt (*a, "brass_inst", brass_inst);
    Codec::writeBool (*a, "harmonic_intermediate", harmonic_intermediate);
    Codec::writeBool (*a, "enable_drones", enable_drones);
    Codec::writeFloat (*a, "drone_main_level", drone_main_level);

    writeList (*a, noteLengthTags, NoteLengthList);
    writeList (*a, harmonicTags, HarmonicSeriesList);
    writeList (*a, startKeyTags, HarmonicSeriesStartKeys);
    writeList (*a, droneTags, DroneIntervalList);
    // The parent takes ownership of the scale element, hence the release. Its place after the
    // lists does not matter, because the reader finds it by name.
    a->addChildElement (scale.writeToXml().release());

    Codec::writeInt (*e, "pos_mode", s.pos_mode);
    Codec::writeInt (*e, "repeat_count", s.repeat_count);
    Codec::writeBool (*e, "repeat_forever", s.repeat_forever);

    // Appending a child walks the whole child list, so a generated exercise of many notes
    // would take quadratic time: the children are prepended, last first.
    for (auto it = s.dynamics.rbegin(); it != s.dynamics.rend(); ++it)
    {
        // A raw pointer, owned by nobody until prependChildElement hands it to the parent at the
        // end of the loop body.
        auto* c = new juce::XmlElement ("Dynamic");
        writePosition (*c, it->first);
        Codec::writeFloat (*c, "value", it->second.value);
        Codec::writeDouble (*c, "duration", it->second.duration);
        Codec::writeFloat (*c, "endvalue", it->second.endvalue);
        e->prependChildElement (c);
    }

    for (auto it = s.key_changes.rbegin(); it != s.key_changes.rend(); ++it)
    {
        auto* c = new juce::XmlElement ("Key");
        writePosition (*c, it->first);
        Codec::writeInt (*c, "key", it->second.key);
        Codec::writeBool (*c, "sharp", it->second.sharp);
        Codec::writeBool (*c, "minor", it->second.minor);
        Codec::writeInt (*c, "temp_over", it->second.temp_over);
        e->prependChildElement (c);
    }

    // Walking backwards while prepending restores the forward order: for notes A, B, C the list
    // grows as C, then B C, then A B C.
    for (auto it = s.notes.rbegin(); it != s.notes.rend(); ++it)
    {
        const auto& n = it->second;
        auto* c = new juce::XmlElement ("Note");
        writePosition (*c, it->first);
        Codec::writeFloat (*c, "note", n.note);
        Codec::writeInt (*c, "lenBar", n.lenBar);
        Codec::writeDouble (*c, "lenBeat", n.lenBeat);
        Codec::writeFloat (*c, "velocity", n.velocity);
        Codec::writeFloat (*c, "midVelocity", n.midVelocity);
        Codec::writeFloat (*c, "endVelocity", n.endVelocity);
        Codec::writeBool (*c, "muted", n.muted);
        Codec::writeBool (*c, "fermata", n.fermata);
        e->prependChildElement (c);
    }

    // These two go in last and so come first. The finished order is sequence scale, AutoScale,
    // notes, keys, dynamics.
    e->prependChildElement (a.release());
    e->prependChildElement (s.auto_trans_scale.writeToXml().release());

    return e;
}

bool DroneSequencePreset::readFromXml (const juce::XmlElement& e)
{
    // The only check that can fail, made before any field is touched: an element with another tag
    // leaves the preset as it was.
    if (! e.hasTagName (tagName))
        return false;

    auto& s = sequence;

    name = Codec::readString (e, "name", name);
    s.root_key = readKey (e, "root_key", s.root_key);
    // DroneSequencer::autoTranspose treats 0 as off and any other number as on.
    s.auto_trans_mode = Codec::readInt (e, "auto_trans_mode", s.auto_trans_mode);
    s.auto_trans_value = Codec::readInt (e, "auto_trans_value", s.auto_trans_value);
    s.auto_trans_octlimit = Codec::readInt (e, "auto_trans_octlimit", s.auto_trans_octlimit);
    s.auto_trans_lock_key = Codec::readBool (e, "auto_trans_lock_key", s.auto_trans_lock_key);
    s.auto_trans_ignore_fermata = Codec::readBool (e, "auto_trans_ignore_fermata", s.auto_trans_ignore_fermata);
    s.auto_trans_every_bar = Codec::readBool (e, "auto_trans_every_bar", s.auto_trans_every_bar);
    s.auto_trans_scale_name = Codec::readString (e, "auto_trans_scale_name", s.auto_trans_scale_name);
    s.auto_trans_ignore_when_off = Codec::readBool (e, "auto_trans_ignore_when_off", s.auto_trans_ignore_when_off);
    s.auto_trans_countlimit = Codec::readInt (e, "auto_trans_countlimit", s.auto_trans_countlimit);
    s.auto_trans_repeat = Codec::readInt (e, "auto_trans_repeat", s.auto_trans_repeat);
    manual_mode = Codec::readBool (e, "manual_mode", manual_mode);
    default_tempo = Codec::readDouble (e, "default_tempo", default_tempo);
    allow_met = Codec::readBool (e, "allow_met", allow_met);
    // The sequencer folds positions by whole bars for 0 and by beats for 1; with any other number
    // it does not fold them.
    s.pos_mode = Codec::readInt (e, "pos_mode", s.pos_mode);
    // Raised to at least 1, so 0 or -3 in a file becomes 1. DroneSequencer::countPasses ends a
    // sequence only for a count above 0, so a lower one would let it run on as if it repeated
    // forever.
    s.repeat_count = juce::jmax (1, Codec::readInt (e, "repeat_count", s.repeat_count));
    s.repeat_forever = Codec::readBool (e, "repeat_forever", s.repeat_forever);

    if (auto* scaleXml = firstScaleChild (e))
        s.auto_trans_scale.readFromXml (*scaleXml);

    // Without this element the preset's own settings, its scale and the four lists all keep their
    // present contents.
    if (auto* a = e.getChildByName ("AutoScale"))
    {
        root_key = readKey (*a, "root_key", root_key);
        note_length_id = Codec::readInt (*a, "note_length_id", note_length_id);
        first_note_length_id = Codec::readInt (*a, "first_note_length_id", first_note_length_id);
        last_note_length_id = Codec::readInt (*a, "last_note_length_id", last_note_length_id);
        end_rest_beats = Codec::readFloat (*a, "end_rest_beats", end_rest_beats);
        pad_rests_bar = Codec::readBool (*a, "pad_rests_bar", pad_rests_bar);
        root_octave = Codec::readInt (*a, "root_octave", root_octave);
        octaves = Codec::readInt (*a, "octaves", octaves);
        // Unlike its neighbours this falls back to 0, so a file without the attribute resets the
        // value.
        range_interval = Codec::readInt (*a, "range_interval", 0);
        pattern_id = Codec::readInt (*a, "pattern_id", pattern_id);
        double_len_tonic = readIntFlag (*a, "double_len_tonic", double_len_tonic);
        ensure_last = Codec::readBool (*a, "ensure_last", ensure_last);
        return_to_root = readIntFlag (*a, "return_to_root", return_to_root);
        galamian_turnaround = Codec::readBool (*a, "galamian_turnaround", galamian_turnaround);
        scale_name = Codec::readString (*a, "scale_name", scale_name);
        override_interval = Codec::readInt (*a, "override_interval", override_interval);
        incr_degree = Codec::readInt (*a, "incr_degree", incr_degree);
        incr_octlimit = Codec::readInt (*a, "incr_octlimit", incr_octlimit);
        start_degree = Codec::readInt (*a, "start_degree", start_degree);
        use_harmonic_series = Codec::readBool (*a, "use_harmonic_series", use_harmonic_series);
        repeat_note = Codec::readInt (*a, "repeat_note", repeat_note);
        brass_family = Codec::readInt (*a, "brass_family", brass_family);
        brass_inst = Codec::readInt (*a, "brass_inst", brass_inst);
        harmonic_intermediate = Codec::readBool (*a, "harmonic_intermediate", harmonic_intermediate);
        enable_drones = Codec::readBool (*a, "enable_drones", enable_drones);
        drone_main_level = Codec::readFloat (*a, "drone_main_level", drone_main_level);

        if (auto* scaleXml = firstScaleChild (*a))
            scale.readFromXml (*scaleXml);

        // Each list is replaced as a whole, so once AutoScale exists, a list it lacks becomes
        // empty.
        readList (*a, noteLengthTags, NoteLengthList);
        readList (*a, harmonicTags, HarmonicSeriesList);
        readList (*a, startKeyTags, HarmonicSeriesStartKeys);
        readList (*a, droneTags, DroneIntervalList);
    }

    // Emptied before the loop because emplace does not overwrite: an old key change or dynamic
    // would win over a new one at the same position.
    s.notes.clear();
    s.key_changes.clear();
    s.dynamics.clear();

    // One pass handles the three kinds in whatever order they are mixed. Other tags, the scale and
    // AutoScale among them, match no branch and are passed over.
    for (auto* c : e.getChildIterator())
    {
        if (c->hasTagName ("Note"))
        {
            SequenceNote n;
            n.note = Codec::readFloat (*c, "note", 0.0f);
            n.lenBar = Codec::readInt (*c, "lenBar", 0);
            n.lenBeat = Codec::readDouble (*c, "lenBeat", 0.0);
            // A negative level means the note has none of its own: DroneSequencer::startNotes then
            // takes the level of the dynamics, or 1.0 if there is none. Negative middle and end
            // levels likewise switch off their ramps in updateSlots.
            n.velocity = Codec::readFloat (*c, "velocity", -1.0f);
            n.midVelocity = Codec::readFloat (*c, "midVelocity", -1.0f);
            n.endVelocity = Codec::readFloat (*c, "endVelocity", -1.0f);
            n.muted = Codec::readBool (*c, "muted", false);
            // When the loop wraps, updateSlots stops notes without this flag, while flagged ones
            // may sound on into the next pass.
            n.fermata = Codec::readBool (*c, "fermata", false);

            const auto pos = readPosition (*c);
            // The hint points just past every note at or before this position, so the insertion
            // does not have to search again.
            s.notes.emplace_hint (s.notes.upper_bound (pos), pos, n);
        }
        else if (c->hasTagName ("Key"))
        {
            KeyChange k;
            k.key = readKey (*c, "key", 0);
            k.sharp = Codec::readBool (*c, "sharp", false);
            k.minor = Codec::readBool (*c, "minor", false);
            // DroneSequencer::publishKey turns the temperament off for 1 and on for 2; the default
            // 0 leaves it as it is.
            k.temp_over = Codec::readInt (*c, "temp_over", 0);
            s.key_changes.emplace (readPosition (*c), k);   // a second entry at one position is ignored
        }
        else if (c->hasTagName ("Dynamic"))
        {
            DynamicChange d;
            // Has to be read before the end value, which uses it as its fallback.
            d.value = Codec::readFloat (*c, "value", 1.0f);
            d.duration = Codec::readDouble (*c, "duration", 0.0);
            // Without an end value the entry holds its level.
            d.endvalue = Codec::readFloat (*c, "endvalue", d.value);
            s.dynamics.emplace (readPosition (*c), d);
        }
    }

    return true;
}

bool DroneSequencePreset::readFromXmlString (const juce::String& xmlText)
{
    auto xml = SafeXml::parse (xmlText);
    // The null test comes first, so text that does not parse returns false without dereferencing
    // the pointer or changing the preset.
    return xml != nullptr && readFromXml (*xml);
}

} // namespace QuorAudio
