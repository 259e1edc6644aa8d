#pragma once

#include "tools/content/PictureCanvas.h"

#include <functional>
#include <vector>

namespace ZvContent
{

/** The program's own pictures (tab icons, button faces, faces, particle sprites, clefs, the
    tone wheel, the subdivision pictures and the SVG icons), drawn from code at build time.

    The drawings are grouped by theme, one source file each: AppPicturesControls.cpp (button
    faces: transport, editing, files, navigation), AppPicturesMusic.cpp (notes, clefs,
    accidentals, metronomes, instruments, strings, the tone wheel), AppPicturesFaces.cpp
    (faces, hands, particle sprites, the spinner and other small illustrations),
    AppPicturesSubdivisions.cpp (rhythm patterns) and AppPicturesSvg.cpp (the SVG icons);
    AppPicturesGallery.cpp lays out the review sheets.
*/
class AppPictures
{
public:
    using Drawing = std::function<void (PictureCanvas&)>;

    struct Png
    {
        juce::String file;
        int width = 0, height = 0;
        Drawing draw;
    };

    struct Svg
    {
        juce::String file;
        int viewWidth = 24, viewHeight = 24;
        juce::String body;      // the elements inside the <svg> root
    };

    static std::vector<Png> pngPictures();
    static std::vector<Svg> svgPictures();

    /** The identifier the embedding step derives from a file name ("metro_icon.png" gives
        "metro_icon_png"): the dot becomes an underscore, characters that cannot stand in an
        identifier are dropped. */
    static juce::String identifierOf (const juce::String& file);

    /** Draws one PNG picture at its size. */
    static juce::Image render (const Png& picture);
    /** The complete SVG document of one SVG picture. */
    static juce::String svgDocument (const Svg& picture);

    /** Writes every picture into folder, with the list "app_pictures.txt": one line per
        picture, "identifier<TAB>file<TAB>width<TAB>height" (SVGs give their view box). */
    static juce::Result writeAll (const juce::File& folder);

    /** Writes the review sheets of every picture in picturesFolder (as listed) into
        galleryFolder: one on the program's dark background, one on white, and a sample of
        the CJK font drawing Japanese and both Chinese scripts. */
    static juce::Result writeContactSheets (const juce::File& picturesFolder, const juce::File& galleryFolder,
                                            const juce::File& cjkFont);

private:
    static void addControls (std::vector<Png>&);
    static void addMusic (std::vector<Png>&);
    static void addFaces (std::vector<Png>&);
    static void addSubdivisions (std::vector<Png>&);
};

} // namespace ZvContent
