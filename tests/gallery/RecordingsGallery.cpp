// The recordings browser over a controller and a recordings folder of its own: the list, the
// player with a loop on the waveform, the selection and move rows, the rename panel, the waveform of a running
// recording, and the form without a title row that a navigation stack shows.

#include "Gallery.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/RecordPlaybackView.h"

#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

namespace
{
// Shows the recordings browser in one state per Scene, on real engines but without audio hardware.
// BrowserScene puts its own bridge, transport and formats into the shared AppState, fills a
// temporary folder, builds the view and waits for the folder scan; only then does it open, select
// or record a take. Loading and scanning finish in the background, so each such step is followed
// by a wait that keeps the message loop running. The destructor takes everything down and gives
// AppState its earlier values back.
enum class Scene { list, player, selection, move, rename, recording, navigation };

// Upper limit for each wait. The callers ignore a timeout, so the picture then shows whatever
// state was reached.
constexpr int waitMs = 20000;

// All scenes share this one path, and each fills it and later deletes it, so two scenes must not
// be alive at once.
juce::File sceneFolder()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-gallery-recordings");
}

/** Two folders and three takes with fixed dates, so that the rows read the same every time. */
void fillSceneFolder()
{
    auto root = sceneFolder();
    // Clears leftovers of an interrupted run, which would upset the expected count of entries.
    root.deleteRecursively();
    root.createDirectory();
    // juce::Time counts months from 0, so this is 3 March 2025, 10:30.
    const juce::Time day (2025, 2, 3, 10, 30);

    for (auto* name : { "Etudes", "Scales" })
    {
        root.getChildFile (name).createDirectory();
        root.getChildFile (name).setLastModificationTime (day);
    }

    int minutes = 0;
    for (auto* name : { "Session_2025-03-03_10.30.00.wav", "Session_2025-03-04_18.05.12.wav", "ToneSession_2025-03-05_09.00.00.wav" })
    {
        const auto file = root.getChildFile (name);
        zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (220.0, 48000.0, 96000), 48000.0, file);
        // Set after writing, which would stamp the current time. The takes get 10:37, 10:44 and
        // 10:51, so sorting by date has no ties.
        file.setLastModificationTime (day + juce::RelativeTime::minutes (minutes += 7));
    }
}

// Runs the message loop in 5 ms slices, because a plain sleep would hold back the messages that
// the condition may depend on. The condition is tested once more at the end, so success right at
// the deadline still counts.
bool pumpUntil (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;
    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    return condition();
}

/** The browser over a controller made for the picture, its list scanned before it is painted. */
class BrowserScene : public juce::Component
{
public:
    explicit BrowserScene (Scene shown) : scene (shown), bridge (*AppState::getInstance())
    {
        diskThread.startThread();
        transport.prepareToPlay (512, 48000.0);
        transport.addChangeListener (&bridge);
        // Must come before the view is made and before the recording location changes, so that the
        // saved values are the earlier ones.
        swapInEngines();
        fillSceneFolder();
        bridge.setRecordingLocation (juce::URL (sceneFolder()));
        bridge.getRecorder().audioDeviceAboutToStart (&device);

        makeUniqueRecordPlaybackView (view, scene == Scene::navigation, true);
        addAndMakeVisible (*view);
        // The wait below expects five entries: two folders and three takes.
        view->updateState();
        (void) pumpUntil ([this] { return ! view->getDirectoryList().isStillLoading() && view->getDirectoryList().getNumFiles() == 5; });
        // Needs the finished list, since the scenes pick a take by its file.
        setUpScene();
        view->updateState();
        view->updateLayout();
    }

    ~BrowserScene() override
    {
        // The view goes first, while AppState still points to the engines it was built on.
        view = nullptr;
        bridge.getRecorder().stopRecording();
        bridge.stopFilePlayback();
        bridge.closePlaybackFile();
        bridge.getRecorder().audioDeviceStopped();
        transport.removeChangeListener (&bridge);
        auto* state = AppState::getInstance();
        state->config = savedConfig;
        state->recordingsFolder = juce::URL (savedFolder);
        state->recordingsLocation = juce::URL (savedLocation);
        state->actionBridge = previous;
        state->transportSource = previousTransport;
        state->audioFormatManager = previousFormats;
        (void) diskThread.stopThread (10000);
        // Last, once the playback file is closed and the disk thread has stopped.
        sceneFolder().deleteRecursively();
    }

    void resized() override
    {
        view->setBounds (getLocalBounds());
    }

private:
    void swapInEngines()
    {
        auto* state = AppState::getInstance();
        savedConfig = state->config;
        savedFolder = juce::URL (state->recordingsFolder);
        savedLocation = juce::URL (state->recordingsLocation);
        formats.registerBasicFormats();
        // Each exchange installs the scene's object and keeps the old pointer for the destructor.
        previous = std::exchange (state->actionBridge, &bridge);
        previousTransport = std::exchange (state->transportSource, &transport);
        previousFormats = std::exchange (state->audioFormatManager, &formats);
        state->config.loop_playback = scene == Scene::player;
        // Fixed, so that a setting left by something else cannot reorder the rows.
        state->config.file_sort_type = 1;
    }

