// The analysis page's layout over a table of page sizes and settings: the header band, the
// quick-transposition row, the plot's toolbar, the hints, the published tap areas, the side
// panel's strip, the read-out fonts, and that passes repeat exactly and stay in range.

#include "AnalysisPageFixture.h"

#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// One row of the table: a page size with its settings, followed by the results expected from them.
// The tests below share the rows and skip those they have nothing to say about.
struct LayoutCase
{
    // Printed with each failed check, since one test runs through many rows.
    const char* name;
    // The size of the whole page. With the side panel open the content is 44 pixels narrower, so
    // 1034 leaves exactly 990.
    int width, height;
    // A row without header is a pane. Sidebar asks for the page's own panel, not the permanent
    // one.
    bool header, sidebar, quickOption, streaks;
    bool portrait;   ///< expected orientation
    // 72 above a height of 500 and 60 at 500 or below, which the rows of 500 and 501 pin down. It
    // is not checked for panes, as they have no header band.
    int headerHeight;
    // True only when the header is present, the option is on, the content is wider than 990 and
    // the page is higher than 500. A width of 990 gives false and 991 gives true.
    bool quickShown;
};

// clang-format off
const LayoutCase layoutCases[] = {
    // name                          w     h     header sidebar quick  streaks portrait hdr quickShown
    { "portrait 460x860",            460,  860,  true,  false,  true,  true,   true,    72, false },
    { "1000x760",                    1000, 760,  true,  false,  true,  true,   false,   72, true  },
    { "1600x1000",                   1600, 1000, true,  false,  true,  true,   false,   72, true  },
    { "1600x1000 quick option off",  1600, 1000, true,  false,  false, true,   false,   72, false },
    { "1600x1000 without streaks",   1600, 1000, true,  false,  true,  false,  false,   72, true  },
    { "exactly 500 high",            1200, 500,  true,  false,  true,  true,   false,   60, false },
    { "501 high",                    1200, 501,  true,  false,  true,  true,   false,   72, true  },
    { "exactly 990 wide content",    990,  760,  true,  false,  true,  true,   false,   72, false },
    { "990 content beside sidebar",  1034, 760,  true,  true,   true,  true,   false,   72, false },
    { "991 wide content",            991,  760,  true,  false,  true,  true,   false,   72, true  },
    { "square",                      800,  800,  true,  false,  true,  true,   false,   72, false },
    { "30 wide with the sidebar",    30,   600,  true,  true,   true,  true,   true,    72, false },
    { "pane 1000x760",               1000, 760,  false, false,  true,  true,   false,   72, false },
    { "pane portrait without streaks", 460, 860, false, false,  true,  false,  true,    72, false },
    { "pane 300x200 with sidebar",   300,  200,  false, true,   true,  true,   false,   60, false },
};
// clang-format on

juce::Component* childNamed (juce::Component& page, const juce::String& name)
{
    // Looks at direct children only, and by component name, not by the component id that the input
    // tests use. The result is null when no child has the name.
    for (auto* c : page.getChildren())
        if (c->getName() == name)
            return c;

    return nullptr;
}

/** A font height as the layout sets it: whole pixels (halves to even), clamped by the font. */
float fontHeight (float x)  { return juce::jlimit (0.1f, 10000.0f, std::nearbyint (x)); }

// Builds a page from a table row and takes exact copies of its layout for comparison.
class AnalysisPageLayout : public analysispage::PageFixture
{
protected:
    // The naming system is global and not part of the configuration, so it is set back to 0 here;
    // otherwise the Japanese names chosen in one test would change the fonts in the next.
    void TearDown() override
    {
        QuorAudio::setCurrentNamingSystem (0);
        PageFixture::TearDown();
    }

