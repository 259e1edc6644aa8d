// The analysis page's controls and status line: the recording and playing texts from a real
// recorder and transport, the transposition, key, reference and mode labels from the
// configuration (stored values out of range included), the quick-transposition buttons, the
// plot toolbar per shown plot, the note-name typeface, the settings pushed into the plots and
// what a suspend of the application does.

#include "AnalysisPageFixture.h"

#include "app/AudioRecorder.h"
#include "app/ZvtTransportSource.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/common/QuickTransposeButtons.h"
#include "support/OfflineAudioRig.h"
#include "support/TestScratch.h"
#include "support/ToneWav.h"
#include "widgets/EmbeddedFonts.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using analysispage::PageFixture;

// An upper limit for loading and recording, not a delay: the waits end as soon as their condition
// holds.
constexpr int deadlineMs = 60000;
// Plain is white at alpha 0xcc, which is 204 / 255 or 80 %; a setting away from its standard value
// is shown in opaque orange.
const juce::Colour plainColour { 0xccffffff }, changedColour { 0xffffb200 };

// The sharp and flat signs in the tables are written as UTF-8 bytes, which a juce::String made
// straight from a char pointer would not decode.
juce::String utf8 (const char* text)  { return juce::String (juce::CharPointer_UTF8 (text)); }

juce::Colour textColourOf (const juce::Label& label)  { return label.findColour (juce::Label::textColourId); }

//==============================================================================
TEST (AnalysisRecordedTime, ShowsTenthsUpToThreeSecondsThenWholeSecondsMinutesAndHours)
{
    // Exactly 3.0 still shows its tenth. Above that the seconds are cut, not rounded, so 59.9
    // gives 59s. A zero in a lower unit stays, as in 1h0m0s; 3725 is 3600 + 2 * 60 + 5, hence
    // 1h2m5s.
    struct Case { float seconds; const char* text; };

    for (const auto& c : { Case { 0.0f, "0.0s" }, Case { 2.5f, "2.5s" }, Case { 3.0f, "3.0s" }, Case { 3.5f, "3s" },
                           Case { 59.9f, "59s" }, Case { 60.0f, "1m0s" }, Case { 65.0f, "1m5s" },
                           Case { 3600.0f, "1h0m0s" }, Case { 3725.0f, "1h2m5s" } })
        EXPECT_EQ (AnalysisPage::formatRecordedTime (c.seconds), juce::String (c.text)) << c.seconds;
}

//==============================================================================
/** A controller whose recorder records from a stand-in device fed by the test, and a
    transport of the test's own that plays files from a scratch folder. */
class StatusLine : public PageFixture
{
protected:
    // A rate of whole 512-sample blocks of the live waveform per tenth of a second, so that it
    // holds exactly the recorded length.
    static constexpr double rate = 5120.0;

    // Puts the transport and the format manager into AppState before the controller is made, so
    // the controller finds both from the start.
    void SetUp() override
    {
        PageFixture::SetUp();
        // A name not yet in use keeps takes and tones left by another run out of this test.
        folder = zvtest::testScratch().getChildFile ("analysis status line").getNonexistentSibling();
        ASSERT_TRUE (folder.createDirectory());
        formats.registerBasicFormats();
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        // The test prepares the transport itself, at the 44100 Hz of the files that play() writes.
        transport->prepareToPlay (512, 44100.0);
        auto* state = AppState::getInstance();
        state->transportSource = transport.get();
        state->audioFormatManager = &formats;
        makeController();
    }

