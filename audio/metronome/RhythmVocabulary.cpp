/*
 * Holds the fixed tables of meters, beat scales, subdivision patterns and interval labels, and
 * answers lookups on them by code or by list index. getNoteValue reduces a meter code to 2, 4, 8
 * or 16, and that result chooses the subdivision and beat-scale lists. The constructor fills the
 * member tables through buildTables; references returned from them live as long as the object.
 * Pictures take two steps: a static method turns a code into a resource name, then loadPicture
 * fetches the bytes through the lookup given to the constructor and decodes them.
 */
#include "audio/metronome/RhythmVocabulary.h"

#include "audio/metronome/MetronomeMeterMapInfo.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace QuorAudio
{

namespace
{
    // x/8 meter codes by beats per bar (index = beats - 1).
    constexpr int eighthMeterCodes[16] = { 418, 419, 300, 420, 396, 301, 398, 430,
                                           302, 450, 460, 303, 462, 463, 464, 465 };

    // Indexed by meterCode - 400, in the order of the additive names below: 402 is 7/8 (3+2+2) and
    // gives 7.
    constexpr int additiveMeterBeats[9] = { 5, 5, 7, 7, 7, 9, 9, 9, 9 };

    // Matched by position to allMeterCodes, which buildTables fills in this order: 5 quick picks,
    // 16 x/2, 16 x/4, 16 x/8, 9 additive and 16 x/16 meters, 78 in all. A name inserted or moved
    // here mislabels codes unless they move with it.
    const char* const allMeterNameList[78] = {
        "1/4", "2/4", "3/4", "4/4", "6/8", "1/2", "2/2", "3/2", "4/2", "5/2", "6/2", "7/2", "8/2", "9/2",
        "10/2", "11/2", "12/2", "13/2", "14/2", "15/2", "16/2", "1/4", "2/4", "3/4", "4/4", "5/4", "6/4",
        "7/4", "8/4", "9/4", "10/4", "11/4", "12/4", "13/4", "14/4", "15/4", "16/4", "1/8", "2/8", "3/8",
        "4/8", "5/8", "6/8", "7/8", "8/8", "9/8", "10/8", "11/8", "12/8", "13/8", "14/8", "15/8", "16/8",
        "5/8 (3+2)", "5/8 (2+3)", "7/8 (3+2+2)", "7/8 (2+2+3)", "7/8 (2+3+2)", "9/8 (2+2+2+3)",
        "9/8 (2+2+3+2)", "9/8 (2+3+2+2)", "9/8 (3+2+2+2)", "1/16", "2/16", "3/16", "4/16", "5/16", "6/16",
        "7/16", "8/16", "9/16", "10/16", "11/16", "12/16", "13/16", "14/16", "15/16", "16/16"
    };

    // A pattern is identified by its code, not its name: "Eighths" belongs to both 160 and 400.
    struct SubdivisionName { int code; const char* name; };

    const SubdivisionName subdivisionNames[] = {
        { 100, "Whole" }, { 102, "Half" }, { 104, "Quarter" }, { 105, "DotQuarter" }, { 106, "Quarters" },
        { 107, "Rest Quarter" }, { 110, "Quarter Triplet" }, { 112, "Triplet Q Q R" }, { 113, "Triplet Q R Q" },
        { 114, "Triplet R Q Q" }, { 115, "Triplet R R Q" },
        { 158, "Eighth" }, { 159, "R E" }, { 160, "Eighths" },
        { 216, "Sixteenth" }, { 217, "R S" }, { 218, "R S R S" }, { 219, "S S S R" }, { 220, "S R S S" },
        { 221, "S R R S" }, { 222, "S S R R" }, { 223, "S S R S" }, { 224, "R S R R" }, { 225, "R R S R" },
        { 226, "R R R S" }, { 228, "R S S S" },
        { 300, "Triplet" }, { 301, "T R T" }, { 302, "R T T" }, { 303, "T T R" }, { 304, "T R R" },
        { 305, "R T R" }, { 306, "R R T" }, { 310, "TTT TTT" }, { 311, "TRT TRT" }, { 312, "RTT RTT" },
        { 313, "TTR TTR" }, { 314, "RRT RRT" },
        { 400, "Eighths" }, { 401, "E R E" }, { 402, "E R E E R" }, { 450, "Triplet 8th" }, { 451, "Te R Te" },
        { 452, "R Te Te" }, { 453, "Te Te R" }, { 454, "R R Te" }, { 460, "Triplet Q" }, { 465, "Triplet H" },
        { 468, "Triplet W" },
        { 500, "Six Sixteenth" }, { 501, "S S R R S S" }, { 502, "Sixteenths" }, { 503, "R S" },
        { 504, "Sixteenths" }, { 505, "Sixteenth One" }, { 518, "Sixteenths R S R S" },
        { 519, "Sixteenths S S S R" }, { 520, "Sixteenths S R S S" }, { 521, "Sixteenths S R R S" },
        { 522, "Sixteenths S S R R" }, { 523, "Sixteenths S S R S" }, { 524, "Sixteenths R S R R" },
        { 525, "Sixteenths R R S R" }, { 526, "Sixteenths R R R S" },
        { 600, "ThirtySecond" }, { 601, "Rest ThirtySecond" }, { 602, "ThirtySecond Rest" },
        { 603, "ThirtySecondTwo" }, { 604, "ThirtySecond RT" }, { 620, "Triplet 32nd" }, { 621, "R T32 T32" },
        { 622, "T32 R T32" }, { 623, "T32 T32 R" }, { 624, "R R T32" }, { 650, "SixtyFourth" },
        { 700, "Quintuplet" }, { 701, "Quintuplet" }, { 710, "Septuplet" }, { 711, "Septuplet" },
        { 720, "Nontuplet" }, { 721, "Nontuplet" }
    };

    // Rhythm-pattern pictures; 460 draws the picture of 110.
    const int subdivisionPictureCodes[] = {
        102, 104, 105, 106, 107, 110, 112, 113, 114, 158, 159, 160, 161, 170, 216,
        218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228,
        300, 301, 302, 303, 304, 305, 306, 307, 310, 311, 312, 313, 314,
        400, 401, 402, 450, 451, 452, 453, 454, 460, 465, 468,
        500, 501, 502, 503, 504, 505, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527,
        550, 551, 552, 553, 554, 555, 556, 600, 601, 602, 603, 604, 620, 621, 622, 623, 624,
        650, 651, 700, 701, 710, 711, 720, 721
    };

    // Beat-unit and note-length pictures.
    enum Unit { whole, dottedWhole, half, dottedHalf, quarter, dottedQuarter, eighth, dottedEighth, sixteenth };

    // Indexed by Unit, so the order must follow that enum.
    const RhythmVocabulary::Picture beatUnitPictures[9] = {
        { "beat_whole.png", 88, 132 },         { "beat_dotted_whole.png", 88, 132 },
        { "beat_half.png", 88, 132 },          { "beat_dotted_half.png", 88, 132 },
        { "beat_quarter.png", 88, 132 },       { "beat_dotted_quarter.png", 88, 132 },
        { "beat_eighth.png", 88, 132 },        { "beat_dotted_eighth.png", 96, 144 },
        { "beat_sixteenth.png", 96, 144 }
    };

    const RhythmVocabulary::Picture metronomeIconPicture { "metronome_icon.png", 76, 76 };

    // Indexed by note-length code; the range check in getNoteValueResourceName relies on there
    // being seven entries.
    const RhythmVocabulary::Picture noteLengthPictures[7] = {
        { "note_whole.png", 55, 88 },          { "note_half.png", 55, 88 },
        { "note_quarter.png", 64, 88 },        { "note_eighth.png", 64, 88 },
        { "note_eighth_triplet.png", 64, 88 }, { "note_sixteenth.png", 64, 88 },
        { "note_sixteenth_sextuplet.png", 64, 88 }
    };

    // Resource names parallel to subdivisionPictureCodes (empty for the shared 460).
    const juce::StringArray& patternResourceNames()
    {
        // Built once on first use and never changed, so the raw pointers that
        // getSubdivisionResourceName and getPictures take from these strings stay valid until
        // static objects are destroyed at exit.
        static const juce::StringArray names = []
        {
            juce::StringArray n;
            // Adds one entry per code, even for 460, so that an index found in
            // subdivisionPictureCodes also fits this array. 216 gives "rhythm_216.png".
            for (auto code : subdivisionPictureCodes)
                n.add (code == 460 ? juce::String() : "rhythm_" + juce::String (code) + ".png");
            return n;
        }();
        return names;
    }

    // The tolerance lets a scale with a small rounding error, such as 2.000001, still match 2.0.
    bool near (double s, double v) noexcept { return std::abs (s - v) < 1.0e-5; }

    // Replaces the list in the given order and keeps duplicates, which the lists with quick picks
    // depend on.
    void fill (juce::Array<int>& codes, std::initializer_list<int> values)
    {
        codes.clearQuick();
        for (auto v : values)
            codes.add (v);
    }
} // namespace

//==============================================================================
RhythmVocabulary::RhythmVocabulary (ResourceLookup lookup)
    : lookupResource (std::move (lookup))
{
    buildTables();
}

void RhythmVocabulary::buildTables()
{
    // The first five codes are the quick picks and occur again in the full list after them. A
    // search by code stops at the quick pick: 160 is found at index 3, not at its later place.
    fill (subdivisionCodes2, { 102, 106, 110, 160, 504,
                               102, 465, 106, 107, 110, 112, 113, 114, 115, 160, 700, 310, 313, 311, 312, 314,
                               710, 504, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527, 720, 468 });
    fill (subdivisionCodes4, { 104, 158, 300, 216, 600,
                               104, 460, 158, 159, 300, 302, 301, 303, 306, 216, 218, 219, 220, 221, 222, 223,
                               224, 225, 226, 228, 701, 450, 453, 451, 452, 454, 711, 600, 601, 602, 721, 650, 465 });
    fill (subdivisionCodes8, { 105, 400, 401, 402, 502, 503, 450, 452, 451, 453, 454, 600, 650 });
    fill (subdivisionCodes16, { 505, 603, 604, 620, 621, 622, 623, 624, 650 });

    // The names must be complete before addMeters runs, because it reads them by position.
    allMeterNames.clear();
    for (auto* n : allMeterNameList)
        allMeterNames.add (n);

    // Codes of 1/4, 2/4, 3/4, 4/4 and 6/8. They must go in first, so that the list holds 5 codes
    // when addMeters takes its first name, "1/2" at index 5.
    allMeterCodes.clearQuick();
    for (auto c : { 200, 201, 202, 203, 301 })
        allMeterCodes.add (c);

    meterCodes2.clearQuick();   meterNames2.clear();
    meterCodes4.clearQuick();   meterNames4.clear();
    meterCodes8.clearQuick();   meterNames8.clear();
    meterCodesAdditive.clearQuick(); meterNamesAdditive.clear();
    meterCodes16.clearQuick();  meterNames16.clear();

    // Appends count meters both to one group's lists and to the all-meters list; codeOfIndex turns
    // 0 to count - 1 into a code.
    auto addMeters = [this] (juce::Array<int>& codes, juce::StringArray& names, auto codeOfIndex, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto code = codeOfIndex (i);
            codes.add (code);
            // The size of allMeterCodes is the index the new code is about to get, so it selects
            // the matching name. Adding the code first would pick the name after it. With 21 codes
            // present, 200 takes name 21, "1/4".
            names.add (allMeterNames[allMeterCodes.size()]);
            allMeterCodes.add (code);
        }
    };

    // The order of these calls must match the groups in allMeterNameList. The resulting index
    // ranges are 5 to 20 for x/2, 21 to 36 for x/4, 37 to 52 for x/8, 53 to 61 for the additive
    // meters and 62 to 77 for x/16.
    addMeters (meterCodes2, meterNames2, [] (int i) { return 100 + i; }, 16);
    addMeters (meterCodes4, meterNames4, [] (int i) { return 200 + i; }, 16);
    addMeters (meterCodes8, meterNames8, [] (int i) { return eighthMeterCodes[i]; }, 16);
    addMeters (meterCodesAdditive, meterNamesAdditive, [] (int i) { return 400 + i; }, 9);
    addMeters (meterCodes16, meterNames16, [] (int i) { return 501 + i; }, 16);

    // The leading 0.0 selects the default beat unit in getMeterUnitResourceName. The other four
    // each have a picture: for x/4 the eighth, quarter, half and dotted half.
    for (auto* a : { &beatScales2, &beatScales4 })
    {
        a->clearQuick();
        for (auto v : { 0.0, 0.5, 1.0, 2.0, 3.0 })
            a->add (v);
    }

    // For x/8 the scales 1 to 4 show the eighth, quarter, dotted quarter and half; for x/16, the
    // sixteenth, eighth, dotted eighth and quarter.
    for (auto* a : { &beatScales8, &beatScales16 })
    {
        a->clearQuick();
        for (auto v : { 0.0, 1.0, 2.0, 3.0, 4.0 })
            a->add (v);
    }

    transpositionLabels = juce::StringArray { "-8ve", "-M7", "-m7", "-M6", "-m6", "-P5", "-T", "-P4", "-M3",
                                              "-m3", "-M2", "-m2", "U", "+m2", "+M2", "+m3", "+M3", "+P4", "+T",
                                              "+P5", "+m6", "+M6", "+m7", "+M7", "+8ve" };

    // "\xc2\xbd" is U+00BD, the fraction one half, in UTF-8.
    intervalStepNames.clear();
    // CharPointer_UTF8 is needed because juce::String's plain const char* constructor expects
    // ASCII. A hex escape also swallows hex digits that follow it, so text placed directly after
    // \xbd must not begin with one.
    for (auto* n : { "U", "m2 (\xc2\xbd)", "M2 (1)", "m3 (1\xc2\xbd)", "M3 (2)", "P4 (2\xc2\xbd)", "TT (3)",
                     "P5 (3\xc2\xbd)", "m6 (4)", "M6 (4\xc2\xbd)", "m7 (5)", "M7 (5\xc2\xbd)", "8ve" })
        intervalStepNames.add (juce::String (juce::CharPointer_UTF8 (n)));

    // Needs all 13 entries, since getSignedStepLabel indexes it with 0 to 12: 7 semitones give
    // "3½".
    stepLabels.clear();
    for (auto* n : { "U", "\xc2\xbd", "1", "1\xc2\xbd", "2", "2\xc2\xbd", "3", "3\xc2\xbd", "4", "4\xc2\xbd", "5",
                     "5\xc2\xbd", "8ve" })
        stepLabels.add (juce::String (juce::CharPointer_UTF8 (n)));

    // Quick picks head the all-meters list and the x/2 and x/4 subdivision lists (see
    // getQuickPickSubdivisionCount); the x/8 and x/16 lists have none.
    quickPickMeterCount = 5;
}

