/*
 * Covers a text entry view with an action and a cancel button, and an image that turns. The view
 * reports through onAccept and onCancel, which Results records, and then closes: inside a call-out
 * box it is deleted along with the box, while in a plain window it only hides. Closing can happen
 * asynchronously, so the tests wait with pumpUntil before they check. The spinner test first hands
 * step a time of its own choosing and later lets the timer run.
 */
#include "WidgetTestSupport.h"
#include "support/PumpUntil.h"

#include "widgets/GenericTextEntryView.h"
#include "widgets/ImageSpinner.h"

#include <gtest/gtest.h>

using widgettest::TestWindow;
using zvtest::pumpUntil;

namespace
{
struct Results
{
    std::vector<juce::String> accepted;
    int cancelled = 0;

    // The callbacks capture this, so a Results must stay in place and alive for as long as the
    // view may report to it.
    void attach (GenericTextEntryView& view)
    {
        view.onAccept = [this] (const juce::String& text) { accepted.push_back (text); };
        view.onCancel = [this] { ++cancelled; };
    }
};

juce::Point<float> centreOf (TestWindow& window, juce::Component& c)
{
    // Clicks are given in window coordinates, so the component's centre is converted from its own
    // coordinates first.
    return window.getWindow().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
}
} // namespace

TEST (GenericTextEntryView, TheActionButtonAcceptsTheTypedTextAndClosesTheCallOut)
{
    juce::Component page;
    page.setSize (500, 400);
    TestWindow window (page);
    Results results;
    auto view = std::make_unique<GenericTextEntryView> ("Save Preset", "Save");
    EXPECT_EQ (view->getText(), "sample file");
    EXPECT_EQ (view->getCancelButton().getButtonText(), "Cancel");
    results.attach (*view);
    view->setText ("Warm-up");
    // The view is about to be moved into the call-out box, which owns it from then on. raw is
    // usable only until the box deletes the view; alive turns null at that moment, which is how
    // the test notices.
    juce::Component::SafePointer<GenericTextEntryView> alive (view.get());
    auto* raw = view.get();
    // With the window as its parent the box lies inside it, so clicks sent to the window reach the
    // view's buttons.
    juce::CallOutBox::launchAsynchronously (std::move (view), { 200, 10, 60, 20 }, &window.getWindow());
    ASSERT_TRUE (pumpUntil ([&] { return alive != nullptr && raw->isShowing(); })) << "the call-out never showed";

    raw->getTextEditor().setText ("Warm-up slow", false);
    window.click (centreOf (window, raw->getActionButton()));
    // The call-out box goes away asynchronously.
    pumpUntil ([&] { return alive == nullptr; });
    EXPECT_EQ (results.accepted, std::vector<juce::String> { "Warm-up slow" });
    EXPECT_EQ (results.cancelled, 0);
    EXPECT_EQ (alive, nullptr) << "the call-out stayed open";
}

TEST (GenericTextEntryView, CancelReportsOnlyTheCancelAndAViewInAWindowHidesItself)
{
    GenericTextEntryView view ("Save Exercise", "Save");
    Results results;
    results.attach (view);
    TestWindow window (view);
    window.click (centreOf (window, view.getCancelButton()));
    pumpUntil ([&] { return ! view.isVisible(); });
    EXPECT_EQ (results.cancelled, 1);
    EXPECT_TRUE (results.accepted.empty());
    EXPECT_FALSE (view.isVisible());

    // Without callbacks the view still closes.
    GenericTextEntryView bare ("Save Exercise", "Save");
    TestWindow other (bare);
    other.click (centreOf (other, bare.getActionButton()));
    EXPECT_TRUE (pumpUntil ([&] { return ! bare.isVisible(); }));
}

TEST (GenericTextEntryView, ReturnAcceptsOnlyWhenAllowedAndAlwaysDropsTheFocus)
{
    GenericTextEntryView view ("Save Preset", "Save");
    Results results;
    results.attach (view);
    TestWindow window (view);
    auto& editor = view.getTextEditor();

    // Return typed into the focused editor reaches the view through the editor.
    auto pressReturn = [&editor]
    {
        editor.grabKeyboardFocus();
        // A failed ASSERT here leaves only the lambda, and the test itself goes on.
        ASSERT_TRUE (pumpUntil ([&editor] { return editor.hasKeyboardFocus (true); }));
        editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpUntil ([&editor] { return ! editor.hasKeyboardFocus (true); });
    };

    // With accepting off, Return still gives up the focus but reports nothing and leaves the view
    // open.
    view.returnKeyAccepts = false;
    pressReturn();
    EXPECT_TRUE (results.accepted.empty());
    EXPECT_FALSE (editor.hasKeyboardFocus (true));
    EXPECT_TRUE (view.isVisible());

    view.returnKeyAccepts = true;
    editor.setText ("Long tones", false);
    pressReturn();
    EXPECT_EQ (results.accepted, std::vector<juce::String> { "Long tones" });
    EXPECT_FALSE (view.isVisible());
}

