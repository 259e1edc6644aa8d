#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The record/play column at a page's (or the main window's) left edge: record from the
    microphone, record the program's own sound, tempo and pitch of playback, and the recordings.

    The record buttons act through the hooks its owner sets; without a hook a button is
    disabled, so the column never offers what the program cannot do.
*/
class RecordPlaySidebar : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** After a record, play or tempo/pitch button was handled. */
        virtual void recordPlayStateChanged (RecordPlaySidebar*) = 0;
        /** The "Show Files" button. */
        virtual void showFilesRequested (RecordPlaySidebar*) = 0;
    };

    explicit RecordPlaySidebar (bool compactLayout);
    ~RecordPlaySidebar() override;

    void addListener (Listener* listener)    { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    /** Start or stop a recording of the microphone / of the program's own sound. */
    std::function<void()> onRecordMic, onRecordInstruments;
    /** Whether a recording runs, and whether it records the program's own sound. */
    std::function<bool()> isRecording, isRecordingInstruments;
    /** The tempo and pitch button: the owner opens the options at the given button. */
    std::function<void (juce::Component*)> onTempoPitch;

    juce::Button& getRecordMicButton() noexcept             { return *recordMicButton; }
    juce::Button& getRecordInstrumentsButton() noexcept     { return *recordInstrumentsButton; }
    juce::Button& getTempoPitchButton() noexcept            { return *tempoPitchButton; }
    juce::Button& getShowFilesButton() noexcept             { return *showFilesButton; }

    /** Lays the visible buttons out as one column. */
    void rebuildLayout();
    /** Enabled and lit states from the hooks. */
    void updateButtonStates();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void notifyStateChanged();

    const bool compact;
    std::unique_ptr<juce::DrawableButton> recordMicButton, recordInstrumentsButton, tempoPitchButton, showFilesButton;
    juce::Array<Listener*> listeners;
};
