// The metronome tab of the real application on a real audio device: a private JACK server
// with the dummy driver, the program's output recorded by a JACK client of the tests, and
// mouse events through the main window's peer on the page's controls.

#include "MetronomeEndToEndFixture.h"

TEST_F (MetronomePageEndToEnd, StartPlaysOnTheSampleGridTheLitPadFollowsTheClickAndStopEndsIt)
{
    ASSERT_EQ (page->getTempoLabel().getText(), "120");
    const int xrunsBefore = xruns();

    // The page's own idea of the beat heard, sampled at every tick while recording.
    struct Sample { double position, rawTime; };
    std::vector<Sample> samples;
    double offset = 0.0;

    // Seven clicks and a quarter of a beat after the last, by the recording's frames, four of
    // their gaps recorded whole.
    double lastTime = 0.0;
    auto recording = recordClicks (7, rate / 8, [&]
    {
        click (page->getStartStopButton());
        offset = rawToJackSeconds();
    }, [&]
    {
        if (page->getHeardBeatTime() != lastTime)
        {
            lastTime = page->getHeardBeatTime();
            samples.push_back ({ page->getHeardBeatPosition(), lastTime });
        }
    }, 40.0, 4);

    EXPECT_TRUE (page->getStartStopButton().getToggleState());
    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    ASSERT_GE (onsets.size(), 6) << "clicks: " << onsets.size();

    // 120 bpm at 48 kHz: exactly 24,000 frames apart (a cycle the program missed on a busy
    // machine moves the clicks after it by whole blocks, and is reported as an xrun; a cycle
    // the recording missed hides where a click began).
    const bool xrunsSeen = xruns() != xrunsBefore;
    EXPECT_TRUE (everyGapIsABeat (onsets, 24000, xrunsSeen, client.getMissedStretches(), 4));

    // The lit beat against the recorded clicks: the click of beat k is heard at its frame's
    // time plus the output latency; the page's heard position at a time must match.
    auto* device = AppState::getInstance()->actionBridge->getAudioDeviceManager()->getCurrentAudioDevice();
    const double latency = device->getOutputLatencyInSamples() / (double) rate;
    const auto startFrame = client.getRecordingStartFrame();
    std::vector<double> errorsMs;
    for (const auto& s : samples)
    {
        const double t = s.rawTime + offset;
        // The last click heard at t.
        int k = -1;
        double heardAt = 0.0;
        for (int i = 0; i < onsets.size(); ++i)
        {
            const double at = client.frameTimeMicros (startFrame + onsets[i]) * 1.0e-6 + latency;
            if (at <= t) { k = i; heardAt = at; }
        }
        if (k < 1 || k >= onsets.size() - 1)
            continue;   // before the second click (the run's first bar) or after the last
        const double expected = std::fmod (k + (t - heardAt) / 0.5, 4.0);
        double diff = s.position - expected;
        diff -= 4.0 * std::round (diff / 4.0);
        errorsMs.push_back (std::abs (diff) * 500.0);
    }
    ASSERT_GE (errorsMs.size(), 20u);
    std::sort (errorsMs.begin(), errorsMs.end());
    const double median = errorsMs[errorsMs.size() / 2], p90 = errorsMs[errorsMs.size() * 9 / 10];
    std::cout << "beat display against the heard click: median " << median << " ms, 90% within " << p90
              << " ms (" << errorsMs.size() << " ticks, output latency " << latency * 1000.0 << " ms)\n";
    EXPECT_LT (median, 10.0);
    // The page places the beat from the time its audio callback ran: a cycle the loaded
    // machine ran late (an xrun) puts the heard clicks behind that time by whole blocks for
    // a while, so only a run without one bounds the spread.
    if (! xrunsSeen)
    {
        EXPECT_LT (p90, 10.0);
    }

    // Stop: the clicks end within a block and the run's button follows. Silence is looked for
    // from half a second after the frame recorded when the stop was asked for.
    client.startRecording (30 * rate);
    JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, 5000);
    const int stopFrame = client.getNumRecorded();
    click (page->getStartStopButton());
    shelltest::pumpUntil ([&] { return ! page->getStartStopButton().getToggleState(); });
    EXPECT_FALSE (page->getStartStopButton().getToggleState());
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= stopFrame + 3 * rate / 2; }, 25000));
    const auto after = client.getRecording();
    const auto late = after.getMagnitude (0, stopFrame + rate / 2, after.getNumSamples() - (stopFrame + rate / 2));
    EXPECT_LT (late, 0.001f) << "clicks after the stop";
}

