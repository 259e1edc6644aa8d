// The keyboard and vibrato option pages: switches and sliders mirror the settings, changes
// are stored at once and passed on, and closing the pop-ups leaves the remote control alone.

#include "ToneControlsTestSupport.h"

#include "pages/tonegen/KeyboardOptionsView.h"
#include "pages/tonegen/KeyboardOptionsViewNav.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tonegen/VibratoOptionsView.h"
#include "pages/tonegen/VibratoOptionsViewNav.h"

namespace
{
    class ToneOptionViewsTest : public tonetest::ControllerFixture
    {
    protected:
        void TearDown() override
        {
            // The hook is static and may hold a lambda that refers to a test's local vector, so it
            // must not outlast the test.
            ToneControlHooks::refreshAllPages() = nullptr;
            ConfigNavigationController::setCloseRequested (false);
            tonetest::ControllerFixture::TearDown();
        }
    };
}

TEST_F (ToneOptionViewsTest, KeyboardOptionsMirrorAndStoreTheFourSwitches)
{
    std::vector<bool> refreshes;
    ToneControlHooks::refreshAllPages() = [&refreshes] (bool relayout) { refreshes.push_back (relayout); };

    // Makes the first two switches start in different states, so a page that mixed up their
    // settings would show it.
    config().show_keyboard_cents = false;
    KeyboardOptionsViewNav nav { ViewContext::program() };
    // The page belongs to nav, so this pointer is good only while nav lives.
    auto* page = dynamic_cast<KeyboardOptionsView*> (nav.getCurrentView());
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getTitle(), "Keyboard Options");
    EXPECT_TRUE (page->getSwitch (KeyboardOptionsView::horizontalTunerRow)->getToggleState());
    EXPECT_FALSE (page->getSwitch (KeyboardOptionsView::centsRow)->getToggleState());

    // A pointer to member lets one loop read the setting behind each row.
    struct Case { int row; bool ZVConfig::* setting; };
    const Case cases[] { { KeyboardOptionsView::horizontalTunerRow, &ZVConfig::show_keyboard_tuner },
                         { KeyboardOptionsView::centsRow,           &ZVConfig::show_keyboard_cents },
                         { KeyboardOptionsView::onsetsRow,          &ZVConfig::show_keyboard_onsets },
                         { KeyboardOptionsView::keyTunerRow,        &ZVConfig::show_keyboard_note_tuner } };
    for (auto c : cases)
    {
        const bool before = config().*c.setting;
        page->getSwitch (c.row)->triggerClick();
        // triggerClick only posts the click; the setting changes once the message loop has run.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        EXPECT_EQ (config().*c.setting, ! before) << c.row;
    }
    // One refresh for each click, none of them asking for a new layout.
    EXPECT_EQ (refreshes, (std::vector<bool> { false, false, false, false }));

    // Spacers of 1, 1, 1 and 12 pixels; settings changed elsewhere show at the next refresh.
    EXPECT_EQ (page->getRow (0)->spacerBefore, 1);
    EXPECT_EQ (page->getRow (3)->spacerBefore, 12);
    config().show_keyboard_note_tuner = true;
    nav.updateHeader();
    EXPECT_TRUE (page->getSwitch (KeyboardOptionsView::keyTunerRow)->getToggleState());

    nav.notifyViewClosed();
    EXPECT_FALSE (ConfigNavigationController::isCloseRequested());
}

TEST_F (ToneOptionViewsTest, VibratoOptionsStoreEveryChangeAndResetTheThreeValues)
{
    // A copy, not a reference, so that it keeps the values from before the page opened.
    const auto before = config();
    VibratoOptionsViewNav nav { ViewContext::program() };
    auto* page = dynamic_cast<VibratoOptionsView*> (nav.getCurrentView());
    ASSERT_NE (page, nullptr);

    // Opening writes nothing.
    EXPECT_EQ (config().autovib_depth, before.autovib_depth);
    EXPECT_EQ (page->getSlider (VibratoOptionsView::startDelayRow)->getTextFromValue (0.0), "0.0 s");
    // The depth slider works in percent of the stored value: 0.27 shows as 27. Rate and delay are
    // shown as stored.
    EXPECT_EQ (page->getSlider (VibratoOptionsView::depthRow)->getValue(), 27.0);
    EXPECT_EQ (page->getSlider (VibratoOptionsView::rateRow)->getValue(), 30.0);
    EXPECT_TRUE (page->getSwitch()->getToggleState());

    struct Case { int row; double value; float stored; float ZVConfig::* setting; };
    // Depth is divided by 100, so 50 is stored as 0.5, and zero is a legal depth. The last case
    // goes past the end of the delay slider: 9.0 is held to 2.0, and that is what gets stored.
    const Case cases[] { { VibratoOptionsView::depthRow, 50.0, 0.5f, &ZVConfig::autovib_depth },
                         { VibratoOptionsView::depthRow, 0.0, 0.0f, &ZVConfig::autovib_depth },
                         { VibratoOptionsView::rateRow, 12.0, 12.0f, &ZVConfig::autovib_rate },
                         { VibratoOptionsView::startDelayRow, 1.5, 1.5f, &ZVConfig::autovib_onset_delay },
                         { VibratoOptionsView::startDelayRow, 9.0, 2.0f, &ZVConfig::autovib_onset_delay } };
    for (auto c : cases)
    {
        // The synchronous notification runs the page's handler inside this call, so unlike a
        // switch click it needs no message loop.
        page->getSlider (c.row)->setValue (c.value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (config().*c.setting, c.stored) << c.row << " at " << c.value;
    }

    page->getSwitch()->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_FALSE (config().autovib_rate_auto);

    // The reset restores delay, depth and rate, not the switch.
    page->rowClicked (page->getRow (VibratoOptionsView::resetRow));
    // The cases above left the delay at 2.0, the depth at 0 and the rate at 12, so all three
    // checks see a real change.
    EXPECT_EQ (config().autovib_onset_delay, 0.0f);
    EXPECT_FLOAT_EQ (config().autovib_depth, 0.27f);
    EXPECT_EQ (config().autovib_rate, 30.0f);
    EXPECT_FALSE (config().autovib_rate_auto);
    // The sliders have to follow the reset too, or the page would show values that are no longer
    // stored.
    EXPECT_EQ (page->getSlider (VibratoOptionsView::depthRow)->getValue(), 27.0);

    // A double click returns a slider to its default, which is stored like any change.
    auto* rate = page->getSlider (VibratoOptionsView::rateRow);
    // Moves the slider off its default first. Setting a slider to the value it already has
    // notifies nobody, and the return to the default would then store nothing.
    rate->setValue (10.0, juce::sendNotificationSync);
    EXPECT_TRUE (rate->isDoubleClickReturnEnabled());
    // Stands for the double click by setting the value that the slider itself reports as its
    // default, which checks that value along with the storing.
    rate->setValue (rate->getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ (config().autovib_rate, 30.0f);

    nav.notifyViewClosed();
    EXPECT_FALSE (ConfigNavigationController::isCloseRequested());
}
