// The order in which start-up reads the settings files and save-all writes them, as the
// kernel reports the opens and the replacing renames in the data folder.

#include "AppTestSupport.h"
#include "StartupTestSupport.h"

#include "audio/metronome/MetronomeDrone.h"
#include "audio/sound/synth/PatchConfig.h"

#include <sys/inotify.h>

using apptest::ProgramRun;
using apptest::ScratchHome;

namespace
{
/** Records the names of the files of one folder that are opened or renamed into place. */
class FolderWatch
{
public:
    FolderWatch (const juce::File& folder, uint32_t mask)
    {
        fd = inotify_init1 (IN_NONBLOCK);
        if (fd >= 0)
            watch = inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), mask);
    }

    ~FolderWatch()
    {
        if (fd >= 0)
            close (fd);
    }

    bool ok() const { return fd >= 0 && watch >= 0; }

    /** The names reported so far, in order, limited to the given ones (each kept once when
        firstOnly). */
    juce::StringArray take (const juce::StringArray& names, bool firstOnly)
    {
        alignas (inotify_event) char buffer[16384];
        for (;;)
        {
            const auto got = read (fd, buffer, sizeof (buffer));
            if (got <= 0)
                break;

            for (ssize_t at = 0; at < got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (buffer + at);
                if (event->len > 0)
                {
                    const juce::String name (juce::CharPointer_UTF8 (event->name));
                    if (names.contains (name) && ! (firstOnly && seen.contains (name)))
                        seen.add (name);
                }
                at += (ssize_t) (sizeof (inotify_event) + event->len);
            }
        }
        auto result = seen;
        seen.clear();
        return result;
    }

private:
    int fd = -1, watch = -1;
    juce::StringArray seen;
};
} // namespace

TEST (SettingsOrder, StartUpReadsAndSaveAllWritesInTheirOrder)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto root = apptest::freshFolder();
    ScratchHome home (root, root.getChildFile ("bin"));
    const auto data = home.dataFolder();

    // A first run leaves every file (the device state written by hand: there is no device).
    {
        ProgramRun first (home.bases);
        ASSERT_TRUE (first.startAndWaitForEngine());
        (void) first.bridge.saveAllSettings();
    }
    apptest::writeText (data.getChildFile (".audiosetup.xml"), "<?xml version=\"1.0\"?>\n<DEVICESETUP/>");

    const juce::StringArray loaded { ".qxprefs", ".temperaments.json", ".config.xml", ".audiosetup.xml",
                                     ".drone_presets.xml", ".met_presets.xml", ".stats_prefs.xml" };
    FolderWatch opens (data, IN_OPEN);
    ASSERT_TRUE (opens.ok());

    ProgramRun second (home.bases);
    ASSERT_TRUE (second.startAndWaitForEngine());
    EXPECT_EQ (opens.take (loaded, true).joinIntoString (" "), loaded.joinIntoString (" "));

    const juce::StringArray saved { "default.wrakpatch", ".qxprefs", ".drone_presets.xml", ".temperaments.json",
                                    ".stats_prefs.xml", ".met_presets_backup.xml", ".met_presets.xml", ".config.xml" };
    FolderWatch renames (data, IN_MOVED_TO);
    ASSERT_TRUE (renames.ok());
    second.state.currentPatch->name = "Clarinet Full Range";   // a loaded instrument is saved first

    (void) second.bridge.saveAllSettings();
    EXPECT_EQ (renames.take (saved, false).joinIntoString (" "), saved.joinIntoString (" "));

    QuorAudio::MetronomeDrone::setFactory ({});
}
