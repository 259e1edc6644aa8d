// The rename panel in a real window: its children and layout, the messages its buttons send,
// and Return, which only drops the keyboard focus.

#include "PageTestWindow.h"

#include "pages/recording/FileRenameView.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the messages in the order they arrive. The tests declare it after the view, so it is
// destroyed first and has to be removed as a listener before the test ends.
struct MessageLog final : juce::ActionListener
{
    void actionListenerCallback (const juce::String& message) override  { messages.add (message); }
    juce::StringArray messages;
};

class FileRenameViewTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

void typeInto (juce::TextEditor& editor, const juce::String& text)
{
    // Key code 0 with a text character makes the editor insert that character as typed text,
    // without matching a special key.
    for (auto c : text)
        editor.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
}
} // namespace

TEST_F (FileRenameViewTest, ChildrenStartAsTheOwnerExpects)
{
    FileRenameView view;
    EXPECT_EQ (view.getWidth(), 300);
    EXPECT_EQ (view.getHeight(), 170);
    EXPECT_EQ (view.getTextEditor().getText(), "sample file");
    EXPECT_EQ (view.getTextEditor().getName(), "textEditor");
    EXPECT_FALSE (view.getTextEditor().isMultiLine());
    EXPECT_FALSE (view.getTextEditor().getReturnKeyStartsNewLine());
    EXPECT_FALSE (view.getTextEditor().isReadOnly());
    EXPECT_EQ (view.getRenameButton().getButtonText(), "Rename");
    EXPECT_EQ (view.getCancelButton().getButtonText(), "Cancel");
    EXPECT_EQ (view.getRenameButton().getName(), "renameButton");
    EXPECT_EQ (view.getCancelButton().getName(), "cancelButton");
    EXPECT_TRUE (view.path.isEmpty());

    // Catches a child that was added to the panel but never made visible.
    for (auto* child : view.getChildren())
        EXPECT_TRUE (child->isVisible()) << child->getName();
}

TEST_F (FileRenameViewTest, LayoutFollowsTheWidth)
{
    struct Case { int width, editorWidth, cancelX; };
    // The editor keeps 16 pixels on both sides, so its width is the panel's less 32. The cancel
    // button is tied to the right edge: 300 - 16 - 104 = 180.
    const Case cases[] { { 300, 268, 180 }, { 600, 568, 480 }, { 200, 168, 80 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        FileRenameView view;
        // The height differs from the initial 170, so even the case of width 300 is a change of
        // size and lays the children out again.
        view.setSize (c.width, 160);
        EXPECT_EQ (view.getTextEditor().getBounds(), juce::Rectangle<int> (16, 40, c.editorWidth, 40));
        EXPECT_EQ (view.getCancelButton().getBounds(), juce::Rectangle<int> (c.cancelX, 96, 104, 40));
        EXPECT_EQ (view.getRenameButton().getBounds(), juce::Rectangle<int> (16, 96, 128, 40));
        EXPECT_EQ (view.getCancelButton().getBottom(), 136);
    }
}

TEST_F (FileRenameViewTest, PaintsItsBackgroundAndFrame)
{
    FileRenameView view;
    view.setSize (300, 160);
    const auto image = view.createComponentSnapshot (view.getLocalBounds(), false, 1.0f);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xff7e7e7eu);
    EXPECT_EQ (image.getPixelAt (299, 159).getARGB(), 0xff7e7e7eu);
    // This point lies inside the frame, left of the children, which start at 16, and below the
    // buttons, which end at 136, so it shows the bare background.
    EXPECT_EQ (image.getPixelAt (5, 150).getARGB(), 0xff303030u);
}

TEST_F (FileRenameViewTest, EachButtonSendsItsMessage)
{
    // Holding the getter rather than a button lets each case fetch the button from its own new
    // view.
    struct Case { const char* message; juce::Button& (FileRenameView::*button)() noexcept; };
    const Case cases[] { { "rename", &FileRenameView::getRenameButton }, { "cancel", &FileRenameView::getCancelButton } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        FileRenameView view;
        MessageLog log;
        view.addActionListener (&log);
        pagetest::TestWindow window (view);

        window.click ((view.*c.button)());
        // Action messages are delivered through the message queue, so the click's result has to be
        // waited for.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return log.messages.size() == 1; }));
        EXPECT_EQ (log.messages[0], c.message);
        // Whatever is still queued is delivered here, so a message sent twice would show in the
        // count below.
        EXPECT_TRUE (zvtest::pumpPostedMessages());
        EXPECT_EQ (log.messages.size(), 1);
        view.removeActionListener (&log);
    }
}

TEST_F (FileRenameViewTest, ReturnOnlyDropsTheFocusAndKeepsTheText)
{
    FileRenameView view;
    MessageLog log;
    view.addActionListener (&log);
    pagetest::TestWindow window (view);

    auto& editor = view.getTextEditor();
    // The editor must really hold the focus first, or losing it later would prove nothing.
    window.click (editor);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return editor.hasKeyboardFocus (false); }));
    // With everything selected, the first typed character replaces the sample text instead of
    // adding to it.
    editor.selectAll();
    typeInto (editor, "take one");
    EXPECT_EQ (editor.getText(), "take one");

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // The queue is emptied before the log is checked; otherwise a rename message sent by Return
    // could still be on its way and go unnoticed.
    EXPECT_TRUE (zvtest::pumpPostedMessages());

    EXPECT_FALSE (editor.hasKeyboardFocus (true));
    EXPECT_EQ (editor.getText(), "take one");
    EXPECT_TRUE (view.isVisible());
    EXPECT_TRUE (log.messages.isEmpty());
    view.removeActionListener (&log);
}
