#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

/** Keeps settings files in step with what the program holds while it runs, so that a program
    that is killed, loses its display or crashes has lost no more than the changes of its last
    few seconds.

    Each watched file is given by the text it would be written with now and by the save that
    writes it. saveChanged compares each text with the one last saved (or, for a file that
    existed when it was watched, with the text the program held then) and saves the files that
    differ: changes made between two calls are written together, each file whole through its own
    save. A save that fails is tried again at the next call. Message thread only.
*/
class SettingsAutoSave
{
public:
    /** The text the file would be written with now; empty while there is nothing to write. */
    using TextSource = std::function<juce::String()>;

    /** Writes the file; true when it was written. */
    using Save = std::function<bool()>;

    /** Watches the file. When it exists, what the program holds now (or, while it has no text
        yet, the first text it has) counts as saved; a missing file is written at the next call
        that has a text for it. */
    void watch (const juce::File& file, TextSource text, Save save);

    /** Saves every watched file whose text differs from what was last saved; the number of
        files written. */
    int saveChanged();

    /** The names of the watched files whose latest save failed (tried again at each call). */
    juce::StringArray getUnsavedFiles() const;

private:
    struct Watched
    {
        juce::String fileName;
        bool existed = false;
        bool lastSaveFailed = false;
        TextSource text;
        Save save;
        std::optional<juce::int64> savedHash;
    };

    std::vector<Watched> watched;
};
