/*
 * Brings the recording page in line with the engines. updateState runs the steps in a fixed order:
 * attaching comes first because later steps use attachedRecorder and attachedTransport unchecked,
 * and the loop range is read before the trim button and time labels that use it. The last...
 * members hold what the previous refresh saw, and engineStateChanged compares the engines with
 * them. Widgets are set without notifications, so a refresh does not set off their handlers. The
 * static functions at the end turn times and gains into label text, and level text back into a
 * gain.
 */
#include "pages/recording/RecordPlaybackView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "app/ZvtTransportSource.h"

#include <cmath>

namespace
{
/** The parts of a time the labels show: whole hours, minutes of the hour, seconds of the minute. */
struct TimeParts
{
    // Minutes are wrapped to the hour and seconds to the minute: 3725 s gives 1 h, 62 % 60 = 2 min
    // and 5 s.
    explicit TimeParts (double t)
        : hours ((int) (t / 3600.0)),
          minutes ((int) (t / 60.0) % 60),
          seconds (std::fmod ((float) t, 60.0f))
    {
    }

    int hours, minutes;
    float seconds;
};

// Up to and including this many seconds a time is shown with tenths; above it, in whole seconds.
constexpr float shortTimeLimit = 3.0f;
// The floor both level conversions share: at or below it a level counts as silence, gain 0.
constexpr double minusInfinityDb = -100.0;
} // namespace

//==============================================================================
void RecordPlaybackView::updateState()
{
    // The controller makes the recorder and the transport after the first window is painted.
    auto* bridge = context.controller();
    // An early return leaves the remembered state as it was, and the first scan pending.
    if (bridge == nullptr || context.audioRecorder() == nullptr || context.transportSource() == nullptr)
        return;

    attachToEngines();
    startFirstScan();
    updateToggles();
    updateSelectMode();
    updateWaveforms (bridge->getPlaybackFilePath().isNotEmpty());
    updateLoopLevelAndTrim();
    updateTitle();
    rememberEngineState();
    updateTimeLabels();
}

// Each engine is attached once, on the first refresh that finds it; the stored pointer makes later
// refreshes skip its block.
void RecordPlaybackView::attachToEngines()
{
    if (attachedRecorder == nullptr)
    {
        attachedRecorder = context.audioRecorder();
        recordingThumbnail.setThumbnail (&attachedRecorder->getThumbnail());
        attachedRecorder->addChangeListener (this);
    }

    if (attachedTransport == nullptr)
    {
        attachedTransport = context.transportSource();
        if (auto* formats = context.audioFormatManager())
            playbackThumbnail.attach (*formats, attachedTransport);
        attachedTransport->addChangeListener (this);
    }
}

void RecordPlaybackView::startFirstScan()
{
    if (! firstRefreshPending)
        return;

    // This is reached only once the engines exist, because updateState returns before it until
    // then.
    reloadDirectory();
    scanThread.startThread();
    firstRefreshPending = false;
}

void RecordPlaybackView::updateToggles()
{
    const auto& bridge = *context.controller();
    const bool internal = bridge.isRecordingInternalSound();

    recordInstrumentsButton.setToggleState (internal, juce::dontSendNotification);
    // The recorder may run for either source, so the microphone button lights only when the sound
    // is not internal.
    recordMicButton.setToggleState (attachedRecorder->isRecording() && ! internal, juce::dontSendNotification);
    playButton.setToggleState (bridge.isFilePlaying(), juce::dontSendNotification);
    loopButton.setToggleState (context.config().loop_playback, juce::dontSendNotification);
}

void RecordPlaybackView::updateSelectMode()
{
    const bool selecting = isSelectMode();
    selectButton.setButtonText (selecting ? juce::translate ("Done") : juce::translate ("Select"));
    // While files are being moved the list goes back to one row, even though Select is still on.
    fileList.setMultipleSelection (selecting && ! moveMode);

    if (selecting)
        applySelectionEnabling();
}

// Shows one of the two waveforms, which share the view: the live one during a recording, otherwise
// that of the open file, hidden in select mode.
void RecordPlaybackView::updateWaveforms (bool fileLoaded)
{
    if (ActionBridge::isRecording())
    {
        recordingThumbnail.setVisible (true);
        recordingThumbnail.toFront (false);
        playbackThumbnail.setVisible (false);
        recordingThumbnail.repaint();
    }
    else
    {
        const auto& path = context.controller()->getPlaybackFilePath();
        recordingThumbnail.setVisible (false);
        playbackThumbnail.setVisible (fileLoaded && ! isSelectMode());
        playbackThumbnail.toFront (false);

        // A reload asked for during a recording waits: the flag is cleared only here, on the first
        // refresh after the recording ends.
        if (reloadWaveform || playbackThumbnail.getLoadedFile() != path)
        {
            playbackThumbnail.loadFile (path);
            reloadWaveform = false;
        }

        playbackThumbnail.repaint();

        showOpenFileInList (fileLoaded ? path : juce::String());
    }

    // This comes after the branches because each of them brings a thumbnail to the front, which
    // would otherwise cover the overlay.
    touchOverlay.toFront (false);
    playbackThumbnail.setAnimating (isVisible() && playbackThumbnail.isVisible() && attachedTransport->isPlaying());
}

void RecordPlaybackView::showOpenFileInList (const juce::String& path)
{
    // The list shows the open file, however it was opened (its row, a finished recording, a
    // rename, a trim). With Select on the rows are the user's: they are set to the open file
    // when selection starts or the open file changes, not on every refresh.
    if (isSelectMode() && selectModeWhenShown && path == openFileShown)
        return;

    openFileShown = path;
    selectModeWhenShown = isSelectMode();
    // The flag is up only while this function changes the rows, which tells such a change from one
    // made by the user.
    const juce::ScopedValueSetter<bool> selectingItself (suppressSelection, true);

    if (path.isNotEmpty())
        fileList.setSelectedFile (juce::File (path));
    else
        fileList.deselectAllFiles();
}

