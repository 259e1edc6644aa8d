#pragma once

#include "audio/sound/samples/WavCrypt.h"
#include "audio/sound/samples/WavLayout.h"

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** A stream over an ".esf" file that hands out the file as the plain WAV file it was made
    from: bytes inside the data chunk are deciphered on the way, everything else passes as
    it is. Sequential reads keep the keystream running; a seek repositions it.

    The source stream is not owned and must outlive this one.
*/
class WavCryptInputStream final : public juce::InputStream
{
public:
    WavCryptInputStream (juce::InputStream& source, const WavLayout& layout);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    juce::InputStream& source;
    juce::int64 dataStart, dataEnd;
    WavCrypt crypt;
};

} // namespace QuorAudio
