// The analysis page's layout: flex boxes rebuilt on every pass, then a few hand placements.

#include "pages/analysis/AnalysisPage.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/common/ButtonLabelPlacement.h"
#include "pages/common/FlexItems.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
    using Direction = juce::FlexBox::Direction;
    using FlexItems::box;
    using FlexItems::item;
    using FlexItems::spacer;

    /** Font heights are whole pixels, halves going to the even neighbour. */
    float wholePixels (float height) noexcept  { return std::nearbyint (height); }

    juce::FlexItem::AlignSelf bottom() noexcept  { return juce::FlexItem::AlignSelf::flexEnd; }
}

/** The boxes of one pass live as long as the pass: an item points at the box it holds, and
    the published areas are read from the items after the boxes have been laid out. */
struct AnalysisPage::LayoutPass
{
    explicit LayoutPass (AnalysisPage& p) : page (p), config (p.context.config()) {}

    AnalysisPage& page;
    const ZVConfig& config;

    // The page less the sidebar, in page coordinates. placeSidebar() sets it before the width
    // test, the flex layout and an expanded plot read it.
    juce::Rectangle<int> content;
    bool portrait = false, tall = false, quick = false, activity = false;

    // Nested boxes are held by address, so they are members and not locals of the build methods: a
    // local would be gone by the time performFlexLayout() walks the tree. For the same reason a
    // pass must not be copied or moved once its boxes are filled.
    juce::FlexBox headerBox, headerRow, activityBox,
                  mainBox, readoutRow, referenceItemColumn, referenceColumn, quickRow,
                  noteColumn, noteNameRow, accidentalColumn, centsColumn,
                  statusRow, infoColumn, statsRow, plotRow, plotToolbar;

    // The items whose bounds become the tap areas; null while not built in this pass.
    const juce::FlexItem* noteItem = nullptr;
    const juce::FlexItem* referenceItem = nullptr;
    const juce::FlexItem* statsItem = nullptr;
    const juce::FlexItem* activityItem = nullptr;

    //==============================================================================
    void noteOrientation()
    {
        // The number of harmonics shown follows the page's shape.
        portrait = page.getWidth() < page.getHeight();
        // A page 500 px high is low, one of 501 px is tall. A square page counts as landscape,
        // since portrait needs the width to be smaller than the height.
        tall = page.getHeight() > 500;

        if (portrait != page.isPortrait || tall != page.isTall)
        {
            // The page's flags are stored before the settings are applied, so code reached from
            // applyDisplaySettings() sees the new shape, and a nested layout would find nothing
            // changed and not apply them again.
            page.isPortrait = portrait;
            page.isTall = tall;
            page.applyDisplaySettings();
        }
    }

    void placeSidebar()
    {
        content = page.getLocalBounds();

        if (page.sidebarShown)
        {
            // A page narrower than 44 px gives the sidebar its whole width: at 30 px, s is 30 and
            // the content is 0 px wide, not negative.
            const int s = juce::jmin (44, page.getWidth());
            page.recordPlaySidebar.setBounds (0, 0, s, page.getHeight());
            content = { s, 0, page.getWidth() - s, page.getHeight() };
        }
    }

    void refreshTunerStyleAndPlot()
    {
        page.tunerStyle = page.currentTunerStyle();
        page.tunerOptionView.setTunerStyle (page.tunerStyle, false);
        page.setPlotType (page.plotType);
    }

    void decideQuickTranspositionAndActivity()
    {
        // The width tested is the content's, not the page's: with the 44 px sidebar shown the page
        // must be at least 1035 px wide, as 1035 - 44 = 991. Orientation plays no part, so a large
        // portrait page can have the buttons too.
        quick = config.show_transpose_quick && content.getWidth() > 990 && page.getHeight() > 500;
        activity = config.show_time_streaks;
    }

