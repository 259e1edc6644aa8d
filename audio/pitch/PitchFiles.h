#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** File helpers shared by the temperament, string-tuning and scale readers and writers.
    Files come from users and downloads, so every reader here fails cleanly on bad input. */
namespace QuorAudio
{

/** Reads a file as text and parses it as JSON. Returns true only when the top level is an
    object (not an array). Text that is not valid UTF-8, nests deeper than the parser can
    safely follow or holds numbers it can't add up (jsonHasOverlongNumber) is refused. */
bool parseJsonObjectFile (const juce::File& file, juce::var& result);

/** Parses an XML file through SafeXml; nullptr when it cannot be read or parsed, has a
    document type or nests too deep. */
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file);

/** A JSON value as text: strings as they are, numbers and booleans in their text form,
    anything else (missing, arrays, objects) as the empty string. */
juce::String jsonValueToText (const juce::var& value);

/** A JSON value as a float offset: numbers, booleans and numeric strings by value; anything
    else, and values that do not fit a finite float, give 0. */
float jsonValueToOffset (const juce::var& value);

/** Bytes from a file as text: UTF-8 as it is, and every byte that does not start a valid UTF-8
    sequence (one cut short, an overlong form, a code point beyond Unicode) as U+FFFD, so the
    result is always text our own files can hold and read back. */
juce::String textFromBytes (const char* bytes, size_t size);

/** Reads a decimal integer as the C library does: leading blanks, an optional sign and the
    leading digits; no digits read 0. Values beyond the int range saturate. */
int parseLeadingInt (const juce::String& text);

/** Writes text to a new file beside target and then moves it over target, so the old file
    survives a failed write (see replaceWithTemporary). Returns false when anything fails. */
bool replaceFileWithText (const juce::File& target, const juce::String& text);

/** Moves a written temporary file over target once it holds expectedSize bytes: the file is
    synced before the move and target's folder after it, so a crash or power cut leaves the
    old file or the new one whole. False, with target as it was, when the file is short or
    anything fails. */
bool replaceWithTemporary (const juce::TemporaryFile& temp, juce::int64 expectedSize, const juce::File& target);

/** Flushes the file's bytes to the disk (fsync); false when it cannot be opened or synced. */
bool syncFile (const juce::File& file);

/** Flushes the folder that holds file (fsync of the folder), which makes a rename into it
    last; false when the folder cannot be opened or synced. */
bool syncFolderOf (const juce::File& file);

/** True when JSON text opens more than maxDepth arrays and objects at once (brackets inside
    strings, in double or single quotes, are not counted). */
bool jsonNestsDeeperThan (const juce::String& text, int maxDepth);

/** True when JSON text holds a number, outside its strings, with a run of more than 18
    digits or an exponent of more than 9, which the framework's number parsing can't add up
    without overflowing. Strings are the user's text and may hold any digits. */
bool jsonHasOverlongNumber (const juce::String& text);

} // namespace QuorAudio
