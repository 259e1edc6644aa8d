// The count-in overlay fed with count-ins that have no length: a bar of no beats, or a total
// of no bars or beats, leaves the shown count alone and the bar empty.

#include "app/ViewContext.h"
#include "pages/metronome/CountInView.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

TEST (CountInView, ACountInWithoutLengthKeepsItsTextAndAnEmptyBar)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CountInView view (ViewContext::program());
    view.setSize (150, 150);

    const struct { const char* what; int kind, beatsPerBar, bars, beats, altBeats; } cases[] = {
        { "a bar of no beats",  0, 0, 2, 4, 8 },
        { "no bars",            0, 4, 0, 4, 8 },
        { "no beats",           1, 4, 2, 0, 8 },
        { "no eighths",         2, 4, 2, 4, 0 },
    };
    int beat = 0;
    for (const auto& c : cases)
    {
        view.getCountLabel().setText ("7", juce::dontSendNotification);
        CountInView::CountInState s;
        s.wanted = true;
        s.kind = c.kind;
        s.beatsPerBar = c.beatsPerBar;
        s.bars = c.bars;
        s.beats = c.beats;
        s.altBeats = c.altBeats;
        s.voiceCodes = { 509, 509, 509, 509 };
        s.beat = ++beat;   // a new beat each time, so that the overlay looks at it
        view.updateCountIn (s);
        EXPECT_TRUE (view.isVisible()) << c.what;
        EXPECT_EQ (view.getCountLabel().getText(), c.beatsPerBar > 0 ? "ready" : "7") << c.what;
        EXPECT_EQ (view.getProgress(), 0.0f) << c.what;
        EXPECT_EQ (view.getProgressFill().getWidth(), 0) << c.what;
        view.updateCountIn ({});
    }
}
