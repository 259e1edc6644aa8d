#pragma once

#include "app/ViewContext.h"

#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Tempo Adjustment" panel of preset sequence mode: one adjuster, the tempo wheel or the
    tempo slider as "tempo_popup_mode" says (2 the slider, else the wheel), turns the
    tempo-adjust percentage of the current group's presets, and a readout shows the percent
    and the tempo it gives. The metronome page shows it in a call-out.
*/
class MasterTempoAdjustController final : public juce::Component
{
public:
    /** Adjusts the presets of the context's current group. */
    explicit MasterTempoAdjustController (ViewContext context);
    ~MasterTempoAdjustController() override;

    /** The height the panel wants at its width. */
    int getPreferredHeight() const noexcept  { return 44 + adjusterSize + 8; }

    /** Refreshes the adjuster and the readout from the playing preset. */
    void updateApplyToButtons();

    /** True when the slider is the adjuster in use (else the wheel). */
    bool usesSlider() const noexcept  { return slider.isVisible(); }
    TempoWheelView& getWheel() noexcept    { return wheel; }
    TempoSliderView& getSlider() noexcept  { return slider; }
    juce::Label& getReadout() noexcept     { return readout; }

    /** The readout for a base tempo and an adjustment in percent, for example "+10%  132". */
    static juce::String describe (double baseTempo, double percent);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void commitPercent (double percent);
    double baseTempo() const;

    const ViewContext context;
    static constexpr int adjusterSize = 200;
    juce::Label titleLabel, readout;
    TempoWheelView wheel;
    TempoSliderView slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterTempoAdjustController)
};