void RecordPlaybackView::updateLoopLevelAndTrim()
{
    analyzeButton.setToggleState (context.config().analyze_playback, juce::dontSendNotification);
    // Writes straight into the remembered range, which updateTrimEnabling, updateTimeLabels and
    // engineStateChanged then read.
    context.controller()->getPlaybackLoopRange (lastLoopStart, lastLoopLength);
    levelSlider.setValue (attachedTransport->getGain(), juce::dontSendNotification);
    updateTrimEnabling();
}

void RecordPlaybackView::updateTrimEnabling()
{
    // Trim cuts the open file to its loop: only when that is shorter and the file is the row
    // the user has selected, so that what is trimmed is what is seen.
    trimButton.setEnabled (attachedTransport != nullptr && openFileIsTheOnlySelection()
                           && lastLoopLength < attachedTransport->getLengthSeconds());
}

void RecordPlaybackView::updateTitle()
{
    const bool atRoot = isAtRecordingsRoot();

    if (atRoot)
    {
        title = juce::translate ("Media Files");
    }
    else
    {
        const auto text = context.shared().recordingsFolder.toString (false);
        // The last part of the URL with its escapes undone: a folder ending in "/My%20Takes" is
        // titled "My Takes".
        title = juce::URL::removeEscapeChars (text.fromLastOccurrenceOf ("/", false, false));
    }

    backButton.setVisible (! atRoot);

    // The title is kept in its member even while there is no label to show it.
    if (titleLabel != nullptr)
        titleLabel->setText (title, juce::dontSendNotification);
}

void RecordPlaybackView::rememberEngineState()
{
    lastRecording = ActionBridge::isRecording();
    lastPlaying = context.controller()->isFilePlaying();
    lastLooping = context.config().loop_playback;
}

void RecordPlaybackView::updateTimeLabels()
{
    loopStartLabel.setText (formatLoopTime (lastLoopStart), juce::dontSendNotification);
    positionLabel.setText (formatPositionTime (attachedTransport->getPositionSeconds()), juce::dontSendNotification);
    // The range is kept as start and length, so the end is their sum: start 2.5 and length 72.5
    // show as "00:2.5" and "01:15".
    loopEndLabel.setText (formatLoopTime (lastLoopStart + lastLoopLength), juce::dontSendNotification);
}

bool RecordPlaybackView::engineStateChanged() const
{
    auto* bridge = context.controller();
    if (bridge == nullptr)
        return false;

    double start = 0.0, length = 0.0;
    bridge->getPlaybackLoopRange (start, length);
    const bool playing = attachedTransport != nullptr && attachedTransport->isPlaying();

    // The loop edges are compared exactly, so even the smallest move of one counts as a change.
    return ActionBridge::isRecording() != lastRecording || playing != lastPlaying
        || context.config().loop_playback != lastLooping || start != lastLoopStart || length != lastLoopLength;
}

juce::File RecordPlaybackView::currentFolder() const
{
    const auto& folder = context.shared().recordingsFolder;
    // A folder whose URL is not a local file gives an empty File, which callers must expect.
    return folder.isLocalFile() ? folder.getLocalFile() : juce::File();
}

bool RecordPlaybackView::isAtRecordingsRoot() const
{
    const auto& shared = context.shared();
    // Compared as URL text, so it also works for a folder that is not a local file.
    return shared.recordingsFolder.toString (false) == shared.recordingsLocation.toString (false);
}

//==============================================================================
juce::String RecordPlaybackView::formatLoopTime (double seconds)
{
    const TimeParts t (seconds);

    if (t.hours >= 1)
        return juce::String::formatted ("%d:%02d:%02d", t.hours, t.minutes, (int) t.seconds);

    if (t.minutes >= 1 || t.seconds > shortTimeLimit)
        return juce::String::formatted ("%02d:%02d", t.minutes, (int) t.seconds);

    return juce::String::formatted ("%02d:%02.1f", 0, (double) t.seconds);
}

// For example 3725 s gives "1h2m5s", 75 s "1m15s", 12.7 s "12s" and 2.5 s "2.5s".
juce::String RecordPlaybackView::formatPositionTime (double seconds)
{
    const TimeParts t (seconds);

    if (t.hours >= 1)
        return juce::String::formatted ("%dh%dm%ds", t.hours, t.minutes, (int) t.seconds);

    if (t.minutes >= 1)
        return juce::String::formatted ("%dm%ds", t.minutes, (int) t.seconds);

    if (t.seconds > shortTimeLimit)
        return juce::String::formatted ("%ds", (int) t.seconds);

    return juce::String::formatted ("%.1fs", (double) t.seconds);
}

juce::String RecordPlaybackView::levelToText (double gain)
{
    // The logarithm has no finite value for a gain of zero or less, so such gains go straight to
    // the floor. A gain of 0.5 gives about -6.0 dB.
    const double db = gain > 0.0 ? juce::jmax (minusInfinityDb, 20.0 * std::log10 (gain)) : minusInfinityDb;
    return juce::Decibels::toString (db, 1, minusInfinityDb);
}

double RecordPlaybackView::textToLevel (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.startsWithIgnoreCase ("-inf"))
        return 0.0;

    const double db = trimmed.getDoubleValue();
    // The inverse of 20 * log10: "-6.0 dB" is read as -6, the suffix being ignored, and gives
    // 10^-0.3, about 0.501.
    return db > minusInfinityDb ? std::pow (10.0, db * 0.05) : 0.0;
}
