/*
 * Checks that the count-in word list maps an index to its name and back, matching exact case only
 * and giving an empty name out of range.
 */
#include "audio/metronome/engine/CountInWords.h"

#include <gtest/gtest.h>

using namespace QuorAudio;

TEST (CountInWords, NamesAndIndexesRoundTrip)
{
    EXPECT_EQ (countInWordName (0), "breathe");
    EXPECT_EQ (countInWordName (10), "go");
    EXPECT_EQ (countInWordName (12), "stop");
    EXPECT_EQ (countInWordName (13), "");
    EXPECT_EQ (countInWordName (-1), "");

    int word = -1;
    EXPECT_TRUE (countInWordIndex ("rest", word));
    EXPECT_EQ (word, 8);

    for (int i = 0; i < numCountInWords; ++i)
    {
        ASSERT_TRUE (countInWordIndex (countInWordName (i), word));
        EXPECT_EQ (word, i);
    }

    // A failed lookup must leave the caller's variable alone, so 3 has to survive both misses.
    word = 3;
    EXPECT_FALSE (countInWordIndex ("Rest", word));
    EXPECT_FALSE (countInWordIndex ("", word));
    EXPECT_EQ (word, 3);
}
