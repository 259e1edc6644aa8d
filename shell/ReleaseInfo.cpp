/*
 * Fetches the description of the latest release, reduces it to a version, notes and a list of
 * files, and decides whether a version is newer and which file may be downloaded. Data runs from
 * fetchLatest() through parseAnswer(), which checks the raw bytes, to parse(), which checks the
 * structure; a failure at one of these steps gives null. parse() stores names and addresses
 * unchecked, so findInstallerAsset() tests them before it hands out a file. The one state these
 * functions share is the flag that admits plain http to the loopback host.
 */
#include "shell/ReleaseInfo.h"

#include "shell/CancellableWebRequest.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
    std::atomic<bool> loopbackHttpAllowed { false };

    /** The leading decimal integer of a version token (leading blanks, an optional sign);
        0 without digits. */
    int leadingNumber (const juce::String& token)
    {
        auto t = token.trimStart();
        bool negative = false;

        if (t.startsWithChar ('-') || t.startsWithChar ('+'))
        {
            negative = t.startsWithChar ('-');
            t = t.substring (1);
        }

        // The sum is held in 64 bits and capped at the largest int after each digit, so the next
        // multiplication by ten cannot overflow however long the token is. "12b3" gives 12.
        juce::int64 value = 0;

        for (auto c : t)
        {
            if (c < '0' || c > '9')
                break;

            value = juce::jmin<juce::int64> (value * 10 + (c - '0'), std::numeric_limits<int>::max());
        }

        return (int) (negative ? -value : value);
    }

    /** A byte count from the answer, or 0 when it is no whole number in range: the cast of a
        double outside the 64-bit range is undefined, and text would be read without a bound. */
    juce::int64 sizeFrom (const juce::var& value)
    {
        if (value.isInt() || value.isInt64())
            return juce::jmax<juce::int64> (0, (juce::int64) value);

        if (value.isDouble())
        {
            const auto d = (double) value;
            // 2^63 itself is one past the largest int64.
            if (std::isfinite (d) && d >= 0.0 && d < 9223372036854775808.0 && d == std::floor (d))
                return (juce::int64) d;
        }

        return 0;
    }

    // A release description nests three levels; the parser recurses once per level.
    constexpr int maxAnswerNesting = 32;

    // A release description is small; anything much larger is not one.
    constexpr size_t maxAnswerBytes = (size_t) 1 << 20;

    // A missing part becomes an empty string, which leadingNumber() reads as 0.
    juce::String tokenAt (const juce::StringArray& tokens, int index)
    {
        return juce::isPositiveAndBelow (index, tokens.size()) ? tokens[index] : juce::String();
    }
} // namespace

std::unique_ptr<ReleaseInfo> ReleaseInfo::parse (const juce::String& jsonText)
{
    // Both tests scan the raw text and have to come first: once the parser runs, deep nesting is
    // already using up the stack.
    if (QuorAudio::jsonNestsDeeperThan (jsonText, maxAnswerNesting) || QuorAudio::jsonHasOverlongNumber (jsonText))
        return nullptr;

    juce::var json;

    if (juce::JSON::parse (jsonText, json).failed() || ! json.isObject())
        return nullptr;

    auto info = std::make_unique<ReleaseInfo>();
    info->versionString = json["tag_name"].toString();

    if (info->versionString.isEmpty())
        return nullptr;

    const auto& assets = json["assets"];

    if (! assets.isArray())
        return nullptr;

    info->releaseNotes = json["body"].toString();

    for (auto& item : *assets.getArray())
    {
        if (! item.isObject())
            continue;

        ReleaseAsset asset;
        asset.name = item["name"].toString();
        asset.url = item["url"].toString();
        asset.size = sizeFrom (item["size"]);
        info->assets.add (asset);
    }

    return info;
}

std::unique_ptr<ReleaseInfo> ReleaseInfo::fetchLatest (const juce::URL& baseAddress, juce::Thread* thread, int timeoutMs)
{
    // The file name is appended as is, so baseAddress has to end in a slash.
    const auto address = baseAddress.toString (false) + "latest" + ".json";

    if (! isAllowedAddress (address))
        return nullptr;

    CancellableWebRequest request ((juce::URL (address)), thread, timeoutMs, 5);

    if (! request.open())
        return nullptr;

    juce::MemoryOutputStream body;
    char buffer[4096];

    for (;;)
    {
        const int n = request.read (buffer, (int) sizeof (buffer));

        if (n <= 0)
            break;

        body.write (buffer, (size_t) n);

        // Tested after each piece, so an endless answer is dropped at most one buffer past the
        // limit.
        if (body.getDataSize() > maxAnswerBytes)
            return nullptr;
    }

    // A read of 0 or less ends the loop for a complete answer and for a broken or stopped one
    // alike. They are told apart here, so that a partial answer is not parsed.
    if (request.isError() || (thread != nullptr && thread->threadShouldExit()))
        return nullptr;

    return parseAnswer (body.getData(), body.getDataSize());
}

