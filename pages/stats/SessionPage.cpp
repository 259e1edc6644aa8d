/*
 * Frames the content view with a header row and a scrolling viewport, and works out the practice
 * time that the content view displays. Width flows down and height comes back: resized() hands the
 * content view a width, the view answers with the height it needs, and the viewport scrolls the
 * rest. The content view reports through two callbacks, one that refreshes the time and lays the
 * page out again, and one that refreshes only the time. The event id is held here and read through
 * a pointer, so a change of it shows only after a load.
 */
#include "pages/stats/SessionPage.h"

#include "app/PracticeSessionClerk.h"
#include "app/stats/StatsCalendar.h"
#include "widgets/EmbeddedPictures.h"

#include <cmath>

namespace
{
const juce::Colour pageColour (0xff1a1a1a);

/** Runs a copy of the callback: the page that owns the original may be deleted by it. */
void runDetached (const std::function<void()>& callback)
{
    // An empty callback converts to false, so a press does nothing until the owner has set one.
    // After the copy has run, the page and its members may be gone, so nothing here touches them.
    if (auto copy = callback)
        copy();
}
} // namespace

// The content view receives the address of eventId. That member is declared before contentView and
// so already holds the id if the view starts its first load while it is being constructed.
SessionPage::SessionPage (ViewContext viewContext, SessionTimeRange range, std::int64_t id, bool deferFirstLoad,
                          SessionScrollableView::Clock clockToUse)
    : context (viewContext),
      clock (clockToUse),
      closeButton ("closeButton", QuorDrawableButton::ImageFitted),
      eventId (id),
      contentView (viewContext, range, &eventId, deferFirstLoad, clockToUse)
{
    setOpaque (true);

    title.setText (juce::translate ("Tuning Activity"), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (title);

    // The escaped bytes need CharPointer_UTF8, because a juce::String made from a plain char
    // pointer expects ASCII.
    activityButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9d\xae ")) + juce::translate ("Activity"));
    activityButton.setColour (juce::TextButton::buttonColourId, pageColour);
    activityButton.setColour (juce::TextButton::buttonOnColourId, pageColour);
    activityButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff66ccff));
    activityButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff020202));
    activityButton.setColour (QuorTextButton::outlineColourId, pageColour);
    activityButton.onClick = [this] { runDetached (onActivity); };
    addAndMakeVisible (activityButton);

    if (auto icon = EmbeddedPictures::getDrawable ("x_white_png"))
        closeButton.setImages (icon.get());
    closeButton.onClick = [this] { runDetached (onClose); };
    addAndMakeVisible (closeButton);

    addAndMakeVisible (contentView);
    auto& performanceBar = contentView.getPerformanceBar();
    performanceBar.hideTapHint();
    performanceBar.repaint();
    // When this is called from inside resized(), the layingOut flag makes the nested resized()
    // return at once, and only the time is refreshed.
    contentView.onContentChanged = [this]
    {
        updateDuration();
        resized();
    };
    contentView.onTick = [this] { updateDuration(); };

    addAndMakeVisible (viewport);
    // The false keeps ownership here: the content view is a member and the viewport must not
    // delete it.
    viewport.setViewedComponent (&contentView, false);
    // With nonHover, dragging scrolls only for input that cannot hover, such as touch; a mouse
    // drag stays with the component under it.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);

    addAndMakeVisible (touchOverlay);
    // The true passes on events of nested children too, so the overlay hears touches anywhere on
    // the page.
    addMouseListener (&touchOverlay, true);
}

SessionPage::~SessionPage()
{
    removeMouseListener (&touchOverlay);
    // The content view is destroyed before the viewport, so the viewport has to let go of it
    // first.
    viewport.setViewedComponent (nullptr, false);
}

void SessionPage::setTimeRange (SessionTimeRange range)
{
    contentView.setTimeRange (range);
}

void SessionPage::setLive (bool live)
{
    // The view starts or stops its timers and lays itself out again when the flag changes.
    contentView.setLive (live);
}

void SessionPage::reloadData()
{
    // Forced, because a new range or event id does not change the store's count of written groups,
    // and an unforced request could then start no load.
    contentView.reloadData (true);
}

void SessionPage::focusViewSwitch()
{
    auto& button = contentView.getGridViewButton();

    if (isVisible() && button.isShowing())
        button.grabKeyboardFocus();
}

void SessionPage::updateDuration()
{
    const double now = clock ? clock() : StatsCalendar::now();
    const auto& data = contentView.getDisplayedData();
    double seconds = 0.0;

    if (eventId > 0)
    {
        // An event's length comes from its own two time stamps, so the clock plays no part.
        seconds = data.timedEvent.end_timestamp - data.timedEvent.start_timestamp;
    }
    else if (contentView.isLive())
    {
        seconds = now - contentView.getQueryRange().start;
    }
    else
    {
        // A range that starts at today's midnight also counts the session that runs now,
        // which the store holds only up to its last save.
        const double midnight = StatsCalendar::localMidnight (now);
        auto* session = context.practice();
        const double sessionStart = session != nullptr ? session->getSessionStart() : 0.0;

        // The start may lie up to 10 s from midnight on either side. With 600 s of the running
        // session and a stored total of 1,800 s, the label gets 2,400 s. Without a session,
        // sessionStart is 0 and the stored total stands alone.
        if (std::abs (contentView.getQueryRange().start - midnight) < 10.0 && sessionStart > 0.0)
            seconds = now - sessionStart;

        seconds += data.sessionTotals.duration;
    }

    contentView.setDurationText ((int) seconds);
}

void SessionPage::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
}

void SessionPage::resized()
{
    if (layingOut)
        return;

    // Resets the flag on leaving, so later size changes are laid out again.
    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    const int w = getWidth(), h = getHeight();
    activityButton.setBounds (4, 4, 112, 36);
    title.setBounds (0, 0, w, 44);
    closeButton.setBounds (w - 40, 0, 40, 44);
    viewport.setBounds (4, 44, juce::jmax (0, w - 8), juce::jmax (0, h - 44));

    const int contentWidth = juce::jmax (0, viewport.getWidth() - viewport.getScrollBarThickness());
    // The layout has to run before the height is read, since getContentHeight() returns its
    // result. On a page 400 wide with a scroll bar 8 thick, the viewport gets 392, the content 384
    // and this first layout 376.
    contentView.updateLayout (juce::jmax (0, contentWidth - 8));
    // Keeping the current position preserves how far the user has scrolled.
    contentView.setBounds (contentView.getX(), contentView.getY(), contentWidth, contentView.getContentHeight());

    // The view lays itself out again for its own width, where its grid may take another height.
    if (contentView.getHeight() != contentView.getContentHeight())
        contentView.setSize (contentWidth, contentView.getContentHeight());

    touchOverlay.setBounds (getLocalBounds());
}
