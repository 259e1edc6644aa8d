/*
 * Turns one table entry into a set of tuned samples on disk, with its set file and patch. An entry
 * with a negative program gets computed sine loops; for the others one long fluidsynth render
 * holds the notes in turn and is cut up by the same timing that laid out the MIDI file. Each cut
 * becomes a loop or a decaying strike and has its pitch measured, and notes without a pitch or far
 * off their key are left out. The old set folder is deleted only once the new notes are in memory.
 */
#include "tools/content/InstrumentRenderer.h"

#include "tools/content/PatchWriter.h"
#include "tools/content/PitchMeter.h"
#include "tools/content/SampleFileWriter.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace ZvContent
{

namespace
{
    // Counted from the detected onset. Loop start plus loop length, about 1.8 s, has to fall
    // inside the held part of the note.
    constexpr double loopStartSeconds = 1.2;   // the loop starts well after the attack
    constexpr double loopSeconds = 0.6;
    constexpr double crossfadeSeconds = 0.12;

    // The spacing of the notes in the render. Both the MIDI times and the cutting in
    // writeInstrument use it, so the two stay in step.
    double noteSeconds (const InstrumentTable::Instrument& instrument)
    {
        return (instrument.sustained ? InstrumentRenderer::heldSeconds : InstrumentRenderer::decaySeconds)
               + InstrumentRenderer::gapSeconds;
    }

    /** "C4", "CS4" ...: the sample file names carry their note as the sample-set reader reads it. */
    juce::String noteName (int note)
    {
        // Note 60 gives C4 (60 / 12 - 1 = 4) and 61 gives CS4. Notes must not be negative, as the
        // remainder indexes the table.
        static const char* const names[] = { "C", "CS", "D", "DS", "E", "F", "FS", "G", "GS", "A", "AS", "B" };
        return juce::String (names[note % 12]) + juce::String (note / 12 - 1);
    }

    // Renders all notes into one mono buffer by way of a MIDI file and a WAV in scratch. Note i
    // starts at 0.5 s plus i steps, and writeInstrument depends on that lead-in. A failure can
    // leave the temporary files behind.
    juce::Result renderWithFluidsynth (const InstrumentTable::Instrument& instrument, const std::vector<int>& notes,
                                       const juce::String& fluidsynth, const juce::File& soundFont,
                                       const juce::File& scratch, juce::AudioBuffer<float>& render)
    {
        // One MIDI file with every note in turn, one second per 960 ticks.
        juce::MidiMessageSequence track;
        // A million microseconds per quarter note and 960 ticks per quarter make seconds times 960
        // a tick position.
        track.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 0.0);
        track.addEvent (juce::MidiMessage::programChange (1, instrument.program), 0.0);
        const double step = noteSeconds (instrument);
        const double held = instrument.sustained ? InstrumentRenderer::heldSeconds : InstrumentRenderer::decaySeconds;
        for (size_t i = 0; i < notes.size(); ++i)
        {
            const double t = 0.5 + step * (double) i;
            track.addEvent (juce::MidiMessage::noteOn (1, notes[i], (juce::uint8) 100), t * 960.0);
            track.addEvent (juce::MidiMessage::noteOff (1, notes[i]), (t + held) * 960.0);
        }
        track.updateMatchedPairs();

        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (track);

        scratch.createDirectory();
        const auto midiFile = scratch.getChildFile (juce::String (instrument.id) + ".mid");
        const auto wavFile = scratch.getChildFile (juce::String (instrument.id) + ".wav");
        {
            // FileOutputStream appends to an existing file, hence the delete. The enclosing braces
            // close the stream, so the file is complete before fluidsynth opens it.
            midiFile.deleteFile();
            juce::FileOutputStream out (midiFile);
            if (! out.openedOk() || ! midi.writeTo (out))
                return juce::Result::fail ("could not write " + midiFile.getFullPathName());
        }

        // Fast render to a float WAV, without the synthesiser's own reverb and chorus.
        wavFile.deleteFile();
        juce::ChildProcess process;
        const juce::StringArray args { fluidsynth, "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.5",
                                       "-r", juce::String ((int) InstrumentRenderer::sampleRate), "-O", "float", "-T", "wav",
                                       "-F", wavFile.getFullPathName(), soundFont.getFullPathName(), midiFile.getFullPathName() };
        // The wait is at most ten minutes; a timeout counts as a failure, like a non-zero exit
        // code.
        if (! process.start (args, juce::ChildProcess::wantStdErr) || ! process.waitForProcessToFinish (600000)
            || process.getExitCode() != 0)
            return juce::Result::fail ("fluidsynth failed for " + juce::String (instrument.id) + ": " + process.readAllProcessOutput());

        juce::WavAudioFormat wav;
        // The reader owns the stream; the true argument also deletes it if no reader can be made.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (wavFile), true));
        if (reader == nullptr || reader->lengthInSamples <= 0)
            return juce::Result::fail ("fluidsynth wrote no audio for " + juce::String (instrument.id));

        // Down to one channel: the soundfont's per-key panning has no place in a tone generator.
        juce::AudioBuffer<float> stereo ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&stereo, 0, stereo.getNumSamples(), 0, true, true);
        render.setSize (1, stereo.getNumSamples());
        render.clear();
        // Each channel is added at 1 / channel count, so the result is an average and cannot
        // exceed the loudest channel's peak.
        for (int ch = 0; ch < stereo.getNumChannels(); ++ch)
            render.addFrom (0, 0, stereo, ch, 0, stereo.getNumSamples(), 1.0f / (float) stereo.getNumChannels());

        midiFile.deleteFile();
        wavFile.deleteFile();
        return juce::Result::ok();
    }

    /** First sample 50 dB below the peak, less 2 ms; -1 for silence. */
    int findOnset (const float* d, int n, double rate)
    {
        float peak = 0.0f;
        for (int i = 0; i < n; ++i)
            peak = juce::jmax (peak, std::abs (d[i]));
        // A peak below 0.0001, which is -80 dB full scale, counts as silence.
        if (peak < 1.0e-4f)
            return -1;
        const float level = peak * juce::Decibels::decibelsToGain (-50.0f);
        // Stepping back 2 ms keeps the quiet beginning of the attack; the result is held at 0 or
        // above.
        for (int i = 0; i < n; ++i)
            if (std::abs (d[i]) >= level)
                return juce::jmax (0, i - (int) (rate * 0.002));
        return -1;
    }

    // Normalised to between -1 and 1, so a difference in level between the two stretches does not
    // matter. Silence in either gives 0 instead of a division by zero.
    double correlation (const float* a, const float* b, int n)
    {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (int i = 0; i < n; ++i)
        {
            ab += (double) a[i] * b[i];
            aa += (double) a[i] * a[i];
            bb += (double) b[i] * b[i];
        }
        return aa > 0.0 && bb > 0.0 ? ab / std::sqrt (aa * bb) : 0.0;
    }

    /** The pitch of a loop as the synthesiser sustains it: the loop played over and over,
        every phase of it counted alike. */
    double measureLoop (const float* d, int loopStart, int loopEnd, double rate, double nearNote)
    {
        // The span measured is exactly one loop; the margin and hop add samples beyond it, filled
        // by wrapping around. loopEnd must be greater than loopStart, or the remainder divides by
        // zero.
        const int length = loopEnd - loopStart;
        const int total = length + PitchMeter::spanMargin + PitchMeter::hop;
        std::vector<float> stream ((size_t) total);
        for (int i = 0; i < total; ++i)
            stream[(size_t) i] = d[loopStart + i % length];
        return PitchMeter::measureSpan (stream.data(), total, rate, length, nearNote);
    }
}

