/*
 * Checks how window layouts and pane trees are stored as XML, read back and kept as named presets.
 * A layout is a set of window states plus one pane tree, and a tree node is either a leaf with a
 * page type or a split holding two more nodes. Most tests build such a value or its XML text, pass
 * it through the toXml and readFromXml pair, and compare by equality. The preset tests drive a
 * ZVConfig instead, with a fake shell standing for the open windows, and the last round trip also
 * goes through a file on disk.
 */
#include "AppTestSupport.h"

#include "app/SettingsFile.h"
#include "app/ZVConfig.h"

#include <functional>

namespace
{
    CustomWindowLayoutState leaf (int page) { return CustomWindowLayoutState (page); }

    // The start value is what the node holds before reading, so a caller can tell members that
    // reading replaced from those it left alone.
    CustomWindowLayoutState readNode (const juce::String& text, CustomWindowLayoutState start = {})
    {
        CustomWindowLayoutState::readFromXml (apptest::parse (text).get(), start);
        return start;
    }

    // Overwrites three fields per capture, leaving the rest as they came.
    struct FakeShell : WindowLayoutSource
    {
        void captureWindowLayout (WindowLayoutState& layout) override
        {
            layout.mainLeft = 40;
            layout.mainWidth = 900;
            // The tab carries the running number of the capture, so a preset's tab tells which
            // call filled it: the fourth capture leaves 4.
            layout.mainWindowTab = ++captures;
        }
        int captures = 0;
    };
}

TEST (WindowLayout, FullLayoutRoundTripsThroughItsElement)
{
    WindowLayoutState s;
    // A window on a screen left of the main one has a negative position, so the sign must survive
    // too.
    s.mainLeft = -20; s.mainTop = 30; s.mainWidth = 1280; s.mainHeight = 800;
    s.tunerWindow = { false, 5, 6, 700, 400 };
    s.soundGridWindow.attached = false;
    s.soundKeysWindow.width = 333;
    s.metronomeWindow.height = 222;
    s.analysisWindows = { { 2, 1, 2, 3, 4, true }, { 5, 10, 20, 30, 40, false } };
    // Depth three: a split whose first half is itself split.
    auto inner = CustomWindowLayoutState::makeSplit (leaf (3), leaf (4), false, 0.3f);
    s.customLayoutDetail = CustomWindowLayoutState::makeSplit (inner, leaf (7), true, 0.5f);
    s.customLayoutWindows = { { inner, 1, 2, 300, 200 }, { leaf (9), 0, 0, 10, 10 } };
    s.mainWindowTab = 4;

    // The caller owns the element that toXml returns. Printing and parsing it again brings in the
    // text form of the numbers, which comparing elements in memory would miss.
    std::unique_ptr<juce::XmlElement> e (WindowLayoutState::toXml (s, "mine"));
    auto reparsed = apptest::parse (e->toString());
    EXPECT_EQ (reparsed->getStringAttribute ("presetName"), "mine");

    WindowLayoutState read;
    WindowLayoutState::readFromXml (reparsed.get(), read);
    EXPECT_EQ (read, s);
    // The split is a tuple of first half, second half, vertical flag and ratio. Looking inside it
    // checks the nesting without leaning on the layout's own equality operator.
    EXPECT_TRUE (std::get<2> (*read.customLayoutDetail.split));
    EXPECT_FLOAT_EQ (std::get<3> (*std::get<0> (*read.customLayoutDetail.split).split), 0.3f);
}

