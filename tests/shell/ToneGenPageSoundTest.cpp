// The Sound tab of the real application on a real audio device: a private JACK server with the
// dummy driver runs the program's device, a JACK client of the tests plays into its input and
// records its output, and the recorded pitch is measured with the program's own tuner.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/CustomLayoutView.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/ZorventaTunerApplication.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyTemperamentView.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/tonegen/StringPad.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"
#include "tuner/TunerTestSupport.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <optional>

using zvtest::JackTestClient;

using shelltest::pump;

namespace
{
float peakOf (const juce::AudioBuffer<float>& b)
{
    return b.getNumSamples() > 0 ? b.getMagnitude (0, 0, b.getNumSamples()) : 0.0f;
}
} // namespace

/** The application on the JACK server's device, its output recorded and its input played
    into by the tests, with the Sound tab showing. */
class ToneGenPageSound : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (instrumentLaunch ("tonegen-home"));
        if (HasFatalFailure())
            return;

        bridge = state->actionBridge;
        state->config.double_tap_key_change = false;
        state->config.auto_root_detect = false;

        ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

        // The tab is chosen as the tab bar would: the first click on Sound opens its type
        // chooser, which is the shell's business.
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        app->getMainWindow()->toFront (true);
        for (int i = 0; i < 40 && ! app->getMainWindow()->isActiveWindow(); ++i)
            pump (50);
        main->getTabs().setCurrentTabIndex (MainComponent::soundTab);
        ASSERT_TRUE (shelltest::pumpUntil ([this] { page = main->getSoundPage(); return page != nullptr && page->isShowing(); }, 10000));
    }

    void TearDown() override
    {
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** A mouse event through the main window's peer, at a point of the main component. */
    void mouse (juce::Point<int> p, bool down)
    {
        mouseAtScreen (main->localPointToGlobal (p), down, 50);
    }

    juce::Point<int> centreOf (juce::Component& c)
    {
        return main->getLocalPoint (&c, c.getLocalBounds().getCentre());
    }

    void press (juce::Component& c)   { const auto p = centreOf (c); mouse (p, false); mouse (p, true); pump (20); }
    void release (juce::Component& c) { mouse (centreOf (c), false); pump (20); }
    void click (juce::Component& c)   { press (c); release (c); pump (30); }

    void clickTab (int index)
    {
        auto* button = main->getTabs().getTabbedButtonBar().getTabButton (index);
        ASSERT_NE (button, nullptr);
        click (*button);
        pump (100);
    }

    /** Records the program's output for the given time (after a settling gap). */
    juce::AudioBuffer<float> record (int ms, int settleMs = 150)
    {
        pump (settleMs);
        const int frames = 48 * ms;
        client.startRecording (frames);
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= frames; }, ms + 4000));
        auto b = client.getRecording();
        b.setSize (1, juce::jmin (b.getNumSamples(), frames), true);
        return b;
    }

    /** Runs the message loop until the tone played into the input has ended. */
    void waitForTheInputToEnd()
    {
        EXPECT_TRUE (JackTestClient::waitUntil ([this] { return client.hasPlayedOut(); }, 20000)) << "the input tone plays on";
    }

    /** Plays a steady tone into the input until the page's readouts show it. */
    void playIntoInput (double hz, int seconds = 2)
    {
        client.setPlayback (zvtest::TestSignals::sine (hz, 48000.0, 48000 * seconds, 0.5f), false);
        client.restartPlayback();
    }

    /** The pitch that a note should sound at under the program's key, temperament and reference. */
    double expectedNote (float note) const
    {
        auto& config = state->config;
        float tempered = note;
        if (config.use_custom_temperament && state->temperamentStore != nullptr)
            tempered = state->temperamentStore->getTemperedNote (note, config.key_note);
        return tempered + 12.0 * std::log2 (config.reference_freq / 440.0);
    }

    /** The instrument's own deviation from equal temperament at A = 440 (its samples' tuning,
        which the page cannot change), measured once on the A above middle C. */
    double instrumentOffset()
    {
        if (offset.has_value())
            return *offset;

        setPitchSettings (440.0, false);
        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOn (1, 69, 0.9f));
        const auto a = record (1000, 300);
        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOff (1, 69));
        pump (1500);
        offset = tunertest::medianNote (a, 48000.0) - 69.0;
        return *offset;
    }

    /** The recorded pitch matches the note within 1 cent of the instrument's own tuning (and
        within 2 cents absolutely). */
    void expectInTune (const juce::AudioBuffer<float>& recording, double expected, double instrument)
    {
        const double measured = tunertest::medianNote (recording, 48000.0);
        EXPECT_NEAR ((measured - instrument) * 100.0, expected * 100.0, 1.0);
        EXPECT_NEAR (measured * 100.0, expected * 100.0, 2.0);
    }

    void setPitchSettings (double reference, bool historical)
    {
        bridge->setReferenceFrequency (reference);
        if (historical)
        {
            ASSERT_TRUE (state->temperamentStore->selectTemperament ("Meantone 1/4 Comma"));
        }
        state->config.custom_temperament = historical ? "Meantone 1/4 Comma" : "Just / Pure";
        bridge->setUseCustomTemperament (historical);
        state->config.key_note = 60.0f;
        pump (100);
    }

    ActionBridge* bridge = nullptr;
    ToneGenPage* page = nullptr;
    std::optional<double> offset;
};