    // Takes things down from user to used: first the recording and the playback, then the page,
    // then the pointers in AppState, then the transport, the disk thread it was built on, and at
    // last the folder with the files.
    void TearDown() override
    {
        auto* state = AppState::getInstance();
        bridge->getRecorder().stopRecording();
        // The recorder was handed the address of silentChain, a member of this fixture, so it must
        // let go of it before the fixture is destroyed.
        bridge->getRecorder().setInternalSoundCallback (nullptr);
        bridge->getRecorder().audioDeviceStopped();
        transport->stop();
        shownPage.reset();
        pageWindow.reset();
        // AppState holds plain pointers and outlives the test; they are cleared while the
        // transport and the format manager still exist.
        state->transportSource = nullptr;
        state->audioFormatManager = nullptr;
        PageFixture::TearDown();
        // The transport was constructed on the disk thread, so it goes before that thread is
        // stopped.
        transport.reset();
        (void) disk.stopThread (10000);
        folder.deleteRecursively();
    }

    /** Records seconds of silence from the stand-in device and waits until the recorder's
        live waveform holds all of it. */
    void record (AudioRecorder::Source source, double seconds)
    {
        auto& recorder = bridge->getRecorder();
        // The recorder learns of the device before the recording starts, in the order a real
        // device would follow: about to start first, blocks afterwards.
        recorder.audioDeviceAboutToStart (&device);
        recorder.setSource (source);
        // Internal sound needs a callback to supply what is recorded. A microphone take gets null,
        // which also clears one left by an earlier take.
        recorder.setInternalSoundCallback (source == AudioRecorder::Source::internalSound ? &silentChain : nullptr);
        juce::String name ("take.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (folder), name).isEmpty());

        // At 5120 samples per second, 3.0 s are 15360 samples and 3.5 s are 17920, which make 30
        // and 35 whole waveform blocks of 512. Another rate could leave a part block out of the
        // live waveform, and the wait below would then run to its deadline.
        const int total = (int) std::lround (seconds * rate);
        juce::AudioBuffer<float> in (1, 400), out (2, 400);
        in.clear();

        // The counter moves on by a full 400, while the block itself is cut to what remains: 15360
        // samples go in as 38 blocks of 400 and a last one of 160, so the take has exactly the
        // asked length.
        for (int done = 0; done < total; done += in.getNumSamples())
        {
            recorder.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2,
                                                       juce::jmin (in.getNumSamples(), total - done), {});
            // Runs the message loop between blocks, so that work posted to it does not pile up
            // until the end.
            pagetest::pump (1);
        }

        // The waveform may lag behind the blocks handed in, so its length is waited for. The tiny
        // allowance absorbs rounding when a sample count is turned into seconds.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return recorder.getThumbnail().getTotalLength() >= seconds - 1.0e-9; }, deadlineMs));
    }

    /** Opens a file of that name in the transport and starts it. */
    void play (const juce::String& fileName)
    {
        const auto file = folder.getChildFile (fileName);
        // Writes the tone only where there is no such file yet. The playing and analysing cases
        // both ask for take.01.wav, and the second one uses the first one's file again.
        ASSERT_TRUE (file.existsAsFile() || zvtest::writeSineWav (file, 2.0, 44100.0, 1, 330.0));
        ASSERT_TRUE (bridge->openPlaybackFile (file.getFullPathName(), true));
        // Opening may return before the file is loaded, so play() waits for the transport to have
        // it.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return transport->isLoaded(); }, deadlineMs));
        transport->play();
        ASSERT_TRUE (bridge->isFilePlaying());
    }

    /** The program's own sound while an internal-sound recording runs: silence. */
    struct SilentChain final : juce::AudioIODeviceCallback
    {
        // An output callback has to write its buffers, since they may still hold older samples;
        // clearing them is what makes this chain silent.
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            for (int ch = 0; ch < numOutputs; ++ch)
                juce::FloatVectorOperations::clear (outputs[ch], numSamples);
        }
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}
    };

    juce::File folder;
    SilentChain silentChain;
    juce::AudioFormatManager formats;
    juce::TimeSliceThread disk { "analysis status disk" };
    // Built in SetUp and declared after the disk thread, so that even without the explicit reset
    // the transport would be destroyed first.
    std::unique_ptr<ZvtTransportSource> transport;
    zvtest::OfflineAudioDevice device { zvtest::RenderSpec { rate, 1, 2, zvtest::BlockSizes::regular (400), 0, 0.0f } };
};

