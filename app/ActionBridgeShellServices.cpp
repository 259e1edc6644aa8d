// Shell-facing services of the controller that later parts of the controller fill in.
#include "app/ActionBridge.h"

void ActionBridge::closeAudioDevice() {}
void ActionBridge::reopenAudioDevice (bool) {}
bool ActionBridge::isAudioDeviceOpen() const { return false; }
void ActionBridge::detachListeningChain() {}
void ActionBridge::attachListeningChain() {}
bool ActionBridge::isMetronomeRunning() const { return false; }
bool ActionBridge::isRecording() { return false; }
bool ActionBridge::isRecordingInternalSound() const { return false; }
void ActionBridge::setAppSuspended (bool) {}
void ActionBridge::endPracticeSession() {}
void ActionBridge::clearBackgroundSession() {}
