// Windows repaint at the display's refresh rate; a display that reports none gets 60 Hz, not
// the framework's 100 Hz fallback.

#include "shell/DisplayRefreshRate.h"

#include "ShellTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct VBlankCounter final : juce::ComponentPeer::VBlankListener
    {
        void onVBlank() override  { ++count; }
        int count = 0;
    };
}

TEST (DisplayRefreshRate, DisplaysWithoutARateGetSixtyHertzAndWindowsRepaintAtIt)
{
    shelltest::initialiseGui();
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    ASSERT_FALSE (displays.displays.isEmpty());

    // A reported rate stays; a missing or zero one becomes 60 Hz.
    const auto saved = displays.displays;
    displays.displays.add (displays.displays.getFirst());
    displays.displays.getReference (0).verticalFrequencyHz = 75.0;
    displays.displays.getReference (1).verticalFrequencyHz = 0.0;
    DisplayRefreshRate::assumeCommonRateWhereUnknown();
    EXPECT_EQ (displays.displays[0].verticalFrequencyHz, 75.0);
    EXPECT_EQ (displays.displays[1].verticalFrequencyHz, DisplayRefreshRate::assumedHz);
    displays.displays = saved;

    // The test display reports none: a window made afterwards is paced at 60 Hz.
    for (auto& d : displays.displays)
        d.verticalFrequencyHz.reset();
    DisplayRefreshRate::assumeCommonRateWhereUnknown();

    juce::Component window;
    window.setBounds (40, 40, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    VBlankCounter counter;
    peer->addVBlankListener (&counter);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
    peer->removeVBlankListener (&counter);
    window.removeFromDesktop();
    displays.displays = saved;

    EXPECT_GT (counter.count, 40);
    EXPECT_LT (counter.count, 75) << "the framework's own fallback is 100 a second";
}