TEST_F (MetronomePageEndToEnd, KeypadTempoTapsAndStepsSoundFromTheNextBeat)
{
    // Keypad: a typed number on the tempo label's keypad, Done. Beyond the bounds it is
    // held at 1000 before it is stored.
    auto type = [this] (std::initializer_list<int> digits)
    {
        click (page->getTempoLabel());
        auto* box = page->getKeypadCallOut();
        ASSERT_NE (box, nullptr) << "the keypad did not open";
        auto* keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));
        ASSERT_NE (keypad, nullptr);
        for (int d : digits)
            click (keypad->getDigitKey (d));
        click (keypad->getDoneKey());
    };
    // The keypad's value reaches the page through an asynchronous value listener.
    auto labelReads = [this] (const juce::String& text)
    {
        return shelltest::pumpUntil ([&] { return page->getTempoLabel().getText() == text; });
    };
    type ({ 5, 0, 0, 0, 0 });
    EXPECT_TRUE (labelReads ("1000")) << page->getTempoLabel().getText();
    EXPECT_DOUBLE_EQ (AppState::getInstance()->config.tempo, 1000.0);
    type ({ 9, 0 });
    EXPECT_TRUE (labelReads ("90")) << page->getTempoLabel().getText();
    EXPECT_DOUBLE_EQ (AppState::getInstance()->config.tempo, 90.0);

    // A recording runs on past the stretches it missed until it holds the gaps judged whole.
    const auto clicksOf = [] (const juce::AudioBuffer<float>& recording)
    {
        return zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    };
    const auto holdsWholeGaps = [&] (int count, bool skipFirst)
    {
        return [=] (const juce::AudioBuffer<float>& recording, const juce::Array<juce::Range<int>>& missed)
        {
            return countWholeGaps (clicksOf (recording), missed, skipFirst ? 1 : 0) >= count;
        };
    };
    // The gaps recorded whole that begin `seconds` or more into the recording (after a change).
    const auto wholeGapsFrom = [&] (const juce::AudioBuffer<float>& recording, const juce::Array<juce::Range<int>>& missed,
                                    double seconds)
    {
        const auto onsets = clicksOf (recording);
        std::vector<int> whole;
        for (int i = 1; i < onsets.size(); ++i)
            if (onsets[i - 1] >= (int) (seconds * rate) && ! touchesMissedFrames (onsets[i - 1], onsets[i], missed))
                whole.push_back (onsets[i] - onsets[i - 1]);
        return whole;
    };
    const auto holdsWholeGapsFrom = [&] (int count, double seconds)
    {
        return [=] (const juce::AudioBuffer<float>& recording, const juce::Array<juce::Range<int>>& missed)
        {
            return (int) wholeGapsFrom (recording, missed, seconds).size() >= count;
        };
    };

    int xrunsBefore = xruns();
    click (page->getStartStopButton());
    auto recording = recordUntil (3.0, holdsWholeGaps (3, false));
    auto onsets = clicksOf (recording);
    ASSERT_GE (onsets.size(), 3);
    EXPECT_TRUE (everyGapIsABeat (onsets, 32000, xruns() != xrunsBefore, client.getMissedStretches())) << "90 bpm is 32,000 frames";

    // "+" while running: 91 from the next beat on.
    xrunsBefore = xruns();
    recording = recordUntil (4.5, holdsWholeGapsFrom (2, 3.0), [&] { click (page->getIncreaseButton()); });
    EXPECT_EQ (page->getTempoLabel().getText(), "91");
    const int beat91 = (int) std::lround (rate * 60.0 / 91.0);
    // The beat the step falls into is shortened in proportion; every beat after it is at the
    // new tempo (the change waits for no bar): each gap from three seconds on.
    auto gaps = wholeGapsFrom (recording, client.getMissedStretches(), 3.0);
    ASSERT_GE (gaps.size(), 2u);
    for (const int gap : gaps)
        EXPECT_TRUE (isBeatGap (gap, beat91, xruns() != xrunsBefore)) << gap;

    // Four taps half a second apart: the tap tempo lands at 120.
    auto& bridge = *AppState::getInstance()->actionBridge;
    double fakeNow = 1000.0;
    bridge.tapClock = [&fakeNow] { return fakeNow; };
    for (int i = 0; i < 4; ++i)
    {
        click (page->getTapButton());
        fakeNow += 0.5;
    }
    EXPECT_TRUE (labelReads ("120")) << page->getTempoLabel().getText();
    EXPECT_NEAR (AppState::getInstance()->metronome->pendingTempo.load(), 120.0, 0.01);
    xrunsBefore = xruns();
    // The beat the taps fell into may still end at the old tempo.
    recording = recordUntil (2.5, holdsWholeGaps (3, true));
    onsets = clicksOf (recording);
    ASSERT_GE (onsets.size(), 3);
    onsets.remove (0);
    EXPECT_TRUE (everyGapIsABeat (onsets, 24000, xruns() != xrunsBefore, client.getMissedStretches()));
    bridge.tapClock = nullptr;

    // A long press on "+" opens the tempo wheel; dragging round it turns the tempo, which
    // sounds from the next beat; letting go closes it.
    AppState::getInstance()->config.tempo_popup_mode = 1;
    auto& plus = page->getIncreaseButton();
    press (plus);
    auto& wheel = page->getTempoWheel();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return wheel.isVisible(); })) << "the wheel did not open";
    EXPECT_TRUE (page->getModeRow().isVisible());
    const auto centre = plus.getLocalPoint (&wheel, wheel.getLocalBounds().getCentre()).toFloat();
    const auto from = plus.getLocalBounds().getCentre().toFloat();
    const float radius = from.getDistanceFrom (centre), start = std::atan2 (from.y - centre.y, from.x - centre.x);
    for (int step = 1; step <= 12; ++step)
    {
        const float a = start - step * 0.1f;   // 1.2 radians in all
        mouse (plus, (centre + juce::Point<float> (std::cos (a), std::sin (a)) * radius).toInt(), true);
        pump (20);
    }
    const double dragged = wheel.tempo;
    mouse (plus, (centre + juce::Point<float> (std::cos (start - 1.2f), std::sin (start - 1.2f)) * radius).toInt(), false);
    pump (50);
    EXPECT_FALSE (wheel.isVisible());
    EXPECT_GT (std::abs (dragged - 120.0), 10.0) << "the drag did not turn the tempo";
    EXPECT_DOUBLE_EQ (AppState::getInstance()->metronome->pendingTempo.load(), dragged);
    EXPECT_EQ (page->getTempoLabel().getText(), juce::String::formatted ("%.4g", std::round (dragged * 10.0) / 10.0)) << "to a tenth";
    xrunsBefore = xruns();
    // From the next beat on: each gap from two seconds on.
    recording = recordUntil (3.0, holdsWholeGapsFrom (1, 2.0));
    const int beatDragged = (int) std::lround (rate * 60.0 / dragged);
    gaps = wholeGapsFrom (recording, client.getMissedStretches(), 2.0);
    ASSERT_GE (gaps.size(), 1u);
    for (const int gap : gaps)
        EXPECT_TRUE (isBeatGap (gap, beatDragged, xruns() != xrunsBefore)) << gap << " at " << dragged << " bpm";
}

