#include "pages/stats/SessionPage.h"

// Placeholder: the page's frame.

SessionPage::SessionPage (ViewContext viewContext, SessionTimeRange range, std::int64_t id, bool deferFirstLoad,
                          SessionScrollableView::Clock clockToUse)
    : context (viewContext),
      clock (clockToUse),
      closeButton ("closeButton", QuorDrawableButton::ImageFitted),
      eventId (id),
      contentView (viewContext, range, &eventId, deferFirstLoad, clockToUse)
{
    setOpaque (true);
    addAndMakeVisible (contentView);
}

SessionPage::~SessionPage() = default;

void SessionPage::setTimeRange (SessionTimeRange range)  { contentView.setTimeRange (range); }
void SessionPage::setLive (bool live)  { contentView.setLive (live); }
void SessionPage::reloadData()  { contentView.reloadData (true); }
void SessionPage::focusViewSwitch() {}
void SessionPage::updateDuration() {}
void SessionPage::paint (juce::Graphics& g)  { g.fillAll (juce::Colour (0xff1a1a1a)); }
void SessionPage::resized()  { contentView.setBounds (getLocalBounds()); }