    // Brings a page into the state a row describes. The settings are written first, then the page
    // is made, its side panel is brought up to date and a full layout pass is forced.
    AnalysisPage& layOut (const LayoutCase& c)
    {
        config().show_transpose_quick = c.quickOption;
        config().show_time_streaks = c.streaks;
        // The permanent panel and the page's own exclude each other, so this flag is the opposite
        // of the row's sidebar value.
        config().recordingSidebarAlwaysOn = ! c.sidebar;
        config().recordingSidebarState = c.sidebar ? 1 : 0;

        auto& page = showPage (c.width, c.height, c.header, false);
        // Opens or closes the side panel according to the settings just written, before the layout
        // that has to make room for it.
        page.updateRecordPlayVisibility();
        page.setSize (c.width, c.height);
        // setSize does nothing when the size is unchanged, and showPage has already been given
        // this size, so the pass is called for explicitly.
        page.resized();
        return page;
    }

    // Where the content starts. The strip cannot be wider than the page: a 30-pixel page with the
    // panel open gives 30, not 44.
    static int contentLeft (AnalysisPage& page)  { return page.isSidebarShown() ? juce::jmin (44, page.getWidth()) : 0; }

    /** The components whose bounds the layout sets, with the fonts it sets. */
    static std::vector<juce::Component*> laidOut (AnalysisPage& page)
    {
        // The fixed list comes first and the remaining children are added after it, so the order
        // is the same on each call for the same page. Snapshots rely on that, since they compare
        // bounds position by position.
        std::vector<juce::Component*> all { &page.getWaveformScroller(), &page.getStaffScroller(), &page.getSpectralView(),
                                            &page.getHarmonicsView(), &page.getIntervalTrainerView(), &page.getColourKey(),
                                            &page.getTunerOptionView(), &page.getRecordPlaySidebar(), &page.getPlayRecView(),
                                            &page.getClefChooser(), &page.getModeButton(), &page.getPlotConfigButton(),
                                            &page.getThemeButton(), &page.getTimeSpanSlider(), &page.getAmpScaleSlider(),
                                            &page.getPitchStatsBar(), &page.getInfoTextLabel(), &page.getNoteNameLabel(),
                                            &page.getCentsOffsetLabel(), &page.getHertzLabel(), &page.getTimeCounterLabel(),
                                            &page.getRecHintLabel(), &page.getOptionsHintImage(), &page.getSmiley() };

        // These shared controls count only when the page is their parent. In another parent their
        // bounds would be in that parent's coordinates and say nothing about this layout.
        if (page.getPlotTypeChooser().getParentComponent() == &page || page.getTemperamentButton().getParentComponent() == &page)
            for (auto* c : std::initializer_list<juce::Component*> { &page.getPlotTypeChooser(), &page.getMetronomeButton(),
                                                                     &page.getTemperamentButton() })
                all.push_back (c);

        for (int i = 0; i < page.getNumQuickTransposeButtons(); ++i)
            all.push_back (&page.getQuickTransposeButton (i));

        // Picks up children that have no accessor in the list above. The search keeps a component
        // already listed from being taken twice.
        for (auto* c : page.getChildren())
            if (std::find (all.begin(), all.end(), c) == all.end())
                all.push_back (c);

        return all;
    }

    // The layout's whole result at one moment: bounds, label font heights, the tap areas and the
    // toolbar band.
    struct Snapshot
    {
        std::vector<juce::Rectangle<int>> bounds;
        std::vector<float> fontHeights;
        juce::Rectangle<float> note, reference, stats, activity;
        juce::Rectangle<int> band;

        // Floats are compared exactly on purpose: the same input must give the same layout to the
        // last bit, and a tolerance would hide a slow drift over repeated passes.
        bool operator== (const Snapshot& o) const
        {
            return bounds == o.bounds && fontHeights == o.fontHeights && note == o.note && reference == o.reference
                   && stats == o.stats && activity == o.activity && band == o.band;
        }
    };

