// The note staff in every clef, dark and light, with a short tune on it; the staff with the
// waveform along the notes; the large and the quantised pitch trace. The rings are filled
// with a fixed tune and the display is never started, so every scale shows the same picture.

#include "AnalysisPlotsShots.h"
#include "LiveTunerFeed.h"

#include "app/AppState.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include <cmath>
#include <vector>

namespace analysisplots
{
namespace
{
    struct TuneNote
    {
        float pitch;    ///< fractional MIDI note; 0 a rest
        int points;
    };

    /** A display with a live tuner that has heard the tune's last note, its rings holding the
        tune (a little vibrato, an attack and a decay on each note); the settings it changes
        are put back when it goes. */
    class StaffShot : public juce::Component
    {
    public:
        StaffShot (int clef, bool staff, bool light, int plotSize, bool waveform, const std::vector<TuneNote>& tune)
            : savedConfig (AppState::getInstance()->config)
        {
            auto& config = AppState::getInstance()->config;
            config.clef_mode = clef;
            config.damp_mode = 2;   // voice
            config.transposeoctave = 0;
            config.transpose_note = 0;

            hearLastNote (tune);
            if (staff)
                display.setStaffMode();
            display.setLightStaffColours (light);
            display.pitchPlotSize = plotSize;
            display.showWaveform = waveform;
            addAndMakeVisible (display);
            fillRings (tune);
        }

        ~StaffShot() override  { AppState::getInstance()->config = savedConfig; }

        void resized() override  { display.setBounds (getLocalBounds()); }

    private:
        void hearLastNote (const std::vector<TuneNote>& tune)
        {
            const float note = tune.back().pitch > 0.0f ? tune.back().pitch : 60.0f;
            const double rate = feed.getRate(), hz = 440.0 * std::pow (2.0, (note - 69.0) / 12.0);
            juce::AudioBuffer<float> tone (1, (int) rate / 2);
            for (int i = 0; i < tone.getNumSamples(); ++i)
            {
                const double phase = juce::MathConstants<double>::twoPi * hz * i / rate;
                tone.setSample (0, i, (float) (0.3 * std::sin (phase) + 0.12 * std::sin (2 * phase) + 0.05 * std::sin (3 * phase)));
            }
            feed.feed (tone);
        }

        void fillRings (const std::vector<TuneNote>& tune)
        {
            const int n = AudioLiveScrollingDisplay::ringSize;
            int j = 0;
            for (const auto& note : tune)
                for (int k = 0; k < note.points && j < n; ++k, ++j)
                {
                    const float vibrato = note.pitch > 0.0f ? 0.03f * std::sin ((float) j * 0.35f) : 0.0f;
                    const float envelope = note.pitch > 0.0f ? juce::jmin (1.0f, (float) k / 6.0f) * (1.0f - 0.5f * (float) k / (float) note.points) : 0.0f;
                    display.pitchRing[(size_t) j] = note.pitch > 0.0f ? note.pitch + vibrato : 0.0f;
                    display.waveRing[(size_t) j] = 0.6f * envelope * (0.8f + 0.2f * std::sin ((float) j * 1.7f));
                    display.timbreRing[(size_t) j] = note.pitch > 0.0f ? 1.0f + 0.2f * (float) (j % 17) : -1.0f;
                }
            for (; j < n; ++j)
                display.pitchRing[(size_t) j] = 0.0f;
            display.writeIndex = 0;
        }

        ZVConfig savedConfig;
        livetuner::LiveFeed feed;
        AudioLiveScrollingDisplay display;
    };

    std::vector<TuneNote> tuneForClef (int clef)
    {
        switch (clef)
        {
            case 0:  return { { 0, 60 }, { 48, 120 }, { 55, 120 }, { 61, 120 }, { 64.2f, 120 }, { 0, 40 }, { 67, 120 }, { 72.35f, 120 }, { 76, 204 } };
            case 2:  return { { 0, 60 }, { 43, 120 }, { 47, 120 }, { 50, 120 }, { 54, 120 }, { 0, 40 }, { 57.2f, 120 }, { 53, 120 }, { 50, 204 } };
            case 3:  return { { 0, 60 }, { 53, 120 }, { 57, 120 }, { 60, 120 }, { 63, 120 }, { 0, 40 }, { 64.2f, 120 }, { 67, 120 }, { 60, 204 } };
            case 4:  return { { 0, 60 }, { 50, 120 }, { 55, 120 }, { 57, 120 }, { 58, 120 }, { 0, 40 }, { 60.2f, 120 }, { 64, 120 }, { 62, 204 } };
            default: return { { 0, 60 }, { 64, 120 }, { 67, 120 }, { 71, 120 }, { 73, 120 }, { 0, 40 }, { 74.2f, 120 }, { 76.35f, 120 }, { 77, 204 } };
        }
    }

    const char* const clefNames[] = { "grand", "treble", "bass", "alto", "tenor" };
}

void addStaffShots (gallery::Family& family)
{
    for (int clef = 0; clef <= 4; ++clef)
        for (const bool light : { false, true })
            family.add (juce::String ("staff-") + clefNames[clef] + (light ? "-light" : "-dark"), 1000, 400, [clef, light]
            {
                return std::make_unique<StaffShot> (clef, true, light, 0, false, tuneForClef (clef));
            });

    family.add ("staff-treble-waveform", 1000, 400, []
    {
        return std::make_unique<StaffShot> (1, true, false, 0, true, tuneForClef (1));
    });

    family.add ("pitch-trace-large", 1000, 400, []
    {
        return std::make_unique<StaffShot> (1, false, false, 1, true, tuneForClef (1));
    });

    family.add ("pitch-trace-quantised", 1000, 400, []
    {
        return std::make_unique<StaffShot> (1, false, false, 2, true, tuneForClef (1));
    });
}
} // namespace analysisplots
