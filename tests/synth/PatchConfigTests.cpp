/*
 * Pins down how a patch and its reverb and delay settings turn into XML and back, and how layered
 * patches are chained and copied. Most tests parse a short literal, read it into an object and
 * compare members; others write an object and inspect the element, or go through a file in the
 * scratch folder. Together they fix the rules for missing, malformed and out-of-range attributes,
 * which differ from one attribute to the next. The tests share no objects, only the scratch
 * folder, where each uses file names of its own.
 */
#include "audio/sound/synth/PatchConfig.h"

#include <gtest/gtest.h>

#include <limits>
#include "support/TestScratch.h"

using QuorAudio::PatchConfig;

namespace
{
    // A failed parse is recorded but the null pointer is still returned, and callers dereference
    // it at once. Pass only well-formed text here; malformed XML is tested through loadFromFile
    // instead.
    std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        auto xml = juce::XmlDocument::parse (juce::String (text));
        EXPECT_NE (xml, nullptr);
        return xml;
    }

    // Creates the folder but not the file, so a name nobody writes can stand for a missing file.
    juce::File scratch (const juce::String& name)
    {
        auto dir = zvtest::testScratch().getChildFile ("patches");
        dir.createDirectory();
        return dir.getChildFile (name);
    }

    // Keeps the order in which the element holds its attributes, so that a joined comparison
    // catches a moved attribute as well as a lost one.
    juce::StringArray attributeNames (const juce::XmlElement& e)
    {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));
        return names;
    }
}

TEST (EffectParams, ReverbAndDelayWriteTheirAttributesInOrder)
{
    ReverbParams reverb;
    DelayParams delay;

    EXPECT_EQ (attributeNames (*reverb.writeToXml()).joinIntoString (","),
               "active,room_size,dry,wet,mix,damping,width");
    EXPECT_EQ (attributeNames (*delay.writeToXml()).joinIntoString (","),
               "active,tempoSync,pingpong,sixteenths,dry,wet,feedback,delayTime,inputGain");
}

TEST (EffectParams, MissingAttributesFollowTheirOwnRules)
{
    ReverbParams reverb;
    // Set away from the value under test beforehand, so that "left as it was" can be told apart
    // from "read as 0". The delay's sixteenths and active below are preset for the same reason.
    reverb.width = 0.3f;
    ASSERT_TRUE (reverb.readFromXml (*parse ("<ReverbParams active=\"yes\" dry=\"0.25\"/>")));
    EXPECT_TRUE (reverb.active);
    EXPECT_EQ (reverb.room_size, 0.0f);      // missing room size reads as 0
    EXPECT_EQ (reverb.width, 0.3f);          // other missing values stay
    EXPECT_EQ (reverb.dry, 0.25f);

    DelayParams delay;
    delay.sixteenths = 7;
    delay.active = true;
    ASSERT_TRUE (delay.readFromXml (*parse ("<DelayParams wet=\"abc\"/>")));
    EXPECT_FALSE (delay.tempoSync);          // missing switches read as false
    EXPECT_FALSE (delay.active);
    EXPECT_EQ (delay.sixteenths, 7);
    EXPECT_EQ (delay.wet, 0.0f);             // no number reads as 0

    // A wrong tag must be refused before anything is read. Room size shows this well: had the
    // element been read, the missing attribute would have turned 0.65 into 0.
    ReverbParams untouched;
    EXPECT_FALSE (untouched.readFromXml (*parse ("<DelayParams/>")));
    EXPECT_FLOAT_EQ (untouched.room_size, 0.65f);
    EXPECT_FALSE (delay.readFromXml (*parse ("<ReverbParams/>")));
}

