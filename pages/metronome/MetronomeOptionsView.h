#pragma once

#include "pages/metronome/MetronomeCountInOptionsPage.h"
#include "pages/metronome/MetronomeSoundOptionsPage.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/ConfigNavigationController.h"

/** The metronome's options in one navigation stack: the main page (sound, accent and
    subdivision sounds, count-in, visual count-in, preset tempo, tempo adjuster, the simple
    metronome's own settings, next-bar changes, A/V offset, Ableton Link, the wearable pulse
    device), the sound page (MetronomeSoundOptionsPage) and the count-in page
    (MetronomeCountInOptionsPage). The metronome page shows it in a call-out and owns it.

    Each change is stored in the configuration (the current preset group for the group's
    own settings) and handed to the metronome through the engine controller at once.
*/
class MetronomeOptionsView final : public ConfigNavigationController
{
public:
    enum PageKind { mainPage = 0, soundPage = 1, countInPage = 2 };

    /** The options of the context's configuration, starting on the given page. */
    MetronomeOptionsView (ViewContext context, PageKind first);

    /** Replaces the stack with the given page as the first one. */
    void showFirstPage (PageKind kind);
    PageKind getFirstPageKind() const noexcept  { return firstKind; }

    /** Row ids of the main page (the sound and count-in pages have their own). */
    enum RowIds
    {
        soundRow = 0, subdivBeatSoundRow = 1, countInRow = 2, countInOptionsRow = 3, visualCountInRow = 4,
        presetTempoRow = 5, nextBarRow = 6, avSyncRow = 7, singleAccentRow = 8, tempoAdjusterRow = 9,
        basicOwnSettingsRow = 10, linkRow = 11, pulseDeviceRow = 12
    };

private:
    PageKind firstKind;
};

/** The main options page. Every row reads and writes a setting; nothing is kept here. */
class MetronomeMainOptionsPage final : public ConfigBaseView
{
public:
    /** The options of the context's configuration. */
    explicit MetronomeMainOptionsPage (ViewContext context);
    void updateState() override;
    void buttonClicked (juce::Button*) override;
    void rowClicked (ConfigurationRowView*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override;

    /** The sound row's text: the click set, or the counting voice with or without it. */
    static juce::String describeSound (const juce::String& clickSet, const juce::String& voiceSet,
                                       bool useCount, bool countOnly);
    /** The count-in row's text, for example "2 bars" (unit 0 bars, 1 beats, else eighths). */
    static juce::String describeCountIn (int unit, int bars, int beats, int eighths);

private:
    const ViewContext context;
    juce::Slider* avSyncSlider = nullptr;
};
