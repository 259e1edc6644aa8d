#include "audio/sound/samples/QTIsaac.h"

#include <gtest/gtest.h>

#include <vector>

using QuorAudio::QTIsaac;

namespace
{
// The first results of Bob Jenkins' published test run (randvect.txt): all-zero seed and
// a, b, c, then the batch made after initialisation, printed from index 0 upward.
constexpr std::uint32_t publishedVector[] {
    0xf650e4c8, 0xe448e96d, 0x98db2fb4, 0xf5fad54f, 0x433f1afb, 0xedec154a, 0xd8370487, 0x46ca4f9a,
    0x5de3743e, 0x88381097, 0xf1d444eb, 0x823cedb6, 0x6a83e1e0, 0x4a5f6355, 0xc7442433, 0x25890e2e,
    0x7452e319, 0x57161df6, 0x38a824f3, 0x002ed713, 0x29f55449, 0x51c08d83, 0xd78cb99e, 0xa0cc74f3,
};
} // namespace

TEST (QTIsaac, MatchesThePublishedTestVector)
{
    QTIsaac<8, std::uint32_t> isaac;   // seed (0, 0, 0) with no seed array

    // next() hands out each batch from index 255 down, so the second batch's index j is
    // result 256 + (255 - j).
    std::vector<std::uint32_t> results (512);
    for (auto& r : results)
        r = isaac.next();

    for (std::size_t j = 0; j < std::size (publishedVector); ++j)
        EXPECT_EQ (results[256 + 255 - j], publishedVector[j]) << "index " << j;
}

TEST (QTIsaac, DiscardEqualsSteppingAndSeedWordsChangeTheStream)
{
    for (const std::uint64_t skip : { 0u, 1u, 255u, 256u, 257u, 511u, 512u, 1000u, 4097u })
    {
        QTIsaac<8, std::uint32_t> stepped (1234, 0x5a6f7276u, 0x656e7461u);
        QTIsaac<8, std::uint32_t> skipped (1234, 0x5a6f7276u, 0x656e7461u);

        for (std::uint64_t i = 0; i < skip; ++i)
            stepped.next();
        skipped.discard (skip);

        for (int i = 0; i < 600; ++i)
            ASSERT_EQ (stepped.next(), skipped.next()) << "skip " << skip << ", result " << i;
    }

    // a, b and c each enter the stream, and seeding again restarts it.
    QTIsaac<8, std::uint32_t> base (1, 2, 3), otherA (2, 2, 3), otherB (1, 3, 3), otherC (1, 2, 4);
    const auto first = base.next();
    EXPECT_NE (first, otherA.next());
    EXPECT_NE (first, otherB.next());
    EXPECT_NE (first, otherC.next());
    base.next();
    base.seed (1, 2, 3);
    EXPECT_EQ (base.next(), first);
}
