/*
 * Turns failed saves into at most one message per stretch of failures. Settings results arrive
 * directly, while statistics texts are queued under a lock and delivered by handleAsyncUpdate;
 * both end in tell, which the failing flag gates.
 */
#include "app/SaveProblemNotice.h"

SaveProblemNotice::SaveProblemNotice (Show showToUse) : show (std::move (showToUse))
{
}

SaveProblemNotice::~SaveProblemNotice()
{
    // A callback still queued must not reach this object once its members are being destroyed.
    cancelPendingUpdate();
}

juce::String SaveProblemNotice::settingsMessage (const juce::File& folder, const juce::StringArray& unsaved)
{
    return TRANS ("Settings could not be saved: the disk may be full or read-only. The last saved files are kept.")
           + "\n" + folder.getFullPathName() + ": " + unsaved.joinIntoString (", ");
}

juce::String SaveProblemNotice::statisticsMessage (const juce::String& text)
{
    return TRANS ("Practice statistics problem:") + "\n" + text;
}

void SaveProblemNotice::settingsSaved (const juce::StringArray& unsaved, int written, const juce::File& folder)
{
    if (unsaved.isEmpty())
    {
        // Only a round that wrote something shows that the folder takes files again.
        if (written > 0)
            failing = false;

        return;
    }

    juce::Logger::writeToLog ("Settings not saved in " + folder.getFullPathName() + ": " + unsaved.joinIntoString (", "));
    tell (settingsMessage (folder, unsaved));
}

void SaveProblemNotice::statisticsProblem (const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock (pendingLock);
        pendingStatistics.add (text);
    }

    triggerAsyncUpdate();
}

void SaveProblemNotice::handleAsyncUpdate()
{
    juce::StringArray texts;
    {
        const std::lock_guard<std::mutex> lock (pendingLock);
        // Several triggers can merge into one callback, so the whole list is taken. Swapping lets
        // show run without the lock, so a thread adding a text doesn't wait for it.
        texts.swapWith (pendingStatistics);
    }

    for (const auto& text : texts)
        tell (statisticsMessage (text));
}

void SaveProblemNotice::tell (const juce::String& text)
{
    if (failing)
        return;   // told already in this stretch

    // Set before show, so a failure reported while show is still running gives no second message.
    failing = true;

    if (show)
        show (text);
}
