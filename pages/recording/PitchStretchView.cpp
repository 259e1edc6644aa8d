#include "pages/recording/PitchStretchView.h"

PitchStretchView::PitchStretchView (const ViewContext& viewContext)
    : ConfigBaseView (viewContext), context (viewContext)
{
    title = TRANS ("Pitch Stretch Options");
    shortTitle = title;
    contentHeight = 120;
    updateState();
}

void PitchStretchView::updateState()
{
    message = context.transportSource() == nullptr ? TRANS ("No recording is open for playback.")
                                                                    : juce::String();
    repaint();
}

void PitchStretchView::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.setFont (juce::Font (15.0f));
    g.drawFittedText (message, getLocalBounds().reduced (12), juce::Justification::centred, 4);
}

PitchStretchViewNav::PitchStretchViewNav (const ViewContext& context)
    : ConfigNavigationController (context, TRANS ("Pitch Stretch Options"))
{
    pushView (nullptr, new PitchStretchView (context));
}

PitchStretchView* PitchStretchViewNav::getPitchStretchView() const
{
    return viewStack.isEmpty() ? nullptr : dynamic_cast<PitchStretchView*> (viewStack.getFirst());
}

void makeUniquePitchStretchViewNav (const ViewContext& context, std::unique_ptr<PitchStretchViewNav>& out)
{
    out = std::make_unique<PitchStretchViewNav> (context);
}