TEST_F (StatusLine, ShowsTheRunningRecordingWithItsLengthOrThePlayingFile)
{
    struct Case
    {
        const char* what;
        int action;   // 0 nothing, 1 microphone recording, 2 internal-sound recording, 3 playing
        double seconds;
        bool analyse;
        // The label's text has the length in brackets, while its title, the name JUCE gives to
        // screen readers, joins the bare length and the translated word for seconds.
        juce::String text, title;
    };

    const auto mic = juce::translate ("Recording from Mic"), internal = juce::translate ("Recording Internal Sound");
    const auto secs = juce::translate ("secs");
    // The two lengths lie on either side of the change in formatRecordedTime: 3.0 keeps its tenth
    // and 3.5 becomes 3s. The file name take.01.wav has two dots to show that just the last
    // extension is dropped.
    const Case cases[] {
        { "nothing", 0, 0.0, false, {}, {} },
        { "microphone, 3.0 s", 1, 3.0, false, mic + " [3.0s]", mic + "3.0s" + secs },
        { "internal sound, 3.5 s", 2, 3.5, false, internal + " [3s]", internal + "3s" + secs },
        { "playing", 3, 0.0, false, juce::translate ("Playing") + " take.01", juce::translate ("Playing") + " take.01" },
        { "analysing", 3, 0.0, true, juce::translate ("Analyzing") + " take.01", juce::translate ("Analyzing") + " take.01" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Chooses between the words Playing and Analyzing for the same running file.
        config().analyze_playback = c.analyse;
        auto& page = showPage (1000, 760, true, true, false);

        if (c.action == 1 || c.action == 2)
            record (c.action == 1 ? AudioRecorder::Source::input : AudioRecorder::Source::internalSound, c.seconds);
        else if (c.action == 3)
            play ("take.01.wav");

        // Called directly, so the check does not depend on the page's timer.
        page.updateInfoText();
        EXPECT_EQ (page.getInfoTextLabel().getText(), c.text);
        EXPECT_EQ (page.getInfoTextLabel().getTitle(), c.title);

        // Both are stopped whichever of them ran, so that the next case starts with neither a
        // recording nor a playing file.
        bridge->getRecorder().stopRecording();
        transport->stop();
    }
}

TEST_F (StatusLine, UpdatingTheControlsWritesTheStatusLine)
{
    auto& page = showPage (1000, 760, true, true, false);
    page.updateControls();
    EXPECT_EQ (page.getInfoTextLabel().getText(), juce::String());

    play ("a.wav");
    page.updateControls();
    // This test leaves analyze_playback alone, so the word Analyzing rests on the value the
    // configuration starts with.
    EXPECT_EQ (page.getInfoTextLabel().getText(), juce::translate ("Analyzing") + " a") << "updateControls writes the status line";
}

//==============================================================================
using ControlsFromSettings = PageFixture;

TEST_F (ControlsFromSettings, TranspositionIsShownAndKeptWithinMinusFiveToSix)
{
    // A null text stands for the Shruti label, which is built from the stored number; kept is what
    // the configuration must hold after the update.
    struct Case { int notation, stored; const char* text; int kept; bool changed; };

    const auto shruti = [] (int t) { return juce::translate ("Shruti") + ": " + QuorAudio::getKeyDegreeLabel (t); };

    // In letter notation a value above 6 drops by an octave: 7 becomes -5 and still reads G, 11
    // becomes -1 and reads B. The ends -5 and 6 stay as they are. With notation 15 the stored 7 is
    // left alone.
    for (const auto& c : { Case { 0, 7, "G", -5, true }, Case { 0, 6, "F\xe2\x99\xaf", 6, true }, Case { 0, -5, "G", -5, true },
                           Case { 0, 0, "C", 0, false }, Case { 0, 11, "B", -1, true }, Case { 15, 7, nullptr, 7, true } })
    {
        config().notation_type = c.notation;
        config().transpose_note = c.stored;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();

        const auto expected = c.text != nullptr ? juce::translate ("Transpose") + ": " + utf8 (c.text) : shruti (c.stored);
        EXPECT_EQ (page.getTransposeLabel().getText(), expected) << c.stored;
        // updateControls writes the folded value back to the configuration, so updating the
        // display can change a stored setting.
        EXPECT_EQ (config().transpose_note, c.kept) << c.stored;
        EXPECT_EQ (textColourOf (page.getTransposeLabel()), c.changed ? changedColour : plainColour) << c.stored;
    }
}

TEST_F (ControlsFromSettings, ReferenceCountsAsStandardWhenItRoundsTo440HalvesToEven)
{
    struct Case { double hz; const char* text; bool changed; };

    // The label shows the frequency with one decimal, but its colour goes by the rounded number:
    // 440.5 rounds to the even 440 and stays plain, 440.6 rounds to 441 and 439.4 to 439, and both
    // are marked.
    for (const auto& c : { Case { 440.0, "A = 440.0Hz", false }, Case { 440.4, "A = 440.4Hz", false },
                           Case { 440.5, "A = 440.5Hz", false }, Case { 440.6, "A = 440.6Hz", true },
                           Case { 439.4, "A = 439.4Hz", true }, Case { 415.0, "A = 415.0Hz", true } })
    {
        config().reference_freq = c.hz;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.getReferenceLabel().getText(), juce::String (c.text));
        EXPECT_EQ (textColourOf (page.getReferenceLabel()), c.changed ? changedColour : plainColour) << c.hz;
    }
}

