#pragma once

#include "pages/stats/PerfomanceTimeBar.h"
#include "widgets/PitchStatsCircle.h"

#include <functional>

/** One row of the session note list: the note's name on a button that previews the note while
    pressed, the note's tuning circle and its performance-time bar.
*/
class SessionListCell : public juce::Component,
                        public juce::Button::Listener
{
public:
    SessionListCell();
    ~SessionListCell() override;

    /** Shows a MIDI note; the button's text changes only when the note does. */
    void setNote (int note);
    int getNote() const noexcept  { return note; }

    juce::TextButton& getNoteButton() noexcept    { return noteButton; }
    PitchStatsCircle& getCircle() noexcept        { return circle; }
    PerfomanceTimeBar& getTimeBar() noexcept      { return timeBar; }

    /** Called with the note when the note button is pressed and when it is released; presses
        elsewhere on the row do nothing. */
    std::function<void (int)> onPress, onRelease;

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override {}

private:
    juce::TextButton noteButton;
    PitchStatsCircle circle;
    PerfomanceTimeBar timeBar;
    juce::FlexBox layout;
    int note = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionListCell)
};
