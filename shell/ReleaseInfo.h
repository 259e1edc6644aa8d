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
        "tag_name" or no "assets" array. Elements of "assets" that are no objects are skipped. */
    static std::unique_ptr<ReleaseInfo> parse (const juce::String& jsonText);

    /** GETs baseAddress + "latest.json" and parses the answer; null on any failure. The
        request gives up after timeoutMs and the body is read in pieces so that thread (when
        given) can stop it. */
    static std::unique_ptr<ReleaseInfo> fetchLatest (const juce::URL& baseAddress, juce::Thread* thread, int timeoutMs);

    /** Whether candidate names a newer release than current, by the program's own rule: the
        first numbers, then (for a second part that orders before "b") the second numbers and the
        third, else whether the second parts differ ignoring case. */
    static bool isNewerVersion (const juce::String& current, const juce::String& candidate);

    /** The first asset whose name starts with "zorventatuner-" + version + "-" + platform + "."
        (exact case), and whose name and address are safe to download; null when none is. */
    const ReleaseAsset* findInstallerAsset (const juce::String& platformToken) const;

    /** A plain file name: no path separator, not "." or "..", no leading dot, no control
        characters. */
    static bool isPlainFileName (const juce::String& name);

    /** Whether a download may come from this address: https, or http to the loopback host
        when the build allows it for tests. */
    static bool isAllowedAddress (const juce::String& url);

    /** Allows plain http to 127.0.0.1 and localhost (for tests with a loopback server). */
    static void allowLoopbackHttp (bool allow);
};