TEST_F (ToneGenPageSound, ReadoutsFollowTheInputAndTheNoteNameSoundsInKeyTemperamentAndReference)
{
    struct Case { double reference; bool historical; };
    const double instrument = instrumentOffset();
    ASSERT_LT (std::abs (instrument), 0.02) << "the instrument itself is out of tune";

    for (const auto c : { Case { 440.0, false }, Case { 442.0, false }, Case { 440.0, true }, Case { 442.0, true } })
    {
        SCOPED_TRACE (juce::String (c.reference) + (c.historical ? " meantone" : " equal"));
        setPitchSettings (c.reference, c.historical);

        // A steady A3 of this reference on the input: the readouts name it.
        const double inputHz = c.reference / 2.0;
        playIntoInput (inputHz);
        ASSERT_TRUE (JackTestClient::waitUntil ([&] { return page->getHertzLabel().getText().trim()
                                                             == juce::String (inputHz, 1) + " Hz"; }, 15000))
            << page->getHertzLabel().getText();
        EXPECT_EQ (page->getNoteNameLabel().getText(), "A");
        EXPECT_NEAR (page->getLastInTuneNote(), 57.0 + 12.0 * std::log2 (c.reference / 440.0), 0.3);
        waitForTheInputToEnd();

        // A held press on the note name sounds two semitones above the heard note.
        press (page->getNoteNameLabel());
        ASSERT_TRUE (page->isTapToneActive());
        const auto held = record (1200, 300);
        release (page->getNoteNameLabel());
        EXPECT_GT (peakOf (held), 0.01f);

        const double expected = expectedNote (59.0f);
        const double equal = 59.0 + 12.0 * std::log2 (c.reference / 440.0);
        if (c.historical)
        {
            EXPECT_GT (std::abs (expected - equal), 0.1);   // the temperament moves B by more than 10 cents
        }
        expectInTune (held, expected, instrument);

        // Held for over a second, the tone stays after the release until the next press.
        ASSERT_TRUE (page->isTapToneActive());
        EXPECT_GT (peakOf (record (400)), 0.01f);
        click (page->getNoteNameLabel());
        EXPECT_FALSE (page->isTapToneActive());
        EXPECT_FALSE (bridge->getToneSlot (0).active);
    }
}

