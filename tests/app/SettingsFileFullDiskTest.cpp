// The settings writer on a full disk: a write or copy that the disk cuts short is a failure,
// and the file it was meant to replace stays as it was.
//
// A file-size limit on this process stands for the full disk. It cuts the one write that a
// small file takes, which then reports no error: the case the framework's own writers miss.
#include "AppTestSupport.h"

#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "app/ZVConfig.h"
#include "audio/sound/synth/PatchConfig.h"

#include "support/FileSizeLimit.h"

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace
{
using zvtest::FileSizeLimit;

/** A settings element whose text is some thousands of bytes, well inside one stream buffer. */
juce::XmlElement sizeableElement()
{
    juce::XmlElement root ("ZVSettings");
    for (int i = 0; i < 120; ++i)
        root.createNewChildElement ("Item")->setAttribute ("value", "item number " + juce::String (i));
    return root;
}
} // namespace

TEST (SettingsFileFullDisk, AWriteOrCopyCutShortFailsAndLeavesTheTargetAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<bool (const juce::File& folder, const juce::File& target)> run;
    };
    const Case cases[] = {
        { "a settings file written", [] (const juce::File&, const juce::File& target)
          {
              return SettingsFile::write (sizeableElement(), target);
          } },
        { "the default patch saved", [] (const juce::File&, const juce::File& target)
          {
              // A long category stands for a patch of many layers: its file is large too.
              QuorAudio::PatchConfig patch ("Warm");
              patch.category = std::string (4000, 'c');
              return patch.saveToFile (target.getFullPathName().toStdString());
          } },
        { "a settings file copied", [] (const juce::File& folder, const juce::File& target)
          {
              const auto source = folder.getChildFile ("source.xml");
              {
                  const FileSizeLimit room (RLIM_INFINITY);
                  EXPECT_TRUE (source.replaceWithText (sizeableElement().toString()));
              }
              return SettingsFile::copy (source, target);
          } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = apptest::freshFolder();
        const auto target = folder.getChildFile ("settings.xml");
        ASSERT_TRUE (target.replaceWithText ("<old/>"));
        ASSERT_GT (sizeableElement().toString().length(), 3000);

        {
            const FileSizeLimit full (1500);
            EXPECT_FALSE (c.run (folder, target));
        }
        EXPECT_EQ (target.loadFileAsString(), "<old/>");
        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*_temp*").isEmpty()) << "a temporary file left";
    }
}

TEST (SettingsFileFullDisk, TheMetronomePresetBackupIsNeverReplacedByAHalfCopy)
{
    const auto folder = apptest::freshFolder();
    const SettingsStore store (folder);

    // A main file and its backup from earlier saves.
    ZVConfig config;
    config.metronomeGroups.resize (3);
    for (auto& g : config.metronomeGroups)
        g.presets.resize (4);
    ASSERT_TRUE (store.saveMetronomePresets (config));
    const auto main = folder.getChildFile (SettingsStore::metronomePresetsFileName);
    const auto backup = folder.getChildFile (SettingsStore::metronomeBackupFileName);
    ASSERT_TRUE (SettingsFile::copy (main, backup));
    const auto mainText = main.loadFileAsString();

    {
        const FileSizeLimit full ((rlim_t) main.getSize() / 2);
        EXPECT_FALSE (store.saveMetronomePresets (config));
    }

    // Both files still read, whole.
    EXPECT_EQ (main.loadFileAsString(), mainText);
    EXPECT_EQ (backup.loadFileAsString(), mainText);
    ZVConfig back;
    EXPECT_TRUE (store.loadMetronomePresets (back));
    EXPECT_EQ (back.metronomeGroups.size(), 3u);
}
