/*
 * Maps count-in word indexes to names and back through one fixed table, whose order defines the
 * indexes.
 */
#include "audio/metronome/engine/CountInWords.h"

#include <array>

namespace QuorAudio
{

namespace
{
    const std::array<const char*, numCountInWords> words {
        "breathe", "up", "down", "left", "right", "in", "out",
        "set", "rest", "ready", "go", "start", "stop"
    };
}

std::string countInWordName (int word)
{
    if (word < 0 || word >= numCountInWords)
        return {};
    return words[static_cast<size_t> (word)];
}

bool countInWordIndex (const std::string& name, int& word)
{
    for (int i = 0; i < numCountInWords; ++i)
    {
        if (name == words[static_cast<size_t> (i)])
        {
            word = i;
            return true;
        }
    }
    // word keeps its old value here, so callers must test the result before using it.
    return false;
}

} // namespace QuorAudio