TEST (EffectParams, TextsForNoFiniteNumberReadAsZero)
{
    // "nan" or "inf" would otherwise reach the reverb and fill the output with NaNs.
    ReverbParams reverb;
    ASSERT_TRUE (reverb.readFromXml (*parse ("<ReverbParams room_size=\"nan\" wet=\"inf\" damping=\"-inf\" width=\"NaN\"/>")));
    EXPECT_EQ (reverb.room_size, 0.0f);
    EXPECT_EQ (reverb.wet, 0.0f);
    EXPECT_EQ (reverb.damping, 0.0f);
    EXPECT_EQ (reverb.width, 0.0f);
    // Not named in the text, so it keeps its initial value; only the four attributes with unusable
    // text become 0. The delay's wet level below is checked for the same reason.
    EXPECT_FLOAT_EQ (reverb.dry, 0.5f);

    DelayParams delay;
    ASSERT_TRUE (delay.readFromXml (*parse ("<DelayParams feedback=\"nan\" delayTime=\"inf\"/>")));
    EXPECT_EQ (delay.feedback, 0.0f);
    EXPECT_EQ (delay.delayTime, 0.0f);
    EXPECT_FLOAT_EQ (delay.wet, 0.21f);
}

// Reading a patch starts from the defaults, unlike reading the effects alone, where many missing
// values stay. The slot switched on beforehand has to be off again afterwards, which shows that
// state from an earlier patch does not leak into the next one.
TEST (PatchConfig, ANameOnlyPatchReadsTheDefaults)
{
    PatchConfig patch ("before");
    patch.keyScaleSlots[3].used = true;
    ASSERT_TRUE (patch.readFromXml (*parse ("<WrackelPatch name=\"Flute\"/>")));

    // Supplies the expected voice limit, so this check follows the default if it changes, while
    // the literals around it do not.
    const PatchConfig defaults ("x");
    EXPECT_EQ (patch.name, "Flute");
    EXPECT_EQ (patch.root_note[1], 68.0f);
    EXPECT_EQ (patch.note_range[1], 36.0f);
    EXPECT_EQ (patch.note_start[1], 0.0f);
    EXPECT_EQ (patch.inst_split, 0);
    EXPECT_FALSE (patch.lpf_active);
    EXPECT_FLOAT_EQ (patch.reverb_send, 0.2f);
    EXPECT_TRUE (patch.reverb.active);
    EXPECT_EQ (patch.drag_pitch_mode, PatchConfig::dragRetrigger);
    EXPECT_EQ (patch.input_pitch_mode, -1);
    EXPECT_EQ (patch.vibrato_control, PatchConfig::axisZShake);
    EXPECT_EQ (patch.max_voices, defaults.max_voices);

    for (const auto& slot : patch.keyScaleSlots)
        EXPECT_FALSE (slot.used);
}

