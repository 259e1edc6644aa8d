#pragma once

#include "app/ViewContext.h"

#include "pages/common/TransposeListModels.h"
#include "widgets/DelayedCalls.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The panel in which the user sets how notes are written and named: the transposition (by
    semitones, octaves or instrument), four quick-transpose buttons, the concert-A reference
    and the note-naming system.

    Every change is stored in the configuration and announced on AppState's pitch-settings
    broadcaster; the reference goes through ActionBridge::setReferenceFrequency. A quick pick
    closes the enclosing call-out 300 ms later; holding a quick button for 800 ms offers to
    store the current transposition in that slot or to reset it.

    The owner sizes the chooser and calls updateFromSettings after constructing it.
*/
class TransposeChooser final : public juce::Component,
                               private QuorChoiceButton::Listener,
                               private juce::Value::Listener
{
public:
    /** Shows and changes the transposition settings of the context's configuration. */
    explicit TransposeChooser (ViewContext context);
    ~TransposeChooser() override;

    /** The context the chooser (and its lists) work in. */
    ViewContext getContext() const noexcept  { return context; }

    /** Shows the stored settings: list selections, reference and notation. */
    void updateFromSettings();

    /** Selects the rows of the stored transposition in the semitone and octave lists (and,
        with syncInstrumentList, the first matching instrument) and lights the quick buttons
        whose slot lies on the current pitch class. */
    void updateSelections (bool syncInstrumentList);

    /** Makes the slot's transposition current and closes the chooser soon after. */
    void applyQuickTranspose (int slot);

    /** Stores a transposition in a quick slot and announces it. */
    void setQuickSlot (int slot, int semitones);

    /** Button texts of the quick slots: the pitch class each stands for. */
    void updateQuickTransposeButtons();

    /** Applies a reference typed by the user: a number within the plausible concert-A range
        is stored; anything else leaves the stored reference and shows it again. Returns true
        when applied. */
    bool applyReferenceText (const juce::String& text);

    /** The reference range accepted from the keypad, in Hz. */
    static constexpr double minReference = 300.0, maxReference = 600.0;

    /** The default of each quick slot (concert, B♭, E♭, F instruments). */
    static constexpr std::array<int, 4> quickDefaults { 0, -2, -9, -7 };

    void resized() override;
    void paint (juce::Graphics&) override {}

    // For the owner's tests and pictures.
    juce::ListBox& getTransposeList() noexcept   { return transposeList; }
    juce::ListBox& getOctaveList() noexcept      { return octaveList; }
    juce::ListBox& getInstrumentList() noexcept  { return instrumentList; }
    QuorTextButton& getQuickButton (int slot)    { return *quickButtons[(size_t) slot]; }
    QuorTextButton& getReferenceButton() noexcept { return referenceButton; }
    QuorChoiceButton& getNotationButton() noexcept { return notationButton; }
    juce::Label& getReferenceValueLabel() noexcept { return referenceValueLabel; }
    juce::Value& getReferenceValue() noexcept     { return referenceValue; }

    /** Close the enclosing call-out this long after a quick pick. */
    static constexpr int quickCloseDelayMs = 300;

private:
    const ViewContext context;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void valueChanged (juce::Value&) override;
    void showSlotMenu (int slot);
    void showReferenceKeypad();

    ZVTBigTextLookAndFeel quickLook { 20.0f };
    juce::ListBox transposeList, octaveList, instrumentList;
    juce::Label titleLabel, referenceCaption, referenceValueLabel, hzLabel, notationCaption;
    QuorTextButton referenceButton { "referenceButton" };
    QuorChoiceButton notationButton { context, "notation" };
    std::unique_ptr<TransposeListModel> transposeModel;
    std::unique_ptr<TransposeOctaveListModel> octaveModel;
    std::unique_ptr<TransposeInstrListModel> instrumentModel;
    std::array<std::unique_ptr<QuorTextButton>, 4> quickButtons;
    VisualTouchInterface touchOverlay { context };
    juce::Value referenceValue;
    bool suppressValueChange = false;   // true while the chooser shows the settings itself
    juce::FlexBox layout;

    /** The close after a quick pick; declared last, so it goes first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TransposeChooser)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransposeChooser)
};
