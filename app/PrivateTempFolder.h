#pragma once

#include <juce_core/juce_core.h>

/** A new folder only this user can enter (mode 0700), under a name nobody can guess or take
    first, deleted with everything in it when the object goes.

    Files from outside are unpacked and checked in one: another user on the machine can
    neither read them nor plant a folder or link under the name before it is made, and two
    copies of the program never share one.
*/
class PrivateTempFolder
{
public:
    /** Makes the folder in parent (the system's temporary folder by default), its name the
        prefix and six random characters. Check isValid: it fails when parent is not a
        writable folder. */
    explicit PrivateTempFolder (const juce::String& prefix,
                                const juce::File& parent = juce::File::getSpecialLocation (juce::File::tempDirectory));

    ~PrivateTempFolder();

    bool isValid() const noexcept { return folder != juce::File(); }

    /** The folder, or an empty file when it could not be made. */
    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (PrivateTempFolder)
};
