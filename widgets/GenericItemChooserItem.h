#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One row of a GenericItemChooser: text, optional image at the left, optional right-aligned
    secondary text, a separator line along its top, a disabled state and an accessory (2 draws
    the disclosure arrow). Items are values; copies share the page's user data record.
*/
class GenericItemChooserItem
{
public:
    /** The base of the records that pages attach to rows, to get them back with a choice. */
    class UserData
    {
    public:
        virtual ~UserData() = default;
    };

    GenericItemChooserItem() = default;
    GenericItemChooserItem (const juce::String& name, const juce::Image& image = {},
                            std::shared_ptr<UserData> userData = nullptr, bool separator = false,
                            bool disabled = false, int accessory = 0, const juce::String& secondaryText = {});

    juce::String name;
    juce::String secondaryText;
    juce::Image image;
    std::shared_ptr<UserData> userData;
    bool separator = false;
    bool disabled = false;
    /** Set by pages that want the text to wrap onto two lines. */
    bool multiLine = false;
    int accessory = 0;
};