    //==============================================================================
    void buildHeaderBox()
    {
        // Temperament left, metronome right, the practice counters between them.
        headerRow = box (Direction::row);

        if (page.showHeaderControls)
            headerRow.items.add (item (page.temperamentButton, 1.0f, 80.0f, 120.0f, 60.0f, 0.0f));

        if (activity)
        {
            buildActivityBox();
            headerRow.items.add (spacer (portrait ? 0.25f : 0.0f, 2.0f, 40.0f));
            headerRow.items.add (item (activityBox, 2.0f, 36.0f, portrait ? 200.0f : 120.0f, 22.0f, 22.0f, 1.0f));
            headerRow.items.add (spacer (0.25f, 2.0f, 40.0f));
        }
        else
        {
            headerRow.items.add (spacer (2.5f, 40.0f, 40.0f));
        }

        if (page.showHeaderControls)
            headerRow.items.add (item (page.metronomeButton, 1.0f, 80.0f, 120.0f, 60.0f, 0.0f));

        // Taken after the last add, because a juce::Array may move its elements when it grows.
        // With header controls the row starts with temperament, spacer, counters, which puts the
        // counters at 2; without them the spacer is 0 and the counters are 1. An item added ahead
        // of them must shift both indices.
        if (activity)
            activityItem = &headerRow.items.getReference (page.showHeaderControls ? 2 : 1);

        const float headerHeight = tall ? 72.0f : 60.0f;
        headerBox = box (Direction::column);
        headerBox.items.add (item (headerRow, 0.0f, 80.0f, 0.0f, headerHeight, headerHeight));
        headerBox.items.add (spacer (5.0f, 80.0f, 34.0f));
    }

    void buildActivityBox()
    {
        activityBox = box (Direction::row);
        activityBox.items.add (item (page.timeCounterLabel, 1.0f, 34.0f, 0.0f, 18.0f, 0.0f));
        activityBox.items.add (item (page.streakImage, 0.0f, 11.0f, 0.0f, 18.0f, 0.0f));
        activityBox.items.add (item (page.streakDaysLabel, 0.2f, 34.0f, 0.0f, 18.0f, 0.0f));
    }

    //==============================================================================
    void buildMainBox()
    {
        // The read-outs and the status row under the top spacer, then the plot.
        const bool lowLandscape = ! portrait && ! tall;
        // A page of 800 by 400 is low landscape: the read-out row's first figure falls from 0.4 to
        // 0.2 and the plot's rises from 0.6 to 0.8.
        mainBox = box (Direction::column);
        mainBox.items.add (spacer (0.0f, 40.0f, 15.0f));

        // Runs even without header controls, when the row is not added to mainBox. Its items then
        // get no bounds from the layout, so the note and reference tap areas come out empty
        // although their pointers are set.
        buildReadoutRow();
        plotRow = box (Direction::row);
        // dummyParent stands for the plot in the flex tree; placePlots() copies the bounds it gets
        // here to the real plots.
        plotRow.items.add (item (page.dummyParent, 1.0f, 100.0f, 0.0f, 80.0f, 0.0f));

        if (page.showHeaderControls)
        {
            buildStatusRow();
            mainBox.items.add (portrait ? item (readoutRow, 0.4f, 40.0f, 0.0f, 40.0f, 0.0f, 2.0f)
                                        : item (readoutRow, lowLandscape ? 0.2f : 0.4f, 60.0f, 0.0f, 40.0f, 0.0f, 1.0f));
            mainBox.items.add (portrait ? item (statusRow, 0.0f, 40.0f, 0.0f, 50.0f, 50.0f, 2.0f)
                                        : item (statusRow, 0.0f, 60.0f, 0.0f, 40.0f, 50.0f, 4.0f));
            // Entry 1 of infoColumn is the statistics row, under the status text. Without header
            // controls buildStatusRow() is skipped and this pointer stays null, which
            // publishTapAreas() turns into an empty area.
            statsItem = &infoColumn.items.getReference (1);
        }

        if (portrait)
            mainBox.items.add (spacer (0.0f, 80.0f, 2.0f));

        mainBox.items.add (item (plotRow, lowLandscape ? 0.8f : 0.6f, portrait ? 40.0f : 60.0f, 0.0f, 40.0f, 0.0f));
    }

