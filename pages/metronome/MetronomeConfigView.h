#pragma once

#include "widgets/ConfigNavigationController.h"
#include "widgets/QuorDrawableButton.h"

#include <memory>

/** The metronome's options container "Metronome Options": a navigation stack whose first page
    is the main options page (page 0, and any other value), the sound page (page 1) or the
    count-in page (page 2). The sound page is built for the polyrhythm voice when polySounds is
    set, else for the main sound.

    Its header carries a "play" button that starts or stops the metronome and announces the new
    state; the button follows the metronome while it is started or stopped elsewhere. The
    container owns its pages. Before showing it, call updateHeader and updateLayout.
*/
class MetronomeConfigView : public ConfigNavigationController,
                            private juce::ChangeListener
{
public:
    /** The options of the context's configuration; the play button drives the context's
        controller and follows its metronome state broadcasts. */
    MetronomeConfigView (ViewContext context, int page, bool polySounds);
    ~MetronomeConfigView() override;

    /** The page the stack was built on (0 main, 1 sound, 2 count-in). */
    int getFirstPage() const noexcept         { return firstPage; }
    bool isForPolySounds() const noexcept     { return polySounds; }

    QuorDrawableButton& getPlayButton() noexcept  { return *playButton; }

    void updateLayout() override;
    void updateHeader() override;

private:
    void togglePlay();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    int firstPage = 0;
    bool polySounds = false;
    std::unique_ptr<QuorDrawableButton> playButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetronomeConfigView)
};
