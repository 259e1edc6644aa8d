/*
 * Keeps a small table of vibrato depth and speed at chosen notes and expands it into 128 ready
 * factors for each, one per whole note number. Factors does the interpolation once, in its
 * constructor; factors() owns the single instance. The two public lookups only round the note,
 * clamp it and index an array.
 */
#include "audio/sound/synth/VibratoPitchTable.h"

#include <array>
#include <cmath>
#include <iterator>

namespace QuorAudio
{

namespace
{
    struct Entry { int note; float depth; float speed; };

    // Rows must stay in ascending note order without duplicates, because the search and the
    // division below depend on both.
    constexpr Entry entries[] = {
        { 31, 0.26f, 26 }, { 40, 0.26f, 26 }, { 41, 0.27f, 26 }, { 43, 0.27f, 27 }, { 45, 0.28f, 27 },
        { 47, 0.28f, 27 }, { 48, 0.29f, 28 }, { 52, 0.29f, 28 }, { 53, 0.28f, 29 }, { 55, 0.28f, 29 },
        { 57, 0.27f, 29 }, { 59, 0.27f, 30 }, { 60, 0.27f, 30 }, { 62, 0.26f, 30 }, { 64, 0.25f, 30 },
        { 65, 0.24f, 30 }, { 67, 0.23f, 31 }, { 69, 0.22f, 31 }, { 71, 0.21f, 31 }, { 72, 0.20f, 31 },
        { 74, 0.20f, 31 }, { 76, 0.19f, 32 }, { 77, 0.19f, 32 }, { 79, 0.18f, 33 }, { 81, 0.18f, 33 },
        { 83, 0.18f, 34 }, { 89, 0.18f, 34 }, { 91, 0.17f, 35 },
    };

    struct Factors
    {
        std::array<float, 128> depth {}, speed {};

        Factors()
        {
            // Equal to the row for note 60, so that note gets exactly 1; change them together.
            constexpr float depth60 = 0.27f, speed60 = 30.0f;
            const auto count = std::size (entries);

            for (int n = 0; n < 128; ++n)
            {
                float d = entries[0].depth, s = entries[0].speed;

                if (n >= entries[count - 1].note)
                {
                    d = entries[count - 1].depth;
                    s = entries[count - 1].speed;
                }
                else if (n > entries[0].note)
                {
                    size_t i = 1;
                    // Needs no bounds check: n lies strictly between the first and last notes
                    // here, so the search stops at the last row at the latest.
                    while (entries[i].note < n)
                        ++i;

                    const auto& a = entries[i - 1];
                    const auto& b = entries[i];
                    // For note 63, between 62 and 64, t is 0.5 and the depth 0.255, which gives a
                    // factor of about 0.944.
                    const float t = (float) (n - a.note) / (float) (b.note - a.note);
                    d = a.depth + t * (b.depth - a.depth);
                    s = a.speed + t * (b.speed - a.speed);
                }

                depth[(size_t) n] = d / depth60;
                speed[(size_t) n] = s / speed60;
            }
        }
    };

    const Factors& factors()
    {
        static const Factors table;
        return table;
    }

    size_t indexFor (double note) noexcept
    {
        // In the default rounding mode halves go to the even note: 60.5 reads 60, 61.5 reads 62.
        const auto n = std::nearbyint (note);
        return (size_t) (n < 0.0 ? 0.0 : (n > 127.0 ? 127.0 : n));
    }

    // Built at start-up so that the audio thread never runs the first-use initialisation.
    [[maybe_unused]] const Factors& builtAtStart = factors();
}

float VibratoPitchTable::depthFactor (double note) noexcept { return factors().depth[indexFor (note)]; }
float VibratoPitchTable::speedFactor (double note) noexcept { return factors().speed[indexFor (note)]; }

} // namespace QuorAudio
