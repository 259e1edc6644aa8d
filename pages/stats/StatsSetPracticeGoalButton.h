#pragma once

#include "app/ViewContext.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorTextButton.h"

#include <functional>

/** The button through which the user sets one daily goal: a caption over the goal's value
    ("15 mins", "1 recording", or "None"), the whole area one button that opens a chooser of
    "No Goal" and thirty steps of the goal's kind in a call-out over the window.

    The chosen goal is stored in the configuration's setting of the kind (in memory; the
    settings are saved as the program saves them). Message thread only.
*/
class StatsSetPracticeGoalButton : public juce::Component,
                                   private juce::Button::Listener,
                                   private GenericItemChooser::Listener
{
public:
    /** The ident of the goal chooser this button opens. */
    static constexpr int chooserIdent = 1;

    /** style 0: the summary block's "Daily Practice Goal" caption in yellow; 1: an activity
        row's "Daily Goal" in grey-green; any other: no caption. kind: a StatsGoalKind. */
    StatsSetPracticeGoalButton (ViewContext context, int style, int kind);
    ~StatsSetPracticeGoalButton() override;

    int getKind() const noexcept  { return kind; }

    /** The step between two rows of the chooser (see StatsGoalKind::goalStep). */
    int goalStep() const;

    /** The value and its translated unit, singular for exactly 1: "15 mins", "15 minutes",
        "1 recording". */
    juce::String formatGoal (int value, bool shortUnits) const;

    /** The kind's goal setting in the configuration. */
    int& goalSetting() const;

    /** Shows the setting as formatGoal with short units, or "None" for 0. */
    void updateValueLabel();

    /** Opens the chooser in a call-out over the top-level window, with the row of the current
        goal (setting / step) marked when the chooser has that row. */
    void showGoalChooser();

    /** Called after a goal was chosen and stored; the overview container uses it to refresh. */
    std::function<void()> onGoalChanged;

    const juce::Label& getCaption() const noexcept      { return caption; }
    const juce::Label& getValueLabel() const noexcept   { return valueLabel; }
    QuorTextButton& getButton() noexcept                { return button; }

    /** The open chooser's call-out box, or null. */
    juce::CallOutBox* getChooserBox() const noexcept    { return chooserBox.getComponent(); }

    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void itemChosen (GenericItemChooser* chooser, int row) override;
    GenericItemChooser* openChooser() const;

    const ViewContext context;
    const int kind;
    QuorTextButton button { {} };
    juce::Label caption, valueLabel;
    juce::Component::SafePointer<juce::CallOutBox> chooserBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsSetPracticeGoalButton)
};
