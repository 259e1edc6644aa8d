/*
 * Keeps the built-in and user temperaments and the string tunings, and lets other threads follow
 * the current choice without touching the lists. The choice is a list flag plus an index; calls
 * that change it, the user entries or the default root end in publishSnapshot(), which clones the
 * current temperament into an immutable snapshot and swaps it in under a short spin lock. Readers
 * fetch it with getSnapshot() or tryGetSnapshot(). User temperaments are loaded and saved as JSON,
 * while string tunings come from a JSON file of their own and play no part in snapshots.
 */
#include "audio/pitch/TemperamentStore.h"

#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/StringPitchTemperament.h"

#include <algorithm>
#include <cmath>
#include <limits>

using QuorAudio::PitchTemperament;
using QuorAudio::StringTuning;
using QuorAudio::TemperamentSnapshot;

namespace
{
juce::var temperamentToVar (const PitchTemperament& t)
{
    // The var returned below holds the object by reference count, so nothing here deletes it. The
    // root is not among the properties, and loadUserTemperaments() gives the entries it reads a
    // root of -1.
    auto* object = new juce::DynamicObject();
    object->setProperty ("name", t.getName());
    object->setProperty ("shortname", t.getShortName());

    juce::Array<juce::var> intervals;
    for (float offset : t.getOffsets())
        intervals.add ((double) offset);
    object->setProperty ("intervals", intervals);
    return juce::var (object);
}

// Shared by export and save, and it produces the shape loadUserTemperaments() reads: one object
// with a "temperaments" array. The pointers are borrowed and must not be null.
juce::String listToJson (const std::vector<const PitchTemperament*>& list)
{
    juce::Array<juce::var> items;
    for (auto* t : list)
        items.add (temperamentToVar (*t));

    auto* root = new juce::DynamicObject();
    root->setProperty ("temperaments", items);
    // The false asks for multi-line output, and 15 is the maximum number of decimal places.
    return juce::JSON::toString (juce::var (root), false, 15);
}

juce::StringArray whiteSpacePieces (const juce::String& text)
{
    juce::StringArray tokens;
    // The empty last argument turns off quote handling. Neighbouring separators produce empty
    // tokens, which the next step drops, so "E2  A2" with two spaces gives two pieces.
    tokens.addTokens (text, " \t\r\n", "");
    tokens.removeEmptyStrings();
    return tokens;
}
} // namespace

//==============================================================================
TemperamentStore::TemperamentStore()
{
    // The list is filled before the first publish, and publishing here gives getSnapshot()
    // something to hand out before any selection is made.
    addBuiltInTemperaments (*this);
    publishSnapshot();
}

TemperamentStore::~TemperamentStore() = default;

// The selection is looked up afresh from flag and index on each call, so an index outside the
// chosen list simply means none is current. The store owns the result; the pointer must not be
// kept across a change to the lists.
const PitchTemperament* TemperamentStore::getCurrentTemperament() const noexcept
{
    const auto& list = userSelected ? userTemperaments : builtInTemperaments;
    if (currentIndex < 0 || currentIndex >= (int) list.size())
        return nullptr;

    return list[(size_t) currentIndex].get();
}

// Call this after any change to the lists, index, flag or default root, since readers see only
// what was last published. It touches the lists and retiredSnapshots without a lock, so it belongs
// on the thread that edits the store.
void TemperamentStore::publishSnapshot()
{
    const auto* current = getCurrentTemperament();
    // The clone and the allocation happen before the lock is taken, so readers wait no longer than
    // a pointer swap. clone() keeps the derived class, so a StringPitchTemperament still applies
    // its own note offsets in the snapshot.
    auto next = std::make_shared<const TemperamentSnapshot> (current != nullptr ? current->clone() : nullptr,
                                                             currentIndex, userSelected, defaultRoot);

    while (snapshotLock.test_and_set (std::memory_order_acquire)) {}
    std::swap (snapshot, next);
    snapshotLock.clear (std::memory_order_release);

    // After the swap, next holds the previous snapshot, or null if there was none. It is parked
    // rather than released, because a reader may drop its own reference at any moment and would
    // otherwise be the one to free it.
    if (next != nullptr)
        retiredSnapshots.push_back (std::move (next));

    // A retired snapshot that only this list still holds can no longer be reached by a
    // reader, so it is freed here rather than on a reader's thread.
    retiredSnapshots.erase (std::remove_if (retiredSnapshots.begin(), retiredSnapshots.end(),
                                            [] (const auto& s) { return s.use_count() == 1; }),
                            retiredSnapshots.end());
}

