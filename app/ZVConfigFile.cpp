/*
 * Turns the settings record into an XML element and fills it back from one; no disk access happens
 * here. Both directions walk the same key table, ZVConfigKeys::all(), where an entry pairs an
 * attribute name with a pointer to a member, and std::visit picks the conversion by the member's
 * type. Layouts, random sample sets and effects travel as child elements beside these attributes.
 * Reading ends with steps that depend on the loaded attributes or lists, so their order matters.
 */
#include "app/SettingsFile.h"
#include "app/ZVConfig.h"
#include "app/ZVConfigKeys.h"
#include "audio/metronome/XmlAttributeCodec.h"
#include "audio/pitch/SafeNumber.h"

namespace
{
    juce::String toText (const std::string& s) { return juce::String::fromUTF8 (s.c_str(), (int) s.size()); }

    // Visitor for one table entry, built and called within a single statement because it only
    // holds references. The index matters only for array members, where each entry stores one
    // element under its own attribute name; it is not range-checked, so it must fit the array.
    struct AttributeWriter
    {
        juce::XmlElement& e;
        const juce::Identifier& name;
        int index;

        void operator() (bool v) const                 { e.setAttribute (name, v ? 1 : 0); }
        void operator() (int v) const                  { e.setAttribute (name, v); }
        void operator() (float v) const                { e.setAttribute (name, (double) v); }
        void operator() (double v) const               { e.setAttribute (name, v); }
        // Stored as decimal text because a full 64-bit mask fits neither int nor double exactly:
        // with all bits set it is 18446744073709551615.
        void operator() (std::uint64_t v) const        { e.setAttribute (name, juce::String ((juce::uint64) v)); }
        void operator() (const std::string& v) const   { e.setAttribute (name, toText (v)); }
        void operator() (const std::array<int, 4>& v) const   { e.setAttribute (name, v[(size_t) index]); }
        void operator() (const std::array<float, 3>& v) const { e.setAttribute (name, (double) v[(size_t) index]); }
    };

    // Counterpart of AttributeWriter, taking the member by reference so it can be changed in
    // place. It needs an overload for every member type in the table, or std::visit would not
    // compile.
    struct AttributeReader
    {
        const juce::XmlElement& e;
        const juce::Identifier& name;
        int index;
        bool intFlag;

        void operator() (bool& v) const
        {
            // The two forms differ for numbers other than 0 and 1: a stored "2" is true when read
            // as an integer flag, but false through getBoolAttribute, which looks for a leading 1,
            // t or y.
            v = intFlag ? e.getIntAttribute (name, v ? 1 : 0) != 0 : e.getBoolAttribute (name, v);
        }

        void operator() (int& v) const            { v = e.getIntAttribute (name, v); }
        void operator() (float& v) const          { v = (float) QuorAudio::SafeNumber::attribute (e, name, (double) v); }
        void operator() (double& v) const         { v = QuorAudio::SafeNumber::attribute (e, name, v); }
        void operator() (std::string& v) const    { v = e.getStringAttribute (name, toText (v)).toStdString(); }
        void operator() (std::array<int, 4>& v) const { v[(size_t) index] = e.getIntAttribute (name, v[(size_t) index]); }
        // Deliberately empty: these values are written, but the record keeps its own when a file
        // is read.
        void operator() (std::array<float, 3>&) const {}

