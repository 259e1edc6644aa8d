#pragma once

#include <cstdint>
#include <vector>

namespace zvtest
{

/** The sequence of block sizes an offline render hands to the code under test:
    one regular size, a fixed list cycled, or seeded random sizes in a range. */
class BlockSizes
{
public:
    static BlockSizes regular (int size);
    static BlockSizes cycle (std::vector<int> sizes);
    static BlockSizes random (std::uint32_t seed, int minSize = 1, int maxSize = 8192);

    /** The next block size (always at least 1). */
    int next();

    /** The largest size this sequence can return. */
    int maximum() const;

private:
    enum class Kind { regular, cycle, random };
    Kind kind = Kind::regular;
    std::vector<int> sizes { 512 };
    std::size_t index = 0;
    std::uint32_t state = 1;
    int minSize = 1, maxSize = 8192;
};

} // namespace zvtest
