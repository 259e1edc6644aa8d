/*
 * Feeds malformed or hostile XML to five readers and expects each one to refuse it. Both tests are
 * table-driven: a row pairs a root tag with a lambda that builds a fresh object, runs its reader
 * and returns true if the text got through. Readers that take a path get their input through a
 * scratch file, the others take the string directly. The first test passes text as juce::String,
 * while the second builds raw bytes, since some of its inputs are not valid UTF-8.
 */
#include "app/SettingsFile.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"
#include "audio/sound/synth/PatchConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include "support/TestScratch.h"

namespace
{
// Text nested far deeper than any file of ours: JUCE's parser would overflow the stack.
juce::String deeplyNested (const juce::String& rootTag)
{
    juce::MemoryOutputStream text;
    text << "<" << rootTag << " name=\"x\">";
    // No tag is ever closed, so each one opens a child of the one before and the depth reaches
    // 200001, counting the root.
    for (int i = 0; i < 200000; ++i)
        text << "<a>";
    return text.toString();
}

// Overwrites whatever an earlier case left under the same name, so a name can be reused from case
// to case. The folder is made first because the write needs it to exist.
juce::File scratchFile (const juce::String& name, const juce::String& text)
{
    auto dir = zvtest::testScratch().getChildFile ("imported_xml");
    dir.createDirectory();
    auto f = dir.getChildFile (name);
    f.replaceWithText (text);
    return f;
}
} // namespace

// Every reader of files that come from imports, downloads or zip bundles refuses hostile XML
// (deep nesting, document types) cleanly, without crashing and without changing its record.
TEST (ImportedXml, EveryReaderRefusesHostileText)
{
    const juce::String doctype ("<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e \"eeeeeeeeee\">]>\n");

    // A row's read returns true when the hostile text had an effect, so the loop can expect false
    // for every row.
    struct Case
    {
        const char* what;
        std::function<bool (const juce::String& rootTag, const juce::String& text)> read;
        const char* rootTag;
    };

    const Case cases[] = {
        { "metronome group file", [] (const juce::String&, const juce::String& text) {
              QuorAudio::MetronomePresetGroup g;
              g.name = "Mine";
              const bool ok = g.readFromXmlFile (scratchFile ("g.zvtmetgroup", text).getFullPathName().toStdString());
              // Counts a changed name as a failure too: a reader that took name="x" from the root
              // and only then gave up would return false but leave "x" in place of "Mine".
              return ok || g.name != "Mine";
          }, "MetroPresetGroup" },
        { "patch file", [] (const juce::String&, const juce::String& text) {
              QuorAudio::PatchConfig p ("Mine");
              return p.loadFromFile (scratchFile ("p.wrakpatch", text).getFullPathName().toStdString());
          }, "WrackelPatch" },
        { "exercise", [] (const juce::String&, const juce::String& text) {
              QuorAudio::DroneSequencePreset e;
              return e.readFromXmlString (text);
          }, "DroneSequencePreset" },
        { "exercise collection", [] (const juce::String&, const juce::String& text) {
              QuorAudio::DroneSequencePresetGroup c;
              return c.readFromXmlString (text);
          }, "DroneSequencePresetGroup" },
        { "settings file", [] (const juce::String&, const juce::String& text) {
              return SettingsFile::read (scratchFile ("s.xml", text)) != nullptr;
          }, "ZVConfig" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (c.read (c.rootTag, deeplyNested (c.rootTag)));
        // The root's name refers to the entity declared in the document type, so a parser that
        // accepted the declaration would also have to expand it.
        EXPECT_FALSE (c.read (c.rootTag, doctype + "<" + c.rootTag + " name=\"&e;\"/>"));
    }
}

// Text that JUCE's parser over-reads (not UTF-8), loops on for ever (a processing instruction
// among children) or recurses through without end (start tags broken so that a count of tags
// misses them) is refused by every reader, with its record unchanged.
TEST (ImportedXml, EveryReaderRefusesTextTheParserCannotTake)
{
    // The bytes are written as data with an explicit size, because a lone 0xC9 or 0xFF has to
    // reach the reader exactly as it stands.
    const auto fileOf = [] (const juce::String& name, const std::string& bytes) {
        auto f = scratchFile (name, {});
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    };

    struct Reader
    {
        const char* what;
        const char* rootTag;
        std::function<bool (const std::string& bytes)> read;
    };

    const Reader readers[] = {
        { "metronome group file", "MetroPresetGroup", [&] (const std::string& bytes) {
              QuorAudio::MetronomePresetGroup g;
              g.name = "Mine";
              const bool ok = g.readFromXmlFile (fileOf ("g.zvtmetgroup", bytes).getFullPathName().toStdString());
              return ok || g.name != "Mine";
          } },
        { "patch file", "WrackelPatch", [&] (const std::string& bytes) {
              QuorAudio::PatchConfig p ("Mine");
              return p.loadFromFile (fileOf ("p.wrakpatch", bytes).getFullPathName().toStdString());
          } },
        { "exercise", "DroneSequencePreset", [] (const std::string& bytes) {
              QuorAudio::DroneSequencePreset e;
              return e.readFromXmlString (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));
          } },
        { "exercise collection", "DroneSequencePresetGroup", [] (const std::string& bytes) {
              QuorAudio::DroneSequencePresetGroup c;
              return c.readFromXmlString (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));
          } },
        { "settings file", "ZVConfig", [&] (const std::string& bytes) {
              return SettingsFile::read (fileOf ("s.xml", bytes)) != nullptr;
          } },
    };

    for (const auto& r : readers)
    {
        const std::string root (r.rootTag);
        // The quote after x opens no proper attribute value, yet a scan that pairs quotes would
        // take everything up to the quote added after the loop as quoted text, and so miss the
        // 200000 open tags between them.
        std::string hidden = "<" + root + "><a b=x\">";
        for (int i = 0; i < 200000; ++i)
            hidden += "<c>";
        hidden += "\"></" + root + ">";

        // In order: a two-byte UTF-8 lead byte with the text ending before its second byte, a byte
        // that UTF-8 never uses, a processing instruction among children, and the hidden nesting.
        const std::string texts[] = {
            "<" + root + " name=\"\xc9",
            "<" + root + "><->\xff</" + root + ">",
            "<" + root + "><?p?>x</" + root + ">",
            hidden,
        };

        // The message shows just the first 40 bytes, as the last text is over 600000 bytes long.
        for (const auto& text : texts)
            EXPECT_FALSE (r.read (text)) << r.what << ": " << text.substr (0, 40);
    }
}
