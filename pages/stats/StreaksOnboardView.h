#pragma once

#include "app/ViewContext.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/SessionStatsCircle.h"
#include "widgets/DrawableHolder.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <functional>
#include <memory>
#include <mutex>

class StatsManager;

/** What the practice-streaks panel shows: the store's figures of today, of the last earlier
    day with practice and of the streaks, over the range the panel shows. */
using StreaksPanelData = StreaksPanelSummary;

/** The practice-streaks panel.

    It greets the musician by the time of day and shows the current and the best streak of
    practice days, a breathing practice circle, today's practice time (growing while a
    session runs), the last earlier day's practice and how long ago it was, and a word of
    praise once a daily goal was met. The daily goal and how often the panel greets at
    start-up are chosen here, the statistics page opens from it, and "Share with Friends"
    turns the streaks into a square picture offered in a save dialog.

    The main window lays it over everything at start-up and from the preferences; the
    statistics page keeps one as its streaks view. In share mode the panel is the picture:
    other texts, colours and a square layout.

    The figures are read on the controller's job pool. The job reaches the panel only through
    a shared block (the panel's liveness, the lock and the data) that outlives the panel, so a
    job finishing after the panel has gone drops what it read. Message thread only, but for
    runQuery.
*/
class StreaksOnboardView : public juce::Component,
                           public juce::Button::Listener,
                           public juce::MultiTimer,
                           public GenericItemChooser::Listener,
                           private juce::ChangeListener
{
public:
    /** Seconds since 1970 of "now"; the program uses the system clock, tests their own. */
    using Clock = std::function<double()>;

    /** A panel in panel mode over the context; onClose (may be empty) is called when the
        circle's tap area is released inside. Starts its first query on the job pool and its
        two timers. The owner sets the bounds. */
    StreaksOnboardView (ViewContext context, std::function<void()> onClose, Clock clock = {});
    ~StreaksOnboardView() override;

    //==============================================================================
    /** Switches texts, visibility, fonts, colours and layout between the panel and the
        share picture. */
    void setShareMode (bool share);
    bool isShareMode() const noexcept                { return shareMode; }

    /** Sets the start line: "Let's Get Started" the first time, else "Get Back To It". */
    void setFirstTime (bool firstTime);
    bool isFirstTime() const noexcept                { return firstTime; }

    /** While set (the default) the circle swells and shrinks by 4 % once a second. */
    void setAnimate (bool shouldAnimate);

    //==============================================================================
    /** Gathers new figures: as a job on the controller's pool when async (at once without a
        pool), else at once on this thread. With async the labels follow later on the message
        thread; without, the caller calls refreshFromData. */
    void startQuery (bool async);

    /** The query itself, on any thread: reads the panel's figures from the store at the time
        now (seconds since 1970). Fields the store cannot tell (no file open) stay as in a new
        record. storeWasOpen (when given) tells whether a database was open. */
    static StreaksPanelData runQuery (StatsManager& store, double now, bool* storeWasOpen = nullptr);

    /** Rewrites every text and colour that depends on the clock, the settings or the data, and
        hands the circle its figures. */
    void refreshFromData();

    /** Rewrites today's practice time: today's stored seconds and the running session. */
    void updateTodayTimeLabel();

    /** The figures shown (a copy, under the lock). */
    StreaksPanelData getData() const;

    /** Where the running practice session's start (seconds since 1970, 0 while none runs)
        comes from; by default the controller's practice clerk. For tests. */
    void setSessionStartSource (std::function<double()> source);

    /** Seconds practised today that the panel adds to the running session. */
    double getTodayStoredSeconds() const noexcept     { return todayStoredSeconds; }

    //==============================================================================
    /** Renders a temporary panel in share mode, filled at once, into a JPEG in the temporary
        folder and offers it in the save dialog; the file goes when the dialog is cancelled
        and at exit. Leaves this panel as it was. */
    void shareStreakPicture();

    /** The share picture of the context's figures at now: 1200 by 1200. */
    static juce::Image renderSharePicture (ViewContext context, Clock clock = {});

    /** Writes the picture as a JPEG (quality 0.94) to a new "temp_<hex>.jpg" in the temporary
        folder; an empty file when it could not be written. */
    static juce::File writeSharePicture (const juce::Image& picture);

    //==============================================================================
    /** The two choosers, in call-outs at their buttons. */
    void showGoalChooser();
    void showShowModeChooser();

    /** The chooser of the goal (ident 1) or the show mode (ident 2), while one is open. */
    GenericItemChooser* getOpenChooser() const;

    //==============================================================================
    /** The fonts and colours of the current mode. */
    void applyStyle();
    /** The panel's layout tree for the current orientation. */
    void layoutPanel();
    /** The share picture's layout tree. */
    void layoutSharePicture();
    /** The tree of the current mode. */
    void updateLayout();
    bool isPortrait() const noexcept                 { return portrait; }

    //==============================================================================
    /** The panel's children, for the tests and the gallery. */
    enum class Item
    {
        title, currentValue, bestValue, currentCaption, bestCaption, greeting, start,
        todayTime, lastTime, daysAgo, todayCaption, dailyGoalCaption, date, time, product,
        platforms, encouragement, showPageCaption, goalButton, shareButton, showModeButton,
        activityButton, tapArea, tapShape, circle
    };

    juce::Component& getItem (Item item);
    juce::Label& getLabel (Item item);
    SessionStatsCircle& getCircle() noexcept         { return circle; }
    juce::Colour getTapShapeFill() const             { return tapShape.getFill().colour; }

    //==============================================================================
    // Texts and formats, shared with the tests

    /** The greeting for a local hour (0 to 23). */
    static juce::String greetingForHour (int hour);

    /** "Yesterday" for at most one day, else the translated "%d Days Ago" with n in it. */
    static juce::String daysAgoText (int days);

    /** "n Day" or "n Days", translated units. */
    static juce::String streakDaysText (int days);

    /** The refresh's date and time labels: English ("en…") "Mar 05, 2024" and "9:05 PM",
        others "5 Mar 2024" and "21:05". */
    static juce::String formatRefreshDate (juce::Time time, bool english);
    static juce::String formatRefreshTime (juce::Time time, bool english);

    /** "1h2m5s", "1m5s", "59s" or "3.0s". */
    static juce::String formatPracticeTime (double seconds);

    /** The show mode's name (0 Never, 1 Every Launch, 2 Once a Day, 3 Once a Week). */
    static juce::String showModeName (int mode);

    static constexpr int goalChooserIdent = 1;
    static constexpr int showModeChooserIdent = 2;
    static constexpr int shareSize = 1200;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void timerCallback (int timerId) override;
    void itemChosen (GenericItemChooser* chooser, int row) override;

private:
    /** What a query job shares with the panel; it outlives the panel. */
    struct Link
    {
        std::mutex lock;
        bool alive = true;            // under the lock: false once the panel is gone
        StreaksPanelData data;        // under the lock
        double todayStoredSeconds = 0.0;   // under the lock: today's stored time without the running session's row
    };

    enum TimerIds { refreshTimer = 0, animationTimer = 1 };

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void createChildren();
    juce::Label& makeStreaksLabel (juce::Label& label, const juce::String& text);
    void makeStreaksTextButton (QuorTextButton& button, const juce::String& text, ZVTBigTextLookAndFeel& lookAndFeel);

    double now() const;
    double runningSessionStart() const;
    double todayPracticeSeconds() const;
    void stepCircleAnimation();
    void updateTapShape();
    void launchChooser (const juce::Array<GenericItemChooserItem>& rows, juce::Component& button,
                        int ident, int selected, int maxHeight);

    const ViewContext context;
    const Clock clock;
    std::function<void()> onClose;
    juce::Random random;

    ZVTBigTextLookAndFeel shareLookAndFeel { 18.0f }, showModeLookAndFeel { 14.0f }, goalLookAndFeel { 20.0f };

    juce::Label titleLabel, currentValueLabel, bestValueLabel, currentCaptionLabel, bestCaptionLabel,
                productLabel, platformsLabel, greetingLabel, startLabel, todayTimeLabel, lastTimeLabel,
                daysAgoLabel, todayCaptionLabel, showPageCaptionLabel, dailyGoalCaptionLabel, dateLabel,
                timeLabel, encouragementLabel;
    QuorTextButton goalButton { {} }, shareButton { {} }, showModeButton { {} };
    QuorDrawableButton activityButton { "activityButton", QuorDrawableButton::ImageOnButtonBackground };
    juce::Component tapArea;
    juce::DrawableRectangle tapShape;
    DrawableHolder tapShapeComponent { tapShape };
    SessionStatsCircle circle;
    VisualTouchInterface touchOverlay;

    std::shared_ptr<Link> link;
    std::function<double()> sessionStartSource;
    juce::Component::SafePointer<juce::CallOutBox> chooserBox;

    const juce::Colour goalMetColour { 0xff00ff33 }, goalNotMetColour { 0xffd1d1d1 };
    const juce::Colour gradientStartColour { 0xff59337a }, gradientEndColour { 0xff2433bf }, bandColour { 0xff430069 };

    juce::FlexBox rootBox, mainBox, streakBox, currentRow, bestRow, circleBox, infoRow, goalColumn,
                  lastDayColumn, todayColumn, activityRow, showPageRow, dateColumn;

    struct FontHeights
    {
        int title = 34, value = 26, greeting = 38, start = 30, small = 20, tiny = 14,
            encouragement = 18, product = 24, platforms = 20;
    };
    FontHeights heights;

    bool portrait = true, shareMode = false, animate = true, firstTime = true;
    double todayStoredSeconds = 0.0;
    double lastAnimationTime = 0.0;
    float animationPhase = 0.0f;
    double lastRefreshTime = 0.0;
    juce::Rectangle<float> tapShapeBounds;
    juce::StringArray lastDayPraiseTexts, todayPraiseTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StreaksOnboardView)
};
