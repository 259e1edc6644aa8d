#pragma once

#include "app/ViewContext.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

/** The "Mode and Range" panel: the tuner's instrument mode (wind, strings, voice) and, for
    that mode, its in-tune range and its damping, each a row of segmented buttons with an
    explanation under it that follows the choice.

    It edits its context's ZVConfig in place ("damp_mode", "skill_mode*", "*_damp_mode"), hands
    each change to the live tuner (TunerSettingsHooks) and announces it on the context's
    pitch-settings broadcaster. It keeps no copy: what it shows is always read back from the
    configuration. Range and damping are kept per mode.
*/
class ModeRangeView : public juce::Component,
                      private juce::Button::Listener
{
public:
    explicit ModeRangeView (ViewContext context);
    ~ModeRangeView() override;

    /** Re-reads the settings into the buttons and texts; stored values outside their range
        leave the affected row as it was. */
    void updateState();

    /** Shows a new panel in the context in a scrolling view in a call-out box pointing at
        button (the way the pages open it): 280 x 340, no taller than pageHeight - 26. */
    static juce::CallOutBox& launchInCallOut (ViewContext context, juce::Component& button, int pageHeight);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Read by tests and pictures.
    const juce::Label& getModeText() const noexcept     { return modeText; }
    const juce::Label& getRangeText() const noexcept    { return rangeText; }
    const juce::Label& getDampingText() const noexcept  { return dampingText; }
    juce::TextButton& getModeButton (int mode)          { return *modeButtons[mode]; }
    /** By stored range value: 0 Medium, 1 Fine, 2 Ultra-Fine, 3 Wide. */
    juce::TextButton& getRangeButton (int range)        { return *rangeButtons[range]; }
    juce::TextButton& getDampingButton (int damping)    { return *dampingButtons[damping]; }
    QuorTextButton& getDoneButton() noexcept            { return doneButton; }

private:
    void buttonClicked (juce::Button*) override;
    void closePanel();
    int& rangeSettingOf (int mode);
    int& dampingSettingOf (int mode);
    void applyToTuner (int mode);
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;

    // Declared first so that it outlives the Done button that uses it.
    ZVTBigTextLookAndFeel doneLookAndFeel { 15.0f };

    juce::Label title, modeHeading, modeText, rangeHeading, rangeText, dampingHeading, dampingText;
    QuorTextButton doneButton;
    juce::TextButton wind, strings, voice, wide, medium, fine, ultraFine, slow, normal, fast;
    juce::TextButton* modeButtons[3];
    juce::TextButton* rangeButtons[4];    ///< by stored value
    juce::TextButton* dampingButtons[3];
    juce::FlexBox mainColumn, headerRow, modeRow, rangeRow, dampingRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeRangeView)
};
