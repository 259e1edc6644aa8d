// The main window's content on each tab, with the level mixer and the swipe-down metronome
// panel out.

#include "Gallery.h"

#include "app/shell/MainComponent.h"
#include "app/shell/SwipeOutMixerView.h"
#include "pages/metronome/MetronomePage.h"

namespace
{
/** The application's menu names, so the bar looks as it does in the program. */
struct MenuNames final : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "Edit", "View", "Sound", "Metronome", "Help" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

MenuNames menuNames;

std::function<std::unique_ptr<juce::Component>()> mainOnTab (int tab, std::function<void (MainComponent&)> extra = {})
{
    return [tab, extra]
    {
        auto main = std::make_unique<MainComponent>();
        main->setMenuBarModel (&menuNames);
        main->setSize (400, 600);
        main->selectTab (tab);

        if (extra)
            extra (*main);

        return std::unique_ptr<juce::Component> (std::move (main));
    };
}
} // namespace

ZV_GALLERY_FAMILY (mainwindow)
{
    const char* tabs[] = { "tab-tuner", "tab-sound", "tab-analysis", "tab-metro", "tab-custom", "tab-prefs" };

    for (int i = 0; i < 6; ++i)
        family.add (tabs[i], 400, 600, mainOnTab (i));

    family.add ("mixer-out", 400, 600, mainOnTab (2, [] (MainComponent& main)
    {
        main.showLevelMixer();
        juce::Desktop::getInstance().getAnimator().cancelAnimation (main.getLevelMixer(), true);
    }));

    family.add ("panel-out", 400, 600, mainOnTab (0, [] (MainComponent& main)
    {
        auto* panel = main.getMetronomePanel();
        panel->setVisible (true);
        panel->setBounds (main.getPanelShownBounds());
    }));
}
