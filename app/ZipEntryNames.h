#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The names of a zip archive's entries as text.

    The framework keeps an entry's name as the bytes the archive holds, whatever they are, and
    drops the flags that say how to read them; a name that is not UTF-8 then breaks every later
    string and path operation on it (reads past the text, recursion without end). So the names
    are read again from the archive's central directory, with the general-purpose flags and the
    system that made each entry, and decoded as the zip format says:

    - flag bit 11 set: UTF-8;
    - bit 11 clear: the legacy DOS code page 437 (archivers on Windows write "Große Terz/" or
      "Étude/" so), except for entries made on Unix or macOS, whose names are the system's own
      bytes, UTF-8 there.

    A name that is not valid UTF-8 where UTF-8 is due, or that holds a control character (no
    file is named so), cannot be decoded, and the whole archive is refused.
*/
class ZipEntryNames
{
public:
    /** The names of archive's entries, index for index, with backslashes turned into slashes.
        zip is the file archive was opened from. Nothing when a name cannot be decoded, or when
        the file's central directory does not list the entries archive holds (the file changed,
        or is damaged in a way the two readers take differently). */
    static std::optional<juce::StringArray> read (const juce::File& zip, const juce::ZipFile& archive);

    /** The zip format's numbers of the systems that make entries (the high byte of "version
        made by"). */
    enum HostSystem
    {
        hostMsDos = 0,
        hostUnix = 3,
        hostWindowsNtfs = 10,
        hostMacOs = 19
    };

    /** One name's bytes decoded as above; nothing when they cannot be decoded. */
    static std::optional<juce::String> decode (const char* bytes, size_t size, bool utf8Flag, int hostSystem);
};
