// File playback: opening, starting and stopping files in the transport, tempo and pitch,
// looping and the loop side file.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"

#include <cmath>
#include <unistd.h>

namespace
{
    // Loop points beyond a day come from a broken or foreign side file, not from a recording.
    constexpr double longestLoopSeconds = 24.0 * 60.0 * 60.0;
    constexpr int problemMilliseconds = 3000, problemWidth = 200;

    /** A loop point from the side file; anything but a plain, sane number reads as missing. */
    double loopSecondsFrom (const juce::var& value)
    {
        if (! (value.isDouble() || value.isInt() || value.isInt64()))
            return 0.0;

        const auto seconds = (double) value;
        return std::isfinite (seconds) && seconds >= 0.0 && seconds <= longestLoopSeconds ? seconds : 0.0;
    }

    juce::String loopSideFileText (bool looping, double start, double length)
    {
        auto* info = new juce::DynamicObject();
        info->setProperty ("looping", looping);
        info->setProperty ("loop_start", start);
        info->setProperty ("loop_length", length);

        auto* root = new juce::DynamicObject();
        root->setProperty ("loopinfo", juce::var (info));
        return juce::JSON::toString (juce::var (root), false, 15);
    }

    /** Writes beside the target and renames over it, so a kill mid-write keeps the old file. */
    bool replaceFileText (const juce::File& target, const juce::String& text)
    {
        juce::TemporaryFile temporary (target);
        {
            juce::FileOutputStream out (temporary.getFile());
            if (! out.openedOk() || ! out.writeText (text, false, false, nullptr))
                return false;

            out.flush();
            if (out.getStatus().failed())
                return false;
        }
        return temporary.overwriteTargetFileWithTemporary();
    }

    /** The local file a document location names: a file URL's text or an absolute path. */
    juce::File documentFileFor (const juce::String& location)
    {
        if (juce::File::isAbsolutePath (location))
            return juce::File (location);

        const juce::URL url (location);
        return url.isLocalFile() ? url.getLocalFile() : juce::File();
    }

    bool isOpenableDocument (const juce::File& file)
    {
        return file != juce::File() && file.existsAsFile()
            && ::access (file.getFullPathName().toRawUTF8(), X_OK) != 0;
    }
}

//==============================================================================
bool ActionBridge::openPlaybackFile (const juce::String& path, bool reload)
{
    auto* transport = appState.transportSource;
    if (transport == nullptr || (path == playbackFilePath && ! reload))
        return false;

    if (playbackFilePath.isNotEmpty() && path != playbackFilePath)
        (void) writePlaybackLoopFile();

    resumePlaybackAfterLoad = transport->isPlaying();
    transport->pause();
    transport->stop();
    returnPlaybackToDevice (*transport);

    playbackLoopStart = playbackLoopLength = 0.0;
    playbackFilePath = path;
    playbackEndHandled = playbackFailureShown = playbackLoopWorthKeeping = false;
    (void) readPlaybackLoopFile();

    transport->setLoopRangeSeconds (playbackLoopStart, playbackLoopLength);
    transport->setLooping (appState.config.loop_playback);
    (void) transport->loadFile (path);
    resetPlaybackAdjustments();
    return true;
}

void ActionBridge::closePlaybackFile()
{
    if (playbackFilePath.isNotEmpty())
        (void) writePlaybackLoopFile();

    playbackFilePath.clear();
    resumePlaybackAfterLoad = false;

    if (auto* transport = appState.transportSource)
    {
        transport->pause();
        transport->stop();
        returnPlaybackToDevice (*transport);
    }
}

void ActionBridge::startFilePlayback()
{
    auto* transport = appState.transportSource;
    if (transport == nullptr)
        return;

    if (appState.config.analyze_playback)
        setAnalyzePlayback (true);

    transport->play();
}

void ActionBridge::stopFilePlayback()
{
    if (auto* transport = appState.transportSource)
    {
        transport->pause();
        returnPlaybackToDevice (*transport);
    }
}

bool ActionBridge::isFilePlaying() const
{
    return appState.transportSource != nullptr && appState.transportSource->isPlaying();
}

void ActionBridge::returnPlaybackToDevice (ZvtTransportSource&)
{
    // The host keeps a player that is registered already in its place.
    setAnalyzePlayback (false);
}

//==============================================================================
void ActionBridge::setPlaybackRate (double percent)
{
    if (auto* transport = appState.transportSource)
    {
        appState.playbackRate = percent;
        transport->setTempoPercent (percent);
    }
}

void ActionBridge::setPlaybackPitchSemitones (double semitones)
{
    if (auto* transport = appState.transportSource)
    {
        appState.playbackPitchSemitones = semitones;
        transport->setPitchSemitones (semitones);
    }
}

void ActionBridge::setPlaybackPitchCents (double cents)
{
    if (auto* transport = appState.transportSource)
    {
        appState.playbackPitchCents = cents;
        transport->setPitchCents (cents);
    }
}

