#pragma once

#include "app/ZVConfig.h"

#include <variant>

/** The table of the configuration's keyed settings, in the order ".config.xml" writes them.

    Each key names its member, how it is read back and whether the factory reset restores it.
    The configuration's writer, reader and reset walk this one table.
*/
struct ZVConfigKeys
{
    enum class Read
    {
        normal,        ///< read with the member's encoding
        writtenOnly,   ///< written, never read back
        intFlag        ///< a bool written 0 or 1 and read as an integer (non-zero is true)
    };

    using Member = std::variant<bool ZVConfig::*, int ZVConfig::*, float ZVConfig::*, double ZVConfig::*,
                                std::uint64_t ZVConfig::*, std::string ZVConfig::*,
                                std::array<int, 4> ZVConfig::*, std::array<float, 3> ZVConfig::*>;

    struct Key
    {
        juce::String name;
        Member member;
        Read read = Read::normal;
        bool reset = true;
        int index = 0;            ///< element of an array member
    };

    /** Every key, in write order. */
    static const std::vector<Key>& all();
};