//==============================================================================
int RhythmVocabulary::getNoteValue (int meterCode) noexcept
{
    // Inclusive at both ends: 500 still counts as eighths, while 501, the code of 1/16, starts the
    // sixteenths.
    if (meterCode >= 300 && meterCode <= 500) return 8;
    if (meterCode >= 100 && meterCode <= 199) return 2;
    if (meterCode >= 501)                     return 16;
    return 4;
}

int RhythmVocabulary::meterCodeBeatCount (int meterCode) noexcept
{
    // The offset makes the first code of the range one beat: 100 gives 1 and 115 gives 16.
    if (meterCode >= 100 && meterCode <= 115) return meterCode - 99;
    if (meterCode >= 200 && meterCode <= 215) return meterCode - 199;
    if (meterCode >= 501 && meterCode <= 516) return meterCode - 500;
    if (meterCode >= 400 && meterCode <= 408) return additiveMeterBeats[meterCode - 400];

    // The x/8 codes follow no arithmetic rule, so the table is searched: 396 stands at index 4 and
    // gives 5.
    for (int i = 0; i < 16; ++i)
        if (eighthMeterCodes[i] == meterCode)
            return i + 1;

    // Also reached by codes within a note value's range but past its 16 meters, such as 116.
    return 4;
}

// Inverse of meterCodeBeatCount for the plain codes. An additive grouping is lost: 7 beats with
// 402 give 398, the plain 7/8.
int RhythmVocabulary::meterCodeWithBeatCount (int beats, int meterCode) noexcept
{
    // Keeps beats - 1 inside eighthMeterCodes. The 0 returned is in no meter list, so
    // getMeterCodeName gives an empty string for it.
    if (beats < 1 || beats > 16)
        return 0;

    switch (getNoteValue (meterCode))
    {
        case 2:  return 99 + beats;
        case 8:  return eighthMeterCodes[beats - 1];
        case 16: return 500 + beats;
        default: return 199 + beats;
    }
}

