#pragma once

#include "widgets/IconRowChooser.h"

/** The pop-up list of the ways to play the tone generator: "Pitch Wheel", "Pitch Grid" and
    "Keyboard" (rows 0, 1 and 2). A click on a row is reported to the listeners, which turn
    it into a play type and close the pop-up; the row of the current play type is drawn in
    its own colour.
*/
class TonePlayTypeChooser : public IconRowChooser,
                            public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void playTypeChosen (TonePlayTypeChooser*, int /*row*/) {}
    };

    TonePlayTypeChooser();

    /** Reports a row to the listeners as a click on it does; they may delete the chooser. */
    void chooseRow (int row);

    /** The icon of a row: the wheel for row 0, the grid for row 1, the piano for any other. */
    const juce::Image& getIcon (int row) const override  { return IconRowChooser::getIcon (row == 0 || row == 1 ? row : 2); }

    void buttonClicked (juce::Button*) override {}

    juce::ListenerList<Listener> listeners;

private:
    void rowChosen (int row) override  { chooseRow (row); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TonePlayTypeChooser)
};