// Each case reads one small element and checks only the members it concerns. The rules covered are
// fallback for unknown names, clamping and truncation of whole numbers, and values that are
// derived from other attributes when their own is absent.
TEST (PatchConfig, AttributeRulesOnReading)
{
    struct Case { const char* xml; std::function<void (const PatchConfig&)> check; };

    // Some worked results: with root 40 and range 12, the second root becomes 40 + 12 = 52 and the
    // second range copies 12. A note start of 6.5 reads as 0 while -6 is kept. "glide" alone gives
    // mode 2, but mode 1 once quantize_scale is 0 or continuous_glide is true. "12abc" reads as 12
    // and "x" as 0; 2147483648, one above the largest int, is clamped to it; 4.7 and -2.5 lose
    // their fraction and become 4 and -2. Without a send of its own, the patch takes the reverb's
    // wet level, 0.6.
    const Case cases[] = {
        { "<WrackelPatch note_start=\"6.5\" note_start_1=\"-6\"/>",
          [] (auto& p) { EXPECT_EQ (p.note_start[0], 0.0f); EXPECT_EQ (p.note_start[1], -6.0f); } },
        { "<WrackelPatch note_start=\"nan\" note_start_1=\"-inf\"/>",
          [] (auto& p) { EXPECT_EQ (p.note_start[0], 0.0f); EXPECT_EQ (p.note_start[1], 0.0f); } },
        { "<WrackelPatch root_note=\"40\" note_range=\"12\"/>",
          [] (auto& p) { EXPECT_EQ (p.root_note[1], 52.0f); EXPECT_EQ (p.note_range[1], 12.0f); } },
        { "<WrackelPatch drag_pitch_mode=\"glide\" quantize_scale=\"0\"/>",
          [] (auto& p) { EXPECT_EQ (p.drag_pitch_mode, 1); EXPECT_FALSE (p.quantize_scale); } },
        { "<WrackelPatch drag_pitch_mode=\"glide\"/>", [] (auto& p) { EXPECT_EQ (p.drag_pitch_mode, 2); } },
        { "<WrackelPatch drag_pitch_mode=\"glide\" continuous_glide=\"true\"/>",
          [] (auto& p) { EXPECT_EQ (p.drag_pitch_mode, 1); } },
        { "<WrackelPatch drag_pitch_mode=\"sideways\"/>", [] (auto& p) { EXPECT_EQ (p.drag_pitch_mode, 3); } },
        { "<WrackelPatch input_pitch_mode=\"\"/>", [] (auto& p) { EXPECT_EQ (p.input_pitch_mode, -1); } },
        { "<WrackelPatch input_pitch_mode=\"scalesnap\"/>", [] (auto& p) { EXPECT_EQ (p.input_pitch_mode, 1); } },
        { "<WrackelPatch touch_note_mode=\"chord\"/>", [] (auto& p) { EXPECT_EQ (p.touch_note_mode, 2); } },
        { "<WrackelPatch vibrato_control=\"wobble\" pan_control=\"finger\"/>",
          [] (auto& p) { EXPECT_EQ (p.vibrato_control, 0); EXPECT_EQ (p.pan_control, 10); } },
        { "<WrackelPatch patch_id=\"12abc\" max_voices=\"x\"/>",
          [] (auto& p) { EXPECT_EQ (p.patch_id, 12); EXPECT_EQ (p.max_voices, 0); } },
        { "<WrackelPatch patch_id=\"2147483648\" num_splits=\"-99999999999999999999\"/>",
          [] (auto& p) { EXPECT_EQ (p.patch_id, std::numeric_limits<int>::max()); EXPECT_EQ (p.num_splits, std::numeric_limits<int>::min()); } },
        { "<WrackelPatch default_octave=\"4.7\" transpose=\"-2.5\"/>",
          [] (auto& p) { EXPECT_EQ (p.default_octave, 4.0f); EXPECT_EQ (p.transpose, -2.0f); } },
        { "<WrackelPatch><ReverbParams wet=\"0.6\"/></WrackelPatch>",
          [] (auto& p) { EXPECT_FLOAT_EQ (p.reverb_send, 0.6f); } },
    };

    for (const auto& c : cases)
    {
        // Adds the case's XML to any failure message, since the checks in the lambdas all report
        // from the table above.
        SCOPED_TRACE (c.xml);
        // A new patch for each case, so that no value carries over from the one before.
        PatchConfig patch ("");
        ASSERT_TRUE (patch.readFromXml (*parse (c.xml)));
        c.check (patch);
    }
}

// Modes without a name are handled in different ways when written: an unknown vibrato axis or
// touch mode leaves its attribute out, an unknown drag mode falls back to "retrigger", and input
// mode -1 still writes its attribute.
TEST (PatchConfig, WritingRulesForNamesAndModes)
{
    PatchConfig patch ("p");
    patch.vibrato_control = 9;                 // no axis 9
    patch.input_pitch_mode = -1;
    patch.drag_pitch_mode = 42;
    patch.touch_note_mode = 7;

    auto e = patch.createPatchElement();
    EXPECT_FALSE (e->hasAttribute ("vibrato_control"));
    EXPECT_TRUE (e->hasAttribute ("input_pitch_mode"));
    EXPECT_EQ (e->getStringAttribute ("input_pitch_mode"), "");
    EXPECT_EQ (e->getStringAttribute ("drag_pitch_mode"), "retrigger");
    EXPECT_FALSE (e->hasAttribute ("touch_note_mode"));
    EXPECT_EQ (e->getStringAttribute ("pan_control"), "xaxis");
    EXPECT_EQ (e->getNumAttributes(), 58);     // 60 rows less the two left out
    // The effects are looked up by position, so their order among the children is part of what is
    // checked, reverb first.
    EXPECT_EQ (e->getChildElement (0)->getTagName(), "ReverbParams");
    EXPECT_EQ (e->getChildElement (1)->getTagName(), "DelayParams");
}

