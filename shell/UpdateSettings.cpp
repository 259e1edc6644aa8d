#include "shell/UpdateSettings.h"

namespace UpdateSettings
{
const char* releaseServerAddress() { return ZV_RELEASE_SERVER_URL; }
const char* productWebsite()       { return ZV_PRODUCT_WEBSITE; }
const char* installerPlatform()    { return ZV_INSTALLER_PLATFORM; }
const char* currentVersion()       { return "2.0.7"; }
}
