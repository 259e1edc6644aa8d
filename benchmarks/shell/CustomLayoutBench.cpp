// One drag step of a custom layout's bar (lay the node's subtree out, check the pane sizes,
// maybe undo) and one resize of the whole view, on a four-pane layout and on the deepest tree
// a stored layout can give.

#include "shell/CustomLayoutDragBar.h"
#include "shell/CustomLayoutPaneTree.h"
#include "shell/CustomLayoutView.h"

#include <benchmark/benchmark.h>

namespace
{
using State = CustomWindowLayoutState;

State treeOfDepth (int depth)
{
    // Empty panes: the cost measured is the tree's, not the hosted pages'.
    auto node = State (0);
    for (int i = 0; i < depth; ++i)
        node = State::makeSplit (node, State (0), i % 2 == 0, 0.5f);
    return node;
}

void BM_DragStep (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    {
        CustomLayoutView view;
        view.setSize (1600, 1000);
        view.setLayoutState (treeOfDepth ((int) state.range (0)));
        auto& bar = *view.getRoot().dragBar;
        int i = 0;

        for (auto _ : state)
        {
            bar.dragBy ((i++ & 1) != 0 ? 3 : -3);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK (BM_DragStep)->Arg (2)->Arg (CustomWindowLayoutState::maxStoredDepth);

void BM_ViewResize (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    {
        CustomLayoutView view;
        view.setSize (1600, 1000);
        view.setLayoutState (treeOfDepth ((int) state.range (0)));
        int i = 0;

        for (auto _ : state)
        {
            view.setSize (1600 - (i++ & 1), 1000);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK (BM_ViewResize)->Arg (2)->Arg (CustomWindowLayoutState::maxStoredDepth);
} // namespace
