/*
 * Checks how a call-out box ends and what it blocks while it is open. A box built directly runs
 * its onHidden hook when it is hidden, while a launched box owns its content, becomes modal and
 * deletes both after being dismissed. Each test puts a page with an opener button into a window,
 * and the launching tests pump the message loop between steps because opening and closing finish
 * there.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorCallOutBox.h"

#include <gtest/gtest.h>

using widgettest::pump;

namespace
{
// Reports its own destruction through the flag, which must outlive it; with no flag it is silent.
struct Content : juce::Component
{
    explicit Content (bool* deletedFlag = nullptr) : deleted (deletedFlag) { setSize (120, 60); }
    ~Content() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    bool* deleted;
};

struct Page : juce::Component
{
    Page()
    {
        setSize (400, 300);
        opener.setBounds (150, 240, 100, 30);
        addAndMakeVisible (opener);
    }
    juce::TextButton opener { "Options" };
};
} // namespace

TEST (QuorCallOutBox, HiddenHookRunsOncePerHide)
{
    Page page;
    widgettest::TestWindow window (page);
    Content content;
    // This box only refers to the content, so content is declared first and outlives it.
    QuorCallOutBox box (content, page.opener.getBounds(), &page, nullptr);
    int hidden = 0;
    box.onHidden = [&hidden] { ++hidden; };

    box.setVisible (true);
    // Showing does not count; only the change to hidden does.
    EXPECT_EQ (hidden, 0);
    box.setVisible (false);
    EXPECT_EQ (hidden, 1);
    box.setVisible (true);
    box.setVisible (false);
    EXPECT_EQ (hidden, 2);
}

TEST (QuorCallOutBox, FilterLetsChosenComponentsReceiveEventsWhileModal)
{
    struct Case { const char* name; bool letOpenerThrough; bool openerBlocked; };
    for (auto c : { Case { "filter lets the opener through", true, false }, Case { "no filter", false, true } })
    {
        Page page;
        widgettest::TestWindow window (page);
        // Left empty in the second case, so the modal box blocks the opener as usual.
        QuorCallOutBox::EventFilter filter;
        if (c.letOpenerThrough)
            filter = [&page] (const juce::Component* target) { return target == &page.opener; };

        bool deleted = false;
        auto& box = QuorCallOutBox::launchAsynchronously (std::make_unique<Content> (&deleted),
                                                          page.opener.getBounds(), &page, filter);
        pump (50);
        EXPECT_TRUE (box.isCurrentlyModal (false)) << c.name;
        EXPECT_EQ (page.opener.isCurrentlyBlockedByAnotherModalComponent(), c.openerBlocked) << c.name;

        // Dismissing a launched box deletes it with its content.
        box.dismiss();
        // The box is gone after this pump, so only the flag and the page may be looked at.
        pump (100);
        EXPECT_TRUE (deleted) << c.name;
        EXPECT_FALSE (page.opener.isCurrentlyBlockedByAnotherModalComponent()) << c.name;
    }
}

TEST (QuorCallOutBox, EscapeDismissesALaunchedBox)
{
    Page page;
    widgettest::TestWindow window (page);
    bool deleted = false;
    auto& box = QuorCallOutBox::launchAsynchronously (std::make_unique<Content> (&deleted), page.opener.getBounds(),
                                                      &page, nullptr);
    pump (50);
    // The key goes straight to the box, so the test does not depend on keyboard focus.
    box.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pump (100);
    EXPECT_TRUE (deleted);
}