    /** visibleOnly: leaves out the hidden children, which a pass at another size may have
        placed (the quick-transposition buttons) and this size's pass leaves where they were. */
    static Snapshot snapshot (AnalysisPage& page, bool visibleOnly = false)
    {
        Snapshot s;

        for (auto* c : laidOut (page))
        {
            // Skipping a hidden child shortens the list, so two such snapshots match only if the
            // same children are visible in both.
            if (visibleOnly && ! c->isVisible())
                continue;

            s.bounds.push_back (c->getBounds());

            // Only labels add a height, so the indices of this list do not run along with those of
            // the bounds.
            if (auto* label = dynamic_cast<juce::Label*> (c))
                s.fontHeights.push_back (label->getFont().getHeight());
        }

        s.note = page.getNoteArea();
        s.reference = page.getReferenceArea();
        s.stats = page.getStatsArea();
        s.activity = page.getActivityArea();
        s.band = page.getPlotToolbarBand();
        return s;
    }
};

// The temperament button stands at the left end of the band and the metronome button at the right,
// and both take its full height, so their bounds show what the band measures.
TEST_F (AnalysisPageLayout, HeaderBandIs72WhenTallAnd60Otherwise)
{
    for (const auto& c : layoutCases)
    {
        if (! c.header)
            continue;

        auto& page = layOut (c);
        const auto t = page.getTemperamentButton().getBounds(), m = page.getMetronomeButton().getBounds();
        EXPECT_EQ (t.getHeight(), c.headerHeight) << c.name;
        EXPECT_EQ (m.getHeight(), c.headerHeight) << c.name;
        EXPECT_EQ (t.getY(), 0) << c.name;
        // With the side panel open the band starts to the right of it, not at zero.
        EXPECT_EQ (t.getX(), contentLeft (page)) << c.name;
        EXPECT_LE (m.getWidth(), 120) << c.name;

        // On narrower content the metronome button is not required to reach the right edge. Where
        // it is, one pixel is allowed for rounding.
        if (page.getWidth() - contentLeft (page) >= 240)
        {
            EXPECT_GE (m.getRight(), page.getWidth() - 1) << c.name;
        }
    }
}

TEST_F (AnalysisPageLayout, OrientationFollowsWidthAgainstHeight)
{
    // In landscape the read-out row keeps side spacers of at least 80 px; in portrait the
    // reference texts start at the content's left edge.
    for (const auto& c : layoutCases)
    {
        // Rows with less than 400 pixels of content are left out, as the spacers cannot be told
        // from the edge there. The 30-pixel page with its panel would even give -14.
        if (! c.header || c.width - (c.sidebar ? 44 : 0) < 400)
            continue;

        auto& page = layOut (c);
        // The distance is measured from the content's edge, so an open side panel does not make a
        // portrait page look like landscape.
        const int offset = page.getHertzLabel().getX() - contentLeft (page);
        EXPECT_EQ (offset < 80, c.portrait) << c.name << ": offset " << offset;
    }
}

TEST_F (AnalysisPageLayout, QuickTranspositionRowOnlyAbove990By500WithTheOption)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);
        // Without this a page with no buttons would pass the loop below unchecked, and asking for
        // button 0 further down would have nothing to return.
        ASSERT_GT (page.getNumQuickTransposeButtons(), 0) << c.name;

        for (int i = 0; i < page.getNumQuickTransposeButtons(); ++i)
            EXPECT_EQ (page.getQuickTransposeButton (i).isVisible(), c.quickShown) << c.name << " button " << i;

        if (! c.quickShown)
            continue;

        // The row lies under the reference texts, inside the reference item, buttons side by side.
        const auto reference = page.getReferenceArea().getSmallestIntegerContainer();
        // The first button stands for the row: it is tested for position and height, and the
        // others are then compared with it and with their left neighbour. Touching is allowed,
        // overlapping is not.
        const auto first = page.getQuickTransposeButton (0).getBounds();
        EXPECT_TRUE (reference.contains (first)) << c.name;
        EXPECT_GT (first.getY(), page.getHertzLabel().getBottom()) << c.name;
        EXPECT_GE (first.getHeight(), 32) << c.name;
        EXPECT_LE (first.getHeight(), 50) << c.name;

        for (int i = 1; i < page.getNumQuickTransposeButtons(); ++i)
        {
            const auto b = page.getQuickTransposeButton (i).getBounds();
            EXPECT_EQ (b.getY(), first.getY()) << c.name << " button " << i;
            EXPECT_GE (b.getX(), page.getQuickTransposeButton (i - 1).getBounds().getRight()) << c.name << " button " << i;
        }
    }
}

