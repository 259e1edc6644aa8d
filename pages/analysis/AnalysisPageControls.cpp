// The analysis page's controls and status line: what mirrors the configuration and the
// engine state, and what a broadcaster's change runs.

#include "pages/analysis/AnalysisPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/common/NoteNameFont.h"
#include "pages/common/QuickTransposeButtons.h"
#include "pages/tuner/TunerPageMetrics.h"

#include <cmath>

namespace
{
    // The index into this table is the clamped damp_mode from showModeAndRange, so the order of
    // the entries is part of the stored format: 0, 1 and 2 must keep their meaning. The
    // NEEDS_TRANS words are plain literals here and are translated when shown.
    const char* const modeNames[] { NEEDS_TRANS ("Wind"), NEEDS_TRANS ("Strings"), NEEDS_TRANS ("Voice") };
    // Indexed by the level from skillLevelOfMode. A level the clamp lets through without an entry
    // here would read past the end of the table.
    const char* const rangeNames[] { NEEDS_TRANS ("Med"), NEEDS_TRANS ("Fine"), NEEDS_TRANS ("Ultra"), NEEDS_TRANS ("Wide") };

    /** The skill level of the instrument mode (a stored file may hold anything). */
    int skillLevelOfMode (const ZVConfig& config, int mode) noexcept
    {
        // Three separate levels are stored, so changing the mode brings back the level last used
        // with it. Modes other than 1 and 2 read skill_mode.
        const int level = mode == 1 ? config.skill_mode_string : (mode == 2 ? config.skill_mode_voice : config.skill_mode);
        return ZVConfig::clampSkillLevel (level);
    }

    /** The key as written for the transposing instrument: the sounding key moved down by the
        transposition, an octave up when that is 6 or more. */
    int writtenKeyNote (const ZVConfig& config) noexcept
    {
        // With key_note 0 and a transposition of 2 the result is 0 + 12 - 2 = 10 for a stored 2
        // only from 6 upwards; below that it is 0 - 2 = -2. A stored 7 gives 0 + 12 - 7 = 5, the
        // same as -5 gives through 0 + 5, so folding the transposition later does not change the
        // key shown.
        const float t = (float) config.transpose_note;
        return (int) (config.transpose_note < 6 ? config.key_note - t : config.key_note + 12.0f - t);
    }

    /** The quick buttons name their transposition in the naming system the notes are shown in. */
    juce::String quickTransposeNameInCurrentSystem (int semitones)
    {
        // Note 60 is a C, so a transposition of 0 is named as C, 2 as the note 62 (D) and -3 as
        // the note 57 (A).
        return QuorAudio::getNoteNameInCurrentSystem (semitones + 60, true, 0);
    }

    bool isShrutiNotation (const ZVConfig& config) noexcept
    {
        // Both notation types show the transposition as a key degree and leave the stored number
        // unfolded, see showKeyReferenceAndTransposition.
        return config.notation_type == 15 || config.notation_type == 16;
    }

    /** The playing file's name as the status line shows it ("take.01" for ".../take.01.wav"). */
    juce::String playingFileName (const ActionBridge& bridge)
    {
        // The path is used for its text alone and the file is not opened. Only the last extension
        // is dropped, so a name with further dots keeps them.
        return juce::File::createFileWithoutCheckingPath (bridge.getPlaybackFilePath()).getFileNameWithoutExtension();
    }
}

//==============================================================================
void AnalysisPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& state = context.shared();

    // Suspension changes nothing in the configuration, so this branch deals with the displays
    // alone and returns before the controls are touched.
    if (source == &state.suspendedBroadcaster)
    {
        // Resuming while the page is hidden takes the detach branch as well: displays are
        // refreshed only for a page that is on screen.
        if (! state.suspended && isShowing())
            refreshDisplays();
        else
            detachDisplays();

        return;
    }

    // Other broadcasters are not told apart. Whatever changed, the controls are mirrored again and
    // the display settings are pushed once more, so both calls have to tolerate being run with
    // nothing new.
    updateControls();
    applyDisplaySettings();
}

//==============================================================================
juce::String AnalysisPage::formatRecordedTime (float seconds)
{
    // The tuner page's status line shows a recording's length the same way.
    return TunerPageMetrics::recordingTimeText ((double) seconds);
}

