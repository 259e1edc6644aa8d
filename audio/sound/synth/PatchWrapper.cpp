#include "audio/sound/synth/PatchWrapper.h"

#include "audio/sound/synth/PatchConfig.h"

namespace QuorAudio
{

PatchWrapper::PatchWrapper() = default;

PatchWrapper::PatchWrapper (const PatchWrapper& other)
{
    *this = other;
}

PatchWrapper::~PatchWrapper()
{
    // Unlink the chain one layer at a time, so a long chain can't exhaust the stack.
    while (patch != nullptr)
    {
        auto next = std::move (patch->layer.patch);
        patch = std::move (next);
    }
}

PatchWrapper& PatchWrapper::operator= (const PatchWrapper& other)
{
    if (this == &other)
        return *this;

    if (other.patch == nullptr)
    {
        reset();
        return *this;
    }

    ensurePatch();
    *patch = *other.patch;
    return *this;
}

bool PatchWrapper::ensurePatch()
{
    if (patch == nullptr)
        patch = std::make_unique<PatchConfig> (std::string());

    return true;
}

void PatchWrapper::reset()
{
    PatchWrapper doomed;
    doomed.patch = std::move (patch);
}

} // namespace QuorAudio