TEST_F (MetronomePageEndToEnd, SixEightSubdivisionAndASilencedBeatSoundAsChosen)
{
    auto& config = AppState::getInstance()->config;

    // 6/8 from the meter chooser.
    click (page->getMeterButton());
    ASSERT_NE (page->getMeterCallOut(), nullptr);
    auto* chooser = dynamic_cast<GenericItemChooser*> (page->getMeterCallOut()->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    {
        juce::ListBox* list = nullptr;
        for (auto* c : chooser->getChildren())
            if ((list = dynamic_cast<juce::ListBox*> (c)) != nullptr)
                break;
        ASSERT_NE (list, nullptr);
        const int row = AppState::getInstance()->rhythmVocabulary->getAllMeterCodes().indexOf (301);
        ASSERT_GE (row, 0);
        list->scrollToEnsureRowIsOnscreen (row);
        pump (30);
        const auto at = list->getRowPosition (row, true).getCentre();
        mouse (*list, at, false);
        mouse (*list, at, true);
        mouse (*list, at, false);
        pump (100);
    }
    EXPECT_EQ (config.metro_meter_code, 301);
    EXPECT_EQ (page->getBeatGrid().getNumberOfPads(), 6);

    // Beat 2 touched twice: on -> accented -> off.
    auto& grid = page->getBeatGrid();
    const auto pad = grid.getPadBounds (2).getCentre();
    for (int i = 0; i < 2; ++i)
    {
        mouse (grid, pad, false);
        mouse (grid, pad, true);
        mouse (grid, pad, false);
        pump (30);
    }
    EXPECT_EQ (config.mainBeatMask & (std::uint64_t { 1 } << 2), 0u);

    // Visual flash on beats from its chooser: the flasher runs with the metronome.
    click (page->getVisualFlashButton());
    auto* visual = page->getVisualFlashChooser();
    ASSERT_NE (visual, nullptr);
    {
        juce::ListBox* list = nullptr;
        for (auto* c : visual->getChildren())
            if ((list = dynamic_cast<juce::ListBox*> (c)) != nullptr)
                break;
        ASSERT_NE (list, nullptr);
        const auto at = list->getRowPosition (1, true).getCentre();
        mouse (*list, at, false);
        mouse (*list, at, true);
        mouse (*list, at, false);
        pump (100);
    }
    EXPECT_TRUE (config.metro_visual_beat);
    EXPECT_FALSE (config.metro_visual_bar);
    EXPECT_TRUE (page->getVisualFlashButton().getToggleState());

    const int xrunsBefore = xruns();
    click (page->getStartStopButton());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return page->getTempoFlasher().isActive(); }));
    // Twelve gaps recorded whole, two of them across the silent beat (longer than an eighth
    // and a half): a recording that missed stretches runs on for more.
    const auto clicksOf = [] (const juce::AudioBuffer<float>& recording)
    {
        return zvtest::TestSignals::onsets (recording, 0, 0.02f, 1000);
    };
    auto recording = recordUntil (4.0, [&] (const juce::AudioBuffer<float>& r, const juce::Array<juce::Range<int>>& missed)
    {
        const auto onsets = clicksOf (r);
        int whole = 0, across = 0;
        for (int i = 1; i < onsets.size(); ++i)
            if (! touchesMissedFrames (onsets[i - 1], onsets[i], missed))
            {
                ++whole;
                across += onsets[i] - onsets[i - 1] > 18000 ? 1 : 0;
            }
        return whole >= 12 && across >= 2;
    });
    auto onsets = clicksOf (recording);
    const bool late = xruns() != xrunsBefore;
    ASSERT_GE (onsets.size(), 6);
    // 6/8 after 4/4 at 120 keeps the eighth's length (eighth equals eighth): 12,000 frames.
    // Beat 2 of each bar is silent, so every bar's gaps run 1, 2, 1, 1, 1 eighths. A gap with
    // frames the recording missed is not judged.
    const auto gaps = gapsOf (onsets);
    const auto missed = client.getMissedStretches();
    std::vector<bool> whole;
    for (size_t i = 0; i < gaps.size(); ++i)
        whole.push_back (! touchesMissedFrames (onsets[(int) i], onsets[(int) i + 1], missed));
    const auto beatGaps = [&] (int frames)
    {
        int n = 0;
        for (size_t i = 0; i < gaps.size(); ++i)
            n += whole[i] && isBeatGap (gaps[i], frames, late) ? 1 : 0;
        return n;
    };
    EXPECT_GE (beatGaps (24000), 2) << ::testing::PrintToString (gaps);
    EXPECT_GE (beatGaps (12000), 8) << ::testing::PrintToString (gaps);
    for (size_t i = 1; i < gaps.size(); ++i)
    {
        if (whole[i])
        {
            EXPECT_TRUE (isBeatGap (gaps[i], 12000, late) || isBeatGap (gaps[i], 24000, late)) << gaps[i];
        }
    }
    for (size_t i = 1; i + 1 < gaps.size(); ++i)
    {
        if (gaps[i] != 24000 || ! whole[i])
            continue;
        for (size_t k = i + 1; k < std::min (gaps.size(), i + 5); ++k)
        {
            if (whole[k])
            {
                EXPECT_TRUE (isBeatGap (gaps[k], 12000, late)) << "one silent beat per bar of six: " << gaps[k];
            }
        }
    }

    // A subdivision of two per eighth: the pulses fall halfway.
    page->chooseSubdivision (502);
    pump (100);
    {
        recording = record (3.0);
        onsets = zvtest::TestSignals::onsets (recording, 0, 0.005f, 1000);
        EXPECT_GE (countGaps (gapsOf (onsets), 6000), 4) << ::testing::PrintToString (gapsOf (onsets));
    }
}