    void setUpScene()
    {
        const auto take = sceneFolder().getChildFile ("Session_2025-03-04_18.05.12.wav");

        // The recording scene opens a take too, so that the live waveform has a player to replace.
        // The list and navigation scenes need no further step.
        if (scene == Scene::player || scene == Scene::recording)
            openWithLoop (take);
        else if (scene == Scene::selection || scene == Scene::move || scene == Scene::rename)
            selectTakes (take);

        // The take's waveform stands in the player's place while it records.
        if (scene == Scene::recording)
            recordASecond();
    }

    void openWithLoop (const juce::File& take)
    {
        // Selecting a file loads it with some delay, and the loop range needs a loaded transport.
        view->getFileList().setSelectedFile (take);
        (void) pumpUntil ([&] { return transport.isLoaded(); });
        bridge.setPlaybackLoopRange (0.5, 1.0);
        // A new range that the play position lies outside of starts the loop: the picture shows it paused.
        bridge.stopFilePlayback();
        // Followed by a wait for the whole waveform, which would otherwise be painted half drawn.
        view->updateState();
        (void) pumpUntil ([this] { auto* t = view->getPlaybackThumbnail().getThumbnail(); return t != nullptr && t->isFullyLoaded(); });
    }

    /** A second of a swelling tone, handed to the recorder as the device would. */
    void recordASecond()
    {
        bridge.startMicRecording();
        auto& recorder = bridge.getRecorder();
        const auto tone = zvtest::TestSignals::sine (330.0, 48000.0, 48000);
        juce::AudioBuffer<float> block (1, 480), silence (1, 480);

        // 48000 samples in blocks of 480 make 100 blocks of 10 ms each.
        for (int start = 0; start + 480 <= tone.getNumSamples(); start += 480)
        {
            block.copyFrom (0, 0, tone, 0, start, 480);
            // The gain is constant within a block and climbs from 0.1 in the first to about 0.89
            // in the last.
            block.applyGain (0.1f + 0.8f * (float) start / (float) tone.getNumSamples());
            silence.clear();
            recorder.audioDeviceIOCallbackWithContext (block.getArrayOfReadPointers(), 1, silence.getArrayOfWritePointers(), 1, 480, {});
        }

        (void) pumpUntil ([&recorder] { return recorder.getThumbnail().getTotalLength() > 0.995; });
        // The recording is left running for the picture; the destructor stops it.
        view->updateState();
    }

    void selectTakes (const juce::File& take)
    {
        // Select mode comes first, because choosing a file outside it opens the player, as in
        // openWithLoop. The toggle sends no notification, so updateState is called by hand.
        view->getSelectButton().setToggleState (true, juce::dontSendNotification);
        view->updateState();
        view->getFileList().setSelectedFile (take);

        if (scene == Scene::move || scene == Scene::rename)
        {
            (scene == Scene::move ? view->getMoveButton() : view->getRenameButton()).triggerClick();
            // triggerClick only posts the click, so the loop must run for the panel to appear.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
    }

    const Scene scene;
    // Members are built in this order: the transport needs the disk thread.
    zvtest::OfflineAudioDevice device { zvtest::RenderSpec() };
    juce::TimeSliceThread diskThread { "gallery recordings disk thread" };
    ZvtTransportSource transport { diskThread };
    juce::AudioFormatManager formats;
    ActionBridge bridge;
    ActionBridge* previous = nullptr;
    ZvtTransportSource* previousTransport = nullptr;
    juce::AudioFormatManager* previousFormats = nullptr;
    ZVConfig savedConfig;
    juce::URL savedFolder, savedLocation;
    std::unique_ptr<RecordPlaybackView> view;
};

// Captures only the scene's name, so nothing touches AppState or the folder until the picture is
// made.
std::function<std::unique_ptr<juce::Component>()> browserIn (Scene scene)
{
    return [scene] { return std::make_unique<BrowserScene> (scene); };
}
} // namespace

ZV_GALLERY_FAMILY (recordings)
{
    family.add ("browser-list", 480, 320, browserIn (Scene::list));
    family.add ("browser-player-loop", 480, 320, browserIn (Scene::player));
    family.add ("browser-selection", 480, 320, browserIn (Scene::selection));
    family.add ("browser-move", 480, 320, browserIn (Scene::move));
    family.add ("browser-rename", 480, 320, browserIn (Scene::rename));
    family.add ("browser-recording", 480, 320, browserIn (Scene::recording));
    family.add ("browser-navigation-stack", 480, 320, browserIn (Scene::navigation));
}