// Nine slots are offered for eight places. The ninth must be dropped without wrapping round to
// slot 0 or replacing slot 7, which the names s0 to s7 would reveal.
TEST (PatchConfig, KeyScaleSlotsReadUpToEightAndAreNotWritten)
{
    juce::String xml ("<WrackelPatch>");
    for (int i = 0; i < 9; ++i)
        xml << "<KeyScaleSlot used=\"1\" name=\"s" << i << "\" root_note=\"" << (50 + i) << "\"/>";
    xml << "</WrackelPatch>";

    PatchConfig patch ("");
    ASSERT_TRUE (patch.readFromXml (*parse (xml.toRawUTF8())));

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE (patch.keyScaleSlots[(size_t) i].used);
        EXPECT_EQ (patch.keyScaleSlots[(size_t) i].name, "s" + std::to_string (i));
    }

    // The slots are in use in the patch being written, so finding them all unused after a reread
    // shows that the writer leaves them out.
    PatchConfig reread ("");
    ASSERT_TRUE (reread.readFromXml (*patch.createXml()));
    for (const auto& slot : reread.keyScaleSlots)
        EXPECT_FALSE (slot.used);
}

// Many fields are moved away from their defaults before saving, for instance inst_split from 0 to
// 2 and reverb_send from 0.2 to 0.33, because a field that was lost on the way would otherwise
// come back with the right value by chance.
TEST (PatchConfig, FileRoundTripKeepsEveryWrittenField)
{
    PatchConfig patch ("Cello Ensemble");
    patch.patch_id = 17;
    patch.sampleset_name = "Cello Samples";
    patch.category = "Strings";
    patch.root_note[0] = 36.5f;
    patch.root_note[1] = 61.0f;
    patch.note_range[1] = 24.0f;
    patch.note_start[0] = -3.0f;
    patch.scale_id[0] = "Major";
    patch.scale_id[1] = "Dorian";
    patch.inst_split = 2;
    patch.auto_split = false;
    patch.num_splits = 2;
    patch.volume_control = PatchConfig::axisLateralTilt;
    patch.touch_note_mode = PatchConfig::touchNearby;
    patch.drag_pitch_mode = PatchConfig::dragContinuum;
    patch.input_pitch_mode = PatchConfig::inputChromaticSnap;
    patch.ignore_release = true;
    // Seven significant digits on purpose: written with six, as 0.123457, it would come back as a
    // different float and fail the exact comparison below.
    patch.glide_time = 0.1234567f;
    patch.release_time = 1.75f;
    patch.lpf_active = true;
    patch.min_pitch = 30.0f;
    patch.default_octave = 2.0f;
    patch.transpose = -3.0f;
    patch.order = 4;
    patch.reverb.room_size = 0.9f;
    patch.reverb_send = 0.33f;
    patch.delay.sixteenths = 3;
    patch.delay.tempoSync = false;

    const auto file = scratch ("roundtrip.wrakpatch");
    ASSERT_TRUE (patch.saveToFile (file.getFullPathName().toStdString()));

    const auto text = file.loadFileAsString();
    // The declaration, its encoding and the CRLF line end are part of the file format being
    // pinned.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    PatchConfig back ("");
    ASSERT_TRUE (back.loadFromFile (file.getFullPathName().toStdString()));
    // Loading records where the patch came from.
    EXPECT_EQ (back.filePath, file.getFullPathName().toStdString());

    // Written again, the reread patch gives the same element.
    EXPECT_TRUE (back.createXml()->isEquivalentTo (patch.createXml().get(), false));
    // Comparing the two elements cannot reveal a field that the writer omits, since it would be
    // absent from both. These checks therefore look at the reread members themselves.
    EXPECT_EQ (back.glide_time, patch.glide_time);
    EXPECT_EQ (back.scale_id[1], "Dorian");
    EXPECT_EQ (back.input_pitch_mode, 2);
    EXPECT_EQ (back.volume_control, PatchConfig::axisLateralTilt);
    EXPECT_FALSE (back.delay.tempoSync);

    // Fields kept as whole numbers are written as whole numbers, however large: "4.43e+06"
    // would read back as 4.
    for (const float value : { 4430000.0f, -2.0e9f, 3.0e12f, 7.9f })
    {
        patch.default_octave = value;
        // The negated value sends each magnitude through with both signs, so truncation and
        // clamping are tested at both ends.
        patch.transpose = -value;
        ASSERT_TRUE (patch.saveToFile (file.getFullPathName().toStdString()));
        ASSERT_TRUE (back.loadFromFile (file.getFullPathName().toStdString()));
        // Expected result: drop the fraction, then clamp to the int range, so 7.9 gives 7, -7.9
        // gives -7 and 3.0e12 gives 2147483647, which rounds to 2147483648 as a float. The clamp
        // works in double, because float cannot hold the upper limit exactly, and comes before the
        // cast, because converting an out-of-range value to int is undefined.
        const auto whole = [] (float v) { return (float) (int) juce::jlimit (-2147483648.0, 2147483647.0, std::trunc ((double) v)); };
        EXPECT_EQ (back.default_octave, whole (value)) << value;
        EXPECT_EQ (back.transpose, whole (-value)) << value;
    }
}