TEST_F (ControlsFromSettings, KeyLabelShowsTheWrittenKeyInTheChosenSpelling)
{
    struct Case { float key; int transpose; bool sharp; const char* text; };

    // The written key is the sounding key less the transposition, without its octave: 62 - 2 = 60
    // gives C, 60 - 6 = 54 gives G flat and 60 + 2 = 62 gives D. A fraction is cut, so 60.6 stays
    // C and does not become C sharp.
    for (const auto& c : { Case { 62.0f, 0, true, "D" }, Case { 62.0f, 2, true, "C" }, Case { 61.0f, 0, true, "C\xe2\x99\xaf" },
                           Case { 61.0f, 0, false, "D\xe2\x99\xad" }, Case { 60.0f, 7, true, "F" }, Case { 60.0f, 6, false, "G\xe2\x99\xad" },
                           Case { 60.0f, -2, false, "D" }, Case { 60.6f, 0, true, "C" } })
    {
        config().key_note = c.key;
        config().transpose_note = c.transpose;
        config().key_note_sharp = c.sharp;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.getKeyNoteLabel().getText(), juce::translate ("Key:") + " " + utf8 (c.text))
            << c.key << " transposed " << c.transpose;
    }
}

TEST_F (ControlsFromSettings, ModeAndRangeTextsClampStoredValues)
{
    struct Case { int mode, wind, strings, voice; const char* modeText; const char* rangeText; };

    // The mode picks which of the three range settings counts. In the first case the other two
    // hold 3, so reading the wrong one would show Wide instead of Med. Modes 7 and -1 clamp to
    // Voice and Wind; ranges 9 and 12 clamp to Wide, and -4 to Med.
    for (const auto& c : { Case { 0, 0, 3, 3, "Wind", "Med" }, Case { 1, 3, 1, 3, "Strings", "Fine" },
                           Case { 2, 0, 0, 2, "Voice", "Ultra" }, Case { 7, 0, 0, 9, "Voice", "Wide" },
                           Case { -1, -4, 0, 0, "Wind", "Med" }, Case { 1, 0, 12, 0, "Strings", "Wide" } })
    {
        config().damp_mode = c.mode;
        config().skill_mode = c.wind;
        config().skill_mode_string = c.strings;
        config().skill_mode_voice = c.voice;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.getModeButton().getTitle(), juce::translate ("Mode and Range") + " " + juce::translate (c.modeText)
                                                        + " " + juce::translate (c.rangeText))
            << c.mode;
    }
}

