/*
 * Loads a sample set from its XML file and derives the tables that map notes to samples, key
 * ranges and layout cells. loadFromInfo drives the work: it adds the samples one by one, then
 * settles the note list, the layout, the MIDI maps and the key ranges, each step using what the
 * earlier ones left. Sound files are opened through createSampleReader, which checks path and
 * header before a format reader sees the file. noteToSample holds indices into samples, so
 * removing or reordering single samples would break it.
 */
#include "audio/sound/samples/SampleSet.h"

#include "audio/pitch/SafeXml.h"
#include "audio/sound/samples/FiniteFloat.h"
#include "audio/sound/samples/SampleNotes.h"
#include "audio/sound/samples/WavLayout.h"
#include "audio/pitch/SafeNumber.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace QuorAudio
{

namespace
{
    // Looks at direct children only. When a name occurs twice the first one counts.
    const juce::XmlElement* firstChildNamed (const juce::XmlElement& parent, const char* name)
    {
        for (auto* child : parent.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (name))
                return child;
        return nullptr;
    }

    // Whether path lies inside folder once links and "." parts are resolved.
    bool liesInside (const juce::File& path, const juce::File& folder)
    {
        namespace fs = std::filesystem;
        // With an error code the filesystem calls report failure instead of throwing, and a
        // failure counts as outside.
        std::error_code ec;
        const auto target = fs::weakly_canonical (fs::path (path.getFullPathName().toStdString()), ec);
        if (ec)
            return false;
        const auto base = fs::weakly_canonical (fs::path (folder.getFullPathName().toStdString()), ec);
        if (ec)
            return false;

        // Compared part by part, because a plain text prefix would take "/sets/kit2/a.wav" to lie
        // inside "/sets/kit".
        auto t = target.begin();
        for (auto b = base.begin(); b != base.end(); ++b, ++t)
        {
            if (b->empty())           // a trailing separator of the folder
                continue;
            if (t == target.end() || *t != *b)
                return false;
        }
        // The folder itself does not count as lying inside.
        return t != target.end();
    }

    // JUCE's WAV reader trusts the header (a huge channel count, sizes beyond the file, XML
    // its parser can't take), so a RIFF or RF64 file gets the header walk that ESF files
    // get before any format opens it. Other files pass.
    bool hasUsableWaveHeader (const juce::File& file)
    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return false;

        char magic[4] {};
        if (in.read (magic, 4) != 4 || (std::memcmp (magic, "RIFF", 4) != 0 && std::memcmp (magic, "RF64", 4) != 0))
            return true;

        // The check above consumed four bytes, and the walk has to start at the beginning of the
        // header.
        in.setPosition (0);
        WavLayout layout;
        return layout.read (in);
    }
} // namespace

SampleSet::SampleSet() = default;

SampleSet::~SampleSet()
{
    clearSamples();
}

juce::File SampleSet::resolveSampleFile (const std::string& file, const std::string& setFilePath)
{
    if (file.empty() || ! juce::File::isAbsolutePath (juce::String (juce::CharPointer_UTF8 (setFilePath.c_str()))))
        return {};

    // Separators are unified before the checks, so that "..\a.wav" is caught by the test for ".."
    // parts.
    const auto name = juce::String (juce::CharPointer_UTF8 (file.c_str())).replaceCharacter ('\\', '/');

    // Absolute paths, home-relative paths and drive letters are refused, as is any ".." part.
    if (name.startsWithChar ('/') || name.startsWithChar ('~') || (name.length() >= 2 && name[1] == ':'))
        return {};

    juce::StringArray parts;
    parts.addTokens (name, "/", {});
    // Matches whole parts only, so a name such as "a..b.wav" is still accepted.
    if (parts.contains (".."))
        return {};

    const auto folder = juce::File (juce::String (juce::CharPointer_UTF8 (setFilePath.c_str()))).getParentDirectory();
    const auto resolved = folder.getChildFile (name);

    // The first test compares path text and the second resolves links: a link in the folder that
    // points elsewhere passes the first and fails the second.
    if (! resolved.isAChildOf (folder) || ! liesInside (resolved, folder))
        return {};

    return resolved;
}

std::unique_ptr<juce::XmlElement> SampleSet::parseSetFile (const std::string& path)
{
    const auto fullPath = juce::String (juce::CharPointer_UTF8 (path.c_str()));
    if (! juce::File::isAbsolutePath (fullPath))
        return {};

    return SafeXml::parseFile (juce::File (fullPath), (std::size_t) maxSetFileBytes, maxSetFileDepth);
}

