// One 16 ms step and paint of the celebration overlay while a note is held in tune: a burst on
// every third step (the tuner page's 50 ms readout), so the number of live particles is steady.
// "repainted" is the share of the overlay each step asks to redraw.

#include "widgets/ParticleSystem.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** An overlay of a tall page in the style the benchmark's argument names, on a clock the
        benchmark moves. */
    struct BurstRig
    {
        explicit BurstRig (int style)
        {
            particles.setSize (480, 800);
            particles.setStyle (style);
            centre = particles.getLocalBounds().getCentre().toFloat();
        }

        juce::Random random { 31 };
        juce::int64 now = 0;
        ParticleSystem particles { random, [this] { return now; } };
        juce::Point<float> centre;
    };

    void BM_ParticleBurst (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            BurstRig rig ((int) state.range (0));
            auto& particles = rig.particles;
            auto& now = rig.now;
            const auto centre = rig.centre;
            double repainted = 0.0;
            int steps = 0;

            // Three seconds of bursts first: the particles of the first ones have then died.
            const auto advance = [&] (int i)
            {
                now += ParticleSystem::tickMs;

                if (i % 3 == 0)
                    particles.startBurst (centre, 60.0f);

                particles.step();

                for (auto& r : particles.getLastRepaintedRegion())
                    repainted += (double) r.getWidth() * r.getHeight();
                ++steps;
            };

            for (int i = 0; i < 190; ++i)
                advance (i);

            zvbench::paintLoop (state, particles, [&] (ParticleSystem&, int i) { advance (i); });
            state.counters["particles"] = (double) particles.getNumParticles();
            // The share of the overlay (and so of the page beneath) redrawn per step.
            state.counters["repainted"] = repainted / steps / (particles.getWidth() * particles.getHeight());
        }
        releaseParticleImages();
    }
    // The bursts alone, without painting: what making each new particle's picture costs.
    void BM_ParticleBurstEmit (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            BurstRig rig ((int) state.range (0));
            auto& particles = rig.particles;
            auto& now = rig.now;
            const auto centre = rig.centre;

            for (auto _ : state)
            {
                now += 3 * ParticleSystem::tickMs;
                particles.startBurst (centre, 60.0f);

                for (int i = 0; i < 3; ++i)
                    particles.step();
            }

            state.counters["particles"] = (double) particles.getNumParticles();
        }
        releaseParticleImages();
    }
}

// Style 0 (smileys, two per burst), style 2 (eighth notes of random colours and sizes, two
// per burst) and style 4 (dots, stars and bars, four per burst).
BENCHMARK (BM_ParticleBurst)->Arg (0)->Arg (2)->Arg (4)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ParticleBurstEmit)->Arg (0)->Arg (2)->Arg (4)->Unit (benchmark::kMicrosecond);
