#pragma once

/** The build's settings of the update check: the release server's base address (ending in
    "/"), the product's web site named in the error text, the platform token of the installer's
    file name, the running version and how long a request may wait for the server.
*/
namespace UpdateSettings
{
    const char* releaseServerAddress();
    const char* productWebsite();
    const char* installerPlatform();
    const char* currentVersion();

    /** Well below what quitting waits for the checker thread. */
    constexpr int requestTimeoutMs = 4000;

    /** The most an installer download may be, whatever the release says: far above any
        installer of ours, far below filling a disk. */
    constexpr long long maxInstallerBytes = 1024LL * 1024 * 1024;
}
