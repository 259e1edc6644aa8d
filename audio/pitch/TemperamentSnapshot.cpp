/*
 * Lets readers temper notes with a privately owned copy of the selection, along with the index and
 * default root that were current with it.
 */
#include "audio/pitch/TemperamentSnapshot.h"

namespace QuorAudio
{

TemperamentSnapshot::TemperamentSnapshot (std::unique_ptr<const PitchTemperament> currentCopy,
                                          int index, bool user, float root) noexcept
    : temperament (std::move (currentCopy)), currentIndex (index), userSelected (user), defaultRoot (root)
{
}

float TemperamentSnapshot::getTemperedNote (float note, float root) const noexcept
{
    if (temperament == nullptr)
        return note;

    // With a default root of 9, root -1 is passed on as 9.
    return temperament->getTemperedNote (note, root < 0.0f ? defaultRoot : root);
}

} // namespace QuorAudio