std::shared_ptr<const TemperamentSnapshot> TemperamentStore::getSnapshot() const noexcept
{
    // Spins until the flag is free. The copy must be made under the lock, because
    // publishSnapshot() may be swapping the same shared_ptr; only the reference count changes, so
    // nothing is allocated.
    while (snapshotLock.test_and_set (std::memory_order_acquire)) {}
    auto copy = snapshot;
    snapshotLock.clear (std::memory_order_release);
    return copy;
}

bool TemperamentStore::tryGetSnapshot (std::shared_ptr<const TemperamentSnapshot>& out) const noexcept
{
    // A single attempt with no waiting, which suits a thread that must not block. On failure out
    // is untouched, so the caller can carry on with the snapshot it already has.
    if (snapshotLock.test_and_set (std::memory_order_acquire))
        return false;

    // The caller's previous snapshot is released after the lock: it is either the current
    // one or a retired one the store still holds, so this never frees it.
    auto copy = snapshot;
    snapshotLock.clear (std::memory_order_release);
    out.swap (copy);
    return true;
}

//==============================================================================
bool TemperamentStore::selectTemperament (const juce::String& name)
{
    if (name.isEmpty())
    {
        // An empty name deselects. The list flag keeps its value, which has no effect while the
        // index is -1.
        currentIndex = -1;
        publishSnapshot();
        return true;
    }

    const auto indexIn = [&name] (const TemperamentList& list)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->getName() == name)
                return (int) i;
        return -1;
    };

    // The user list is searched first, so a user temperament hides a built-in one of the same
    // name.
    if (const int user = indexIn (userTemperaments); user >= 0)
    {
        userSelected = true;
        currentIndex = user;
    }
    else if (const int builtIn = indexIn (builtInTemperaments); builtIn >= 0)
    {
        userSelected = false;
        currentIndex = builtIn;
    }
    else
    {
        // An unknown name leaves the selection and the published snapshot as they were.
        return false;
    }

    publishSnapshot();
    return true;
}

juce::String TemperamentStore::getCurrentTemperamentName() const
{
    const auto* t = getCurrentTemperament();
    return t != nullptr ? t->getName() : juce::String();
}

juce::String TemperamentStore::getCurrentTemperamentShortName() const
{
    const auto* t = getCurrentTemperament();
    return t != nullptr ? t->getShortName() : juce::String();
}

float TemperamentStore::getTemperedNote (float note, float root) const
{
    const auto* t = getCurrentTemperament();
    if (t == nullptr)
        return note;

    // The same substitution as in TemperamentSnapshot::getTemperedNote(); keep the two alike, or
    // direct callers and snapshot readers will hear different pitches.
    return t->getTemperedNote (note, root < 0.0f ? defaultRoot : root);
}

void TemperamentStore::setDefaultRoot (float newDefaultRoot)
{
    defaultRoot = newDefaultRoot;
    // Snapshots carry the default root, so readers would go on using the old one without this
    // publish.
    publishSnapshot();
}

//==============================================================================
const PitchTemperament* TemperamentStore::findUserTemperament (const juce::String& name) const
{
    for (const auto& t : userTemperaments)
        if (t->getName() == name)
            return t.get();
    return nullptr;
}

const PitchTemperament* TemperamentStore::findBuiltInTemperament (const juce::String& name) const
{
    for (const auto& t : builtInTemperaments)
        if (t->getName() == name)
            return t.get();
    return nullptr;
}

void TemperamentStore::getUserTemperamentNames (juce::StringArray& out) const
{
    out.clearQuick();
    for (const auto& t : userTemperaments)
        out.add (t->getName());
}

void TemperamentStore::getBuiltInTemperamentNames (juce::StringArray& out) const
{
    out.clearQuick();
    for (const auto& t : builtInTemperaments)
        out.add (t->getName());
}

const PitchTemperament* TemperamentStore::getUserTemperament (int index) const noexcept
{
    // The cast turns a negative index into a very large number, so one comparison rejects both
    // ends of the range.
    return (unsigned int) index < userTemperaments.size() ? userTemperaments[(size_t) index].get() : nullptr;
}

