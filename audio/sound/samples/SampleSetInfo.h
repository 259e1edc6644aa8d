#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace QuorAudio
{

/** The description of one sample set: the "Info" element of its ".wrak" file plus where the
    file lies. The sample-set library keeps one per set; a loaded set keeps a copy.
    Texts are UTF-8. */
class SampleSetInfo
{
public:
    /** Values of origin. */
    enum Origin { builtin = 0, download = 1, recorded = 2, unknownOrigin = 3 };

    SampleSetInfo() = default;

    /** A copy of pathname. */
    std::string getPathname() const { return pathname; }

    /** When the element is named "Info" (any case) reads its attributes over the current
        values; "origin" reads "builtin", "download" or "recorded" and any other text leaves
        origin as it is. Always true. */
    bool readFromXml (const juce::XmlElement& element);

    std::string name;
    std::string maker;
    std::string credits;
    std::string description;
    std::string creation_date;
    std::string license;
    std::string pathname;              ///< full path of the set's ".wrak" file
    std::string category;
    bool is_kit = false;
    float gain_offset = 0.0f;
    float glide_switch_delta = 0.0f;
    float velocity_dynamic_range = 15.0f;
    bool is_percussion = false;        ///< also makes every sample's key range its own note
    int origin = unknownOrigin;
    std::string archive_filename;
    std::string download_url;
    int filesize = 0;
    bool is_installed = true;          ///< not in the file; set by the library
    bool velocity_layered = false;
    std::string imagename;
};

/** Reads the description of the set whose ".wrak" file is at path: the root's "name", then
    the "Info" element (so that a "name" there wins), and pathname = path.
    Returns false and leaves info unchanged when the file is missing, not a regular file, too
    large, not XML, has a document type (see SampleSet::parseSetFile),
    its root is not "SampleSet" or it has no "Info" child. */
bool readSampleSetInfo (const std::string& path, SampleSetInfo& info);

} // namespace QuorAudio
