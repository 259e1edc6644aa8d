#pragma once

#include "pages/stats/SessionViewHost.h"
#include "pages/tonegen/ToneGrid.h"
#include "widgets/BeatToggleGridDelegate.h"
#include "widgets/PitchStatsCircle.h"

#include <array>
#include <functional>
#include <memory>

/** The grid form of the session page's notes: a tone grid of note pads in which the pad of
    every note played in the shown range carries a circle with that note's tuning shares, and
    pressing a pad sounds its note as a preview tone.

    The statistics come from the host's displayed snapshot, looked up with the notation shift
    of the configuration, so with a transposition of 2 the pad labelled C4 shows what was
    stored for D4. A tap shorter than shortTapMs sounds only while the pad is held; a longer
    press leaves the note sounding until the next press (a press on the sounding pad just
    stops it) or until the view goes. A press while the enclosing viewport is being scrolled
    by dragging plays nothing. Tones go through the context's controller; without one the
    grid only shows.

    Message thread only.
*/
class SessionGridView : public juce::Component,
                        public BeatToggleGridDelegate
{
public:
    /** A grid over notes 0 to 127 showing the host's snapshot, its circles hidden. */
    explicit SessionGridView (SessionViewHost& host);

    /** Stops a preview tone that still sounds. */
    ~SessionGridView() override;

    static constexpr int numCircles = 128;
    static constexpr juce::uint32 shortTapMs = 750;
    static constexpr int toneSource = 16;

    /** Sets the pads' note range, clamped to 0..127; nothing happens when the clamped range is
        the one shown. Each pad in the range carries its note's circle. */
    void setNoteRange (int low, int high);

    /** Shows the circles on the pads (once; later calls do nothing). */
    void showPadComponents();

    /** Fills the circles from the host's displayed snapshot: the pad of note n shows the
        figures of note n + the notation shift; pads without figures show no circle. */
    void refresh();

    /** Hides every circle. */
    void hideAllCircles();

    /** The current height, kept between rows x smallest and rows x largest pad size (the lower
        bound wins when they cross). */
    int getPreferredHeight() const;

    ToneGrid& getToneGrid() noexcept                { return *toneGrid; }
    /** The circle of a note (0..127, clamped). */
    PitchStatsCircle& getCircle (int note) noexcept { return *circles[(size_t) juce::jlimit (0, numCircles - 1, note)]; }

    /** The tone slot and pad of the sounding preview, -1 when none sounds. */
    int getPreviewSlot() const noexcept             { return previewSlot; }
    int getPreviewPad() const noexcept              { return previewPad; }

    /** Set by the content view; the grid itself never calls it. */
    std::function<void()> onContentChanged;

    void resized() override;

    bool beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&) override;
    bool beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&) override;
    bool beatToggleGridReleased (BeatToggleGrid&, int pad, const juce::MouseEvent&, bool moved) override;
    bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }

private:
    void attachCircles();
    bool isPlayablePad (int pad) const;
    bool isDragScrolling() const;
    void startPreview (int pad);
    void stopPreview();
    ActionBridge* controller() const noexcept  { return host.getViewContext().controller(); }

    SessionViewHost& host;
    // Declared before the grid, so the pads let go of them before they go.
    std::array<std::unique_ptr<PitchStatsCircle>, numCircles> circles;
    std::unique_ptr<ToneGrid> toneGrid;
    int attachedColumns = 0;
    bool componentsShown = false;
    juce::uint32 previewStart = 0;
    int previewSlot = -1;
    int previewPad = -1;
    int previewNote = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionGridView)
};
