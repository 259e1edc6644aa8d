/*
 * Checks the XML form of ZVTPrefs: the exact element it writes, the round trip of its fields, and
 * how the reader treats odd numbers, flags, attribute names and foreign roots. Most reader checks
 * go through readPrefs, which parses a hand-written element into a fresh record and returns it for
 * inspection.
 */
#include "AppTestSupport.h"

#include "app/ZVTPrefs.h"

namespace
{
    // Attributes go in as raw markup. The text is added to the failure message, since many
    // one-line checks share this helper.
    ZVTPrefs readPrefs (const juce::String& attributes, bool expected = true)
    {
        ZVTPrefs p;
        EXPECT_EQ (p.readFromXml (*apptest::parse ("<ZorventaPrefs " + attributes + "/>")), expected) << attributes;
        return p;
    }
}

TEST (ZVTPrefs, WrittenElement)
{
    ZVTPrefs p;
    // The half second makes the number need eleven digits, which come out in exponent form:
    // 1.7663234565e9.
    p.last_check_time = 1766323456.5;
    EXPECT_EQ (p.writeToXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<ZorventaPrefs auto_hide_instrument_chooser=\"1\" auto_hide_scale_chooser=\"0\" enable_jack_midi=\"1\" "
               "midi_bendrange=\"2\" last_check_time=\"1.7663234565e9\" keep_current_scale=\"0\" "
               "opengl_bug_mitigation_new=\"1\" opengl_bug_mitigation_haveset=\"0\"/>");
    EXPECT_EQ (ZVTPrefs().writeToXml()->getStringAttribute ("last_check_time"), "0.0");
}

TEST (ZVTPrefs, RoundTripAndTheUnreadSafeModeFlag)
{
    ZVTPrefs written;
    written.auto_hide_instrument_chooser = false;
    written.auto_hide_scale_chooser = true;
    written.enable_jack_midi = false;
    written.midi_bendrange = -12;
    written.last_check_time = 12345.678;
    written.keep_current_scale = true;
    written.opengl_bug_mitigation_new = false;
    written.opengl_bug_mitigation_haveset = true;

    auto element = apptest::parse (written.writeToXml()->toString());
    // The flag is stored as 0, so the true value found after the read is the reader's doing, not
    // the writer's.
    EXPECT_EQ (element->getStringAttribute ("opengl_bug_mitigation_new"), "0");

    ZVTPrefs read;
    ASSERT_TRUE (read.readFromXml (*element));
    EXPECT_FALSE (read.auto_hide_instrument_chooser);
    EXPECT_TRUE (read.auto_hide_scale_chooser);
    EXPECT_FALSE (read.enable_jack_midi);
    EXPECT_EQ (read.midi_bendrange, -12);
    EXPECT_EQ (read.last_check_time, 12345.678);
    EXPECT_TRUE (read.keep_current_scale);
    EXPECT_TRUE (read.opengl_bug_mitigation_haveset);
    EXPECT_TRUE (read.opengl_bug_mitigation_new);   // every run starts in the safe mode

    ZVTPrefs defaults;
    // Fields at their defaults are written too, so reading a default element into a changed record
    // brings -12 back to 2.
    ASSERT_TRUE (read.readFromXml (*ZVTPrefs().writeToXml()));
    EXPECT_EQ (read.midi_bendrange, defaults.midi_bendrange);
    EXPECT_EQ (read.auto_hide_instrument_chooser, defaults.auto_hide_instrument_chooser);
}

TEST (ZVTPrefs, AttributeTexts)
{
    // Parsing stops at the first character that can't belong to an integer, so "12.7" gives 12.
    // Text without any number gives 0, not the default of 2.
    EXPECT_EQ (readPrefs ("midi_bendrange=\"12.7\"").midi_bendrange, 12);
    EXPECT_EQ (readPrefs ("midi_bendrange=\" 5x\"").midi_bendrange, 5);
    EXPECT_EQ (readPrefs ("midi_bendrange=\"x\"").midi_bendrange, 0);
    // beyond what a bend-range message carries: limited, never wrapped round to the other sign
    EXPECT_EQ (readPrefs ("midi_bendrange=\"2147483648\"").midi_bendrange, ZVTPrefs::maxBendRange);
    EXPECT_EQ (readPrefs ("midi_bendrange=\"99999999999999999999\"").midi_bendrange, ZVTPrefs::maxBendRange);
    // This is -(2^32 + 1), which would become a harmless-looking -1 if cut to 32 bits. It must end
    // at the negative limit instead.
    EXPECT_EQ (readPrefs ("midi_bendrange=\"-4294967297\"").midi_bendrange, -ZVTPrefs::maxBendRange);
    EXPECT_EQ (readPrefs ("midi_bendrange=\"128\"").midi_bendrange, ZVTPrefs::maxBendRange);
    EXPECT_EQ (readPrefs ("midi_bendrange=\"48\"").midi_bendrange, 48);
    EXPECT_TRUE (readPrefs ("auto_hide_scale_chooser=\"Yes\"").auto_hide_scale_chooser);
    EXPECT_FALSE (readPrefs ("auto_hide_instrument_chooser=\"on\"").auto_hide_instrument_chooser);
    EXPECT_EQ (readPrefs ("last_check_time=\"soon\"").last_check_time, 0.0);
    // Attribute names are case-sensitive, so the upper-case key is ignored and the default, false,
    // remains.
    EXPECT_FALSE (readPrefs ("Auto_Hide_Instrument_Chooser=\"0\" AUTO_HIDE_SCALE_CHOOSER=\"1\"").auto_hide_scale_chooser);

    // No attributes: accepted, nothing changes.
    const auto p = readPrefs ({});
    EXPECT_TRUE (p.auto_hide_instrument_chooser);
    EXPECT_EQ (p.midi_bendrange, 2);
}

TEST (ZVTPrefs, AnotherRootIsRejected)
{
    // The bend range of 9 would show up if a refused root were still read.
    for (const char* text : { "<ZVConfig midi_bendrange=\"9\"/>", "<zorventaprefs midi_bendrange=\"9\"/>" })
    {
        ZVTPrefs p;
        EXPECT_FALSE (p.readFromXml (*apptest::parse (text)));
        EXPECT_EQ (p.midi_bendrange, 2);
    }
}
