#pragma once

#include "app/ViewContext.h"
#include "widgets/BeatToggleGrid.h"
#include "widgets/BeatToggleGridDelegate.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorCallOutBox.h"

#include <string>
#include <vector>

namespace QuorAudio { class MetronomePresetGroup; }

/** The count-in of one preset group (the current one unless a group index is set): whether
    and when it plays, its length and unit, the counting voice and its level, three flags, and
    two pad grids: on which count-in beats the voice speaks (or accents), and on which the
    metronome clicks (or accents). A long press on a voice pad chooses the number or word it
    speaks. Changes to the group the metronome plays from reach the metronome at once.
*/
class MetronomeCountInOptionsPage final : public ConfigBaseView,
                                          private BeatToggleGridDelegate,
                                          private GenericItemChooser::Listener
{
public:
    /** The count-in of a group of the context's configuration. */
    explicit MetronomeCountInOptionsPage (ViewContext context);
    ~MetronomeCountInOptionsPage() override;

    enum RowIds
    {
        countInRow = 0, unitRow, durationRow, beatQuarterRow, voiceRow, voiceVolumeRow,
        subdivisionSoundsRow, voiceAccentsRow, barCountsRow
    };

    /** The group edited (-1: the current group); refreshes the page. */
    void setGroupIndex (int index);
    int getGroupIndex() const noexcept  { return groupIndex; }

    void updateState() override;
    void updateLayout() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void sliderValueChanged (juce::Slider*) override;

    /** Sets up the voice grid (true) or the beat grid from the count-in: one pad per counted
        beat in rows of at most five, states from the masks, voice pads labelled with what they
        speak. */
    void updateBeatGrid (bool voiceGrid);
    /** A pad pressed: off, on, accented, off again; then the count-in is applied. */
    void cycleBeatPad (int pad, bool voiceGrid);
    /** The spoken-value chooser of a voice pad. */
    void showVoiceChooser (int pad);

    BeatToggleGrid& getVoiceGrid() noexcept  { return voiceGrid; }
    BeatToggleGrid& getBeatGrid() noexcept   { return beatGrid; }
    GenericItemChooser* getVoiceChooser() const noexcept  { return voiceChooser.get(); }
    const std::vector<std::string>& getVoiceNames() const noexcept  { return voiceNames; }

    /** The rows of pads for a count of n (empty above 16). */
    static std::vector<int> padRows (int n);
    /** The text of a voice pad: its element when that is neither 0 nor the pad's own number
        (a word in upper case from 500 on), else the pad's number. */
    static juce::String voicePadLabel (int element, int pad);
    /** The number of pads: the length in its unit, for bars the beats of one main bar. */
    static int padCount (int unit, int bars, int beats, int eighths, int beatsPerBar);

private:
    QuorAudio::MetronomePresetGroup& group() const;
    bool isPlayingGroup() const;
    void applyCountIn();
    int lengthOfUnit() const;

    bool beatToggleGridPressed (BeatToggleGrid&, int padIndex, const juce::MouseEvent&) override;
    bool beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&) override;
    bool beatToggleGridReleased (BeatToggleGrid&, int, const juce::MouseEvent&, bool) override  { return true; }
    bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }
    bool beatToggleGridLongPressed (BeatToggleGrid&, int padIndex) override;
    void itemChosen (GenericItemChooser*, int index) override;

    const ViewContext context;
    int groupIndex = -1;
    int choosingPad = -1;
    std::vector<std::string> voiceNames;
    juce::Label voiceLabel, hintLabel, beatsLabel;
    BeatToggleGrid voiceGrid, beatGrid;
    juce::FlexBox column;
    std::unique_ptr<GenericItemChooser> voiceChooser;
    std::unique_ptr<QuorCallOutBox> voiceChooserCallOut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetronomeCountInOptionsPage)
};