// Leaves the first 100 ms, with the attack, out of the pitch reading.
int InstrumentRenderer::measureFrom (double rate)
{
    return (int) (rate * 0.1);
}

// Up to 1 s of what remains after the skipped start and the meter's margin. Less than 0.2 s is
// returned as 0, which makeDecayingNote takes as too short to measure.
double InstrumentRenderer::measureSpan (int length, double rate)
{
    const double span = juce::jmin (rate * 1.0, (double) (length - measureFrom (rate) - PitchMeter::spanMargin));
    return span >= rate * 0.2 ? span : 0.0;
}

// Cuts a note from its onset to just past the loop end and blends the loop's seam. Returns false
// if the segment is silent, is shorter than the held time after the onset, or gives no pitch for
// the finished loop.
bool InstrumentRenderer::makeLoopedNote (const juce::AudioBuffer<float>& render, int midiNote, double rate, Note& note)
{
    const auto* d = render.getReadPointer (0);
    const int n = render.getNumSamples();
    const int start = findOnset (d, n, rate);
    if (start < 0 || start + (int) (rate * heldSeconds) > n)
        return false;

    // A first estimate of the pitch from the held part, for the loop length.
    const int from = start + (int) (rate * 0.8), to = start + (int) (rate * (heldSeconds - 0.2));
    double estimate = PitchMeter::measureNote (d + from, to - from, rate, 0);
    // Without a measured pitch the key's nominal one serves, since the search below adjusts the
    // length anyway.
    if (estimate < 0.0)
        estimate = midiNote;
    const double period = rate / (440.0 * std::exp2 ((estimate - 69.0) / 12.0));

    // Whole periods, the best matching length near loopSeconds.
    const int ls = start + (int) (rate * loopStartSeconds);
    // For note 60 at 44100 Hz the period is about 168.56 samples and 0.6 s holds 156.98 of them,
    // so 157 periods are wanted, about 26464 samples.
    const double wanted = std::max (1.0, std::round (rate * loopSeconds / period)) * period;
    const int window = juce::jmin (2048, (int) (rate * 0.04));
    int best = (int) std::lrint (wanted);
    double bestCorrelation = -2.0;
    // Tries each whole-sample length within about a period either side and compares the waveform
    // around the loop start with that around the candidate end. The best match lines up the phase,
    // so the jump back is smooth.
    for (int length = (int) (wanted - period); length <= (int) (wanted + period) + 1; ++length)
    {
        const double c = correlation (d + ls - window / 2, d + ls + length - window / 2, window);
        if (c > bestCorrelation)
        {
            bestCorrelation = c;
            best = length;
        }
    }
    const int le = ls + best;

    // Cross-fade the end of the loop into what leads up to its start, then continue the
    // data past the end with the loop's start for the interpolation's look-ahead.
    const int tailFrames = 64;
    const int length = le + tailFrames - start;
    juce::AudioBuffer<float> out (1, length);
    out.copyFrom (0, 0, render, 0, start, length);
    auto* o = out.getWritePointer (0);
    const int a = ls - start, b = le - start;
    // The blend reads the samples before the loop start, so the fade cannot be longer than that
    // lead. Holding back 50 ms keeps the attack out of the loop.
    const int fade = juce::jmin ((int) (rate * crossfadeSeconds), a - (int) (rate * 0.05));
    for (int i = 0; i < fade; ++i)
    {
        // The weight climbs from 0 to just under 1, so the last sample of the loop is almost the
        // one before its start, and the jump back continues the recorded waveform.
        const float w = (float) i / (float) fade;
        o[b - fade + i] = o[b - fade + i] * (1.0f - w) + o[a - fade + i] * w;
    }
    for (int i = 0; i < tailFrames; ++i)
        o[b + i] = o[a + i];

    note.midiNote = midiNote;
    note.audio = std::move (out);
    note.loopStart = a;
    note.loopEnd = b;
    // Measured on the finished loop, because its whole-sample length and the blend can shift the
    // pitch from the first estimate.
    note.measuredNote = measureLoop (note.audio.getReadPointer (0), a, b, rate, midiNote);
    return note.measuredNote > 0.0;
}

