/*
 * Tests how set files are found in folders and how their descriptions are read. The manager tests
 * write small ".wrak" files into scratch folders, set builtInFolder and userFolder, call
 * rescanSampleSets and then compare the tables by name and by category. The folders are plain
 * fields, so they have to be set before the scan that should use them. The SampleSetInfo tests
 * call readSampleSetInfo directly, with one full description and with files it has to refuse. The
 * links and /dev/zero need a POSIX system.
 */
#include "SampleTestFiles.h"

#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"

#include <gtest/gtest.h>

using namespace sampletest;
using QuorAudio::SampleSetInfo;
using QuorAudio::SampleSetManager;

namespace
{
// Writes a set with an "Info" element and no samples. An empty rootName leaves out the root's name
// attribute, so that the name can come from "Info" alone. The attributes are pasted in unescaped
// and must already be valid XML.
void writeSet (const juce::File& folder, const juce::String& fileName, const juce::String& rootName,
               const juce::String& infoAttributes)
{
    folder.createDirectory();
    folder.getChildFile (fileName).replaceWithText ("<SampleSet" + (rootName.isEmpty() ? juce::String() : " name=\"" + rootName + "\"")
                                                    + "><Info " + infoAttributes + "/><Samples/></SampleSet>");
}

// ASSERT_TRUE returns from this function only: a link that can't be made is recorded as a failure,
// but the fixture goes on building.
void link (const juce::File& target, const juce::File& linkFile)
{
    ASSERT_TRUE (target.createSymbolicLink (linkFile, true)) << linkFile.getFullPathName();
}

// Drops the result of the lookup, so a category that does not exist gives an empty list here.
std::vector<std::string> names (const SampleSetManager& m, const std::string& category)
{
    std::vector<std::string> list;
    m.getSampleSetNamesInCategory (category, list);
    return list;
}

// A data folder with sets at several depths, duplicates, hidden and broken files, and links
// that loop back or lead out of the tree.
struct LibraryFixture
{
    LibraryFixture()
        : root (scratchFolder ("library")), base (root.getChildFile ("data")), user (root.getChildFile ("user"))
    {
        // This file lies in the scanned folder itself, not in a sub-folder, and the first test
        // expects it not to be listed.
        writeSet (base, "Direct.wrak", {}, "name='Direct' category='click'");
        // The origin, archive and installed attributes here are the opposite of what a scan
        // records, so the test can tell that the scan overrides them.
        writeSet (base.getChildFile ("clicks/Wood"), "wood.wrak", {}, "name='Wood' category='click' origin='builtin' archive_filename='w.zip' is_installed='0'");
        writeSet (base.getChildFile ("clicks/Beep"), "beep.wrak", "Beep", "category='click'");
        writeSet (base.getChildFile ("clicks/a/b/c/d"), "deep.wrak", {}, "name='Deep' category='click'");
        writeSet (base.getChildFile ("instruments/Piano"), "piano.wrak", "RootName", "name='Piano' category='instrument'");
        writeSet (base.getChildFile ("instruments/NoCategory"), "plain.wrak", {}, "name='Plain'");
        // Two sets with one name but different categories and makers, which shows which fields
        // come from the first file and which from the second.
        writeSet (base.getChildFile ("dupA"), "same.wrak", {}, "name='Same' category='x' maker='first'");
        writeSet (base.getChildFile ("dupB"), "same.wrak", {}, "name='Same' category='y' maker='second'");
        writeSet (base.getChildFile (".hidden"), "hidden.wrak", {}, "name='Hidden' category='click'");
        // Three files that must yield no set: XML that is cut off, a root without "Info", and a
        // root of another name.
        base.getChildFile ("broken/bad.wrak").replaceWithText ("<SampleSet><Info name='Bad'");
        base.getChildFile ("broken/noinfo.wrak").replaceWithText ("<SampleSet name='NoInfo'><Samples/></SampleSet>");
        base.getChildFile ("broken/wrongroot.wrak").replaceWithText ("<Patch><Info name='Wrong'/></Patch>");
        // Lies beside the data folder and can be reached from it only through the "elsewhere"
        // link, so finding "Outside" would mean that a scan had left its tree.
        writeSet (root.getChildFile ("elsewhere/Outside"), "outside.wrak", {}, "name='Outside' category='click'");

        link (base, base.getChildFile ("clicks/loop"));                         // a cycle to the top
        link (base.getChildFile ("clicks"), base.getChildFile ("clicks/a/up"));  // a cycle further down
        link (root.getChildFile ("elsewhere"), base.getChildFile ("elsewhere")); // out of the tree
        // A second path to a folder already in the tree. "Piano" must still appear only once in
        // its category.
        link (base.getChildFile ("instruments/Piano"), base.getChildFile ("pianolink"));
    }

