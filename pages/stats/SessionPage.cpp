#include "pages/stats/SessionPage.h"

SessionPage::SessionPage (ViewContext context, SessionTimeRange range, std::int64_t id, int)
    : sessionView (std::make_unique<SessionScrollableView> (context, range, id, false)), timedEventId (id)
{
    setOpaque (true);
    addAndMakeVisible (*sessionView);
}

SessionPage::~SessionPage() = default;

void SessionPage::setTimedEventId (std::int64_t id) noexcept
{
    timedEventId = id;
    sessionView->timedEventId = id;
}

void SessionPage::resized()
{
    sessionView->setBounds (getLocalBounds());
}
