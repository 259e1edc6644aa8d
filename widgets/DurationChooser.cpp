#include "DurationChooser.h"

DurationChooser::DurationChooser()
    : secondsModel (std::make_unique<DurationListModel> (59)),
      minutesModel (std::make_unique<DurationListModel> (59)),
      hoursModel (std::make_unique<DurationListModel> (23))
{
    for (auto* list : { &secondsList, &minutesList, &hoursList })
        addAndMakeVisible (*list);
    for (auto* label : { &secLabel, &minLabel, &hourLabel })
        addAndMakeVisible (*label);

    const std::pair<juce::ListBox*, DurationListModel*> columns[] = {
        { &secondsList, secondsModel.get() }, { &minutesList, minutesModel.get() }, { &hoursList, hoursModel.get() }
    };
    for (auto [list, model] : columns)
    {
        list->setModel (model);
        list->setMultipleSelectionEnabled (false);
        list->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        model->onRowClicked = [this] (int) { updateFromLists(); };
    }

    secLabel.setText (juce::translate ("sec"), juce::dontSendNotification);
    minLabel.setText (juce::translate ("min"), juce::dontSendNotification);
    hourLabel.setText (juce::translate ("hour"), juce::dontSendNotification);
    for (auto* label : { &secLabel, &minLabel, &hourLabel })
        label->setJustificationType (juce::Justification::centredLeft);

    for (auto* list : { &secondsList, &minutesList, &hoursList })
    {
        auto* viewport = list->getViewport();
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        viewport->setScrollBarsShown (true, false, false, false);
        list->setMultipleSelectionEnabled (false);
        list->setRowSelectedOnMouseDown (false);
        list->setRowHeight (26);
        viewport->setSingleStepSizes (20, 26);
        list->updateContent();
    }
}

DurationChooser::~DurationChooser()
{
    for (auto* list : { &secondsList, &minutesList, &hoursList })
        list->setModel (nullptr);
}

void DurationChooser::setDuration (double s)
{
    s = juce::jmax (s, 1.0);
    durationSeconds = s;
    hours = (int) s / 3600;
    minutes = (int) ((s - hours * 3600) / 60.0);
    seconds = (int) (s - hours * 3600 - minutes * 60);

    // Selecting from code is not a click: nothing is reported. A value beyond a list (more
    // than 23 hours) leaves that list as it was; the framework would clear its selection.
    for (auto [list, row] : { std::pair { &hoursList, hours }, { &minutesList, minutes }, { &secondsList, seconds } })
        if (juce::isPositiveAndBelow (row, list->getModel()->getNumRows()))
            list->selectRow (row, false, true);
}

void DurationChooser::updateFromLists()
{
    auto firstSelected = [] (juce::ListBox& list) { return juce::jmax (0, list.getSelectedRow (0)); };
    hours = firstSelected (hoursList);
    minutes = firstSelected (minutesList);
    seconds = firstSelected (secondsList);
    if (hours == 0 && minutes == 0 && seconds == 0)
    {
        seconds = 1;
        secondsList.selectRow (1, false, true);
    }
    durationSeconds = hours * 3600.0 + minutes * 60.0 + seconds;
    if (onDurationChanged)
        onDurationChanged (durationSeconds);
}

void DurationChooser::resized()
{
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    auto listItem = [] (juce::Component& c) { return juce::FlexItem (c).withMinWidth (40.0f).withMinHeight (100.0f).withFlex (1.0f, 1.0f); };
    auto labelItem = [] (juce::Component& c)
    { return juce::FlexItem (c).withMinWidth (50.0f).withMinHeight (20.0f).withMargin (3.0f).withFlex (0.0f, 1.0f); };
    row.items.add (listItem (hoursList), labelItem (hourLabel), listItem (minutesList), labelItem (minLabel),
                   listItem (secondsList), labelItem (secLabel));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem().withMinWidth (100.0f).withMinHeight (2.0f).withFlex (0.0f, 1.0f));
    column.items.add (juce::FlexItem (row).withMinWidth (140.0f).withMinHeight (160.0f).withMargin (2.0f).withFlex (1.0f, 1.0f));
    column.items.add (juce::FlexItem().withMinWidth (100.0f).withMinHeight (2.0f).withFlex (0.0f, 1.0f));
    column.performLayout (getLocalBounds());
}
