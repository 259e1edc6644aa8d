// The level mixer open, with its strips at a few levels.

#include "Gallery.h"

#include "shell/SwipeOutMixerView.h"

namespace
{
// Makes factories for the level mixer, each holding the levels, pan and monitor toggle of one
// picture, and registers three such pictures at the panel's own width and height.
std::function<std::unique_ptr<juce::Component>()> mixerAt (double instrument, double metronome, double monitor,
                                                            double pan, bool monitoring)
{
    // Captures by value, because the returned function runs after mixerAt and its parameters are
    // gone.
    return [=]
    {
        auto m = std::make_unique<SwipeOutMixerView>();
        m->instrumentStrip->setLevel (instrument);
        m->metronomeStrip->setLevel (metronome);
        m->inputMonitorStrip->setLevel (monitor);
        m->instrumentStrip->setPan (pan);
        // Mirrors the instrument's pan: 0.0 there gives 1.0 here, and 0.5 centres both.
        m->metronomeStrip->setPan (1.0 - pan);
        m->inputMonitorStrip->setPan (0.5);
        m->inputMonitorStrip->setToggled (monitoring);
        m->playbackSlider.setValue (1.0, juce::dontSendNotification);
        return m;
    };
}
} // namespace

ZV_GALLERY_FAMILY (mixer)
{
    const int height = SwipeOutMixerView::panelHeightFor (800);
    family.add ("unity", SwipeOutMixerView::panelWidth, height, mixerAt (1.0, 1.0, 1.0, 0.5, false));
    family.add ("silent-and-full", SwipeOutMixerView::panelWidth, height, mixerAt (0.0, 2.0, 0.5, 0.0, true));
    family.add ("low-window", SwipeOutMixerView::panelWidth, SwipeOutMixerView::panelHeightFor (480), mixerAt (0.3, 0.8, 1.6, 1.0, true));
}
