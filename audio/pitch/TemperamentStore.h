#pragma once

#include "audio/pitch/PitchTemperament.h"
#include "audio/pitch/StringTuning.h"
#include "audio/pitch/TemperamentSnapshot.h"

#include <atomic>
#include <memory>
#include <vector>

/** The application's one store of temperaments and string tunings.

    It holds the sixteen built-in temperaments (never changed after construction), the
    user's own temperaments, which one is current (an index into one of the two lists, -1
    for none), the default root used in place of a negative root, and the string-tuning
    library read from "StringTunings.json".

    Every member function runs on the message thread, except getSnapshot(): the tuners'
    worker threads and the audio thread read the selection only through the published
    TemperamentSnapshot, which the store replaces atomically after every change. A
    snapshot a reader holds stays valid, and is never freed on the reader's thread.

    Names of temperaments are compared as exact, case-sensitive strings.

    Removing or reloading user temperaments keeps the current index as it is: when the index
    still lies inside the user list the temperament that moved there becomes current, and
    when it lies past the end no temperament is current. Callers select again by name.
*/
class TemperamentStore
{
public:
    /** Built-ins added, built-in 0 ("Just / Pure") current, default root 0 (C). */
    TemperamentStore();
    ~TemperamentStore();

    //==============================================================================
    /** Makes the named temperament current: the empty name selects none (the user flag
        stays), otherwise the first exact match in the user list and then in the built-in
        list. Returns false for an unknown name and keeps the previous selection. */
    bool selectTemperament (const juce::String& name);

    /** The name of the current temperament; empty when none is current. */
    juce::String getCurrentTemperamentName() const;

    /** The short name of the current temperament; empty when none is current. */
    juce::String getCurrentTemperamentShortName() const;

    /** The note through the current temperament: unchanged when none is current; a negative
        root is replaced by the default root. */
    float getTemperedNote (float note, float root) const;

    /** The current index into the list the user flag designates; -1 for none. */
    int getCurrentIndex() const noexcept        { return currentIndex; }

    /** True when the current index refers to the user list. */
    bool isUserSelected() const noexcept        { return userSelected; }

    /** The root used when a caller passes a negative root (a pitch class; 0 is C). */
    float getDefaultRoot() const noexcept       { return defaultRoot; }
    void setDefaultRoot (float newDefaultRoot);

    /** The selection as the worker threads and the audio thread read it. Safe to call on
        any thread; it waits at most for another thread's pointer copy or swap, and does not
        allocate. */
    std::shared_ptr<const QuorAudio::TemperamentSnapshot> getSnapshot() const noexcept;

    /** The audio thread's way to the selection: one attempt at the snapshot's lock. When
        another thread holds it (for a pointer copy or swap), out is left as it is, so the
        caller keeps the snapshot it read before, and the result is false. Never waits,
        never allocates; the snapshot a caller drops is never its last reference. */
    bool tryGetSnapshot (std::shared_ptr<const QuorAudio::TemperamentSnapshot>& out) const noexcept;

    //==============================================================================
    /** The first temperament of that name in the user or built-in list, or nullptr.
        The pointer stays valid until the user list next changes. */
    const QuorAudio::PitchTemperament* findUserTemperament (const juce::String& name) const;
    const QuorAudio::PitchTemperament* findBuiltInTemperament (const juce::String& name) const;

    /** Clears out and fills it with the long names, in list order. */
    void getUserTemperamentNames (juce::StringArray& out) const;
    void getBuiltInTemperamentNames (juce::StringArray& out) const;

    int getNumUserTemperaments() const noexcept     { return (int) userTemperaments.size(); }
    int getNumBuiltInTemperaments() const noexcept  { return (int) builtInTemperaments.size(); }

    /** The temperament at an index of a list, or nullptr when out of range. */
    const QuorAudio::PitchTemperament* getUserTemperament (int index) const noexcept;
    const QuorAudio::PitchTemperament* getBuiltInTemperament (int index) const noexcept;

    /** Removes any user temperament of that name, then appends a new one (root -1) with the
        first twelve offsets. Returns true. */
    bool addUserTemperament (const juce::String& name, const juce::String& shortName,
                             const juce::Array<float>& offsets);

