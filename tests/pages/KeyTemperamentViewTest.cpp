// The key and temperament page: the highlighted key under every transposition (negative ones
// included), spelling and notation families, the temperament and tap choices, the notation
// chooser, the concert-A entry and the layout.

#include "support/GlyphTextRenderer.h"
#include "ToneControlsTestSupport.h"

#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyTemperamentView.h"

namespace
{
    /** The characters drawn when the component paints itself and its children. */
    juce::String charactersDrawn (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        zvtest::GlyphTextRenderer renderer (image);
        {
            juce::Graphics g (renderer);
            component.paintEntireComponent (g, true);
        }
        return renderer.drawn;
    }

    class KeyTemperamentViewTest : public tonetest::ControllerFixture
    {
    protected:
        static int highlighted (KeyTemperamentView& page)
        {
            int found = -1;
            for (int i = 0; i < 12; ++i)
                if (page.keyButtons[(size_t) i]->getToggleState())
                    found = (found < 0 ? i : 99);
            return found;
        }
    };
}

TEST_F (KeyTemperamentViewTest, KeyButtonsFollowTheTranspositionBothWays)
{
    struct Case { int transpose; float keyNote; int shown; int press; float stored; };
    const Case cases[] {
        { 0,   60.0f, 0,  4,  4.0f },
        { 2,   0.0f,  10, 10, 0.0f },
        { -2,  0.0f,  2,  2,  0.0f },
        { -14, 0.0f,  2,  3,  1.0f },   // below an octave: a true modulo, never a negative index
        { 26,  5.0f,  3,  0,  2.0f },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.transpose);
        config().transpose_note = c.transpose;
        config().key_note = c.keyNote;
        KeyTemperamentView page { ViewContext::program() };
        EXPECT_EQ (highlighted (page), c.shown);
        page.keyButtons[(size_t) c.press]->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_EQ (config().key_note, c.stored);
        EXPECT_EQ (highlighted (page), c.press);
    }
}

TEST_F (KeyTemperamentViewTest, SpellingNamesAndNotationFamilies)
{
    KeyTemperamentView page { ViewContext::program() };
    EXPECT_EQ (page.keyButtons[1]->getButtonText(), juce::String::fromUTF8 ("C\u266f"));
    EXPECT_EQ (page.getTitle(), "Key/Temperament");
    EXPECT_EQ (page.shortTitle, "");

    page.setUseSharps (false);
    EXPECT_EQ (page.keyButtons[1]->getButtonText(), juce::String::fromUTF8 ("D\u266d"));
    EXPECT_EQ (config().notation_type, 2);
    EXPECT_EQ (config().notation_type_name, "English (\u266d)");
    page.setUseSharps (true);
    EXPECT_EQ (config().notation_type, 1);
    EXPECT_EQ (config().notation_type_name, "English (\u266f)");

    struct Case { int notation; int flats; int sharps; };
    for (auto c : { Case { 0, 2, 1 }, Case { 4, 5, 4 }, Case { 9, 11, 10 }, Case { 14, 14, 13 }, Case { 17, 19, 18 },
                    Case { 22, 22, 21 }, Case { 15, 15, 15 }, Case { 7, 7, 7 }, Case { 23, 23, 23 } })
    {
        EXPECT_EQ (KeyTemperamentView::notationForSpelling (c.notation, false), c.flats) << c.notation;
        EXPECT_EQ (KeyTemperamentView::notationForSpelling (c.notation, true), c.sharps) << c.notation;
    }

    // With flats and the key centre on B, B takes the flat spelling; minor keys are lower case.
    config().key_note = 11.0f;
    config().key_note_sharp = false;
    config().notation_type = 2;
    QuorAudio::setCurrentNamingSystem (2);
    config().key_note_minor = true;
    page.loadFromSettings();
    EXPECT_EQ (page.keyButtons[11]->getButtonText(), juce::String::fromUTF8 ("c\u266d"));
    EXPECT_EQ (page.keyButtons[3]->getButtonText(), juce::String::fromUTF8 ("e\u266d"));

    // A notation choice keeps the spelling.
    config().key_note_sharp = true;
    page.loadFromSettings();
    page.notationChooser->itemChosen (5);   // "French (♭)"
    EXPECT_EQ (config().notation_type, 11);
    EXPECT_EQ (config().notation_type_name, "French (\u266d)");
    EXPECT_TRUE (config().key_note_sharp);
    EXPECT_EQ (QuorAudio::getCurrentNamingSystem(), 11);
}

