// The small widgets: smiley faces, the tuner-bar legend, page dots and the particle burst.

#include "Gallery.h"

#include "widgets/PageSelectorView.h"
#include "widgets/ParticleSystem.h"
#include "widgets/PitchTunerBarLegend.h"
#include "widgets/QuorSmiley.h"

// Registers four families of small widgets, each picture as a name, a size and a factory that
// builds the component in the state to show. Most factories only construct a widget and set a few
// values. Two pictures need a wrapper: the page dots as they look during a drag, and the particle
// bursts, which are run forward by a fixed number of steps with a seeded random source and a
// hand-driven clock so that they come out the same every time.
ZV_GALLERY_FAMILY (smiley)
{
    family.add ("plain", 100, 100, [] { return std::make_unique<QuorSmiley>(); });
    family.add ("big-smile", 100, 100, []
    {
        auto s = std::make_unique<QuorSmiley>();
        s->setBigSmile (true);
        return s;
    });
    family.add ("wide-area", 100, 60, [] { return std::make_unique<QuorSmiley>(); });
}

ZV_GALLERY_FAMILY (tunerlegend)
{
    family.add ("wide-defaults", 400, 60, [] { return std::make_unique<PitchTunerBarLegend>(); });
    family.add ("width-100", 100, 60, [] { return std::make_unique<PitchTunerBarLegend>(); });
    family.add ("narrow-no-labels", 46, 60, [] { return std::make_unique<PitchTunerBarLegend>(); });
    family.add ("fine-scale", 400, 60, []
    {
        auto legend = std::make_unique<PitchTunerBarLegend>();
        legend->outerCents = 10.0f;
        legend->innerCents = 2.0f;
        return legend;
    });
}

ZV_GALLERY_FAMILY (pagedots)
{
    // The first page, one in the middle and the last of twelve, counted from 0.
    for (int page : { 0, 5, 11 })
        family.add ("page-" + juce::String (page), 300, 30, [page]
        {
            auto dots = std::make_unique<PageSelectorView>();
            dots->setNumPages (12);
            dots->setCurrentPage (page);
            return dots;
        });

    // While a drag is held the pill lies behind the dots.
    family.add ("dragging-pill", 300, 30, []
    {
        struct Dragging : PageSelectorView
        {
            Dragging()
            {
                setNumPages (12);
                setCurrentPage (7);
            }

            void resized() override
            {
                // The base class lays out first; the opacity is set afterwards so that nothing it
                // does to its children there can override it.
                PageSelectorView::resized();
                for (auto* c : getChildren())
                    c->setAlpha (1.0f);
            }
        };

        return std::make_unique<Dragging>();
    });
}

ZV_GALLERY_FAMILY (particles)
{
    // A seeded celebration of each style, painted after a few fixed steps.
    for (int style = 0; style <= 4; ++style)
        for (int steps : { 0, 20, 40 })
            family.add ("style-" + juce::String (style) + "-step-" + juce::String (steps).paddedLeft ('0', 3), 300, 300,
                        [style, steps]() -> std::unique_ptr<juce::Component>
            {
                struct Seeded : juce::Component
                {
                    Seeded (int styleToUse, int stepCount) : styleNumber (styleToUse), stepsToRun (stepCount)
                    {
                        addAndMakeVisible (system);
                    }

                    // The simulation runs here because the bursts start from the centre, which is
                    // known only once the component has a size. Another change of size would add
                    // twelve more bursts and more steps, so the scene relies on being sized once.
                    void resized() override
                    {
                        system.setBounds (getLocalBounds());
                        system.setStyle (styleNumber);

                        for (int b = 0; b < 12; ++b)
                            system.startBurst (getLocalBounds().toFloat().getCentre(), 100.0f);

                        for (int i = 0; i < stepsToRun; ++i)
                        {
                            // Reached only by the 40-step picture: steps 0 to 19 run with the
                            // clock at 0, the remaining twenty with it at 1000 ms. The 20-step
                            // picture stops just before the jump.
                            if (i == 20)
                                clockMs += 1000;   // the bursts end: everything falls

                            system.step();
                        }
                    }

                    // A component paints before its children, so this circle lies behind the
                    // particles. Its radius of 100 equals the figure passed to startBurst.
                    void paint (juce::Graphics& g) override
                    {
                        g.setColour (juce::Colours::darkgrey);
                        g.drawEllipse (getLocalBounds().toFloat().withSizeKeepingCentre (200.0f, 200.0f), 1.0f);
                    }

                    int styleNumber, stepsToRun;
                    juce::Random random { 42 };
                    juce::int64 clockMs = 0;
                    // Declared last because it is built from the random source and a callback that
                    // reads clockMs; both must exist before it and outlive it.
                    ParticleSystem system { random, [this] { return clockMs; } };
                };

                return std::make_unique<Seeded> (style, steps);
            });
}
