// The tempo adjustment panel of preset sequence mode.

#include "pages/metronome/MasterTempoAdjustController.h"

#include "app/MetronomeConductor.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetronomePage.h"

#include <cmath>

MasterTempoAdjustController::MasterTempoAdjustController (ViewContext c) : context (c)
{
    setName ("masterTempoAdjustController");
    titleLabel.setText (TRANS ("Tempo Adjustment"), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (juce::Font (16.0f, juce::Font::bold));
    readout.setJustificationType (juce::Justification::centred);
    readout.setFont (juce::Font (14.0f));
    // Labels and adjusters all let clicks through, so every press and drag lands on the panel,
    // whose mouseDown and mouseDrag then steer the adjuster in use.
    for (auto* l : { &titleLabel, &readout })
    {
        l->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*l);
    }

    // Both adjusters start hidden; updateApplyToButtons shows the one the configuration asks for.
    for (auto* adjuster : { (juce::Component*) &wheel, (juce::Component*) &slider })
    {
        adjuster->setInterceptsMouseClicks (false, false);
        addChildComponent (*adjuster);
    }
    wheel.adjustMode = slider.adjustMode = true;
    wheel.adjustMin = slider.adjustMin = MetronomePage::minTempoPercent;
    wheel.adjustMax = slider.adjustMax = MetronomePage::maxTempoPercent;
    slider.showValueText = true;
    setSize (250, getPreferredHeight());
    updateApplyToButtons();
}

MasterTempoAdjustController::~MasterTempoAdjustController() = default;

// The percentage is rounded for display only, while the tempo uses the unrounded value: base 120
// with 10.4 reads "+10%  132.5". The sign is printed for zero too.
juce::String MasterTempoAdjustController::describe (double base, double percent)
{
    return juce::String::formatted ("%+d%%  ", (int) std::nearbyint (percent))
         + juce::String::formatted ("%.4g", base * (percent * 0.01 + 1.0));
}

double MasterTempoAdjustController::baseTempo() const
{
    if (auto* m = context.metronome())
        return m->pendingTempo.load();
    return context.config().tempo;
}

// Turns the current preset's stored ratio into a percentage, so 1.1 becomes 10. An index outside
// the group counts as ratio 1.0, which shows 0%.
void MasterTempoAdjustController::updateApplyToButtons()
{
    const bool useSlider = context.config().tempo_popup_mode == 2;
    wheel.setVisible (! useSlider);
    slider.setVisible (useSlider);

    const auto& group = MetroPresetControl::currentGroup (context);
    const int index = MetroPresetControl::getCurrentPresetIndex (context);
    const double ratio = juce::isPositiveAndBelow (index, group.getNumPresets()) ? group.getPreset (index).tempo_adjust_ratio : 1.0;
    const double percent = (ratio - 1.0) * 100.0;
    const double base = baseTempo();

    wheel.tempo = base;
    wheel.adjustPercent = percent;
    wheel.repaint();
    slider.setTempo (base);
    slider.setAdjustPercent (percent);
    readout.setText (describe (base, percent), juce::dontSendNotification);
}

// Stores the percentage as a ratio, 10 becoming 1.1, and only when both conductor and metronome
// exist. The readout follows in either case and reads the base tempo after the commit.
void MasterTempoAdjustController::commitPercent (double percent)
{
    if (auto* b = context.metronomeConductor(); b != nullptr && context.metronome() != nullptr)
    {
        b->commitTempoToPresets (percent * 0.01 + 1.0);
        b->notifyMetronomeStateChanged();
    }
    readout.setText (describe (baseTempo(), percent), juce::dontSendNotification);
}

// The refresh comes first so that the drag starts from the stored percentage. Both adjusters get
// the start point; mouseDrag then moves the visible one.
void MasterTempoAdjustController::mouseDown (const juce::MouseEvent& e)
{
    updateApplyToButtons();
    wheel.beginDrag (e.position);
    slider.beginDrag (e.position);
}

// Each drag event commits at once, so there is nothing left to do on release. Positions are in the
// panel's coordinates, as they were for beginDrag.
void MasterTempoAdjustController::mouseDrag (const juce::MouseEvent& e)
{
    if (slider.isVisible())
    {
        slider.dragTo (e.position);
        commitPercent (slider.adjustPercent);
    }
    else
    {
        wheel.dragTo (e.position);
        commitPercent (wheel.adjustPercent);
    }
}

void MasterTempoAdjustController::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

void MasterTempoAdjustController::resized()
{
    auto area = getLocalBounds().reduced (4);
    titleLabel.setBounds (area.removeFromTop (22));
    readout.setBounds (area.removeFromTop (18));
    area.removeFromTop (4);
    // At 250 by 252 the margins, title, readout and gap leave 242 by 200, so the wheel gets a
    // square of 200, the adjusterSize that getPreferredHeight allows for.
    const int side = juce::jmin (area.getWidth(), area.getHeight());
    wheel.setBounds (area.withSizeKeepingCentre (side, side));
    slider.setBounds (area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 80)));
}