// Keeps a struck note from its onset until it has died away. The loop points stay as the caller
// passed them. Returns false for silence, for less than one 50 ms block of sound, or if no pitch
// is found.
bool InstrumentRenderer::makeDecayingNote (const juce::AudioBuffer<float>& render, int midiNote, double rate, Note& note)
{
    const auto* d = render.getReadPointer (0);
    const int n = render.getNumSamples();
    const int start = findOnset (d, n, rate);
    if (start < 0)
        return false;

    // The level in 50 ms blocks: the note ends after the last block above the floor.
    const int available = juce::jmin (n - start, (int) (rate * decaySeconds));
    const int block = (int) (rate * 0.05);
    std::vector<float> levels;
    for (int pos = 0; pos + block <= available; pos += block)
        levels.push_back (render.getRMSLevel (0, start + pos, block));
    if (levels.empty())
        return false;
    const float loudest = *std::max_element (levels.begin(), levels.end());
    const float floor = loudest * juce::Decibels::decibelsToGain ((float) decayFloorDb);
    size_t last = 0;
    // Every block is looked at and the last loud one kept, so a passing dip in level does not end
    // the note early.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] >= floor)
            last = i;
    // If block 59 is the last above the floor, the note gets 60 blocks, or 3 s. At least 1.5 s is
    // kept, or all there is if that is less.
    const int length = juce::jlimit (juce::jmin (available, (int) (rate * 1.5)), available, (int) (last + 1) * block);

    juce::AudioBuffer<float> out (1, length);
    out.copyFrom (0, 0, render, 0, start, length);
    // The last quarter (at most a second) fades out, so the cut is never heard.
    const int fade = juce::jmin (length / 4, (int) rate);
    auto* o = out.getWritePointer (0);
    for (int i = 0; i < fade; ++i)
        o[length - 1 - i] *= (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / fade));

    note.midiNote = midiNote;
    note.audio = std::move (out);
    // The pitch of the strike's first second, where a played note is heard.
    const int from = measureFrom (rate);
    const double span = measureSpan (length, rate);
    // The -1 marks a note too short to measure and makes the function return false.
    note.measuredNote = span > 0.0 ? PitchMeter::measureSpan (o + from, length - from, rate, span, midiNote) : -1.0;
    return note.measuredNote > 0.0;
}

