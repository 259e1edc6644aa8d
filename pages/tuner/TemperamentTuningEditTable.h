#pragma once

#include "app/ViewContext.h"
#include "audio/pitch/PitchTemperament.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The twelve interval offsets of a temperament, one row each, in cents. The table edits a
    working copy of the temperament; nothing reaches the store until its owner takes the copy
    with getTemperament.
*/
class TemperamentTuningEditTable final : public juce::Component,
                                         public juce::ListBoxModel
{
public:
    /** One interval: its name and a value slider (-100..+100 cents). A release on the slider
        of an editable table opens the keypad. */
    class TuningItemRow final : public juce::Component,
                                private juce::Value::Listener
    {
    public:
        explicit TuningItemRow (TemperamentTuningEditTable& owner);
        ~TuningItemRow() override;

        void update (int row);
        juce::Slider& getSlider() noexcept  { return slider; }
        juce::Label& getLabel() noexcept    { return label; }
        void resized() override;
        void mouseUp (const juce::MouseEvent&) override;

    private:
        void valueChanged (juce::Value&) override;

        TemperamentTuningEditTable& table;
        int rowIndex = 0;
        juce::Label label;
        juce::Slider slider;
    };

    /** A table whose keypad works in the context. */
    explicit TemperamentTuningEditTable (const ViewContext& context);
    ~TemperamentTuningEditTable() override;

    /** Working copy = temperament; refreshes the rows. */
    void setTemperament (const QuorAudio::PitchTemperament& temperament);
    /** The working copy. */
    const QuorAudio::PitchTemperament& getTemperament() const noexcept  { return working; }

    void setEditable (bool on);
    bool isEditable() const noexcept  { return editable; }

    /** Working offset of the row's interval, in semitones. */
    void setOffset (int row, float semitones);
    void refresh()  { list.updateContent(); }

    /** The row's component while it is on screen (for the owner's tests), or null. */
    TuningItemRow* getRowComponent (int row) const;
    juce::ListBox& getList() noexcept  { return list; }

    static const char* const rowNames[12];

    // juce::ListBoxModel
    int getNumRows() override  { return 12; }
    juce::String getNameForRow (int row) override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const ViewContext context;
    juce::ListBox list;
    QuorAudio::PitchTemperament working { {}, {}, {}, -1 };
    bool editable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemperamentTuningEditTable)
};
