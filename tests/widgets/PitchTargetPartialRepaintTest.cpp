// The bullseye face repaints only strips of itself while a note is held: the picture after
// painting just those strips over the old one is the picture a whole paint gives.

#include "SmallWidgetsTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/PitchTargetView.h"

using smallwidgets_test::FreshAppState;

namespace
{
    /** Collects the areas the view asks to repaint, instead of passing them on. */
    struct RepaintProbe final : juce::CachedComponentImage
    {
        explicit RepaintProbe (juce::Rectangle<int> b) : bounds (b) {}
        void paint (juce::Graphics&) override {}
        // A request for the whole view is recorded as its full bounds, so the test can tell it
        // from a strip.
        bool invalidateAll() override  { return invalidate (bounds); }
        // Returning false tells JUCE that this object deals with the repaint itself, so nothing is
        // passed on to the window.
        bool invalidate (const juce::Rectangle<int>& area) override  { asked.add (area); return false; }
        void releaseResources() override {}

        const juce::Rectangle<int> bounds;
        juce::RectangleList<int> asked;
    };

    juce::Image paintWhole (PitchTargetView& view)
    {
        // The black ground makes the result opaque and the same for each paint. Without it,
        // half-transparent parts of the view would leave different pixels when painted over an
        // older picture.
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        view.paintEntireComponent (g, false);
        return image;
    }

    void paintOver (juce::Image& image, PitchTargetView& view, const juce::RectangleList<int>& areas)
    {
        for (auto area : areas)
        {
            // Each area gets its own Graphics, since a clip region can only shrink. The fill stays
            // inside the clip and wipes the old pixels there before the view is drawn again.
            juce::Graphics g (image);
            g.reduceClipRegion (area);
            g.fillAll (juce::Colours::black);
            view.paintEntireComponent (g, false);
        }
    }

    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        // Both images must have the same size, as the loops run over the first one's bounds.
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB() ? 1 : 0;
        return n;
    }
}

TEST (PitchTargetPartialRepaint, StripsPaintedOverTheOldPictureGiveTheNewPicture)
{
    juce::ScopedJuceInitialiser_GUI gui;
    FreshAppState state;

    struct Step { const char* what; float cents, level, timbre, steadiness; bool showTimbre; };
    // Each step is a change from the same starting reading: timbre 1.0 with steadiness 0, and 0.5
    // cents at level 0.396. The cents stay at 0.5 throughout, so only the band, the timbre marker
    // and the inner arc change.
    const Step steps[] {
        { "the band a pixel taller",      0.5f, 0.402f, 1.00f, 0.0f, false },
        { "the band much shorter",        0.5f, 0.150f, 1.00f, 0.0f, false },
        { "the band colour a step over",  0.5f, 0.400f, 1.02f, 0.0f, false },
        { "both at once",                 0.5f, 0.420f, 1.05f, 0.0f, false },
        { "the band higher than the disc", 0.5f, 1.300f, 1.00f, 0.0f, false },
        { "the timbre marker moves",      0.5f, 0.400f, 2.50f, 0.0f, true  },
        { "the inner arc grows",          0.5f, 0.400f, 1.00f, 0.9f, true  },
        { "marker, arc and band",         0.5f, 0.380f, 3.50f, 0.5f, true  },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        // A new view for each step keeps the steps independent of their order.
        PitchTargetView view (ViewContext::program());
        view.setSize (386, 362);
        view.setVisible (true);   // a hidden view asks for no repaints
        view.showTimbre = s.showTimbre;
        view.setIdle (false);
        view.setTimbre (1.0f, 0.0f);
        view.setPitchOffset (0.5f, 0.396f);
        // This is the old picture. It has to be taken before the new reading is set, as the strips
        // are painted on top of it.
        auto shown = paintWhole (view);

        // The view takes ownership of the probe and deletes it when another cached image, or null,
        // is set. The recorded areas are therefore copied out before the probe is removed, and the
        // pointer must not be used after that.
        auto* probe = new RepaintProbe (view.getLocalBounds());
        view.setCachedComponentImage (probe);
        probe->asked.clear();   // taking a cached picture repaints the whole view
        view.setTimbre (s.timbre, s.steadiness);
        view.setPitchOffset (s.cents, s.level);
        const auto asked = probe->asked;
        view.setCachedComponentImage (nullptr);

        EXPECT_FALSE (asked.isEmpty()) << "the step changes the picture";
        EXPECT_FALSE (asked.containsRectangle (view.getLocalBounds())) << "a strip, not the whole view";
        paintOver (shown, view, asked);
        // Not one pixel may differ. A strip that is too small leaves old pixels standing outside
        // it, and they are counted here.
        EXPECT_EQ (differingPixels (shown, paintWhole (view)), 0);
    }
}
