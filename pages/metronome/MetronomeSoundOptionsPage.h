#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"

#include <string>
#include <vector>

/** The click sound of the current preset group: one ticked row per sample set of the
    "Metronome" category, or, with "Randomize Sounds", a list of sets the metronome changes
    between (ticked and, in list order, numbered "#1", "#2", ...). For the main sound the page
    also chooses how the random sets change and the spoken counting: on or off, with or
    without clicks, how x/8 meters are counted, the voice level and the voice.

    Built for the main sound or for the polyrhythm voice (polySounds), which has only the
    sound rows and "Randomize Sounds". Each choice is stored in the group and handed to the
    metronome at once when one exists.
*/
class MetronomeSoundOptionsPage final : public ConfigBaseView
{
public:
    /** The sounds of the context's current group, handed to the context's metronome. */
    explicit MetronomeSoundOptionsPage (ViewContext context, bool polySounds = false);

    enum RowIds
    {
        firstSoundRow = 1000,   ///< sound set i is row firstSoundRow + i, clear of every fixed id
        randomRow = 300, selectAllRow, selectNoneRow, changeEveryRow, changeStyleRow,
        voiceCountingRow = 500, eighthMeterStyleRow, voiceVolumeRow, voiceSoundRow
    };

    void updateState() override;
    void buttonClicked (juce::Button*) override;
    void rowClicked (ConfigurationRowView*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override;

    /** Loads the group's random list into the metronome's random slots (2 upwards) and tells
        it how many there are; then refreshes. */
    void loadRandomSoundSets();
    /** The random list becomes every click set, or none; then loadRandomSoundSets. */
    void selectAllRandomSounds();
    void selectNoRandomSounds();

    bool isForPolySounds() const noexcept  { return polySounds; }
    const std::vector<std::string>& getSetNames() const noexcept    { return setNames; }
    const std::vector<std::string>& getVoiceNames() const noexcept  { return voiceNames; }

    /** The counting voice's gain for a level in dB (silent at -90 and below). */
    static float voiceGainForLevel (float decibels);

private:
    bool isRandomMode() const;
    void copyRandomFlags();
    void chooseSound (int index);

    const ViewContext context;
    const bool polySounds;
    std::vector<std::string> setNames, voiceNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetronomeSoundOptionsPage)
};