TEST_F (MetronomePageEndToEnd, CountInSpeaksBeforeTheRunAndSettingsSurviveARestart)
{
    auto& config = AppState::getInstance()->config;
    auto& group = config.getCurrentMetronomePresetGroup();

    // The count-in through the options page.
    click (page->getOptionsButton());
    auto* view = page->getOptionsView();
    ASSERT_NE (view, nullptr);
    ASSERT_NE (page->getOptionsCallOut(), nullptr);
    auto* row = view->getCurrentView()->getRow (MetronomeOptionsView::countInRow);
    ASSERT_NE (row, nullptr);
    // The count-in switch sits beside the choice of when it plays.
    ASSERT_TRUE (row->withToggle);
    juce::ToggleButton* toggle = &row->toggle;
    click (*toggle);
    pump (50);
    EXPECT_TRUE (group.do_countin);
    page->getOptionsCallOut()->dismiss();
    pump (50);

    // The count-in runs first, then the run itself; the voice sounds longer than a click, so
    // the count-in bar carries more energy than a bar of clicks.
    bool countInSeen = false, runSeen = false;
    auto* metronome = AppState::getInstance()->metronome;
    auto recording = record (5.0, [&]
    {
        click (page->getStartStopButton());
        const auto until = juce::Time::getMillisecondCounter() + 4500;
        while (juce::Time::getMillisecondCounter() < until)
        {
            pump (10);
            (metronome->inCountIn.load() ? countInSeen : runSeen) |= metronome->running.load();
        }
    });
    EXPECT_TRUE (countInSeen);
    EXPECT_TRUE (runSeen);
    const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
    ASSERT_GE (onsets.size(), 6);
    const int first = onsets[0], bar = 4 * 24000;
    ASSERT_LT (first + 2 * bar, recording.getNumSamples());
    const float countInEnergy = recording.getRMSLevel (0, first, bar);
    const float runEnergy = recording.getRMSLevel (0, first + bar, bar);
    std::cout << "count-in bar RMS " << countInEnergy << ", click bar RMS " << runEnergy << "\n";
    EXPECT_GT (countInEnergy, runEnergy);
    click (page->getStartStopButton());
    ASSERT_TRUE (shelltest::pumpUntil ([] { return ! AppState::getInstance()->actionBridge->isMetronomeRunning(); }));

    // A tempo and a meter that must come back.
    page->chooseMeter (202);
    click (page->getIncreaseButton());
    click (page->getIncreaseButton());
    shelltest::pumpUntil ([&] { return config.tempo == 122.0; });
    EXPECT_EQ (config.tempo, 122.0);
    const float gain = 0.5f;
    page->getVolumeSlider().setValue (20.0 * std::log10 (gain), juce::sendNotificationSync);

    // Quitting saves the settings.
    restartKeepingSettings();
    auto& again = AppState::getInstance()->config;
    EXPECT_EQ (again.tempo, 122.0);
    EXPECT_EQ (again.metro_meter_code, 202);
    EXPECT_TRUE (again.getCurrentMetronomePresetGroup().do_countin);
    EXPECT_EQ (page->getTempoLabel().getText(), "122");
    EXPECT_EQ (page->getBeatGrid().getNumberOfPads(), 3);
}
