#pragma once

#include "audio/pitch/PitchTemperament.h"

#include <memory>

namespace QuorAudio
{

/** An immutable picture of a TemperamentStore's selection: a private copy of the current
    temperament (or none), the index and list it came from, and the store's default root.

    The store publishes a new snapshot whenever the selection, the user list or the default
    root changes, so the tuners' worker threads and the audio thread can read a consistent
    selection without a lock while the message thread edits or deletes temperaments.
    A snapshot never changes after construction, and reading it never allocates.
*/
class TemperamentSnapshot
{
public:
    /** Takes ownership of the copy of the current temperament; null means none is current. */
    TemperamentSnapshot (std::unique_ptr<const PitchTemperament> currentCopy,
                         int currentIndex, bool userSelected, float defaultRoot) noexcept;

    /** The current temperament, or nullptr when none is current. */
    const PitchTemperament* getTemperament() const noexcept  { return temperament.get(); }

    /** True when a temperament is current. */
    bool hasTemperament() const noexcept                     { return temperament != nullptr; }

    /** The store's current index at publication (-1: none). */
    int getCurrentIndex() const noexcept                     { return currentIndex; }

    /** True when the index referred to the user list. */
    bool isUserSelected() const noexcept                     { return userSelected; }

    /** The root used in place of a negative one. */
    float getDefaultRoot() const noexcept                    { return defaultRoot; }

    /** The note through the current temperament, as TemperamentStore::getTemperedNote():
        unchanged when none is current; a negative root is replaced by the default root. */
    float getTemperedNote (float note, float root) const noexcept;

private:
    std::unique_ptr<const PitchTemperament> temperament;
    int currentIndex = -1;
    bool userSelected = false;
    float defaultRoot = 0.0f;
};

} // namespace QuorAudio