// The first patch of a group becomes the object itself and the following ones hang off it as
// layers, in document order; the unknown element between them is skipped.
TEST (PatchConfig, GroupsReadIntoALayerChainAndWriteBack)
{
    PatchConfig patch ("");
    ASSERT_TRUE (patch.readFromXml (*parse (
        "<WrackelPatchGroup name=\"Layered\" patch_id=\"99\">"
        "<WrackelPatch name=\"A\" patch_id=\"5\"/><Other/><WrackelPatch name=\"B\"/><WrackelPatch name=\"C\"/>"
        "</WrackelPatchGroup>")));

    EXPECT_EQ (patch.groupName, "Layered");
    EXPECT_EQ (patch.getChainLength(), 3);
    EXPECT_EQ (patch.name, "A");
    EXPECT_EQ (patch.layer.get()->name, "B");
    EXPECT_EQ (patch.layer.get()->layer.get()->name, "C");

    auto written = patch.createXml();
    EXPECT_EQ (written->getTagName(), "WrackelPatchGroup");
    EXPECT_EQ (written->getStringAttribute ("name"), "Layered");
    // The id comes from the head patch, so 5 is written and the group's own 99 is not kept.
    EXPECT_EQ (written->getIntAttribute ("patch_id"), 5);
    EXPECT_EQ (written->getNumChildElements(), 3);

    // A single patch read into a layered one drops the layers and the group name.
    ASSERT_TRUE (patch.readFromXml (*parse ("<WrackelPatch name=\"Solo\"/>")));
    // The length counts the head, so 1 means that no layers are left.
    EXPECT_EQ (patch.getChainLength(), 1);
    EXPECT_TRUE (patch.groupName.empty());

    // Another root changes nothing.
    patch.name = "kept";
    EXPECT_FALSE (patch.readFromXml (*parse ("<SampleSet name=\"x\"/>")));
    EXPECT_EQ (patch.name, "kept");
}

