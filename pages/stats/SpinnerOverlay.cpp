/*
 * Dims its area with translucent black and draws a spinning wait animation, repainted by a timer
 * that runs only while the overlay is visible.
 */
#include "pages/stats/SpinnerOverlay.h"

SpinnerOverlay::SpinnerOverlay()
{
    updateTimer();
}

SpinnerOverlay::~SpinnerOverlay()
{
    stopTimer();
}

void SpinnerOverlay::visibilityChanged()
{
    updateTimer();
}

// Starting just an idle timer keeps repeated calls from resetting its 16 ms interval.
void SpinnerOverlay::updateTimer()
{
    if (! isVisible())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (16);
}

void SpinnerOverlay::timerCallback()
{
    repaint();
}

void SpinnerOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x26000000));
    // getLookAndFeel() is the overlay's own, its nearest ancestor's, or the default.
    getLookAndFeel().drawSpinningWaitAnimation (g, juce::Colours::white, getWidth() / 2 - 20, getHeight() / 2 - 20, 40, 40);
}
