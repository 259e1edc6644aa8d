// Recording the microphone or the program's own sound: starting and stopping the recorder,
// telling the user what was saved and storing the recording's statistics.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/PitchFunctions.h"

namespace
{
    constexpr int problemMilliseconds = 3000, problemWidth = 200;

    // The name carries the start time to the second, and its prefix tells the program's own sound
    // from the microphone.
    juce::String recordingFileName (bool internalSound, const juce::Time& start)
    {
        return start.formatted (internalSound ? "ToneSession_%Y-%m-%d_%H.%M.%S" : "Session_%Y-%m-%d_%H.%M.%S") + ".wav";
    }

    juce::String startProblemText (AudioRecorder::StartProblem problem)
    {
        // There is no default case, so a compiler can warn when a new problem is added. Cases
        // without a text of their own share the general one below.
        switch (problem)
        {
            case AudioRecorder::StartProblem::noDevice:          return TRANS ("No audio device is running");
            case AudioRecorder::StartProblem::cannotCreateFile:  return TRANS ("The recordings folder cannot be written");
            case AudioRecorder::StartProblem::cannotCreateWriter:
            case AudioRecorder::StartProblem::none:              break;
        }

        return TRANS ("Could not start recording");
    }
}

//==============================================================================
ActionBridge::PublishedRecorder::PublishedRecorder (AppState& state, std::function<void()> onWriteFailed)
    : appState (state), recorder (std::make_unique<AudioRecorder>())
{
    // The callback is in place before the recorder is published through the application state.
    recorder->onWriteFailed = std::move (onWriteFailed);
    appState.audioRecorder = recorder.get();
}

ActionBridge::PublishedRecorder::~PublishedRecorder()
{
    // Cleared only if it still points to this recorder, so a recorder published later is not
    // unhooked. The destructor's body runs before the members are destroyed, so the pointer is
    // gone before the recorder is.
    if (appState.audioRecorder == recorder.get())
        appState.audioRecorder = nullptr;
}

//==============================================================================
bool ActionBridge::isRecording()
{
    // Asks the bridge registered in the application state; while none is registered the answer is
    // false.
    auto* bridge = AppState::getInstance()->actionBridge;
    return bridge != nullptr && bridge->recording.recorder->isRecording();
}

bool ActionBridge::isRecordingInternalSound() const { return recording.recorder->isRecordingInternalSound(); }

bool ActionBridge::startMicRecording()            { return startRecording (false); }
bool ActionBridge::startInternalSoundRecording()  { return startRecording (true); }

// Starts a recording from either source and returns whether it runs. Source and input channel are
// set before the recorder starts, and the start is stamped only after success, so a failed attempt
// creates no statistics.
bool ActionBridge::startRecording (bool internalSound)
{
    auto& recorder = *recording.recorder;

    // A running recording is saved with its message and statistics before the next begins.
    if (recorder.isRecording())
        stopRecording();

    createRecordingsFolder();
    recorder.setSource (internalSound ? AudioRecorder::Source::internalSound : AudioRecorder::Source::input);
    recorder.setInputChannel (appState.config.input_channel);

    auto name = recordingFileName (internalSound, juce::Time::getCurrentTime());
    const auto file = recorder.startRecording (appState.recordingsFolder, name);

    // An empty URL is the recorder's sign of failure; the reason is fetched separately.
    if (file.isEmpty())
    {
        showBubbleMessage (startProblemText (recorder.getLastStartProblem()), problemMilliseconds, problemWidth);
        return false;
    }

    stampRecordingStart (file, internalSound);
    return true;
}

void ActionBridge::createRecordingsFolder()
{
    // Only a local folder can be created here. The outcome is not checked, as startRecording goes
    // by what the recorder returns.
    if (appState.recordingsFolder.isLocalFile())
        if (const auto folder = appState.recordingsFolder.getLocalFile(); ! folder.isDirectory())
            (void) folder.createDirectory();
}

void ActionBridge::stampRecordingStart (const juce::URL& file, bool internalSound)
{
    if (file.isLocalFile())
        lastRecordingPath = file.getLocalFile().getFullPathName();

    // Two clocks are read: this one measures the duration, the next gives the calendar time in
    // seconds for the record. A recordingStartTime above zero also marks a recording whose
    // statistics are still to be stored.
    recordingStartClock = QuorAudio::currentTimeSeconds();
    recordingStartTime = (double) juce::Time::currentTimeMillis() * 0.001;
    recordingMode = internalSound ? 1 : 0;
}

//==============================================================================
void ActionBridge::stopRecording()
{
    if (recording.recorder->isRecording())
        endRecording (RecordingEnd::stopped);
}

// The order matters: the file must be closed before announceRecordingEnd looks for it and opens it
// for playback. The statistics come last and use the start values left by stampRecordingStart.
void ActionBridge::endRecording (RecordingEnd why)
{
    recording.recorder->stopRecording();   // the file is complete and closed from here on
    announceRecordingEnd (why);
    appState.recordingsBroadcaster.sendChangeMessage();
    storeRecordingStats();
}

void ActionBridge::announceRecordingEnd (RecordingEnd why)
{
    const juce::File file (lastRecordingPath);

    // Its folder was removed while it recorded: nothing is left to open.
    if (! file.existsAsFile())
    {
        showBubbleMessage (TRANS ("The recording's file is gone"), problemMilliseconds, problemWidth);
        return;
    }

    // After a write failure the part already on disk is still opened below, only the message
    // differs.
    if (why == RecordingEnd::writeFailed)
        showBubbleMessage (TRANS ("Recording stopped: the file could not be written"), problemMilliseconds, problemWidth);
    else
        showBubbleMessage ("Saved file " + file.getFileName(), 2000, 100);

    // With reload off, a path that is already open is left as it is.
    openPlaybackFile (lastRecordingPath, false);
}

// Stores one record per recording. Without a pending start time it does nothing.
void ActionBridge::storeRecordingStats()
{
    if (recordingStartTime <= 0.0)
        return;

    RecordingStatsRecord record;
    record.timestamp = recordingStartTime;
    // The length runs up to this call: a start at 100.0 and a call at 160.5 give 60.5 seconds.
    record.duration = QuorAudio::currentTimeSeconds() - recordingStartClock;
    record.mode = recordingMode;
    // Reset before the manager is checked, so a second call cannot store the same recording twice.
    recordingStartTime = 0.0;

    if (appState.statsManager != nullptr)
        appState.statsManager->addRecordingStats (record);
}

// While anything is being recorded this stops it, whichever source is asked for; the argument
// counts only for a new start.
void ActionBridge::toggleRecording (bool internalSound)
{
    if (recording.recorder->isRecording())
        stopRecording();
    else
        (void) startRecording (internalSound);
}

//==============================================================================
void ActionBridge::setRecordingLocation (const juce::URL& location)
{
    // Copies made by construction: the framework's URL assignment copies an empty block of
    // post data through a null pointer.
    appState.recordingsFolder = juce::URL (location);
    appState.recordingsLocation = juce::URL (location);
    // The text kept in the configuration leaves out the URL's query parameters.
    appState.config.defRecLocation = location.toString (false).toStdString();
}
