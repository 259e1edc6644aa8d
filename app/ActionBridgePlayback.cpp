// File playback: opening, starting and stopping files in the transport, tempo and pitch,
// looping and the loop side file.
#include "app/ActionBridge.h"
#include "app/AppState.h"

// Stand-ins until the transport is wired in: only the path of the open file is kept.
bool ActionBridge::openPlaybackFile (const juce::String& path, bool reload)
{
    if (path == playbackFilePath && ! reload)
        return false;

    playbackFilePath = path;
    return true;
}

void ActionBridge::closePlaybackFile()                   { playbackFilePath.clear(); }
void ActionBridge::startFilePlayback()                   {}
void ActionBridge::stopFilePlayback()                    {}
bool ActionBridge::isFilePlaying() const                 { return false; }
void ActionBridge::setPlaybackRate (double percent)      { appState.playbackRate = percent; }
void ActionBridge::setPlaybackPitchSemitones (double x)  { appState.playbackPitchSemitones = x; }
void ActionBridge::setPlaybackPitchCents (double x)      { appState.playbackPitchCents = x; }
void ActionBridge::setPlaybackLooping (bool on)          { appState.config.loop_playback = on; }
void ActionBridge::setPlaybackLoopRange (double start, double length) { playbackLoopStart = start; playbackLoopLength = length; }
void ActionBridge::rewindPlayback()                      {}
void ActionBridge::setFilePlaybackLevel (float level)    { appState.config.file_playback_level = level; }
bool ActionBridge::writePlaybackLoopFile()               { return false; }
bool ActionBridge::readPlaybackLoopFile()                { return false; }
void ActionBridge::launchDocument (const juce::String&)  {}
void ActionBridge::setOpenGLMitigation (bool on)         { appState.prefs.opengl_bug_mitigation_new = on; }

juce::File ActionBridge::loopSideFileFor (const juce::File& audioFile)
{
    return audioFile.getSiblingFile ("." + audioFile.getFileName() + ".json");
}