// The band lies over the top of the plot instead of above it, so the plot keeps the full bounds
// and the band is worked out from them.
TEST_F (AnalysisPageLayout, PlotToolbarIsA36PixelBandInsideThePlotsTop)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);
        const auto p = page.getPlotBounds();
        const auto band = page.getPlotToolbarBand();
        EXPECT_EQ (page.getWaveformScroller().getBounds(), p) << c.name;
        // Six pixels are left free on each side, and at most 48 pixels of the plot's height are
        // used. A plot 700 by 300 gives a band 688 by 36, and one 30 high gives 18. The lower
        // limit of zero keeps a tiny plot from producing a negative size.
        EXPECT_EQ (band, juce::Rectangle<int> (p.getX() + 6, p.getY() + 6, juce::jmax (0, p.getWidth() - 12),
                                               juce::jmax (0, juce::jmin (48, p.getHeight()) - 12)))
            << c.name;

        // The tools' places are checked only where the band has its full height and enough width
        // for them.
        if (p.getHeight() >= 48 && p.getWidth() >= 400)
        {
            EXPECT_EQ (band.getHeight(), 36) << c.name;
            // The button sits one pixel inside the band, so its 34 pixels of height leave one free
            // above and one below.
            EXPECT_EQ (page.getPlotConfigButton().getBounds(), juce::Rectangle<int> (band.getX() + 1, band.getY() + 1, 40, 34)) << c.name;
            EXPECT_EQ (page.getTimeSpanSlider().getY(), band.getY()) << c.name;
            EXPECT_EQ (page.getTimeSpanSlider().getHeight(), 36) << c.name;
            EXPECT_EQ (page.getColourKey().getRight(), band.getRight() - 1) << c.name;
        }
    }
}

TEST_F (AnalysisPageLayout, HiddenStaffToolsLeaveTheirRoomSoTheColourKeyStaysOnANarrowPage)
{
    // 320 px wide window less the side strip: the waveform's tools fit only without the
    // staff's hidden ones; a wider page holds the staff's tools too.
    struct Case { int width; int plot; bool staffTools; };
    const Case cases[] = { { 276, AnalysisPage::waveformPlot, false }, { 420, AnalysisPage::staffPlot, true },
                           { 276, AnalysisPage::waveformPlot, false } };
    // One page serves the three cases, unlike in the other tests. Going from narrow to wide and
    // back shows that tools placed for the staff give up their room when they are hidden again.
    auto& page = showPage (276, 600, true, false);

    for (const auto& c : cases)
    {
        // The plot type is set after the size, and refreshDisplays then brings the tools into line
        // with both before anything is measured.
        page.setSize (c.width, 600);
        page.setPlotType (c.plot);
        page.refreshDisplays();
        const auto band = page.getPlotToolbarBand();
        const auto where = juce::String (c.width) + " px, plot " + juce::String (c.plot);

        EXPECT_EQ (page.getClefChooser().isVisible(), c.staffTools) << where;
        EXPECT_EQ (page.getThemeButton().isVisible(), c.staffTools) << where;
        EXPECT_EQ (page.getColourKey().getRight(), band.getRight() - 1) << where;
        EXPECT_TRUE (band.contains (page.getAmpScaleSlider().getBounds())) << where;

        // On the staff the order from left to right is time slider, clef chooser, theme button,
        // amplitude slider, with no overlap between the pairs checked.
        if (c.staffTools)
        {
            EXPECT_LT (page.getTimeSpanSlider().getRight(), page.getClefChooser().getX()) << where;
            EXPECT_LE (page.getThemeButton().getRight(), page.getAmpScaleSlider().getX()) << where;
        }
    }
}

