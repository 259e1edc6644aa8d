// The metronome page's preset strip in the real application on the JACK dummy server: the
// recorded output tells which preset plays (each has its own tempo), the strip is driven by
// mouse events through the main window's peer.

#include "MetronomeEndToEndFixture.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetroPresetViewButton.h"
#include "widgets/QuorDrawableButton.h"

namespace
{
/** One bar of 2/4 at its own tempo: the gaps between the clicks tell the presets apart. */
QuorAudio::MetronomePreset presetAt (double bpm, const char* name)
{
    QuorAudio::MetronomePreset preset (201, 104);
    preset.name = name;
    preset.meterMap.front().barcount = 1;
    preset.usetempo = true;
    preset.tempoMap.front().tempo = bpm;
    preset.tempoMap.front().tempo_style = 1;
    preset.tempoMap.front().transition = 0;
    preset.updateTotals();
    return preset;
}

// Beat lengths in frames of the three presets.
constexpr int beatA = 24000, beatB = 19200, beatC = 28800;   // 120, 150 and 100 BPM

/** Which preset a gap belongs to: 'A', 'B', 'C', or '?' (a gap moved by an xrun). */
char presetOfGap (int gap)
{
    for (auto [frames, name] : { std::pair { beatA, 'A' }, std::pair { beatB, 'B' }, std::pair { beatC, 'C' } })
        if (std::abs (gap - frames) <= 1)
            return name;
    return '?';
}

/** The preset of each gap between the recorded clicks; '?' also for a gap the recording did
    not hold whole (a cycle it missed hides where a click began). */
std::string presetsHeard (const juce::AudioBuffer<float>& recording, const juce::Array<juce::Range<int>>& missed)
{
    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    std::string heard;
    for (int i = 1; i < onsets.size(); ++i)
        heard += touchesMissedFrames (onsets[i - 1], onsets[i], missed) ? '?' : presetOfGap (onsets[i] - onsets[i - 1]);
    return heard;
}
} // namespace

/** The presets in the order heard, each once: "AA?BBC" gives "ABC". */
std::string order (const std::string& heard)
{
    std::string o;
    for (char c : heard)
        if (c != '?' && (o.empty() || o.back() != c))
            o += c;
    return o;
}

class MetronomePresetStripEndToEnd : public MetronomePageEndToEnd
{
protected:
    void SetUp() override
    {
        MetronomePageEndToEnd::SetUp();
        if (HasFatalFailure())
            return;

        auto& group = AppState::getInstance()->config.getCurrentMetronomePresetGroup();
        if (! keepHome)
        {
            group.do_countin = false;
            group.loop_presets = false;
            group.presets = { presetAt (120.0, "A"), presetAt (150.0, "B"), presetAt (100.0, "C") };
            group.updatePresetNumbering();
            MetroPresetControl::reloadAllPresetsIntoMetronome (ViewContext::program());
            AppState::getInstance()->actionBridge->notifyMetronomeStateChanged();
            pump (100);
        }
        strip = &page->getPresetStrip();
    }

    void turnOnAutoAdvance()
    {
        click (*strip->autoAdvanceButton);
        pump (100);
        ASSERT_TRUE (MetronomePage::isPresetMode (AppState::getInstance()->config));
        ASSERT_EQ (strip->presetButtons.size(), 3);
    }

    /** Whether every click of the last recording is where it was played: no xrun since
        xrunsBefore and no cycle the recording missed. */
    bool heardWhole (int xrunsBefore) const
    {
        return xruns() == xrunsBefore && client.getMissedStretches().isEmpty();
    }

    MetroPresetsViewComponent* strip = nullptr;
};

TEST_F (MetronomePresetStripEndToEnd, AGroupPlaysInOrderWithTheCellsProgressAndStopsAtItsEnd)
{
    turnOnAutoAdvance();
    const int xrunsBefore = xruns();

    // The page's tick drives the strip: the playing preset's cell shows its progress (sampled
    // while recording).
    std::vector<int> cellsSeen;
    double middleProgress = -1.0;
    auto* metronome = AppState::getInstance()->metronome;
    const auto sampleTheCells = [&]
    {
        const int playing = metronome->currentPreset.load();
        if (metronome->running.load() && ! metronome->finished.load() && juce::isPositiveAndBelow (playing, strip->presetButtons.size())
            && strip->presetButtons[playing]->getProgress() > 0.0 && (cellsSeen.empty() || cellsSeen.back() != playing))
            cellsSeen.push_back (playing);
        if (playing == 1)
            middleProgress = juce::jmax (middleProgress, strip->presetButtons[1]->getProgress());
    };

    // Two clicks of each preset, then more than a beat of C to hear that nothing follows.
    auto recording = recordClicks (6, 3 * rate / 2, [&] { click (page->getStartStopButton()); }, sampleTheCells);

    const auto heard = presetsHeard (recording, client.getMissedStretches());
    if (heardWhole (xrunsBefore))
        EXPECT_EQ (heard, "AABBC") << "two clicks of each, the last one's second ends the run";
    else
        EXPECT_EQ (order (heard), "ABC") << heard << " (an xrun or a missed cycle moved a click)";
    EXPECT_EQ (cellsSeen, (std::vector<int> { 0, 1, 2 }));
    EXPECT_GT (middleProgress, 0.3);
    EXPECT_LE (middleProgress, 1.0);

    // The end of the group stopped the run, and the page shows it (its tick may come late).
    auto* bridge = AppState::getInstance()->actionBridge;
    JackTestClient::waitUntil ([&] { return ! bridge->isMetronomeRunning() && ! page->getStartStopButton().getToggleState(); }, 10000);
    EXPECT_FALSE (bridge->isMetronomeRunning());
    EXPECT_FALSE (page->getStartStopButton().getToggleState());
}

