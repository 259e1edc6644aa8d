// The record/play sidebar beside a controller of its own: idle with nothing open, with a file
// open, recording, looping and playing, and cut short so that it scrolls; and the tempo and
// pitch page with the values moved.

#include "Gallery.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/recording/RecordPlaySidebar.h"

#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

namespace
{
enum class Scene { idle, fileOpen, recording, looping, playing, scrolled };

/** A scratch folder of the gallery's own for the take and the played file. */
juce::File sceneFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-gallery-playback");
    folder.createDirectory();
    return folder;
}

/** The sidebar (with the close button) over a controller made for the picture; the
    recorder is told of a device that never runs, so a recording starts and stays empty, and
    the scene's own transport opens the file (the sidebar shows an open file at once) and plays
    it without a device. */
class SidebarScene : public juce::Component
{
public:
    explicit SidebarScene (Scene shown) : scene (shown), bridge (*AppState::getInstance())
    {
        auto* state = AppState::getInstance();
        previous = std::exchange (state->actionBridge, &bridge);
        previousTransport = std::exchange (state->transportSource, &transport);
        savedConfig = state->config;
        state->config.loop_playback = scene == Scene::looping;
        bridge.getRecorder().audioDeviceAboutToStart (&device);
        bridge.setRecordingLocation (juce::URL (sceneFolder()));

        if (scene != Scene::idle && scene != Scene::recording)
            openFile (scene == Scene::playing);

        if (scene == Scene::recording)
            bridge.startMicRecording();

        makeUniqueRecordPlaySidebar (ViewContext::program(), sidebar);
        sidebar->showRecordInstrumentsButton();
        sidebar->updateButtonStates();
        addAndMakeVisible (*sidebar);
    }

    ~SidebarScene() override
    {
        sidebar = nullptr;
        bridge.getRecorder().stopRecording();
        bridge.stopFilePlayback();
        bridge.closePlaybackFile();
        bridge.getRecorder().audioDeviceStopped();
        auto* state = AppState::getInstance();
        state->config = savedConfig;
        state->actionBridge = previous;
        state->transportSource = previousTransport;
        sceneFolder().deleteRecursively();
    }

    void resized() override
    {
        sidebar->setBounds (getLocalBounds());

        // Dragged up as far as it goes.
        if (scene == Scene::scrolled)
            sidebar->getViewport().setViewPosition (0, 1000);
    }

private:
    void openFile (bool play)
    {
        const auto file = sceneFolder().getChildFile ("Session_take.wav");
        zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (220.0, 48000.0, 96000), 48000.0, file);
        bridge.openPlaybackFile (file.getFullPathName(), false);

        if (play)
            bridge.startFilePlayback();
    }

    const Scene scene;
    zvtest::OfflineAudioDevice device { zvtest::RenderSpec() };
    juce::TimeSliceThread diskThread { "gallery playback disk thread" };
    ZvtTransportSource transport { diskThread };
    ActionBridge bridge;
    ActionBridge* previous = nullptr;
    ZvtTransportSource* previousTransport = nullptr;
    ZVConfig savedConfig;
    std::unique_ptr<RecordPlaySidebar> sidebar;
};

std::function<std::unique_ptr<juce::Component>()> sidebarIn (Scene scene)
{
    return [scene] { return std::make_unique<SidebarScene> (scene); };
}

/** The options page at the call-out's size, with the speed and both pitch parts moved. */
std::unique_ptr<juce::Component> movedPitchStretchPage()
{
    auto* state = AppState::getInstance();
    state->playbackRate = -25.0;
    state->playbackPitchSemitones = 3.0;
    state->playbackPitchCents = -40.0;
    std::unique_ptr<PitchStretchViewNav> nav;
    makeUniquePitchStretchViewNav (ViewContext::program(), nav);
    state->playbackRate = state->playbackPitchSemitones = state->playbackPitchCents = 0.0;
    return nav;
}
} // namespace

ZV_GALLERY_FAMILY (playback)
{
    family.add ("sidebar-idle", 44, 480, sidebarIn (Scene::idle));
    family.add ("sidebar-file-open", 44, 480, sidebarIn (Scene::fileOpen));
    family.add ("sidebar-recording", 44, 480, sidebarIn (Scene::recording));
    family.add ("sidebar-looping", 44, 480, sidebarIn (Scene::looping));
    family.add ("sidebar-playing", 44, 480, sidebarIn (Scene::playing));
    family.add ("sidebar-short", 44, 220, sidebarIn (Scene::fileOpen));
    family.add ("sidebar-short-scrolled", 44, 220, sidebarIn (Scene::scrolled));
    family.add ("tempo-pitch", 256, 300, movedPitchStretchPage);
}
