// The main window's pages in a narrow and a wide window, in Japanese and in Chinese, and in
// English with a Japanese note-naming system: every character painted is one the font it is
// drawn from has, so none shows as a missing-glyph box. The painting is recorded glyph by glyph.

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/UiTranslation.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/tonegen/ToneGenPage.h"
#include "resources/EmbeddedResources.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/FallbackTypeface.h"
#include "widgets/ZVTLookAndFeel.h"

#include "ShellTestSupport.h"

#include <map>
#include <set>

namespace
{
/** A software renderer that notes the typeface and glyph of every glyph it draws. */
struct GlyphRecordingRenderer final : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int glyph, const juce::AffineTransform& transform) override
    {
        drawn.push_back ({ getFont().getTypefacePtr(), glyph });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, transform);
    }

    std::vector<std::pair<juce::Typeface::Ptr, int>> drawn;
};

/** Why a glyph shows as a box (the embedded typefaces number glyphs by character), or empty
    when its font has it. */
juce::String boxReason (juce::Typeface& typeface, int glyph)
{
    static const auto latinName = createLatinTypeface()->getName();
    static const auto cjkName = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                                                         (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize)
                                    ->getName();
    const auto c = (juce::juce_wchar) glyph;
    bool covered = false;

    if (auto* fallback = dynamic_cast<FallbackTypeface*> (&typeface))
        covered = fallback->covers (c);
    else if (typeface.getName() == latinName)
        covered = latinFontCoverage().covers (c);
    else if (typeface.getName() == cjkName)
        covered = cjkFontCoverage().covers (c);
    else
        return "drawn in " + typeface.getName() + ", not an embedded typeface";

    return covered ? juce::String() : "no glyph in " + typeface.getName();
}