TEST_F (ToneGenPageSound, MidiNotesSoundInTuneAndSustainHoldsThemUntilItIsReleased)
{
    const double instrument = instrumentOffset();

    for (const auto historical : { false, true })
    {
        SCOPED_TRACE (historical ? "meantone" : "equal");
        setPitchSettings (442.0, historical);

        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOn (1, 64, 0.9f));
        EXPECT_EQ (bridge->countActiveToneSlots(), 1);
        const auto on = record (1000, 300);
        EXPECT_GT (peakOf (on), 0.01f);
        expectInTune (on, expectedNote (64.0f), instrument);

        // The page's sustain button latches the key's tone past its note-off.
        click (page->getSustainButton());
        EXPECT_TRUE (bridge->isSustainOn());
        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOff (1, 64));
        const auto latched = record (800, 300);
        EXPECT_GT (peakOf (latched), 0.01f);
        expectInTune (latched, expectedNote (64.0f), instrument);

        click (page->getSustainButton());
        EXPECT_FALSE (bridge->isSustainOn());
        EXPECT_EQ (bridge->countActiveToneSlots(), 0);
        EXPECT_LT (peakOf (record (300, 1500)), 0.01f);   // after the release tail
    }
}

TEST_F (ToneGenPageSound, MicrophoneDronesFollowTheInputAndATappedToneKeepsSoundingOnTheTunerTab)
{
    setPitchSettings (440.0, false);

    // The microphone control: the enabled reference drone sounds at the note heard.
    auto* atMic = main->getComponentAt (centreOf (page->getMicButton()));
    ASSERT_EQ (atMic, &page->getMicButton()) << (atMic != nullptr ? atMic->getName() + " " + atMic->getComponentID() : juce::String ("none"))
                                            << " modal " << juce::ModalComponentManager::getInstance()->getNumModalComponents();
    click (page->getMicButton());
    ASSERT_TRUE (bridge->isAnalyzeOutput()) << "mic toggle " << (int) page->getMicButton().getToggleState() << " showing " << (int) page->isShowing();
    EXPECT_TRUE (page->getIntervalButton (0).isVisible());
    EXPECT_TRUE (page->getIntervalButton (0).getToggleState());
    playIntoInput (220.0, 5);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return bridge->getToneSlot (13).active; }, 15000));
    const auto drone = record (800, 300);
    waitForTheInputToEnd();
    EXPECT_NEAR (tunertest::medianNote (drone, 48000.0), 57.0, 0.02);

    // Its interval button switches the drone off.
    click (page->getIntervalButton (0));
    EXPECT_FALSE (page->getIntervalButton (0).getToggleState());
    EXPECT_FALSE (bridge->getToneSlot (13).active);
    click (page->getMicButton());
    EXPECT_FALSE (bridge->isAnalyzeOutput());

    // A latched note-name tone keeps sounding while the user looks at the tuner tab.
    page->setLastInTuneNote (57.0f);
    press (page->getNoteNameLabel());
    JackTestClient::waitUntil ([] { return false; }, 1100);
    release (page->getNoteNameLabel());
    ASSERT_TRUE (state->config.allow_background_drone);
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    shelltest::pumpUntil ([&] { return ! page->isShowing() && ! page->isReadoutTimerRunning(); }, 10000);
    EXPECT_FALSE (page->isShowing());
    EXPECT_FALSE (page->isReadoutTimerRunning());
    const auto onTunerTab = record (800, 300);
    EXPECT_NEAR (tunertest::medianNote (onTunerTab, 48000.0), 59.0, 0.02);
    EXPECT_TRUE (bridge->getToneSlot (0).active);
}

