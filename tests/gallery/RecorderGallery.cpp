// The recording waveform: nothing recorded yet, and ten seconds of practice at the 30-second
// width and shown full.

#include "Gallery.h"

#include "pages/recording/RecordingThumbnail.h"

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;

/** Plucked notes, one a second, as a short practice take would look. */
float practiceSample (juce::int64 n)
{
    const auto t = (double) n / sampleRate;
    const auto inNote = std::fmod (t, 1.0);
    const auto frequency = 196.0 * std::pow (2.0, (double) ((int) t % 5) / 12.0);
    return (float) (0.85 * std::exp (-3.0 * inNote) * std::sin (juce::MathConstants<double>::twoPi * frequency * t));
}

/** The waveform over a thumbnail of its own, fed in device-sized blocks as the recorder's
    writer feeds its live one; the view goes before the thumbnail it listens to. */
class FedRecordingThumbnail : public juce::Component
{
public:
    FedRecordingThumbnail (double seconds, bool attach, bool full)
    {
        formats.registerBasicFormats();
        thumbnail.reset (1, sampleRate, 0);
        record (seconds);
        view.setThumbnail (attach ? &thumbnail : nullptr);
        view.setDisplayFullThumbnail (full);
        addAndMakeVisible (view);
    }

    void resized() override  { view.setBounds (getLocalBounds()); }

private:
    void record (double seconds)
    {
        juce::AudioBuffer<float> block (1, 512);
        const auto total = (juce::int64) (seconds * sampleRate);

        for (juce::int64 position = 0; position < total; position += block.getNumSamples())
        {
            const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - position);
            for (int i = 0; i < n; ++i)
                block.setSample (0, i, practiceSample (position + i));
            thumbnail.addBlock (position, block, 0, n);
        }
    }

    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache { 10 };
    juce::AudioThumbnail thumbnail { 512, formats, cache };
    RecordingThumbnail view;
};

std::function<std::unique_ptr<juce::Component>()> recorded (double seconds, bool attach, bool full)
{
    return [=] { return std::make_unique<FedRecordingThumbnail> (seconds, attach, full); };
}
} // namespace

ZV_GALLERY_FAMILY (recorder)
{
    family.add ("no-thumbnail", 300, 60, recorded (0.0, false, false));
    family.add ("empty-thumbnail", 300, 60, recorded (0.0, true, false));
    family.add ("ten-seconds", 300, 60, recorded (10.0, true, false));
    family.add ("ten-seconds-full", 300, 60, recorded (10.0, true, true));
}
