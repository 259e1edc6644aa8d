/*
 * Synthesises short percussive sounds and writes them to disk as sets, one folder per set with one
 * sound per role. A sound starts as a cleared mono buffer, into which the code for its kind adds
 * decaying sines, filtered noise or odd harmonics, scaled by the role's pitch and decay. The
 * generators add to the buffer and do not clear it, so layers stack. Noise is seeded from kind and
 * role, so a repeated run draws the same random numbers.
 */
#include "tools/content/ClickSounds.h"

#include "tools/content/SampleFileWriter.h"

#include <cmath>

namespace ZvContent
{

namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    /** A decaying sinusoid: frequency ratio to the fundamental, amplitude, decay time (to 1/e). */
    struct Mode { double ratio, amplitude, decaySeconds; };

    struct RoleShape
    {
        double pitch;      // factor on the set's fundamental
        float peakDb;      // loudness of the role
        double decay;      // factor on every decay time
    };

    // Any role not named here, "beat" included, gets the last line: the set's own pitch and decay
    // at -4 dB.
    RoleShape shapeOf (const juce::String& role)
    {
        if (role == "bar")     return { 1.5, -1.1f, 1.1 };
        if (role == "accent")  return { 1.26, -2.0f, 1.0 };
        if (role == "subdiv")  return { 0.84, -10.0f, 0.7 };
        return { 1.0, -4.0f, 1.0 };
    }

    // The envelope is multiplied by a constant factor per sample: a 12 ms decay at 44100 Hz takes
    // about 529 samples to fall to 1/e.
    void addModes (float* out, int n, double rate, double f0, const std::vector<Mode>& modes, double decayFactor)
    {
        for (const auto& m : modes)
        {
            const double f = f0 * m.ratio;
            // Modes from 0.45 of the sample rate up (19845 Hz at 44100) are skipped, since those
            // past half the rate would alias. The list need not be sorted, hence continue and not
            // break.
            if (f >= rate * 0.45)
                continue;
            const double step = twoPi * f / rate;
            const double fall = std::exp (-1.0 / (m.decaySeconds * decayFactor * rate));
            double env = m.amplitude;
            for (int i = 0; i < n; ++i, env *= fall)
                out[i] += (float) (env * std::sin (step * i));
        }
    }

    /** Band-passed white noise with an exponential decay, from a fixed seed. */
    void addNoise (float* out, int n, double rate, double centre, double q, double amplitude,
                   double decaySeconds, juce::int64 seed)
    {
        juce::Random random (seed);
        juce::IIRFilter band;
        band.setCoefficients (juce::IIRCoefficients::makeBandPass (rate, centre, q));
        const double fall = std::exp (-1.0 / (decaySeconds * rate));
        double env = amplitude;
        for (int i = 0; i < n; ++i, env *= fall)
            out[i] += (float) env * band.processSingleSampleRaw (random.nextFloat() * 2.0f - 1.0f);
    }

    /** A tone of odd harmonics (a soft square), held for holdSeconds then decaying. */
    void addSquare (float* out, int n, double rate, double f0, double holdSeconds, double decaySeconds, double amplitude)
    {
        const int hold = (int) (holdSeconds * rate);
        const double fall = std::exp (-1.0 / (decaySeconds * rate));
        // Harmonics rise in order, so the first one too high ends the loop: for 3000 Hz at a rate
        // of 44100, harmonics 1, 3 and 5 sound, and the 7th, at 21000 Hz, is past the limit.
        for (int h = 1; h <= 9; h += 2)
        {
            const double f = f0 * h;
            if (f >= rate * 0.45)
                break;
            const double step = twoPi * f / rate;
            double env = amplitude / h;
            for (int i = 0; i < n; ++i)
            {
                if (i >= hold)
                    env *= fall;
                out[i] += (float) (env * std::sin (step * i));
            }
        }
    }

