// The analysis page as a musician sees it while singing: in three sizes with and without the
// header controls, each plot with a note in tune and a sharp one, each tuner style, and the
// states the page's own controls open (AnalysisPage*Shots.cpp).
//
// Every page is fed the same sung phrase through a live tuner, ticked every 50 ms of audio as
// its timer would be; the page is never on the screen, so no timer runs and each paint shows
// the same fed state.

#include "AnalysisPageShots.h"
#include "LiveTunerFeed.h"
#include "SungNotes.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/PitchStatsHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace analysispageshots
{
namespace
{
constexpr double rate = 48000.0;
constexpr int tickFrames = 2400;   // 50 ms, the page timer's period

TemperamentStore& galleryTemperaments()
{
    static TemperamentStore store;
    return store;
}

/** Three short notes with breaths between, then the held note, which is still sounding at
    the end (it only swells in, so the last tick hears it). */
juce::AudioBuffer<float> phrase (double heldNote)
{
    const auto lead = sungnotes::sing ({ 67.0, 72.0, 64.0 }, rate, 0.7, 0.3);
    const int held = (int) (2.2 * rate), edge = (int) (0.02 * rate);
    juce::AudioBuffer<float> b (1, lead.getNumSamples() + held);
    b.clear();
    b.copyFrom (0, 0, lead, 0, 0, lead.getNumSamples());

    const double w = juce::MathConstants<double>::twoPi * sungnotes::frequencyOf (heldNote) / rate;
    auto* data = b.getWritePointer (0, lead.getNumSamples());

    for (int i = 0; i < held; ++i)
    {
        double v = 0.0;
        for (int h = 1; h <= 4; ++h)
            v += std::sin (w * h * i) / (double) (h * h);
        data[i] = (float) (0.3 * std::min (1.0, (double) i / edge) * v);
    }

    return b;
}

/** The statistics store's part: the tuner counts its tuning groups only while they are taken. */
struct GroupSink final : QuorAudio::PitchStatsHandler
{
    void handlePitchStats (QuorAudio::TuneGroupRecord&) override {}
};

/** The page with the live tuner it reads and the settings it was made under. Members go in
    reverse: the page first, then its tuner, then the settings are put back. */
class PageShot final : public juce::Component
{
public:
    explicit PageShot (const PageSetup& setup)
        : savedConfig (state().config), savedStore (state().temperamentStore),
          savedNaming (QuorAudio::getCurrentNamingSystem())
    {
        auto& config = state().config;
        config = ZVConfig();
        config.show_active_plot = setup.plot;
        config.analysis_page_tuner_style = setup.tunerStyle;
        config.notation_type = setup.namingSystem;
        // The burst of smileys is an animation with random particles: no still picture.
        config.show_smile_surprise = false;

        if (setup.configure)
            setup.configure (config);

        QuorAudio::setCurrentNamingSystem (config.notation_type);
        state().temperamentStore = &galleryTemperaments();

        feed = std::make_unique<livetuner::LiveFeed> (rate);
        setUpTuner (feed->getTuner(), config);

        page = std::make_unique<AnalysisPage> (ViewContext::program(), false, setup.header);
        addAndMakeVisible (*page);
        setSize (setup.width, setup.height);

        play (phrase (setup.heldNote), setup.tunerStyle);

        if (setup.afterFeed)
            setup.afterFeed (*page);
    }

    ~PageShot() override
    {
        // The call-outs a shot opened belong to the modal manager, which deletes them on a
        // message once they have left the modal state.
        for (int i = 0; i < 400 && closeCallOuts(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        page = nullptr;
        feed = nullptr;
        state().config = savedConfig;
        state().temperamentStore = savedStore;
        QuorAudio::setCurrentNamingSystem (savedNaming);
    }

    void resized() override  { page->setBounds (getLocalBounds()); }

private:
    static AppState& state()  { return *AppState::getInstance(); }

    /** Asks every open call-out (on the page, or on the shot as the top of the chooser's
        hierarchy) to close; true while there was one. */
    bool closeCallOuts()
    {
        bool open = false;

        for (auto* parent : { static_cast<juce::Component*> (this), static_cast<juce::Component*> (page.get()) })
            for (auto* child : parent->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                {
                    box->exitModalState (0);
                    open = true;
                }

        return open;
    }

    /** As the engine controller sets up the live tuner for the configuration. */
    void setUpTuner (QuorAudio::AudioTuner& tuner, const ZVConfig& config)
    {
        const auto mode = config.getTunerModeSettings();
        tuner.instrumentMode = mode.instrumentMode;
        tuner.activeSmoother = mode.modeCode;
        tuner.inTuneLimit = mode.inTuneLimit;
        tuner.outOfTuneLimit = mode.outOfTuneLimit;
        tuner.referenceFrequency = config.reference_freq;
        tuner.statsHandler = &groups;
    }

    /** The phrase through the tuner and the shown scrolling display, with the page's read-outs
        and trainer taking their tick every 50 ms of audio. */
    void play (const juce::AudioBuffer<float>& signal, int tunerStyle)
    {
        std::vector<AudioLiveScrollingDisplay*> displays;
        for (auto* d : { &page->getWaveformScroller(), &page->getStaffScroller() })
            if (d->isVisible())
                displays.push_back (d);

        for (auto* d : displays)
            d->setActive (true);

        for (int first = 0; first < signal.getNumSamples(); first += tickFrames)
        {
            const int n = std::min (tickFrames, signal.getNumSamples() - first);
            float* channel[] = { const_cast<float*> (signal.getReadPointer (0, first)) };
            const juce::AudioBuffer<float> tick (channel, 1, n);

            if (displays.empty())
                feed->feed (tick, {}, 480);
            else if (displays.size() == 1)
                feed->feed (tick, { displays[0] }, 480);
            else
                feed->feed (tick, { displays[0], displays[1] }, 480);

            if (tunerStyle == 1)
                page->updateTargetReadouts();
            else if (tunerStyle == 2)
                page->updateBarReadouts();

            if (page->getIntervalTrainerView().isVisible())
                page->getIntervalTrainerView().pollNoteEvents();
        }

        // No repaints: the picture is painted once per scale.
        for (auto* d : displays)
        {
            d->resolvePendingPoints();
            d->setActive (false);
        }
    }

    const ZVConfig savedConfig;
    TemperamentStore* const savedStore;
    const int savedNaming;
    GroupSink groups;
    std::unique_ptr<livetuner::LiveFeed> feed;
    std::unique_ptr<AnalysisPage> page;
};
} // namespace

std::unique_ptr<juce::Component> makePage (PageSetup setup)
{
    return std::make_unique<PageShot> (setup);
}

juce::String sizeName (int width, int height)
{
    return juce::String (width) + "x" + juce::String (height);
}
} // namespace analysispageshots

ZV_GALLERY_FAMILY (analysispage)
{
    using namespace analysispageshots;

    // The sizes of a phone held upright, a laptop window and a large screen, as the tab and
    // the detached window show the page (header) and as a split-layout pane does.
    const std::pair<int, int> sizes[] { { 460, 860 }, { 1000, 760 }, { 1600, 1000 } };

    for (const auto& [w, h] : sizes)
        for (bool header : { true, false })
        {
            const auto name = sizeName (w, h) + (header ? "-header" : "-pane");
            family.add (name, w, h, [w = w, h = h, header] { return makePage ({ .width = w, .height = h, .header = header }); });
        }

    // The tuner beside the plot: none, the target with its face, the bar; with the sharp note,
    // so that the target and the bar are off centre.
    const char* const styleNames[] { "none", "target", "bar" };

    for (int style = 0; style < 3; ++style)
        for (const auto& [w, h] : { sizes[0], sizes[1] })
            family.add (juce::String ("style-") + styleNames[style] + "-" + sizeName (w, h), w, h, [style, w = w, h = h]
            {
                return makePage ({ .width = w, .height = h, .tunerStyle = style, .heldNote = sharpE4 });
            });

    addPlotShots (family);
    addStateShots (family);
}