// An expanded plot fills the page, which makes the page height the plot height and lets the band
// be tested pixel by pixel.
TEST_F (AnalysisPageLayout, ToolbarBandFollowsAnExpandedPlotsHeight)
{
    // The band is the height, at most 48, less 12, and never below zero: 12 gives 0, 13 gives 1,
    // 47 gives 35, and from 48 on it stays at 36.
    const struct { int height, band; } cases[] = { { 10, 0 }, { 11, 0 }, { 12, 0 }, { 13, 1 }, { 30, 18 }, { 47, 35 },
                                                   { 48, 36 }, { 200, 36 } };

    for (const auto& c : cases)
    {
        // A new page for each height, because the expansion is a toggle and a second call on the
        // same page would undo it.
        auto& page = showPage (600, c.height, true, false);
        page.toggleExpandedPlot();
        ASSERT_TRUE (page.isPlotExpanded());
        page.resized();

        // The spectral view is measured although no plot was chosen, so the expansion has to reach
        // hidden plots as well. The width of 588 is 600 less 6 on each side.
        EXPECT_EQ (page.getSpectralView().getBounds(), page.getLocalBounds()) << c.height;
        EXPECT_EQ (page.getPlotToolbarBand(), juce::Rectangle<int> (6, 6, 588, c.band)) << c.height;
    }
}

// Each hint has a shown place and a resting place that differ only by a shift of 60 pixels
// sideways, so sliding in never changes its height or size.
TEST_F (AnalysisPageLayout, HintsRestJustOffTheEdgesUnderTheTemperamentButton)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);

        if (c.header)
        {
            // With a 72-pixel header the left hint is shown at x 4, y 75, and rests at x -56;
            // being 55 wide, it ends just outside the page. On a page 1000 wide the right one is
            // shown at 948 and rests at 1008, past the right edge.
            const int t = page.getTemperamentButton().getBottom();
            EXPECT_EQ (page.getRecHintShownBounds(), juce::Rectangle<int> (4, t + 3, 55, 48)) << c.name;
            EXPECT_EQ (page.getOptionsHintShownBounds(), juce::Rectangle<int> (c.width - 52, t + 5, 48, 48)) << c.name;
            EXPECT_EQ (page.getRecHintLabel().getBounds(), page.getRecHintShownBounds().translated (-60, 0)) << c.name;
            EXPECT_EQ (page.getOptionsHintImage().getBounds(), page.getOptionsHintShownBounds().translated (60, 0)) << c.name;
        }
        else
        {
            // A pane has no header button to measure from: the rectangles stay as they were,
            // empty on a new page, and the hints rest there.
            for (const auto r : { page.getRecHintShownBounds(), page.getOptionsHintShownBounds(),
                                  page.getRecHintLabel().getBounds(), page.getOptionsHintImage().getBounds() })
                EXPECT_EQ (r, juce::Rectangle<int>()) << c.name;
        }
    }
}

// The tap areas are what a press is tested against, so each has to cover the text a user would aim
// at, and has to be empty where that text is not laid out.
TEST_F (AnalysisPageLayout, PublishedTapAreasFollowTheirItems)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);
        const auto covers = [] (juce::Rectangle<float> area, const juce::Component& child)
        { return area.expanded (1.0f).contains (child.getBounds().toFloat()); };   // children's bounds are truncated

        // Narrow pages are left out of the cover checks, but not of the activity check further
        // down.
        if (c.header && c.width >= 400)
        {
            EXPECT_TRUE (covers (page.getNoteArea(), page.getNoteNameLabel())) << c.name;
            EXPECT_TRUE (covers (page.getReferenceArea(), page.getHertzLabel())) << c.name;
            EXPECT_TRUE (covers (page.getStatsArea(), page.getPitchStatsBar())) << c.name;
            EXPECT_FALSE (page.getNoteArea().isEmpty()) << c.name;
        }

        // An empty area contains no point, so a pane cannot answer taps meant for read-outs it
        // does not have.
        if (! c.header)
        {
            EXPECT_EQ (page.getNoteArea(), juce::Rectangle<float>()) << c.name;
            EXPECT_EQ (page.getReferenceArea(), juce::Rectangle<float>()) << c.name;
            EXPECT_EQ (page.getStatsArea(), juce::Rectangle<float>()) << c.name;
        }

        // The activity line depends on the streaks setting and not on the header, so panes are
        // checked here too.
        if (c.streaks)
        {
            EXPECT_FALSE (page.getActivityArea().isEmpty()) << c.name;
            EXPECT_TRUE (covers (page.getActivityArea(), page.getTimeCounterLabel())) << c.name;
            EXPECT_EQ (page.getActivityArea().getHeight(), 22.0f) << c.name;
        }
        else
        {
            EXPECT_EQ (page.getActivityArea(), juce::Rectangle<float>()) << c.name;
        }
    }
}

