// The spectrum view: live in both modes, frozen with its reference after the tone moved, the
// compact axes, the expand hint and noise without a fundamental.

#include "AnalysisPlotsShots.h"
#include "LiveTunerFeed.h"

#include "app/AppState.h"
#include "pages/analysis/SpectralView.h"
#include "PlotSignals.h"

#include <cmath>
#include <memory>

namespace analysisplots
{
namespace
{

juce::AudioBuffer<float> noise (double rate, double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * rate));
    juce::Random random (3);
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
    return b;
}

/** The view with the live tuner it reads: the feed must outlive every paint of the shot. The
    view's timer never runs, so each paint shows the same fed spectrum. */
class SpectrumShot : public juce::Component
{
public:
    /** The mode setting is process-wide: it holds the shot's mode for as long as the shot
        lives (the gallery paints a shot, then drops it). */
    SpectrumShot (int width, int height, bool filled)
        : savedFilled (AppState::getInstance()->config.filled_spectral_plot)
    {
        AppState::getInstance()->config.filled_spectral_plot = filled;
        addAndMakeVisible (view);
        setSize (width, height);
        view.setBounds (getLocalBounds());
    }

    ~SpectrumShot() override
    {
        AppState::getInstance()->config.filled_spectral_plot = savedFilled;
    }

    /** Freezes, takes the reference in a first paint, then lets the tone move on. */
    void freezeAndMoveTo (const juce::AudioBuffer<float>& next)
    {
        view.setFrozen (true);
        juce::Image scratch (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (scratch);
        paintEntireComponent (g, true);
        feed.feed (next);
    }

    livetuner::LiveFeed feed;
    SpectralView view;

private:
    const bool savedFilled;
};

std::unique_ptr<juce::Component> makeShot (int width, int height, bool filled, const juce::AudioBuffer<float>& signal)
{
    auto shot = std::make_unique<SpectrumShot> (width, height, filled);
    shot->feed.feed (signal);
    return shot;
}
} // namespace

void addSpectrumShots (gallery::Family& family)
{
    constexpr double rate = 48000.0;

    family.add ("spectrum-live-filled", 800, 400, [] { return makeShot (800, 400, true, plotsignals::sawtooth (220.0, rate, 1.5)); });
    family.add ("spectrum-live-line", 800, 400, [] { return makeShot (800, 400, false, plotsignals::sawtooth (220.0, rate, 1.5)); });

    family.add ("spectrum-frozen-filled", 800, 400, []
    {
        auto shot = makeShot (800, 400, true, plotsignals::sawtooth (220.0, rate, 1.5));
        static_cast<SpectrumShot&> (*shot).freezeAndMoveTo (plotsignals::sawtooth (330.0, rate, 1.0));
        return shot;
    });
    family.add ("spectrum-frozen-line", 800, 400, []
    {
        auto shot = makeShot (800, 400, false, plotsignals::sawtooth (220.0, rate, 1.5));
        static_cast<SpectrumShot&> (*shot).freezeAndMoveTo (plotsignals::sawtooth (330.0, rate, 1.0));
        return shot;
    });

    family.add ("spectrum-compact", 480, 240, [] { return makeShot (480, 240, true, plotsignals::sawtooth (220.0, rate, 1.5)); });

    family.add ("spectrum-expanded-hint", 800, 400, []
    {
        auto shot = makeShot (800, 400, true, plotsignals::sawtooth (220.0, rate, 1.5));
        static_cast<SpectrumShot&> (*shot).view.setExpanded (true);
        return shot;
    });

    family.add ("spectrum-noise", 800, 400, [] { return makeShot (800, 400, true, noise (rate, 1.5)); });
}
} // namespace analysisplots