// The limit applies to writing only: the chain in memory holds all twenty. Each name equals its
// position, so the last child, at index 17, has to be "17"; layers 18 and 19 are left out.
TEST (PatchConfig, LongChainsAreWrittenAsTheirFirstEighteen)
{
    PatchConfig head ("0");
    auto* p = &head;
    for (int i = 1; i < 20; ++i)
    {
        p = p->getOrCreateLayer();
        p->name = std::to_string (i);
    }

    ASSERT_EQ (head.getChainLength(), 20);
    auto written = head.createXml();
    EXPECT_EQ (written->getNumChildElements(), 18);
    EXPECT_EQ (written->getChildElement (17)->getStringAttribute ("name"), "17");
}

TEST (PatchConfig, CopyingReplacesTheWholeChain)
{
    PatchConfig source ("src");
    source.getOrCreateLayer()->name = "s1";
    source.layer.get()->getOrCreateLayer()->name = "s2";

    // The target starts with six patches against the source's three, so any old layer surviving
    // the assignment would show up in the length.
    PatchConfig target ("dst");
    auto* p = &target;
    for (int i = 0; i < 5; ++i)
        p = p->getOrCreateLayer();

    target = source;
    EXPECT_EQ (target.getChainLength(), 3);
    EXPECT_EQ (target.layer.get()->name, "s1");
    EXPECT_EQ (target.layer.get()->layer.get()->name, "s2");
    // Different addresses mean that the target owns its own layers, and changing one patch later
    // leaves the other alone.
    EXPECT_NE (target.layer.get(), source.layer.get());   // deep

    auto& self = target;   // through a reference: the self-assignment is the point of the check
    target = self;
    EXPECT_EQ (target.getChainLength(), 3);

    // Copying a patch onto its own layer neither loops nor reads freed memory.
    *target.layer.get() = target;
    // The head stays and its old layers are replaced by a copy of the chain as it was before: src,
    // then src, s1, s2, which makes four. The source owns the layer being assigned to, so the copy
    // has to be complete before the old layers go.
    EXPECT_EQ (target.getChainLength(), 4);
    EXPECT_EQ (target.layer.get()->name, "src");

    PatchConfig empty ("e");
    target = empty;
    EXPECT_EQ (target.getChainLength(), 1);
    // Without a layer the patch itself is returned, not null.
    EXPECT_EQ (target.getLayerOrSelf(), &target);
}

// Covers three ways to fail: XML with mismatched tags, a file that does not exist, and well-formed
// XML with an unknown root. The broken file carries a name, so a partial read would replace
// "mine".
TEST (PatchConfig, LoadFailuresLeaveThePatchAlone)
{
    PatchConfig patch ("mine");
    patch.release_time = 2.0f;

    const auto bad = scratch ("bad.wrakpatch");
    ASSERT_TRUE (bad.replaceWithText ("<WrackelPatch name=\"broken\"><Other></WrackelPatch>"));
    EXPECT_FALSE (patch.loadFromFile (bad.getFullPathName().toStdString()));
    EXPECT_FALSE (patch.loadFromFile (scratch ("missing.wrakpatch").getFullPathName().toStdString()));

    const auto wrongRoot = scratch ("wrong.wrakpatch");
    ASSERT_TRUE (wrongRoot.replaceWithText ("<Patch name=\"other\"/>"));
    EXPECT_FALSE (patch.loadFromFile (wrongRoot.getFullPathName().toStdString()));

    EXPECT_EQ (patch.name, "mine");
    EXPECT_EQ (patch.release_time, 2.0f);
    // A failed load must not record its path either, or the patch would seem to come from a file
    // it was never read from.
    EXPECT_TRUE (patch.filePath.empty());
    EXPECT_TRUE (patch.saveToFile (""));
}

TEST (PatchConfig, AFailedSaveIsReported)
{
    // The target's folder is a plain file, so nothing can be written there.
    const auto notAFolder = scratch ("plain-file");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));

    PatchConfig patch ("p");
    EXPECT_FALSE (patch.saveToFile (notAFolder.getChildFile ("default.wrakpatch").getFullPathName().toStdString()));
    // The plain file must survive; a save that cleared the way for the folder would have destroyed
    // it.
    EXPECT_EQ (notAFolder.loadFileAsString(), "x");
}
