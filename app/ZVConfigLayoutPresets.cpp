// ZVConfig: the window-layout and custom-view preset lists.

#include "app/ZVConfig.h"

#include <algorithm>

namespace
{
template <typename List>
void moveEntry (List& list, int from, int to)
{
    const int size = (int) list.size();

    if (! juce::isPositiveAndBelow (from, size) || ! juce::isPositiveAndBelow (to, size) || from == to)
        return;

    auto entry = list[(size_t) from];
    list.erase (list.begin() + from);
    list.insert (list.begin() + to, std::move (entry));
}
} // namespace

void moveWindowLayoutPreset (std::vector<WindowLayoutPreset>& presets, int from, int to)
{
    moveEntry (presets, from, to);
}

std::string ZVConfig::allowedWindowLayoutPresetName (const std::string& name) const
{
    if (name != currentLayoutName)
        return name;

    auto taken = [this] (const std::string& n)
    {
        return std::any_of (windowLayoutPresets.begin(), windowLayoutPresets.end(),
                            [&n] (const WindowLayoutPreset& p) { return p.name == n; });
    };

    std::string result;

    for (int count = 2; result.empty() || taken (result); ++count)
        result = name + " " + std::to_string (count);

    return result;
}

juce::String ZVConfig::storeLayoutPreset (const juce::String& name, const CustomWindowLayoutState& layout, bool makeUnique)
{
    auto find = [this] (const juce::String& n) -> LayoutPreset*
    {
        for (auto& p : customViewLayoutPresets)
            if (p.name == n)
                return &p;

        return nullptr;
    };

    auto result = name;

    if (makeUnique)
        for (int count = 2; find (result) != nullptr; ++count)
            result = name + " " + juce::String (count);

    if (auto* existing = find (result))
        existing->setLayout (layout);
    else
        customViewLayoutPresets.push_back ({ layout, result });

    return result;
}

void ZVConfig::moveLayoutPreset (bool windowLayouts, int from, int to)
{
    if (windowLayouts)
        moveWindowLayoutPreset (windowLayoutPresets, from, to);
    else
        moveEntry (customViewLayoutPresets, from, to);
}

std::vector<std::string> ZVConfig::getWindowLayoutPresetNames() const
{
    std::vector<std::string> names;

    for (const auto& p : windowLayoutPresets)
        names.push_back (p.name);

    return names;
}
