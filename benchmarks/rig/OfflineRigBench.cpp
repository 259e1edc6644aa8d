// The cost of the offline rig itself, so engine figures can be read against it.
#include "BenchSupport.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

namespace
{
// Does no work beyond a copy, so the time measured is nearly all the rig's own.
class PassThrough final : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const* in, int, float* const* out, int numOut, int n,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        // Every output channel gets input channel 0, so at least one input channel must be
        // present.
        for (int ch = 0; ch < numOut; ++ch)
            juce::FloatVectorOperations::copy (out[ch], in[0], n);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

void rigPassThrough (benchmark::State& state)
{
    const int frames = 48000;
    // Made once outside the timed loop, so generating the noise is not counted.
    const auto input = zvtest::TestSignals::noise (frames);
    PassThrough cb;
    for (auto _ : state)
    {
        zvtest::RenderSpec spec;
        spec.blocks = zvtest::BlockSizes::regular ((int) state.range (0));
        auto out = zvtest::OfflineAudioRig::render (cb, input, frames, spec);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    zvbench::reportRealTimeFactor (state, frames, 48000.0);
}
// The frame total is fixed, so smaller blocks mean more callbacks: 48000 / 64 = 750, against about
// 12 at 4096. The difference shows the cost per callback.
BENCHMARK (rigPassThrough)->Arg (64)->Arg (512)->Arg (4096);
} // namespace
