#include "audio/sound/samples/SampleSetInfo.h"

#include "audio/sound/samples/SampleXmlFields.h"
#include "audio/sound/samples/SampleSet.h"

namespace QuorAudio
{

namespace
{
    using SampleXmlFields::readText;
    using SampleXmlFields::readFloat;
} // namespace

bool SampleSetInfo::readFromXml (const juce::XmlElement& e)
{
    if (! e.getTagName().equalsIgnoreCase ("Info"))
        return true;

    readText (e, "name", name);
    readText (e, "maker", maker);
    readText (e, "credits", credits);
    readText (e, "description", description);
    readText (e, "creation_date", creation_date);
    readText (e, "license", license);
    readText (e, "pathname", pathname);
    readText (e, "category", category);
    is_kit = e.getBoolAttribute ("is_kit", is_kit);
    readFloat (e, "gain_offset", gain_offset);
    readFloat (e, "glide_switch_delta", glide_switch_delta);
    readFloat (e, "velocity_dynamic_range", velocity_dynamic_range);
    is_percussion = e.getBoolAttribute ("is_percussion", is_percussion);

    if (e.hasAttribute ("origin"))
    {
        const auto text = e.getStringAttribute ("origin");
        if (text == "builtin")       origin = builtin;
        else if (text == "download") origin = download;
        else if (text == "recorded") origin = recorded;
    }

    readText (e, "archive_filename", archive_filename);
    readText (e, "download_url", download_url);
    filesize = e.getIntAttribute ("filesize", filesize);
    velocity_layered = e.getBoolAttribute ("velocity_layered", velocity_layered);
    readText (e, "imagename", imagename);
    return true;
}

bool readSampleSetInfo (const std::string& path, SampleSetInfo& info)
{
    const auto root = SampleSet::parseSetFile (path);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("SampleSet"))
        return false;

    const juce::XmlElement* infoElement = nullptr;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Info"))
        {
            infoElement = child;
            break;
        }

    if (infoElement == nullptr)
        return false;

    SampleSetInfo result (info);
    if (root->hasAttribute ("name"))
        result.name = root->getStringAttribute ("name").toStdString();
    result.readFromXml (*infoElement);
    result.pathname = path;
    info = result;
    return true;
}

} // namespace QuorAudio
