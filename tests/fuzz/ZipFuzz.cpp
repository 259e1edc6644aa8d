// Zip archives as the user-content unpacker takes them at start-up and as an import unpacks
// them (the same checks guard both). Every file written must lie inside its folder, under a
// name that is valid UTF-8.
#include "FuzzSupport.h"

#include "app/ResourcePackUnpacker.h"
#include "app/ZipEntryNames.h"
#include "audio/pitch/SafeXml.h"

#include <cstdlib>
#include <cstring>

namespace
{
    bool isIn (const juce::File& f, const juce::File& folder) { return f == folder || f.isAChildOf (folder); }

    /** Aborts unless everything below root lies in one of the two folders, validly named. */
    void expectEverythingInside (const juce::File& root, const juce::File& a, const juce::File& b)
    {
        for (const auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                  juce::File::FollowSymlinks::no))
        {
            const auto* path = f.getFullPathName().toRawUTF8();

            if ((! isIn (f, a) && ! isIn (f, b)) || ! QuorAudio::SafeXml::isValidUtf8 (path, std::strlen (path)))
                std::abort();
        }
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto root = zvfuzz::scratchFolder().getChildFile ("zip");
    (void) root.deleteRecursively();
    const auto content = root.getChildFile ("content");
    (void) content.createDirectory();
    const auto zip = content.getChildFile ("Pack.zip");
    (void) zip.replaceWithData (data, size);

    // The names alone, as the import reads them to tell an archive's kinds.
    {
        juce::ZipFile archive (zip);
        if (const auto names = ZipEntryNames::read (zip, archive))
            for (const auto& name : *names)
                if (! QuorAudio::SafeXml::isValidUtf8 (name.toRawUTF8(), name.getNumBytesAsUTF8()))
                    std::abort();
    }

    ResourcePackUnpacker::Limits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntryBytes = 1 << 20;

    // An import unpacks into a folder of its own; the zip stays.
    const auto imported = root.getChildFile ("imported");
    (void) ResourcePackUnpacker (nullptr, limits).extract (zip, imported);
    ResourcePackUnpacker (nullptr, limits).unpackUserContentPacks (content);
    expectEverythingInside (root, content, imported);
    return 0;
}
