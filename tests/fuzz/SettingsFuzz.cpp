// The settings files: ".config.xml", ".qxprefs", ".met_presets.xml" and ".drone_presets.xml".
#include "FuzzSupport.h"

#include "app/SettingsFile.h"
#include "app/ZVConfig.h"
#include "app/ZVTPrefs.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = zvfuzz::writeInput ("settings.xml", data, size);
    const auto path = file.getFullPathName().toStdString();

    if (const auto root = SettingsFile::read (file))
    {
        // Both readers get the same root whatever its tag, so each also meets elements meant for
        // the other.
        ZVConfig config;
        config.readFromXml (*root);
        config.writeToXml();

        ZVTPrefs prefs;
        prefs.readFromXml (*root);
        prefs.writeToXml();
    }

    // These two readers take a path and open the file themselves, so they run even when the read
    // above gave null.
    ZVConfig presets;
    presets.readMetronomePresetFile (path);
    presets.readDronePresetFile (path);
    return 0;
}
