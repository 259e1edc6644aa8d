#include "audio/pitch/PitchTemperament.h"

#include <cmath>

namespace QuorAudio
{

PitchTemperament::PitchTemperament (const juce::String& n, const juce::String& sn,
                                    const juce::Array<float>& values, int r)
    : name (n), shortName (sn), root (r)
{
    const int count = juce::jmin (values.size(), (int) offsets.size());
    for (int i = 0; i < count; ++i)
        offsets[(size_t) i] = values.getUnchecked (i);
}

std::unique_ptr<PitchTemperament> PitchTemperament::clone() const
{
    return std::make_unique<PitchTemperament> (*this);
}

float PitchTemperament::roundNote (float note) noexcept
{
    return std::nearbyint (note); // the default rounding mode sends halves to even
}

float PitchTemperament::getTemperedNote (float note, float keyRoot) const
{
    const float n = roundNote (note);
    float m = std::fmod (n - keyRoot, 12.0f);
    if (m < 0.0f)
        m += 12.0f;

    // A NaN or infinite note has no pitch class: keep index 0 rather than index garbage.
    int p = std::isfinite (m) ? (int) m : 0;
    if (p < 0 || p > 11)
        p = 0; // m may round up to exactly 12 for a tiny negative difference

    return n + offsets[(size_t) p];
}

void PitchTemperament::setOffset (int pitchClass, float offset) noexcept
{
    offsets[(unsigned int) pitchClass % 12u] = offset;
}

float PitchTemperament::getOffset (int pitchClass) const noexcept
{
    return offsets[(unsigned int) pitchClass % 12u];
}

} // namespace QuorAudio
