// The main window in German at its narrowest width, where the translations run longest against
// the least room: every label on the tuner and Sound pages and in the level mixer shows its
// whole text, and the mixer's playback value is not crossed by its bar. The painting is
// recorded glyph by glyph (the embedded typefaces number their glyphs by character).

#include "support/GlyphTextRenderer.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/SwipeOutMixerView.h"
#include "shell/UiTranslation.h"
#include "widgets/ZVTLookAndFeel.h"

#include "ShellTestSupport.h"

#include <functional>

namespace
{
/** The characters a label paints, in order. */
juce::String paintedText (juce::Label& label)
{
    // An unlaid-out label can be 0 wide or high, and an image needs at least one pixel each way.
    // The pixels are not looked at: the result is the text the renderer gathers while the label
    // paints into it.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, label.getWidth()), juce::jmax (1, label.getHeight()), true);
    zvtest::GlyphTextRenderer renderer (image);
    {
        juce::Graphics g (renderer);
        // Passing true ignores the label's own alpha, so a faded label still paints its text.
        label.paintEntireComponent (g, true);
    }
    return renderer.drawn;
}

// Applied to both the label's text and the painted text, so a space or line break lost in wrapping
// does not count as a cut: "Equal Temp" is compared as "EqualTemp".
juce::String withoutSpaces (const juce::String& s)  { return s.removeCharacters (" \t\r\n"); }

struct MenuNames final : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return {}; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

class NarrowGerman : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shelltest::initialiseGui();
        auto& config = AppState::getInstance()->config;
        // Set before MainComponent is built, so its labels are created and laid out with the
        // German texts.
        config.language_override = "de";
        config.uiLanguage = "de";
        lookAndFeel = std::make_unique<ZVTLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

        main = std::make_unique<MainComponent>();
        main->setMenuBarModel (&menuNames);
        main->setSize (320, 600);
        main->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        main->setVisible (true);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        // Without this check, a translation that failed to load would leave short English labels
        // and let the tests pass for nothing.
        ASSERT_EQ (juce::translate ("Equal Temp"), juce::String::fromUTF8 ("Gleichstufige Stimmung"));
    }

    // Runs even when an assertion in SetUp failed. The window goes before the menu model and the
    // look-and-feel it uses, and the default look-and-feel is reset before its object is deleted.
    // The language lives in the shared AppState, so it is put back for the tests that follow.
    void TearDown() override
    {
        if (main != nullptr)
            main->setMenuBarModel (nullptr);
        main = nullptr;
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel = nullptr;
        loadUiTranslation ("en");
        auto& config = AppState::getInstance()->config;
        config.language_override.clear();
        config.uiLanguage.clear();
    }

    /** Every showing one-line label under the component whose painting leaves out part of its text. */
    static juce::StringArray cutLabels (juce::Component& root, const juce::String& where)
    {
        juce::StringArray cut;
        // A std::function rather than auto, because the lambda calls itself for the children.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* label = dynamic_cast<juce::Label*> (&c))
            {
                const auto text = withoutSpaces (label->getText());
                // A label being edited shows its text in an editor instead, and a hidden, empty or
                // zero-sized one has nothing to compare.
                if (label->isShowing() && ! label->isBeingEdited() && text.isNotEmpty() && label->getWidth() > 0
                    && label->getHeight() > 0)
                {
                    const auto painted = withoutSpaces (paintedText (*label));
                    // Only characters count: text squeezed narrower passes, while a dropped
                    // character or an ellipsis in its place fails.
                    if (painted != text)
                        cut.add (where + ": \"" + label->getText() + "\" painted as \"" + painted + "\" in "
                                 + label->getBounds().toString() + " (" + label->getName() + ")");
                }
            }
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (root);
        return cut;
    }

    // A failed ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void showTab (int tab)
    {
        main->selectTab (tab);
        ASSERT_TRUE (shelltest::pumpUntil ([&]
        {
            auto* page = main->getTabs().getCurrentContentComponent();
            return main->getTabs().getCurrentTabIndex() == tab && page != nullptr && page->isShowing();
        })) << "tab " << tab;
    }

    // Members are destroyed in reverse order, so main, declared last, goes before the two objects
    // it points to.
    std::unique_ptr<ZVTLookAndFeel> lookAndFeel;
    MenuNames menuNames;
    std::unique_ptr<MainComponent> main;
};
} // namespace

TEST_F (NarrowGerman, TheTunerAndSoundPagesAndTheMixerShowEveryLabelWhole)
{
    // Collected over both tabs and the mixer, so one failure lists every cut label.
    juce::StringArray cut;

    for (int tab : { (int) MainComponent::tunerTab, (int) MainComponent::soundTab })
    {
        ASSERT_NO_FATAL_FAILURE (showTab (tab));
        cut.addArray (cutLabels (*main->getTabs().getCurrentContentComponent(), "tab " + juce::String (tab)));
    }

    main->showLevelMixer();
    auto* mixer = main->getLevelMixer();
    ASSERT_NE (mixer, nullptr);
    // Jumps to the end of any running slide, so the labels are measured at their final place.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (mixer, true);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return mixer->isShowing(); }));
    cut.addArray (cutLabels (*mixer, "mixer"));

    EXPECT_TRUE (cut.isEmpty()) << cut.joinIntoString ("\n");
}

TEST_F (NarrowGerman, TheMixersPlaybackValueIsClearOfItsBarAndCaption)
{
    main->showLevelMixer();
    auto* mixer = main->getLevelMixer();
    ASSERT_NE (mixer, nullptr);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (mixer, true);

    juce::Slider* playback = nullptr;
    juce::Label* caption = nullptr;
    for (auto* child : mixer->getChildren())
    {
        // The slider's title is matched in English, the caption below by its translated text.
        if (auto* s = dynamic_cast<juce::Slider*> (child); s != nullptr && s->getTitle() == "File Playback Level")
            playback = s;
        if (auto* l = dynamic_cast<juce::Label*> (child); l != nullptr && l->getText() == juce::translate ("File Playback Level"))
            caption = l;
    }
    ASSERT_NE (playback, nullptr);
    ASSERT_NE (caption, nullptr);

    // At unity and at full level the bar's mark stays left of the value.
    for (double level : { 1.0, 2.0 })
    {
        playback->setValue (level, juce::dontSendNotification);
        const auto layout = playback->getLookAndFeel().getSliderLayout (*playback);
        const float mark = (float) playback->getPositionOfValue (level);
        // Both positions are relative to the slider. The 2 pixels are a margin: a mark at 200
        // needs the text box to start at 202 or later.
        EXPECT_LE (mark + 2.0f, (float) layout.textBoxBounds.getX()) << "level " << level;
        EXPECT_GE (layout.textBoxBounds.getWidth(), playback->getTextBoxWidth());
    }

    // The caption ends where the value begins.
    const auto valueArea = playback->getLookAndFeel().getSliderLayout (*playback).textBoxBounds + playback->getPosition();
    // Adding the slider's position turned the box into mixer coordinates, which the caption's
    // bounds already use. With the slider at 100 and its box at 80, the caption may reach 180;
    // touching is allowed, since getRight is the first pixel past it.
    EXPECT_LE (caption->getRight(), valueArea.getX()) << caption->getBounds().toString() << " / " << valueArea.toString();
}
