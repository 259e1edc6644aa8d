#pragma once

#include "app/ViewContext.h"
#include "pages/stats/ColourComponent.h"
#include "pages/stats/SessionGridView.h"
#include "pages/stats/SessionListView.h"
#include "pages/stats/SessionTimeRange.h"
#include "pages/stats/SessionViewData.h"
#include "pages/stats/SessionViewHost.h"
#include "pages/stats/StatsPerformanceProgressBar.h"
#include "pages/stats/StopwatchIconLabel.h"
#include "pages/stats/TextBoxComponent.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/PitchTunerBar.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

/** The scrolled content of the session page: one stretch of practice in detail.

    A header (the date or span, the practice time, and for the running session two buttons
    that move the start of the range), the name and notes of a timed event, the performance
    card, for the running session a live pitch read-out, and the notes as a grid of pads or
    a sortable list.

    The figures are read from the statistics store on the controller's job pool into a
    snapshot of the load's own; the display never waits for the database. The message thread
    takes the finished snapshot in as the displayed one. A load holds no pointer to the view:
    what it read is dropped when the view has gone in the meantime. While the view shows the
    running session it polls the store twice a second and loads again when new tuning groups
    were written, and it follows the live tuner every 30 ms.

    Message thread only.
*/
class SessionScrollableView : public juce::Component,
                              public juce::MultiTimer,
                              public juce::Button::Listener,
                              public juce::AsyncUpdater,
                              public SessionViewHost,
                              private juce::ChangeListener
{
public:
    /** Seconds since 1970 of "now"; the program uses the system clock, tests their own. */
    using Clock = std::function<double()>;

    /** A view of the range (or of the timed event whose id eventId points to, when that is
        above 0; the page owns the id and the view reads it at each load). With
        deferFirstLoad the caller asks for the first load itself. */
    SessionScrollableView (ViewContext context, SessionTimeRange range, const std::int64_t* eventId,
                           bool deferFirstLoad, Clock clock = {});
    ~SessionScrollableView() override;

    //==============================================================================
    /** Starts a load when forced or when the store has written tuning groups since the last
        one, unless one is under way; without a load it shows the displayed snapshot again.
        A forced load asked for while one runs is started once that one has been shown, so
        a range changed meanwhile is not lost; unforced requests are then dropped. */
    void reloadData (bool force) override;

    /** True from the moment a load is queued until its figures are shown. */
    bool isLoading() const noexcept  { return loadRunning; }

    /** Sets the range shown and the range the queries use (a timed event replaces both with
        its own span once it is read). */
    void setTimeRange (SessionTimeRange range);
    SessionTimeRange getShownRange() const noexcept  { return shownRange; }
    SessionTimeRange getQueryRange() const noexcept  { return queryRange; }

    /** The running session is shown: the end follows "now", the live read-out and the two
        start buttons show, and the timers run while the view is visible. */
    void setLive (bool live);
    bool isLive() const noexcept  { return live; }

    /** The two header buttons: start (and end) the range now, or at the running session's
        start again. */
    void setStartTimeToNow();
    void useSessionStartTime();

    /** Builds and performs the layout for a width; getContentHeight() is then the height the
        content needs. The page calls it for its viewport's width. */
    void updateLayout (int width);
    int getContentHeight() const noexcept  { return contentHeight; }

    /** The practice time next to the title, as formatDuration of whole seconds. */
    void setDurationText (int seconds);

    /** The title (the date, date and time, or two dates) and whether "Use Session Start
        Time" can be pressed. */
    void updateHeaderText();

    /** The title for a range: with dateAndTime (the live session, a timed event) the start's
        date and time; else one date for a range within one day (with the time unless it
        lasts over 80,000 s), or two dates joined by " → " (the end taken one second early,
        so a range ending at midnight stays on its day). Local time. */
    static juce::String formatTitle (double start, double end, bool dateAndTime);

    /** The live pitch bar set up from the instrument mode and in-tune range settings. */
    void configureTunerBar();

    /** One tick of the live read-out from the live tuner (timer 0). */
    void updateLiveReadout();

    /** The section title: "TUNING BY NOTE" and the transposition or shruti in brackets. */
    juce::String sectionTitleText() const;

    bool isShowingGrid() const noexcept  { return showGrid; }

    //==============================================================================
    /** Called when the content (and maybe its height) changed, and every 500 ms while live;
        set by the page. */
    std::function<void()> onContentChanged, onTick;

    // SessionViewHost
    SessionViewData& getDisplayedData() override          { return front; }
    juce::CriticalSection& getDataLock() override         { return dataLock; }
    ViewContext getViewContext() const override           { return context; }

    //==============================================================================
    juce::Label& getTitleLabel() noexcept                            { return titleLabel; }
    StopwatchIconLabel& getPracticeTimeLabel() noexcept              { return practiceTimeLabel; }
    QuorTextButton& getUseSessionStartButton() noexcept              { return useSessionStartButton; }
    QuorTextButton& getSetStartToNowButton() noexcept                { return setStartToNowButton; }
    StatsPerformanceProgressBar& getPerformanceBar() noexcept        { return performanceBar; }
    PitchStatsBar& getLiveStatsBar() noexcept                        { return liveStatsBar; }
    juce::Label& getLiveSecondsLabel() noexcept                      { return liveSecondsLabel; }
    PitchTunerBar& getLivePitchBar() noexcept                        { return livePitchBar; }
    juce::Label& getLiveCentsLabel() noexcept                        { return liveCentsLabel; }
    ColourComponent& getLivePanel() noexcept                         { return livePanel; }
    ColourComponent& getSectionPanel() noexcept                      { return sectionPanel; }
    juce::Label& getSectionTitle() noexcept                          { return sectionTitle; }
    QuorDrawableButton& getGridViewButton() noexcept                 { return gridViewButton; }
    QuorDrawableButton& getListViewButton() noexcept                 { return listViewButton; }
    SessionGridView& getGridView() noexcept                          { return gridView; }
    SessionListView& getListView() noexcept                          { return listView; }
    TextBoxComponent& getTextBox() noexcept                          { return textBox; }
    std::int64_t getEventId() const noexcept                         { return eventId != nullptr ? *eventId : 0; }

    //==============================================================================
    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback (int timerId) override;
    void buttonClicked (juce::Button*) override;
    void handleAsyncUpdate() override;

    enum TimerIds { liveReadoutTimer = 0, pollTimer = 1 };

private:
    struct Load;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void startLoad (std::int64_t writtenCount);
    void takeLoad (Load&);
    void refreshShownView();
    void setGridNoteRange();
    double now() const;
    double sessionStart() const;
    int notationShift() const;
    int inTuneRangeIndex() const;

    const ViewContext context;
    const Clock clock;
    // Before the parts: the list header takes it while it is made.
    juce::CriticalSection dataLock;

    StatsPerformanceProgressBar performanceBar { context, false };
    bool showGrid = true;
    SessionViewData front;
    SessionTimeRange shownRange, queryRange;
    const std::int64_t* const eventId;
    bool live = false;

    juce::Label titleLabel;
    StopwatchIconLabel practiceTimeLabel;
    QuorTextButton useSessionStartButton { "useSessionStartTimeButton" },
                   setStartToNowButton { "setStartTimeToNowButton" };
    PitchStatsBar liveStatsBar;
    juce::Label liveSecondsLabel;
    PitchTunerBar livePitchBar { context };
    juce::Label liveCentsLabel;
    ColourComponent livePanel { juce::Colour (0xff000000) }, sectionPanel { juce::Colour (0xff1a1a1a) };
    juce::Label sectionTitle;
    QuorDrawableButton gridViewButton, listViewButton;
    SessionGridView gridView { *this };
    SessionListView listView { *this };
    TextBoxComponent textBox { *this };
    juce::FlexBox mainColumn, headerColumn, titleRow, liveButtonRow, liveColumn, pitchRow, statsRow, sectionRow;
    int contentHeight = 0, lastLayoutWidth = 0;

    // The load under way (queued or running), shown by handleAsyncUpdate once it is ready.
    std::shared_ptr<Load> pendingLoad;
    bool loadRunning = false, forcedReloadWaiting = false;
    std::int64_t lastWrittenCount = 0;
    StatsManager* observedStore = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionScrollableView)
};
