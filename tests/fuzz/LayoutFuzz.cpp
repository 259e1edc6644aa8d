// Stored window layouts (the "WindowLayout" elements of ".config.xml"): any element reads as a
// layout within the stored limits, and the layout written from it reads back to itself.
#include "FuzzSupport.h"

#include "app/SettingsFile.h"
#include "app/WindowLayoutState.h"

#include <cstdlib>

namespace
{
    // Counts this node and everything below it. The depth check comes before the recursion, so a
    // tree that is too deep aborts at the first node past the limit.
    int countNodes (const CustomWindowLayoutState& node, int depth)
    {
        if (depth > CustomWindowLayoutState::maxStoredDepth)
            std::abort();

        // Only a node that is not a leaf has a split to dereference.
        return node.isLeaf() ? 1 : 1 + countNodes (std::get<0> (*node.split), depth + 1)
                                     + countNodes (std::get<1> (*node.split), depth + 1);
    }

    void checkTree (const CustomWindowLayoutState& tree)
    {
        // A binary tree with n splits has n + 1 leaves, so 2n + 1 nodes in all: 3 splits give 4
        // leaves and 7 nodes.
        if (countNodes (tree, 0) > 2 * CustomWindowLayoutState::maxStoredNodes + 1)
            std::abort();
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto element = SettingsFile::read (zvfuzz::writeInput ("layout.xml", data, size));

    // Input that does not read as XML holds no layout to check.
    if (element == nullptr)
        return 0;

    WindowLayoutState state;
    WindowLayoutState::readFromXml (element.get(), state);

    if ((int) state.analysisWindows.size() > WindowLayoutState::maxStoredWindows
        || (int) state.customLayoutWindows.size() > WindowLayoutState::maxStoredWindows)
        std::abort();

    checkTree (state.customLayoutDetail);

    for (auto& w : state.customLayoutWindows)
        checkTree (w.layout);

    const std::unique_ptr<juce::XmlElement> written (WindowLayoutState::toXml (state, "p"));
    const auto file = zvfuzz::scratchFolder().getChildFile ("written.xml");

    if (! SettingsFile::write (*written, file))
        std::abort();

    const auto reread = SettingsFile::read (file);

    if (reread == nullptr)
        std::abort();

    WindowLayoutState back;
    WindowLayoutState::readFromXml (reread.get(), back);
    const std::unique_ptr<juce::XmlElement> writtenAgain (WindowLayoutState::toXml (back, "p"));

    // Compares the two written forms, not the input, since reading may bring an arbitrary element
    // within the limits first.
    if (! writtenAgain->isEquivalentTo (written.get(), false))
        std::abort();

    return 0;
}
