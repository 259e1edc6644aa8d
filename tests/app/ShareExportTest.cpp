// Sharing: the zip the share job writes and where a saved export ends up.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"

namespace
{
juce::StringArray entryNames (const juce::File& zipFile)
{
    juce::ZipFile zip (zipFile);
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->filename);
    names.sort (false);
    return names;
}
} // namespace

TEST (ShareZip, FoldersKeepTheirNameAndNoEntryClimbsOut)
{
    auto root = apptest::freshFolder();
    auto recordings = root.getChildFile ("Recordings");
    auto take = recordings.getChildFile ("take1.wav");
    auto other = root.getChildFile ("elsewhere").getChildFile ("Lesson");
    ASSERT_TRUE (recordings.createDirectory().wasOk());
    ASSERT_TRUE (take.replaceWithText ("a"));
    ASSERT_TRUE (other.getChildFile ("part/scale.wav").create().wasOk());
    ASSERT_TRUE (other.getChildFile (".hidden").replaceWithText ("h"));

    // The second path lies outside the first one's folder: its files still go under its name.
    auto zip = root.getChildFile ("ZVTExportedAudioFiles.zip");
    ASSERT_TRUE (FileExchange::writeShareZip ({ take.getFullPathName(), other.getFullPathName() }, zip));

    EXPECT_EQ (entryNames (zip), juce::StringArray ({ "Lesson/part/scale.wav", "take1.wav" }));
    for (auto& name : entryNames (zip))
    {
        EXPECT_FALSE (name.contains ("..")) << name;
        EXPECT_FALSE (name.startsWith ("/")) << name;
    }

    // An older zip of that name is replaced, not appended to.
    ASSERT_TRUE (FileExchange::writeShareZip ({ take.getFullPathName() }, zip));
    EXPECT_EQ (entryNames (zip), juce::StringArray ({ "take1.wav" }));
}

TEST (ShareZip, MimeTypesFollowTheExactExtension)
{
    struct Case { const char* name; const char* type; };
    for (auto& c : { Case { "a.wav", "audio/wav" }, Case { "a.zvtmetgroup", "application/zvtmetgroup" },
                     Case { "a.WAV", "application/octet-stream" }, Case { "a.zvtex", "application/octet-stream" } })
        EXPECT_EQ (FileExchange::mimeTypeForSharedFile (juce::File ("/tmp").getChildFile (c.name)), c.type) << c.name;
}

TEST (SaveExport, TheSourceMovesToTheChosenPlace)
{
    auto root = apptest::freshFolder();
    auto source = [&root] { auto f = root.getChildFile ("export/take.wav"); f.create(); f.replaceWithText ("audio"); return f; };
    // (numbered names follow the framework's rule: "take(2).wav")
    auto target = root.getChildFile ("chosen");
    target.createDirectory();

    // An existing folder: the file goes in under its own name, numbered when taken.
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), target, true), target.getChildFile ("take.wav"));
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), target, true), target.getChildFile ("take(2).wav"));

    // A name without extension gets the source's (numbered when taken); the zip dialog keeps it.
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), target.getChildFile ("mine"), true), target.getChildFile ("mine.wav"));
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), target.getChildFile ("mine"), true), target.getChildFile ("mine(2).wav"));
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), target.getChildFile ("plain"), false), target.getChildFile ("plain"));

    // An existing file is replaced; choosing the source itself leaves it untouched.
    auto existing = target.getChildFile ("old.wav");
    existing.replaceWithText ("old");
    EXPECT_EQ (FileExchange::moveToChosenLocation (source(), existing, true), existing);
    EXPECT_EQ (existing.loadFileAsString(), "audio");

    auto self = source();
    EXPECT_EQ (FileExchange::moveToChosenLocation (self, self, true), self);
    EXPECT_EQ (self.loadFileAsString(), "audio");
    EXPECT_FALSE (root.getChildFile ("export").findChildFiles (juce::File::findFiles, false).isEmpty());
}
