/*
 * Keeps the ordered list of presets, numbers it, and turns the whole group into XML and back. The
 * methods here that change the list finish with updatePresetNumbering, because start bars and
 * numbers depend on the order and on the lengths of the presets before. The file methods only
 * resolve the path and check it, then hand over to readFromXml and writeToXml. Code that edits the
 * public presets vector or a preset's length directly has to run updatePresetNumbering itself.
 */
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/pitch/SafeXml.h"

#include "audio/metronome/XmlAttributeCodec.h"

namespace QuorAudio
{

MetronomePresetGroup::MetronomePresetGroup() = default;

// The reference points into the vector, so it must not be kept across an insert, append, remove or
// read. For an index outside the list it refers to the shared defaultPreset member, and a change
// made through it shows up in later out-of-range calls.
MetronomePreset& MetronomePresetGroup::getPreset (int index)
{
    return index >= 0 && index < getNumPresets() ? presets[(size_t) index] : defaultPreset;
}

const MetronomePreset& MetronomePresetGroup::getPreset (int index) const
{
    return index >= 0 && index < getNumPresets() ? presets[(size_t) index] : defaultPreset;
}

int MetronomePresetGroup::insertPreset (int index, const MetronomePreset& preset)
{
    // With three presets, index 1 inserts before the second and returns 1, while index 3 or -1
    // appends and returns 3.
    if (index >= 0 && index < getNumPresets())
        presets.insert (presets.begin() + index, preset);
    else
        presets.push_back (preset), index = getNumPresets() - 1;

    updatePresetNumbering();
    return index;
}

void MetronomePresetGroup::appendPreset (const MetronomePreset& preset)
{
    presets.push_back (preset);
    updatePresetNumbering();
}

void MetronomePresetGroup::appendPresets (const MetronomePresetGroup& other)
{
    if (&other == this)
    {
        // Inserting a vector's own range into itself is undefined, since growing may invalidate
        // the source iterators. The copy lets a group be appended to itself, which doubles the
        // list.
        const auto copies = presets;
        presets.insert (presets.end(), copies.begin(), copies.end());
    }
    else
    {
        presets.insert (presets.end(), other.presets.begin(), other.presets.end());
    }

    updatePresetNumbering();
}

bool MetronomePresetGroup::removePreset (int index)
{
    if (index < 0 || index >= getNumPresets())
        return false;

    presets.erase (presets.begin() + index);
    updatePresetNumbering();
    return true;
}

// Walks the list once and relies on each totalDuration being current. Main presets of 4 and 2 bars
// with an 8-bar subset preset between them start at bars 1, 1 and 5 and get the numbers 1, 1 and
// 2; the 8 bars move nothing. A subset preset at the head of the list, with no main preset before
// it, gets number 0 and start bar 1.
int MetronomePresetGroup::updatePresetNumbering()
{
    // Subset presets share the start bar of their main preset and don't advance the position.
    int main = 0, sub = 1;
    double position = 1.0, mainStart = 1.0;

    for (auto& p : presets)
    {
        if (! p.issubset)
        {
            p.startBar = position;
            p.number = ++main;
            p.subNumber = 1;
            sub = 1;
            mainStart = position;
            position += p.totalDuration;
        }
        else
        {
            p.startBar = mainStart;
            p.number = main;
            p.subNumber = sub++;
        }
    }

    return getNumPresets();
}

bool MetronomePresetGroup::anyPresetUsesTempo (int count) const noexcept
{
    // A count beyond the list is cut to its size, and a count of 0 gives false.
    const auto n = count < 0 ? getNumPresets() : juce::jmin (count, getNumPresets());

    for (int i = 0; i < n; ++i)
        if (presets[(size_t) i].usetempo)
            return true;

    return false;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> MetronomePresetGroup::writeToXml() const
{
    using C = XmlAttributeCodec;
    auto x = std::make_unique<juce::XmlElement> (tagName);
    auto& e = *x;

    C::writeString (e, "name", name);
    C::writeBool (e, "do_countin", do_countin);
    C::writeInt (e, "countin_type", countin_type);
    C::writeFloat (e, "metro_countin_level", metro_countin_level);
    C::writeBool (e, "loop_presets", loop_presets);
    C::writeBool (e, "eighth_equals_eighth", eighth_equals_eighth);
    C::writeBool (e, "accent_allowed", accent_allowed);
    C::writeString (e, "samplesetName", samplesetName);
    C::writeBool (e, "subdiv_beat_sound", subdiv_beat_sound);
    C::writeBool (e, "secondary_accent_primary", secondary_accent_primary);
    C::writeBool (e, "drone_enabled", drone_enabled);
    C::writeBool (e, "random_sound", random_sound);
    C::writeBool (e, "random_sound_everybar", random_sound_everybar);
    C::writeBool (e, "random_sound_in_order", random_sound_in_order);
    C::writeBool (e, "poly_random_sound", poly_random_sound);
    C::writeString (e, "polySamplesetName", polySamplesetName);
    C::writeBool (e, "metro_use_count", metro_use_count);
    C::writeInt (e, "metro_count_unit", metro_count_unit);
    C::writeBool (e, "metro_count_only", metro_count_only);
    C::writeFloat (e, "metro_count_level", metro_count_level);

    // Written even when there are no sets, because readFromXml clears its list only if this
    // element is present.
    auto* sets = e.createNewChildElement ("RandomSamplesets");
    for (auto& s : randomSampleSets)
        sets->createNewChildElement ("SampleSet")->setAttribute ("name", s);

    // The parent element takes ownership of each released child. Child order is the playing order,
    // which reading restores.
    for (auto& p : presets)
        e.addChildElement (p.writeToXml().release());

    e.addChildElement (countIn.writeToXml().release());
    return x;
}

bool MetronomePresetGroup::readFromXml (const juce::XmlElement& e)
{
    // Checked before the first assignment, so a foreign element leaves the group untouched.
    if (! e.hasTagName (tagName))
        return false;

    using C = XmlAttributeCodec;
    // Each setting passes its present value as the fallback for an attribute that is absent.
    name = C::readString (e, "name", name);
    do_countin = C::readBool (e, "do_countin", do_countin);
    countin_type = C::readInt (e, "countin_type", countin_type);
    metro_countin_level = C::readFloat (e, "metro_countin_level", metro_countin_level);
    loop_presets = C::readBool (e, "loop_presets", loop_presets);
    eighth_equals_eighth = C::readBool (e, "eighth_equals_eighth", eighth_equals_eighth);
    accent_allowed = C::readBool (e, "accent_allowed", accent_allowed);
    samplesetName = C::readString (e, "samplesetName", samplesetName);
    subdiv_beat_sound = C::readBool (e, "subdiv_beat_sound", subdiv_beat_sound);
    secondary_accent_primary = C::readBool (e, "secondary_accent_primary", secondary_accent_primary);
    drone_enabled = C::readBool (e, "drone_enabled", drone_enabled);
    random_sound = C::readBool (e, "random_sound", random_sound);
    random_sound_everybar = C::readBool (e, "random_sound_everybar", random_sound_everybar);
    random_sound_in_order = C::readBool (e, "random_sound_in_order", random_sound_in_order);
    poly_random_sound = C::readBool (e, "poly_random_sound", poly_random_sound);
    polySamplesetName = C::readString (e, "polySamplesetName", polySamplesetName);
    metro_use_count = C::readBool (e, "metro_use_count", metro_use_count);
    metro_count_unit = C::readInt (e, "metro_count_unit", metro_count_unit);
    metro_count_only = C::readBool (e, "metro_count_only", metro_count_only);
    metro_count_level = C::readFloat (e, "metro_count_level", metro_count_level);

    if (auto* sets = e.getChildByName ("RandomSamplesets"))
    {
        randomSampleSets.clear();

        // Entries without a name are dropped.
        for (auto* s : sets->getChildIterator())
            if (auto n = s->getStringAttribute ("name"); n.isNotEmpty())
                randomSampleSets.add (n);
    }

    // Presets are replaced, not merged; an element without presets leaves the list empty.
    presets.clear();

    for (auto* child : e.getChildIterator())
    {
        // A new object for each child keeps settings of one preset from carrying over into the
        // next.
        MetronomePreset p (203, 104);

        // The tag is not tested here: whatever the preset reader refuses is offered to countIn,
        // and that result is ignored.
        if (p.readFromXml (*child))
            presets.push_back (std::move (p));
        else
            countIn.readFromXml (*child);
    }

    // Start bars and numbers are not stored in the XML, so they are worked out again once the list
    // is complete.
    updatePresetNumbering();
    return true;
}

bool MetronomePresetGroup::readFromXmlFile (const std::string& path)
{
    if (path.empty())
        return false;

    // A relative path is taken from the current working directory, while an absolute one is used
    // as it stands. The text is decoded explicitly as UTF-8 so that names beyond ASCII survive.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (path.c_str())));

    if (! file.existsAsFile())
        return false;

    auto xml = SafeXml::parseFile (file);
    // Parsing is complete before the group is touched, and a null result ends here.
    return xml != nullptr && readFromXml (*xml);
}

bool MetronomePresetGroup::writeToXmlFile (const std::string& path) const
{
    if (path.empty())
        return false;

    // Resolved the same way as in readFromXmlFile, so the same path reads back what was written as
    // long as the working directory stays the same.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (path.c_str())));

    if (file.isDirectory())
        return false;

    // The framework writes a temporary file beside the target and moves it over the old one.
    return writeToXml()->writeTo (file, juce::XmlElement::TextFormat());
}

} // namespace QuorAudio