TEST_F (ToneGenPageSound, OctaveButtonsStayInRangeAndQuickTransposeRelabels)
{
    page->setPlayType (tonePlayWheel);
    const int start = page->getOctave();
    click (page->getOctaveUpButton());
    EXPECT_EQ (page->getOctave(), juce::jmin (8, start + 1));
    for (int i = 0; i < 12; ++i)
        click (page->getOctaveUpButton());
    EXPECT_EQ (page->getOctave(), 8);
    EXPECT_EQ (state->config.tone_octave, 8);

    state->config.quick_transpose = { 0, -2, -9, -7 };
    click (page->getQuickTransposeButton (1));
    if (page->getQuickTransposeButton (1).isVisible())  // shown on wide enough pages
    {
        EXPECT_EQ (state->config.transpose_note, -2);
        EXPECT_TRUE (page->getQuickTransposeButton (1).getToggleState());
        EXPECT_TRUE (page->getTransposeLabel().getText().endsWith (" (-2)")) << page->getTransposeLabel().getText();
    }
}

TEST_F (ToneGenPageSound, EachPlayingControlSoundsItsNoteInTune)
{
    const double instrument = instrumentOffset();
    setPitchSettings (442.0, true);

    /** Presses at a point of the page's control, records the tone, checks the slot's note and
        its measured pitch, then releases (the tone stops). */
    const auto playAt = [&] (juce::Component& control, juce::Point<int> local, const char* what, bool latches = false)
    {
        SCOPED_TRACE (what);
        ASSERT_EQ (bridge->countActiveToneSlots(), 0);
        const auto p = main->getLocalPoint (&control, local);
        mouse (p, false);
        mouse (p, true);
        int slot = -1;
        shelltest::pumpUntil ([&]
        {
            for (int i = 0; i < ActionBridge::numToneSlots && slot < 0; ++i)
                if (bridge->getToneSlot (i).active)
                    slot = i;
            return slot >= 0;
        }, 10000);
        ASSERT_GE (slot, 0) << "nothing sounds";
        const auto held = record (900, 300);
        const int requested = bridge->getToneSlot (slot).requestedNote;
        mouse (p, false);
        pump (30);
        expectInTune (held, expectedNote ((float) requested), instrument);

        if (latches)
        {
            // Held over a second, a string keeps sounding until it is tapped again.
            EXPECT_TRUE (bridge->getToneSlot (slot).active) << "latched";
            mouse (p, true);
            pump (30);
            mouse (p, false);
            pump (30);
        }

        JackTestClient::waitUntil ([&] { return bridge->countActiveToneSlots() == 0; }, 10000);
        EXPECT_EQ (bridge->countActiveToneSlots(), 0) << "the release stops it";
        pump (1200);
        return;
    };

    // The pitch wheel: the segment at the top is C.
    main->setSoundPlayType (tonePlayWheel);
    auto& wheel = page->getToneWheel();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return wheel.isShowing(); }, 10000));
    playAt (wheel, { wheel.getWidth() / 2, (int) (wheel.getHeight() * 0.1) }, "wheel");

    // The keyboard: the key of E4 on the page's keyboard.
    main->setSoundPlayType (tonePlayKeyboard);
    auto& piano = page->getPianoKeyboard();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return piano.isShowing(); }, 10000));
    piano.setLowestVisibleKey (60);
    pump (50);
    const auto key = piano.keyboard.getRectangleForKey (64).toNearestInt();
    playAt (piano.keyboard, { key.getCentreX(), key.getBottom() - 8 }, "piano key");

    // The pitch grid: the pad of A4.
    main->setSoundPlayType (tonePlayGrid);
    auto& gridView = page->getToneGridView();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return gridView.isShowing(); }, 10000));
    auto& grid = gridView.getGrid();
    const int pad = grid.findPadForNote (69);
    ASSERT_GE (pad, 0);
    gridView.setViewPosition (0, juce::jmax (0, grid.getPadBounds (pad).getY() - 10));
    pump (50);
    playAt (grid, grid.getPadBounds (pad).getCentre(), "grid pad");

    // The string tuner's pads: the first string. The user's own string instrument is the one
    // measured above, so the tuning does not bring its own.
    state->config.string_patchname = state->currentPatch->name;
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    main->switchToStringTuner();
    auto* strings = main->getStringTunerPage();
    ASSERT_NE (strings, nullptr);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return strings->isShowing(); }, 10000));
    auto& grid1 = strings->getStringPads();
    ASSERT_GT (grid1.getNumPads(), 0);
    // The highest string (the tuner measures a low string's pitch less closely in a second).
    auto* tuning = state->temperamentStore->getStringTuning (state->config.selected_tuning_group,
                                                             state->config.selected_tuning_group_item);
    ASSERT_NE (tuning, nullptr);
    int highest = 0;
    for (int i = 1; i < juce::jmin (grid1.getNumPads(), tuning->notes.size()); ++i)
        if (grid1.getPad (i) != nullptr && grid1.getPad (i)->isShowing() && tuning->notes[i] > tuning->notes[highest])
            highest = i;
    auto* string = grid1.getPad (highest);
    ASSERT_NE (string, nullptr);
    playAt (*string, string->getLocalBounds().getCentre(), "string pad", true);
}