TEST_F (AnalysisPageLayout, SidebarTakesAStripOfAtMost44PixelsOnTheLeft)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);
        // The rest of the loop takes the panel's state from the row, so a page that disagrees ends
        // the test here.
        ASSERT_EQ (page.isSidebarShown(), c.sidebar) << c.name;

        if (! c.sidebar)
        {
            EXPECT_EQ (page.getPlayRecView().getBounds(), page.getLocalBounds()) << c.name;
            continue;
        }

        // On the 30-pixel page the strip takes all 30, and the view beside it is left with a width
        // of 0, not a negative one.
        const int s = juce::jmin (44, c.width);
        EXPECT_EQ (page.getRecordPlaySidebar().getBounds(), juce::Rectangle<int> (0, 0, s, c.height)) << c.name;
        EXPECT_EQ (page.getPlayRecView().getBounds(), juce::Rectangle<int> (s, 0, c.width - s, c.height)) << c.name;
        EXPECT_GE (page.getPlotBounds().getX(), s) << c.name;
    }
}

// A layout that read back its own earlier results, such as a label's current width, would creep
// from one pass to the next. Comparing with the first pass, not the previous one, also catches
// small steps that add up.
TEST_F (AnalysisPageLayout, RepeatedPassesGiveIdenticalBounds)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);
        const auto first = snapshot (page);

        for (int pass = 0; pass < 3; ++pass)
        {
            page.resized();
            EXPECT_TRUE (snapshot (page) == first) << c.name << " pass " << pass;
        }

        // A detour through another size comes back to the same layout.
        const auto shown = snapshot (page, true);
        // The detour crosses the limits of some rows: 990 by 760 becomes 1127 by 851, where the
        // quick-transposition row appears and is placed. Back at 990 the row is hidden again but
        // keeps those bounds, so only visible children are compared.
        page.setSize (c.width + 137, c.height + 91);
        page.setSize (c.width, c.height);
        EXPECT_TRUE (snapshot (page, true) == shown) << c.name << " after a resize";
    }
}

TEST_F (AnalysisPageLayout, ReadoutFontsFollowTheirLabelsBounds)
{
    for (const auto& c : layoutCases)
    {
        if (! c.header)
            continue;

        auto& page = layOut (c);
        const auto& note = page.getNoteNameLabel();
        // The text may be as high as the label is wide, with 12 as the least width counted, but no
        // more than 0.8 of its height. A label 100 by 60 gives 48, and one 30 by 60 gives 30.
        // nearbyint rounds halves to even in the default rounding mode.
        const float n = std::nearbyint (juce::jmin ((float) juce::jmax (12, note.getWidth()), 0.8f * (float) note.getHeight()));
        EXPECT_EQ (note.getFont().getHeight(), fontHeight (n)) << c.name;

        // The offset is fitted to a third of its label's width, with 6 as the lower limit, and
        // again to 0.8 of the height: 90 by 50 gives 30, the smaller of 30 and 40.
        const auto& cents = page.getCentsOffsetLabel();
        EXPECT_EQ (cents.getFont().getHeight(),
                   fontHeight (juce::jmin (juce::jmax (6.0f, (float) cents.getWidth() / 3.0f), 0.8f * (float) cents.getHeight())))
            << c.name;
        EXPECT_EQ (page.getHertzLabel().getFont().getHeight(), fontHeight (0.8f * (float) page.getHertzLabel().getHeight()))
            << c.name;

        // These two take their size from the note name's font and not from their own bounds. With
        // a note height of 48 they get 31 (from 31.2) and 24.
        const struct { const char* label; float factor; } followers[] = { { "sharpFlatLabel", 0.65f }, { "octaveNumLabel", 0.5f } };

        for (const auto& f : followers)
        {
            // The page offers no accessor for these labels, so they are found by name. The cast
            // gives null both for a missing child and for one that is not a label.
            auto* label = dynamic_cast<juce::Label*> (childNamed (page, f.label));
            ASSERT_NE (label, nullptr) << f.label;
            EXPECT_EQ (label->getFont().getHeight(), fontHeight (f.factor * n)) << c.name << " " << f.label;
        }
    }
}

