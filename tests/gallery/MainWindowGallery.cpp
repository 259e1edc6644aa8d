// The main window's content on each tab, with the level mixer and the swipe-down metronome
// panel out.

#include "Gallery.h"

#include <map>

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/UiTranslation.h"
#include "shell/SwipeOutMixerView.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/ZVTLookAndFeel.h"
#include "tests/support/ComponentById.h"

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
    chosen builds it), on one tab and at one width; English is installed again afterwards for
    the other shots. */
std::function<std::unique_ptr<juce::Component>()> mainInLanguage (const char* code, int tab = 0, int width = 400,
                                                                   std::function<void (MainComponent&)> extra = {})
{
    return [code, tab, width, extra]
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
        main->setSize (width, 600);
        main->selectTab (tab);
        if (extra)
            extra (*main);
        config.language_override.clear();
        loadUiTranslation ("en");
        return std::unique_ptr<juce::Component> (std::move (main));
    };
}

/** The level mixer slid fully in. */
void showMixer (MainComponent& main)
{
    main.showLevelMixer();
    juce::Desktop::getInstance().getAnimator().cancelAnimation (main.getLevelMixer(), true);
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

/** The main window on the tuner tab, w wide, in a language ("" for English), with a help
    bubble at one of the tuner page's controls (the bubble is laid out while the language is
    installed). */
std::function<std::unique_ptr<juce::Component>()> bubbleAt (const char* id, int w, const char* code = "")
{
    return [id, w, code]
    {
        auto& config = AppState::getInstance()->config;
        config.language_override = code;
        auto main = std::make_unique<MainComponent>();
        main->setMenuBarModel (&menuNames);
        main->setSize (w, 600);
        main->selectTab (0);

        if (auto* target = zvtest::findById (*main->getTunerPage(), id))
            main->showBubbleMessage (TRANS ("This button allows for selection of the instrument mode, in-tune range, and damping. Choose the setting that best represents the instrument you are tuning. You can select the transposition by tapping the text area nearby."),
                                     20000, target, 100);

        config.language_override.clear();
        loadUiTranslation ("en");
        return std::unique_ptr<juce::Component> (std::move (main));
    };
}

/** The key and temperament pop-up, built in a language. */
std::function<std::unique_ptr<juce::Component>()> keyTemperamentIn (const char* code, int w, int h)
{
    return [code, w, h]
    {
        loadUiTranslation (code);
        std::unique_ptr<juce::Component> view = makeKeyTemperamentNavView (ViewContext::program());
        view->setSize (w, h);
        loadUiTranslation ("en");
        return view;
    };
}
} // namespace

/** While it lives, the configuration names an interface language and a note-naming system,
    as a start with them does; fonts are found through the default look-and-feel and cached,
    so the cache is cleared on each change. */
struct LanguageSetting
{
    LanguageSetting (const char* code, int namingSystem) { apply (code, namingSystem); }
    ~LanguageSetting() { apply ("", 0); }

    static void apply (const char* code, int namingSystem)
    {
        auto& config = AppState::getInstance()->config;
        config.uiLanguage = code;
        config.notation_type = namingSystem;
        QuorAudio::setCurrentNamingSystem (namingSystem);
        juce::Typeface::clearTypefaceCache();
    }
};

/** The look of a start in a language: made while the language is set, so it takes the
    language's font scale (Chinese text is larger). */
struct LanguageLook final : private LanguageSetting, ZVTLookAndFeel
{
    LanguageLook (const char* code, int namingSystem = 0) : LanguageSetting (code, namingSystem) {}
};

std::function<std::unique_ptr<juce::LookAndFeel>()> lookIn (const char* code, int namingSystem = 0)
{
    return [code, namingSystem] { return std::make_unique<LanguageLook> (code, namingSystem); };
}

ZV_GALLERY_FAMILY (mainwindow)
{
    const char* tabs[] = { "tab-tuner", "tab-sound", "tab-analysis", "tab-metro", "tab-custom", "tab-prefs" };

    for (int i = 0; i < 6; ++i)
        family.add (tabs[i], 400, 600, mainOnTab (i));

    family.add ("mixer-out", 400, 600, mainOnTab (2, showMixer));

    family.add ("german", 400, 600, mainInLanguage ("de"));
    family.add ("japanese", 400, 600, mainInLanguage ("ja"), lookIn ("ja"));

    // Whole pages in the narrowest window, in Japanese and in Chinese.
    for (int i = 0; i < 6; ++i)
    {
        const auto tab = juce::String (tabs[i]).fromFirstOccurrenceOf ("tab-", false, false);
        family.add ("japanese-narrow-" + tab, 320, 600, mainInLanguage ("ja", i, 320), lookIn ("ja"));
        family.add ("chinese-narrow-" + tab, 320, 600, mainInLanguage ("zh-hans", i, 320), lookIn ("zh-hans"));
    }

    // Katakana note names with sharps on an English interface (Japanese 1, sharps).
    family.add ("japanese-names-tuner", 320, 600, mainInLanguage ("en", 0, 320), lookIn ("en", 18));
    // (Off screen the Sound page is never shown, so it is refreshed as showing it would.)
    family.add ("japanese-names-sound", 320, 600, mainInLanguage ("en", 1, 320, [] (MainComponent& main)
    {
        main.getSoundPage()->refreshOnShow();
    }), lookIn ("en", 18));

    // Help bubbles at controls by the page's edges stay whole, their arrow on the control.
    family.add ("bubble-right-edge", 400, 600, bubbleAt ("modeButton", 400));
    family.add ("bubble-left-edge", 400, 600, bubbleAt ("tunermode", 400));
    family.add ("bubble-german-narrow", 320, 600, bubbleAt ("modeButton", 320, "de"));
    family.add ("bubble-japanese-narrow", 320, 600, bubbleAt ("tunermode", 320, "ja"), lookIn ("ja"));

    // The key and temperament pop-up: the concert-A value alone on its button.
    family.add ("key-temperament-german-narrow", 260, 480, keyTemperamentIn ("de", 260, 480));
    family.add ("key-temperament-japanese-narrow", 260, 480, keyTemperamentIn ("ja", 260, 480), lookIn ("ja"));

    // German at the narrowest window: the longest words against the least room.
    family.add ("german-narrow-tuner", 320, 600, mainInLanguage ("de", 0, 320));
    family.add ("german-narrow-sound", 320, 600, mainInLanguage ("de", 1, 320));
    family.add ("german-narrow-mixer", 320, 600, mainInLanguage ("de", 2, 320, showMixer));
    family.add ("german-narrow-metro", 320, 600, mainInLanguage ("de", 3, 320));

    family.add ("panel-out", 400, 600, mainOnTab (0, [] (MainComponent& main)
    {
        auto* panel = main.getMetronomePanel();
        panel->setVisible (true);
        panel->setBounds (main.getPanelShownBounds());
    }));
}
