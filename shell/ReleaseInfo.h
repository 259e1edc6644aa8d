#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** One downloadable file of a release. */
struct ReleaseAsset
{
    juce::String name;
    juce::String url;
    juce::int64 size = 0;   ///< bytes; 0 when the server does not say
};

/** What the release server's description of its latest release is reduced to:
    "tag_name", "body" and "assets" (each with "name", "url" and "size").
*/
class ReleaseInfo
{
public:
    juce::String versionString;
    juce::String releaseNotes;
    juce::Array<ReleaseAsset> assets;

    /** The description from its JSON text, or null when it is no object, has an empty
        "tag_name" or no "assets" array. Elements of "assets" that are no objects are skipped.
        Text nesting deeper than a release description could, or with numbers too long to
        read, is refused unparsed. A "size" that is no whole number of bytes in the 64-bit
        range (negative, fractional, huge, text) counts as not given (0). */
    static std::unique_ptr<ReleaseInfo> parse (const juce::String& jsonText);

    /** parse() for the bytes of the server's answer; null unless they are valid UTF-8 without a
        NUL and at most 1 MiB (no release description comes near that). */
    static std::unique_ptr<ReleaseInfo> parseAnswer (const void* data, size_t size);

    /** GETs baseAddress + "latest.json" and parses the answer; null on any failure. The
        request gives up after timeoutMs and the body is read in pieces so that thread (when
        given) can stop it. */
    static std::unique_ptr<ReleaseInfo> fetchLatest (const juce::URL& baseAddress, juce::Thread* thread, int timeoutMs);

    /** Whether candidate names a newer release than current, by the program's own rule: the
        first numbers, then (for a second part that orders before "b") the second numbers and the
        third, else whether the second parts differ ignoring case. */
    static bool isNewerVersion (const juce::String& current, const juce::String& candidate);

    /** The first asset whose name starts with "zorventatuner-" + version + "-" + platform + "."
        (exact case), when its name and address are safe to download and it is a package the
        platform installs; null otherwise. */
    const ReleaseAsset* findInstallerAsset (const juce::String& platformToken) const;

    /** A plain file name: no path separator, not "." or "..", no leading dot, no control
        characters. */
    static bool isPlainFileName (const juce::String& name);

    /** Whether a download may come from this address: https, or http to the loopback host
        when the build allows it for tests. */
    static bool isAllowedAddress (const juce::String& url);

    /** Whether a request for from may follow the server's redirect to to: to must be an
        allowed address of the same scheme, host and port. */
    static bool isAllowedRedirect (const juce::URL& from, const juce::URL& to);

    /** Whether name ends in an extension of the packages the platform installs ("linux":
        .deb, .rpm, .tar.gz, .tar.xz; "win": .exe, .msi; "mac": .dmg, .pkg). Scripts and
        launchers (.sh, .desktop, ...) never are. */
    static bool isInstallablePackage (const juce::String& name, const juce::String& platformToken);

    /** Allows plain http to 127.0.0.1 and localhost (for tests with a loopback server). */
    static void allowLoopbackHttp (bool allow);
};
