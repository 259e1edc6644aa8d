/*
 * Builds one of three kinds of block size sequence through a factory, which clamps its input so
 * that next() stays at 1 or more, and then steps through it by list index or generator state.
 */
#include "support/BlockSizes.h"

#include <algorithm>

namespace zvtest
{

BlockSizes BlockSizes::regular (int size)
{
    BlockSizes b;
    b.kind = Kind::regular;
    b.sizes = { std::max (1, size) };
    return b;
}

BlockSizes BlockSizes::cycle (std::vector<int> list)
{
    BlockSizes b;
    b.kind = Kind::cycle;
    for (auto& s : list)
        s = std::max (1, s);
    b.sizes = list.empty() ? std::vector<int> { 512 } : std::move (list);
    return b;
}

BlockSizes BlockSizes::random (std::uint32_t seed, int lo, int hi)
{
    BlockSizes b;
    b.kind = Kind::random;
    // Xorshift maps zero to zero, so with a zero state next() would return minSize for ever.
    b.state = seed == 0 ? 0x9e3779b9u : seed;
    b.minSize = std::max (1, lo);
    b.maxSize = std::max (b.minSize, hi);
    return b;
}

int BlockSizes::next()
{
    switch (kind)
    {
        case Kind::regular:
            return sizes.front();
        case Kind::cycle:
        {
            const int s = sizes[index];
            index = (index + 1) % sizes.size();
            return s;
        }
        case Kind::random:
        {
            // xorshift32: repeatable across platforms, unlike std::uniform_int_distribution.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const auto span = static_cast<std::uint32_t> (maxSize - minSize + 1);
            // With minSize 64 and maxSize 128 the span is 65, so a remainder of 0 to 64 gives 64
            // to 128, both ends included.
            return minSize + static_cast<int> (state % span);
        }
    }
    return 1;
}

int BlockSizes::maximum() const
{
    if (kind == Kind::random)
        return maxSize;
    return *std::max_element (sizes.begin(), sizes.end());
}

} // namespace zvtest