        void operator() (std::uint64_t& v) const
        {
            // The parser is given no fallback value, so the presence test is what keeps the
            // current mask when the attribute is missing.
            if (e.hasAttribute (name.toString()))
                v = QuorAudio::XmlAttributeCodec::parseUnsigned64 (e.getStringAttribute (name));
        }
    };
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ZVConfig::writeToXml() const
{
    auto root = std::make_unique<juce::XmlElement> (tagName);

    if (auto* main = WindowLayoutState::toXml (mainWindowLayout, "__main__"))
        root->addChildElement (main);

    auto* presets = root->createNewChildElement ("WindowLayoutPresets");
    for (const auto& p : windowLayoutPresets)
        presets->addChildElement (WindowLayoutState::toXml (p.state, p.name));

    auto* details = root->createNewChildElement ("CustomViewLayoutPresets");
    for (const auto& p : customViewLayoutPresets)
    {
        auto* detail = CustomWindowLayoutState::toXml (p.layout, "Detail");
        detail->setAttribute ("name", p.name);
        details->addChildElement (detail);
    }

    // Table order decides the attribute order in the file.
    for (const auto& key : ZVConfigKeys::all())
    {
        const juce::Identifier name (key.name);
        std::visit ([&] (auto member) { AttributeWriter { *root, name, key.index } (this->*member); }, key.member);
    }

    auto* random = root->createNewChildElement ("MetroRandomSamplesets");
    for (const auto& set : randomClickSampleSets)
        random->createNewChildElement ("SampleSet")->setAttribute ("name", toText (set));

    // release() hands the element to root, which deletes its children.
    root->addChildElement (reverbParams.writeToXml().release());
    root->addChildElement (delayParams.writeToXml().release());
    return root;
}

bool ZVConfig::readFromXml (const juce::XmlElement& root)
{
    if (! SettingsFile::hasTag (root, tagName))
        return false;

    WindowLayoutState::readFromXml (SettingsFile::findChild (root, "WindowLayout"), mainWindowLayout);
    windowLayoutLoaded = true;

    if (auto* presets = SettingsFile::findChild (root, "WindowLayoutPresets"))
    {
        // Every stored preset comes back, also two that a rename gave the same name.
        for (auto* child : presets->getChildIterator())
        {
            WindowLayoutPreset preset;
            preset.name = child->getStringAttribute ("presetName").toStdString();
            WindowLayoutState::readFromXml (child, preset.state);
            windowLayoutPresets.push_back (std::move (preset));
        }
    }

    if (auto* details = SettingsFile::findChild (root, "CustomViewLayoutPresets"))
    {
        // Cleared only once the element is found: a file without it keeps the current presets,
        // while an empty element empties the list.
        customViewLayoutPresets.clear();

        for (auto* child : details->getChildIterator())
        {
            LayoutPreset preset;
            preset.name = child->getStringAttribute ("name");
            CustomWindowLayoutState::readFromXml (child, preset.layout);
            customViewLayoutPresets.push_back (preset);
        }
    }

    for (const auto& key : ZVConfigKeys::all())
    {
        if (key.read == ZVConfigKeys::Read::writtenOnly)
            continue;

        const juce::Identifier name (key.name);
        const bool intFlag = key.read == ZVConfigKeys::Read::intFlag;
        std::visit ([&] (auto member) { AttributeReader { root, name, key.index, intFlag } (this->*member); }, key.member);
    }

    // Catches an attribute that is present but empty, which the fallback to the current value does
    // not cover.
    if (custom_temperament.empty())
        custom_temperament = "Just / Pure";

    metro_gain = juce::jmin (metro_gain, 2.0f);
    // Has to follow the key loop, which is what loads language_override.
    uiLanguage = language_override;

    // The older single goal: 15 was its "not set" value. The newer key wins when present.
    if (root.hasAttribute ("daily_goal_minutes"))
    {
        const int legacy = root.getIntAttribute ("daily_goal_minutes");

        // With only the older attribute, 30 gives 30 and 15 gives 0; with both present the value
        // from the key loop stays.
        if (! root.hasAttribute ("daily_goal_minutes_new"))
            daily_goal_minutes_new = legacy == 15 ? 0 : legacy;
    }

    if (auto* random = SettingsFile::findChild (root, "MetroRandomSamplesets"))
    {
        randomClickSampleSets.clear();

        for (auto* child : random->getChildIterator())
            if (child->hasAttribute ("name"))
                randomClickSampleSets.push_back (child->getStringAttribute ("name").toStdString());
    }

    // writeToXml puts no group lists in the root, so this applies to roots that carry them from
    // elsewhere.
    SettingsFile::readRecordList (root, "MetroPresetGroups", metronomeGroups);

    // Must come before the index is read, since that call is given the final list size and the
    // group lookups count on at least one entry.
    if (metronomeGroups.empty())
        createDefaultMetronomeGroups();

    SettingsFile::readCurrentIndex (root, "current_met_group", current_met_group, (int) metronomeGroups.size());

    if (auto* automate = SettingsFile::findChild (root, "AutomateMetroPreset"))
        if (auto* preset = SettingsFile::findChild (*automate, MetronomePreset::tagName))
            automatePreset.readFromXml (*preset);

    SettingsFile::readRecordList (root, "DroneSequencePresetGroups", sequenceGroups);

    if (sequenceGroups.empty())
        createDefaultSequenceGroups();

    SettingsFile::readCurrentIndex (root, "current_seq_group", current_seq_group, (int) sequenceGroups.size());

    if (auto* reverb = SettingsFile::findChild (root, "ReverbParams"))
        reverbParams.readFromXml (*reverb);

    return true;
}
