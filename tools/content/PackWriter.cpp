/*
 * Collects the files below a folder, filters and sorts their relative paths, and builds the zip in
 * memory before touching the target, so a failed build leaves an existing pack as it was.
 */
#include "tools/content/PackWriter.h"


namespace ZvContent
{

juce::Result PackWriter::writePack (const juce::File& folder, const juce::File& zipFile)
{
    if (! folder.isDirectory())
        return juce::Result::fail ("no folder " + folder.getFullPathName());

    auto files = folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
    juce::StringArray paths;
    for (const auto& f : files)
    {
        // Hidden files and folders (scratch left by a failed run) stay out.
        const auto path = f.getRelativePathFrom (folder).replaceCharacter ('\\', '/');
        if (! path.startsWithChar ('.') && ! path.contains ("/."))
            paths.add (path);
    }
    // The directory search promises no order; this case-sensitive sort supplies it.
    paths.sort (false);

    const juce::Time fixedTime (2026, 0, 1, 0, 0, 0, 0, false);
    juce::ZipFile::Builder builder;
    for (const auto& path : paths)
    {
        const auto file = folder.getChildFile (path);
        const bool stored = file.hasFileExtension ("esf;png;zip");
        // The builder takes ownership of the stream. Level 0 stores, 6 deflates.
        builder.addEntry (new juce::FileInputStream (file), stored ? 0 : 6, path, fixedTime);
    }

    // The stream trims data to the written length when it is destroyed, so its scope must end
    // before getSize() is read.
    juce::MemoryBlock data;
    {
        juce::MemoryOutputStream out (data, false);
        if (! builder.writeToStream (out, nullptr))
            return juce::Result::fail ("could not build " + zipFile.getFileName());
    }

    if (! zipFile.getParentDirectory().createDirectory() || ! zipFile.replaceWithData (data.getData(), data.getSize()))
        return juce::Result::fail ("could not write " + zipFile.getFullPathName());
    return juce::Result::ok();
}

} // namespace ZvContent
