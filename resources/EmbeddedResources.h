#pragma once

// The pictures, fonts and translation tables compiled into the program. Each resource is a
// pair of constants, EmbeddedResources::<identifier> (its bytes) and <identifier>Size; the
// identifier is the file name with the dot as an underscore (DejaVuSans.ttf -> DejaVuSans_ttf).
#include "EmbeddedResourcesData.h"

namespace EmbeddedResources
{
    using namespace EmbeddedResourcesData;

    /** The bytes of the resource with that identifier, setting size to its length.
        A name that is not in the table (or null, or empty) gives null and size 0. The name
        must match exactly: a different name that happens to share a resource's hash is refused.
    */
    const char* getNamedResource (const char* name, int& size);

    /** The lookup hash of a resource name: hash * 31 + each byte read as a signed char,
        modulo 2^32. */
    unsigned int hashResourceName (const char* name);
}
