#pragma once

#include "app/ViewContext.h"
#include "pages/analysis/IntervalTrainerComponent.h"
#include "pages/analysis/IntervalTrainerViewport.h"
#include "widgets/QuorTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The interval trainer of the analysis page: every note the live tuner detects becomes a cell
    of a scrolling strip, newest on the right, with the interval from the note before it.

    While shown it polls the tuner's note events every 50 ms; it does no pitch detection of its
    own. Sustain keeps touched notes sounding, Clear empties the strip and the tuner's events,
    Freeze stops the tuner recording note events so that no cells are added.
*/
class IntervalTrainerView : public juce::Component,
                            private juce::Timer,
                            private juce::Button::Listener
{
public:
    static constexpr int pollIntervalMs = 50;
    static constexpr int cellWidth = 100;

    explicit IntervalTrainerView (ViewContext context = ViewContext::program());
    ~IntervalTrainerView() override;

    /** What the 50 ms timer does: turns the tuner's new note events into cells and keeps the
        newest cell's target following the note while it lasts. */
    void pollNoteEvents();

    /** Shows the cells inside the viewport's visible area and hides the others. */
    void updateVisibleCells();

    /** The interval's name for a difference in semitones: "+" or "-" and P1 ... M7, the
        tritone " T"; whole octaves either way read "+P1". */
    static juce::String intervalName (long semitones);

    bool isFrozen() const noexcept  { return frozen; }
    bool isActive() const noexcept  { return active; }
    int getEventCount() const noexcept  { return eventCount; }

    IntervalTrainerComponent& getStrip() noexcept       { return component; }
    IntervalTrainerViewport& getViewport() noexcept     { return viewport; }
    QuorTextButton& getSustainButton() noexcept         { return sustainButton; }
    QuorTextButton& getClearButton() noexcept           { return clearButton; }
    QuorTextButton& getFreezeButton() noexcept          { return freezeButton; }

    void visibilityChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    /** The in-tune range in cents and the skill index of the current instrument mode. */
    struct InTuneRange
    {
        float cents = 0.0f;
        int skill = 0;
    };

    void timerCallback() override;
    void buttonClicked (juce::Button*) override;

    void setUpButtons();
    void sustainClicked();
    void clearClicked();
    void freezeClicked();

    struct NotePair;

    void addNewCells (int newest, double newestTime);
    void addCell (int index);
    void measureNotePair (NotePair& pair) const;
    void labelNote (IntervalTrainerCell& cell, const NotePair& pair, const InTuneRange& range) const;
    static void labelInterval (IntervalTrainerCell& cell, const NotePair& pair, const InTuneRange& range);
    void appendAndScroll (std::unique_ptr<IntervalTrainerCell> cell);
    void updateLastCell();
    double temperedNote (double note) const;
    InTuneRange currentInTuneRange() const;

    void placeCells();
    void layoutControls();
    void layoutPortrait();
    void layoutLandscape();

    const ViewContext context;
    int eventCount = 0;
    double lastEventTime = 0.0;
    double lastLatestNote = 0.0;
    bool frozen = false;
    bool active = false;

    IntervalTrainerComponent component;
    IntervalTrainerViewport viewport;
    QuorTextButton sustainButton { "sustainButton" }, clearButton { "clearButton" }, freezeButton { {} };
    juce::FlexBox outerBox, buttonBox, stripBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntervalTrainerView)
};
