/*
 * Builds a row value from its constructor arguments; the user data pointer is moved into the item,
 * and multiLine keeps its default of false.
 */
#include "GenericItemChooserItem.h"

GenericItemChooserItem::GenericItemChooserItem (const juce::String& n, const juce::Image& i, std::shared_ptr<UserData> data,
                                                bool withSeparator, bool isDisabled, int accessoryType,
                                                const juce::String& secondary)
    : name (n), secondaryText (secondary), image (i), userData (std::move (data)), separator (withSeparator),
      disabled (isDisabled), accessory (accessoryType)
{
}
