// The subdivision pictures of the metronome's choosers and the note-length button, drawn
// with the rhythm-picture engraver. Names spell the pattern: Q quarter, E eighth, S
// sixteenth, T and Th thirty-second, H half, R a rest of the surrounding value, d a dot;
// "_trip" groups are triplets, a repeated group ("RSS_RSS") is two beats' worth. Names
// that are plain note values are that one note, as the note-length button shows them.

#include "tools/content/AppPictures.h"
#include "tools/content/RhythmPictures.h"

namespace ZvContent
{

void AppPictures::addSubdivisions (std::vector<Png>& out)
{
    static const std::pair<const char*, const char*> patterns[] = {
        { "half", "h" }, { "quarter", "q" }, { "quarterdot", "q." }, { "8th", "e" }, { "16th", "s" }, { "64th", "x" },
        { "8th_trip", "3:e e e" }, { "16th_sex", "6:s s s s s s" }, { "4_16ths", "s s s s" },
        { "8_32nd", "t t t t t t t t" }, { "64th_SSSS", "x x x x" },
        { "QQ", "q q" }, { "RQ", "E q" }, { "EE", "e e" }, { "EEE", "e e e" }, { "EEEE", "e e e e" },
        { "ER", "e E" }, { "RE", "E e" }, { "ERE", "e E e" }, { "EREER", "e E e e E" }, { "dER", "e. S" },
        { "SS", "s s" }, { "RS", "S s" },
        { "32nd_TT", "t t" }, { "32nd_RT", "T t" },
        { "eR_ThThThTh", "s S|t t t t" }, { "ThThThTh_eR", "t t t t|s S" },
        { "pattern_dES", "e. s" }, { "pattern_ESS", "e s s" }, { "pattern_SdE", "s e." }, { "pattern_SES", "s e s" },
        { "pattern_SSE", "s s e" },
        { "4th_trip_QQQ", "3:q q q" }, { "4th_trip_QQR", "3:q q Q" }, { "4th_trip_QRQ", "3:q Q q" }, { "4th_trip_RQQ", "3:Q q q" },
        { "half_trip_HHH", "3:h h h" }, { "whole_trip_HHH", "3:w w w" },
        { "8th_trip_EEE", "3:e e e" }, { "8th_trip_EER", "3:e e E" }, { "8th_trip_ERE", "3:e E e" }, { "8th_trip_REE", "3:E e e" },
        { "8th_trip_ERR", "3:e E E" }, { "8th_trip_RER", "3:E e E" }, { "8th_trip_RRE", "3:E E e" },
        { "8th_trip_EQ", "3:e q" }, { "8th_trip_QE", "3:q e" }, { "8th_trip_QR", "3:q E" },
        { "8th_trip_EEE_EEE", "3:e e e|3:e e e" }, { "8th_trip_EER_EER", "3:e e E|3:e e E" },
        { "8th_trip_ERE_ERE", "3:e E e|3:e E e" }, { "8th_trip_REE_REE", "3:E e e|3:E e e" },
        { "8th_trip_RRE_RRE", "3:E E e|3:E E e" },
        { "16th_trip_SSS_SSS", "3:s s s|3:s s s" }, { "16th_trip_RSS_RSS", "3:S s s|3:S s s" },
        { "16th_trip_SRS_SRS", "3:s S s|3:s S s" }, { "16th_trip_SSR_SSR", "3:s s S|3:s s S" },
        { "16th_trip_RRS_RRS", "3:S S s|3:S S s" },
        { "32nd_trip_TTT", "3:t t t" }, { "32nd_trip_RTT", "3:T t t" }, { "32nd_trip_TRT", "3:t T t" },
        { "32nd_trip_TTR", "3:t t T" }, { "32nd_trip_RRT", "3:T T t" },
        { "quintuplet_common", "5:s s s s s" }, { "quintuplet_cut", "5:e e e e e" },
        { "septuplet_common", "7:s s s s s s s" }, { "septuplet_cut", "7:e e e e e e e" },
        { "nontuplet_common", "9:s s s s s s s s s" }, { "nontuplet_cut", "9:e e e e e e e e e" },
        { "RSSS", "S s s s" }, { "SRSS", "s S s s" }, { "SSRS", "s s S s" }, { "SSSR", "s s s S" },
        { "RSRS", "S s S s" }, { "SRRS", "s S S s" }, { "SSRR", "s s S S" }, { "RRSR", "S S s S" },
        { "RSRR", "S s S S" }, { "RRRS", "S S S s" }, { "SRRR", "s S S S" },
        { "RSSS_RSSS", "S s s s|S s s s" }, { "SRSS_SRSS", "s S s s|s S s s" }, { "SSRS_SSRS", "s s S s|s s S s" },
        { "SSSR_SSSR", "s s s S|s s s S" }, { "RSRS_RSRS", "S s S s|S s S s" }, { "SRRS_SRRS", "s S S s|s S S s" },
        { "SSRR_SSRR", "s s S S|s s S S" }, { "RRSR_RRSR", "S S s S|S S s S" }, { "RSRR_RSRR", "S s S S|S s S S" },
        { "RRRS_RRRS", "S S S s|S S S s" }, { "SSSS_SSSS", "s s s s|s s s s" },
    };

    for (const auto& [name, text] : patterns)
    {
        const juce::String pattern (text);
        const int symbols = juce::StringArray::fromTokens (pattern.replaceCharacter ('|', ' '), " ", {}).size();
        // One note fills the 80 x 88 chooser cell; longer patterns widen so note heads keep their size.
        const int width = juce::jlimit (80, 264, symbols * 40);
        out.push_back ({ juce::String ("subdiv_") + name + ".png", width, 88, [pattern] (PictureCanvas& c)
        {
            c.paste (RhythmPictures::drawPattern (pattern, c.image.getWidth(), c.image.getHeight()));
        } });
    }
}

} // namespace ZvContent