    void buildReadoutRow()
    {
        // Frequency, reference and transposition; the tuner; the note and its cents.
        const auto numQuick = (float) page.quickTransposeButtons.size();
        buildReferenceColumn (numQuick);
        buildNoteColumn();

        readoutRow = box (Direction::row);

        if (! portrait)
            readoutRow.items.add (spacer (1.0f, 80.0f, 10.0f));

        // 44 px for each button, but not below 80: five buttons ask for 220, while a single one
        // would ask for 44 and gets 80. The button row uses the same 44, so the two must change
        // together.
        readoutRow.items.add (quick ? item (referenceItemColumn, 1.0f, juce::jmax (80.0f, 44.0f * numQuick), 0.0f, 111.0f, 0.0f, 2.0f)
                                    : item (referenceItemColumn, 1.0f, 80.0f, 0.0f, 68.0f, 0.0f, 2.0f));
        readoutRow.items.add (item (page.tunerOptionView, 3.0f, portrait ? 40.0f : 50.0f, 0.0f, 40.0f, 0.0f));
        readoutRow.items.add (item (noteColumn, 1.0f, 50.0f, 0.0f, 40.0f, 0.0f, 2.0f));

        if (! portrait)
            readoutRow.items.add (spacer (1.0f, 80.0f, 10.0f));

        // Landscape puts a spacer ahead of the reference column, so its index is 1 there and 0 in
        // portrait. noteColumn opens with a spacer in both shapes, which leaves the note name row
        // at 1. Both pointers are taken once their arrays have stopped growing.
        referenceItem = &readoutRow.items.getReference (portrait ? 0 : 1);
        noteItem = &noteColumn.items.getReference (1);
    }

    void buildReferenceColumn (float numQuick)
    {
        referenceColumn = box (Direction::column);
        referenceColumn.items.add (spacer (1.0f, 20.0f, portrait ? 80.0f : 0.0f));
        referenceColumn.items.add (item (page.hertzLabel, 1.0f, 20.0f, 0.0f, 20.0f, 22.0f));
        referenceColumn.items.add (item (page.aRefLabel, 1.0f, 20.0f, 0.0f, 15.0f, 20.0f));
        referenceColumn.items.add (item (page.transposeLabel, 1.0f, 20.0f, 0.0f, 15.0f, 20.0f));

        referenceItemColumn = box (Direction::column);
        referenceItemColumn.items.add (item (referenceColumn, 2.0f, 80.0f, 0.0f, 68.0f, 0.0f));

        // Without the quick buttons the closing spacer goes inside the text column; with them it
        // goes under the button row in the outer column. The early return leaves quickRow empty,
        // and showQuickTransposeButtons() later hides the buttons, which keep their old bounds.
        if (! quick)
        {
            referenceColumn.items.add (spacer (2.0f, 20.0f, 0.0f));
            return;
        }

        // The quick-transposition buttons go under the reference texts.
        quickRow = box (Direction::row);

        for (auto& button : page.quickTransposeButtons)
            quickRow.items.add (item (*button, 1.0f, 40.0f, 0.0f, 32.0f, 50.0f, 2.0f));

        referenceItemColumn.items.add (spacer (0.0f, 4.0f, 5.0f));
        referenceItemColumn.items.add (item (quickRow, 1.0f, 44.0f * numQuick, 0.0f, 38.0f, 50.0f));
        referenceItemColumn.items.add (spacer (2.0f, 20.0f, 0.0f));
    }

