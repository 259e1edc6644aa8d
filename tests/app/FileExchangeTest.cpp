// The file door on its own, without the controller: what it asks of its owner (the bubble
// messages, the job pool) and a requested import served on a later pass of the message loop.
#include "AppTestSupport.h"
#include "CraftedZip.h"

#include "app/AppState.h"
#include "app/FileExchange.h"
#include "resources/EmbeddedResources.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
// Runs a FileExchange against a bare AppState and a fresh folder, with two callbacks standing for
// its owner: one collects the bubble texts, the other has no thread pool to offer. SetUp fills in
// the paths before it builds the exchange. A requested import takes effect only while pump runs
// the message loop, whereas importFile has shown its message by the time it returns. The outcome
// is read from the collected bubbles and from the files on disk.
struct FileExchangeAlone : ::testing::Test
{
    // Declared first so that JUCE's message manager exists before the other members and outlives
    // them.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = apptest::freshFolder();
    juce::File recordings = root.getChildFile ("Recordings");
    AppState state;
    juce::StringArray bubbles;
    // The last member is destroyed first, while the state and the bubble list that its callback
    // writes to still exist.
    std::unique_ptr<FileExchange> exchange;

    void SetUp() override
    {
        state.recordingsLocation = juce::URL (recordings);
        state.exportFolder = root.getChildFile ("export");
        exchange = std::make_unique<FileExchange> (state, FileExchange::Services {
            [this] (const juce::String& text, int, int) { bubbles.add (text); },
            [] { return (juce::ThreadPool*) nullptr; } });
    }

    juce::File writeWav (const juce::String& name)
    {
        auto f = root.getChildFile (name);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a File cannot do.
        EXPECT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, 48000.0, 4800, 0.5f, 1), 48000.0, f));
        return f;
    }

    juce::File zipOf (const juce::String& name, const apptest::CraftedZip& zip)
    {
        auto f = root.getChildFile (name);
        EXPECT_TRUE (zip.writeTo (f));
        return f;
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
};
} // namespace

TEST_F (FileExchangeAlone, ARequestedImportIsServedOnALaterPassAndTheNewestRequestWins)
{
    const auto first = writeWav ("First.wav"), second = writeWav ("Second.wav");

    exchange->requestImport (juce::URL (first), false);
    // The delete flag belongs to its own request. First.wav is asked for without it and Second.wav
    // with it, so the files left over also show which request was served.
    exchange->requestImport (juce::URL (second), true);
    EXPECT_TRUE (bubbles.isEmpty()) << "nothing is imported inside the request";

    pump (100);
    // One message for two requests: the newer one replaced the older, which was not kept waiting
    // behind it.
    EXPECT_EQ (bubbles, juce::StringArray ("Imported audio file!"));
    EXPECT_FALSE (recordings.getChildFile ("First.wav").existsAsFile());
    EXPECT_TRUE (recordings.getChildFile ("Second.wav").existsAsFile());
    EXPECT_FALSE (second.existsAsFile()) << "the source goes when asked";
    EXPECT_TRUE (first.existsAsFile());
}

TEST_F (FileExchangeAlone, BeforeTheOwnerHasAPoolASharedSetIsNotPacked)
{
    const juce::StringArray paths { writeWav ("a.wav").getFullPathName(), writeWav ("b.wav").getFullPathName() };

    exchange->shareFiles (paths, "Recordings");
    pump (50);
    EXPECT_FALSE (state.exportFolder.getChildFile ("ZVTExportedRecordingsFiles.zip").existsAsFile());
    EXPECT_TRUE (bubbles.isEmpty());
}

TEST_F (FileExchangeAlone, ImportMessagesAreShownInTheInterfaceLanguage)
{
    int size = 0;
    const auto* table = EmbeddedResources::getNamedResource ("localized_de_strings", size);
    ASSERT_NE (table, nullptr);
    // The mappings apply to the whole process, and setCurrentMappings takes ownership of the new
    // object.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (table, size), true));
    // The destructor restores the untranslated texts even when an ASSERT below returns early, so
    // later tests do not run in German.
    struct English { ~English() { juce::LocalisedStrings::setCurrentMappings (nullptr); } } english;

    const auto notAPreset = root.getChildFile ("other.xml");
    ASSERT_TRUE (notAPreset.replaceWithText ("<?xml version=\"1.0\"?>\n<SOMETHING_ELSE/>\n"));
    // A plain file cannot have children, so a recordings folder placed at "Blocked/x" can never be
    // created.
    const auto recordingsAsFile = root.getChildFile ("Blocked");
    ASSERT_TRUE (recordingsAsFile.replaceWithText ("a file where the recordings folder should be"));

    struct Case { const char* what; std::function<bool()> import; const char* shown; };
    // The order matters: the fifth case moves the recordings location below the plain file, and
    // the sixth relies on it still being there. Cases that need a working folder must come before
    // them.
    const Case cases[] = {
        { "an audio file",          [&] { return exchange->importFile (writeWav ("Take.wav"), false); },
                                    "Audiodatei importiert!" },
        { "an XML file of no kind", [&] { return exchange->importFile (notAPreset, false); },
                                    "Datei konnte nicht importiert werden!" },
        { "an archive of audio",    [&] { return exchange->importFile (zipOf ("Takes.zip", apptest::CraftedZip().file ("a.wav", "RIFF")), false); },
                                    "Audiodateien importiert!" },
        { "an archive of no kind",  [&] { return exchange->importFile (zipOf ("Words.zip", apptest::CraftedZip().file ("w.txt", "hello")), false); },
                                    "Datei konnte nicht importiert werden!" },
        { "audio with no folder",   [&] { state.recordingsLocation = juce::URL (recordingsAsFile.getChildFile ("x"));
                                          return exchange->importFile (writeWav ("Lost.wav"), false); },
                                    "Datei konnte nicht importiert werden!" },
        { "an archive of audio with no folder",
                                    [&] { return exchange->importFile (zipOf ("Lost.zip", apptest::CraftedZip().file ("b.wav", "RIFF")), false); },
                                    "Audiodateien konnten nicht importiert werden!" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bubbles.clear();
        c.import();
        // Comparing the whole list also proves that each import shows exactly one message.
        EXPECT_EQ (bubbles, juce::StringArray (juce::String::fromUTF8 (c.shown)));
    }
}
