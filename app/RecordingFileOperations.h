#pragma once

#include <juce_core/juce_core.h>

/** The file work of the recordings browser: rename, move, delete and new folder, each keeping a
    recording's loop side file (".<name>.json" beside it) with its recording.

    Names typed by the user never become paths: a name is one plain file or folder name, and a
    name that is empty, holds "/" or "\\", or is "." or ".." is refused before anything is
    touched. Targets that are taken get a bracketed number ("take(2).wav"). Every operation
    says what failed, so the caller can tell the user; nothing is skipped silently.
*/
namespace RecordingFileOperations
{
    /** True when name can be a single file or folder name inside a folder. */
    bool isUsableName (const juce::String& name);

    /** The loop side file of a recording: "." + its file name + ".json" beside it. */
    juce::File sideFileOf (const juce::File& recording);

    /** Where a file named baseName + extension goes in folder: that name, or with a bracketed
        number after baseName when it is taken (the source itself counts as taken). */
    juce::File freeTargetIn (const juce::File& folder, const juce::String& baseName, const juce::String& extension);

    /** Gives source a new base name (its extension stays) in its folder, carrying its side file
        along. On success target is the new file. Fails, touching nothing, for an unusable name;
        fails, leaving source where it was, when the move fails. */
    juce::Result rename (const juce::File& source, const juce::String& newBaseName, juce::File& target);

    /** Moves each path (files, or folders with their contents) into destination, with a
        bracketed number where the name is taken, carrying side files along. A path that is
        the destination itself or lies inside what it moves is refused. Returns the file names
        that could not be moved. */
    juce::StringArray moveInto (const juce::StringArray& paths, const juce::File& destination);

    /** Deletes each file with its side file, and each folder with everything inside it (links
        inside are removed, not followed). Permanent. Returns the names that could not be
        deleted. */
    juce::StringArray remove (const juce::Array<juce::File>& files);

    /** Makes the folder typedName (white space around it removed) inside parent; an existing
        folder of that name counts as made. On success created is the folder. */
    juce::Result createFolder (const juce::File& parent, const juce::String& typedName, juce::File& created);
}
