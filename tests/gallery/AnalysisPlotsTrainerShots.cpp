#include "AnalysisPlotsShots.h"

#include "LiveTunerFeed.h"
#include "SungNotes.h"

#include "pages/analysis/IntervalTrainerView.h"

namespace analysisplots
{
namespace
{
/** The trainer at its shot size with G4, C4, E4, C4 and B3 sung into a live tuner that is gone
    again when the shot is painted, so that every paint shows the same cells. */
std::unique_ptr<IntervalTrainerView> makeSungTrainer (int width, int height)
{
    auto view = std::make_unique<IntervalTrainerView>();
    view->setSize (width, height);

    livetuner::LiveFeed feed;
    for (double note : { 67.0, 60.0, 64.0, 60.0, 59.0 })
    {
        feed.feed (sungnotes::sing ({ note }));
        view->pollNoteEvents();
    }

    return view;
}
} // namespace

void addIntervalTrainerShots (gallery::Family& family)
{
    family.add ("trainer-empty", 900, 320, [] { return std::make_unique<IntervalTrainerView>(); });
    family.add ("trainer-portrait", 380, 620, [] { return makeSungTrainer (380, 620); });
    family.add ("trainer-landscape", 900, 320, [] { return makeSungTrainer (900, 320); });

    family.add ("trainer-frozen", 900, 320, []
    {
        auto view = makeSungTrainer (900, 320);
        view->getFreezeButton().setToggleState (true, juce::sendNotificationSync);
        view->getFreezeButton().setBlinking (false);   // held still for the picture
        return view;
    });

    family.add ("trainer-selected", 900, 320, []
    {
        auto view = makeSungTrainer (900, 320);
        view->getStrip().getCell (2)->setSelected (true);
        return view;
    });
}
} // namespace analysisplots
