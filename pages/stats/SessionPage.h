#pragma once

#include "pages/stats/SessionScrollableView.h"

#include <memory>

/** The session overlay: the practice of a time range (a live session) or of one stored timed
    event, shown over the whole main window. */
class SessionPage : public juce::Component
{
public:
    /** An overlay whose view reads the context's statistics store. */
    SessionPage (ViewContext context, SessionTimeRange range, std::int64_t timedEventId, int flags);
    ~SessionPage() override;

    SessionScrollableView& getSessionView() noexcept { return *sessionView; }

    /** The stored timed event to show (below 1: none); the view reads it at its next reload. */
    void setTimedEventId (std::int64_t id) noexcept;
    std::int64_t getTimedEventId() const noexcept { return timedEventId; }

    void resized() override;

private:
    std::unique_ptr<SessionScrollableView> sessionView;
    std::int64_t timedEventId = 0;
};