// Text and title start empty and are set at the end in every case, so the line clears itself once
// neither recording nor playback runs, or when there is no bridge. The title is what a screen
// reader speaks, which is why it can differ from the text.
void AnalysisPage::updateInfoText()
{
    auto& state = context.shared();
    auto* bridge = state.actionBridge;
    juce::String text, title;

    // Recording is asked first and therefore wins if a file is playing at the same time.
    if (bridge != nullptr && ActionBridge::isRecording())
    {
        const auto what = bridge->isRecordingInternalSound() ? juce::translate ("Recording Internal Sound")
                                                             : juce::translate ("Recording from Mic");
        const auto time = formatRecordedTime ((float) bridge->getRecorder().getThumbnail().getTotalLength());
        text = what + " [" + time + "]";
        // The spoken form leaves out the brackets and adds the unit as a word.
        title = what + time + juce::translate ("secs");
    }
    else if (bridge != nullptr && bridge->isFilePlaying())
    {
        const auto what = state.config.analyze_playback ? juce::translate ("Analyzing") : juce::translate ("Playing");
        text = what + " " + playingFileName (*bridge);
        title = text;
    }

    infoTextLabel.setText (text, juce::dontSendNotification);
    infoTextLabel.setTitle (title);
}

//==============================================================================
void AnalysisPage::updateControls()
{
    // The order of the calls below matters. applyTunerStyle sets tunerStyle and showHeaderState
    // sets the temperament button, and showTemperament reads both.
    // showKeyReferenceAndTransposition may fold the stored transposition, so the quick buttons are
    // refreshed after it.
    auto& state = context.shared();
    auto& config = state.config;

    mirrorPlotToolbar (config);
    applyTunerStyle();
    updateInfoText();
    showModeAndRange (config);
    showHeaderState (state);
    showTemperament (state);
    applyNoteNameTypeface (noteNameLabel, QuorAudio::isJapaneseNamingSystem());
    showKeyReferenceAndTransposition (config);

    // The three statistics read-outs share one setting and appear or disappear together.
    for (auto* c : std::initializer_list<juce::Component*> { &pitchStatsBar, &totalDurationLabel, &tapStatsLabel })
        c->setVisible (config.show_percent_intune);

    QuickTransposeButtons::refresh (quickTransposeButtons, config, quickTransposeNameInCurrentSystem);
}

void AnalysisPage::mirrorPlotToolbar (const ZVConfig& config)
{
    // The value comes from the display, not from the configuration, and is set silently so that
    // sliderValueChanged does not store it again.
    timeSpanSlider.setValue (waveformScroller.getTimeSpan(), juce::dontSendNotification);

    // The wave and pitch toggles belong to whichever scrolling display is the plot.
    if (plotType == waveformPlot || plotType == staffPlot)
    {
        // The two displays keep separate flags. With another plot chosen the buttons keep their
        // last state.
        const auto& shown = plotType == waveformPlot ? waveformScroller : staffScroller;
        showWaveformOnlyButton.setToggleState (shown.showWaveform, juce::dontSendNotification);
        showTuningOnlyButton.setToggleState (shown.showPitch, juce::dontSendNotification);
    }

    // These two follow what is actually visible, so a switch made by showSpectrumOrHarmonics shows
    // up here without being stored anywhere.
    showFreqButton.setToggleState (spectralView.isVisible(), juce::dontSendNotification);
    showHarmonicsButton.setToggleState (harmonicsView.isVisible(), juce::dontSendNotification);
    // Unlike the time span, a changed value is announced to the slider's listeners, later from the
    // message loop. sliderValueChanged then stores it and hands it to both scrolling displays.
    ampScaleSlider.setValue (waveformScroller.amplitudeScale, juce::sendNotificationAsync);

    // A stored clef outside 0 to 4 is brought to the nearest end, for example 9 to 4, for the
    // chooser only; the configuration keeps its number.
    clefChooser.setSelectedIndex (juce::jlimit (0, 4, config.clef_mode));
    themeButton.setToggleState (config.staff_color_mode == 1, juce::dontSendNotification);

    // Amplitude, time span and the plot menu mean something for a scrolling display only, so they
    // go when neither is visible.
    const bool scrolling = waveformScroller.isVisible() || staffScroller.isVisible();

    for (auto* c : std::initializer_list<juce::Component*> { &ampScaleSlider, &timeSpanSlider, &plotConfigButton })
        c->setVisible (scrolling);

    // Both buttons stay hidden on every pass, while their toggle states above are still kept up to
    // date.
    showWaveformOnlyButton.setVisible (false);
    showTuningOnlyButton.setVisible (false);

    // The staff's own tools take room in the plot's toolbar only while they show.
    const bool staffTools = scrolling && staffScroller.isVisible();

    // This runs on every change message, so the layout is redone only when the tools really appear
    // or go. Calling resized without this test would lay out the whole page each time.
    if (clefChooser.isVisible() != staffTools || themeButton.isVisible() != staffTools)
    {
        clefChooser.setVisible (staffTools);
        themeButton.setVisible (staffTools);
        resized();
    }
}

