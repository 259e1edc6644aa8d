/*
 * Idling a voice sets its note to -1, which makes isVoiceActive false, and gives back its
 * reference to the sound.
 */
#include "audio/sound/synth/QuorSynthesiserVoice.h"

namespace QuorAudio
{

void QuorSynthesiserVoice::clearCurrentNote()
{
    currentNote = -1;
    currentSound = nullptr;
    currentChannel = -1;
}

} // namespace QuorAudio
