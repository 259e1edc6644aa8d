// The metronome's options container: the chosen first page and a start/stop button in the header.

#include "pages/metronome/MetronomeConfigView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
bool metronomeRunning()
{
    auto* bridge = AppState::getInstance()->actionBridge;
    return bridge != nullptr && bridge->isMetronomeRunning();
}
} // namespace

MetronomeConfigView::MetronomeConfigView (int page, bool forPolySounds)
    : ConfigNavigationController (ViewContext::program(), TRANS ("Metronome Options")),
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
    playButton->setToggleState (metronomeRunning(), juce::dontSendNotification);
    addAndMakeVisible (*playButton);

    AppState::getInstance()->metronomeStateBroadcaster.addChangeListener (this);

    ConfigBaseView* first = nullptr;
    if (firstPage == 1)       first = new MetronomeSoundOptionsPage (polySounds);
    else if (firstPage == 2)  first = new MetronomeCountInOptionsPage();
    else                      first = new MetronomeMainOptionsPage();
    pushView (nullptr, first);
}

MetronomeConfigView::~MetronomeConfigView()
{
    AppState::getInstance()->metronomeStateBroadcaster.removeChangeListener (this);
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
    playButton->setToggleState (metronomeRunning(), juce::dontSendNotification);
}

void MetronomeConfigView::togglePlay()
{
    auto* bridge = AppState::getInstance()->actionBridge;
    if (bridge == nullptr)
        return;
    bridge->setMetronomeRunning (! bridge->isMetronomeRunning());
    playButton->setToggleState (bridge->isMetronomeRunning(), juce::dontSendNotification);
    bridge->notifyMetronomeStateChanged();
}

void MetronomeConfigView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    playButton->setToggleState (metronomeRunning(), juce::dontSendNotification);
}
