// The energy of each harmonic over the current note, for the harmonics plot's statistics.

#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

// Called by beginNote, so the figures cover one note; publishing here stops readers seeing the
// previous note's values.
void AudioTuner::resetHarmonicEnergy() noexcept
{
    for (size_t i = 0; i < (size_t) maxHarmonics; ++i)
    {
        harmonicEnergyStats[i].clear();
        // The first energy below this replaces it; until then a reader gets a lowest value above
        // the highest.
        harmonicEnergyLow[i] = 1.0e9f;
        harmonicEnergyHigh[i] = 0.0f;
        publishHarmonicEnergy (i);
    }
}

void AudioTuner::updateHarmonicEnergy() noexcept
{
    // A harmonic's energy in a frame is the power of the highest bin next to its frequency,
    // as the list found it.
    const int half = frameSize.get() / 2;
    const auto binHz = analysisRate / frameSize.get();
    const float* p = powerSpectrum.get();
    // With half under 3 the clamp below would have its upper limit under its lower one; the
    // negated test also rejects a NaN bin width.
    if (half < 3 || ! (binHz > 0.0))
        return;

    for (int i = 0; i < harmonicsListed; ++i)
    {
        const auto& h = harmonics[(size_t) i];
        if (h.number < 1 || h.number > maxHarmonics)
            continue;

        // The limits keep both neighbours inside the spectrum. With 10 Hz bins, 446 Hz rounds to
        // bin 45, and bins 44 to 46 are compared.
        const int b = std::clamp ((int) std::lround (h.frequency / binHz), 1, half - 2);
        const float e = std::max ({ p[b - 1], p[b], p[b + 1] });
        // Slots follow the harmonic number, not the list position, because listHarmonics leaves
        // out weak ones: harmonics 1 and 3 use slots 0 and 2.
        const auto k = (size_t) (h.number - 1);
        harmonicEnergyStats[k].add ((double) e, 1.0);
        harmonicEnergyLow[k] = std::min (harmonicEnergyLow[k], e);
        harmonicEnergyHigh[k] = std::max (harmonicEnergyHigh[k], e);
        publishHarmonicEnergy (k);
    }
}

void AudioTuner::publishHarmonicEnergy (size_t index) noexcept
{
    publishedEnergyMean[index].store ((float) harmonicEnergyStats[index].mean, std::memory_order_relaxed);
    publishedEnergyLow[index].store (harmonicEnergyLow[index], std::memory_order_relaxed);
    publishedEnergyHigh[index].store (harmonicEnergyHigh[index], std::memory_order_relaxed);
}

bool AudioTuner::getHarmonicEnergy (int harmonic, float& mean, float& lowest, float& highest) const noexcept
{
    // An invalid number leaves the three outputs untouched.
    if (harmonic < 1 || harmonic > maxHarmonics)
        return false;

    const auto k = (size_t) (harmonic - 1);
    mean = publishedEnergyMean[k].load (std::memory_order_relaxed);
    lowest = publishedEnergyLow[k].load (std::memory_order_relaxed);
    highest = publishedEnergyHigh[k].load (std::memory_order_relaxed);
    return true;
}

} // namespace QuorAudio