// 103 is 4/2, 504 is 4/16 and 203 is 4/4; for eighths the default is 301, which is 6/8.
int RhythmVocabulary::getDefaultMeterCode (int noteValue) noexcept
{
    switch (noteValue)
    {
        case 2:  return 103;
        case 8:  return 301;
        case 16: return 504;
        default: return 203;
    }
}

// For the listed meters these scales show the same beat unit as scale 0: three eighths make the
// dotted quarter, two sixteenths the eighth.
double RhythmVocabulary::getDefaultBeatScale (int meterCode) noexcept
{
    if (meterCode < 300)  return 1.0;
    if (meterCode <= 500) return 3.0;
    return 2.0;
}

// Must agree with getDefaultBeatScale, where codes 300 to 500 are the eighths and those above are
// the sixteenths.
double RhythmVocabulary::getDefaultBeatScaleForNoteValue (int noteValue) noexcept
{
    if (noteValue == 8)  return 3.0;
    if (noteValue == 16) return 2.0;
    return 1.0;
}

const juce::Array<double>& RhythmVocabulary::getMeterScaleChoices (int meterCode) const noexcept
{
    switch (getNoteValue (meterCode))
    {
        case 2:  return beatScales2;
        case 8:  return beatScales8;
        case 16: return beatScales16;
        default: return beatScales4;
    }
}

