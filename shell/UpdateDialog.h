#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Offers a newer release: its version, its notes, "Download Installer" (modal result 1),
    "Cancel" (-1) and the switch for the automatic check at start-up.
*/
class UpdateDialog final : public juce::Component
{
public:
    UpdateDialog (const juce::String& version, const juce::String& releaseNotes);

    /** Makes the dialog window and shows it modally; the window deletes itself when its modal
        state ends. */
    static juce::DialogWindow* launchDialog (const juce::String& version, const juce::String& releaseNotes);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    juce::Label titleLabel, contentLabel;
    juce::TextEditor releaseNotesEditor;
    juce::TextButton downloadButton, cancelButton;
    juce::ToggleButton futureChecksToggle;

    juce::DialogWindow* parentWindow = nullptr;

private:
    void finish (int result);

    std::unique_ptr<juce::Drawable> icon;
    juce::Rectangle<int> iconBounds { 10, 10, 64, 64 };
};
