#include "resources/EmbeddedResources.h"

#include <cstring>

namespace EmbeddedResources
{
unsigned int hashResourceName (const char* name)
{
    unsigned int hash = 0;

    if (name != nullptr)
        for (auto* p = name; *p != 0; ++p)
            hash = 31u * hash + (unsigned int) (int) static_cast<signed char> (*p);

    return hash;
}

const char* getNamedResource (const char* name, int& size)
{
    size = 0;

    if (name == nullptr || *name == 0)
        return nullptr;

    // The generated lookup decides by hash alone; accept its answer only for a listed name.
    for (int i = 0; i < EmbeddedResourcesData::namedResourceListSize; ++i)
        if (std::strcmp (EmbeddedResourcesData::namedResourceList[i], name) == 0)
            return EmbeddedResourcesData::getNamedResource (name, size);

    return nullptr;
}
} // namespace EmbeddedResources
