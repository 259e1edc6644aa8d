/*
 * Synthesizes sung phrases and shows the scrolling display after it has heard them through a live
 * tuner. A list of notes becomes one mono buffer, which the shot's component feeds to tuner and
 * display while it is being constructed; from then on the display is inactive and is only painted.
 * Signal and component are made inside the lambda handed to the family, so adding the shots
 * synthesizes nothing.
 */
#include "AnalysisPlotsShots.h"

#include "LiveTunerFeed.h"

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include <cmath>

namespace analysisplots
{
namespace
{
constexpr double rate = 48000.0;

struct SungNote
{
    double hz, level, seconds;   // hz 0: a rest
};

/** A sung phrase: each note with a gentle vibrato and swell, three partials, rests between. */
juce::AudioBuffer<float> singPhrase (std::initializer_list<SungNote> notes)
{
    int total = 0;
    // Each length is cut to whole samples separately, just as in the loop below, so the write
    // index ends exactly at the total.
    for (const auto& n : notes)
        total += (int) (n.seconds * rate);

    juce::AudioBuffer<float> b (1, total);
    double phase = 0.0;
    int i = 0;

    for (const auto& n : notes)
    {
        const int length = (int) (n.seconds * rate);
        for (int k = 0; k < length; ++k, ++i)
        {
            const double t = k / rate;
            const double vibrato = std::pow (2.0, 0.15 / 12.0 * std::sin (juce::MathConstants<double>::twoPi * 5.5 * t));
            // Ramps of 80 ms at both ends; t stays below the note's length, so the fade never
            // turns negative. A note under 0.16 s would not reach its full level.
            const double swell = n.level * std::min (1.0, t / 0.08) * std::min (1.0, (n.seconds - t) / 0.08);
            const double v = std::sin (phase) + 0.45 * std::sin (2.0 * phase) + 0.2 * std::sin (3.0 * phase);
            b.setSample (0, i, (float) (swell * v / 1.5));
            // The phase carries over between notes, so a pitch change makes no jump. Wrapping at a
            // full turn is inaudible because the partials are whole multiples.
            phase = std::fmod (phase + juce::MathConstants<double>::twoPi * n.hz * vibrato / rate, juce::MathConstants<double>::twoPi);
        }
    }

    return b;
}

/** The display of one shot with the live tuner it reads, fed once: the picture stays. */
class FedScrollingDisplay : public juce::Component
{
public:
    struct Setup
    {
        float timeSpan = 10.0f;
        bool timbreColours = true, frozen = false, expanded = false;
    };

    FedScrollingDisplay (const Setup& setup, const juce::AudioBuffer<float>& signal)
    {
        addAndMakeVisible (display);
        display.timbreColours = setup.timbreColours;
        display.setTimeSpan (setup.timeSpan);
        display.setExpanded (setup.expanded);
        display.setActive (true);
        feed.feed (signal, { &display });
        display.resolvePendingPoints();

        // No repaints: the picture is painted once per scale.
        display.setActive (false);
        // Frozen only now, so that the whole signal reached an unfrozen display.
        display.setFrozen (setup.frozen);
    }

    void resized() override  { display.setBounds (getLocalBounds()); }

private:
    // Declared before the display, so it is destroyed after it.
    livetuner::LiveFeed feed { rate };
    AudioLiveScrollingDisplay display;
};

juce::AudioBuffer<float> phraseWithARest()
{
    // 7.1 s in all, which fits the default span of 10 s.
    return singPhrase ({ { 0.0, 0.0, 0.4 }, { 392.0, 0.25, 1.1 }, { 440.0, 0.3, 0.9 }, { 493.9, 0.35, 1.2 },
                         { 0.0, 0.0, 0.9 }, { 523.3, 0.3, 1.3 }, { 440.0, 0.2, 1.0 }, { 0.0, 0.0, 0.3 } });
}

struct ScrollingShot
{
    const char* name;
    int width, height;
    FedScrollingDisplay::Setup setup;
    bool shortTone;   // a steady tone instead of the phrase (the sum mode's short span)
};
} // namespace

void addScrollingDisplayShots (gallery::Family& family)
{
    family.add ("scrolling-before-the-engine", 500, 200, [] { return std::make_unique<AudioLiveScrollingDisplay>(); });

    const ScrollingShot shots[] {
        { "scrolling-live",       1000, 400, {},                                     false },
        { "scrolling-frozen",     1000, 400, { .frozen = true },                     false },
        { "scrolling-compact",    600,  120, {},                                     false },
        { "scrolling-sum-mode",   1000, 400, { .timeSpan = 0.1f },                   true },
        { "scrolling-timbre-off", 1000, 400, { .timbreColours = false },             false },
        { "scrolling-expanded",   1000, 400, { .expanded = true },                   false },
    };

    for (const auto& shot : shots)
        family.add (shot.name, shot.width, shot.height, [shot]
        {
            auto signal = shot.shortTone ? singPhrase ({ { 220.0, 0.4, 1.2 } }) : phraseWithARest();
            // The fade would start at 1.12 s, so one second ends at full level; true keeps the
            // samples already there.
            if (shot.shortTone)
                signal.setSize (1, (int) rate, true);   // cut before the tone fades

            return std::make_unique<FedScrollingDisplay> (shot.setup, signal);
        });
}
} // namespace analysisplots