/** The texts of the menu bar, translated while the table is installed. */
struct TranslatedMenuNames final : juce::MenuBarModel
{
    juce::StringArray names;
    juce::StringArray getMenuBarNames() override { return names; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

/** The main window's content built as a start in one language builds it, in a window of
    its own: the configured language picks the translation and the look-and-feel's
    typeface, as the language preference does. */
class PagesInLanguage : public ::testing::Test
{
protected:
    void build (const char* language, int namingSystem, int width = 320, int height = 600)
    {
        shelltest::initialiseGui();
        auto& config = AppState::getInstance()->config;
        config.language_override = language;
        config.uiLanguage = language;
        config.notation_type = namingSystem;
        QuorAudio::setCurrentNamingSystem (namingSystem);

        lookAndFeel = std::make_unique<ZVTLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
        juce::Typeface::clearTypefaceCache();

        main = std::make_unique<MainComponent>();
        for (auto* name : { "File", "Edit", "View", "Sound", "Metronome", "Help" })
            menuNames.names.add (juce::translate (name));
        main->setMenuBarModel (&menuNames);
        main->setSize (width, height);
        main->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        main->setVisible (true);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    void TearDown() override
    {
        if (main != nullptr)
            main->setMenuBarModel (nullptr);
        main = nullptr;
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel = nullptr;
        juce::Typeface::clearTypefaceCache();
        loadUiTranslation ("en");
        auto& config = AppState::getInstance()->config;
        config.language_override.clear();
        config.uiLanguage.clear();
        config.notation_type = 0;
        QuorAudio::setCurrentNamingSystem (0);
    }

    /** Components painted from an image of their own would paint past the recorder. */
    static void paintWithoutImageCaches (juce::Component& component)
    {
        component.setBufferedToImage (false);
        for (auto* child : component.getChildren())
            paintWithoutImageCaches (*child);
    }

    /** Paints the window and lists every glyph drawn as a box, once per character. */
    juce::StringArray boxesOnScreen (const juce::String& where, int& glyphsDrawn)
    {
        paintWithoutImageCaches (*main);
        juce::Image image (juce::Image::ARGB, main->getWidth(), main->getHeight(), true);
        GlyphRecordingRenderer renderer (image);
        {
            juce::Graphics g (renderer);
            main->paintEntireComponent (g, true);
        }

        glyphsDrawn = (int) renderer.drawn.size();
        std::map<int, juce::String> boxes;
        for (auto& [typeface, glyph] : renderer.drawn)
        {
            drawnOnPage[where].insert (glyph);
            if (auto reason = boxReason (*typeface, glyph); reason.isNotEmpty())
                boxes[glyph] = reason;
        }

        juce::StringArray lines;
        for (auto& [glyph, reason] : boxes)
            lines.add (where + ": \"" + juce::String::charToString ((juce::juce_wchar) glyph) + "\" (U+"
                       + juce::String::toHexString (glyph).toUpperCase() + ") " + reason);
        return lines;
    }

    /** Makes a tab current and waits until its page is on screen. */
    void showTab (int tab)
    {
        main->selectTab (tab);
        ASSERT_TRUE (shelltest::pumpUntil ([&]
        {
            auto* page = main->getTabs().getCurrentContentComponent();
            return main->getTabs().getCurrentTabIndex() == tab && page != nullptr && page->isShowing()
                   && ! page->getBounds().isEmpty();
        })) << "tab " << tab;
    }

    /** Every tab, and on the Sound tab every mode, painted in turn. */
    void expectNoBoxOnAnyPage()
    {
        juce::StringArray boxes;
        for (int tab = 0; tab < main->getTabs().getNumTabs(); ++tab)
        {
            ASSERT_NO_FATAL_FAILURE (showTab (tab));
            const bool sound = main->getSoundPage() != nullptr && main->getSoundPage()->isShowing();
            const int modes = sound ? 4 : 1;
            for (int mode = 0; mode < modes; ++mode)
            {
                if (sound)
                {
                    main->setSoundPlayType (mode);
                    ASSERT_TRUE (shelltest::pumpUntil ([&]
                    {
                        auto* page = main->getSoundPage();
                        return page != nullptr && page->getPlayType() == mode && page->isShowing();
                    })) << "mode " << mode;
                }
                int drawn = 0;
                boxes.addArray (boxesOnScreen ("tab " + juce::String (tab) + " mode " + juce::String (mode), drawn));
                EXPECT_GT (drawn, 0) << "tab " << tab << " mode " << mode << " drew no text";
            }
        }
        EXPECT_TRUE (boxes.isEmpty()) << boxes.joinIntoString ("\n");
    }

    /** The characters drawn on each page painted, by its name in the list of boxes. */
    std::map<juce::String, std::set<int>> drawnOnPage;

    std::unique_ptr<ZVTLookAndFeel> lookAndFeel;
    TranslatedMenuNames menuNames;
    std::unique_ptr<MainComponent> main;
};
} // namespace

TEST_F (PagesInLanguage, JapaneseDrawsNoBox)
{
    ASSERT_NO_FATAL_FAILURE (build ("ja", 0));
    ASSERT_EQ (juce::translate ("Tuner"), juce::String::fromUTF8 ("チューナー"));
    expectNoBoxOnAnyPage();
}

TEST_F (PagesInLanguage, ChineseDrawsNoBox)
{
    ASSERT_NO_FATAL_FAILURE (build ("zh-hans", 0));
    ASSERT_NE (juce::translate ("Tuner"), "Tuner");
    expectNoBoxOnAnyPage();
}

TEST_F (PagesInLanguage, JapaneseNoteNamesInEnglishDrawNoBox)
{
    // Japanese 1 (sharp): katakana names with sharps, in the CJK font on an English interface.
    ASSERT_NO_FATAL_FAILURE (build ("en", 18));
    ASSERT_TRUE (QuorAudio::isJapaneseNamingSystem());
    expectNoBoxOnAnyPage();

    // The tuner wheel and the Sound tab's wheel, keyboard and grid name the notes in katakana.
    for (auto* page : { "tab 0 mode 0", "tab 1 mode 0", "tab 1 mode 2", "tab 1 mode 3" })
    {
        EXPECT_EQ (drawnOnPage[page].count (0x30c9), 1u) << page << " draws no katakana do";
        EXPECT_EQ (drawnOnPage[page].count (0x266f), 1u) << page << " draws no sharp";
    }
}

TEST_F (PagesInLanguage, JapaneseNoteNamesOnWidePagesDrawNoBox)
{
    // Wide enough for the quick-transposition buttons, which the analysis page names in the
    // current system: C, B flat, E flat and F in katakana sharps.
    ASSERT_NO_FATAL_FAILURE (build ("en", 18, 1200, 800));
    expectNoBoxOnAnyPage();

    const auto& analysis = drawnOnPage["tab 2 mode 0"];
    for (int katakana : { 0x30c9, 0x30e9, 0x30ec, 0x30d5 })
        EXPECT_EQ (analysis.count (katakana), 1u) << "the analysis page draws no U+" << juce::String::toHexString (katakana).toUpperCase();
}
