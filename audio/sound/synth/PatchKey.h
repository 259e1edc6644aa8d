#pragma once

#include <string>
#include <tuple>

namespace QuorAudio
{

/** A patch's entry in the library's ordered sets: its id and a name.

    Keys with names are ordered by name (byte-wise) and equal when their names are; keys
    without a name are ordered by id and come before every named key. This is a strict
    weak order over any mix of keys, as ordered sets need.
*/
struct PatchKey
{
    int id = -1;
    std::string name;

    bool operator< (const PatchKey& other) const noexcept
    {
        const bool unnamed = name.empty(), otherUnnamed = other.name.empty();

        if (unnamed != otherUnnamed)
            return unnamed;

        return unnamed ? id < other.id : name < other.name;
    }
};

} // namespace QuorAudio
