// The review sheets: every picture at a glance with its identifier, on the program's dark
// background and on white, and a sample of the CJK font.

#include "tools/content/AppPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZvContent
{

namespace
{
    // One usable row of the picture list. The id becomes the caption under the picture, and file
    // is a name resolved against the pictures folder when the cell is drawn.
    struct Listed
    {
        juce::String id, file;
    };

    // A missing or unreadable list loads as an empty string, so it ends as an empty array rather
    // than an error here. writeContactSheets turns that empty array into its failure message.
    juce::Array<Listed> readList (const juce::File& folder)
    {
        juce::Array<Listed> listed;
        juce::StringArray lines;
        lines.addLines (folder.getChildFile ("app_pictures.txt").loadFileAsString());
        for (const auto& l : lines)
        {
            // A row counts only when it splits on tabs into exactly four fields. Blank lines and
            // rows with three or five fields are skipped without notice, and the last two fields
            // are not used here.
            const auto fields = juce::StringArray::fromTokens (l, "\t", {});
            if (fields.size() == 4)
                listed.add ({ fields[0], fields[1] });
        }
        return listed;
    }

    // Draws one picture centred in its area. A file that can't be read or parsed leaves the cell
    // empty and the sheet carries on, so a blank cell with a caption points at a bad file.
    void drawPicture (juce::Graphics& g, const juce::File& file, juce::Rectangle<float> area)
    {
        if (file.hasFileExtension ("svg"))
        {
            // The margin is 15% of the width, taken off on all four sides. For the 124 by 100 area
            // that sheet passes, that is 18.6 a side, which leaves 86.8 by 62.8 for the drawing.
            if (auto xml = juce::parseXML (file))
                if (auto drawable = juce::Drawable::createFromSVG (*xml))
                    drawable->drawWithin (g, area.reduced (area.getWidth() * 0.15f), juce::RectanglePlacement::centred, 1.0f);
            // Returns even when parsing failed, so an SVG never reaches the bitmap loader below.
            return;
        }
        const auto image = juce::ImageFileFormat::loadFrom (file);
        if (! image.isValid())
            return;
        // Small pictures are enlarged (at most 4 times) so they can be judged; large ones fit.
        const float fit = juce::jmin (area.getWidth() / (float) image.getWidth(), area.getHeight() / (float) image.getHeight());
        // In a 124 by 100 area a 16 by 16 picture would fit at 6.25 times, so the cap holds it to
        // 4 times, or 64 by 64. A picture 233 by 621 fits at about 0.16 and is not affected by the
        // cap.
        const float scale = juce::jmin (fit, 4.0f);
        // Both sides take the same scale, so the rectangle already has the picture's proportions
        // and stretchToFit below can't distort it.
        const auto r = juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale).withCentre (area.getCentre());
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, r, juce::RectanglePlacement::stretchToFit);
    }

    juce::Image sheet (const juce::File& folder, const juce::Array<Listed>& listed, bool dark)
    {
        constexpr int columns = 12, cellW = 150, cellH = 160, margin = 24, header = 56;
        // Rounds up, so a part-filled last row still gets its height: 25 pictures give (25 + 11) /
        // 12 = 3 rows.
        const int rows = (listed.size() + columns - 1) / columns;
        // The width is fixed at 48 + 12 * 150 = 1848 and only the height grows: three rows give 56
        // + 24 + 480 = 560. The image has no alpha channel, so transparent pictures blend with the
        // cell colour painted beneath them.
        juce::Image image (juce::Image::RGB, margin * 2 + columns * cellW, header + margin + rows * cellH, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        const auto background = dark ? juce::Colour (0xff1a1a1a) : juce::Colours::white;
        const auto cell = dark ? juce::Colour (0xff262626) : juce::Colour (0xfff0f0f0);
        const auto text = dark ? juce::Colour (0xffb9b9b9) : juce::Colour (0xff404040);
        g.fillAll (background);

        int png = 0, svg = 0;
        // The conditional picks which counter to increment, and a name that does not end in .svg
        // counts as PNG.
        for (const auto& l : listed)
            (l.file.endsWith (".svg") ? svg : png)++;
        g.setColour (dark ? juce::Colour (0xffe9e9e9) : juce::Colour (0xff1a1a1a));
        g.setFont (juce::Font (24.0f, juce::Font::bold));
        g.drawText ("Zorventa pictures: " + juce::String (png) + " PNG, " + juce::String (svg) + " SVG",
                    margin, 12, 1200, 32, juce::Justification::centredLeft);

        for (int i = 0; i < listed.size(); ++i)
        {
            // Cells run left to right, then down. Picture 14 falls in column 2 of row 1, at x = 24
            // + 300 and y = 56 + 160, before 5 is taken off each side as the gap.
            auto box = juce::Rectangle<float> ((float) (margin + (i % columns) * cellW), (float) (header + (i / columns) * cellH),
                                                     (float) cellW, (float) cellH).reduced (5);
            g.setColour (cell);
            g.fillRoundedRectangle (box, 6.0f);
            // The 34 trimmed here is the caption strip cut from the same box below. The two values
            // must stay equal, or the picture and its caption overlap or drift apart.
            drawPicture (g, folder.getChildFile (listed[i].file), box.withTrimmedBottom (34).reduced (8));
            g.setColour (text);
            g.setFont (juce::Font (11.0f));
            g.drawFittedText (listed[i].id, box.removeFromBottom (34).reduced (4, 2).toNearestInt(), juce::Justification::centred, 2, 0.8f);
        }
        return image;
    }

    // Returns a null image when the font can't be read or turned into a typeface. writePng rejects
    // such an image, so the problem surfaces as a failure to write the sample.
    juce::Image cjkSample (const juce::File& fontFile)
    {
        juce::MemoryBlock data;
        if (! fontFile.loadFileAsData (data))
            return {};
        // The typeface is built from the file's bytes, so the sample shows this very font and does
        // not need it installed on the machine.
        auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        if (typeface == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, 1100, 300, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff1a1a1a));
        // The samples are spelled as UTF-8 byte escapes, which keeps them independent of the
        // encoding the compiler assumes for the source.
        const std::pair<const char*, const char*> lines[] = {
            { "Japanese", "\xe3\x83\x81\xe3\x83\xa5\xe3\x83\xbc\xe3\x83\x8a\xe3\x83\xbc\xe3\x80\x80\xe3\x83\xa1\xe3\x83\x88\xe3\x83\xad\xe3\x83\x8e\xe3\x83\xbc\xe3\x83\xa0\xe3\x80\x80\xe7\xb7\xb4\xe7\xbf\x92\xe8\xa8\x98\xe9\x8c\xb2" },
            { "Chinese (Simplified)", "\xe8\xb0\x83\xe9\x9f\xb3\xe5\x99\xa8\xe3\x80\x80\xe8\x8a\x82\xe6\x8b\x8d\xe5\x99\xa8\xe3\x80\x80\xe7\xbb\x83\xe4\xb9\xa0\xe7\xbb\x9f\xe8\xae\xa1" },
            { "Chinese (Traditional)", "\xe8\xaa\xbf\xe9\x9f\xb3\xe5\x99\xa8\xe3\x80\x80\xe7\xaf\x80\xe6\x8b\x8d\xe5\x99\xa8\xe3\x80\x80\xe7\xb7\xb4\xe7\xbf\x92\xe7\xb5\xb1\xe8\xa8\x88" },
        };
        float y = 30;
        for (const auto& [label, sample] : lines)
        {
            g.setColour (juce::Colour (0xff9a9a9a));
            g.setFont (juce::Font (18.0f));
            g.drawText (label, 30, (int) y, 260, 60, juce::Justification::centredLeft);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (typeface).withHeight (44.0f));
            // The explicit UTF-8 pointer is needed because a String built from a plain char
            // pointer expects ASCII.
            g.drawText (juce::String (juce::CharPointer_UTF8 (sample)), 300, (int) y, 780, 60, juce::Justification::centredLeft);
            // The rows start at 30, 118 and 206, so the last one ends at 266, inside the height of
            // 300. A fourth row would need a taller image.
            y += 88;
        }
        return image;
    }

    juce::Result writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat png;
        // The tests run left to right: a null image never reaches the encoder, and the file is
        // touched only after the whole PNG has been encoded in memory.
        if (! image.isValid() || ! png.writeImageToStream (image, out) || ! file.replaceWithData (out.getData(), out.getDataSize()))
            return juce::Result::fail ("could not write " + file.getFullPathName());
        return juce::Result::ok();
    }
}

juce::Result AppPictures::writeContactSheets (const juce::File& picturesFolder, const juce::File& galleryFolder, const juce::File& cjkFont)
{
    const auto listed = readList (picturesFolder);
    if (listed.isEmpty())
        return juce::Result::fail ("no picture list in " + picturesFolder.getFullPathName());
    if (! galleryFolder.createDirectory())
        return juce::Result::fail ("could not create " + galleryFolder.getFullPathName());

    // The braced list is evaluated in full before the loop starts, so all three images are
    // attempted even if the first fails. The loop then reports the first failure in list order.
    for (auto result : { writePng (sheet (picturesFolder, listed, true), galleryFolder.getChildFile ("contact_sheet_dark.png")),
                         writePng (sheet (picturesFolder, listed, false), galleryFolder.getChildFile ("contact_sheet_white.png")),
                         writePng (cjkSample (cjkFont), galleryFolder.getChildFile ("cjk_font.png")) })
        if (result.failed())
            return result;
    return juce::Result::ok();
}

} // namespace ZvContent