const PitchTemperament* TemperamentStore::getBuiltInTemperament (int index) const noexcept
{
    return (unsigned int) index < builtInTemperaments.size() ? builtInTemperaments[(size_t) index].get() : nullptr;
}

bool TemperamentStore::addUserTemperament (const juce::String& name, const juce::String& shortName,
                                           const juce::Array<float>& offsets)
{
    // Each entry of this name is removed before the new one is appended, so adding an existing
    // name replaces it and moves it to the end of the list.
    userTemperaments.erase (std::remove_if (userTemperaments.begin(), userTemperaments.end(),
                                            [&name] (const auto& t) { return t->getName() == name; }),
                            userTemperaments.end());
    userTemperaments.push_back (std::make_unique<PitchTemperament> (name, shortName, offsets, -1));
    publishSnapshot();
    return true;
}

bool TemperamentStore::replaceUserTemperament (const juce::String& name, const juce::String& newName,
                                               const juce::String& newShortName, const juce::Array<float>& offsets)
{
    for (auto& t : userTemperaments)
    {
        if (t->getName() == name)
        {
            // The first match is rebuilt in its own slot, so positions in the list do not shift.
            // The root is read from the old object before the assignment destroys it.
            t = std::make_unique<PitchTemperament> (newName, newShortName, offsets, t->getRoot());
            publishSnapshot();
            return true;
        }
    }
    return false;
}

bool TemperamentStore::removeUserTemperament (const juce::String& name)
{
    for (auto it = userTemperaments.begin(); it != userTemperaments.end(); ++it)
    {
        if ((*it)->getName() == name)
        {
            // Erasing invalidates the iterator, so the function leaves the loop at once; only the
            // first match is removed.
            userTemperaments.erase (it);
            publishSnapshot();
            return true;
        }
    }
    return false;
}

juce::String TemperamentStore::createExportJson (const juce::StringArray& names) const
{
    std::vector<const PitchTemperament*> list;
    // The output follows the order of names. Names without a user temperament are skipped, and a
    // name given twice is written twice.
    for (const auto& name : names)
        if (const auto* t = findUserTemperament (name))
            list.push_back (t);

    return listToJson (list);
}

//==============================================================================
int TemperamentStore::getNumStringTunings (int group) const noexcept
{
    return (unsigned int) group < tuningGroups.size() ? (int) tuningGroups[(size_t) group].size() : 0;
}

StringTuning* TemperamentStore::getStringTuning (int group, int index) const noexcept
{
    // An unknown group or index gives null. The tuning stays owned by the store and is destroyed
    // by the next successful loadStringTunings().
    if ((unsigned int) group >= tuningGroups.size())
        return nullptr;

    const auto& tunings = tuningGroups[(size_t) group];
    return (unsigned int) index < tunings.size() ? tunings[(size_t) index].get() : nullptr;
}

bool TemperamentStore::loadStringTunings()
{
    juce::var root;
    // Nothing has been changed yet at this point, so a file that cannot be parsed leaves the
    // earlier tunings in place.
    if (! QuorAudio::parseJsonObjectFile (resourcesFolder.getChildFile ("StringTunings.json"), root))
        return false;

    const auto textList = [&root] (const char* key)
    {
        juce::StringArray list;
        // A missing key, or one that is not an array, gives an empty list rather than a failure.
        if (const auto* items = root.getProperty (key, {}).getArray())
            for (const auto& item : *items)
                list.add (QuorAudio::jsonValueToText (item));
        return list;
    };

    tuningGroupNames = textList ("groups");
    tuningCategories = textList ("categories");
    const auto instruments = textList ("instruments");

    // Destroys the old tunings, so pointers from getStringTuning() must not be used afterwards. If
    // "tunings" is missing, the store is left without groups and the result is still true.
    tuningGroups.clear();

    if (const auto* groups = root.getProperty ("tunings", {}).getArray())
    {
        for (int i = 0; i < groups->size(); ++i)
        {
            // An element that is not an array creates no group, so later groups move down: if
            // element 1 is skipped, element 2 becomes group 1 but still takes its defaults from
            // position 2.
            const auto* entries = groups->getReference (i).getArray();
            if (entries == nullptr)
                continue; // no group for it, but the default lists stay indexed by position

            auto& group = tuningGroups.emplace_back();
            for (const auto& entry : *entries)
            {
                const auto text = [&entry] (const char* key) { return QuorAudio::jsonValueToText (entry.getProperty (key, {})); };

                auto category = text ("category");
                // The entry's own category wins; otherwise the one at the group's position in the
                // file is used, if that list is long enough. The instrument below follows the same
                // rule.
                if (category.isEmpty() && i < tuningCategories.size())
                    category = tuningCategories[i];

                auto instrument = text ("instrument");
                if (instrument.isEmpty() && i < instruments.size())
                    instrument = instruments[i];

                juce::Array<float> notes;
                for (const auto& token : whiteSpacePieces (text ("notes")))
                    notes.add ((float) QuorAudio::parseNoteName (token));

                juce::Array<int> sizes, segments;
                for (const auto& token : whiteSpacePieces (text ("sizes")))
                {
                    const int size = QuorAudio::parseLeadingInt (token);
                    // A size of 0 becomes 3, the same value getStringSize() answers for a string
                    // without a size.
                    sizes.add (size == 0 ? 3 : size);
                }
                for (const auto& token : whiteSpacePieces (text ("segments")))
                    segments.add (QuorAudio::parseLeadingInt (token));

                auto tuning = std::make_unique<StringTuning> (text ("name"), category, notes);
                tuning->instrument = instrument;
                tuning->setStringSizes (sizes);
                tuning->setSegments (segments);
                tuning->setSegmentNames (whiteSpacePieces (text ("segment_names")));
                group.push_back (std::move (tuning));
            }
        }
    }

    return true;
}