    void buildNoteColumn()
    {
        // The note name with its accidental and octave, then the cents under it.
        accidentalColumn = box (Direction::column);
        accidentalColumn.items.add (item (page.sharpFlatLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));
        accidentalColumn.items.add (item (page.octaveNumLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));

        noteNameRow = box (Direction::row);
        noteNameRow.items.add (item (page.noteNameLabel, 4.0f, 30.0f, 0.0f, 40.0f, 0.0f));
        noteNameRow.items.add (item (accidentalColumn, 1.0f, 20.0f, 100.0f, 40.0f, 0.0f, 2.0f));

        centsColumn = box (Direction::column);
        centsColumn.items.add (item (page.centsOffsetLabel, 3.0f, 20.0f, 0.0f, 22.0f, 0.0f));
        // This label has its place even while its text is empty, so switching a custom temperament
        // on or off does not shift the main cents text.
        centsColumn.items.add (item (page.equalCentsOffsetLabel, 1.0f, 20.0f, 0.0f, 12.0f, 22.0f));
        centsColumn.items.add (spacer (0.5f, 20.0f, 2.0f));

        noteColumn = box (Direction::column);
        noteColumn.items.add (spacer (1.0f, 20.0f, portrait ? 80.0f : 0.0f));
        noteColumn.items.add (item (noteNameRow, 1.0f, 50.0f, 0.0f, 40.0f, 0.0f));
        noteColumn.items.add (item (centsColumn, 0.5f, 40.0f, 0.0f, 36.0f, 0.0f));
        noteColumn.items.add (spacer (1.0f, 20.0f, 5.0f));
    }

    void buildStatusRow()
    {
        // The plot chooser, the status text over the statistics, the mode button.
        statsRow = box (Direction::row);
        statsRow.items.add (spacer (1.0f, 1.0f, 10.0f));
        statsRow.items.add (item (page.pitchStatsBar, 20.0f, 40.0f, 200.0f, 22.0f, 22.0f).withAlignSelf (bottom()));
        statsRow.items.add (item (page.totalDurationLabel, 0.0f, 36.0f, 0.0f, 18.0f, 18.0f, 2.0f).withAlignSelf (bottom()));
        statsRow.items.add (spacer (1.0f, 1.0f, 10.0f));

        infoColumn = box (Direction::column);
        infoColumn.items.add (item (page.infoTextLabel, 0.0f, 20.0f, 0.0f, 18.0f, 0.0f));
        infoColumn.items.add (item (statsRow, 1.0f, 20.0f, 0.0f, 22.0f, 0.0f));

        statusRow = box (Direction::row);
        statusRow.items.add (item (page.plotTypeChooser, 0.0f, 70.0f, 0.0f, 22.0f, 0.0f));
        statusRow.items.add (spacer (1.0f, 2.0f, 10.0f));
        statusRow.items.add (item (infoColumn, 20.0f, 50.0f, 0.0f, 22.0f, 0.0f));
        statusRow.items.add (spacer (1.0f, 2.0f, 10.0f));
        statusRow.items.add (item (page.modeButton, 0.0f, 54.0f, 0.0f, 22.0f, 0.0f));
    }

    // performLayout() sets the bounds of the components in the tree and goes down into the nested
    // boxes. The later steps that read a button's, label's or item's bounds depend on it. Item
    // bounds come out in page coordinates, because the area starts at the content's own corner.
    void performFlexLayout()
    {
        // Both boxes over the same area: the read-out row shares the header's band.
        const auto area = content.toFloat();
        headerBox.performLayout (area);
        mainBox.performLayout (area);
    }

    void showQuickTransposeButtons()
    {
        for (auto& button : page.quickTransposeButtons)
            button->setVisible (quick && page.showHeaderControls);
    }

    //==============================================================================
    juce::Font constructionFont (juce::Label& label) const
    {
        // The stored font is preferred because earlier passes have replaced the label's own: the
        // note name may still carry the CJK face after the naming system has changed.
        return page.labelFonts.contains (&label) ? page.labelFonts[&label] : label.getFont();
    }

    void setFontHeight (juce::Label& label, float height) const
    {
        // The font clamps the height to 0.1 ... 10000.
        label.setFont (constructionFont (label).withHeight (wholePixels (height)));
    }

