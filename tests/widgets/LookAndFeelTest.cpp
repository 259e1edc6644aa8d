/*
 * Checks which language the widgets take from the setting and the environment, and which fonts,
 * colours and sizes the look-and-feels derive from it. The language tests call the resolving
 * functions directly. The look-and-feel tests put a ScopedUiLanguage in place first and then build
 * the objects under test, so the language is settled before a constructor or a font lookup can
 * read it. Typefaces are compared by name, so the run depends on those fonts being available.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorChoiceLookAndFeel.h"
#include "widgets/QuorTextButton.h"
#include "widgets/UiLanguage.h"
#include "widgets/ZVTBigTextLookAndFeel.h"
#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

using widgettest::ScopedUiLanguage;

// A configured code wins unless it is empty, and the result is the lower-cased part before the
// underscore: "PT_br" over "de" gives "pt". Two empty inputs give an empty string, not a fallback
// language.
TEST (UiLanguage, ConfiguredLanguageWinsAndOnlyItsLanguagePartCounts)
{
    struct Case { const char* configured; const char* system; const char* expected; };
    const Case cases[] = {
        { "zh_TW", "en", "zh" },
        { "", "ko", "ko" },
        { "PT_br", "de", "pt" },
        { "ja", "", "ja" },
        { "", "", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (resolveUiLanguage (c.configured, c.system), c.expected) << c.configured << " / " << c.system;
}

TEST (UiLanguage, SystemLanguageComesFromTheLocaleVariables)
{
    // In the C library's order: LC_ALL, LC_MESSAGES, LANG give the locale; LANGUAGE's first
    // entry comes before it unless the locale is C or POSIX.
    struct Case { const char* language; const char* lcAll; const char* lcMessages; const char* lang;
                  const char* locale; const char* expected; };
    // An empty LANGUAGE counts as unset, and an empty first entry is passed over, so ":it" gives
    // "it". An encoding does not hide the C locale: "C.UTF-8" still overrides LANGUAGE "ja" and
    // yields "en", as does having no variable set.
    const Case cases[] = {
        { nullptr,     nullptr,       nullptr,       "zh_CN.UTF-8", "zh-CN", "zh" },
        { nullptr,     nullptr,       nullptr,       "de_DE@euro",  "de-DE", "de" },
        { nullptr,     nullptr,       nullptr,       "pt_BR.UTF-8", "pt-BR", "pt" },
        { nullptr,     "ko_KR.UTF-8", nullptr,       "en_US.UTF-8", "ko-KR", "ko" },
        { nullptr,     nullptr,       "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR", "fr" },
        { "ja_JP:de",  nullptr,       nullptr,       "de_DE.UTF-8", "ja-JP", "ja" },
        { ":it",       nullptr,       nullptr,       "de_DE.UTF-8", "it",    "it" },
        { "",          nullptr,       nullptr,       "de_DE.UTF-8", "de-DE", "de" },
        { "ja",        "C",           nullptr,       "de_DE.UTF-8", "en",    "en" },
        { "ja",        nullptr,       nullptr,       "C.UTF-8",     "en",    "en" },
        { "ja",        nullptr,       nullptr,       nullptr,       "en",    "en" },
        { nullptr,     nullptr,       nullptr,       "C",           "en",    "en" },
        { nullptr,     nullptr,       nullptr,       "POSIX",       "en",    "en" },
        { nullptr,     nullptr,       nullptr,       nullptr,       "en",    "en" },
    };
    for (auto& c : cases)
    {
        // The rows rely on starting without the variables of the row before: the LC_ALL of row
        // four would otherwise outrank the LC_MESSAGES of row five. The scope is therefore made
        // anew inside the loop.
        ScopedUiLanguage language ("", c.lang);
        // Null means the variable stays unset, and setenv needs a real string, so null entries are
        // skipped. An empty string is a different case and is set.
        for (auto [name, value] : { std::pair { "LANGUAGE", c.language }, { "LC_ALL", c.lcAll },
                                    { "LC_MESSAGES", c.lcMessages } })
            if (value != nullptr)
                ::setenv (name, value, 1);

        // Keeps null and empty apart in the failure trace: null prints as "unset", empty as
        // nothing.
        const auto shown = [] (const char* v) { return juce::String (v != nullptr ? v : "unset"); };
        SCOPED_TRACE ((shown (c.language) + " / " + shown (c.lcAll) + " / " + shown (c.lcMessages) + " / "
                       + shown (c.lang)).toStdString());
        EXPECT_EQ (getSystemLocaleCode(), c.locale);
        EXPECT_EQ (getSystemLanguageCode(), c.expected);
    }
}

TEST (ZVTLookAndFeel, ChineseScalesEveryFontAndUsesTheCjkTypeface)
{
    ScopedUiLanguage language ("zh_TW", "en_GB.UTF-8");
    ZVTLookAndFeel lookAndFeel;
    EXPECT_FLOAT_EQ (lookAndFeel.getFontScale(), 1.3f);
    // 16 x 1.3 = 20.8; the tolerance absorbs the float product.
    EXPECT_NEAR (lookAndFeel.getBaseFont().getHeight(), 20.8f, 1.0e-4f);
    EXPECT_EQ (lookAndFeel.getBaseFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    juce::TextButton button ("b");
    // A 40 pixel button has the unscaled height 16 in the plain look, so the language factor
    // applies on top of that limit.
    EXPECT_NEAR (lookAndFeel.getTextButtonFont (button, 40).getHeight(), 16.0f * 1.3f, 1.0e-4f);

    // This font names no family, which is what lets the language choose the typeface.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (16.0f))->getName(), "Droid Sans Fallback");
}

TEST (ZVTLookAndFeel, TypefaceFollowsTheLanguageForDefaultFontsOnly)
{
    struct Case { const char* configured; const char* system; float scale; const char* typeface; };
    // Korean and Japanese change the typeface but leave the scale at 1. In the last row the
    // configured "de" overrides a Chinese system for both.
    const Case cases[] = {
        { "", "ko_KR.UTF-8", 1.0f, "Droid Sans Fallback" },
        { "ja", "en_US.UTF-8", 1.0f, "Droid Sans Fallback" },
        { "", "en_US.UTF-8", 1.0f, "DejaVu Sans" },
        { "de", "zh_CN.UTF-8", 1.0f, "DejaVu Sans" },
    };
    for (auto& c : cases)
    {
        ScopedUiLanguage language (c.configured, c.system);
        ZVTLookAndFeel lookAndFeel;
        EXPECT_FLOAT_EQ (lookAndFeel.getFontScale(), c.scale) << c.configured << c.system;
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (14.0f))->getName(), c.typeface) << c.configured << c.system;

        // A real family name is the system's typeface whatever the language.
        const juce::Font named ("DejaVu Serif", 14.0f, juce::Font::plain);
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (named)->getName(), "DejaVu Serif");
    }
}

TEST (ZVTLookAndFeel, ForcedCjkTypefaceAppliesInAnyLanguage)
{
    ScopedUiLanguage language ("en");
    ZVTLookAndFeel lookAndFeel;
    lookAndFeel.setTypefaceOptions ("options", true);
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (14.0f))->getName(), "Droid Sans Fallback");

    // The text is copied into look-and-feels made while this one is the default; the flag is not.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        ZVTLookAndFeel later;
        EXPECT_EQ (later.getTypefaceText(), "options");
        EXPECT_EQ (later.getTypefaceForFont (juce::Font (14.0f))->getName(), "DejaVu Sans");
    }
    // Null brings back the framework's own default, so this local object is not left as the
    // default for later tests when it goes out of scope.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (ZVTLookAndFeel, TableColoursMatchTheirFractionsAndTheSchemeKeepsItsIds)
{
    ScopedUiLanguage language ("en");
    ZVTLookAndFeel lookAndFeel;

    // Colours given as fractions (in thousandths here, so ties are exact) become bytes of
    // 255 x the fraction rounded to nearest, ties to even.
    struct Case { int id; int r, g, b, a; };
    const Case cases[] = {
        { juce::TextButton::buttonColourId, 150, 150, 150, 700 },
        { QuorTextButton::outlineColourId, 300, 300, 300, 500 },
        { juce::ScrollBar::thumbColourId, 400, 400, 400, 600 },
        { juce::TextEditor::focusedOutlineColourId, 400, 400, 400, 800 },
        { juce::Slider::backgroundColourId, 100, 100, 100, 700 },
        { juce::Slider::trackColourId, 100, 400, 600, 400 },
        { juce::Slider::thumbColourId, 100, 400, 600, 900 },
        { juce::Slider::rotarySliderFillColourId, 500, 400, 600, 900 },
        { ZVTLookAndFeel::drawableButtonOverColourId, 800, 800, 800, 80 },
        { ZVTLookAndFeel::drawableButtonDownColourId, 800, 800, 800, 300 },
        { 0x1009015, 50, 50, 50, 1000 },
        { juce::ToggleButton::tickColourId, 400, 800, 1000, 1000 },
    };
    auto byte = [] (int thousandths)
    {
        // Whole numbers keep ties exact. 300 gives 76500, so 76 with a rest of 500, and stays 76
        // because 76 is even; 500 gives 127500 and goes up from the odd 127 to 128.
        const int scaled = thousandths * 255, whole = scaled / 1000, rest = scaled % 1000;
        return (juce::uint32) (rest > 500 || (rest == 500 && whole % 2 == 1) ? whole + 1 : whole);
    };
    for (auto& c : cases)
    {
        // The bytes are unsigned 32-bit values, so an alpha of 128 or more can be shifted by 24
        // without overflowing a signed int.
        const juce::uint32 expected = (byte (c.a) << 24) | (byte (c.r) << 16) | (byte (c.g) << 8) | byte (c.b);
        EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), expected) << std::hex << c.id;
    }

    // The two overwritten scheme entries reach only scheme-reading drawing.
    auto& scheme = lookAndFeel.getCurrentColourScheme();
    // These follow the same rounding: 0.1 becomes 26 (1a), 0.3 becomes 76 (4c) and an alpha of 0.5
    // becomes 128 (80).
    EXPECT_EQ (scheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground).getARGB(), 0xff1a1a1au);
    EXPECT_EQ (scheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::outline).getARGB(), 0x804c4c4cu);
    // Colour ids hold values of their own, so window and popup backgrounds must not turn into the
    // changed widget background above.
    EXPECT_EQ (lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff323e44u);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff323e44u);
    EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff3d70c8u);
}

TEST (ZVTLookAndFeel, TextHeightsOfButtonsAndTheBigTextLook)
{
    ScopedUiLanguage language ("en");
    juce::TextButton button ("b");

    ZVTLookAndFeel plain;
    struct Case { int height; float expected; };
    // Text takes half the button's height up to 16: 20 gives 10, while 40 would give 20 and is cut
    // to 16.
    for (auto c : { Case { 10, 5.0f }, Case { 20, 10.0f }, Case { 40, 16.0f } })
        EXPECT_FLOAT_EQ (plain.getTextButtonFont (button, c.height).getHeight(), c.expected) << c.height;

    ZVTBigTextLookAndFeel big (24.0f);
    // At 20 pixels the button still limits the text to 16; at 40 the height given to the
    // constructor, 24, is reached.
    for (auto c : { Case { 20, 16.0f }, Case { 40, 24.0f } })
        EXPECT_FLOAT_EQ (big.getTextButtonFont (button, c.height).getHeight(), c.expected) << c.height;

    juce::Slider slider;
    // The look-and-feel returns a new label that belongs to the caller, hence the unique_ptr.
    std::unique_ptr<juce::Label> box (big.createSliderTextBox (slider));
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 24.0f);
    std::unique_ptr<juce::Label> plainBox (plain.createSliderTextBox (slider));
    EXPECT_FLOAT_EQ (plainBox->getFont().getHeight(), 16.0f);

    std::unique_ptr<juce::Button> plus (big.createSliderButton (slider, true));
    EXPECT_EQ (plus->getButtonText(), "+");
    // The button refers to this look-and-feel without owning it. It is declared after it and so
    // destroyed before it.
    EXPECT_EQ (&plus->getLookAndFeel(), &big);
}

TEST (ZVTLookAndFeel, OnlyTheChoiceLookWidensCallOutBorders)
{
    ScopedUiLanguage language ("en");
    // The call-out box refers to its content and takes its size from it, so the label is sized
    // first and outlives the box.
    juce::Label content;
    content.setSize (100, 50);
    juce::CallOutBox box (content, { 0, 0, 10, 10 }, nullptr);

    QuorChoiceLookAndFeel choice;
    ZVTLookAndFeel plain;
    ZVTBigTextLookAndFeel big (20.0f);
    // The unchanged framework class supplies the expected border, so no number of JUCE's is
    // repeated here.
    juce::LookAndFeel_V4 framework;
    EXPECT_EQ (choice.getCallOutBoxBorderSize (box), 40);
    EXPECT_EQ (plain.getCallOutBoxBorderSize (box), framework.getCallOutBoxBorderSize (box));
    EXPECT_EQ (big.getCallOutBoxBorderSize (box), framework.getCallOutBoxBorderSize (box));
}