//==============================================================================
void addBuiltInTemperaments (TemperamentStore& store)
{
    // Offsets are deviations from equal temperament. In the "Just" row, class 7 has 0.01955, so
    // the fifth is 7.01955 semitones or 701.955 cents, the ratio 3/2; class 4 has -0.13686, giving
    // 386.314 cents, the ratio 5/4.
    struct BuiltIn { const char* shortName; const char* name; int root; float offsets[12]; };

    // Offsets in semitones for pitch classes 0..11 counted from the root.
    static const BuiltIn table[] = {
        { "Just",    "Just / Pure",              -1, { 0, 0.11731f, 0.0391f, 0.15641f, -0.13686f, -0.01955f, -0.09776f, 0.01955f, 0.13687f, -0.15641f, -0.03909f, -0.11731f } },
        { "HJust",   "Harmonic Just / Pure",     -1, { 0, 0.11731f, 0.0391f, 0.15641f, -0.13686f, -0.01955f, -0.175f, 0.01955f, 0.13687f, -0.15641f, -0.31174f, -0.11731f } },
        { "Pythag",  "Pythagorean",              -1, { 0, -0.09775f, 0.0391f, -0.05865f, 0.0782f, -0.01955f, 0.1173f, 0.01955f, -0.0782f, 0.05865f, -0.0391f, 0.09775f } },
        { nullptr,   nullptr,                    -1, {} }, // "Stretched Perfect 5ths", its own class
        { "PyJust",  "Pythagorean Just",         -1, { 0, 0.137f, 0.039f, -0.059f, 0.078f, -0.02f, 0.117f, 0.02f, -0.078f, 0.059f, -0.039f, 0.098f } },
        { "Mean",    "Meantone 1/4 Comma",       -1, { 0, -0.24f, -0.068f, 0.103f, -0.137f, 0.034f, -0.205f, -0.032f, -0.274f, -0.103f, 0.068f, -0.171f } },
        { "Mean1/3", "Meantone 1/3 Comma",       -1, { 0, -0.3685f, -0.1053f, 0.158f, -0.22f, 0.053f, -0.316f, -0.053f, -0.421f, -0.158f, 0.105f, -0.263f } },
        { "Werck3",  "Werckmeister III",          9, { 0, -0.09775f, -0.0782f, -0.05865f, -0.09775f, -0.01955f, -0.1173f, -0.0391f, -0.0782f, -0.1173f, -0.0391f, -0.0782f } },
        { "Werck4",  "Werckmeister IV",           9, { 0, -0.142f, -0.047f, -0.05f, -0.065f, -0.02f, -0.098f, -0.067f, -0.123f, -0.084f, 0.038f, -0.117f } },
        { "Werck5",  "Werckmeister V",            9, { 0, -0.04f, 0.04f, 0, -0.04f, 0.04f, 0, 0.02f, -0.08f, 0, 0.02f, -0.02f } },
        { "Young",   "Young's Well Temperament",  9, { 0, -0.061f, -0.042f, -0.022f, -0.083f, -0.001f, -0.081f, -0.021f, -0.042f, -0.062f, -0.002f, -0.082f } },
        { "Kirn",    "Kirnberger III",            9, { 0, -0.1f, -0.07f, -0.06f, -0.14f, -0.02f, -0.1f, -0.035f, -0.08f, -0.105f, -0.04f, -0.12f } },
        { "Kell",    "Kellner Bach",              9, { 0, -0.1f, -0.056f, -0.06f, -0.112f, -0.02f, -0.12f, -0.028f, -0.08f, -0.084f, -0.04f, -0.092f } },
        { "Barn",    "Barnes Bach",               9, { 0, -0.059f, -0.039f, -0.02f, -0.078f, 0.02f, -0.078f, -0.02f, -0.039f, -0.059f, 0, -0.059f } },
        { "Rous2",   "Rousseau II",               9, { 0, -0.183f, -0.07f, -0.128f, -0.14f, -0.02f, -0.19f, -0.04f, -0.16f, -0.1f, -0.062f, -0.17f } },
        { "Vall",    "Vallotti",                  9, { 0, 0.059f, -0.039f, 0.059f, 0, 0.02f, 0.039f, -0.02f, 0.078f, -0.02f, 0.039f, 0.02f } },
    };

    for (const auto& entry : table)
    {
        // The row without a name only marks a position: the special class is inserted here so that
        // it keeps index 3 in the built-in list.
        if (entry.name == nullptr)
        {
            store.builtInTemperaments.push_back (std::make_unique<QuorAudio::StringPitchTemperament>());
            continue;
        }

        // The Array constructor copies the 12 values, so the temperament does not depend on the
        // table. Entries are appended without publishing; the store's constructor does that once
        // the list is complete.
        store.builtInTemperaments.push_back (std::make_unique<PitchTemperament> (
            juce::String::fromUTF8 (entry.name), juce::String::fromUTF8 (entry.shortName),
            juce::Array<float> (entry.offsets, 12), entry.root));
    }
}