int AnalysisPage::currentTunerStyle() const noexcept
{
    // A stored file may hold any number.
    return juce::jlimit (0, 2, context.config().analysis_page_tuner_style);
}

void AnalysisPage::applyTunerStyle()
{
    // Kept as a member because showTemperament decides from it whether the cents offset is shown.
    tunerStyle = currentTunerStyle();

    // The smiley is the target's face only.
    tunerOptionView.getTargetView().faceComponent = tunerStyle == 1 ? &smiley : nullptr;

    // Taking the face away from the target does not hide the component itself, so the other styles
    // hide it here. Style 1 does not show it at this point.
    if (tunerStyle != 1)
        smiley.setVisible (false);

    tunerOptionView.setTunerStyle (tunerStyle, true);
    tunerOptionView.updateFromSettings();
    tunerOptionView.updateOctaveDisplay();

    // Without a tuner no tick updates the read-outs: they go with it rather than show old
    // values beside the live plot. Back in a style they show, and its ticks hide what its
    // settings leave out (only this hides the frequency).
    if (const bool readouts = tunerStyle != 0; readouts != hertzLabel.isVisible())
        for (auto* l : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel, &centsStaticLabel, &hertzLabel })
            l->setVisible (readouts);
}

void AnalysisPage::showModeAndRange (const ZVConfig& config)
{
    // Clamped before use as an index, since the stored number may lie outside the table.
    const int mode = ZVConfig::clampDampingLevel (config.damp_mode);
    const auto modeText = juce::translate (modeNames[mode]);
    const auto rangeText = juce::translate (rangeNames[skillLevelOfMode (config, mode)]);

    skillModeLabel.setText (modeText, juce::dontSendNotification);
    skillRangeLabel.setText (rangeText, juce::dontSendNotification);
    // The button's accessible title carries the current choice, for example "Mode and Range Wind
    // Med" before translation.
    modeButton.setTitle (juce::translate ("Mode and Range") + " " + modeText + " " + rangeText);
}

void AnalysisPage::showHeaderState (AppState& state)
{
    const auto& config = state.config;
    auto* bridge = state.actionBridge;

    if (showHeaderControls)
    {
        // showTemperament reads this toggle state rather than the configuration, so it has to be
        // set before that call.
        temperamentButton.setToggleState (config.use_custom_temperament, juce::dontSendNotification);

        // Without a bridge or a metronome the button keeps its state.
        if (bridge != nullptr && state.metronome != nullptr)
            metronomeButton.setToggleState (bridge->isMetronomeRunning(), juce::dontSendNotification);
    }

    // The tempo is shown as a whole number: 119.6 appears as 120. An exact half goes to the even
    // neighbour in the default rounding mode, so 120.5 also appears as 120.
    const auto tempoText = juce::String::formatted ("%d ", (int) std::nearbyint (config.tempo)) + juce::translate ("BPM");
    metroTempoLabel.setText (tempoText, juce::dontSendNotification);

    if (showHeaderControls)
        metronomeButton.setTitle (juce::translate ("Metronome Toggle") + tempoText);

    // One button stands for both activities and lights up for either. A missing transport source
    // counts as not playing.
    const bool playing = state.transportSource != nullptr && state.transportSource->isPlaying();
    showPlayRecButton.setToggleState (playing || ActionBridge::isRecording(), juce::dontSendNotification);
}

void AnalysisPage::showTemperament (AppState& state)
{
    const auto& config = state.config;
    const auto* store = state.temperamentStore;
    // Without a store the name is empty, which differs from the name tested at the end, so the key
    // then counts as relevant whenever a custom temperament is on.
    const auto currentName = store != nullptr ? store->getCurrentTemperamentName() : juce::String();
    // The offset belongs to the tuner's read-outs and is left out in style 0 even with a custom
    // temperament.
    equalCentsOffsetLabel.setVisible (config.use_custom_temperament && tunerStyle != 0);

    juce::String label = juce::translate ("Equal");

    if (showHeaderControls && temperamentButton.getToggleState())
    {
        const auto shortName = store != nullptr ? store->getCurrentTemperamentShortName() : juce::String();
        // An empty short name is kept empty and not sent through the translation.
        label = shortName.isEmpty() ? juce::String() : juce::translate (shortName);
    }

    temperamentLabel.setText (label, juce::dontSendNotification);

    if (showHeaderControls)
        temperamentButton.setTitle (juce::translate ("Temperament Toggle") + label + juce::translate ("Temperament"));

    // Stretched fifths have no key to follow.
    const bool keyMatters = config.use_custom_temperament && currentName != "Stretched Perfect 5ths";
    // Half transparency marks the key as having no effect; the label stays visible and keeps its
    // text.
    keyNoteLabel.setAlpha (keyMatters ? 1.0f : 0.5f);
}

