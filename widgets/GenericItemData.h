#pragma once

#include "GenericItemChooserItem.h"

/** The plain user data of a chooser row: one integer the page chooses (an id, an index). */
class GenericItemData : public GenericItemChooserItem::UserData
{
public:
    explicit GenericItemData (int v) : value (v) {}

    int value = 0;
};
