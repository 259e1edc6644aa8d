// The count-in overlay over the running program on the JACK dummy server: what it counts
// through a count-in of several bars, that it hides what lies under it, and that it stays away
// without the visual count-in.

#include "MetronomeEndToEndFixture.h"

#include "pages/metronome/CountInView.h"

#include <vector>

namespace
{
/** Asks for a count-in of whole bars before the metronome starts, at a quick tempo to keep the test short. */
void countInOfBars (MetronomePage& page, int bars)
{
    auto& group = AppState::getInstance()->config.getCurrentMetronomePresetGroup();
    group.do_countin = true;
    group.countin_type = 1;
    group.countIn.unit = 0;
    group.countIn.barcount = bars;
    page.chooseMeter (203);
    auto* bridge = AppState::getInstance()->actionBridge;
    bridge->setTempo (240.0);
    bridge->applyCountInSettings();
}

/** Every state the overlay shows, taken as it shows it: the overlay sets the count before it
    moves its bar, so each move of the bar's fill finds the text and the fill of one beat. */
struct CountInShown final : juce::ComponentListener
{
    explicit CountInShown (CountInView& v) : view (v)
    {
        view.getProgressFill().addComponentListener (this);
        view.addComponentListener (this);
    }

    ~CountInShown() override
    {
        view.getProgressFill().removeComponentListener (this);
        view.removeComponentListener (this);
    }

    void componentMovedOrResized (juce::Component& c, bool, bool) override
    {
        if (&c == &view.getProgressFill() && view.isVisible())
            record();
    }

    void componentVisibilityChanged (juce::Component& c) override
    {
        if (&c != &view)
            return;

        if (view.isVisible())
            record();
        else if (! shown.empty())
            hidden = true;
    }

    void record() { shown.push_back ({ view.getProgress(), view.getCountLabel().getText() }); }

    struct State { float progress; juce::String text; };
    CountInView& view;
    std::vector<State> shown;
    bool hidden = false;
};
} // namespace

// The overlay polls the engine, so a stalled message thread may miss a beat of the quick
// count-in: each state it shows must be one beat's whole state, in order, through both bars.
TEST_F (MetronomePageEndToEnd, ACountInOfTwoBarsCountsEachBarAndFillsItsBarToTheEnd)
{
    countInOfBars (*page, 2);
    auto* view = main->getCountInView();
    ASSERT_NE (view, nullptr);

    CountInShown overlay (*view);
    click (page->getStartStopButton());
    const bool ended = shelltest::pumpUntil ([&] { return overlay.hidden; }, 20000);
    click (page->getStartStopButton());
    ASSERT_TRUE (ended) << "the overlay did not come and go: " << overlay.shown.size() << " states shown";

    // Beat k of the eight fills k / 8 of the bar and counts (k - 1) % 4 + 1.
    int lastBeat = 0;
    bool firstBar = false, secondBar = false;
    for (const auto& [progress, text] : overlay.shown)
    {
        const float beats = progress * 8.0f;
        const int beat = (int) std::lround (beats);
        EXPECT_FLOAT_EQ (beats, (float) beat) << "a fill of " << progress << " is no beat of the two bars";
        EXPECT_GT (beat, lastBeat) << "the count went back";
        EXPECT_LE (beat, 8) << "the fill ran past the count-in";
        EXPECT_EQ (text, juce::String ((beat - 1) % 4 + 1)) << "beat " << beat;
        lastBeat = beat;
        firstBar = firstBar || (beat >= 1 && beat <= 4);
        secondBar = secondBar || (beat >= 5 && beat <= 8);
    }
    EXPECT_TRUE (firstBar) << "the first bar was never shown";
    EXPECT_TRUE (secondBar) << "the second bar was never shown";
}

TEST_F (MetronomePageEndToEnd, TheCountInOverlayCoversTheLabelsUnderIt)
{
    auto* view = main->getCountInView();
    ASSERT_NE (view, nullptr);
    main->stopTimer (MainComponent::countInPollTimer);

    // A bright label added after the overlay (as pages add theirs), right under its middle.
    juce::Label label ({}, "888 BPM");
    label.setFont (juce::Font (60.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    main->addAndMakeVisible (label);
    label.setBounds (view->getBounds().reduced (10));

    CountInView::CountInState s;
    s.wanted = true;
    s.beat = 1;
    s.voiceCodes = { 1, 2, 3, 4 };
    view->updateCountIn (s);
    ASSERT_TRUE (view->isVisible());

    const auto area = view->getBounds();
    const auto withLabel = main->createComponentSnapshot (area, true);
    label.setVisible (false);
    const auto without = main->createComponentSnapshot (area, true);
    int differing = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            differing += withLabel.getPixelAt (x, y) != without.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0) << "pixels of the label show through the overlay";

    main->removeChildComponent (&label);
    view->updateCountIn ({});
    main->startTimer (MainComponent::countInPollTimer, 50);
}

// With "Show Visual Count-In" off the count-in is only heard: the overlay stays hidden through
// it; switched on again, the next count-in shows it.
TEST_F (MetronomePageEndToEnd, WithoutTheVisualCountInTheOverlayStaysHidden)
{
    auto& config = AppState::getInstance()->config;
    auto* bridge = AppState::getInstance()->actionBridge;
    countInOfBars (*page, 1);
    auto* view = main->getCountInView();
    auto* metronome = AppState::getInstance()->metronome;
    ASSERT_NE (view, nullptr);

    for (const bool shown : { false, true })
    {
        config.countInViewFlag = shown;
        bool countInHeard = false, overlaySeen = false;
        click (page->getStartStopButton());
        const auto until = juce::Time::getMillisecondCounter() + 6000;
        while (juce::Time::getMillisecondCounter() < until && ! (countInHeard && ! metronome->inCountIn.load()))
        {
            pump (10);
            countInHeard = countInHeard || metronome->inCountIn.load();
            overlaySeen = overlaySeen || view->isVisible();
        }
        click (page->getStartStopButton());
        ASSERT_TRUE (shelltest::pumpUntil ([&] { return ! bridge->isMetronomeRunning(); }, 10000));
        EXPECT_TRUE (countInHeard) << shown;
        EXPECT_EQ (overlaySeen, shown);
    }
    config.countInViewFlag = true;
}

// A stopped metronome gives the overlay's poll nothing to do, so the poll sleeps; the start
// wakes it in time for the first count-in beat.
TEST_F (MetronomePageEndToEnd, TheCountInPollRunsOnlyWhileTheMetronomeDoes)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    auto* view = main->getCountInView();
    ASSERT_NE (view, nullptr);
    countInOfBars (*page, 1);
    const auto polling = [&] { return main->isTimerRunning (MainComponent::countInPollTimer); };

    EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! polling(); }, 2000)) << "the poll runs with the metronome stopped";

    click (page->getStartStopButton());
    EXPECT_TRUE (polling()) << "the start did not wake the poll";
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return view->isVisible(); }, 6000)) << "the count-in was not shown";

    click (page->getStartStopButton());
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return ! bridge->isMetronomeRunning(); }, 10000));
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! polling() && ! view->isVisible(); }, 2000));
}
