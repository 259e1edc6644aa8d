/*
 * Works out a base note for a sample from its file name or from the sampler metadata in the sound
 * file. The name path cuts out the text after the last underscore and passes it to the note
 * parser; the metadata path also fills in loop and velocity fields. Both write straight into the
 * given sample and keep no state, so when a caller runs both, the later one to succeed decides the
 * base note.
 */
#include "audio/sound/samples/SampleNotes.h"

#include <array>
#include <cctype>

namespace QuorAudio
{

bool applySamplerMetadata (const juce::AudioFormatReader& reader, Sample& sample)
{
    const auto& meta = reader.metadataValues;
    // A missing key reads as 0, so metadata without MidiUnityNote starts from note 0.
    const auto intValue = [&meta] (const char* key) { return meta.getValue (key, "0").getIntValue(); };
    bool applied = false;

    if (meta.containsKey ("MidiPitchFraction"))
    {
        // The fraction is unsigned: 2^31 is half a semitone.
        const auto fraction = (std::uint32_t) meta.getValue ("MidiPitchFraction", "0").getLargeIntValue();
        // Unity note 60 with fraction 2147483648 gives 60.5.
        sample.base_note = (float) (intValue ("MidiUnityNote") + (double) fraction / 4294967296.0);

        if (intValue ("NumSampleLoops") > 0)
        {
            const auto start = meta.getValue ("Loop0Start", "0").getLargeIntValue();
            const auto end = meta.getValue ("Loop0End", "0").getLargeIntValue();
            sample.looping = true;
            sample.sustain_offset = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, start);
            // The end frame belongs to the loop, hence the + 1: start 100 and end 199 give 100
            // frames. The sum is done in 64 bits and clamped before the cast.
            sample.sustain_length = (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, end - start + 1);
        }
        applied = true;
    }

    // Runs after the block above, so with both present this base note replaces the one with the
    // fraction, while the loop stays.
    if (meta.containsKey ("LowVelocity"))
    {
        // Detune is in cents: unity note 60 with detune 25 gives 59.75.
        sample.base_note = (float) (intValue ("MidiUnityNote") - intValue ("Detune") * 0.01);
        const int low = intValue ("LowVelocity");
        const int high = intValue ("HighVelocity");
        sample.min_velocity = (float) low / 127.0f;
        sample.max_velocity = (float) high / 127.0f;

        // A window of 0 to 127 leaves the gain fields alone.
        if (low != 0 || high != 127)
            sample.min_gain = sample.max_gain = 0.0f;
        applied = true;
    }

    return applied;
}

bool noteFromSampleFileName (Sample& sample)
{
    juce::String path (juce::CharPointer_UTF8 (sample.file.c_str()));
    path = path.replaceCharacter ('\\', '/');
    // "Kit/Piano_Gs3.esf" becomes "Piano_Gs3". Both calls return the whole string when their
    // separator is absent.
    const auto name = path.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
    const int underscore = name.lastIndexOfChar ('_');

    if (underscore < 0 || name.length() - underscore - 1 < 2)
        return false;

    // Parsed into a local, so a failed parse can't touch base_note.
    float note = 0.0f;
    if (! parseSampleNoteName (name.substring (underscore + 1).toStdString(), note))
        return false;

    sample.base_note = note;
    return true;
}

bool parseSampleNoteName (const std::string& token, float& note)
{
    static constexpr std::array<const char*, 12> plain { "C", "CS", "D", "DS", "E", "F", "FS", "G", "GS", "A", "AS", "B" };
    static constexpr std::array<const char*, 12> sharp { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    std::size_t firstDigit = 0;
    while (firstDigit < token.size() && ! std::isdigit ((unsigned char) token[firstDigit]))
        ++firstDigit;

    if (firstDigit == token.size())
        return false;

    long long octave = 0;
    // Only the first run of digits counts; text after it is ignored.
    for (auto i = firstDigit; i < token.size() && std::isdigit ((unsigned char) token[i]); ++i)
    {
        octave = octave * 10 + (token[i] - '0');
        if (octave > 100000)   // no real note; stop before the number overflows
            return false;
    }

    // Everything before the first digit must match a table entry, so the "C-" of "C-1" fails, as
    // does the empty text of a name starting with a digit.
    std::string letters = token.substr (0, firstDigit);
    for (auto& ch : letters)
        ch = (char) std::toupper ((unsigned char) ch);

    for (int i = 0; i < 12; ++i)
    {
        if (letters == plain[(std::size_t) i] || letters == sharp[(std::size_t) i])
        {
            // "Gs3" has index 8 and octave 3: 8 + 36 + 12 = 56. The result is not limited to 127.
            note = (float) (i + 12 * octave + 12);
            return true;
        }
    }

    return false;
}

} // namespace QuorAudio