namespace
{
/** CPU seconds (user + system) of this process, or of one of its threads. */
double cpuSeconds (const juce::String& statFile)
{
    const auto fields = juce::StringArray::fromTokens (juce::File (statFile).loadFileAsString()
                                                           .fromLastOccurrenceOf (")", false, false), true);
    // After the command name: state is field 0, utime field 11, stime field 12.
    return fields.size() > 12 ? (fields[11].getDoubleValue() + fields[12].getDoubleValue()) / (double) sysconf (_SC_CLK_TCK) : 0.0;
}

/** CPU seconds of every thread of this process, by thread id. */
std::map<juce::String, double> threadSeconds()
{
    std::map<juce::String, double> out;
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        out[task.getFileName()] = cpuSeconds (task.getChildFile ("stat").getFullPathName());
    return out;
}
} // namespace

// Run by benchmarks/program/sound_page_drones.sh: the program's CPU over a stretch (30 s by
// default, ZV_BENCH_SECONDS) with the Sound page showing, first with three sustained wheel
// tones sounding, then silent; the difference is the synthesiser's own share.
TEST_F (ToneGenPageSound, DISABLED_CpuWithThreeDronesSounding)
{
    const double seconds = juce::jmax (1.0, juce::SystemStats::getEnvironmentVariable ("ZV_BENCH_SECONDS", "30").getDoubleValue());
    main->setSoundPlayType (tonePlayWheel);
    pump (200);

    const auto measure = [&] (const char* label)
    {
        const auto threads0 = threadSeconds();
        const double cpu0 = cpuSeconds ("/proc/self/stat");
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        JackTestClient::waitUntil ([] { return false; }, (int) (seconds * 1000.0));
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        const double cpu = cpuSeconds ("/proc/self/stat") - cpu0;
        const auto threads1 = threadSeconds();

        double busiest = 0.0;
        for (const auto& [id, s] : threads1)
            busiest = juce::jmax (busiest, s - (threads0.count (id) ? threads0.at (id) : 0.0));

        std::printf ("%-22s program %6.2f %% of one core over %.0f s (busiest thread %6.2f %%)\n",
                     label, 100.0 * cpu / wall, wall, 100.0 * busiest / wall);
        return 100.0 * cpu / wall;
    };

    // Three tones held by the sustain latch, played on the wheel: C, E and G.
    click (page->getSustainButton());
    auto& wheel = page->getToneWheel();
    const auto centre = wheel.getLocalBounds().getCentre().toFloat();
    const float radius = (float) wheel.getWidth() * 0.40f;
    for (const int segment : { 0, 4, 7 })
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) segment / 12.0f;
        const auto p = main->getLocalPoint (&wheel, (centre + juce::Point<float> (radius * std::sin (angle), -radius * std::cos (angle))).toInt());
        mouse (p, false);
        mouse (p, true);
        pump (40);
        mouse (p, false);
        pump (40);
    }
    ASSERT_EQ (bridge->countActiveToneSlots(), 3);
    ASSERT_GT (peakOf (record (300)), 0.01f);

    const double sounding = measure ("three drones sounding");
    click (page->getSustainButton());
    pump (2000);
    ASSERT_EQ (bridge->countActiveToneSlots(), 0);
    const double silent = measure ("silent");
    std::printf ("synthesiser's share   %6.2f %% of one core\n", sounding - silent);
}

