#pragma once

// Measures what a page asks to repaint on each readout tick of a held note: it stands in for
// the page's cached picture, which every repaint of the page or of a child passes through on
// its way to the window. Shared by the tuner and analysis pages' steady-note tests.

#include <juce_gui_basics/juce_gui_basics.h>

namespace pagetest
{

class SteadyRepaintMeter
{
public:
    /** Measures the page from now until the meter goes; view is the tuner view's area in page
        coordinates, steadyFrom the first frame of the steady part. */
    SteadyRepaintMeter (juce::Component& pageToMeasure, juce::Rectangle<int> viewArea, int steadyFromFrame)
        : page (pageToMeasure), view (viewArea), steadyFrom (steadyFromFrame),
          probe (new Probe (page.getLocalBounds()))
    {
        page.setCachedComponentImage (probe);
    }

    ~SteadyRepaintMeter()  { page.setCachedComponentImage (nullptr); }

    /** Call after each tick, with its first frame: takes the areas asked since the last tick
        (lastAsked) and returns whether the tick counts as steady, which it then measures. */
    bool tick (int frame)
    {
        lastAsked = probe->asked;
        probe->asked.clear();

        if (frame < steadyFrom)
            return false;

        ++steadyTicks;
        for (auto r : lastAsked)
        {
            r = r.getIntersection (view);
            mostOfTheView = juce::jmax (mostOfTheView, (juce::int64) r.getWidth() * r.getHeight());
        }

        return true;
    }

    juce::int64 viewPixels() const noexcept  { return (juce::int64) view.getWidth() * view.getHeight(); }

    juce::RectangleList<int> lastAsked;   ///< page coordinates
    int steadyTicks = 0;
    juce::int64 mostOfTheView = 0;        ///< the largest single repaint of the view on a steady tick, in pixels

private:
    struct Probe final : juce::CachedComponentImage
    {
        explicit Probe (juce::Rectangle<int> bounds) : pageBounds (bounds) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override  { return invalidate (pageBounds); }
        bool invalidate (const juce::Rectangle<int>& area) override  { asked.add (area.getIntersection (pageBounds)); return true; }
        void releaseResources() override {}

        const juce::Rectangle<int> pageBounds;
        juce::RectangleList<int> asked;
    };

    juce::Component& page;
    const juce::Rectangle<int> view;
    const int steadyFrom;
    Probe* probe;   // owned by the page while the meter lives

    JUCE_DECLARE_NON_COPYABLE (SteadyRepaintMeter)
};

} // namespace pagetest