void AnalysisPage::showKeyReferenceAndTransposition (ZVConfig& config)
{
    keyNoteLabel.setText (juce::translate ("Key:") + " "
                              + QuorAudio::getEnglishNoteName (writtenKeyNote (config), config.key_note_sharp ? 2 : 1),
                          juce::dontSendNotification);
    // One decimal is shown, so 440 appears as "A = 440.0Hz".
    aRefLabel.setText (juce::String::formatted ("A = %4.1fHz", config.reference_freq), juce::dontSendNotification);

    if (isShrutiNotation (config))
    {
        transposeLabel.setText (juce::translate ("Shruti") + ": " + QuorAudio::getKeyDegreeLabel (config.transpose_note),
                                juce::dontSendNotification);
    }
    else
    {
        // A transposition above 6 is stored as the same key an octave down (7, a fifth up, as -5).
        if (config.transpose_note > 6)
            config.transpose_note -= 12;

        // Adding 60 turns the distance into a note: 0 gives 60, a C, and -5 gives 55, a G.
        transposeLabel.setText (juce::translate ("Transpose") + ": " + QuorAudio::getEnglishNoteName (config.transpose_note + 60, 0),
                                juce::dontSendNotification);
    }

    // Rounding tolerates small deviations: 440.4 counts as standard and keeps the plain colour
    // although the label shows the decimal, while 441 is marked as changed.
    const bool standardReference = (int) std::nearbyint (config.reference_freq) == 440;
    // Tested after the folding above, so outside the Shruti notations a stored 12 has become 0 and
    // counts as no transposition.
    transposeLabel.setColour (juce::Label::textColourId, config.transpose_note == 0 ? plainTextColour : changedTextColour);
    aRefLabel.setColour (juce::Label::textColourId, standardReference ? plainTextColour : changedTextColour);
}

//==============================================================================
void AnalysisPage::applyDisplaySettings()
{
    auto& state = context.shared();
    const auto& config = state.config;

    // Here the configuration is pushed into the displays, the opposite direction to
    // mirrorPlotToolbar, which reads the displays back into the buttons.
    playRecView.updateState();
    recordPlaySidebar.updateButtonStates();

    // Setting the count ends a freeze: only when the width class changed it.
    if (const int harmonics = getWidth() < 600 ? 12 : 16; harmonicsView.getShownHarmonicCount() != harmonics)
        harmonicsView.setHarmonicCount (harmonics);

    // Any stored number other than 1 gives the default staff colours, which matches the theme
    // button's state.
    staffScroller.setLightStaffColours (config.staff_color_mode == 1);
    waveformScroller.showWaveform = config.plot_wave;
    waveformScroller.showPitch = config.plot_pitch;
    waveformScroller.timbreColours = config.plot_timbre_wave;
    waveformScroller.pitchPlotSize = config.pitch_plot_size;
    staffScroller.showWaveform = config.plot_wave_staff;
    staffScroller.timbreColours = config.plot_timbre_staff;

    showPracticeHighlight (state);

    // The value pop-ups only help where a finger hides the slider's text.
    for (auto* slider : { &timeSpanSlider, &ampScaleSlider })
        slider->setPopupDisplayEnabled (state.compactLayout, false, this, 2000);

    smiley.applyFaceSettings (config, ZVConfig::clampDampingLevel (config.damp_mode));
}

void AnalysisPage::showPracticeHighlight (const AppState& state)
{
    auto* bridge = state.actionBridge;
    // Transparency and visibility are used separately: the alpha says whether a timed event is
    // running, while the visibility below follows the setting. The shape is seen only when both
    // agree.
    highlightShape.setAlpha (bridge != nullptr && bridge->isTimedEventRunning() ? 1.0f : 0.0f);

    // The counters need the header as well as the user's setting, so a page without header
    // controls hides them whatever is stored.
    const bool counters = showHeaderControls && state.config.show_time_streaks;

    for (auto* c : std::initializer_list<juce::Component*> { &timeCounterLabel, &streakImage, &streakDaysLabel, &highlightShape })
        c->setVisible (counters);
}
