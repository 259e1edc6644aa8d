#pragma once

#include <memory>

namespace QuorAudio
{

class PatchConfig;

/** Holds at most one PatchConfig: the next layer of a patch chain. The held patch owns its
    own layer, so deleting a wrapper deletes the rest of the chain. Copies are deep.
*/
class PatchWrapper
{
public:
    PatchWrapper();
    PatchWrapper (const PatchWrapper& other);
    virtual ~PatchWrapper();

    /** Deep copy: an empty source empties this wrapper; a full one is copied into this
        wrapper's patch (created when needed), layers included.
    */
    PatchWrapper& operator= (const PatchWrapper& other);

    /** Creates an empty patch (empty name) when none is held. Always true. */
    bool ensurePatch();

    /** Deletes the held patch and its chain. */
    void reset();

    PatchConfig* get() const noexcept { return patch.get(); }
    bool isEmpty() const noexcept { return patch == nullptr; }

private:
    std::unique_ptr<PatchConfig> patch;
};

} // namespace QuorAudio