    /** Raised-cosine onset over the first samples, so the first sample is not a step. */
    void shapeOnset (float* out, int n, double rate)
    {
        // This is 9 samples at 44100 Hz. The added 1 keeps the ramp from being empty at low rates,
        // so the first sample is multiplied by 0.
        const int ramp = juce::jmin (n, (int) (rate * 0.0002) + 1);
        for (int i = 0; i < ramp; ++i)
            out[i] *= (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / ramp));
    }

    /** Shortens the buffer to where it has fallen 60 dB below its peak, and fades the last
        20 ms so that a long ring (the cowbell's) does not end with a step. */
    void trimTail (juce::AudioBuffer<float>& audio, double rate)
    {
        const auto* d = audio.getReadPointer (0);
        const float peak = audio.getMagnitude (0, audio.getNumSamples());
        const float floor = peak * juce::Decibels::decibelsToGain (-60.0f);
        // Searching back from the end means a quiet gap inside the sound does not cut it short. In
        // a silent buffer the floor is 0, no sample lies below it and nothing is trimmed.
        int last = audio.getNumSamples() - 1;
        while (last > 0 && std::abs (d[last]) < floor)
            --last;
        const int length = juce::jmin (audio.getNumSamples(), last + 1 + (int) (rate * 0.005));
        audio.setSize (1, length, true);

        // Resizing may move the data, so the earlier read pointer must not be used from here on.
        auto* out = audio.getWritePointer (0);
        // Half the length at most, so the fade cannot reach the onset of a very short sound.
        const int fade = juce::jmin (length / 2, (int) (rate * 0.02));
        for (int i = 0; i < fade; ++i)
            out[length - 1 - i] *= (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / fade));
    }
}

const juce::StringArray& ClickSounds::getRoles()
{
    // The order matters to the sound too: render adds the role's index to the noise seed.
    static const juce::StringArray roles { "bar", "accent", "beat", "subdiv" };
    return roles;
}

const std::vector<ClickSounds::SetDescription>& ClickSounds::getSets()
{
    // The name is also the folder name and the stem of the set file, so it must be unique and
    // valid as a file name.
    static const std::vector<SetDescription> sets {
        { "Default Click", "A short, bright wooden tick", Kind::tick },
        { "Digital", "A crisp electronic pulse", Kind::digital },
        { "Woodblock", "A hollow woodblock", Kind::woodblock },
        { "Claves", "Two hardwood claves", Kind::claves },
        { "Cowbell", "A small cowbell", Kind::cowbell },
        { "Hi-Hat", "A closed, filtered noise tick", Kind::noise },
        { "Sine Ping", "A soft, round sine ping", Kind::sinePing },
        { "Beep", "A plain electronic beep", Kind::beep },
        { "Rimshot", "A drum rim click", Kind::rimshot },
    };
    return sets;
}