TEST_F (AnalysisPageLayout, NoteNameSwitchesToTheCjkFontForJapaneseNamesAtTheSameSize)
{
    auto& page = showPage (1000, 760);
    // Read before a naming system is chosen, so this is the typeface the label must return to for
    // names outside the Japanese ones.
    const auto ownTypeface = page.getNoteNameLabel().getFont().getTypefaceName();
    const auto cjkTypeface = makeCjkFont().getTypefaceName();
    // If both typefaces had the same name, the comparisons below could not tell a switch from no
    // switch.
    ASSERT_NE (ownTypeface, cjkTypeface);

    // Systems 17 and 22 need the other font, while 16 and 23, next to them in number, do not. The
    // order alternates, so going back to the label's own font is tested as well as leaving it.
    const struct { int system; bool cjk; } cases[] = { { 17, true }, { 0, false }, { 22, true }, { 16, false }, { 23, false } };

    for (const auto& c : cases)
    {
        QuorAudio::setCurrentNamingSystem (c.system);
        // The font is chosen during the layout, so a pass has to follow the change of naming
        // system before the font is read.
        page.resized();
        const auto font = page.getNoteNameLabel().getFont();
        EXPECT_EQ (font.getTypefaceName(), c.cjk ? cjkTypeface : ownTypeface) << c.system;

        // The height must follow the same rule as for the label's own font, so the size does not
        // jump when the typeface changes.
        const auto& note = page.getNoteNameLabel();
        EXPECT_EQ (font.getHeight(), fontHeight (juce::jmin ((float) juce::jmax (12, note.getWidth()), 0.8f * (float) note.getHeight())))
            << c.system;
    }
}

// Runs over the smallest and narrowest rows too, where subtracting margins from a small size could
// turn a width negative or put a bad number into a font or an area.
TEST_F (AnalysisPageLayout, NoChildGetsNegativeOrNonFiniteBounds)
{
    for (const auto& c : layoutCases)
    {
        auto& page = layOut (c);

        for (auto* child : laidOut (page))
        {
            // The side panel's hint rests off the left edge until a swipe slides it in.
            const auto b = child->getBounds();
            // Only this hint may have a negative position. The other one rests beyond the right
            // edge, which needs no exception because right edges are not tested here.
            const bool mayStartLeftOfThePage = child == &page.getRecHintLabel();
            EXPECT_TRUE ((mayStartLeftOfThePage || (b.getX() >= 0 && b.getY() >= 0)) && b.getWidth() >= 0 && b.getHeight() >= 0)
                << c.name << " " << child->getName() << " " << b.toString();

            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                // A label of zero size still has to get a usable font height, so the value is
                // tested for being finite on each label.
                EXPECT_TRUE (std::isfinite (label->getFont().getHeight())) << c.name << " " << child->getName();
            }
        }

        for (const auto area : { page.getNoteArea(), page.getReferenceArea(), page.getStatsArea(), page.getActivityArea() })
        {
            // Areas are floats and could carry an infinity or a NaN, which integer bounds cannot,
            // so they are tested for that before their sizes are compared with zero.
            EXPECT_TRUE (std::isfinite (area.getX()) && std::isfinite (area.getY())) << c.name;
            EXPECT_TRUE (std::isfinite (area.getWidth()) && std::isfinite (area.getHeight())) << c.name;
            EXPECT_GE (area.getWidth(), 0.0f) << c.name;
            EXPECT_GE (area.getHeight(), 0.0f) << c.name;
        }
    }
}

} // namespace
