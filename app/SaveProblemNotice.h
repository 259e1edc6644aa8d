#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <mutex>

/** Tells the user once when the program's files cannot be written (a full or read-only disk).

    A stretch of failures gives one message: settings files that would not save (each round of
    saves retries them) and problems of the statistics store alike. The first failure of a
    stretch is shown; later ones are only logged. The stretch ends when a round of settings
    saves has written files and none failed; a failure after that is shown again. Saves that
    fail leave the last good files, so the message says they are kept.

    Message thread, except statisticsProblem.
*/
class SaveProblemNotice : private juce::AsyncUpdater
{
public:
    /** Shows a text to the user. */
    using Show = std::function<void (const juce::String& text)>;

    explicit SaveProblemNotice (Show show);
    ~SaveProblemNotice() override;

    /** After a round of settings saves into folder: the names of the files that could not be
        written, and how many were written. */
    void settingsSaved (const juce::StringArray& unsaved, int written, const juce::File& folder);

    /** A text from the statistics store (a write failure, a file moved aside). Any thread:
        it is shown from the message thread. */
    void statisticsProblem (const juce::String& text);

    /** A failure the user was told of another way (the start-up check of the data folder):
        the stretch starts without a message of its own. */
    void toldElsewhere() noexcept { failing = true; }

    /** True from the first failure of a stretch until the save round that ends it. */
    bool isFailing() const noexcept { return failing; }

    /** The settings message for the folder and the files that were not written. */
    static juce::String settingsMessage (const juce::File& folder, const juce::StringArray& unsaved);

    /** The statistics message around the store's own text. */
    static juce::String statisticsMessage (const juce::String& text);

private:
    Show show;
    bool failing = false;

    std::mutex pendingLock;
    juce::StringArray pendingStatistics;   // from the store's worker, shown on the message thread

    void tell (const juce::String& text);
    void handleAsyncUpdate() override;
};