InstrumentRenderer::Note InstrumentRenderer::makeSineNote (int midiNote, double rate)
{
    // The whole number of periods, between 0.3 and 1 s, that comes closest to whole samples.
    const double f = 440.0 * std::exp2 ((midiNote - 69.0) / 12.0);
    int bestPeriods = 1;
    double bestError = 1.0e9;
    // Note 69 at 44100 Hz starts with 132 periods: 132 * 44100 / 440 is exactly 13230 samples, so
    // the error is 0 and no later count can beat it.
    for (int k = juce::jmax (1, (int) (0.3 * f)); k <= (int) (1.0 * f) + 1; ++k)
    {
        const double samples = k * rate / f;
        // Dividing by the number of periods gives the rounding error per period, which is what
        // shifts the pitch.
        const double error = std::abs (samples - std::round (samples)) / k;
        if (error < bestError)
        {
            bestError = error;
            bestPeriods = k;
        }
    }
    const int length = (int) std::lrint (bestPeriods * rate / f);

    Note note;
    note.midiNote = midiNote;
    note.audio.setSize (1, length + 64);
    auto* o = note.audio.getWritePointer (0);
    // The index wraps before the phase is computed, so the 64 samples past the end repeat the
    // loop's start, like the tail in makeLoopedNote.
    for (int i = 0; i < length + 64; ++i)
        o[i] = (float) std::sin (juce::MathConstants<double>::twoPi * (double) bestPeriods * (double) (i % length) / length);
    note.loopStart = 0;
    note.loopEnd = length;
    note.measuredNote = measureLoop (o, 0, length, rate, midiNote);
    return note;
}

juce::StringPairArray InstrumentRenderer::samplerMetadata (const Note& note, double rate)
{
    // The fraction is unsigned, so the pitch is rounded down: 59.75 becomes note 59 and 0.75 *
    // 2^32 = 3221225472. The clamp catches a fraction that rounds up to 2^32, one more than 32
    // bits hold.
    const double unity = std::floor (note.measuredNote);
    const auto fraction = (juce::uint32) juce::jlimit (0.0, 4294967295.0, std::round ((note.measuredNote - unity) * 4294967296.0));

    juce::StringPairArray m;
    m.set ("Manufacturer", "0");
    m.set ("Product", "0");
    m.set ("SamplePeriod", juce::String ((int) std::lrint (1.0e9 / rate)));
    m.set ("MidiUnityNote", juce::String ((int) unity));
    m.set ("MidiPitchFraction", juce::String (fraction));   // 2^32 is one semitone
    m.set ("SmpteFormat", "0");
    m.set ("SmpteOffset", "0");
    m.set ("SamplerData", "0");
    m.set ("NumSampleLoops", note.loopEnd > note.loopStart ? "1" : "0");
    if (note.loopEnd > note.loopStart)
    {
        m.set ("Loop0Identifier", "0");
        m.set ("Loop0Type", "0");
        m.set ("Loop0Start", juce::String (note.loopStart));
        m.set ("Loop0End", juce::String (note.loopEnd - 1));   // inclusive
        m.set ("Loop0Fraction", "0");
        m.set ("Loop0PlayCount", "0");
    }
    return m;
}

