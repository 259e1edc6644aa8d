// The count-in overlay over the running program on the JACK dummy server: what it counts
// through a count-in of several bars, that it hides what lies under it, and that it stays away
// without the visual count-in.

#include "MetronomeEndToEndFixture.h"

#include "pages/metronome/CountInView.h"

#include <map>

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
} // namespace

TEST_F (MetronomePageEndToEnd, ACountInOfTwoBarsCountsEachBarAndFillsItsBarToTheEnd)
{
    countInOfBars (*page, 2);
    auto* view = main->getCountInView();
    ASSERT_NE (view, nullptr);

    // The text the overlay showed last during each count-in beat, as its poll finds it.
    auto* metronome = AppState::getInstance()->metronome;
    std::map<int, juce::String> lastText;
    float lastProgress = 0.0f;
    bool started = false;
    click (page->getStartStopButton());
    const auto until = juce::Time::getMillisecondCounter() + 6000;
    while (juce::Time::getMillisecondCounter() < until && ! (started && ! metronome->inCountIn.load()))
    {
        pump (10);
        const int beat = metronome->countInBeat.load();
        if (view->isVisible() && metronome->inCountIn.load() && beat > 0)
        {
            started = true;
            lastText[beat] = view->getCountLabel().getText();
            lastProgress = view->getProgress();
        }
    }
    click (page->getStartStopButton());

    juce::StringArray seen;
    for (const auto& [beat, text] : lastText)
        seen.add (juce::String (beat) + ":" + text);
    EXPECT_EQ (seen.joinIntoString (" "), "1:1 2:2 3:3 4:4 5:1 6:2 7:3 8:4") << "the second bar counts again";
    EXPECT_FLOAT_EQ (lastProgress, 1.0f) << "the bar runs to the end of the count-in";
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