TEST (WindowLayout, ElementLayout)
{
    WindowLayoutState s;
    s.customLayoutDetail = CustomWindowLayoutState::makeSplit (leaf (1), leaf (2), true, 0.5f);
    s.analysisWindows = { { 2, 1, 2, 3, 4, true } };
    std::unique_ptr<juce::XmlElement> e (WindowLayoutState::toXml (s, "__main__"));

    // Pins the tag names and their order, since stored files depend on the names: a renamed tag
    // would make older files lose that part.
    juce::StringArray tags;
    for (auto* c : e->getChildIterator())
        tags.add (c->getTagName());
    EXPECT_EQ (tags.joinIntoString (" "),
               "MainWindowBounds TunerWindowState SoundWheelWindowState SoundStringWindowState SoundGridWindowState "
               "SoundKeysWindowState PreferencesWindowState LayoutManagerWindowState MetronomeWindowState "
               "CustomLayoutDetailState AnalysisWindowStates CustomLayoutWindowStates");

    // One line without a header lets the fragments below match across element borders. The tuner
    // bounds were never set here, so 100, 100, 480 and 500 are the defaults.
    const auto text = e->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_TRUE (text.contains ("<TunerWindowState attached=\"1\" left=\"100\" top=\"100\" width=\"480\" height=\"500\"/>")) << text;
    EXPECT_TRUE (text.contains ("<CustomLayoutDetailState isVertical=\"1\" splitRatio=\"0.5\"><first pageType=\"1\"/><second pageType=\"2\"/>")) << text;
    EXPECT_TRUE (text.contains ("<Item plotType=\"2\" plotMaximised=\"1\" left=\"1\" top=\"2\" width=\"3\" height=\"4\"/>")) << text;
    EXPECT_TRUE (text.startsWith ("<WindowLayout presetName=\"__main__\" mainWindowTab=\"0\">")) << text;
}

TEST (WindowLayout, LenientReading)
{
    // Only "attached": a detached window with empty bounds.
    WindowState w;
    // An element that is present replaces the whole state, so absent bounds become 0 and not the
    // defaults.
    WindowState::readFromXml (apptest::parse ("<TunerWindowState attached=\"0\"/>").get(), w);
    EXPECT_EQ (w, (WindowState { false, 0, 0, 0, 0 }));

    // Missing children keep their values; the lists are rebuilt from what is there.
    WindowLayoutState s;
    s.tunerWindow.left = 55;
    s.mainWidth = 640;
    s.mainWindowTab = 2;
    s.analysisWindows.push_back ({});
    s.customLayoutWindows.push_back ({});
    s.customLayoutDetail = leaf (6);
    WindowLayoutState::readFromXml (apptest::parse ("<WindowLayout><AnalysisWindowStates/></WindowLayout>").get(), s);
    EXPECT_EQ (s.tunerWindow.left, 55);
    EXPECT_EQ (s.mainWidth, 640);
    EXPECT_EQ (s.mainWindowTab, 2);
    EXPECT_TRUE (s.analysisWindows.empty());
    EXPECT_TRUE (s.customLayoutWindows.empty());
    // The pane tree is an exception to keeping values: with its element absent, page 6 falls back
    // to an empty leaf, as the lists fall back to empty.
    EXPECT_EQ (s.customLayoutDetail, leaf (0));

    // Items are taken whatever their tag.
    WindowLayoutState::readFromXml (apptest::parse ("<WindowLayout><AnalysisWindowStates><A plotType=\"3\" plotMaximised=\"yes\"/><B/></AnalysisWindowStates></WindowLayout>").get(), s);
    // An item without attributes still counts, so A and B give two windows. JUCE reads "yes" as
    // true.
    ASSERT_EQ (s.analysisWindows.size(), 2u);
    EXPECT_EQ (s.analysisWindows.front().plotType, 3);
    EXPECT_TRUE (s.analysisWindows.front().maximised);
}

TEST (WindowLayout, PaneNodes)
{
    auto split = CustomWindowLayoutState::makeSplit (leaf (1), leaf (2), true, 0.5f);

    // Half a split leaves the node unchanged.
    EXPECT_EQ (readNode ("<Detail><first pageType=\"3\"/></Detail>", split), split);
    EXPECT_EQ (readNode ("<Detail><first pageType=\"3\"/></Detail>", leaf (4)), leaf (4));

    // A split keeps the node's page type; a leaf replaces the split.
    auto node = readNode ("<Detail pageType=\"8\"><first pageType=\"3\"/><second/></Detail>", leaf (5));
    ASSERT_FALSE (node.isLeaf());
    EXPECT_EQ (node.pageType, 5);
    EXPECT_FALSE (std::get<2> (*node.split));
    EXPECT_EQ (std::get<1> (*node.split), leaf (0));
    EXPECT_EQ (readNode ("<Detail pageType=\"8\"/>", split), leaf (8));

    // Null resets the node, unlike half a split, which leaves it as it was.
    CustomWindowLayoutState fromNull = split;
    CustomWindowLayoutState::readFromXml (nullptr, fromNull);
    EXPECT_EQ (fromNull, leaf (0));
}