TEST_F (ControlsFromSettings, QuickTransposeButtonsAreNamedAndOnForTheirTranspositionOrItsOctave)
{
    struct Match { int slot, current; bool on; };

    // A slot matches when the difference is a multiple of 12: 9 and -3 are 12 apart and match,
    // while 3 and -3 are 6 apart and 5 and -5 are 10 apart, so neither pair does.
    for (const auto& m : { Match { -3, -3, true }, Match { -3, 9, true }, Match { 9, -3, true }, Match { -3, 3, false },
                           Match { 0, 0, true }, Match { 0, 12, true }, Match { 0, -12, true }, Match { 5, -5, false } })
        EXPECT_EQ (QuickTransposeButtons::matches (m.slot, m.current), m.on) << m.slot << " at " << m.current;

    // The names follow from the slots counted up from C, an octave added where negative: -3 is 9
    // or A, -2 is 10 or B flat, 5 is F.
    config().quick_transpose = { -3, 0, -2, 5 };
    const char* names[] { "A", "C", "B\xe2\x99\xad", "F" };

    // Shruti notation keeps a stored 9, so the button sees it as it is.
    for (const int notation : { 0, 15 })
        for (const int current : { -3, 9 })
        {
            config().notation_type = notation;
            config().transpose_note = current;
            auto& page = showPage (1000, 760, true, true, false);
            page.updateControls();
            ASSERT_EQ (page.getNumQuickTransposeButtons(), 4);

            for (int i = 0; i < 4; ++i)
            {
                // The expected names are letters and hold for notation 0; with Shruti notation the
                // test looks at the toggle states alone.
                if (notation == 0)
                {
                    EXPECT_EQ (page.getQuickTransposeButton (i).getButtonText(), utf8 (names[i]));
                }

                // Both -3 and 9 must light slot 0 and leave the other three off. In notation 0 the
                // 9 is folded to -3 first; in notation 15 the octave match has to do it.
                EXPECT_EQ (page.getQuickTransposeButton (i).getToggleState(), i == 0) << "slot " << i << " at " << current;
            }
        }
}

TEST_F (ControlsFromSettings, PlotToolbarFollowsThePlotType)
{
    struct Case { int type; bool scrolling, staffControls; };

    // Run with and without the header, because the toolbar must depend on the plot type and not on
    // the layout.
    for (const bool header : { true, false })
        for (const auto& c : { Case { AnalysisPage::waveformPlot, true, false }, Case { AnalysisPage::spectrumPlot, false, false },
                               Case { AnalysisPage::harmonicsPlot, false, false }, Case { AnalysisPage::staffPlot, true, true },
                               Case { AnalysisPage::trainerPlot, false, false } })
        {
            SCOPED_TRACE (juce::String ("type ") + juce::String (c.type) + (header ? " with header" : " in a pane"));
            auto& page = showPage (1000, 760, header, header, false);
            page.setPlotType (c.type);
            page.updateControls();

            EXPECT_EQ (page.getAmpScaleSlider().isVisible(), c.scrolling);
            EXPECT_EQ (page.getTimeSpanSlider().isVisible(), c.scrolling);
            EXPECT_EQ (page.getPlotConfigButton().isVisible(), c.scrolling);
            EXPECT_EQ (page.getClefChooser().isVisible(), c.staffControls);
            EXPECT_EQ (page.getThemeButton().isVisible(), c.staffControls);
        }
}

