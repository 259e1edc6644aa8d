#pragma once

#include "widgets/ConfigBaseView.h"
#include "widgets/ConfigNavigationController.h"

/** The metronome's options in one navigation stack: the main page (accents, count-in,
    visual count-in, next-bar changes, sound choices, the wearable pulse device), the sound
    page (the click set of the current group) and the count-in page (when the count-in
    plays and how long it is). The metronome page shows it in a call-out and owns it.

    Each change is stored in the configuration (the current preset group for the group's
    own settings) and handed to the metronome through the engine controller at once.
*/
class MetronomeOptionsView final : public ConfigNavigationController
{
public:
    enum PageKind { mainPage = 0, soundPage = 1, countInPage = 2 };

    explicit MetronomeOptionsView (PageKind first);

    /** Replaces the stack with the given page as the first one. */
    void showFirstPage (PageKind kind);
    PageKind getFirstPageKind() const noexcept  { return firstKind; }

    /** Row ids of the pages, for tests. */
    enum RowIds
    {
        accentRow = 1, countInRow, visualCountInRow, nextBarRow, subdivBeatSoundRow, pulseDeviceRow,
        tapAccuracyRow, soundRow, countInOptionsRow,
        firstSoundRow = 1000,   ///< sound set i is row firstSoundRow + i, clear of every fixed id
        countInKindRow = 100,   ///< kinds 1..5 are rows countInKindRow + kind
        countInLengthRow = 200, countInUnitBarsRow
    };

private:
    PageKind firstKind;
};

/** The main options page. */
class MetronomeMainOptionsPage final : public ConfigBaseView
{
public:
    MetronomeMainOptionsPage();
    void updateState() override;
    void buttonClicked (juce::Button*) override;
    void rowClicked (ConfigurationRowView*) override;
};

/** The click sounds of the current group: one ticked row per set of the "Metronome" category.
    With polySounds the rows choose the polyrhythm voice's set instead of the main one. */
class MetronomeSoundOptionsPage final : public ConfigBaseView
{
public:
    explicit MetronomeSoundOptionsPage (bool polySounds = false);
    void updateState() override;
    void rowClicked (ConfigurationRowView*) override;

    const std::vector<std::string>& getSetNames() const noexcept  { return setNames; }
    bool isForPolySounds() const noexcept  { return polySounds; }

private:
    std::vector<std::string> setNames;
    bool polySounds = false;
};

/** When the count-in plays (Start, Each Preset, Each Bar, Range Start, Count-In Only) and its
    length in beats or bars. */
class MetronomeCountInOptionsPage final : public ConfigBaseView
{
public:
    MetronomeCountInOptionsPage();
    void updateState() override;
    void buttonClicked (juce::Button*) override;
    void rowClicked (ConfigurationRowView*) override;
    void sliderValueChanged (juce::Slider*) override;

private:
    juce::Slider* lengthSlider = nullptr;
};
