// The release server's answer to the update check ("latest.json"), as the checker reads it.
#include "FuzzSupport.h"

#include "shell/ReleaseInfo.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto info = ReleaseInfo::parseAnswer (data, size);

    if (info == nullptr)
        return 0;

    ReleaseInfo::isNewerVersion ("2.0.7", info->versionString);

    for (const auto* platform : { "linux", "win", "mac" })
        info->findInstallerAsset (platform);

    const juce::URL releaseHost ("https://releases.zorventa.app/tuner/latest.json");

    for (auto& asset : info->assets)
    {
        ReleaseInfo::isPlainFileName (asset.name);
        ReleaseInfo::isAllowedRedirect (releaseHost, juce::URL (asset.url));
    }

    return 0;
}