    // The declaration order matters: members are initialised in this order, and base and user are
    // built from root.
    juce::File root, base, user;
};
} // namespace

TEST (SampleSetManager, FindsSetsInEverySubFolderOnceDespiteLinkCycles)
{
    LibraryFixture fx;
    SampleSetManager m;
    m.builtInFolder = fx.base.getFullPathName().toStdString();
    m.rescanSampleSets();

    std::vector<std::string> found;
    for (const auto& [name, info] : m.sampleSetsByName)
        found.push_back (name);
    // Missing from this list, as they should be, are the set in the top folder, the hidden one,
    // the broken files and the one outside the tree.
    EXPECT_EQ (found, (std::vector<std::string> { "Beep", "Deep", "Piano", "Plain", "Same", "Wood" }));

    EXPECT_EQ (names (m, "click"), (std::vector<std::string> { "Beep", "Deep", "Wood" }));
    EXPECT_EQ (names (m, "instrument"), std::vector<std::string> { "Piano" });
    EXPECT_EQ (names (m, ""), std::vector<std::string> { "Plain" });

    // Every set is taken in as a download, installed, with no archive.
    const auto& wood = m.sampleSetsByName.at ("Wood");
    EXPECT_EQ (wood.origin, SampleSetInfo::download);
    EXPECT_TRUE (wood.is_installed);
    EXPECT_TRUE (wood.archive_filename.empty());
    EXPECT_EQ (wood.pathname, fx.base.getChildFile ("clicks/Wood/wood.wrak").getFullPathName().toStdString());

    // The "Info" name wins over the root's.
    EXPECT_EQ (m.sampleSetsByName.count ("RootName"), 0u);

    // The later file of a duplicate name replaces the path only.
    const auto& same = m.sampleSetsByName.at ("Same");
    // This relies on dupA being visited before dupB. The path comes from dupB, while the maker and
    // the category stay those of dupA, so no list for "y" is ever made.
    EXPECT_EQ (same.pathname, fx.base.getChildFile ("dupB/same.wrak").getFullPathName().toStdString());
    EXPECT_EQ (same.maker, "first");
    EXPECT_EQ (names (m, "x"), std::vector<std::string> { "Same" });
    // A failed lookup must return false without clearing the caller's list.
    std::vector<std::string> untouched { "keep" };
    EXPECT_FALSE (m.getSampleSetNamesInCategory ("y", untouched));
    EXPECT_EQ (untouched, std::vector<std::string> { "keep" });

    // A second scan gives the same tables.
    const auto byName = m.sampleSetsByName.size();
    // A copy, so the rescan can't change it. A scan that added to the old tables instead of
    // rebuilding them would list names twice and fail the comparison.
    const auto byCategory = m.sampleSetNamesByCategory;
    m.rescanSampleSets();
    EXPECT_EQ (m.sampleSetsByName.size(), byName);
    EXPECT_EQ (m.sampleSetNamesByCategory, byCategory);

    SampleSetInfo info;
    EXPECT_TRUE (m.getSampleSetInfo ("Deep", info));
    EXPECT_EQ (info.category, "click");
    // Names are matched with their case.
    EXPECT_FALSE (m.getSampleSetInfo ("deep", info));
}