std::unique_ptr<juce::AudioFormatReader> SampleSet::createSampleReader (juce::AudioFormatManager& manager,
                                                                         const std::string& file,
                                                                         const std::string& setFilePath)
{
    const auto path = resolveSampleFile (file, setFilePath);
    std::error_code ec;
    // Refuses folders and special files as well as missing ones. An error makes the call return
    // false, so ec needs no check of its own.
    if (path == juce::File() || ! std::filesystem::is_regular_file (std::filesystem::path (path.getFullPathName().toStdString()), ec))
        return {};

    // Has to come before createReaderFor, which parses the header as it opens the file.
    if (! hasUsableWaveHeader (path))
        return {};

    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (path));
    if (reader == nullptr)
        return {};

    // Compared unsigned: JUCE's WAV reader turns a channel count of 0x8000 or more into a
    // number near 2^32, which reads as negative as an int.
    if (reader->numChannels < 1 || reader->numChannels > (unsigned int) maxSampleChannels
        || ! (reader->sampleRate > 0.0) || reader->sampleRate > 10.0e6
        || reader->lengthInSamples < 0 || reader->lengthInSamples > maxSampleFrames)
        return {};

    // An uncompressed file can't hold more frames than its bytes make up; a header that
    // claims more would only make us allocate silence.
    const auto& format = reader->getFormatName();
    // A bit depth of 0 would make frameBytes zero and the division below fail; the channel count
    // was checked above.
    if ((format == "WAV file" || format == "AIFF file" || format == "ESF file") && reader->bitsPerSample > 0)
    {
        // Bits are rounded up to whole bytes. For 16-bit stereo a frame takes 4 bytes, so a file
        // of 4000 bytes is cut to at most 1000 frames. The header's bytes are counted too, which
        // makes the limit slightly generous.
        const auto frameBytes = (juce::int64) reader->numChannels * (juce::int64) ((reader->bitsPerSample + 7) / 8);
        reader->lengthInSamples = juce::jmin (reader->lengthInSamples, path.getSize() / frameBytes);
    }

    return reader;
}

bool SampleSet::loadFromInfo (const SampleSetInfo& infoToLoad, bool readSampleFiles, int, bool loadAudioData)
{
    const SampleSetInfo newInfo (infoToLoad);   // the caller may pass our own info

    const auto root = parseSetFile (newInfo.pathname);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("SampleSet"))
        return false;

    const auto* samplesElement = firstChildNamed (*root, "Samples");
    if (samplesElement == nullptr)
        return false;

    // Each return of false lies above this line. From here on the old samples are gone, so a new
    // check that can fail belongs before it.
    clearSamples();

    for (auto* child : samplesElement->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("Sample"))
            continue;

        // The unset base note lets addSample tell a missing attribute from a given one.
        Sample sample ({}, Sample::unsetBaseNote);
        sample.readFromXml (*child);
        // The result is ignored on purpose of going on: ids come from the size of samples, so a
        // sample left out leaves no gap.
        addSample (sample, newInfo, readSampleFiles, loadAudioData);
    }

    // Replaces the list that addSample collected, even with an empty one. Entries are not checked
    // for duplicates or for a matching sample.
    if (const auto* discrete = firstChildNamed (*root, "DiscreteNotes"))
    {
        notes.clear();
        noteValues.clear();

        for (auto* note : discrete->getChildIterator())
        {
            if (! note->getTagName().equalsIgnoreCase ("Note") || ! note->hasAttribute ("note"))
                continue;

            // A value that is no finite float keeps only its integer part.
            const int whole = note->getIntAttribute ("note");
            const double value = QuorAudio::SafeNumber::attribute (*note, "note");
            const bool usable = fitsFiniteFloat (value);
            // The two lists must grow together. "60.5" adds 60 to notes and 60.5 to noteValues.
            notes.push_back (whole);
            noteValues.push_back (usable ? (float) value : (float) whole);
        }
    }

    // Needs the final notes, since it makes one cell for each entry.
    buildNoteLayout();

    // clearSamples keeps these maps, so without this a file with no MidiNoteMap would inherit the
    // previous set's mapping.
    midiNoteMap.clear();
    reverseNoteMap.clear();

    if (const auto* noteMap = firstChildNamed (*root, "MidiNoteMap"))
    {
        for (auto* note : noteMap->getChildIterator())
        {
            if (! note->getTagName().equalsIgnoreCase ("Note") || ! note->hasAttribute ("in") || ! note->hasAttribute ("target"))
                continue;

            const int in = note->getIntAttribute ("in");
            const int target = note->getIntAttribute ("target");
            midiNoteMap[in] = target;
            // With 60 and 61 both mapped to 62, the reverse entry for 62 stays 60.
            reverseNoteMap.emplace (target, in);   // keeps the first
        }
    }

    // Waits until all samples are in, because a key range depends on the neighbouring notes.
    if (! samples.empty())
        assignKeyRanges (newInfo.is_percussion);

    info = newInfo;
    return true;
}

