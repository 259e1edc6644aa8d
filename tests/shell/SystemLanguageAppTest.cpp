// The real application started under the locale variables of a desktop session, with no
// language chosen in its preferences: the interface takes the language the C library's
// message catalogues would (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), a C or POSIX locale is
// English, and numbers keep their decimal point under a locale that writes a comma.

#include "app/AppState.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/MainComponent.h"
#include "pages/tonegen/ToneGenPage.h"
#include "shell/ZorventaTunerApplication.h"
#include "widgets/FallbackTypeface.h"

#include "ShellTestSupport.h"
#include "support/TestScratch.h"

#include <clocale>
#include <cstdlib>

namespace
{
/** A German locale of the tests' own (LOCPATH), so that the C library really switches to
    it when a program asks for the user's locale; made once with localedef. */
juce::File germanLocaleFolder()
{
    const auto folder = zvtest::testScratch().getChildFile ("locales");
    const auto locale = folder.getChildFile ("de_DE.UTF-8");

    if (! locale.getChildFile ("LC_NUMERIC").existsAsFile())
    {
        folder.createDirectory();
        juce::ChildProcess localedef;
        if (localedef.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8", locale.getFullPathName() }))
            localedef.waitForProcessToFinish (60000);
    }

    return folder;
}

struct LocaleCase
{
    const char* what;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* tunerTab;         // the first tab's name
    const char* activeLanguage;   // the language in force, as the configuration records it
    bool cjkTypeface;
};

void PrintTo (const LocaleCase& c, std::ostream* out) { *out << c.what; }

const LocaleCase localeCases[] = {
    { "German",                      nullptr,    nullptr, nullptr,        "de_DE.UTF-8", "Stimmgerät", "de-DE", false },
    { "LanguageListFirst",           "ja:de",    nullptr, nullptr,        "de_DE.UTF-8", "チューナー", "ja",    true },
    { "MessagesBeforeLang",          nullptr,    nullptr, "fr_FR.UTF-8",  "de_DE.UTF-8", "Accordeur",  "fr-FR", false },
    { "TerritoryPicksTheTable",      nullptr,    nullptr, nullptr,        "zh_TW.UTF-8", "調音器",     "zh-TW", true },
    { "CLocaleIgnoresLanguage",      "de",       "C",     nullptr,        "de_DE.UTF-8", "Tuner",      "en",    false },
    { "Posix",                       nullptr,    nullptr, nullptr,        "POSIX",       "Tuner",      "en",    false },
    { "NothingSet",                  nullptr,    nullptr, nullptr,        nullptr,       "Tuner",      "en",    false },
};

class SystemLanguageApp : public ::testing::TestWithParam<LocaleCase>
{
protected:
    void SetUp() override
    {
        const auto locales = germanLocaleFolder();
        ASSERT_TRUE (locales.getChildFile ("de_DE.UTF-8/LC_NUMERIC").existsAsFile()) << "localedef made no German locale";

        auto& c = GetParam();
        set ("LOCPATH", locales.getFullPathName().toRawUTF8());
        set ("LANGUAGE", c.language);
        set ("LC_ALL", c.lcAll);
        set ("LC_MESSAGES", c.lcMessages);
        set ("LANG", c.lang);

        shelltest::useScratchHome (zvtest::testScratch(), "language-home");
        shelltest::initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});

        main = AppState::getInstance()->mainComponent;
        ASSERT_NE (main, nullptr);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    void TearDown() override
    {
        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        for (auto& [name, value] : saved)
            if (value.has_value())
                ::setenv (name.c_str(), value->c_str(), 1);
            else
                ::unsetenv (name.c_str());
    }

    /** Sets or (for null) removes a variable, keeping its value for TearDown. */
    void set (const char* name, const char* value)
    {
        auto* before = std::getenv (name);
        saved.emplace_back (name, before != nullptr ? std::optional<std::string> (before) : std::nullopt);
        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
};
} // namespace

TEST_P (SystemLanguageApp, InterfaceFollowsTheLocaleVariablesAndNumbersKeepTheirPoint)
{
    auto& c = GetParam();

    EXPECT_EQ (main->getTabs().getTabNames()[0], juce::String::fromUTF8 (c.tunerTab));
    EXPECT_EQ (AppState::getInstance()->config.activeLanguage, c.activeLanguage);

    // The typeface agrees with the translation: CJK text in the typeface that has it.
    auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (14.0f));
    EXPECT_EQ (dynamic_cast<FallbackTypeface*> (typeface.get()) != nullptr, c.cjkTypeface) << typeface->getName();

    // Start-up leaves the process in the C locale, so printf-style read-outs write the same
    // decimal point as the framework's own number texts beside them.
    EXPECT_STREQ (std::localeconv()->decimal_point, ".");
    for (auto* page : { main->getSoundPage(), main->getStringTunerPage() })
    {
        ASSERT_NE (page, nullptr);
        page->updateSettingsLabels();
        EXPECT_EQ (page->getARefLabel().getText(), "A = 440.0Hz");
    }
}

INSTANTIATE_TEST_SUITE_P (Locales, SystemLanguageApp, ::testing::ValuesIn (localeCases),
                          [] (const auto& info) { return std::string (info.param.what); });
