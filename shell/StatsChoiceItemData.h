#pragma once

#include "widgets/GenericItemChooserItem.h"

/** The code of a practice-timer menu row, carried by the row to its action. */
class StatsChoiceItemData final : public GenericItemChooserItem::UserData
{
public:
    enum Choice
    {
        finishTimedEvent = 1,
        finishAndViewTimedEvent = 2,
        showCurrentSession = 3,
        showAllActivity = 4,
        startTimedEvent = 5,
        practiceTimer = 6,
        viewLastTimedEvent = 7
    };

    explicit StatsChoiceItemData (int code) : choice (code) {}

    int choice;
};
