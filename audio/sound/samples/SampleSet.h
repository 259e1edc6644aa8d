#pragma once

#include "audio/sound/samples/NoteLayoutCell.h"
#include "audio/sound/samples/Sample.h"
#include "audio/sound/samples/SampleSetInfo.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <map>
#include <memory>
#include <vector>

namespace QuorAudio
{

/** A loaded sample set: its samples, note tables, note layout and MIDI note map.

    Loaded from the ".wrak" file that a SampleSetInfo points at. The set has no lock of its
    own: its owner serialises every use, and loading reads files and allocates, so it never
    runs on the audio thread.
*/
class SampleSet
{
public:
    /** Sound files longer than this many frames are left out of a set: a crafted header
        must not make the loader allocate gigabytes (about 5.8 minutes at 48 kHz). */
    static constexpr juce::int64 maxSampleFrames = juce::int64 (1) << 24;

    /** The audio a set loads with loadAudioData, in samples over all channels of all its
        sound files (256 MB of floats); files past it are left out. */
    static constexpr juce::int64 maxSetAudioSamples = juce::int64 (1) << 26;

    /** Sound files with more channels than this are left out of a set (playback uses left and right only). */
    static constexpr int maxSampleChannels = 2;

    /** Sample-set files larger than this are not parsed. */
    static constexpr juce::int64 maxSetFileBytes = 16 * 1024 * 1024;

    /** Sample-set files whose elements nest deeper than this are not parsed. */
    static constexpr int maxSetFileDepth = 64;

    SampleSet();
    virtual ~SampleSet();

    SampleSet (const SampleSet&) = delete;
    SampleSet& operator= (const SampleSet&) = delete;

    /** Sets the manager through which sound files are opened (not owned). */
    void setFormatManager (juce::AudioFormatManager* manager) noexcept { formatManager = manager; }

    /** Loads the set described by the ".wrak" file at info's pathname.

        With readSampleFiles each sample's sound file is opened (its length, rate, channels
        and, without a base_note attribute, the note from its name or sampler metadata);
        with loadAudioData as well its audio is read whole into Sample::audio. Samples whose
        file is missing, unsafe, unreadable or too large, or that would take the set past
        maxSetAudioSamples, are left out; the rest load.
        reserved is ignored.

        Returns false and leaves the set as it was when the file can't be read or parsed,
        its root is not "SampleSet" or it has no "Samples" element. */
    bool loadFromInfo (const SampleSetInfo& info, bool readSampleFiles, int reserved, bool loadAudioData);

    /** Frees every sample's audio and empties samples, noteToSample, notes, noteValues and
        noteLayout. The MIDI note maps and info stay. */
    void clearSamples();

    /** Adds one sample read from the set's file (see loadFromInfo). Returns false, adding
        nothing, when readSampleFile is set and the sound file can't be used. */
    bool addSample (Sample& sample, const SampleSetInfo& info, bool readSampleFile, bool loadAudioData);

    /** Rebuilds noteLayout from notes. */
    void buildNoteLayout();

    /** The first sample's looping flag; false for an empty set. */
    bool isLooping() const noexcept;

    /** The sound file that a sample's "file" attribute names inside the folder of the set
        file at setFilePath. Backslashes count as separators. Returns File() for an empty
        name, an absolute path, a ".." part, or a file that (after resolving links) lies
        outside that folder. Everything that opens a set's sound files goes through here. */
    static juce::File resolveSampleFile (const std::string& file, const std::string& setFilePath);

    /** Parses the sample-set file at path. Returns null unless it is a regular file of at
        most maxSetFileBytes bytes holding well-formed XML without a document type and nested at
        most maxSetFileDepth deep: set files come from downloads, and JUCE's parser would
        otherwise read files named by an external DTD, expand entities without bound and
        recurse once per nesting level. */
    static std::unique_ptr<juce::XmlElement> parseSetFile (const std::string& path);

    /** Opens a reader for a sample's sound file through the given manager, or null when the
        path is unsafe (resolveSampleFile), a RIFF or RF64 file fails the checks of
        WavLayout::read, no format reads it, or it has no channels, more
        than maxSampleChannels channels, a non-positive rate, or more than maxSampleFrames
        frames. The length of an uncompressed file (WAV, AIFF, ESF) is cut to the frames its
        bytes can hold. */
    static std::unique_ptr<juce::AudioFormatReader> createSampleReader (juce::AudioFormatManager& manager,
                                                                        const std::string& file,
                                                                        const std::string& setFilePath);

    std::vector<Sample> samples;                ///< in the order they were added
    std::multimap<int, int> noteToSample;       ///< rounded base note -> index in samples, in adding order
    std::vector<int> notes;                     ///< playable notes, in order of first appearance
    std::vector<float> noteValues;              ///< the exact base note of each entry of notes
    std::vector<NoteLayoutCell> noteLayout;     ///< one cell per entry of notes
    std::map<int, int> midiNoteMap;             ///< incoming MIDI note -> the note it plays
    std::map<int, int> reverseNoteMap;          ///< target note -> first incoming note that maps to it
    SampleSetInfo info;                         ///< the description the set was loaded from
    juce::AudioFormatManager* formatManager = nullptr;
    bool isStereo = false;                      ///< the last sound file read had more than one channel

private:
    void assignKeyRanges (bool percussion);
    juce::int64 loadedAudioSamples() const noexcept;
};

} // namespace QuorAudio
