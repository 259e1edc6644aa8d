// The metronome's options container: the chosen first page and a start/stop button in the header.

#include "pages/metronome/MetronomeConfigView.h"

#include "app/MetronomeConductor.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
bool metronomeRunning (const ViewContext& context)
{
    auto* bridge = context.metronomeConductor();
    return bridge != nullptr && bridge->isMetronomeRunning();
}
} // namespace

MetronomeConfigView::MetronomeConfigView (ViewContext c, int page, bool forPolySounds)
    : ConfigNavigationController (c, TRANS ("Metronome Options")),
      firstPage (page == 1 || page == 2 ? page : 0),
      polySounds (forPolySounds)
{
    setName ("metronomeConfigView");

    playButton = std::make_unique<QuorDrawableButton> ("play", QuorDrawableButton::ImageFitted);
    {
        auto play = EmbeddedPictures::getDrawable ("play_white_png"), stop = EmbeddedPictures::getDrawable ("stop_white_png");
        playButton->setImages (play.get(), nullptr, nullptr, nullptr, stop.get());
    }
    playButton->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    playButton->setClickingTogglesState (false);
    playButton->setTriggeredOnMouseDown (true);   // start and stop act at once, as everywhere
    playButton->setTitle (TRANS ("Start/Stop"));
    playButton->onClick = [this] { togglePlay(); };
    playButton->setToggleState (metronomeRunning (context), juce::dontSendNotification);
    addAndMakeVisible (*playButton);

    context.shared().metronomeStateBroadcaster.addChangeListener (this);

    ConfigBaseView* first = nullptr;
    if (firstPage == 1)       first = new MetronomeSoundOptionsPage (context, polySounds);
    else if (firstPage == 2)  first = new MetronomeCountInOptionsPage (context);
    else                      first = new MetronomeMainOptionsPage (context);
    pushView (nullptr, first);
}

MetronomeConfigView::~MetronomeConfigView()
{
    context.shared().metronomeStateBroadcaster.removeChangeListener (this);
    // The header's layout points at the button: drop it before the button, then the pages go
    // with the navigation part.
    headerBox.items.clear();
    layoutBox.items.clear();
    playButton.reset();
}

void MetronomeConfigView::updateLayout()
{
    ConfigNavigationController::updateLayout();

    const bool headerShown = getNumViews() > 1 || showHeaderAtRoot;
    playButton->setVisible (headerShown);
    if (! headerShown || headerBox.items.isEmpty())
        return;

    // The button takes the place that otherwise only keeps the title centred; a page with a
    // header control of its own keeps it and gets the button after it.
    auto item = juce::FlexItem (*playButton).withMinWidth (48.0f).withMinHeight (40.0f).withMargin (1.0f).withFlex (0.0f, 1.0f);
    auto& last = headerBox.items.getReference (headerBox.items.size() - 1);
    if (last.associatedComponent == nullptr)
        last = item.withMinWidth (80.0f);
    else
        headerBox.items.add (item);
}

void MetronomeConfigView::updateHeader()
{
    ConfigNavigationController::updateHeader();
    playButton->setToggleState (metronomeRunning (context), juce::dontSendNotification);
}

void MetronomeConfigView::togglePlay()
{
    auto* bridge = context.metronomeConductor();
    if (bridge == nullptr)
        return;
    bridge->setMetronomeRunning (! bridge->isMetronomeRunning());
    playButton->setToggleState (bridge->isMetronomeRunning(), juce::dontSendNotification);
    bridge->notifyMetronomeStateChanged();
}

void MetronomeConfigView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    playButton->setToggleState (metronomeRunning (context), juce::dontSendNotification);
}