TEST (WindowLayout, SavingPresetsUnderUniqueNames)
{
    ZVConfig c;
    FakeShell shell;
    c.windowLayoutSource = &shell;
    std::string used;

    // The name actually taken comes back through the first argument, which may differ from the one
    // asked for.
    c.makeUniqueLayoutName (used, "N", true);
    EXPECT_EQ (used, "N");
    c.makeUniqueLayoutName (used, "N", true);
    EXPECT_EQ (used, "N 2");
    c.makeUniqueLayoutName (used, "N", true);
    EXPECT_EQ (used, "N 3");
    EXPECT_EQ (c.windowLayoutPresets.back().state.mainWidth, 900);   // refreshed from the windows

    // Without makeUnique the preset is overwritten in place.
    c.makeUniqueLayoutName (used, "N", false);
    EXPECT_EQ (used, "N");
    ASSERT_EQ (c.windowLayoutPresets.size(), 3u);
    EXPECT_EQ (c.windowLayoutPresets[0].name, "N");
    // Three presets were captured before this one, so tab 4 in slot 0 shows that overwriting took
    // a new capture and kept the position.
    EXPECT_EQ (c.windowLayoutPresets[0].state.mainWindowTab, 4);

    // "__main__" is where the current layout is stored: a preset never takes it. A name is
    // compared with its case.
    c.makeUniqueLayoutName (used, "__main__", true);
    // No preset holds this name yet, but it counts as taken, so numbering starts at 2 at once.
    EXPECT_EQ (used, "__main__ 2");
    c.makeUniqueLayoutName (used, "n", true);
    EXPECT_EQ (used, "n");
    EXPECT_EQ (c.windowLayoutPresets.size(), 5u);
}

TEST (WindowLayout, ConfigurationWithoutLayoutStillMarksItLoaded)
{
    // The flag must be set even when nothing was stored, and the layout then equals a default one.
    ZVConfig c;
    ASSERT_TRUE (c.readFromXml (*apptest::parse ("<ZVConfig tempo=\"100.0\"/>")));
    EXPECT_TRUE (c.windowLayoutLoaded);
    EXPECT_EQ (c.mainWindowLayout, WindowLayoutState());
}

TEST (WindowLayout, HostileStoredTreesReadAsUsableTrees)
{
    auto ratioOf = [] (const char* ratio)
    {
        auto node = readNode (juce::String ("<D isVertical=\"1\" splitRatio=\"") + ratio
                              + "\"><first pageType=\"1\"/><second pageType=\"2\"/></D>");
        EXPECT_FALSE (node.isLeaf()) << ratio;
        // A leaf has no split to dereference. The -1 matches no expected ratio, since those lie
        // between 0 and 1.
        return node.isLeaf() ? -1.0f : std::get<3> (*node.split);
    };

    // Ratios are held to 0 to 1, and not-a-number becomes an even 0.5. Text that is no number
    // reads as 0, not 0.5. 1e300 fits a double but not a float, and must still end at 1.
    struct Case { const char* stored; float read; };
    for (const auto& c : { Case { "0.25", 0.25f }, Case { "nan", 0.5f }, Case { "NaN", 0.5f }, Case { "-3", 0.0f },
                           Case { "1e300", 1.0f }, Case { "-inf", 0.0f }, Case { "inf", 1.0f }, Case { "", 0.0f },
                           Case { "junk", 0.0f } })
        EXPECT_FLOAT_EQ (ratioOf (c.stored), c.read) << c.stored;

    // A tree thousands deep: only the first levels are read, the rest are empty leaves.
    juce::XmlElement rootElement ("CustomLayoutDetailState");
    auto* e = &rootElement;
    for (int i = 0; i < 5000; ++i)
    {
        e->setAttribute ("isVertical", i % 2);
        e->setAttribute ("splitRatio", 0.5);
        e->createNewChildElement ("second")->setAttribute ("pageType", 7);
        auto* next = new juce::XmlElement ("first");
        // The parent takes ownership of the new element. Index 0 puts it before the "second" child
        // already there, giving the order a written split has.
        e->insertChildElement (next, 0);
        e = next;
    }
    e->setAttribute ("pageType", 3);

    CustomWindowLayoutState deep;
    CustomWindowLayoutState::readFromXml (&rootElement, deep);
    int depth = 0;
    const CustomWindowLayoutState* node = &deep;
    // Follows the first halves down. A second half sits one level below its parent, hence depth +
    // 1 in the check: with a cap of 3, those at levels 1 and 2 would hold page 7 and the one at
    // level 3 page 0.
    while (! node->isLeaf())
    {
        // Every node down to the cap keeps its page; the ones at the cap are empty.
        EXPECT_EQ (std::get<1> (*node->split), depth + 1 < CustomWindowLayoutState::maxStoredDepth ? leaf (7) : leaf (0));
        node = &std::get<0> (*node->split);
        ++depth;
    }
    EXPECT_EQ (depth, CustomWindowLayoutState::maxStoredDepth);
    // The chain's real end holds page 3, so page 0 here shows the walk stopped at the cap.
    EXPECT_EQ (*node, leaf (0));
}