bool loadUserTemperaments (TemperamentStore& store, const juce::String& path, bool append)
{
    // juce::File expects an absolute path, so a relative or empty one is refused before a File is
    // made.
    if (! juce::File::isAbsolutePath (path))
        return false;

    juce::var root;
    if (! QuorAudio::parseJsonObjectFile (juce::File (path), root))
        return false;

    const auto* items = root.getProperty ("temperaments", {}).getArray();
    if (items == nullptr)
        return false;

    // Entries are collected here first, so the failures above leave the store untouched and the
    // user list changes only once the whole file has been read.
    TemperamentStore::TemperamentList read;
    for (const auto& item : *items)
    {
        // Items that are not JSON objects are skipped, and the rest still load.
        if (item.getDynamicObject() == nullptr)
            continue;

        juce::Array<float> offsets;
        // At most 12 offsets are taken. A shorter list is passed on at its own length, and a
        // missing one as an empty array.
        if (const auto* intervals = item.getProperty ("intervals", {}).getArray())
            for (int i = 0; i < juce::jmin (12, intervals->size()); ++i)
                offsets.add (QuorAudio::jsonValueToOffset (intervals->getReference (i)));

        read.push_back (std::make_unique<PitchTemperament> (QuorAudio::jsonValueToText (item.getProperty ("name", {})),
                                                            QuorAudio::jsonValueToText (item.getProperty ("shortname", {})),
                                                            offsets, -1));
    }

    // Without append, a file with an empty "temperaments" array empties the user list and still
    // counts as success.
    if (! append)
        store.userTemperaments.clear();

    for (auto& t : read)
        store.userTemperaments.push_back (std::move (t));

    // The entry at the selected index may now be a different one, so the snapshot is renewed even
    // though the index itself did not change.
    store.publishSnapshot();
    return true;
}

bool saveUserTemperaments (TemperamentStore& store, const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return false;

    std::vector<const PitchTemperament*> list;
    // These pointers are borrowed from the store, so the list must not change before the text has
    // been built.
    for (int i = 0; i < store.getNumUserTemperaments(); ++i)
        list.push_back (store.getUserTemperament (i));

    return QuorAudio::replaceFileWithText (juce::File (path), listToJson (list));
}