juce::String RhythmVocabulary::getMeterCodeName (int meterCode) const
{
    // Codes 200 to 203 and 301 occur twice, as a quick pick and in their own group. Both places
    // carry the same name, so the first match is enough.
    const auto i = allMeterCodes.indexOf (meterCode);
    return i >= 0 ? allMeterNames[i] : juce::String();
}

int RhythmVocabulary::getMeterCodeAt (int index) const noexcept
{
    if (index < 0)
        return 0;

    // Both bounds are tested by this point, as getUnchecked requires. The fallback 203 is 4/4.
    return index < allMeterCodes.size() ? allMeterCodes.getUnchecked (index) : 203;
}

int RhythmVocabulary::indexOfMeterCode (int meterCode) const noexcept
{
    // indexOf returns -1 for an unknown code, raised here to 0. The result therefore cannot be
    // told apart from that of 200, the first entry.
    return juce::jmax (0, allMeterCodes.indexOf (meterCode));
}

juce::String RhythmVocabulary::getMeterNameAt (int index) const
{
    return allMeterNames[index];   // empty out of range
}

// The additive flag matters for 8 alone. The empty list is a member because the method returns a
// reference.
const juce::Array<int>& RhythmVocabulary::getMeterCodesForNoteValue (int noteValue, bool additive) const noexcept
{
    switch (noteValue)
    {
        case 2:  return meterCodes2;
        case 4:  return meterCodes4;
        case 8:  return additive ? meterCodesAdditive : meterCodes8;
        case 16: return meterCodes16;
        default: return emptyCodes;
    }
}