namespace
{
/** The normalised magnitude spectrum of the middle 8192 frames of a recording. */
std::vector<float> spectrumOf (const juce::AudioBuffer<float>& b)
{
    constexpr int order = 13, size = 1 << order;
    std::vector<float> data (2 * size, 0.0f);
    const int start = juce::jmax (0, b.getNumSamples() / 2 - size / 2);
    for (int i = 0; i < size && start + i < b.getNumSamples(); ++i)
        data[(size_t) i] = b.getSample (0, start + i) * (0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / size));
    juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (data.data());
    data.resize (size / 2);
    float norm = 0.0f;
    for (auto v : data)
        norm += v * v;
    for (auto& v : data)
        v /= std::sqrt (juce::jmax (norm, 1.0e-12f));
    return data;
}

float similarity (const std::vector<float>& a, const std::vector<float>& b)
{
    float dot = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        dot += a[i] * b[i];
    return dot;
}
} // namespace

TEST_F (ToneGenPageSound, TheInstrumentChooserChangesTheSound)
{
    setPitchSettings (440.0, false);
    const auto playA = [this]
    {
        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOn (1, 69, 0.9f));
        auto b = record (1000, 400);
        bridge->handleSynthMidiMessage (juce::MidiMessage::noteOff (1, 69));
        pump (1500);
        return b;
    };

    const auto before = playA();
    const auto setBefore = state->synthEngine->getLoadedSampleSetName();

    // The instrument button opens the chooser; a tap on another patch loads it.
    click (page->getInstrumentButton());
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return page->getActiveCallOut() != nullptr; }, 10000));
    auto* box = page->getActiveCallOut();
    auto* chooser = dynamic_cast<InstrumentChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);

    // A patch of another family than the clarinet that sounds at first start.
    int row = -1;
    juce::StringArray texts;
    for (int i = 0; i < chooser->getRows().size(); ++i)
    {
        texts.add (chooser->getRows()[i].text);
        if (row < 0 && ! chooser->getRows()[i].isHeader && ! chooser->getRows()[i].text.containsIgnoreCase ("Clarinet")
            && (chooser->getRows()[i].text.containsIgnoreCase ("Flute") || chooser->getRows()[i].text.containsIgnoreCase ("Trumpet")
                || chooser->getRows()[i].text.containsIgnoreCase ("Horn") || chooser->getRows()[i].text.containsIgnoreCase ("Cello")))
            row = i;
    }
    ASSERT_GE (row, 0) << texts.joinIntoString (", ");
    const auto chosen = chooser->getRows()[row].text;
    auto& list = chooser->getListBox();
    list.scrollToEnsureRowIsOnscreen (row);
    pump (50);
    const auto at = main->getLocalPoint (&list, list.getRowPosition (row, true).getCentre());
    mouse (at, false);
    mouse (at, true);
    pump (30);
    mouse (at, false);
    pump (100);

    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return state->synthEngine->getLoadedSampleSetName() != setBefore; }, 30000))
        << "still " << setBefore << " after choosing " << chosen;
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return page->getActiveCallOut() == nullptr; }, 10000)) << "the chooser closes";
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return page->getInstrumentLabelText() == juce::translate (chosen); }, 10000));

    const auto after = playA();
    EXPECT_NEAR (tunertest::medianNote (after, 48000.0), 69.0, 0.03);
    EXPECT_LT (similarity (spectrumOf (before), spectrumOf (after)), 0.9f) << "the new instrument sounds different";
}

