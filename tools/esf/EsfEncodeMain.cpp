/*  zv_esfencode: makes the program's ".esf" sample files.

    Usage:  zv_esfencode in.wav out.esf [in2.wav out2.esf ...]

    Each input (WAV, AIFF or FLAC, mono or stereo, any bit depth) is written as a 16-bit
    ".esf" file with its sampler loops, instrument chunk and cue points kept and its sample
    data enciphered with the program's key. An existing output is replaced only when the
    new file was written completely. Every pair is tried; the exit status is 0 when all
    succeeded, 1 when any failed and 2 for a wrong command line.
*/
#include "audio/sound/samples/ESFEncoder.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc < 3 || (argc - 1) % 2 != 0)
    {
        std::cerr << "usage: zv_esfencode in.wav out.esf [in2.wav out2.esf ...]\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    int failures = 0;

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const auto source = cwd.getChildFile (juce::String (juce::CharPointer_UTF8 (argv[i])));
        const auto destination = cwd.getChildFile (juce::String (juce::CharPointer_UTF8 (argv[i + 1])));
        const auto result = QuorAudio::ESFEncoder::encodeFile (source, destination);

        if (result.failed())
        {
            std::cerr << "zv_esfencode: " << result.getErrorMessage() << "\n";
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}
