#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace QuorAudio
{

/** A list of spoken-count codes of fixed capacity (one code per counted beat), so that the
    audio thread can copy a preset's codes without allocating. Codes past the capacity are
    dropped; a count-in that long falls back to the default code for its later beats.
*/
class MetronomeVoiceCodes
{
public:
    static constexpr int capacity = 512;

    MetronomeVoiceCodes() = default;
    MetronomeVoiceCodes (const std::vector<int>& source) noexcept { assign (source); }

    void assign (const std::vector<int>& source) noexcept
    {
        count = static_cast<int> (std::min (source.size(), static_cast<size_t> (capacity)));
        std::copy (source.begin(), source.begin() + count, codes.begin());
    }

    void clear() noexcept                { count = 0; }
    int size() const noexcept            { return count; }
    int operator[] (int i) const noexcept { return codes[static_cast<size_t> (i)]; }

    std::vector<int> toVector() const    { return { codes.begin(), codes.begin() + count }; }

private:
    std::array<int, capacity> codes {};
    int count = 0;
};

} // namespace QuorAudio