TEST_F (ToneGenPageSound, TheLayoutHeaderOpensKeyAndTemperamentWhoseEditButtonOpensTheTemperamentList)
{
    state->config.tap_switch_temperament = false;     // a tap opens the pop-up
    main->getTabs().setCurrentTabIndex (MainComponent::customTab);
    CustomLayoutView* view = nullptr;
    ASSERT_TRUE (shelltest::pumpUntil ([&] { view = main->getCustomLayoutView(); return view != nullptr && view->isShowing(); }, 10000));

    const bool customBefore = state->config.use_custom_temperament;
    click (view->getTemperamentButton());

    KeyTemperamentNavView* nav = nullptr;
    juce::CallOutBox* box = nullptr;
    shelltest::pumpUntil ([&]
    {
        for (auto* child : view->getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* n = dynamic_cast<KeyTemperamentNavView*> (b->getChildComponent (0)))
                    box = b, nav = n;
        return nav != nullptr;
    }, 10000);
    EXPECT_EQ (state->config.use_custom_temperament, customBefore) << "a tap does not switch the temperament";
    ASSERT_NE (nav, nullptr) << "the pop-up shows";
    EXPECT_LE (nav->getWidth(), 300);
    EXPECT_LE (nav->getHeight(), view->getHeight() - 26);

    auto* keyPage = dynamic_cast<KeyTemperamentView*> (nav->getCurrentView());
    ASSERT_NE (keyPage, nullptr);
    ASSERT_TRUE (keyPage->editTemperamentButton->isShowing());
    click (*keyPage->editTemperamentButton);
    shelltest::pumpUntil ([&] { return nav->getNumViews() == 2; }, 10000);
    ASSERT_EQ (nav->getNumViews(), 2);
    auto* editor = dynamic_cast<TemperamentChooserEditor*> (nav->getCurrentView());
    ASSERT_NE (editor, nullptr) << "Edit opens the temperament list";
    EXPECT_EQ (editor->getTitle(), juce::translate ("Alternate Temperament"));

    box->dismiss();
    pump (100);
}

TEST_F (ToneGenPageSound, TheToneControlsRefreshThePagesThroughTheShellUntilItCloses)
{
    auto& refresh = ToneControlHooks::refreshAllPages();
    ASSERT_TRUE (refresh);
    ASSERT_TRUE (ToneControlHooks::makeTemperamentChooser());

    // A refresh shows the Sound page again, which reads its settings anew.
    state->config.transpose_note = -3;
    ASSERT_FALSE (page->getTransposeLabel().getText().endsWith (" (-3)"));
    refresh (false);
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return page->getTransposeLabel().getText().endsWith (" (-3)"); }, 10000))
        << page->getTransposeLabel().getText();

    app->shutdown();
    app = nullptr;
    EXPECT_FALSE (ToneControlHooks::refreshAllPages());
    EXPECT_FALSE (ToneControlHooks::makeTemperamentChooser());
}