    void applyReadoutFonts()
    {
        // The accidental and the octave follow the note name's height.
        auto& note = page.noteNameLabel;
        // A label of 90 by 60 px gives min(90, 48) = 48. At 5 by 60 the floor of 12 applies
        // although the label is narrower, and at height 0 the height term wins and n is 0.
        const float n = wholePixels (juce::jmin ((float) juce::jmax (12, note.getWidth()), 0.8f * (float) note.getHeight()));
        const auto noteFont = QuorAudio::isJapaneseNamingSystem() ? makeCjkFont() : constructionFont (note);
        note.setFont (noteFont.withHeight (n));

        // With n = 48 the accidental gets 31.2, set as 31, and the octave 24. With n = 25 the
        // octave's 12.5 goes to 12, the even neighbour.
        setFontHeight (page.sharpFlatLabel, 0.65f * n);
        setFontHeight (page.octaveNumLabel, 0.5f * n);

        const auto& cents = page.centsOffsetLabel;
        // A third of the width, at least 6, but no more than 0.8 of the height: 90 by 30 px gives
        // min(30, 24) = 24, and 12 by 30 gives 6.
        setFontHeight (page.centsOffsetLabel, juce::jmin (juce::jmax (6.0f, (float) cents.getWidth() / 3.0f),
                                                          0.8f * (float) cents.getHeight()));

        for (auto* label : { &page.equalCentsOffsetLabel, &page.centsStaticLabel })
            setFontHeight (*label, 0.9f * (float) label->getHeight());

        for (auto* label : { &page.transposeLabel, &page.aRefLabel })
            setFontHeight (*label, 0.72f * (float) label->getHeight());

        setFontHeight (page.hertzLabel, 0.8f * (float) page.hertzLabel.getHeight());
    }

    //==============================================================================
    void placeHints()
    {
        // Both hints rest just off the page's edges until their slide brings them in.
        if (page.showHeaderControls)
        {
            // The button's bottom comes from the flex layout, so the hints hang below it at either
            // header height. The recording hint spans x 4 to 59; moved by -60 it ends at -1, out
            // of sight. The options hint starts at width - 52 and moves to width + 8.
            const int t = page.temperamentButton.getBottom();
            page.recHintShownBounds = { 4, t + 3, 55, 48 };
            page.recHintHiddenBounds = page.recHintShownBounds.translated (-60, 0);
            page.optionsHintShownBounds = { page.getWidth() - 52, t + 5, 48, 48 };
            page.optionsHintHiddenBounds = page.optionsHintShownBounds.translated (60, 0);
        }

        // A layout sends both hints back to their hidden places, even one that is showing. Without
        // header controls the places worked out by an earlier pass are used again.
        page.recHintLabel.setBounds (page.recHintHiddenBounds);
        page.optionsHintImage.setBounds (page.optionsHintHiddenBounds);
    }

    void placeOverlays()
    {
        page.playRecView.setBounds (content);
        page.visualTouchInterface.setBounds (page.getLocalBounds());
    }

    void placeButtonLabels()
    {
        if (page.showHeaderControls)
        {
            const auto m = page.metronomeButton.getBounds();
            page.tempoFlasher.setBounds (0, 0, page.getWidth(), m.getHeight());
            ButtonLabelPlacement::placeMetronomeLabels (m, page.metroStaticLabel, page.metroTempoLabel);
            ButtonLabelPlacement::placeTemperamentLabels (page.temperamentButton.getBounds(), page.temperamentStaticLabel,
                                                          page.temperamentLabel, page.keyNoteLabel);
        }

        // Outside the test above: without header controls modeButton is in no box that was laid
        // out, and its labels follow the bounds it last had.
        ButtonLabelPlacement::placeSkillLabels (page.modeButton.getBounds(), page.skillModeLabel, page.skillRangeLabel);
    }

    // Returns the chosen rectangle so that the toolbar sits inside the same area as the plots,
    // expanded or not. Hidden plots get it too, so they are already in place when shown.
    juce::Rectangle<int> placePlots()
    {
        // Only one plot shows at a time; all of them keep the same place.
        const auto plot = page.plotExpanded ? content : page.dummyParent.getBounds();

        for (auto* c : std::initializer_list<juce::Component*> { &page.spectralView, &page.harmonicsView, &page.waveformScroller,
                                                                 &page.staffScroller, &page.intervalTrainerView })
            c->setBounds (plot);

        return plot;
    }