juce::Result InstrumentRenderer::writeInstrument (const juce::File& folder, const juce::String& id, const juce::String& fluidsynth,
                                                  const juce::File& soundFont, const juce::File& scratch)
{
    const auto* instrument = InstrumentTable::find (id);
    if (instrument == nullptr)
        return juce::Result::fail ("no instrument " + id);

    const auto notes = InstrumentTable::notesOf (*instrument);
    std::vector<Note> made;

    // The sine notes need neither fluidsynth nor the soundfont, so those arguments go unused here.
    if (instrument->program < 0)
    {
        for (int midiNote : notes)
            made.push_back (makeSineNote (midiNote, sampleRate));
    }
    else
    {
        juce::AudioBuffer<float> render;
        const auto result = renderWithFluidsynth (*instrument, notes, fluidsynth, soundFont, scratch, render);
        if (result.failed())
            return result;

        const int step = (int) std::lrint (noteSeconds (*instrument) * sampleRate);
        int dropped = 0;
        for (size_t i = 0; i < notes.size(); ++i)
        {
            // Each cut begins 0.1 s before its note, so the first starts at 0.4 s. This leaves
            // room for findOnset to see the whole attack, and a length of one step ends the cut
            // 0.1 s before the next note.
            const int from = (int) std::lrint (0.5 * sampleRate) + step * (int) i - (int) (0.1 * sampleRate);
            const int length = juce::jmin (step, render.getNumSamples() - from);
            if (length <= 0)
                return juce::Result::fail ("the render of " + id + " is too short");

            juce::AudioBuffer<float> segment (1, length);
            segment.copyFrom (0, 0, render, 0, from, length);
            Note note;
            const bool ok = instrument->sustained ? makeLoopedNote (segment, notes[i], sampleRate, note)
                                                  : makeDecayingNote (segment, notes[i], sampleRate, note);
            if (! ok || std::abs (note.measuredNote - notes[i]) > 0.5)
            {
                // No steady pitch, or a sample far off its key: its neighbours cover it.
                std::cerr << "zv_contentgen: leaving out note " << notes[i] << " of " << id
                          << (ok ? " (measures " + juce::String (note.measuredNote, 2) + ")" : juce::String (" (no pitch)")) << "\n";
                ++dropped;
                continue;
            }
            made.push_back (std::move (note));
        }
        // Up to a quarter may be missing: of 12 notes, 3 dropped still pass (12 > 12 is false) and
        // 4 fail.
        if (dropped * 4 > (int) notes.size())
            return juce::Result::fail ("too many notes of " + id + " are off their keys");
    }

    // One gain for the whole instrument keeps its own balance between low and high notes.
    float peak = 0.0f;
    for (const auto& note : made)
        peak = juce::jmax (peak, note.audio.getMagnitude (0, note.audio.getNumSamples()));
    // -3 dB is about 0.708, so a highest peak of 0.5 gives a gain of about 1.416.
    const float gain = peak > 0.0f ? juce::Decibels::decibelsToGain (-3.0f) / peak : 1.0f;

    const auto setFolder = folder.getChildFile (instrument->setName);
    // Clears out notes of an earlier run that are no longer made. A failed render has already
    // returned, so it leaves the old set alone.
    setFolder.deleteRecursively();
    std::vector<SampleFileWriter::Entry> entries;
    for (auto& note : made)
    {
        note.audio.applyGain (gain);
        const auto fileName = juce::String (instrument->id) + "_" + noteName (note.midiNote) + ".esf";
        const auto result = SampleFileWriter::writeEsf (setFolder.getChildFile (fileName), note.audio, sampleRate,
                                                        samplerMetadata (note, sampleRate));
        if (result.failed())
            return result;
        // The note and loop are given in the set file as well, so a set read without its
        // sounds (to learn its notes) knows them too; the sampler chunk carries the same.
        SampleFileWriter::Entry entry { fileName, {} };
        // The measured pitch, not the key, so a sample slightly off can be tuned in playing; the
        // file name still carries the key.
        entry.attributes.set ("base_note", juce::String (note.measuredNote, 6));
        if (note.loopEnd > note.loopStart)
        {
            entry.attributes.set ("looping", "1");
            entry.attributes.set ("sustain_offset", juce::String (note.loopStart));
            // loopEnd is exclusive in Note, so the difference is the full loop length, whereas
            // Loop0End in the sampler chunk names the last sample.
            entry.attributes.set ("sustain_length", juce::String (note.loopEnd - note.loopStart));
        }
        entries.push_back (entry);
    }

    SampleFileWriter::SetInfo info { instrument->setName, instrument->category,
                                     juce::String (instrument->setName) + ", sampled every few semitones", false };
    auto result = SampleFileWriter::writeWrak (setFolder.getChildFile (juce::String (instrument->setName) + ".wrak"), info, entries);
    if (result.failed())
        return result;

    return PatchWriter::writeInstrumentPatch (*instrument, setFolder.getChildFile (juce::String (instrument->patchName) + ".wrakpatch"));
}

} // namespace ZvContent