// Branches exactly as getMeterCodesForNoteValue does, so one index means the same meter in both
// lists: with 8 and additive, index 2 is 402 and "7/8 (3+2+2)".
const juce::StringArray& RhythmVocabulary::getMeterNamesForNoteValue (int noteValue, bool additive) const noexcept
{
    switch (noteValue)
    {
        case 2:  return meterNames2;
        case 4:  return meterNames4;
        case 8:  return additive ? meterNamesAdditive : meterNames8;
        case 16: return meterNames16;
        default: return emptyNames;
    }
}

juce::String RhythmVocabulary::getMeterName (const MetronomeMeterMapInfo& entry) const
{
    // beatsonly wins over a stored meter code. A non-zero code that is not in the list gives an
    // empty name, not the top/base form.
    if (! entry.beatsonly && entry.meter != 0)
        return getMeterCodeName (entry.meter);

    return juce::String (entry.topcount) + "/" + juce::String (entry.notebase);
}

juce::String RhythmVocabulary::getMeterPairName (const MetronomeMeterMapInfo& meter, const MetronomeMeterMapInfo& poly,
                                                 bool polyAsMeter) const
{
    // For 4/4 against a 3/4 entry with topcount 3, the result is "4/4 : 3/4" with polyAsMeter and
    // "4/4 : 3" without it.
    return getMeterName (meter) + " : " + (polyAsMeter ? getMeterName (poly) : juce::String (poly.topcount));
}