// Counts every channel: a stereo buffer of 1000 frames adds 2000.
juce::int64 SampleSet::loadedAudioSamples() const noexcept
{
    juce::int64 total = 0;
    for (const auto& s : samples)
        if (s.audio != nullptr)
            total += (juce::int64) s.audio->getNumChannels() * s.audio->getNumSamples();
    return total;
}

void SampleSet::clearSamples()
{
    // Gives up this set's share of each buffer; a copied Sample held elsewhere keeps its audio
    // alive.
    for (auto& s : samples)
        s.audio.reset();

    samples.clear();
    noteToSample.clear();
    notes.clear();
    noteValues.clear();
    noteLayout.clear();
}

// Writes to the caller's sample too, and may have done so before a late return of false. The
// adjusted sustain region goes only into the stored copy.
bool SampleSet::addSample (Sample& sample, const SampleSetInfo& setInfo, bool readSampleFile, bool loadAudioData)
{
    if (readSampleFile)
    {
        if (sample.file.empty() || formatManager == nullptr)
            return false;

        auto reader = createSampleReader (*formatManager, sample.file, setInfo.pathname);
        if (reader == nullptr)
            return false;

        // Both casts fit, as createSampleReader has already limited frames and channels.
        const int frames = (int) reader->lengthInSamples;
        const int channels = (int) reader->numChannels;

        sample.num_samples = frames;

        // An exact comparison works here because -1024 has an exact float form. When the XML gives
        // a base note this block is skipped, so loop and velocity metadata are not applied either.
        if (sample.base_note == Sample::unsetBaseNote)
        {
            // The name is tried first, then 60 is the fallback, and metadata overrides either of
            // them.
            if (! noteFromSampleFileName (sample))
                sample.base_note = 60.0f;
            applySamplerMetadata (*reader, sample);
        }

        isStereo = channels > 1;
        sample.sample_rate = (int) reader->sampleRate;

        if (loadAudioData)
        {
            // The whole set shares one budget: a set file may name the same large file
            // many times.
            const auto size = (juce::int64) frames * channels;
            // A stereo file of the full 2^24 frames takes 2^25 samples, so two of them fill the
            // budget of 2^26 exactly and a third is refused.
            if (size > maxSetAudioSamples - loadedAudioSamples())
                return false;

            auto buffer = std::make_shared<juce::AudioBuffer<float>> (channels, frames);
            // A new AudioBuffer has undefined contents; clearing makes frames the reader doesn't
            // fill silent.
            buffer->clear();
            reader->read (buffer.get(), 0, frames, 0, true, channels > 1);
            sample.audio = std::move (buffer);
        }
    }
    else
    {
        sample.num_samples = 0;
    }

    const int note = sample.roundedBaseNote();
    const int index = (int) samples.size();

    // The hint at upper_bound puts the entry behind those with the same note, which keeps them in
    // adding order.
    noteToSample.emplace_hint (noteToSample.upper_bound (note), note, index);
    sample.id = index;
    samples.push_back (sample);

    // Samples sharing a note, such as velocity layers, give one entry with the first one's exact
    // base note. A hidden sample still counts in noteToSample and the key ranges.
    if (! sample.hidden && std::find (notes.begin(), notes.end(), note) == notes.end())
    {
        notes.push_back (note);
        noteValues.push_back (sample.base_note);
    }

    // Keep the sustain region inside the sound (64-bit sums: offsets come from files).
    auto& stored = samples.back();
    const juce::int64 n = stored.num_samples;
    juce::int64 offset = stored.sustain_offset;
    juce::int64 length = stored.sustain_length;

    // A negative length means up to the end: with 1000 frames and offset 300 it becomes 700. The
    // defaults of -1 for both end up as the whole sound.
    if (length < 0)
        length = n - offset;

    // With 1000 frames, offset 1500 and length 200 become 999 and 1. For a sound of 0 frames the
    // outer max turns the bound of -1 into 0, and the length becomes 0 too.
    offset = std::max<juce::int64> (0, std::min (n - 1, std::max<juce::int64> (offset, 0)));
    length = std::min (n - offset, std::max<juce::int64> (length, 0));

    stored.sustain_offset = (int) offset;
    stored.sustain_length = (int) length;
    return true;
}

