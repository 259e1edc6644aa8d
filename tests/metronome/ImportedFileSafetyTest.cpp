#include "audio/metronome/MetronomePresetGroup.h"

#include <gtest/gtest.h>
#include "support/TestScratch.h"

namespace
{
juce::File scratch (const char* name)
{
    auto dir = zvtest::testScratch().getChildFile ("imported_safety");
    dir.createDirectory();
    return dir.getChildFile (name);
}
} // namespace

// Imported group files come from other people: a document type must not pull the text of
// another file into the group (its name is shown, saved and shared), nor expand entities.
TEST (ImportedGroupFile, DocumentTypesAreRefusedAndReadNothing)
{
    const auto secret = scratch ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("private words"));

    const auto file = scratch ("hostile.zvtmetgroup");
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n"
                                       "<!DOCTYPE MetroPresetGroup [<!ENTITY leak SYSTEM \"secret.txt\">]>\n"
                                       "<MetroPresetGroup name=\"&leak;\"/>\n"));

    QuorAudio::MetronomePresetGroup group;
    group.name = "Mine";
    EXPECT_FALSE (group.readFromXmlFile (file.getFullPathName().toStdString()));
    EXPECT_EQ (group.name, "Mine");
}

TEST (ImportedGroupFile, DeepNestingIsRefusedWithoutCrashing)
{
    juce::MemoryOutputStream text;
    text << "<MetroPresetGroup name=\"x\">";
    for (int i = 0; i < 200000; ++i)
        text << "<a>";
    const auto file = scratch ("deep.zvtmetgroup");
    ASSERT_TRUE (file.replaceWithText (text.toString()));

    QuorAudio::MetronomePresetGroup group;
    EXPECT_FALSE (group.readFromXmlFile (file.getFullPathName().toStdString()));
}