//==============================================================================
const juce::Array<int>& RhythmVocabulary::getSubdivisionCodes (int meterCode) const noexcept
{
    switch (getNoteValue (meterCode))
    {
        case 2:  return subdivisionCodes2;
        case 8:  return subdivisionCodes8;
        case 16: return subdivisionCodes16;
        default: return subdivisionCodes4;
    }
}

int RhythmVocabulary::indexOfSubdivision (int meterCode, int subdivCode) const noexcept
{
    // In the x/4 list 300 gives 2, its quick-pick place. An absent code gives 0, the same as the
    // first entry.
    return juce::jmax (0, getSubdivisionCodes (meterCode).indexOf (subdivCode));
}

juce::String RhythmVocabulary::getSubdivisionName (int subdivCode) const
{
    for (auto& s : subdivisionNames)
        if (s.code == subdivCode)
            return s.name;

    // A code can have a picture but no name, as 227 does.
    return {};
}

int RhythmVocabulary::getQuickPickSubdivisionCount (int meterCode) noexcept
{
    // Codes below 300 are exactly those to which getNoteValue gives 2 or 4, the two whose lists
    // start with quick picks.
    return meterCode >= 300 ? 0 : 5;
}

//==============================================================================
juce::String RhythmVocabulary::getIntervalStepName (int semitones) const
{
    // Inside the table the direction is dropped: -3 and 3 both give "m3 (1½)". Outside it the sign
    // stays, so -13 gives "-13".
    if (std::abs (semitones) < 13)
        return intervalStepNames[std::abs (semitones)];

    return juce::String (semitones);
}

juce::String RhythmVocabulary::getSignedStepLabel (int semitones) const
{
    // Plain numbers carry no plus sign: 14 gives "14", while 4 gives "+2".
    if (std::abs (semitones) >= 13)
        return juce::String (semitones);

    const juce::String sign (semitones < 0 ? "-" : (semitones > 0 ? "+" : ""));
    return sign + stepLabels[std::abs (semitones)];
}