    void layoutPlotToolbar (juce::Rectangle<int> p)
    {
        // A band at most 36 px high, 6 px inside the plot's top edge.
        plotToolbar = box (Direction::row);
        plotToolbar.items.add (item (page.plotConfigButton, 0.0f, 40.0f, 0.0f, 32.0f, 0.0f, 1.0f));
        plotToolbar.items.add (item (page.timeSpanSlider, 1.0f, 50.0f, 80.0f, 32.0f, 0.0f));
        plotToolbar.items.add (spacer (0.0f, 5.0f, 10.0f));

        // Hidden tools leave their room to the others: on a narrow page the band is full.
        if (page.clefChooser.isVisible())
            plotToolbar.items.add (item (page.clefChooser, 1.0f, 50.0f, 60.0f, 32.0f, 0.0f, 1.0f));

        if (page.themeButton.isVisible())
            plotToolbar.items.add (item (page.themeButton, 0.0f, 38.0f, 0.0f, 32.0f, 0.0f, 1.0f));

        plotToolbar.items.add (spacer (1.0f, 2.0f, 10.0f));
        plotToolbar.items.add (item (page.ampScaleSlider, 1.0f, 50.0f, 80.0f, 32.0f, 0.0f));
        plotToolbar.items.add (item (page.colourKey, 0.0f, 50.0f, 0.0f, 32.0f, 0.0f, 1.0f));

        // A plot of 400 by 300 at (0, 200) gives a band of 388 by 36 at (6, 206). A plot 30 px
        // high leaves 18, and one of 10 px would give -2, which the outer jmax turns into 0.
        page.plotToolbarBand = { p.getX() + 6, p.getY() + 6, juce::jmax (0, p.getWidth() - 12),
                                 juce::jmax (0, juce::jmin (48, p.getHeight()) - 12) };
        plotToolbar.performLayout (page.plotToolbarBand);
    }

    void tapStatsOverBar()
    {
        // The label copies the bar's bounds after the flex layout instead of joining the row,
        // where it would take room of its own.
        page.tapStatsLabel.setBounds (page.pitchStatsBar.getBounds());
    }

    void placeActivityHighlight()
    {
        // The highlight is drawn behind the counters; redrawn only when it moves.
        if (activityItem == nullptr || activityItem->currentBounds == page.highlightBox)
            return;

        page.highlightBox = activityItem->currentBounds;
        page.highlightShape.setRectangle (juce::Parallelogram<float> (page.highlightBox));
    }

    // The bounds are copied because the items end with the pass. An empty rectangle contains no
    // point, so a part that was not built cannot be hit.
    void publishTapAreas()
    {
        const auto boundsOf = [] (const juce::FlexItem* i) { return i != nullptr ? i->currentBounds : juce::Rectangle<float>(); };
        page.noteArea = boundsOf (noteItem);
        page.referenceArea = boundsOf (referenceItem);
        page.statsArea = boundsOf (statsItem);
        page.activityArea = boundsOf (activityItem);
    }

    void placeFaceAndParticles()
    {
        auto& target = page.tunerOptionView.getTargetView();
        // The target's bounds are relative to tunerOptionView while the face is placed in page
        // coordinates, hence the conversion. It uses the view's position, so it has to follow the
        // flex layout.
        page.smiley.setBounds (page.getLocalArea (&page.tunerOptionView, target.getBounds()));
        page.particles.setBounds (page.getLocalBounds());
    }
};

// Flags and content come first, then the boxes, then the flex layout, whose results the remaining
// steps read: fonts need the label sizes, hints and button labels need the buttons, and the
// toolbar needs the rectangle from placePlots(). Tap areas must be published before the pass, and
// its items with it, goes out of scope.
void AnalysisPage::resized()
{
    LayoutPass pass (*this);
    pass.noteOrientation();
    pass.placeSidebar();
    pass.refreshTunerStyleAndPlot();
    pass.decideQuickTranspositionAndActivity();
    pass.buildHeaderBox();
    pass.buildMainBox();
    pass.performFlexLayout();
    pass.showQuickTransposeButtons();
    pass.applyReadoutFonts();
    pass.placeHints();
    pass.placeOverlays();
    pass.placeButtonLabels();
    pass.layoutPlotToolbar (pass.placePlots());
    pass.tapStatsOverBar();
    pass.placeActivityHighlight();
    pass.publishTapAreas();
    pass.placeFaceAndParticles();
}
