#pragma once

#include "pages/stats/SessionScrollableView.h"
#include "widgets/VisualTouchInterface.h"

#include <cstdint>
#include <functional>

/** The full-window "Tuning Activity" page: the running session (live), a past range picked
    on the statistics pages, or one stored timed event.

    Only the frame: the Activity button back to the statistics overview, the centred title,
    the close button, and a viewport that scrolls the content view, which does all loading
    and display. A touch-indicator overlay lies over everything. The main window makes the
    page on demand, sets its range, event and live flag before each showing, asks for a
    forced load, and deletes it when it is hidden.

    Message thread only.
*/
class SessionPage : public juce::Component
{
public:
    /** A page of the range, or of the timed event eventId (above 0). With deferFirstLoad
        the first load is left to the caller (the main window asks for it with force). */
    SessionPage (ViewContext context, SessionTimeRange range, std::int64_t eventId, bool deferFirstLoad,
                 SessionScrollableView::Clock clock = {});
    ~SessionPage() override;

    /** The range shown and queried by the next load. */
    void setTimeRange (SessionTimeRange range);

    /** The stored timed event to show (0: none); the next load reads it. */
    void setEventId (std::int64_t id) noexcept  { eventId = id; }
    std::int64_t getEventId() const noexcept    { return eventId; }

    /** Shows the running session or not; the content view's timers follow. */
    void setLive (bool live);

    /** A forced load of the content view. */
    void reloadData();

    /** Gives the keyboard focus to the grid/list switch when the page and the switch show. */
    void focusViewSwitch();

    /** The practice time next to the title: the event's own duration, the live session's
        time so far, or the stored total of the range (plus the running session's time when
        the range starts at today's midnight). */
    void updateDuration();

    /** Run by the Activity button (show the statistics page, then remove this page, both
        without animation) and by the close button (fade this page out); set by the main
        window. */
    std::function<void()> onActivity, onClose;

    SessionScrollableView& getContentView() noexcept  { return contentView; }
    QuorTextButton& getActivityButton() noexcept      { return activityButton; }
    juce::Label& getTitle() noexcept                  { return title; }
    QuorDrawableButton& getCloseButton() noexcept     { return closeButton; }
    juce::Viewport& getViewport() noexcept            { return viewport; }
    VisualTouchInterface& getTouchOverlay() noexcept  { return touchOverlay; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const ViewContext context;
    const SessionScrollableView::Clock clock;

    // Deleted in reverse order: the overlay first, the content view before the viewport
    // that shows it, the Activity button last.
    QuorTextButton activityButton { {} };
    juce::Label title;
    QuorDrawableButton closeButton;
    juce::Viewport viewport { "viewport" };
    std::int64_t eventId = 0;
    SessionScrollableView contentView;
    VisualTouchInterface touchOverlay { context };

    // The content view's layout can report a change of its content, which lays the page out.
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionPage)
};