TEST_F (MetronomePresetStripEndToEnd, ATapOnAnotherCellIsHeardFromTheNextBar)
{
    turnOnAutoAdvance();
    click (*strip->loopButton);
    pump (50);
    ASSERT_TRUE (AppState::getInstance()->config.getCurrentMetronomePresetGroup().loop_presets);
    const int xrunsBefore = xruns();

    // A's bar, C's, and A's again: six clicks.
    auto* metronome = AppState::getInstance()->metronome;
    auto recording = recordClicks (6, rate / 8, [&]
    {
        click (page->getStartStopButton());
        // 0.3 s into the first beat of A, by the frames the engine has played.
        JackTestClient::waitUntil ([&] { return metronome->running.load() && metronome->currentPreset.load() == 0
                                                && metronome->elapsedSeconds.load() >= 0.3; }, 10000);
        click (*strip->presetButtons[2]);              // C instead of B next
    });
    click (page->getStartStopButton());

    const auto heard = presetsHeard (recording, client.getMissedStretches());
    if (heardWhole (xrunsBefore))
    {
        EXPECT_EQ (heard.substr (0, 5), "AACCA") << heard << ": A's bar plays out, then C, then the loop";
    }
    EXPECT_EQ (heard.find ('B'), std::string::npos) << heard << ": B was skipped";
}

TEST_F (MetronomePresetStripEndToEnd, ARangeLoops)
{
    strip->presetButtonDragged (strip->presetButtons[1]);   // the range B..C, auto-advance on
    strip->presetButtonDragged (strip->presetButtons[2]);
    auto& group = AppState::getInstance()->config.getCurrentMetronomePresetGroup();
    ASSERT_EQ (group.rangeStart, 1);
    ASSERT_EQ (group.rangeEnd, 2);
    click (*strip->loopButton);
    pump (100);
    ASSERT_TRUE (group.loop_presets);
    const int xrunsBefore = xruns();

    // B's bar, C's, B's and half of C's again: eight clicks.
    auto recording = recordClicks (8, rate / 8, [&] { click (page->getStartStopButton()); });
    click (page->getStartStopButton());

    const auto heard = presetsHeard (recording, client.getMissedStretches());
    if (heardWhole (xrunsBefore))
    {
        EXPECT_EQ (heard.substr (0, 7), "BBCCBBC") << heard;
    }
    EXPECT_EQ (heard.find ('A'), std::string::npos) << heard << ": never outside the range";
}

