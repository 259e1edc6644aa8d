#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace QuorAudio
{

struct MetronomeMeterMapInfo;

/** The program's rhythmic vocabulary: meter codes with their names and beat counts, the meters and
    subdivision patterns offered per note value, beat-scale choices, transposition and interval-step
    labels, and the pictures of meters, beat units, note lengths and subdivision patterns.

    Meter codes and subdivision codes are two separate number spaces stored in presets, the
    configuration and exchange files, so their numbering never changes. Note value of a meter code:
    300 to 500 (eighth meters, additive ones included) -> 8; 100 to 199 -> 2; 501 and above -> 16;
    anything else -> 4.

    One instance is built by the engine controller at start-up and never changes afterwards; its
    tables may be read from any thread. The picture operations run on the message thread, where the
    framework's image cache lives. Names are not translated.
*/
class RhythmVocabulary
{
public:
    /** Finds an embedded resource by its file name (for example "beat_quarter.png"), returning
        its data and setting dataSize, or nullptr when there is no such resource.
    */
    using ResourceLookup = std::function<const void* (const char* resourceName, int& dataSize)>;

    /** One picture the vocabulary draws: its resource name and its size in pixels (0 x 0 where
        the size is free, as for the rhythm patterns).
    */
    struct Picture
    {
        const char* resourceName;
        int width, height;
    };

    /** Builds every table. Pictures are looked up with `lookup`; without one every picture
        operation returns a null image.
    */
    explicit RhythmVocabulary (ResourceLookup lookup = {});

    //==============================================================================
    /** Beats per bar: n for an n/d code, 5, 5, 7, 7, 7, 9, 9, 9, 9 for the additive codes 400 to
        408, 4 for any other code.
    */
    static int meterCodeBeatCount (int meterCode) noexcept;

    /** The code with the note value of meterCode and the given beats per bar (additive codes count
        as x/8, giving a plain x/8 code); 0 when beats is outside 1 to 16.
    */
    static int meterCodeWithBeatCount (int beats, int meterCode) noexcept;

    /** 2, 4, 8 or 16. */
    static int getNoteValue (int meterCode) noexcept;

    /** 103 for 2, 301 for 8, 504 for 16, 203 for anything else. */
    static int getDefaultMeterCode (int noteValue) noexcept;

    /** 1.0 below 300, 3.0 from 300 to 500, 2.0 above 500. */
    static double getDefaultBeatScale (int meterCode) noexcept;

    /** 3.0 for 8, 2.0 for 16, 1.0 otherwise. */
    static double getDefaultBeatScaleForNoteValue (int noteValue) noexcept;

    /** The five beat-scale choices of the code's note value. */
    const juce::Array<double>& getMeterScaleChoices (int meterCode) const noexcept;

    /** Name of the first entry of the all-meters list with this code, or an empty string. */
    juce::String getMeterCodeName (int meterCode) const;

    /** Code at index of the all-meters list; 203 at or past the end, 0 for a negative index. */
    int getMeterCodeAt (int index) const noexcept;

    /** Index of the first match in the all-meters list; 0 when there is none. */
    int indexOfMeterCode (int meterCode) const noexcept;

    /** Name at index of the all-meters list; empty at or past the end and when negative. */
    juce::String getMeterNameAt (int index) const;

    /** The all-meters list (quick picks first), codes and names in parallel. */
    const juce::Array<int>& getAllMeterCodes() const noexcept     { return allMeterCodes; }
    const juce::StringArray& getAllMeterNames() const noexcept    { return allMeterNames; }

    /** Number of quick picks at the head of the all-meters list. */
    int getQuickPickMeterCount() const noexcept                   { return quickPickMeterCount; }

    /** Meter codes and names for a note value of 2, 4 or 16, and for 8 the plain or the additive
        list; the empty lists for any other value.
    */
    const juce::Array<int>& getMeterCodesForNoteValue (int noteValue, bool additive) const noexcept;
    const juce::StringArray& getMeterNamesForNoteValue (int noteValue, bool additive) const noexcept;

    /** The entry's meter name, or "top/base" for a beats-only entry or one without a meter code. */
    juce::String getMeterName (const MetronomeMeterMapInfo& entry) const;

    /** meter's name, " : ", then poly's name (polyAsMeter) or poly's top count alone. */
    juce::String getMeterPairName (const MetronomeMeterMapInfo& meter, const MetronomeMeterMapInfo& poly,
                                   bool polyAsMeter) const;

    //==============================================================================
    /** The subdivision list of the code's note value (quick picks first for x/2 and x/4). */
    const juce::Array<int>& getSubdivisionCodes (int meterCode) const noexcept;

    /** Index of the first match in that list; 0 when absent. */
    int indexOfSubdivision (int meterCode, int subdivCode) const noexcept;

    /** The pattern's name, or an empty string. */
    juce::String getSubdivisionName (int subdivCode) const;

    /** 0 for codes from 300 up, 5 below 300. */
    static int getQuickPickSubdivisionCount (int meterCode) noexcept;

    //==============================================================================
    /** Labels for -12 to +12 semitones (index = semitones + 12): "-8ve" ... "U" ... "+8ve". */
    juce::StringArray transpositionLabels;

    /** Names for 0 to 12 semitones: "U", "m2 (½)" ... "8ve". */
    juce::StringArray intervalStepNames;

    /** Sizes in whole steps for 0 to 12 semitones: "U", "½" ... "8ve". */
    juce::StringArray stepLabels;

    /** intervalStepNames[|n|] when |n| < 13, else n as signed decimal text. */
    juce::String getIntervalStepName (int semitones) const;

    /** "-", "+" or nothing, then stepLabels[|n|] when |n| < 13 (-3 -> "-1½"); else n as text. */
    juce::String getSignedStepLabel (int semitones) const;

    //==============================================================================
    /** The default beat unit of a meter (x/8: dotted quarter, x/2: half, x/4: quarter, x/16:
        eighth, below 100: the metronome icon).
    */
    juce::Image createMeterUnitImage (int meterCode) const;

    /** The beat unit for a chosen beat scale (below 1e-6: the default unit). */
    juce::Image createMeterUnitImageScaled (int meterCode, double beatScale) const;

    /** A note length for codes 0 to 6 (whole ... sixteenth sextuplet) or, above 99, a pattern. */
    juce::Image createNoteValueImage (int code) const;

    /** The rhythm-pattern picture of a subdivision code; null for codes without one. */
    juce::Image createSubdivisionImage (int subdivCode) const;

    /** Resource names the picture operations ask for (null when a code has no picture). */
    static const char* getMeterUnitResourceName (int meterCode, double beatScale) noexcept;
    static const char* getNoteValueResourceName (int code) noexcept;
    static const char* getSubdivisionResourceName (int subdivCode) noexcept;

    /** Every picture the vocabulary can ask for, with its size: the nine beat units, the
        metronome icon, the seven note lengths and the 90 rhythm patterns.
    */
    static const juce::Array<Picture>& getPictures();

private:
    void buildTables();
    juce::Image loadPicture (const char* resourceName) const;

    ResourceLookup lookupResource;

    juce::Array<int> subdivisionCodes2, subdivisionCodes4, subdivisionCodes8, subdivisionCodes16;
    juce::Array<int> emptyCodes;
    juce::StringArray emptyNames;
    juce::Array<int> allMeterCodes;
    juce::StringArray allMeterNames;
    juce::Array<int> meterCodes2, meterCodes4, meterCodes8, meterCodesAdditive, meterCodes16;
    juce::StringArray meterNames2, meterNames4, meterNames8, meterNamesAdditive, meterNames16;
    juce::Array<double> beatScales2, beatScales4, beatScales8, beatScales16;
    int quickPickMeterCount = 5;

    JUCE_DECLARE_NON_COPYABLE (RhythmVocabulary)
};

} // namespace QuorAudio