std::unique_ptr<ReleaseInfo> ReleaseInfo::parseAnswer (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);

    // The framework's UTF-8 reader steps past the end of malformed text; a NUL would cut the
    // answer short unseen.
    if (size == 0 || size > maxAnswerBytes || std::memchr (text, 0, size) != nullptr || ! QuorAudio::SafeXml::isValidUtf8 (text, size))
        return nullptr;

    return parse (juce::String::fromUTF8 (text, (int) size));
}

bool ReleaseInfo::isNewerVersion (const juce::String& current, const juce::String& candidate)
{
    const auto c = juce::StringArray::fromTokens (current, ".", {});
    const auto r = juce::StringArray::fromTokens (candidate, ".", {});

    // Parts compare as numbers, not as text: from 1.9 to 1.10 the first parts tie and 9 < 10 makes
    // the candidate newer.
    const auto c0 = leadingNumber (tokenAt (c, 0)), r0 = leadingNumber (tokenAt (r, 0));

    if (c0 != r0)
        return c0 < r0;

    const auto r1 = tokenAt (r, 1);

    // Digits and an empty part order before "b". A candidate such as "1.b3" skips the numbers, and
    // a different second part then counts as newer in either direction.
    if (r1.compare ("b") < 0)
    {
        const auto c1 = leadingNumber (tokenAt (c, 1)), n1 = leadingNumber (r1);

        if (c1 != n1)
            return c1 < n1;

        // With equal second numbers a third part beats none: 1.2 to 1.2.0 is an update, 1.2.3 to
        // 1.2 is not. Parts after the third are ignored.
        if (c.size() <= 2)
            return r.size() > 2;

        if (r.size() <= 2)
            return false;

        return leadingNumber (tokenAt (c, 2)) < leadingNumber (tokenAt (r, 2));
    }

    return ! tokenAt (c, 1).equalsIgnoreCase (r1);
}

bool ReleaseInfo::isPlainFileName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.startsWithChar ('.'))
        return false;

    for (auto ch : name)
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\' || ch == ':')
            return false;

    return true;
}

bool ReleaseInfo::isAllowedAddress (const juce::String& url)
{
    const juce::URL u (url);
    const auto scheme = u.getScheme();

    if (scheme.equalsIgnoreCase ("https"))
        return u.getDomain().isNotEmpty();

    if (scheme.equalsIgnoreCase ("http") && loopbackHttpAllowed.load())
    {
        const auto host = u.getDomain().upToFirstOccurrenceOf (":", false, false);
        return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost");
    }

    return false;
}

bool ReleaseInfo::isAllowedRedirect (const juce::URL& from, const juce::URL& to)
{
    // Since scheme, host and port have to match, a redirect can change only the path and
    // parameters.
    const auto host = to.getDomain();

    return isAllowedAddress (to.toString (true)) && ! host.containsAnyOf ("@\\")
           && to.getScheme().equalsIgnoreCase (from.getScheme()) && host.equalsIgnoreCase (from.getDomain())
           && to.getPort() == from.getPort();
}

bool ReleaseInfo::isInstallablePackage (const juce::String& name, const juce::String& platformToken)
{
    juce::StringArray extensions;

    if (platformToken == "linux")
        extensions = { ".deb", ".rpm", ".tar.gz", ".tar.xz" };
    else if (platformToken == "win")
        extensions = { ".exe", ".msi" };
    else if (platformToken == "mac")
        extensions = { ".dmg", ".pkg" };

    for (auto& e : extensions)
        if (name.endsWithIgnoreCase (e))
            return true;

    return false;
}

void ReleaseInfo::allowLoopbackHttp (bool allow)
{
    loopbackHttpAllowed = allow;
}

const ReleaseAsset* ReleaseInfo::findInstallerAsset (const juce::String& platformToken) const
{
    // With version 2.1 and "linux" the prefix ends in "-2.1-linux."; the dot keeps
    // "-2.1-linux-arm.deb" out. The first asset with the prefix decides: if it fails a test the
    // result is null and later ones are not tried. The pointer refers into assets and holds only
    // while that array is unchanged.
    const auto prefix = "zorventatuner-" + versionString + "-" + platformToken + ".";

    for (auto& asset : assets)
        if (asset.name.startsWith (prefix))
            return (isPlainFileName (asset.name) && isAllowedAddress (asset.url) && isInstallablePackage (asset.name, platformToken))
                       ? &asset : nullptr;

    return nullptr;
}