// A full tree within the depth limit still has 2^16 panes, and every stored window opens at
// start-up: both are held to a count a person could have made.
TEST (WindowLayout, StoredTreesAndWindowListsAreHeldToTheirCounts)
{
    // A lambda can't name itself, so it calls through the std::function it captures by reference.
    // Filling n levels gives 2^n leaves under 2^n - 1 splits.
    std::function<void (juce::XmlElement&, int)> fill = [&fill] (juce::XmlElement& node, int levels)
    {
        if (levels == 0)
        {
            node.setAttribute ("pageType", 2);
            return;
        }

        node.setAttribute ("splitRatio", 0.5);
        fill (*node.createNewChildElement ("first"), levels - 1);
        fill (*node.createNewChildElement ("second"), levels - 1);
    };

    juce::XmlElement wide ("CustomLayoutDetailState");
    fill (wide, 14);   // 16,384 panes stored

    std::function<int (const CustomWindowLayoutState&)> countNodes = [&countNodes] (const CustomWindowLayoutState& n)
    {
        return n.isLeaf() ? 1 : 1 + countNodes (std::get<0> (*n.split)) + countNodes (std::get<1> (*n.split));
    };

    CustomWindowLayoutState tree;
    CustomWindowLayoutState::readFromXml (&wide, tree);
    // Each split adds two nodes to the single root, so n splits make 2n + 1 nodes. The bound thus
    // allows maxStoredNodes splits, and the next check makes sure the tree was cut short and not
    // dropped whole.
    EXPECT_LE (countNodes (tree), 2 * CustomWindowLayoutState::maxStoredNodes + 1);
    EXPECT_FALSE (tree.isLeaf());

    // An ordinary tree reads whole.
    juce::XmlElement small ("CustomLayoutDetailState");
    fill (small, 3);
    CustomWindowLayoutState smallTree;
    CustomWindowLayoutState::readFromXml (&small, smallTree);
    // Three levels make 8 leaves and 7 splits, 15 nodes.
    EXPECT_EQ (countNodes (smallTree), 15);

    juce::XmlElement layout ("WindowLayout");
    auto* analysis = layout.createNewChildElement ("AnalysisWindowStates");
    auto* custom = layout.createNewChildElement ("CustomLayoutWindowStates");
    for (int i = 0; i < 5000; ++i)
    {
        analysis->createNewChildElement ("AnalysisWindowState")->setAttribute ("plotType", i % 3);
        custom->createNewChildElement ("CustomLayoutWindowState")->setAttribute ("pageType", 1);
    }

    WindowLayoutState state;
    WindowLayoutState::readFromXml (&layout, state);
    // Equality, not an upper bound: a list that is too long keeps as many windows as the limit
    // allows.
    EXPECT_EQ ((int) state.analysisWindows.size(), WindowLayoutState::maxStoredWindows);
    EXPECT_EQ ((int) state.customLayoutWindows.size(), WindowLayoutState::maxStoredWindows);
}

