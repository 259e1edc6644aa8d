#pragma once

#include "widgets/IconRowChooser.h"

/** The small pop-up list of the two kinds of metronome, "Simple" (the basic metronome) and
    "Advanced". The owner marks the current kind, adds itself as listener and shows it in a
    call-out box; a click on a row is reported to the listeners. */
class MetTypeChooser : public IconRowChooser,
                       public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void metTypeChosen (MetTypeChooser*, int /*row*/) {}
    };

    MetTypeChooser();

    /** Calls metTypeChosen (chooser, row) on every listener; listeners may go during the call. */
    static void notifyTypeChosen (MetTypeChooser* chooser, int row);

    juce::ListenerList<Listener> listeners;

    void buttonClicked (juce::Button*) override {}

private:
    void rowChosen (int row) override  { notifyTypeChosen (this, row); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetTypeChooser)
};
