#pragma once

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace zvbench
{

/** Times one paint of a component with its children into a reused image, as a repaint of its
    window would draw it. Before each paint vary (view, i) is called with the iteration count,
    so that a view can change between two states and caches of an unchanged picture do not count.
*/
template <typename View, typename Vary>
void paintLoop (benchmark::State& state, View& view, Vary vary)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    int i = 0;

    for (auto _ : state)
    {
        vary (view, i++);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        view.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

} // namespace zvbench