TEST (WindowLayout, LayoutsAndPresetsRoundTripThroughAConfigFile)
{
    const auto file = apptest::freshFolder().getChildFile (".config.xml");

    ZVConfig c;
    auto tree = CustomWindowLayoutState::makeSplit (leaf (1), CustomWindowLayoutState::makeSplit (leaf (7), leaf (11), true, 0.5f),
                                                    false, 0.5f);
    c.mainWindowLayout.customLayoutDetail = tree;
    c.mainWindowLayout.tunerWindow = { false, 30, 40, 500, 600 };
    c.mainWindowLayout.analysisWindows = { { 1, 10, 20, 300, 400, true }, { 3, 50, 60, 320, 420, false } };
    c.mainWindowLayout.customLayoutWindows = { { tree, 70, 80, 900, 700 } };
    c.mainWindowLayout.mainWindowTab = 4;
    c.windowLayoutPresets.push_back ({ "Practice", c.mainWindowLayout });
    // Pushing straight into the list skips the unique naming, so two entries share a name and must
    // both survive, told apart by position.
    c.windowLayoutPresets.push_back ({ "Practice", {} });   // a rename may repeat a name
    c.storeLayoutPreset ("Split", tree, true);
    // "Split" is taken, so this one is stored as "Split 2", and the move below puts it in front.
    // The file must keep that order.
    c.storeLayoutPreset ("Split", leaf (5), true);
    c.moveLayoutPreset (false, 1, 0);

    ASSERT_TRUE (SettingsFile::write (*c.writeToXml(), file));
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("<WindowLayout presetName=\"__main__\"")) << text;
    EXPECT_TRUE (text.contains ("<CustomLayoutDetailState isVertical=\"0\" splitRatio=\"0.5\">"));

    ZVConfig read;
    auto root = SettingsFile::read (file);
    ASSERT_NE (root, nullptr);
    ASSERT_TRUE (read.readFromXml (*root));
    EXPECT_EQ (read.mainWindowLayout, c.mainWindowLayout);
    ASSERT_EQ (read.windowLayoutPresets.size(), 2u);
    EXPECT_EQ (read.windowLayoutPresets[0].state, c.mainWindowLayout);
    EXPECT_EQ (read.windowLayoutPresets[1].state, WindowLayoutState());
    ASSERT_EQ (read.customViewLayoutPresets.size(), 2u);
    EXPECT_EQ (read.customViewLayoutPresets[0].name, "Split 2");
    EXPECT_EQ (read.customViewLayoutPresets[0].layout, leaf (5));
    EXPECT_EQ (read.customViewLayoutPresets[1].layout, tree);
}

TEST (WindowLayout, PresetListsMoveAndStoreInPlace)
{
    ZVConfig c;
    for (const char* n : { "A", "B", "C", "D" })
        c.storeLayoutPreset (n, leaf (1), false);

    auto names = [&c]
    {
        juce::StringArray out;
        for (auto& p : c.customViewLayoutPresets)
            out.add (p.name);
        return out.joinIntoString ("");
    };

    // The target index counts in the list after the entry is taken out: ABCD without A is BCD, and
    // A put at 2 gives BCAD.
    c.moveLayoutPreset (false, 0, 2);
    EXPECT_EQ (names(), "BCAD");
    c.moveLayoutPreset (false, 3, 0);
    EXPECT_EQ (names(), "DBCA");
    // Moving to the same place, from a negative index or to one past the last entry changes
    // nothing; with four presets, 4 is already out of range.
    c.moveLayoutPreset (false, 1, 1);
    c.moveLayoutPreset (false, -1, 2);
    c.moveLayoutPreset (false, 0, 4);
    EXPECT_EQ (names(), "DBCA");

    // Storing under an existing name replaces the layout where it is.
    EXPECT_EQ (c.storeLayoutPreset ("C", leaf (9), false), "C");
    EXPECT_EQ (names(), "DBCA");
    EXPECT_EQ (c.customViewLayoutPresets[2].layout, leaf (9));

    // The flag picks the list: true moves window layouts, false the pane layouts used above.
    c.windowLayoutPresets = { { "x", {} }, { "y", {} }, { "z", {} } };
    c.moveLayoutPreset (true, 2, 0);
    EXPECT_EQ (c.getWindowLayoutPresetNames(), (std::vector<std::string> { "z", "x", "y" }));
}
