/*
 * Both ways of closing meet in requestClose, which posts the call to onClose, and both ways of
 * laying out the summary, a resize or changed rows, meet in summaryChanged.
 */
#include "pages/stats/StatsOverlayFrame.h"

StatsOverlayFrame::StatsOverlayFrame()
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    doneButton.setButtonText (TRANS ("Done"));
    doneButton.onClick = [this] { requestClose(); };
    addAndMakeVisible (doneButton);

    // The false leaves ownership with this class, as summary is a member.
    scrollArea.setViewedComponent (&summary, false);
    scrollArea.setScrollBarsShown (true, false);
    scrollArea.setWantsKeyboardFocus (true);
    addAndMakeVisible (scrollArea);
}

StatsOverlayFrame::~StatsOverlayFrame()
{
    // summary is declared after scrollArea and so destroyed first; the viewport lets go of it
    // while both exist.
    scrollArea.setViewedComponent (nullptr, false);
}

void StatsOverlayFrame::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101418));
}

void StatsOverlayFrame::resized()
{
    auto area = getLocalBounds();
    auto header = area.removeFromTop (44);
    doneButton.setBounds (header.removeFromRight (80).reduced (6));
    scrollArea.setBounds (area);
    summaryChanged();
}

void StatsOverlayFrame::summaryChanged()
{
    // The width comes from the scroll area, which must therefore have its bounds already.
    summary.setSize (juce::jmax (0, scrollArea.getMaximumVisibleWidth()), summary.getContentHeight());
}

bool StatsOverlayFrame::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        requestClose();
        return true;
    }

    return false;
}

void StatsOverlayFrame::requestClose()
{
    // The owner deletes the overlay: that waits until the click or key that asked is over.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<StatsOverlayFrame> (this)]
    {
        // Null when an earlier request has already had the overlay deleted.
        if (safe != nullptr && safe->onClose)
            safe->onClose();
    });
}
