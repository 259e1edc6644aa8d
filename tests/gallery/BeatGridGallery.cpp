// Beat toggle grids: rows for several meters and the pad states.

#include "Gallery.h"

#include "widgets/BeatToggleGrid.h"

namespace
{
    // Builds beat grids in fixed states and registers each one as a picture. makeGrid serves the
    // shots that start with every pad on and the first pad accented, while "states" and
    // "pad-components" set up their own grids pad by pad. In all of them the grouping is set
    // before the number of pads, and the pads are refreshed or laid out once their settings are in
    // place. The factories run later than the registration block, so they carry their values with
    // them.
    std::unique_ptr<BeatToggleGrid> makeGrid (int meterCode, int beats)
    {
        auto grid = std::make_unique<BeatToggleGrid>();
        grid->setGroupingForMeter (meterCode, beats);
        grid->setNumberOfPads (beats);

        for (int i = 0; i < beats; ++i)
            grid->setPadOn (true, i);

        grid->setPadAccent (true, 0);
        grid->refreshAllPads();
        return grid;
    }
}

ZV_GALLERY_FAMILY (beatgrid)
{
    struct Meter { const char* name; int code, beats, w, h; };
    const Meter meters[] {
        { "meter-4-4", 4, 4, 360, 90 },
        { "meter-403-7-beats", 403, 7, 300, 200 },
        { "meter-407-9-beats", 407, 9, 300, 240 },
        { "meter-450-10-beats", 450, 10, 320, 200 },
        { "meter-250-8-beats-rows-of-3", 250, 8, 300, 150 },
        { "meter-default-13-beats", 0, 13, 420, 150 },
        { "meter-default-17-beats", 0, 17, 420, 200 },
    };

    // m is captured by value because the factories run after this block has returned, when the
    // local table no longer exists.
    for (const auto& m : meters)
        family.add (m.name, m.w, m.h, [m] { return makeGrid (m.code, m.beats); });

    family.add ("states", 420, 90, []
    {
        auto grid = std::make_unique<BeatToggleGrid>();
        grid->setGroupingForMeter (6, 6);
        grid->setNumberOfPads (6);
        // Pad indexes start at 0, so the accent falls on the first of the six pads.
        grid->setPadAccent (true, 0);             // accented
        grid->setPadOn (true, 1);                 // on
        grid->setPadOn (true, 2);                 // on, playing
        grid->setPadHighlight (true, 2, false);
        grid->setPadOn (true, 3);                 // playing, alternate highlight
        grid->setPadHighlight (true, 3, true);
        grid->setPadEnabled (false, 5);           // off and dimmed
        grid->setPadLabel ("Ride", 4);            // a long label gets the smaller font
        grid->refreshAllPads();
        return grid;
    });

    family.add ("alternate-accent", 240, 90, []
    {
        auto grid = makeGrid (3, 3);
        grid->setAlternateAccent (true);
        grid->refreshAllPads();
        return grid;
    });

    family.add ("pad-components", 360, 110, []
    {
        // Owns the sliders as well as the grid: padComponents is handed plain pointers while the
        // OwnedArray keeps ownership.
        struct WithComponents : juce::Component
        {
            WithComponents()
            {
                for (int i = 0; i < 4; ++i)
                {
                    auto* slider = sliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
                    slider->setRange (0.0, 1.0);
                    // The four sliders get 0.25, 0.5, 0.75 and 1.0, so each pad shows a different
                    // level.
                    slider->setValue (0.25 * (i + 1));
                    grid.padComponents.add (slider);
                }

                grid.setGroupingForMeter (4, 4);
                grid.setPadComponentsVisible (true);
                grid.setNumberOfPads (4);
                grid.setPadOn (true, 1);
                grid.refreshAllPads();
                addAndMakeVisible (grid);
            }

            // Drops the pads while the sliders still exist. The members go after this body, in
            // reverse order of declaration: the grid first, then the sliders.
            ~WithComponents() override  { grid.setNumberOfPads (0); }
            void resized() override     { grid.setBounds (getLocalBounds()); }

            juce::OwnedArray<juce::Slider> sliders;
            BeatToggleGrid grid;
        };

        return std::make_unique<WithComponents>();
    });

    family.add ("embedded-font-labels", 360, 90, []
    {
        auto grid = makeGrid (4, 4);
        grid->setUseEmbeddedFont (true);
        const char* labels[] { "一", "二", "三", "四" };

        // The labels are UTF-8 bytes, and juce::String takes a plain char pointer as ASCII, so
        // they must go through CharPointer_UTF8.
        for (int i = 0; i < 4; ++i)
            grid->setPadLabel (juce::String (juce::CharPointer_UTF8 (labels[i])), i);

        // makeGrid had already refreshed the pads before the font and labels changed, so they are
        // laid out once more.
        grid->layoutPads();
        return grid;
    });
}