TEST_F (KeyTemperamentViewTest, TemperamentTapActionAndConcertA)
{
    KeyTemperamentView page { ViewContext::program() };
    EXPECT_TRUE (page.equalButton->getToggleState());
    EXPECT_EQ (page.alternateButton->getButtonText(), "Just / Pure");

    page.alternateButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_TRUE (config().use_custom_temperament);
    EXPECT_TRUE (page.alternateButton->getToggleState());
    EXPECT_EQ (config().notation_type, 0);   // untouched

    page.tapChangesTemperamentButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_TRUE (config().tap_switch_temperament);
    EXPECT_FALSE (page.tapShowsPopupButton->getToggleState());

    // A keypad entry arrives through the value; before a click on the button it is ignored.
    page.refFreqValue = 430.0;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (config().reference_freq, 440.0);

    page.buttonClicked (page.concertAButton.get());
    page.refFreqValue = 442.5;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (config().reference_freq, 442.5);
    EXPECT_EQ (page.refFreqLabel->getText(), "442.5");

    page.buttonClicked (page.concertAButton.get());
    page.refFreqValue = 0.0;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (config().reference_freq, 442.5);

    // Close the keypads the clicks opened.
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i)))
            box->dismiss();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

TEST_F (KeyTemperamentViewTest, LayoutContentHeightAndPanels)
{
    auto nav = makeKeyTemperamentNavView (ViewContext::program());
    auto* page = dynamic_cast<KeyTemperamentView*> (nav->getCurrentView());
    ASSERT_NE (page, nullptr);

    KeyTemperamentView fresh { ViewContext::program() };
    EXPECT_EQ (fresh.getContentHeight(), 454);
    fresh.setSize (300, 452);
    EXPECT_EQ (fresh.getContentHeight(), 452);

    // The black keys sit between the white ones, as on a piano.
    const auto c = fresh.keyButtons[0]->getBounds(), cs = fresh.keyButtons[1]->getBounds(), d = fresh.keyButtons[2]->getBounds();
    EXPECT_LT (cs.getBottom(), c.getY());
    EXPECT_GT (cs.getCentreX(), c.getCentreX());
    EXPECT_LT (cs.getCentreX(), d.getRight());

    EXPECT_EQ (fresh.getKeyPanelBounds().getY(), cs.getY() - 8);
    EXPECT_EQ (fresh.getKeyPanelBounds().getBottom(), fresh.flatButton->getBottom() + 8);
    EXPECT_EQ (fresh.getTemperamentPanelBounds().getY(), fresh.equalButton->getY() - 6);
    const auto a = fresh.concertAButton->getBounds();
    EXPECT_EQ (fresh.refFreqLabel->getBounds(), juce::Rectangle<int> (a.getX() + a.getWidth() / 4, a.getY(), a.getWidth() / 2, a.getHeight()));
    EXPECT_FALSE (fresh.majorButton->isVisible());

    // The labels over the concert-A button are its only texts: the button itself draws none
    // under them, and the labels read the frequency alone.
    EXPECT_EQ (charactersDrawn (*fresh.concertAButton), "");
    EXPECT_EQ (fresh.concertAButton->getTitle(), "Concert A Ref");
    EXPECT_EQ (charactersDrawn (*fresh.refFreqLabel).removeCharacters (" "), fresh.refFreqLabel->getText().removeCharacters (" "));
}
