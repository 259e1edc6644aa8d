#include "app/SettingsAutoSave.h"

void SettingsAutoSave::watch (const juce::File& file, TextSource text, Save save)
{
    Watched w { file.getFileName(), file.existsAsFile(), false, std::move (text), std::move (save), {} };

    // Only hashes are kept, so no second copy of the settings stays in memory.
    if (w.existed)
        if (const auto now = w.text(); now.isNotEmpty())
            w.savedHash = now.hashCode64();

    watched.push_back (std::move (w));
}

int SettingsAutoSave::saveChanged()
{
    int written = 0;

    for (auto& w : watched)
    {
        const auto text = w.text();

        if (text.isEmpty())
            continue;

        const auto hash = text.hashCode64();

        // A file whose text came only later (the device state, the first instrument) holds
        // what the program first had to say about it.
        if (! w.savedHash.has_value() && w.existed)
            w.savedHash = hash;

        // Back to what the file holds: nothing is left unsaved.
        if (w.savedHash == hash)
        {
            w.lastSaveFailed = false;
            continue;
        }

        w.lastSaveFailed = ! w.save();

        if (! w.lastSaveFailed)
        {
            w.savedHash = hash;
            ++written;
        }
    }

    return written;
}

juce::StringArray SettingsAutoSave::getUnsavedFiles() const
{
    juce::StringArray names;

    for (const auto& w : watched)
        if (w.lastSaveFailed)
            names.add (w.fileName);

    return names;
}