TEST (SampleSetManager, UserFolderOverridesAndDownloadedFoldersJoinWithoutRescan)
{
    LibraryFixture fx;
    // The same name as a built-in set, but in another category.
    writeSet (fx.user.getChildFile ("mine"), "wood.wrak", {}, "name='Wood' category='other'");

    SampleSetManager m;
    m.builtInFolder = fx.base.getFullPathName().toStdString();
    m.userFolder = fx.user.getFullPathName().toStdString();
    m.rescanSampleSets();
    // The user folder's file takes over the path only, as with a duplicate inside one folder. The
    // category stays "click", and "other" never enters the table.
    EXPECT_EQ (m.sampleSetsByName.at ("Wood").pathname, fx.user.getChildFile ("mine/wood.wrak").getFullPathName().toStdString());
    EXPECT_EQ (m.sampleSetsByName.at ("Wood").category, "click");
    EXPECT_TRUE (m.sampleSetNamesByCategory.count ("other") == 0);

    // A downloaded set goes to the end of its category's list until the next rescan sorts it.
    const auto download = fx.root.getChildFile ("downloads/Alpha");
    writeSet (download, "alpha.wrak", {}, "name='Alpha' category='click'");
    EXPECT_TRUE (m.addSampleSetFolder (download.getFullPathName().toStdString()));
    EXPECT_EQ (m.sampleSetNamesByCategory.at ("click").back(), "Alpha");
    // The getter sorts the list it hands out, so "Alpha" comes first here although it is still
    // last in the table.
    EXPECT_EQ (names (m, "click").front(), "Alpha");

    // Refused are a folder with no usable set, a folder that does not exist and a relative path.
    EXPECT_FALSE (m.addSampleSetFolder (fx.base.getChildFile ("broken").getFullPathName().toStdString()));
    EXPECT_FALSE (m.addSampleSetFolder (fx.root.getChildFile ("nowhere").getFullPathName().toStdString()));
    EXPECT_FALSE (m.addSampleSetFolder ("relative/folder"));

    // No folders: empty tables.
    SampleSetManager empty;
    empty.rescanSampleSets();
    EXPECT_TRUE (empty.sampleSetsByName.empty());
}

TEST (SampleSetManager, StopsSearchingBelowTheDepthLimit)
{
    const auto base = scratchFolder ("depth");
    auto folder = base;
    // Builds one chain of nested folders that ends two levels below the limit. Each holds a set
    // named after its depth, so the names found tell how far the search went.
    for (int depth = 1; depth <= SampleSetManager::maxScanDepth + 2; ++depth)
    {
        folder = folder.getChildFile ("d" + juce::String (depth));
        writeSet (folder, "set.wrak", {}, "name='Depth" + juce::String (depth) + "'");
    }

    SampleSetManager m;
    m.builtInFolder = base.getFullPathName().toStdString();
    m.rescanSampleSets();
    EXPECT_EQ (m.sampleSetsByName.count ("Depth1"), 1u);
    EXPECT_EQ (m.sampleSetsByName.count ("Depth" + std::to_string (SampleSetManager::maxScanDepth)), 1u);
    // The limit is inclusive: a set at depth maxScanDepth is still found, one level further down
    // it is not. The first sub-folder counts as depth 1.
    EXPECT_EQ (m.sampleSetsByName.count ("Depth" + std::to_string (SampleSetManager::maxScanDepth + 1)), 0u);
}

TEST (SampleSetInfo, ReadsTheDescriptionOfASetFile)
{
    const auto folder = scratchFolder ("info");
    const auto file = folder.getChildFile ("set.wrak");
    // "Info" has no name here, so the root's name is used. The flags are spelled "yes", "1" and
    // "t", and all three must read as true.
    file.replaceWithText (R"(<SampleSet name="Root"><Info maker="Me" category="voice" is_kit="yes" gain_offset="-3.5"
        velocity_dynamic_range="20" is_percussion="1" origin="recorded" filesize="1234" velocity_layered="t"
        imagename="pic.png"/><Samples/></SampleSet>)");

    SampleSetInfo info;
    // A stale path that a successful read has to replace with the path of the file it read.
    info.pathname = "old";
    ASSERT_TRUE (QuorAudio::readSampleSetInfo (file.getFullPathName().toStdString(), info));
    EXPECT_EQ (info.name, "Root");
    EXPECT_EQ (info.maker, "Me");
    EXPECT_EQ (info.category, "voice");
    EXPECT_TRUE (info.is_kit && info.is_percussion && info.velocity_layered);
    EXPECT_FLOAT_EQ (info.gain_offset, -3.5f);
    EXPECT_FLOAT_EQ (info.velocity_dynamic_range, 20.0f);
    EXPECT_EQ (info.origin, SampleSetInfo::recorded);
    EXPECT_EQ (info.filesize, 1234);
    EXPECT_EQ (info.imagename, "pic.png");
    EXPECT_EQ (info.pathname, file.getFullPathName().toStdString());

    // An unknown origin leaves the value; a missing "Info" fails and changes nothing.
    juce::XmlElement element ("info");
    element.setAttribute ("origin", "somewhere");
    info.readFromXml (element);
    EXPECT_EQ (info.origin, SampleSetInfo::recorded);

    file.replaceWithText ("<SampleSet name='Other'><Samples/></SampleSet>");
    // The file now has a root name but no "Info". The name "Other" must not be stored before the
    // missing element is noticed.
    const auto before = info.name;
    EXPECT_FALSE (QuorAudio::readSampleSetInfo (file.getFullPathName().toStdString(), info));
    EXPECT_EQ (info.name, before);
}

