#include "app/SettingsFile.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"
#include "audio/sound/synth/PatchConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Text nested far deeper than any file of ours: JUCE's parser would overflow the stack.
juce::String deeplyNested (const juce::String& rootTag)
{
    juce::MemoryOutputStream text;
    text << "<" << rootTag << " name=\"x\">";
    for (int i = 0; i < 200000; ++i)
        text << "<a>";
    return text.toString();
}

juce::File scratchFile (const juce::String& name, const juce::String& text)
{
    auto dir = juce::File (ZV_TEST_SCRATCH_DIR).getChildFile ("imported_xml");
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
        EXPECT_FALSE (c.read (c.rootTag, doctype + "<" + c.rootTag + " name=\"&e;\"/>"));
    }
}
