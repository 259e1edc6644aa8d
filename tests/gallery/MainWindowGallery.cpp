// The main window's content on each tab, with the level mixer and the swipe-down metronome
// panel out.

#include "Gallery.h"

#include <map>

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/UiTranslation.h"
#include "shell/SwipeOutMixerView.h"
#include "pages/metronome/MetronomePage.h"
#include "widgets/ZVTLookAndFeel.h"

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

/** The menu names as they read in one language, taken while its table is installed. */
struct TranslatedMenuNames final : juce::MenuBarModel
{
    juce::StringArray names;
    juce::StringArray getMenuBarNames() override { return names; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

/** The main window built in another interface language (as a start with that language
    chosen builds it); English is installed again afterwards for the other shots. */
std::function<std::unique_ptr<juce::Component>()> mainInLanguage (const char* code)
{
    return [code]
    {
        auto& config = AppState::getInstance()->config;
        config.language_override = code;
        auto main = std::make_unique<MainComponent>();
        static std::map<juce::String, TranslatedMenuNames> models;
        auto& model = models[code];
        model.names.clear();
        for (auto* name : { "File", "Edit", "View", "Sound", "Metronome", "Help" })
            model.names.add (juce::translate (name));
        main->setMenuBarModel (&model);
        main->setSize (400, 600);
        main->selectTab (0);
        config.language_override.clear();
        loadUiTranslation ("en");
        return std::unique_ptr<juce::Component> (std::move (main));
    };
}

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

/** While it lives, text is set in the CJK typeface, as a start in Japanese sets it: fonts are
    found through the default look-and-feel and cached, so both are switched and the cache
    cleared, and switched back when the shot is done. */
struct JapaneseTypefaces final : ZVTLookAndFeel
{
    JapaneseTypefaces()           { setTypefaceOptions ({}, true); useCjk (true); }
    ~JapaneseTypefaces() override { useCjk (false); }

    static void useCjk (bool on)
    {
        if (auto* fallback = dynamic_cast<ZVTLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
            fallback->setTypefaceOptions ({}, on);
        juce::Typeface::clearTypefaceCache();
    }
};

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

    family.add ("german", 400, 600, mainInLanguage ("de"));
    family.add ("japanese", 400, 600, mainInLanguage ("ja"), [] { return std::make_unique<JapaneseTypefaces>(); });

    family.add ("panel-out", 400, 600, mainOnTab (0, [] (MainComponent& main)
    {
        auto* panel = main.getMetronomePanel();
        panel->setVisible (true);
        panel->setBounds (main.getPanelShownBounds());
    }));
}
