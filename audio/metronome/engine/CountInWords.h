#pragma once

#include <string>

namespace QuorAudio
{

/** Number of count-in words the counting voice can speak. */
constexpr int numCountInWords = 13;

/** The count-in word with this index ("breathe", "up", ... "stop"); empty for any other index.
    It is also the name of the word's sample in the words sample set. */
std::string countInWordName (int word);

/** The index of a count-in word; false for a name that is none of the words. */
bool countInWordIndex (const std::string& name, int& word);

} // namespace QuorAudio
