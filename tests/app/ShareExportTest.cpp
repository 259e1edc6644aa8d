// Sharing: the zip the share job writes, a zip that cannot be written whole, and where a saved
// export ends up.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "support/FileSizeLimit.h"
#include "support/PumpUntil.h"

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

TEST (ShareZip, AZipThatCannotBeWrittenWholeIsNeverOfferedAndTheUserIsTold)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto root = apptest::freshFolder();

    // Files that do not compress, so a zip of them is as large.
    auto noise = [&root] (const char* name)
    {
        juce::MemoryBlock data (400000);
        juce::Random (42).fillBitsRandomly (data.getData(), data.getSize());
        const auto f = root.getChildFile (name);
        EXPECT_TRUE (f.replaceWithData (data.getData(), data.getSize()));
        return f.getFullPathName();
    };
    const juce::StringArray takes { noise ("take1.wav"), noise ("take2.wav") };

    AppState state;
    state.exportFolder = root.getChildFile ("export");
    ASSERT_TRUE (state.exportFolder.createDirectory().wasOk());
    const auto zip = state.exportFolder.getChildFile ("ZVTExportedAudioFiles.zip");
    ASSERT_TRUE (zip.replaceWithText ("an older export"));

    // Written directly: false, nothing half-written left, the older zip as it was.
    {
        const zvtest::FileSizeLimit full (300000);
        EXPECT_FALSE (FileExchange::writeShareZip (takes, zip));
    }
    EXPECT_EQ (zip.loadFileAsString(), "an older export");
    EXPECT_EQ (state.exportFolder.getNumberOfChildFiles (juce::File::findFiles), 1) << "a temporary file left";
    ASSERT_TRUE (zip.deleteFile());

    // Through the share job: one message, and no zip to offer.
    juce::ThreadPool pool (1);
    juce::StringArray bubbles;
    FileExchange exchange (state, { [&] (const juce::String& text, int, int) { bubbles.add (text); }, [&] { return &pool; } });
    {
        const zvtest::FileSizeLimit full (300000);
        exchange.shareFiles (takes, "Audio");
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return ! bubbles.isEmpty(); }, 20000));
    }
    EXPECT_EQ (bubbles, juce::StringArray { FileExchange::shareWriteFailedMessage() });
    EXPECT_EQ (state.exportFolder.getNumberOfChildFiles (juce::File::findFiles), 0);

    // With room it is written whole and reads back.
    EXPECT_TRUE (FileExchange::writeShareZip (takes, zip));
    EXPECT_EQ (juce::ZipFile (zip).getNumEntries(), 2);
}
