#pragma once

#include "app/ViewContext.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The record/play column at a page's (or the main window's) side: record the program's own
    sound or the microphone, show the recordings, play, loop and analyse the open file, and
    open the tempo and pitch options.

    It keeps no engine state: every button reads the controller and the recorder and acts
    through the controller. Its looks follow the engines through a 250 ms refresh while it is
    visible, so changes made elsewhere show up without anyone telling it.
*/
class RecordPlaySidebar : public juce::Component,
                          public juce::Button::Listener,
                          private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The close button was pressed; nothing else calls it. */
        virtual void recordPlayStateChanged (RecordPlaySidebar*) = 0;
        /** The "Show Files" button. */
        virtual void showFilesRequested (RecordPlaySidebar*) = 0;
    };

    /** A sidebar over the context's controller; showCloseButton adds the "<" button on top. */
    explicit RecordPlaySidebar (bool showCloseButton, ViewContext context = ViewContext::program());
    ~RecordPlaySidebar() override;

    void addListener (Listener* listener)    { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** The tempo and pitch button: the host opens the options at the given button. */
    std::function<void (juce::Component*)> onTempoPitch;

    /** Makes "Record Instruments" visible and rebuilds the layout. */
    void showRecordInstrumentsButton();
    /** Re-reads the recorder, the playback and the settings into the buttons. */
    void updateButtonStates();
    /** Rebuilds the column of flex items. */
    void rebuildLayout();

    juce::Button& getRecordInstrumentsButton() noexcept     { return recordInstrumentsButton; }
    juce::Button& getRecordMicButton() noexcept             { return recordMicButton; }
    juce::Button& getShowFilesButton() noexcept             { return showFilesButton; }
    juce::Button& getPlayButton() noexcept                  { return playButton; }
    juce::Button& getLoopButton() noexcept                  { return loopButton; }
    juce::Button& getAnalyzeButton() noexcept               { return analyzeButton; }
    juce::Button& getTempoPitchButton() noexcept            { return tempoPitchButton; }
    /** The "<" button, or null when the sidebar was made without it. */
    juce::Button* getCloseButton() noexcept                 { return closeButton.get(); }
    juce::Viewport& getViewport() noexcept                  { return viewport; }

    /** The background: playing, else recording, else idle. */
    juce::Colour getBackgroundColour() const;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    void timerCallback() override;

    bool enginesReady() const;
    void setUpImageButton (juce::ImageButton&, const juce::String& tip, const char* normal, const char* down);
    void setUpTextButton (QuorTextButton&, juce::LookAndFeel&);
    void callListeners (void (Listener::*callback) (RecordPlaySidebar*));
    void toggleRecording (juce::Button& pressed, bool internalSound);
    void togglePlayback();
    void toggleLooping();
    void storeAnalysisSetting();
    void addColumnItem (juce::Component* item, float grow, float minWidth, float minHeight, float margin);

    const bool showClose;
    const ViewContext context;
    juce::FlexBox layout;
    juce::ListenerList<Listener> listeners;
    ZVTBigTextLookAndFeel closeLookAndFeel { 22.0f }, tempoPitchLookAndFeel { 12.0f };
    juce::Viewport viewport;
    juce::Component content;
    juce::ImageButton recordInstrumentsButton { "Record Instruments" }, recordMicButton { "Record from Mic" },
                      showFilesButton { "Show Files" }, playButton { "Play" };
    std::unique_ptr<QuorTextButton> closeButton;
    juce::ImageButton loopButton { "Loop" }, analyzeButton { "Analyze File Playback" };
    QuorTextButton tempoPitchButton { "Tempo + Pitch" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordPlaySidebar)
};

/** Builds a sidebar with the close button into out. */
void makeUniqueRecordPlaySidebar (const ViewContext& context, std::unique_ptr<RecordPlaySidebar>& out);
