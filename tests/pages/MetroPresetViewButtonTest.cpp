// The preset button: its texts from real preset files and built presets, its gestures from
// synthesised mouse events in a real window, and drone play.

#include "MetroWidgetTestSupport.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "pages/metronome/MetroPresetViewButton.h"

namespace
{
    juce::File fixture (const char* name) { return juce::File (ZV_TEST_DATA_DIR).getChildFile (name); }

    // Arguments after the tempo default to zero, so a call names just what its case is about;
    // start comes before adj, so an adjustment entry has to spell out both zeros ahead of it, as
    // in tempoEntry (2, 0.0, 0.0, 5.0).
    QuorAudio::MetronomeTempoMapInfo tempoEntry (int style, double tempo, double start = 0.0, double adj = 0.0, int transition = 0)
    {
        QuorAudio::MetronomeTempoMapInfo e;
        e.tempo_style = style;
        e.tempo = tempo;
        e.starting_tempo = start;
        e.tempo_adj = adj;
        e.transition = transition;
        return e;
    }

    // Puts a vocabulary and a drone model into the global state that the button reads, and takes
    // the vocabulary out again. The pointer in AppState refers to a member of this fixture, so it
    // must not outlive a test.
    class MetroPresetViewButtonTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // withDrone dereferences the result of as<DroneSequencePreset>() without a check, so
            // the model has to be chosen before a preset is built.
            QuorAudio::MetronomeDrone::useModel<QuorAudio::DroneSequencePreset>();
            AppState::getInstance()->rhythmVocabulary = &vocabulary;
            // The naming system is global; setting it here keeps the spellings independent of
            // whichever test ran before.
            QuorAudio::setCurrentNamingSystem (0);
        }

        // Runs before the members are destroyed, so the singleton lets go of the vocabulary while
        // it still exists.
        void TearDown() override { AppState::getInstance()->rhythmVocabulary = nullptr; }

        // Builds a preset whose drone plays the notes one after another, one beat long each: { 50,
        // -1, 57 } lands on beats 0, 1 and 2 of position 0. The notes are written through a
        // pointer into the preset's own drone, and the preset is then returned by value.
        static QuorAudio::MetronomePreset withDrone (std::initializer_list<float> notes, bool sharpKey)
        {
            QuorAudio::MetronomePreset preset (203, 104);
            preset.usedrone = true;
            auto* drone = preset.drone.as<QuorAudio::DroneSequencePreset>();
            double beat = 0.0;
            for (float n : notes)
            {
                QuorAudio::SequenceNote note;
                note.note = n;
                note.lenBeat = 1.0;
                drone->sequence.notes.insert ({ QuorAudio::SequencePosition { 0, beat }, note });
                beat += 1.0;
            }
            // The key change sits at the default position, the start of the sequence, so it
            // governs the spelling from the first note on.
            QuorAudio::KeyChange key;
            key.sharp = sharpKey;
            drone->sequence.key_changes[{}] = key;
            return preset;
        }

        // Members are destroyed in reverse order: the vocabulary goes first and the JUCE
        // initialiser last, after everything that may need the message manager.
        juce::ScopedJuceInitialiser_GUI gui;
        metrotest::ScopedFreshConfig freshConfig;
        ZVConfig& config = AppState::getInstance()->config;
        QuorAudio::RhythmVocabulary vocabulary;
    };

    TEST_F (MetroPresetViewButtonTest, TempoMapTexts)
    {
        struct Case { const char* name; std::vector<QuorAudio::MetronomeTempoMapInfo> map; const char* text; };
        // A transition entry shows its start and its target. Entries without one show just the
        // tempo, and the third of three adds no number but leaves the separator after the second.
        // An entry with tempo 0 adds neither text nor separator, so 0 followed by 80 reads "80".
        const Case cases[] = {
            { "one transition 100 to 120", { tempoEntry (1, 120.0, 100.0, 0.0, 1) }, "100>120" },
            { "three plain entries: two counted, trailing separator",
              { tempoEntry (1, 90.0), tempoEntry (1, 100.0), tempoEntry (1, 110.0) }, "90>100>" },
            { "one adjustment", { tempoEntry (2, 0.0, 0.0, 5.0) }, "+5" },
            { "negative adjustment with a transition", { tempoEntry (2, 0.0, 0.0, -7.0, 1) }, "-7" },
            { "no tempo is skipped uncounted", { tempoEntry (1, 0.0), tempoEntry (1, 80.0) }, "80" },
            { "rounded to whole BPM", { tempoEntry (1, 99.6) }, "100" },
        };

        for (const auto& c : cases)
        {
            QuorAudio::MetronomePreset preset (203, 104);
            preset.tempoMap = c.map;
            EXPECT_EQ (MetroPresetViewButton::tempoMapText (preset), c.text) << c.name;
        }
    }

    TEST_F (MetroPresetViewButtonTest, TimeLimitTextsAndDroneGains)
    {
        // 3725 s is 3600 + 2 * 60 + 5. The shorter limits show that leading units of zero are left
        // out rather than written as "0h" or "0m".
        EXPECT_EQ (MetroPresetViewButton::timeLimitText (3725.0), "1h2m5s");
        EXPECT_EQ (MetroPresetViewButton::timeLimitText (65.0), "1m5s");
        EXPECT_EQ (MetroPresetViewButton::timeLimitText (59.0), "59s");

        // A factor of 10^(-3/20) gives about 0.708 when three notes sound together. A single note
        // keeps its volume unchanged, and volume 0 must stay exactly 0, hence the exact comparison
        // there.
        EXPECT_NEAR (MetroPresetViewButton::droneNoteGain (1.0f, 3), 0.708f, 0.001f);   // -3 dB each
        EXPECT_NEAR (MetroPresetViewButton::droneNoteGain (1.0f, 1), 1.0f, 1e-6f);
        EXPECT_NEAR (MetroPresetViewButton::droneNoteGain (0.5f, 1), 0.5f, 1e-6f);
        EXPECT_EQ (MetroPresetViewButton::droneNoteGain (0.0f, 1), 0.0f);
    }

    TEST_F (MetroPresetViewButtonTest, TextsOfARealGroupFile)
    {
        QuorAudio::MetronomePresetGroup group;
        // A fatal assertion, because the lines below index into the presets that were read.
        ASSERT_TRUE (group.readFromXmlFile (fixture ("warm-up.zvtmetgroup").getFullPathName().toStdString()));
        ASSERT_GE (group.getNumPresets(), 2);
        // Done before the button sees the group, since the title it builds starts with the
        // preset's designation.
        group.updatePresetNumbering();

        MetroPresetViewButton button { ViewContext::program() };
        button.setSize (80, 50);
        config.restore_preset_tempo = true;
        button.setPreset (group, group.getPreset (0));
        EXPECT_EQ (button.nameLabel.getText(), "Slow");
        // The expected name comes from the same vocabulary the button uses, so the test does not
        // depend on how a meter is worded.
        EXPECT_EQ (button.meterLabel.getText(), vocabulary.getMeterName (group.getPreset (0).meterMap.front()));
        EXPECT_EQ (button.tempoLabel.getText(), "60");
        EXPECT_EQ (button.timeLabel.getText(), "x2");
        EXPECT_EQ (button.droneLabel.getText(), "");
        // The title is what JUCE hands to screen readers; its unit is spelled with spaces between
        // the letters, unlike the bare number on the tempo label.
        EXPECT_TRUE (button.getTitle().startsWith ("Preset"));
        EXPECT_TRUE (button.getTitle().endsWith ("@60b p m"));

        // With tempo restoring off the preset's tempo would not take effect, and the label goes
        // empty. The preset is set again because the texts are made in setPreset.
        config.restore_preset_tempo = false;
        button.setPreset (group, group.getPreset (0));
        EXPECT_EQ (button.tempoLabel.getText(), "");
    }

    TEST_F (MetroPresetViewButtonTest, UnnamedPresetShowsItsStartingBarOnlyWhileAdvancing)
    {
        QuorAudio::MetronomePresetGroup group;
        // A new group already holds a preset, which would shift the starting bars.
        group.presets.clear();
        // Four bars followed by one: the second preset starts at bar 4 + 1 = 5, which is the "| 5
        // |" expected below, and its own single bar gives "x1".
        for (int bars : { 4, 1 })
        {
            QuorAudio::MetronomePreset p (203, 104);
            p.meterMap.front().barcount = bars;
            // The totals depend on the bar count just changed, and the numbering below runs over
            // finished presets, so this order matters.
            p.updateTotals();
            p.name = {};
            group.presets.push_back (p);
        }
        group.updatePresetNumbering();

        MetroPresetViewButton button { ViewContext::program() };
        button.setSize (80, 50);
        config.presetAutoAdvance = true;
        button.setPreset (group, group.getPreset (1));
        EXPECT_EQ (button.nameLabel.getText(), "| 5 |");
        EXPECT_EQ (button.timeLabel.getText(), "x1");

        // Without auto-advance a position in the sequence has no meaning: the name and the bar
        // count vanish, and the meter is drawn with a height of 15.
        config.presetAutoAdvance = false;
        button.setPreset (group, group.getPreset (1));
        EXPECT_EQ (button.nameLabel.getText(), "");
        EXPECT_EQ (button.timeLabel.getText(), "");
        EXPECT_EQ (button.meterLabel.getFont().getHeight(), 15.0f);
    }

    TEST_F (MetroPresetViewButtonTest, DroneTextSpelledByTheKeyWithTransposition)
    {
        QuorAudio::MetronomePresetGroup group;
        MetroPresetViewButton button { ViewContext::program() };
        button.setSize (80, 50);

        struct Case { std::initializer_list<float> notes; bool sharpKey; int transpose; juce::String expected; };
        // Note 61 lies between two naturals, so its spelling follows the key: accidental argument
        // 2 for a sharp key, 1 for a flat one. Several notes show the first plus "+". A
        // transposition of 2 is subtracted, so 62 is shown as 60.
        const Case cases[] = {
            { { 61.0f }, true, 0, QuorAudio::getNoteNameInCurrentSystem (61, true, 2) },
            { { 61.0f }, false, 0, QuorAudio::getNoteNameInCurrentSystem (61, true, 1) },
            { { 62.0f, 69.0f }, false, 0, QuorAudio::getNoteNameInCurrentSystem (62, true, 0) + "+" },
            { { 62.0f }, true, 2, QuorAudio::getNoteNameInCurrentSystem (60, true, 0) },
        };

        for (const auto& c : cases)
        {
            // Set before setPreset, which works out the transposed name.
            config.transpose_note = c.transpose;
            auto preset = withDrone (c.notes, c.sharpKey);
            button.setPreset (group, preset);
            EXPECT_EQ (button.droneLabel.getText(), c.expected);
        }
        // Guards the first two cases: if both spellings were equal, they would pass whatever the
        // key did.
        EXPECT_NE (QuorAudio::getNoteNameInCurrentSystem (61, true, 2), QuorAudio::getNoteNameInCurrentSystem (61, true, 1));

        // Drones switched off for the whole group dim the label, whereas a preset that does not
        // use its drone, tested next, shows no text although its notes are still there.
        group.drone_enabled = false;
        button.setPreset (group, withDrone ({ 60.0f }, false));
        EXPECT_FLOAT_EQ (button.droneLabel.getAlpha(), 0.4f);

        auto off = withDrone ({ 60.0f }, false);
        off.usedrone = false;
        button.setPreset (group, off);
        EXPECT_EQ (button.droneLabel.getText(), "");
    }

    TEST_F (MetroPresetViewButtonTest, NothingChangesBeforeTheRhythmTablesExist)
    {
        // Overrides what SetUp installed. setPreset then has to leave early and keep the old label
        // text instead of looking up a meter name.
        AppState::getInstance()->rhythmVocabulary = nullptr;
        QuorAudio::MetronomePresetGroup group;
        MetroPresetViewButton button { ViewContext::program() };
        button.meterLabel.setText ("old", juce::dontSendNotification);
        button.setPreset (group, group.getPreset (0));
        EXPECT_EQ (button.meterLabel.getText(), "old");
    }

    // Counts callbacks instead of checking their argument, so a test can tell a missing
    // notification from a repeated one.
    struct Recorder final : public MetroPresetViewButtonListener
    {
        void presetButtonMenuRequested (MetroPresetViewButton*) override { ++menus; }
        void presetButtonDoubleClicked (MetroPresetViewButton*) override { ++doubleClicks; }
        void presetButtonDragged (MetroPresetViewButton*) override { ++drags; }
        void presetButtonTapped (MetroPresetViewButton*) override { ++taps; }
        int menus = 0, doubleClicks = 0, drags = 0, taps = 0;
    };

    /** The button inside a parent at (10, 40) in a window, as the strip holds it. */
    struct ButtonHost
    {
        ButtonHost()
        {
            parent.setSize (200, 140);
            parent.addAndMakeVisible (button);
            // The button covers x 10 to 90 and y 40 to 90 of the parent, so the tests' pointer
            // position (50, 60) falls inside it.
            button.setBounds (10, 40, 80, 50);
            button.addListener (&recorder);
            button.addListener (&recorder);   // once only
            button.onPrimaryClick = [this] { ++clicks; };
            window = std::make_unique<pagetest::TestWindow> (parent);
        }

        // Declared so that the window goes first and the parent last: the window shows the parent,
        // the button detaches itself from the parent when destroyed, and the recorder and click
        // counter are used by the button's callbacks.
        juce::Component parent;
        MetroPresetViewButton button { ViewContext::program() };
        Recorder recorder;
        int clicks = 0;
        std::unique_ptr<pagetest::TestWindow> window;
    };

    TEST_F (MetroPresetViewButtonTest, VerticalDragFollowsAtMostTwentyTwoPixelsAndNotifiesOnce)
    {
        ButtonHost h;
        const juce::Point<float> start (50.0f, 60.0f);
        // Empty modifiers mean no button is down: the pointer arrives over the button before it is
        // pressed there.
        h.window->send (start, {});
        h.window->pressAt (start);

        h.window->dragTo (start.translated (0.0f, 5.0f));
        EXPECT_EQ (h.button.getY(), 40) << "5 px: still an ordinary press";

        // The move starts at 6 px and is measured from there, so the pointer at 16 px shifts the
        // button by 10, from 40 to 50.
        h.window->dragTo (start.translated (0.0f, 6.0f));
        h.window->dragTo (start.translated (0.0f, 16.0f));
        EXPECT_EQ (h.button.getY(), 50) << "moved with the pointer from where the move began";
        EXPECT_EQ (h.recorder.drags, 0);

        // The listeners are told somewhere between 16 and 23 px; the longer drags that follow in
        // the same press must not tell them again.
        h.window->dragTo (start.translated (0.0f, 23.0f));
        EXPECT_EQ (h.recorder.drags, 1);
        h.window->dragTo (start.translated (0.0f, 60.0f));
        h.window->dragTo (start.translated (0.0f, 80.0f));
        EXPECT_EQ (h.recorder.drags, 1);
        // 40 + 22 = 62, although the pointer is 80 px away.
        EXPECT_EQ (h.button.getY(), 62) << "never more than 22 px";

        h.window->releaseAt (start.translated (0.0f, 80.0f));
        EXPECT_EQ (h.button.getY(), 40);
        EXPECT_EQ (h.clicks, 0) << "a drag is no click";

        // A fresh press after the drag must count as an ordinary click, so no drag state may
        // survive the release.
        h.window->clickAt ({ 50.0f, 60.0f });
        EXPECT_EQ (h.clicks, 1);
        EXPECT_EQ (h.recorder.drags, 1);
    }

    TEST_F (MetroPresetViewButtonTest, HoldingOrRightClickingRequestsTheMenu)
    {
        ButtonHost h;
        const juce::Point<float> at (50.0f, 60.0f);
        h.window->send (at, {});
        h.window->pressAt (at);
        // The hold time lies between the two checks, after 500 ms and before 1000 ms. The menu
        // opens while the button is still down, not on release.
        metrotest::pump (500);
        EXPECT_EQ (h.recorder.menus, 0);
        metrotest::pump (500);
        EXPECT_EQ (h.recorder.menus, 1);
        h.window->releaseAt (at);
        EXPECT_EQ (h.clicks, 0) << "the release after the menu selects nothing";

        // A right click asks for the menu without any holding and never reaches onPrimaryClick.
        h.window->clickAt (at, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ (h.recorder.menus, 2);
        EXPECT_EQ (h.clicks, 0);
    }

    TEST_F (MetroPresetViewButtonTest, DronePlayTapsToggleAndReport)
    {
        // In this mode a tap plays the preset's drone; the tests above leave the mode alone and
        // see clicks.
        config.metro_drone_button_mode = 2;
        ButtonHost h;
        QuorAudio::MetronomePresetGroup group;
        h.button.setPreset (group, withDrone ({ 50.0f, -1.0f, 57.0f }, false));   // a rest among them
        // Read after setPreset and before the first tap, as the reference for the colour
        // returning.
        const auto normal = h.button.findColour (juce::TextButton::buttonColourId);
        const juce::Point<float> at (50.0f, 60.0f);

        h.window->clickAt (at);
        EXPECT_TRUE (h.button.isDronePlaying());
        EXPECT_TRUE (h.button.hasStartedDrone());
        EXPECT_EQ (h.button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xffd2691e));
        EXPECT_EQ (h.recorder.taps, 1);

        h.window->clickAt (at);
        EXPECT_FALSE (h.button.isDronePlaying());
        EXPECT_EQ (h.button.findColour (juce::TextButton::buttonColourId), normal);
        EXPECT_EQ (h.recorder.taps, 2);

        // A long press toggles and stops the tones but starts nothing and reports nothing.
        h.window->pressAt (at);
        // Long enough to count as held, compare the menu test. The playing flag and the colour
        // part ways here: the flag is toggled to true while the colour stays normal.
        metrotest::pump (1000);
        h.window->releaseAt (at);
        EXPECT_TRUE (h.button.isDronePlaying());
        EXPECT_EQ (h.recorder.taps, 2);
        EXPECT_EQ (h.button.findColour (juce::TextButton::buttonColourId), normal);

        // Resets the flag the long press left set, so the tap on the plain preset below starts
        // from "not playing" and toggles to true.
        h.button.clearDronePlay();
        EXPECT_FALSE (h.button.isDronePlaying());

        // Without drone notes: toggles, starts nothing, keeps the colours.
        auto plain = QuorAudio::MetronomePreset (203, 104);
        h.button.setPreset (group, plain);
        h.window->clickAt (at);
        // The flag follows the taps, not the sound: it turns true and the tap is reported even
        // though there is nothing to play.
        EXPECT_TRUE (h.button.isDronePlaying());
        EXPECT_EQ (h.button.findColour (juce::TextButton::buttonColourId), normal);
        EXPECT_EQ (h.recorder.taps, 3);
    }

    TEST_F (MetroPresetViewButtonTest, SelectedBlinkingAndProgress)
    {
        MetroPresetViewButton button { ViewContext::program() };
        button.setSize (80, 50);
        const auto normal = button.findColour (juce::TextButton::buttonColourId);
        button.setSelected (true);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour::fromFloatRGBA (0.3f, 0.2f, 0.3f, 1.0f));
        button.setSelected (false);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), normal);

        button.setBlinking (true, true);
        EXPECT_TRUE (button.getToggleState());
        // By now the blink has reached its unlit phase, so stopping it must actively bring the
        // button to the state given as the second argument instead of leaving it where it was.
        metrotest::pump (340);
        EXPECT_FALSE (button.getToggleState());
        button.setBlinking (false, true);
        metrotest::pump (340);
        EXPECT_TRUE (button.getToggleState());

        button.setProgress (0.4);
        EXPECT_DOUBLE_EQ (button.getProgress(), 0.4);
        button.setToggleState (false, juce::dontSendNotification);
        // The progress is read after the button has been switched off and painted, so the 0.4 set
        // above must have been dropped by then.
        metrotest::paintToImage (button);
        EXPECT_DOUBLE_EQ (button.getProgress(), 0.0) << "an unlit button shows no progress";
    }
}
