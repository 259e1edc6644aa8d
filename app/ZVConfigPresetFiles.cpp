#include "app/SettingsFile.h"
#include "app/ZVConfig.h"

namespace
{
    juce::File fileAt (const std::string& path)
    {
        // An absolute path is taken as it is; a relative one from the working folder.
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str(), (int) path.size()));
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ZVConfig::createMetronomePresetsXml() const
{
    auto root = std::make_unique<juce::XmlElement> ("ZVMetronomePresets");

    auto* groups = root->createNewChildElement ("MetroPresetGroups");
    for (const auto& group : metronomeGroups)
        if (auto e = group.writeToXml())
            groups->addChildElement (e.release());

    root->setAttribute ("current_met_group", current_met_group);

    root->createNewChildElement ("BasicMetroPresetGroups")->addChildElement (basicMetronomeGroup.writeToXml().release());
    root->createNewChildElement ("AutomateMetroPreset")->addChildElement (automatePreset.writeToXml().release());
    root->createNewChildElement ("BasicAutomateMetroPreset")->addChildElement (basicAutomatePreset.writeToXml().release());
    return root;
}

bool ZVConfig::readMetronomePresets (const juce::XmlElement& root)
{
    if (! SettingsFile::hasTag (root, "ZVMetronomePresets"))
        return false;

    SettingsFile::readRecordList (root, "MetroPresetGroups", metronomeGroups);

    if (auto* basic = SettingsFile::findChild (root, "BasicMetroPresetGroups"))
    {
        for (auto* child : basic->getChildIterator())
        {
            MetronomePresetGroup group;

            if (group.readFromXml (*child))
            {
                basicMetronomeGroup = std::move (group);
                break;
            }
        }
    }

    if (basicMetronomeGroup.presets.empty())
    {
        basicMetronomeGroup.appendPreset (MetronomePreset (200, 104));
        basicMetronomeGroup.updatePresetNumbering();
    }

    auto readPreset = [&root] (const char* holder, MetronomePreset& preset)
    {
        if (auto* h = SettingsFile::findChild (root, holder))
            if (auto* e = SettingsFile::findChild (*h, MetronomePreset::tagName))
                preset.readFromXml (*e);
    };

    readPreset ("AutomateMetroPreset", automatePreset);
    readPreset ("BasicAutomateMetroPreset", basicAutomatePreset);

    if (metronomeGroups.empty())
        createDefaultMetronomeGroups();

    SettingsFile::readCurrentIndex (root, "current_met_group", current_met_group, (int) metronomeGroups.size());
    return true;
}

bool ZVConfig::writeMetronomePresetFile (const std::string& path) const
{
    auto root = createMetronomePresetsXml();
    return path.empty() || SettingsFile::write (*root, fileAt (path));
}

bool ZVConfig::readMetronomePresetFile (const std::string& path)
{
    if (path.empty())
        return false;

    auto root = SettingsFile::read (fileAt (path));
    return root != nullptr && readMetronomePresets (*root);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ZVConfig::createDronePresetsXml() const
{
    auto root = std::make_unique<juce::XmlElement> ("ZVDroneSequencePresets");

    auto* collections = root->createNewChildElement ("DroneSequencePresetGroups");
    for (const auto& collection : sequenceGroups)
        if (auto e = collection.writeToXml())
            collections->addChildElement (e.release());

    root->setAttribute ("current_seq_group", current_seq_group);
    root->addChildElement (dronePreset.writeToXml().release());
    return root;
}

bool ZVConfig::readDronePresets (const juce::XmlElement& root)
{
    if (! SettingsFile::hasTag (root, "ZVDroneSequencePresets"))
        return false;

    SettingsFile::readRecordList (root, "DroneSequencePresetGroups", sequenceGroups);

    if (sequenceGroups.empty())
        createDefaultSequenceGroups();

    SettingsFile::readCurrentIndex (root, "current_seq_group", current_seq_group, (int) sequenceGroups.size());

    if (auto* drone = SettingsFile::findChild (root, DroneSequencePreset::tagName))
        dronePreset.readFromXml (*drone);

    return true;
}

bool ZVConfig::writeDronePresetFile (const std::string& path) const
{
    auto root = createDronePresetsXml();
    return path.empty() || SettingsFile::write (*root, fileAt (path));
}

bool ZVConfig::readDronePresetFile (const std::string& path)
{
    if (path.empty())
        return false;

    auto root = SettingsFile::read (fileAt (path));
    return root != nullptr && readDronePresets (*root);
}