TEST_F (ToneGenPageSound, ACelloTuningLoadsItsInstrumentAndTunesInPureFifths)
{
    state->config.string_patchname.clear();
    state->config.custom_temperament = "Just / Pure";
    state->config.selected_tuning_group = 2;      // guitar
    state->config.selected_tuning_group_item = 0;
    main->setSoundPlayType (tonePlayStrings);
    pump (1000);
    page = main->getSoundPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->isShowing());
    state->config.string_patchname.clear();       // the guitar's own instrument may have come with it

    auto& button = page->getStringTuningButton();
    ASSERT_TRUE (button.isShowing());
    {
        auto* hit = main->getComponentAt (centreOf (button));
        ASSERT_EQ (hit, &button) << (hit != nullptr ? hit->getComponentID() + " / " + hit->getName() + " / " + typeid (*hit).name() : juce::String ("none"));
    }
    // The rig's first click after the page is rebuilt is now and then lost on its way to the
    // window; a second one is what a user would do.
    for (int attempt = 0; attempt < 3 && page->getActiveCallOut() == nullptr; ++attempt)
    {
        click (button);
        JackTestClient::waitUntil ([&] { return page->getActiveCallOut() != nullptr; }, 3000);
    }
    pump (200);
    auto* box = page->getActiveCallOut();
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<StringTuningChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);

    // Open the violin family (a tap on the row already selected chooses nothing) and tap the cello.
    chooser->selectTuning (0, 0);
    pump (100);
    auto& tree = chooser->getTree();
    juce::TreeViewItem* cello = nullptr;
    for (int i = 0; i < tree.getNumRowsInTree(); ++i)
        if (auto* item = dynamic_cast<StringTuningTreeItem*> (tree.getItemOnRow (i)))
            if (item->groupIndex == 0 && item->tuningIndex == 2)
                cello = item;
    ASSERT_NE (cello, nullptr);
    const auto setBefore = state->synthEngine->getLoadedSampleSetName();
    const auto at = main->getLocalPoint (&tree, cello->getItemPosition (true).getCentre());
    mouse (at, false);
    mouse (at, true);
    pump (30);
    mouse (at, false);
    shelltest::pumpUntil ([&] { return state->config.selected_tuning_group == 0 && state->config.selected_tuning_group_item == 2; }, 10000);

    EXPECT_EQ (state->config.selected_tuning_group, 0);
    EXPECT_EQ (state->config.selected_tuning_group_item, 2);
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state->temperamentStore->getCurrentTemperamentName() == "Stretched Perfect 5ths"; }, 10000))
        << state->temperamentStore->getCurrentTemperamentName();
    EXPECT_EQ (state->config.custom_temperament, "Stretched Perfect 5ths");
    EXPECT_EQ (state->config.string_patchname, "Cello");
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state->synthEngine->getLoadedSampleSetName() != setBefore; }, 30000))
        << "still " << setBefore;
}

TEST_F (ToneGenPageSound, TheReadoutsShowWhatTheInputHearsGreyedWhileItHearsNothing)
{
    setPitchSettings (440.0, false);
    const juce::Colour grey = juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f);
    auto readouts = [this] { return std::vector<juce::Label*> { &page->getNoteNameLabel(), &page->getOctaveNumLabel(),
                                                                 &page->getCentsLabel(), &page->getHertzLabel() }; };
    auto allGrey = [&]
    {
        for (auto* l : readouts())
            if (l->findColour (juce::Label::textColourId) != grey)
                return false;
        return true;
    };

    // The page sounds an A3 while the input is silent: the centre and the corner name no note
    // and are greyed.
    const int slot = bridge->startTone (57.0f, 1.0f, -1, false, 8, false);
    ASSERT_GE (slot, 0);
    const auto sounding = record (600, 300);
    EXPECT_GT (peakOf (sounding), 0.01f) << "the A does not sound";
    EXPECT_TRUE (allGrey()) << page->getNoteNameLabel().findColour (juce::Label::textColourId).toDisplayString (true);
    for (auto* l : readouts())
        EXPECT_EQ (l->getText(), juce::String()) << l->getName() << " reads a note nobody played into the input";

    // An E4 heard on the input is what they name, in the signal colours, while the A still sounds.
    playIntoInput (329.63);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return page->getHertzLabel().getText().trim() == "329.6 Hz"; }, 15000))
        << page->getHertzLabel().getText();
    EXPECT_EQ (page->getNoteNameLabel().getText(), "E");
    EXPECT_EQ (page->getOctaveNumLabel().getText(), "4");
    for (auto* l : readouts())
        EXPECT_NE (l->findColour (juce::Label::textColourId), grey) << l->getName();

    // When the input falls silent they are greyed again and keep the last note heard.
    ASSERT_TRUE (JackTestClient::waitUntil (allGrey, 15000));
    EXPECT_EQ (page->getNoteNameLabel().getText(), "E");
    bridge->stopToneSlot (slot, false);
}