TEST_F (ControlsFromSettings, ClefChoiceAndThemeFollowTheirSettingsClamped)
{
    struct Case { int clef, selected, colourMode; bool light; };

    // The clef index is held between 0 and 4, so 9 selects 4 and -2 selects 0. For the theme just
    // mode 1 counts as light; 0 and 2 both leave the button off.
    for (const auto& c : { Case { 0, 0, 1, true }, Case { 3, 3, 0, false }, Case { 9, 4, 2, false }, Case { -2, 0, 1, true } })
    {
        config().clef_mode = c.clef;
        config().staff_color_mode = c.colourMode;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.getClefChooser().getSelectedIndex(), c.selected) << c.clef;
        EXPECT_EQ (page.getThemeButton().getToggleState(), c.light) << c.colourMode;
    }
}

TEST_F (ControlsFromSettings, TunerStyleIsClampedAndOnlyTheTargetWearsTheSmiley)
{
    struct Case { int stored, style; };

    // The stored style is held between 0 and 2: 5 acts as 2 and -1 as 0.
    for (const auto& c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 2 }, Case { 5, 2 }, Case { -1, 0 } })
    {
        config().analysis_page_tuner_style = c.stored;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.tunerStyle, c.style) << c.stored;
        // The target view points at the page's own smiley in style 1 and must hold null otherwise,
        // so a style left behind does not keep the face. The cast compares the smiley through its
        // PitchTargetFace base.
        EXPECT_EQ (page.getTunerOptionView().getTargetView().faceComponent,
                   c.style == 1 ? static_cast<PitchTargetFace*> (&page.getSmiley()) : nullptr) << c.stored;

        if (c.style != 1)
        {
            EXPECT_FALSE (page.getSmiley().isVisible());
        }
    }
}

TEST_F (ControlsFromSettings, NoteNameTakesTheCjkTypefaceOnlyForJapaneseNames)
{
    // The naming system is shared by the whole process, not part of the page's configuration, so
    // it is put back at the end for the tests that follow.
    const int saved = QuorAudio::getCurrentNamingSystem();
    auto& page = showPage (1000, 760, true, true, false);
    // An unusual height set beforehand shows that changing the typeface keeps the size.
    page.getNoteNameLabel().setFont (juce::Font (52.0f));
    const auto cjkName = makeCjkFont().getTypefaceName();

    // The order matters: 17 brings the CJK typeface in and 0 must take it out again. 17 and 22 are
    // the ends of the range, 16 lies just below it and 20 inside.
    for (const int system : { 17, 0, 22, 16, 20 })
    {
        QuorAudio::setCurrentNamingSystem (system);
        page.updateControls();
        const auto font = page.getNoteNameLabel().getFont();
        EXPECT_EQ (font.getTypefaceName() == cjkName, system >= 17 && system <= 22) << system;
        EXPECT_FLOAT_EQ (font.getHeight(), 52.0f) << system;
    }

    QuorAudio::setCurrentNamingSystem (saved);
}

TEST_F (ControlsFromSettings, TemperamentLabelShowsTheShortNameOnlyWithTheHeaderAndAKeyOnlyWhereItMatters)
{
    struct Case { bool header, custom; const char* temperament; const char* label; float keyAlpha; };

    // With the header, the label names the temperament if it is switched on and says Equal if not;
    // a pane says Equal even when it is on. The key is dimmed to 0.5 where it has no effect: with
    // the temperament off, or with the stretched one, which is on but does not depend on a key.
    for (const auto& c : { Case { true, true, "Just / Pure", nullptr, 1.0f }, Case { true, false, "Just / Pure", "Equal", 0.5f },
                           Case { false, true, "Just / Pure", "Equal", 1.0f },
                           Case { true, true, "Stretched Perfect 5ths", "Stretched/P5", 0.5f } })
    {
        SCOPED_TRACE (juce::String (c.temperament) + (c.header ? " with header" : " in a pane") + (c.custom ? " on" : " off"));
        ASSERT_TRUE (store.selectTemperament (c.temperament));
        config().use_custom_temperament = c.custom;
        auto& page = showPage (1000, 760, c.header, c.header, false);
        page.updateControls();

        // A null label in the table means the store's own short name for the selected temperament.
        const auto label = c.label != nullptr ? juce::translate (c.label) : juce::translate (store.getCurrentTemperamentShortName());
        EXPECT_EQ (page.getTemperamentLabel().getText(), label);
        EXPECT_EQ (page.getTemperamentButton().getToggleState(), c.header && c.custom);
        // An alpha of 0.5 has no exact 8-bit value, the nearest being 127 / 255 and 128 / 255, so
        // one step of 1 / 255 is allowed.
        EXPECT_NEAR (page.getKeyNoteLabel().getAlpha(), c.keyAlpha, 1.0f / 255.0f);   // kept in 8 bits

        if (c.header)
        {
            EXPECT_EQ (page.getTemperamentButton().getTitle(),
                       juce::translate ("Temperament Toggle") + label + juce::translate ("Temperament"));
        }
    }
}