void ActionBridge::resetPlaybackAdjustments()
{
    // A new file starts at its own tempo and pitch; the tempo and pitch page shows that.
    setPlaybackRate (0.0);
    setPlaybackPitchSemitones (0.0);
    setPlaybackPitchCents (0.0);
    appState.playbackRateBroadcaster.sendChangeMessage();
}

void ActionBridge::setPlaybackLooping (bool on)
{
    appState.config.loop_playback = on;
    playbackLoopWorthKeeping = true;

    if (auto* transport = appState.transportSource)
        transport->setLooping (on);
}

void ActionBridge::setPlaybackLoopRange (double start, double length)
{
    playbackLoopStart = start;
    playbackLoopLength = length;
    playbackLoopWorthKeeping = true;

    if (auto* transport = appState.transportSource)
        transport->setLoopRangeSeconds (start, length);
}

void ActionBridge::rewindPlayback()
{
    if (auto* transport = appState.transportSource)
        transport->setPositionSeconds (appState.config.loop_playback ? playbackLoopStart : 0.0, false);
}

void ActionBridge::setFilePlaybackLevel (float level)
{
    appState.config.file_playback_level = level;

    if (auto* transport = appState.transportSource)
        transport->setGain (level);
}

//==============================================================================
void ActionBridge::handleTransportChange (ZvtTransportSource& transport)
{
    if (transport.isLoaded())
        takeLoadedFile (transport);

    if (! transport.hasReachedEnd())
        playbackEndHandled = false;
    else if (! playbackEndHandled)
        handlePlaybackEnd (transport);

    if (transport.hasOpenFailed() && ! playbackFailureShown)
        reportRefusedPlaybackFile (transport);
}

void ActionBridge::takeLoadedFile (ZvtTransportSource& transport)
{
    playbackLoopWorthKeeping = true;

    if (playbackLoopLength == 0.0)
    {
        double start = 0.0;
        transport.getLoopRangeSeconds (start, playbackLoopLength);
    }

    if (resumePlaybackAfterLoad)
    {
        resumePlaybackAfterLoad = false;
        startFilePlayback();
    }
}

void ActionBridge::handlePlaybackEnd (ZvtTransportSource& transport)
{
    // Back at the start, paused, ready for the next play.
    playbackEndHandled = true;
    setAnalyzePlayback (false);
    transport.setPositionSeconds (0.0, false);
}

void ActionBridge::reportRefusedPlaybackFile (ZvtTransportSource& transport)
{
    // The refused file keeps no side file and can be opened again once it has been mended.
    playbackFailureShown = true;
    const auto name = juce::File::isAbsolutePath (playbackFilePath) ? juce::File (playbackFilePath).getFileName()
                                                                    : playbackFilePath;
    playbackFilePath.clear();
    resumePlaybackAfterLoad = false;
    transport.stop();
    returnPlaybackToDevice (transport);
    showBubbleMessage (TRANS ("This file cannot be played:") + " " + name, problemMilliseconds, problemWidth);
}

//==============================================================================
bool ActionBridge::writePlaybackLoopFile()
{
    // Until the file has loaded (or the user set its loop) there is nothing of the user's to
    // keep, and a file the player then refuses must not be left with a side file.
    if (! juce::File::isAbsolutePath (playbackFilePath) || ! playbackLoopWorthKeeping)
        return false;

    const auto sideFile = loopSideFileFor (juce::File (playbackFilePath));
    const auto text = loopSideFileText (appState.config.loop_playback, playbackLoopStart, playbackLoopLength);

    // The settings are saved every few seconds: an unchanged loop is not written again.
    if (sideFile.existsAsFile() && sideFile.loadFileAsString() == text)
        return true;

    return replaceFileText (sideFile, text);
}

bool ActionBridge::readPlaybackLoopFile()
{
    if (! juce::File::isAbsolutePath (playbackFilePath))
        return false;

    const auto parsed = juce::JSON::parse (loopSideFileFor (juce::File (playbackFilePath)).loadFileAsString());
    if (parsed.isVoid() || parsed.isUndefined())
        return false;

    const auto info = parsed["loopinfo"];
    if (! info.isVoid() && ! info.isUndefined())
    {
        playbackLoopStart = loopSecondsFrom (info["loop_start"]);
        playbackLoopLength = loopSecondsFrom (info["loop_length"]);
        appState.config.loop_playback = (bool) info["looping"];
    }
    return true;
}

juce::File ActionBridge::loopSideFileFor (const juce::File& audioFile)
{
    return audioFile.getSiblingFile ("." + audioFile.getFileName() + ".json");
}

//==============================================================================
void ActionBridge::launchDocument (const juce::String& fileUrl)
{
    // Documents come from unpacked content: open only an existing document, never run it,
    // and hand its path to the viewer as one argument without a shell.
    const auto file = documentFileFor (fileUrl);
    if (! isOpenableDocument (file))
        return;

    juce::ChildProcess viewer;
    (void) viewer.start (juce::StringArray { "xdg-open", file.getFullPathName() }, 0);
}

void ActionBridge::setOpenGLMitigation (bool on)
{
    appState.prefs.opengl_bug_mitigation_new = on;
}
