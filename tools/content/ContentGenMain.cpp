/*  zv_contentgen: makes the program's built-in content at build time.

    Usage:
      zv_contentgen clicks <folder>                         click sets
      zv_contentgen voices <folder> <espeak-ng>             counting voice and count-in words
      zv_contentgen pictures <folder>                       rhythm pictures (PNG)
      zv_contentgen apppictures <folder>                    the program's pictures (PNG, SVG) and their list
      zv_contentgen gallery <pictures> <folder> <cjk.ttf>   review sheets of the program's pictures
      zv_contentgen instrument <folder> <id> <fluidsynth> <sf2> <scratch>
                                                            one sampled instrument with its patches
      zv_contentgen presets <folder> <default.wrakpatch>    preset patches and the default patch
      zv_contentgen pack <folder> <zip>                     a resource pack of a folder

    Every command writes below its folder only; the exit status is 0 on success and 1 with
    a message otherwise.
*/
#include "tools/content/AppPictures.h"
#include "tools/content/ClickSounds.h"
#include "tools/content/InstrumentRenderer.h"
#include "tools/content/PackWriter.h"
#include "tools/content/PatchWriter.h"
#include "tools/content/RhythmPictures.h"
#include "tools/content/SpokenCounts.h"

#include <iostream>

namespace
{
    juce::String arg (char* argv[], int i)  { return juce::String (juce::CharPointer_UTF8 (argv[i])); }

    juce::File fileArg (char* argv[], int i)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (arg (argv, i));
    }

    juce::Result run (int argc, char* argv[])
    {
        const auto command = argc > 1 ? arg (argv, 1) : juce::String();

        if (command == "clicks" && argc == 3)
            return ZvContent::ClickSounds::writeAll (fileArg (argv, 2));
        if (command == "voices" && argc == 4)
            return ZvContent::SpokenCounts::writeAll (fileArg (argv, 2), arg (argv, 3));
        if (command == "pictures" && argc == 3)
            return ZvContent::RhythmPictures::writeAll (fileArg (argv, 2));
        if (command == "apppictures" && argc == 3)
            return ZvContent::AppPictures::writeAll (fileArg (argv, 2));
        if (command == "gallery" && argc == 5)
            return ZvContent::AppPictures::writeContactSheets (fileArg (argv, 2), fileArg (argv, 3), fileArg (argv, 4));
        if (command == "instrument" && argc == 7)
            return ZvContent::InstrumentRenderer::writeInstrument (fileArg (argv, 2), arg (argv, 3), arg (argv, 4),
                                                                   fileArg (argv, 5), fileArg (argv, 6));
        if (command == "presets" && argc == 4)
            return ZvContent::PatchWriter::writePresets (fileArg (argv, 2), fileArg (argv, 3));
        if (command == "pack" && argc == 4)
            return ZvContent::PackWriter::writePack (fileArg (argv, 2), fileArg (argv, 3));

        return juce::Result::fail ("usage: zv_contentgen clicks|voices|pictures|apppictures|gallery|instrument|presets|pack ...");
    }
}

int main (int argc, char* argv[])
{
    const auto result = run (argc, argv);
    if (result.failed())
    {
        std::cerr << "zv_contentgen: " << result.getErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