TEST_F (ControlsFromSettings, StatisticsRowFollowsItsSetting)
{
    for (const bool shown : { true, false })
    {
        config().show_percent_intune = shown;
        auto& page = showPage (1000, 760, true, true, false);
        page.updateControls();
        EXPECT_EQ (page.getPitchStatsBar().isVisible(), shown);
    }
}

//==============================================================================
using DisplaySettings = PageFixture;

TEST_F (DisplaySettings, HarmonicsCountFollowsThePageWidth)
{
    struct Case { int width, harmonics; };

    // The change lies between 599 and 600: from 600 pixels on the view shows 16 harmonics, below
    // that 12.
    for (const auto& c : { Case { 599, 12 }, Case { 600, 16 }, Case { 320, 12 }, Case { 1400, 16 } })
    {
        auto& page = showPage (c.width, 700, true, true, false);
        page.applyDisplaySettings();
        EXPECT_EQ (page.getHarmonicsView().getShownHarmonicCount(), c.harmonics) << c.width;
    }
}

TEST_F (DisplaySettings, PlotFlagsGoIntoTheScrollingDisplays)
{
    // Related flags get opposite values, such as plot_wave against plot_wave_staff, so a setting
    // pushed into the wrong display or field shows up. The second round turns them over, which
    // rules out a match by default value.
    for (const bool on : { false, true })
    {
        auto& c = config();
        c.plot_wave = on;
        c.plot_pitch = ! on;
        c.plot_timbre_wave = on;
        c.pitch_plot_size = on ? 2 : 1;
        c.plot_wave_staff = ! on;
        c.plot_timbre_staff = ! on;
        auto& page = showPage (1000, 760, true, true, false);
        page.applyDisplaySettings();

        const auto& wave = page.getWaveformScroller();
        const auto& staff = page.getStaffScroller();
        EXPECT_EQ (wave.showWaveform, on);
        EXPECT_EQ (wave.showPitch, ! on);
        EXPECT_EQ (wave.timbreColours, on);
        EXPECT_EQ (wave.pitchPlotSize, on ? 2 : 1);
        EXPECT_EQ (staff.showWaveform, ! on);
        EXPECT_EQ (staff.timbreColours, ! on);
    }
}

TEST_F (DisplaySettings, PracticeCountersShowOnlyWithHeaderAndTheirSetting)
{
    struct Case { bool header, streaks, shown; };

    // The counters need both the header and their setting; with either one missing the label stays
    // hidden.
    for (const auto& c : { Case { true, true, true }, Case { true, false, false }, Case { false, true, false } })
    {
        config().show_time_streaks = c.streaks;
        auto& page = showPage (1000, 760, c.header, c.header, false);
        page.applyDisplaySettings();
        EXPECT_EQ (page.getTimeCounterLabel().isVisible(), c.shown) << c.header << c.streaks;
    }
}

