// The rhythm pictures: every picture the vocabulary asks for exists, decodes, has its size,
// and is a white (the metronome icon grey) drawing on a transparent background.

#include "ContentFixture.h"

#include "audio/metronome/RhythmVocabulary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <map>

using namespace contenttest;
using QuorAudio::RhythmVocabulary;

namespace
{
juce::File picturesFolder()  { return resourcesFolder().getChildFile ("pictures"); }
}

TEST (RhythmPictures, EveryPictureIsAWhiteDrawingOnTransparencyAtItsSize)
{
    const auto& pictures = RhythmVocabulary::getPictures();
    // The size of the table is fixed here, so adding or removing a picture in the vocabulary means
    // changing this number as well.
    ASSERT_EQ (pictures.size(), 107);

    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.resourceName);
        const auto image = juce::ImageFileFormat::loadFrom (picturesFolder().getChildFile (picture.resourceName));
        ASSERT_TRUE (image.isValid());
        // A width of 0 in the table means that no size is laid down for the picture, so only its
        // decoding and colours are checked.
        if (picture.width > 0)
        {
            EXPECT_EQ (image.getWidth(), picture.width);
            EXPECT_EQ (image.getHeight(), picture.height);
        }

        const bool icon = juce::String (picture.resourceName) == "metronome_icon.png";
        int drawn = 0, clear = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() == 0)
                {
                    ++clear;
                    continue;
                }
                ++drawn;
                // Anti-aliased edges keep the colour and only lose alpha.
                if (c.getAlpha() > 64)
                {
                    // Equal channels mean a pure grey. Faint pixels are left out because JUCE
                    // keeps ARGB pixels premultiplied, so at low alpha the colour read back is
                    // coarse.
                    EXPECT_EQ (c.getRed(), c.getGreen());
                    EXPECT_EQ (c.getGreen(), c.getBlue());
                    // The icon's grey may lie from 146 to 162 (0x9a is 154). White is asserted
                    // fatally, so a wrongly coloured picture stops at its first bad pixel instead
                    // of reporting thousands.
                    if (icon)
                        EXPECT_NEAR (c.getRed(), 0x9a, 8);
                    else
                        ASSERT_GE (c.getRed(), 250) << x << "," << y;
                }
            }
        // A 200 x 100 picture has an area of 20000, so it needs more than 200 drawn and more than
        // 10000 fully clear pixels. An opaque picture has none clear and fails.
        const int area = image.getWidth() * image.getHeight();
        EXPECT_GT (drawn, area / 100) << "nearly empty";
        EXPECT_GT (clear, area / 2) << "no transparent background";
    }
}

TEST (RhythmPictures, TheVocabularyFindsAPictureForEveryCodeThatHasOne)
{
    juce::ScopedJuceInitialiser_GUI gui;   // the image cache runs a timer
    // Declared before the vocabulary so that it is destroyed after it: the loader below hands out
    // pointers into these blocks. Map nodes do not move, so the pointers hold while the map is
    // unchanged.
    std::map<juce::String, juce::MemoryBlock> data;
    for (const auto& file : picturesFolder().findChildFiles (juce::File::findFiles, false, "*.png"))
        file.loadFileAsData (data[file.getFileName()]);

    const RhythmVocabulary vocabulary ([&] (const char* name, int& size) -> const void*
    {
        // Looks the file name up as a juce::String. For an unknown name the loader returns null
        // and leaves size untouched.
        const auto found = data.find (name);
        if (found == data.end())
            return nullptr;
        size = (int) found->second.getSize();
        return found->second.getData();
    });

    // Codes without a resource name are passed over, so gaps in the range are allowed; a code that
    // names a picture must also produce one.
    for (int code = 100; code < 800; ++code)
    {
        if (RhythmVocabulary::getSubdivisionResourceName (code) != nullptr)
        {
            EXPECT_TRUE (vocabulary.createSubdivisionImage (code).isValid()) << code;
        }
    }

    for (int length = 0; length <= 6; ++length)
        EXPECT_TRUE (vocabulary.createNoteValueImage (length).isValid()) << length;

    for (int meter : { 50, 103, 203, 301, 504 })
    {
        for (double scale : { 0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 1.5 })
            EXPECT_TRUE (vocabulary.createMeterUnitImageScaled (meter, scale).isValid()) << meter << " x " << scale;
    }

    // Code 115 has to give an invalid image, not a substitute, while 460 must give one as wide as
    // that of 110.
    EXPECT_FALSE (vocabulary.createSubdivisionImage (115).isValid());
    EXPECT_EQ (vocabulary.createSubdivisionImage (460).getWidth(), vocabulary.createSubdivisionImage (110).getWidth());
}