    /** Replaces the first user temperament of that name in place (same position in the list)
        with a new name, short name and the first twelve offsets; a current temperament stays
        current and the snapshot is published again. False when there is no such name. */
    bool replaceUserTemperament (const juce::String& name, const juce::String& newName,
                                 const juce::String& newShortName, const juce::Array<float>& offsets);

    /** Deletes the first user temperament of that name; false when there is none.
        The current index and flag stay as they are. */
    bool removeUserTemperament (const juce::String& name);

    /** The temperament list text ({"temperaments": [...]}) of the first user temperament of
        each given name, in the order of the list; unknown names are skipped. */
    juce::String createExportJson (const juce::StringArray& names) const;

    //==============================================================================
    /** The folder that holds "StringTunings.json" (the application's resources folder). */
    void setResourcesFolder (const juce::File& folder)   { resourcesFolder = folder; }
    const juce::File& getResourcesFolder() const noexcept { return resourcesFolder; }

    /** Reads "StringTunings.json" from the resources folder and replaces the tuning groups,
        group names and categories. A missing file, or one that does not parse as a JSON
        object, changes nothing; the result is then false. */
    bool loadStringTunings();

    /** The number of tuning groups. */
    int getNumTuningGroups() const noexcept   { return (int) tuningGroups.size(); }

    /** The number of tunings in a group; 0 when the group does not exist. */
    int getNumStringTunings (int group) const noexcept;

    /** A tuning, or nullptr when either index is out of range. Valid until the next
        successful loadStringTunings(). */
    QuorAudio::StringTuning* getStringTuning (int group, int index) const noexcept;

    /** The group names from "groups". */
    const juce::StringArray& getTuningGroupNames() const noexcept  { return tuningGroupNames; }

    /** The categories from "categories"; entry i is the default category of group i. */
    const juce::StringArray& getTuningCategories() const noexcept  { return tuningCategories; }

private:
    friend void addBuiltInTemperaments (TemperamentStore&);
    friend bool loadUserTemperaments (TemperamentStore&, const juce::String&, bool);

    using TemperamentList = std::vector<std::unique_ptr<QuorAudio::PitchTemperament>>;

    const QuorAudio::PitchTemperament* getCurrentTemperament() const noexcept;
    void publishSnapshot();

    TemperamentList builtInTemperaments;
    TemperamentList userTemperaments;

    juce::StringArray tuningGroupNames, tuningCategories;
    std::vector<std::vector<std::unique_ptr<QuorAudio::StringTuning>>> tuningGroups;
    juce::File resourcesFolder;

    int currentIndex = 0;
    bool userSelected = false;
    float defaultRoot = 0.0f;

    // The published snapshot. The lock is held only to copy or swap the pointer, so a
    // reader on the audio thread waits at most for a pointer swap.
    std::shared_ptr<const QuorAudio::TemperamentSnapshot> snapshot;
    mutable std::atomic_flag snapshotLock = ATOMIC_FLAG_INIT;
    // Snapshots replaced while a reader may still hold them; freed here, on the message
    // thread, once the store holds the last reference.
    std::vector<std::shared_ptr<const QuorAudio::TemperamentSnapshot>> retiredSnapshots;

    JUCE_DECLARE_NON_COPYABLE (TemperamentStore)
};

/** Appends the sixteen built-in temperaments, in their fixed order. The constructor calls it. */
void addBuiltInTemperaments (TemperamentStore& store);

/** Reads a temperament list text ({"temperaments": [{"name", "shortname", "intervals"}...]})
    from the file at path. When append is false the user list is replaced.
    Returns false, with the user list untouched, for an unreadable or malformed file or one
    without a "temperaments" array. Elements that are not objects are skipped. */
bool loadUserTemperaments (TemperamentStore& store, const juce::String& path, bool append);

/** Writes every user temperament as a temperament list text to the file at path. The text
    goes to a new file beside the old one, which is replaced only when the write succeeded;
    returns false (the old file untouched) when the location cannot be written. */
bool saveUserTemperaments (TemperamentStore& store, const juce::String& path);

namespace QuorAudio
{
    using ::TemperamentStore;
}
