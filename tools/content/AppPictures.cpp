/*
 * Turns the table of drawings into files: each PNG entry is drawn on a fresh canvas and encoded,
 * each SVG entry is wrapped into a document, and both add a line to one list. The list is written
 * last, after the pictures it names. The first failure ends the run with a message and leaves the
 * files already written in place.
 */
#include "tools/content/AppPictures.h"
#include "tools/content/PngWriter.h"

namespace ZvContent
{

std::vector<AppPictures::Png> AppPictures::pngPictures()
{
    std::vector<Png> all;
    addControls (all);
    addMusic (all);
    addFaces (all);
    addSubdivisions (all);
    return all;
}

juce::String AppPictures::identifierOf (const juce::String& file)
{
    juce::String id;
    // The dot is replaced before the filter, which would otherwise drop it: "a-b.png" becomes
    // "ab_png".
    for (auto c : file.replaceCharacter ('.', '_'))
        if (juce::CharacterFunctions::isLetterOrDigit (c) || c == '_')
            id << juce::String::charToString (c);
    return id;
}

juce::Image AppPictures::render (const Png& picture)
{
    // Cleared to transparent, and held in a software image so that drawing does not depend on the
    // platform's native image type.
    juce::Image image (juce::Image::ARGB, picture.width, picture.height, true, juce::SoftwareImageType());
    PictureCanvas canvas (image);
    picture.draw (canvas);
    return image;
}

juce::Result AppPictures::writeAll (const juce::File& folder)
{
    // Succeeds when the folder already exists.
    if (! folder.createDirectory())
        return juce::Result::fail ("could not create " + folder.getFullPathName());

    juce::StringArray list;
    for (const auto& picture : pngPictures())
    {
        const auto png = PngWriter::encode (render (picture));
        const auto file = folder.getChildFile (picture.file);
        if (! file.replaceWithData (png.getData(), png.getSize()))
            return juce::Result::fail ("could not write " + file.getFullPathName());
        list.add (identifierOf (picture.file) + "\t" + picture.file + "\t" + juce::String (picture.width) + "\t" + juce::String (picture.height));
    }
    for (const auto& picture : svgPictures())
    {
        const auto file = folder.getChildFile (picture.file);
        // UTF-8 without a byte order mark and with plain line feeds, so the bytes are the same on
        // each platform.
        if (! file.replaceWithText (svgDocument (picture), false, false, "\n"))
            return juce::Result::fail ("could not write " + file.getFullPathName());
        list.add (identifierOf (picture.file) + "\t" + picture.file + "\t" + juce::String (picture.viewWidth) + "\t" + juce::String (picture.viewHeight));
    }
    if (! folder.getChildFile ("app_pictures.txt").replaceWithText (list.joinIntoString ("\n") + "\n", false, false, "\n"))
        return juce::Result::fail ("could not write the picture list");
    return juce::Result::ok();
}

} // namespace ZvContent
