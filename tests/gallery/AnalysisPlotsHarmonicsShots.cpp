// The harmonics plot fed a C4 with sixteen harmonics: live with its statistics, frozen with
// the reference of a brighter sound standing above the bars of a duller one, twelve narrow
// columns, the compact labels, no harmonics (silence) and the expanded hint.

#include "AnalysisPlotsShots.h"
#include "LiveTunerFeed.h"

#include "pages/analysis/HarmonicsView.h"
#include "PlotSignals.h"

#include <cmath>

namespace
{
using plotsignals::c4;

struct ShotState
{
    float rolloff = 1.0f;          // 0: silence
    int columns = 16;
    bool expanded = false;
    bool frozenThenDuller = false;
};

/** The plot with a live tuner of its own, fed before the picture is taken; the timer never
    runs, so every scale paints the same frame. */
class HarmonicsShot : public juce::Component
{
public:
    explicit HarmonicsShot (ShotState s) : state (s)
    {
        addAndMakeVisible (view);
        const auto rate = feed.getRate();
        feed.feed (state.rolloff > 0.0f ? plotsignals::harmonicTone (c4, rate, 3.0, 16, 0.3f, state.rolloff)
                                        : plotsignals::harmonicTone (c4, rate, 3.0, 0));
        view.setHarmonicCount (state.columns);
        view.setExpanded (state.expanded);
    }

    void resized() override
    {
        view.setBounds (getLocalBounds());
        if (state.frozenThenDuller && ! snapshotTaken && getWidth() > 0)
            freezeThenDull();
    }

private:
    // The snapshot is taken by a paint (after the last resize, which would end the freeze); a
    // duller sound then moves the live bars below it.
    void freezeThenDull()
    {
        view.setFrozen (true);
        juce::Image scratch (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (scratch);
        view.paintEntireComponent (g, true);
        feed.feed (plotsignals::harmonicTone (c4, feed.getRate(), 1.0, 16, 0.3f, 1.6f));
        snapshotTaken = true;
    }

    ShotState state;
    bool snapshotTaken = false;
    livetuner::LiveFeed feed;
    HarmonicsView view;
};

void addShot (gallery::Family& family, const char* name, int width, int height, ShotState state)
{
    family.add (name, width, height, [state] { return std::make_unique<HarmonicsShot> (state); });
}
} // namespace

namespace analysisplots
{
void addHarmonicsShots (gallery::Family& family)
{
    addShot (family, "harmonics-live-statistics", 1000, 400, {});
    addShot (family, "harmonics-frozen-reference", 1000, 400, { .rolloff = 0.5f, .frozenThenDuller = true });
    addShot (family, "harmonics-12-columns-narrow", 560, 320, { .columns = 12 });
    addShot (family, "harmonics-compact-labels", 480, 240, {});
    addShot (family, "harmonics-no-harmonics", 1000, 400, { .rolloff = 0.0f });
    addShot (family, "harmonics-expanded-hint", 1000, 400, { .expanded = true });
}
} // namespace analysisplots