//==============================================================================
const char* RhythmVocabulary::getMeterUnitResourceName (int meterCode, double s) noexcept
{
    const auto noteValue = getNoteValue (meterCode);

    // Zero and negative scales ask for the default unit. A code below 100 gets the metronome icon
    // only here; with a larger scale it is treated as x/4.
    if (s < 1.0e-6)
    {
        if (noteValue == 8)                        return beatUnitPictures[dottedQuarter].resourceName;
        if (noteValue == 2)                        return beatUnitPictures[half].resourceName;
        if (meterCode >= 200 && meterCode <= 299)  return beatUnitPictures[quarter].resourceName;
        if (noteValue == 16)                       return beatUnitPictures[eighth].resourceName;
        return metronomeIconPicture.resourceName;  // below 100
    }

    // A scale counts notes of the meter's note value, so 3.0 in x/8 is a dotted quarter. The last
    // return of each case serves the remaining choice and also a scale that matches none: 1.7 in
    // x/4 shows the quarter.
    auto unit = [&]() -> Unit
    {
        switch (noteValue)
        {
            case 2:
                if (near (s, 0.5)) return quarter;
                if (near (s, 2.0)) return whole;
                if (near (s, 3.0)) return dottedWhole;
                return half;
            case 8:
                if (near (s, 1.0)) return eighth;
                if (near (s, 2.0)) return quarter;
                if (near (s, 4.0)) return half;
                return dottedQuarter;
            case 16:
                if (near (s, 1.0)) return sixteenth;
                if (near (s, 2.0)) return eighth;
                if (near (s, 4.0)) return quarter;
                return dottedEighth;
            default:
                if (near (s, 0.5)) return eighth;
                if (near (s, 2.0)) return half;
                if (near (s, 3.0)) return dottedHalf;
                return quarter;
        }
    }();

    return beatUnitPictures[unit].resourceName;
}

const char* RhythmVocabulary::getNoteValueResourceName (int code) noexcept
{
    // Note lengths and patterns share one argument, split at 99. Codes 7 to 99 and negative ones
    // have no picture.
    if (code > 99)
        return getSubdivisionResourceName (code);

    return code >= 0 && code <= 6 ? noteLengthPictures[code].resourceName : nullptr;
}

const char* RhythmVocabulary::getSubdivisionResourceName (int subdivCode) noexcept
{
    // Must come before the search: the slot of 460 holds an empty name, which would otherwise be
    // returned.
    if (subdivCode == 460)
        subdivCode = 110;   // shares the quarter-triplet picture

    auto& names = patternResourceNames();

    for (int i = 0; i < (int) std::size (subdivisionPictureCodes); ++i)
        if (subdivisionPictureCodes[i] == subdivCode)
            return names.getReference (i).toRawUTF8();

    return nullptr;
}

const juce::Array<RhythmVocabulary::Picture>& RhythmVocabulary::getPictures()
{
    static const auto pictures = []
    {
        juce::Array<Picture> list;

        for (auto& p : beatUnitPictures)
            list.add (p);

        list.add (metronomeIconPicture);

        for (auto& p : noteLengthPictures)
            list.add (p);

        auto& names = patternResourceNames();

        // Skipping the empty name leaves out 460, whose picture is already listed under 110. The
        // list ends up with 9 + 1 + 7 + 90 = 107 pictures.
        for (int i = 0; i < names.size(); ++i)
            if (names.getReference (i).isNotEmpty())
                list.add ({ names.getReference (i).toRawUTF8(), 0, 0 });

        return list;
    }();

    return pictures;
}

juce::Image RhythmVocabulary::loadPicture (const char* resourceName) const
{
    // The name is null for a code without a picture. The lookup is tested because calling an empty
    // std::function throws.
    if (resourceName == nullptr || ! lookupResource)
        return {};

    int size = 0;
    const auto* data = lookupResource (resourceName, size);

    if (data == nullptr || size <= 0)
        return {};

    // ImageCache identifies an image by the address of its data, so a decoded picture can be
    // reused when lookupResource returns the same pointer again.
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image RhythmVocabulary::createMeterUnitImage (int meterCode) const
{
    // Scale 0.0 requests the default unit: for 301, the dotted quarter.
    return loadPicture (getMeterUnitResourceName (meterCode, 0.0));
}

juce::Image RhythmVocabulary::createMeterUnitImageScaled (int meterCode, double beatScale) const
{
    return loadPicture (getMeterUnitResourceName (meterCode, beatScale));
}

juce::Image RhythmVocabulary::createNoteValueImage (int code) const
{
    // Code 3 asks for note_eighth.png, 216 for rhythm_216.png.
    return loadPicture (getNoteValueResourceName (code));
}

juce::Image RhythmVocabulary::createSubdivisionImage (int subdivCode) const
{
    // 460 asks for rhythm_110.png; 115 has a name but no picture, so the result is a null image.
    return loadPicture (getSubdivisionResourceName (subdivCode));
}

} // namespace QuorAudio