TEST (GenericTextEntryView, FileNamesWithAPathOrOnlyDotsAreRefusedWhenAskedFor)
{
    struct Case { const char* text; bool usable; };
    // Only names made up entirely of dots are refused for their dots, so "..hidden" passes, while
    // a slash or backslash inside a name refuses it, as does a blank name.
    for (auto c : { Case { "Session 3", true }, Case { "Scales 3/4", false }, Case { "..", false }, Case { ".", false },
                    Case { "a\\b", false }, Case { "   ", false }, Case { "", false }, Case { "..hidden", true },
                    Case { "Été", true } })
        EXPECT_EQ (GenericTextEntryView::isUsableFileName (juce::String::fromUTF8 (c.text)), c.usable) << c.text;

    GenericTextEntryView view ("Rename", "Rename");
    Results results;
    results.attach (view);
    TestWindow window (view);
    view.setFileNameOnly (true);
    view.setText ("../settings");
    EXPECT_FALSE (view.getActionButton().isEnabled());
    window.click (centreOf (window, view.getActionButton()));
    // This calls the Return handler directly, past the disabled button, so nothing may be accepted
    // that way either.
    view.textEditorReturnKeyPressed (view.getTextEditor());
    EXPECT_TRUE (results.accepted.empty());
    EXPECT_TRUE (view.isVisible());

    view.setText ("Take 2");
    EXPECT_TRUE (view.getActionButton().isEnabled());
    window.click (centreOf (window, view.getActionButton()));
    pumpUntil ([&] { return ! results.accepted.empty(); });
    EXPECT_EQ (results.accepted, std::vector<juce::String> { "Take 2" });

    // Without the flag any text is handed on as typed.
    GenericTextEntryView presets ("Save Preset", "Save");
    presets.setText ("3/4 waltz");
    EXPECT_TRUE (presets.getActionButton().isEnabled());
}

TEST (ImageSpinner, TurnsByElapsedTimeAndStartsAgainFromZero)
{
    juce::Component parent;
    parent.setSize (200, 200);
    ImageSpinner spinner;
    spinner.setBounds (50, 50, 41, 40);
    parent.addAndMakeVisible (spinner);

    spinner.setSpinning (true, -20.0f);
    EXPECT_TRUE (spinner.isSpinning());
    const auto start = juce::Time::getMillisecondCounter();
    spinner.step (start + 1000);
    const float third = juce::MathConstants<float>::twoPi / 3.0f;
    // At -20 turns a minute, 1000 ms make a third of a turn backwards. start is read just after
    // the spinner's own start, and 0.01 rad leaves room for nearly 5 ms between the two.
    EXPECT_NEAR (spinner.getAngle(), -third, 0.01f);
    EXPECT_FALSE (spinner.getTransform().isIdentity());
    // The centre (integer halves of the bounds in the parent) stays where it is.
    const auto centre = juce::Point<float> (50.0f + 20.0f, 50.0f + 20.0f);
    // With a width of 41 the integer half is 20, so the fixed point is at x 70, not 70.5.
    EXPECT_NEAR (centre.transformedBy (spinner.getTransform()).x, centre.x, 0.001f);
    EXPECT_NEAR (centre.transformedBy (spinner.getTransform()).y, centre.y, 0.001f);

    spinner.setSpinning (false, 0.0f);
    EXPECT_FALSE (spinner.isSpinning());
    // Stopping keeps the angle reached; the reset to 0 comes with the next start.
    EXPECT_NEAR (spinner.getAngle(), -third, 0.01f);

    spinner.setSpinning (true, 60.0f);
    EXPECT_FLOAT_EQ (spinner.getAngle(), 0.0f);
    // Its timer turns it from the time it starts again.
    EXPECT_TRUE (pumpUntil ([&] { return spinner.getAngle() > 0.0f; }));
    EXPECT_LT (spinner.getAngle(), juce::MathConstants<float>::twoPi);
    spinner.setSpinning (false, 0.0f);
}