void SampleSet::assignKeyRanges (bool percussion)
{
    if (percussion)
    {
        // Each sample gets a single key, cut rather than rounded: 60.7 gives 60.
        for (auto& s : samples)
            s.low_note = s.high_note = (int) juce::jlimit (-1.0e9f, 1.0e9f, std::trunc (s.base_note));
        return;
    }

    // Each distinct note reaches halfway to its neighbours; the ends reach 0 and 127.
    std::vector<int> distinct;
    // The multimap is sorted by note, so equal notes are adjacent and comparing with the last one
    // is enough. The loop below relies on the ascending order.
    for (const auto& [note, index] : noteToSample)
        if (distinct.empty() || distinct.back() != note)
            distinct.push_back (note);

    std::map<int, std::pair<int, int>> keys;
    for (std::size_t i = 0; i < distinct.size(); ++i)
    {
        // Notes 48, 60 and 72 get 0 to 54, 55 to 66 and 67 to 127. Starting one above the previous
        // end leaves no gap or overlap.
        const int low = i == 0 ? 0 : keys[distinct[i - 1]].second + 1;
        int high = 127;
        if (i + 1 < distinct.size())
            high = (int) ((juce::int64) distinct[i] + ((juce::int64) distinct[i + 1] - distinct[i]) / 2);
        keys[distinct[i]] = { low, high };
    }

    for (auto& s : samples)
    {
        // Finds an entry as long as base_note is unchanged since addSample, which filed the sample
        // under the same rounded note. Samples on one note share its range.
        const auto& range = keys[s.roundedBaseNote()];
        s.low_note = range.first;
        s.high_note = range.second;
    }
}

bool SampleSet::isLooping() const noexcept
{
    return ! samples.empty() && samples.front().looping;
}

void SampleSet::buildNoteLayout()
{
    // x is where the row's next cell starts, and width is the total its cells are later divided
    // by.
    struct Row { float x = 0.0f, width = 0.0f, height = 0.0f; int cells = 0; };
    std::array<Row, 8> rows {};
    float y = 0.0f, totalHeight = 0.0f, repeat = 1.0f;
    int openedRows = 0, lastOpened = 0;
    std::vector<bool> outsideRows;

    noteLayout.clear();

    for (const int note : notes)
    {
        NoteLayoutCell cell;
        bool outside = false;
        const auto found = noteToSample.find (note);

        if (found != noteToSample.end())
        {
            const auto& s = samples[(std::size_t) found->second];
            const int r = s.row;

            // rows has eight entries, so the index is checked first. Such a cell keeps its
            // defaults and takes no space in a row.
            if (r < 0 || r > 7)
            {
                cell = {};
                outside = true;
            }
            else
            {
                auto& row = rows[(std::size_t) r];

                // The first sample of a row opens it and fixes its margin, height and repeat
                // factor; those of later samples are ignored. Rows need to appear in the order 0,
                // 1, 2 for the count to stand for the next index.
                if (r >= openedRows)
                {
                    if (r > 0)
                        y += rows[(std::size_t) r - 1].height;

                    // The margin is part of the width, so it scales with the cells: a margin of
                    // 0.5 before three cells of width 1 gives 3.5, and the first cell starts at
                    // 0.5 / 3.5.
                    row.x = row.width = s.rowxoffset;
                    row.height = s.rowfactor;
                    totalHeight += s.rowfactor;
                    repeat = s.repeat_factor;
                    ++openedRows;
                    lastOpened = r;
                }

                cell = { row.cells, r, y, row.height * s.rowspan, row.x, s.colfactor, repeat };
                ++row.cells;
                row.x += s.colfactor;
                row.width += s.colfactor;
            }
        }
        else
        {
            // A note without a sample gets a cell of size 1 in the row opened last. If none is
            // open, row 0 is opened for it, so 12 such notes alone end up each 1/12 wide.
            if (openedRows == 0)
            {
                rows[0] = { 0.0f, 0.0f, 1.0f, 0 };
                totalHeight += 1.0f;
                openedRows = 1;
                lastOpened = 0;
            }

            auto& row = rows[(std::size_t) lastOpened];
            cell = { row.cells, lastOpened, y, 1.0f, row.x, 1.0f, 1.0f };
            ++row.cells;
            row.x += 1.0f;
            row.width += 1.0f;
        }

        noteLayout.push_back (cell);
        // Kept in step with noteLayout, so the scaling can skip these cells by index.
        outsideRows.push_back (outside);
    }

    // Scale to a unit square. Cells for rows outside 0..7 already cover it.
    for (int j = 0; j < 8 && rows[(std::size_t) j].width != 0.0f; ++j)
    {
        // Never zero here: the loop ends at the first row of zero width, which includes rows that
        // were not opened.
        const float rowWidth = rows[(std::size_t) j].width;

        for (std::size_t i = 0; i < noteLayout.size(); ++i)
        {
            auto& cell = noteLayout[i];
            if (cell.row != j || outsideRows[i])
                continue;

            // Each row is scaled by its own width, so widths 1, 1 and 2 become 0.25, 0.25 and 0.5.
            cell.x /= rowWidth;
            cell.width /= rowWidth;

            if (totalHeight != 0.0f)
            {
                // Heights share one total: rows of height 1 and 3 become 0.25 and 0.75, the second
                // starting at 0.25.
                cell.y /= totalHeight;
                cell.height /= totalHeight;
            }
        }
    }
}

} // namespace QuorAudio