// Set files come from downloads: a document type with entities is refused, so a file can
// neither pull in other files (a link to /dev/zero would never end) nor expand entities
// without bound.
TEST (SampleSetInfo, RefusesDocumentTypesDeepNestingAndDevices)
{
    const auto folder = scratchFolder ("entities");
    // This file really exists, so the external document type below would resolve if it were
    // followed.
    folder.getChildFile ("other.dtd").replaceWithText ("<!ENTITY x \"FROM ANOTHER FILE\">");
    const auto file = folder.getChildFile ("set.wrak");

    // An external document type, an entity that refers to itself, and nested entities. The last
    // would expand to only 10 * 8 * 8 = 640 characters, so it is the document type that is
    // refused, not the size.
    for (const juce::String doctype : { "<!DOCTYPE SampleSet SYSTEM \"other.dtd\">",
                                        "<!DOCTYPE SampleSet [<!ENTITY x \"x&x;\">]>",
                                        "<!DOCTYPE SampleSet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                        "<!ENTITY x \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>" })
    {
        // The entity is used inside the name, so an expansion would show up in info.name. The
        // check below wants the name empty, without even the leading "A".
        file.replaceWithText ("<?xml version=\"1.0\"?>\n" + doctype + "\n<SampleSet><Info name=\"A&x;\"/><Samples/></SampleSet>");
        SampleSetInfo info;
        EXPECT_FALSE (QuorAudio::readSampleSetInfo (file.getFullPathName().toStdString(), info)) << doctype;
        EXPECT_TRUE (info.name.empty());

        QuorAudio::SampleSet set;
        // Loading a set opens the XML file on its own path, so it has to refuse the same
        // documents. The path is set by hand because the failed read can't be relied on to supply
        // it.
        info.pathname = file.getFullPathName().toStdString();
        EXPECT_FALSE (set.loadFromInfo (info, false, 0, false)) << doctype;
    }

    // Nesting that would overflow the parser's stack.
    file.replaceWithText ("<SampleSet><Info name=\"x\"/>" + juce::String::repeatedString ("<a>", 1000000)
                          + juce::String::repeatedString ("</a>", 1000000) + "<Samples/></SampleSet>");
    {
        SampleSetInfo info;
        // The elements are nested a million deep. The read must return false here, as a parser
        // that recursed to that depth would crash the test program.
        EXPECT_FALSE (QuorAudio::readSampleSetInfo (file.getFullPathName().toStdString(), info));
    }
    // Angle brackets inside quoted values, a comment and a CDATA section are not elements.
    // Whatever measures the nesting must skip them, or this valid file would be refused.
    file.replaceWithText ("<SampleSet><Info name=\"x > y\" d='<a>'/><!-- <b> --><![CDATA[<c>]]><Samples><Sample file=\"a\"></Sample></Samples></SampleSet>");
    {
        SampleSetInfo info;
        EXPECT_TRUE (QuorAudio::readSampleSetInfo (file.getFullPathName().toStdString(), info));
        EXPECT_EQ (info.name, "x > y");
    }

    // Only regular files are read.
    const auto device = folder.getChildFile ("zero.wrak");
    // The name ends in ".wrak", but the link leads to a device that delivers zeros for ever. The
    // type has to be judged by the link's target, and before reading, because a read to the end
    // would never finish.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (device, true));
    SampleSetInfo info;
    EXPECT_FALSE (QuorAudio::readSampleSetInfo (device.getFullPathName().toStdString(), info));
}