TEST_F (MetronomePresetStripEndToEnd, ATempoTurnedOnTheWheelStaysWithThePresetsAfterARestart)
{
    auto& config = AppState::getInstance()->config;
    config.tempo_popup_mode = 1;
    turnOnAutoAdvance();

    // A long press on "+" opens the wheel; the drag turns it a quarter round clockwise.
    auto& plus = page->getIncreaseButton();
    const auto start = plus.getLocalBounds().getCentre();
    mouse (plus, start, false);
    mouse (plus, start, true);
    auto& wheel = page->getTempoWheel();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return wheel.isVisible(); }));
    ASSERT_TRUE (wheel.adjustMode);

    const auto centre = plus.getLocalPoint (page, wheel.getBounds().getCentre()).toDouble();
    const auto from = start.toDouble() - centre;
    const double radius = from.getDistanceFromOrigin(), angle0 = std::atan2 (from.y, from.x);
    for (int i = 1; i <= 16; ++i)
    {
        const double a = angle0 + i * juce::MathConstants<double>::halfPi / 16.0;
        mouse (plus, (centre + juce::Point<double> (std::cos (a), std::sin (a)) * radius).roundToInt(), true);
        pump (10);
    }
    mouse (plus, (centre + juce::Point<double> (std::cos (angle0 + juce::MathConstants<double>::halfPi),
                                                std::sin (angle0 + juce::MathConstants<double>::halfPi)) * radius).roundToInt(), false);
    pump (100);

    const double ratio = config.getCurrentMetronomePresetGroup().getPreset (0).tempo_adjust_ratio;
    EXPECT_NEAR (ratio, 1.25, 0.02) << "a quarter turn is 25 %";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (config.getCurrentMetronomePresetGroup().getPreset (i).tempo_adjust_ratio, ratio) << "all presets take it";
    EXPECT_EQ (page->getTempoLabel().getText(), juce::String::formatted ("%.4g", std::round (1200.0 * ratio) / 10.0)) << "to a tenth";

    restartKeepingSettings();
    auto& again = AppState::getInstance()->config;
    ASSERT_EQ (again.getCurrentMetronomePresetGroup().getNumPresets(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (again.getCurrentMetronomePresetGroup().getPreset (i).tempo_adjust_ratio, ratio);
    // Auto-advance is not a stored setting: the program starts without it; turned on again,
    // the presets play at their adjusted tempo.
    EXPECT_FALSE (MetronomePage::isPresetMode (AppState::getInstance()->config));
    turnOnAutoAdvance();
    EXPECT_EQ (page->getTempoLabel().getText(), juce::String::formatted ("%.4g", std::round (1200.0 * ratio) / 10.0)) << "to a tenth";

    // It is heard too: the first preset's clicks come at 120 BPM times the ratio (late by
    // whole blocks only after a cycle the server reported missed on a busy machine).
    const int xrunsBefore = xruns();
    // The first beat the recording holds whole (a cycle it missed hides where a click began).
    auto recording = recordClicks (3, rate / 8, [&] { click (page->getStartStopButton()); });
    click (page->getStartStopButton());
    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    const auto missed = client.getMissedStretches();
    int first = 1;
    while (first < onsets.size() && touchesMissedFrames (onsets[first - 1], onsets[first], missed))
        ++first;
    ASSERT_LT (first, onsets.size()) << "no beat recorded whole";
    const int gap = onsets[first] - onsets[first - 1];
    const double beat = rate * 60.0 / (120.0 * ratio);
    const double blocksLate = xruns() == xrunsBefore ? 0.0 : std::round ((gap - beat) / period);
    EXPECT_GE (blocksLate, 0.0);
    EXPECT_LE (blocksLate, 8.0);
    EXPECT_NEAR (gap, beat + blocksLate * period, 2.0) << "for a beat of " << beat;
}

TEST_F (MetronomePageEndToEnd, APracticeTimerCountsDownOnThePageAndStopsTheMetronomeAtZero)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    ASSERT_TRUE (JackTestClient::waitUntil ([bridge] { return bridge->getSessionStart() > 0.0; }, 3000))
        << "the practice session opens shortly after start-up";
    auto& counter = page->getTimeCounterLabel();
    EXPECT_TRUE (counter.isVisible());

    // A practice timer of 3 s with the metronome, as the practice-timer panel starts it.
    // The page is read until it shows the end; the recording then runs on for three and a
    // half seconds of its own frames, for the chime and the silence after it.
    juce::StringArray texts;
    client.startRecording (40 * rate);
    JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, 5000);
    bridge->startTimedEvent (3.0);
    click (page->getStartStopButton());
    bool started = false;
    JackTestClient::waitUntil ([&]
    {
        texts.addIfNotAlreadyThere (counter.getText());
        started = started || bridge->isTimedEventRunning();
        return started && ! bridge->isTimedEventRunning() && ! bridge->isMetronomeRunning() && ! counter.getText().contains ("(-");
    }, 30000);
    const int endSeen = client.getNumRecorded();
    JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= endSeen + 7 * rate / 2; }, 30000);
    const auto recording = client.getRecording();

    // Elapsed, whole seconds cut off, and the countdown, whole seconds up: a 3 s timer starts
    // at 3 and reads 1 in its last second; at zero the remaining part goes.
    const int three = texts.indexOf ("0s (-3s)"), two = texts.indexOf ("1s (-2s)"), one = texts.indexOf ("2s (-1s)");
    int done = -1;
    for (int i = juce::jmax (0, one); i < texts.size() && done < 0; ++i)
        if (! texts[i].contains ("(-"))
            done = i;
    EXPECT_GE (three, 0) << texts.joinIntoString (" | ");
    EXPECT_GT (two, three) << texts.joinIntoString (" | ");
    EXPECT_GT (one, two) << texts.joinIntoString (" | ");
    EXPECT_GT (done, one) << texts.joinIntoString (" | ");
    EXPECT_FALSE (bridge->isTimedEventRunning());
    EXPECT_FALSE (bridge->isMetronomeRunning());
    EXPECT_FALSE (page->getStartStopButton().getToggleState());

    // The clicks end about 3 s after the first one; the end's chime (the last onset, ringing
    // on) follows them, and then nothing sounds.
    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    ASSERT_GE (onsets.size(), 5);
    const int chime = onsets.getLast();
    const double sounding = (onsets[onsets.size() - 2] - onsets.getFirst()) / (double) rate;
    EXPECT_GE (sounding, 2.4);
    EXPECT_LE (sounding, 4.1);
    EXPECT_GE (chime - onsets[onsets.size() - 2], rate / 10) << "the chime is heard after the last click";
    const int end = juce::jmin (recording.getNumSamples(), chime + 2 * rate);
    ASSERT_LT (end, recording.getNumSamples());
    EXPECT_LT (recording.getMagnitude (0, end, recording.getNumSamples() - end), 0.001f) << "clicks after zero";
}