TEST_F (DisplaySettings, SameWidthKeepsAFrozenHarmonicsView)
{
    auto& page = showPage (1000, 760, true, true, false);
    page.applyDisplaySettings();
    page.getHarmonicsView().setFrozen (true);
    // The width is still 1000 and the count still 16, so this second call has nothing to change in
    // the harmonics view. Resetting it anyway would unfreeze a display the user had stopped, on a
    // mere settings update.
    page.applyDisplaySettings();
    EXPECT_TRUE (page.getHarmonicsView().isFrozen());
}
//==============================================================================
/** A page listening to the shared broadcasters, over a transport of the test's own. */
class BroadcastsToThePage : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        AppState::getInstance()->transportSource = &transport;
    }

    void TearDown() override
    {
        // The page goes first, taking itself off the broadcasters.
        pageWindow.reset();
        shownPage.reset();
        auto* state = AppState::getInstance();
        state->transportSource = nullptr;
        // AppState is shared between tests, so a suspend left on would reach the next page.
        state->suspended = false;
        PageFixture::TearDown();
    }

    // Synchronous, so the page has already reacted when this returns and the checks need no
    // message loop.
    static void announce (juce::ChangeBroadcaster& broadcaster)  { broadcaster.sendSynchronousChangeMessage(); }

    // Declared before the transport, which is built on it and must be destroyed first. The thread
    // is not started, as no file is played here.
    juce::TimeSliceThread diskThread { "analysis controls test disk" };
    ZvtTransportSource transport { diskThread };
};

TEST_F (BroadcastsToThePage, ASuspendStopsThePageAndAResumeRestartsItOnlyWhileShowing)
{
    // Without engines there is no listening chain: the page's timer tells detached from refreshed.
    auto* state = AppState::getInstance();
    makeController();
    auto& page = showPage();
    // Without this connection the broadcasts below would not reach the page and the checks would
    // say nothing about them.
    ASSERT_TRUE (page.connectChangeListeners());
    page.refreshDisplays();
    ASSERT_TRUE (page.isPageTimerRunning());

    // The message carries no value of its own: the page reads the flag from AppState, so the flag
    // has to be set before the announcement.
    state->suspended = true;
    announce (state->suspendedBroadcaster);
    EXPECT_FALSE (page.isPageTimerRunning());

    state->suspended = false;
    announce (state->suspendedBroadcaster);
    EXPECT_TRUE (page.isPageTimerRunning());

    // A resume reaching a page that is not on the screen leaves it stopped.
    page.detachDisplays();
    // The window goes but shownPage still owns the page, which stays connected to the
    // broadcasters. The flag is already false, so the next announcement is a resume that the page
    // must ignore because it is not showing.
    pageWindow.reset();
    ASSERT_FALSE (page.isShowing());
    announce (state->suspendedBroadcaster);
    EXPECT_FALSE (page.isPageTimerRunning());
}

TEST_F (BroadcastsToThePage, OtherBroadcastsRefreshTheControlsAndTheDisplaySettings)
{
    auto* state = AppState::getInstance();
    auto& page = showPage (1000, 760, true, true, false);
    ASSERT_TRUE (page.connectChangeListeners());

    state->config.reference_freq = 415.0;
    state->config.plot_wave = false;
    // One announcement has to refresh both sides: the reference label among the controls and the
    // waveform flag among the display settings.
    announce (state->pitchSettingsBroadcaster);
    EXPECT_EQ (page.getReferenceLabel().getText(), juce::String ("A = 415.0Hz"));
    EXPECT_FALSE (page.getWaveformScroller().showWaveform);

    // The title gives whole beats, so 96.4 reads 96.
    state->config.tempo = 96.4;
    announce (state->metronomeStateBroadcaster);
    EXPECT_EQ (page.getMetronomeButton().getTitle(), juce::translate ("Metronome Toggle") + "96 " + juce::translate ("BPM"));
    EXPECT_FALSE (page.isPageTimerRunning()) << "a page off the screen stays idle";
}
} // namespace
