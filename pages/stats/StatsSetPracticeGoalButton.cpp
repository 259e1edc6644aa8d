/*
 * Lets the user pick a daily goal from a pop-up list and writes it straight into the
 * configuration. A click builds the rows and launches the chooser with this object as its
 * listener; the choice comes back through itemChosen, which stores it, renews the label and then
 * tells the owner. The configuration holds the goal itself, so no copy is kept here, and the list
 * and the stored value are tied together by row index times goal step.
 */
#include "pages/stats/StatsSetPracticeGoalButton.h"

#include "pages/stats/StatsGoalKind.h"

StatsSetPracticeGoalButton::StatsSetPracticeGoalButton (ViewContext c, int style, int goalKind)
    : context (c), kind (goalKind)
{
    addAndMakeVisible (button);
    button.addListener (this);

    if (style == 0)
    {
        caption.setText (juce::translate ("Daily Practice\nGoal"), juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colour (0xffeff700));
    }
    else if (style == 1)
    {
        caption.setText (juce::translate ("Daily Goal"), juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colour (0xff96aa96));
    }

    caption.setFont (juce::Font (13.0f));
    caption.setJustificationType (juce::Justification::centredTop);
    valueLabel.setFont (juce::Font (16.0f));
    valueLabel.setColour (juce::Label::textColourId, juce::Colour (0xff65aacc));
    valueLabel.setJustificationType (juce::Justification::centredBottom);

    // The labels lie over the button and let every click through to it.
    for (auto* label : { &caption, &valueLabel })
    {
        label->setEditable (false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    // Reads the configuration through kind and context, so a button shows its goal as soon as it
    // is built.
    updateValueLabel();
}

StatsSetPracticeGoalButton::~StatsSetPracticeGoalButton()
{
    // A chooser still open outlives this button: it must not call back into it.
    if (auto* chooser = openChooser())
        chooser->removeListener (this);

    button.removeListener (this);
}

int StatsSetPracticeGoalButton::goalStep() const
{
    return StatsGoalKind::goalStep (kind);
}

juce::String StatsSetPracticeGoalButton::formatGoal (int value, bool shortUnits) const
{
    return StatsGoalKind::formatGoal (kind, value, shortUnits);
}

// Returns a reference into the configuration, not a copy: itemChosen assigns through it.
int& StatsSetPracticeGoalButton::goalSetting() const
{
    return StatsGoalKind::goalSetting (kind, context.config());
}

void StatsSetPracticeGoalButton::updateValueLabel()
{
    const int goal = goalSetting();
    valueLabel.setText (goal != 0 ? formatGoal (goal, true) : juce::translate ("None"), juce::dontSendNotification);
}

void StatsSetPracticeGoalButton::showGoalChooser()
{
    constexpr int stepCount = 30;
    const int step = goalStep();

    // The row's index is its meaning: row 0 is no goal and row i is i steps. itemChosen multiplies
    // the index back, so a row added or moved here must be matched there.
    juce::Array<GenericItemChooserItem> rows;
    rows.add (GenericItemChooserItem (juce::translate ("No Goal")));

    for (int i = 1; i <= stepCount; ++i)
        rows.add (GenericItemChooserItem (formatGoal (i * step, false)));

    // A goal beyond the last row (a hand-edited setting) marks no row.
    const int row = goalSetting() / step;
    // With a step of 5, a goal of 20 marks row 4, and 22 marks it too because the division
    // truncates. A goal of 155 gives 31, one past the last of the 31 rows, so nothing is marked.
    const int selected = row >= 0 && row < rows.size() ? row : -1;

    auto* top = getTopLevelComponent();
    const int maxHeight = (top->getHeight() * 3) / 4;

    // Held through a safe pointer, which turns null once the box is deleted; openChooser relies on
    // that.
    chooserBox = GenericItemChooser::launchPopupChooser (context, rows, top->getLocalArea (this, getLocalBounds()), top,
                                                         this, chooserIdent, selected, maxHeight);
}

void StatsSetPracticeGoalButton::resized()
{
    const int w = getWidth(), h = getHeight();
    button.setBounds (0, 0, w, h);
    // Both labels span nearly the whole button. The caption hangs from 4 pixels below the top and
    // the value stands 4 pixels above the bottom, so they part by justification alone.
    caption.setBounds (0, 4, w, juce::jmax (h - 4, 0));
    valueLabel.setBounds (0, 0, w, juce::jmax (h - 4, 0));
}

void StatsSetPracticeGoalButton::buttonClicked (juce::Button*)
{
    showGoalChooser();
}

void StatsSetPracticeGoalButton::itemChosen (GenericItemChooser* chooser, int row)
{
    if (chooser == nullptr || chooser->getIdent() != chooserIdent)
        return;

    if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();

    // Row 0 stores 0, which the label shows as "None"; row 4 with a step of 5 stores 20. The store
    // comes first, since the label and the callback's receiver may both read the setting.
    goalSetting() = row * goalStep();
    updateValueLabel();

    if (onGoalChanged)
        onGoalChanged();
}

GenericItemChooser* StatsSetPracticeGoalButton::openChooser() const
{
    if (auto* box = chooserBox.getComponent())
        for (auto* child : box->getChildren())
            if (auto* chooser = dynamic_cast<GenericItemChooser*> (child))
                return chooser;

    return nullptr;
}