juce::AudioBuffer<float> ClickSounds::render (Kind kind, const juce::String& role, double rate)
{
    const auto shape = shapeOf (role);
    // The cowbell rings longest: its bar sound decays with 0.165 s and is only about 42 dB down
    // after 0.8 s, so it depends on the fade in trimTail.
    const int n = (int) (rate * (kind == Kind::cowbell ? 0.8 : 0.6));
    juce::AudioBuffer<float> audio (1, n);
    audio.clear();
    auto* out = audio.getWritePointer (0);
    // Steps of ten keep the roles of one kind apart from the next kind's: "subdiv" of the noise
    // kind gets 1000 + 40 + 3 = 1043.
    const auto seed = (juce::int64) (1000 + (int) kind * 10 + getRoles().indexOf (role));

    switch (kind)
    {
        case Kind::tick:
            addModes (out, n, rate, 1400.0 * shape.pitch, { { 1.0, 1.0, 0.012 }, { 2.32, 0.6, 0.006 }, { 4.25, 0.3, 0.004 } }, shape.decay);
            addNoise (out, n, rate, 5000.0, 0.8, 0.6, 0.002 * shape.decay, seed);
            break;
        case Kind::woodblock:
            addModes (out, n, rate, 760.0 * shape.pitch, { { 1.0, 1.0, 0.045 }, { 2.76, 0.45, 0.02 }, { 5.4, 0.2, 0.01 }, { 8.93, 0.08, 0.006 } }, shape.decay);
            addNoise (out, n, rate, 3000.0, 1.0, 0.3, 0.002, seed);
            break;
        case Kind::claves:
            addModes (out, n, rate, 2500.0 * shape.pitch, { { 1.0, 1.0, 0.07 }, { 2.61, 0.12, 0.015 } }, shape.decay);
            break;
        case Kind::cowbell:
            addSquare (out, n, rate, 587.0 * shape.pitch, 0.0, 0.15 * shape.decay, 0.6);
            addSquare (out, n, rate, 845.0 * shape.pitch, 0.0, 0.12 * shape.decay, 0.6);
            addNoise (out, n, rate, 4000.0, 1.5, 0.2, 0.003, seed);
            break;
        case Kind::noise:
            addNoise (out, n, rate, 7500.0 * shape.pitch, 1.2, 1.0, 0.025 * shape.decay, seed);
            break;
        case Kind::sinePing:
            addModes (out, n, rate, 1000.0 * shape.pitch, { { 1.0, 1.0, 0.08 }, { 2.0, 0.08, 0.03 } }, shape.decay);
            break;
        case Kind::beep:
            // A 10 s decay is nearly flat over the buffer. The gate below sets the length, so the
            // role's decay scales the hold and 1.0 is passed here.
            addModes (out, n, rate, 1000.0 * shape.pitch, { { 1.0, 1.0, 10.0 }, { 2.0, 0.1, 10.0 } }, 1.0);
            {
                // A held tone of 50 ms with a 5 ms release.
                const int hold = (int) (rate * 0.05 * shape.decay), release = (int) (rate * 0.005);
                // At 44100 Hz the release falls in a straight line over 220 samples. The zeros
                // after it are cut off by trimTail.
                for (int i = hold; i < n; ++i)
                    out[i] *= i < hold + release ? (float) (hold + release - i) / (float) release : 0.0f;
            }
            break;
        case Kind::digital:
            addSquare (out, n, rate, 2000.0 * shape.pitch, 0.006 * shape.decay, 0.004 * shape.decay, 1.0);
            break;
        case Kind::rimshot:
            addModes (out, n, rate, 1750.0 * shape.pitch, { { 1.0, 1.0, 0.025 }, { 1.47, 0.5, 0.02 }, { 2.9, 0.3, 0.01 } }, shape.decay);
            addNoise (out, n, rate, 2500.0, 0.7, 1.2, 0.006 * shape.decay, seed);
            break;
    }

    // The level is set last, so the fades and the DC step cannot shift the role's peak.
    shapeOnset (out, n, rate);
    trimTail (audio, rate);
    SampleFileWriter::removeDc (audio, rate);
    SampleFileWriter::normalise (audio, shape.peakDb);
    return audio;
}

juce::Result ClickSounds::writeAll (const juce::File& folder)
{
    // The first failure ends the run and is returned; files already written stay in place.
    for (const auto& set : getSets())
    {
        const auto setFolder = folder.getChildFile (set.name);
        std::vector<SampleFileWriter::Entry> entries;

        for (const auto& role : getRoles())
        {
            const auto fileName = role + ".esf";
            const auto result = SampleFileWriter::writeEsf (setFolder.getChildFile (fileName),
                                                            render (set.kind, role, sampleRate), sampleRate);
            if (result.failed())
                return result;

            SampleFileWriter::Entry entry { fileName, {} };
            entry.attributes.set ("label", role);
            entry.attributes.set ("base_note", "60");
            entries.push_back (entry);
        }

        const auto result = SampleFileWriter::writeWrak (setFolder.getChildFile (juce::String (set.name) + ".wrak"),
                                                         { set.name, "Metronome", set.description, true }, entries);
        if (result.failed())
            return result;
    }
    return juce::Result::ok();
}

} // namespace ZvContent
