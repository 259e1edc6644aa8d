/*
 * Holds the values of an instrument patch and moves them between memory, XML and a patch file.
 * Loading goes from the file through the parser to readFromXml, which hands each patch element to
 * readPatchElement; saving runs the other way through createXml and createPatchElement. A patch
 * owns its layer, which may own a further one, so copying, reading and writing walk that chain
 * from the head down. The names of motion axes live in two tables shared by the whole process and
 * guarded by one mutex; constructing a patch fills them, which has to happen before axis names are
 * read or written.
 */
#include "audio/sound/synth/PatchConfig.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"
#include "audio/pitch/SafeNumber.h"

#include <cmath>
#include <map>
#include <mutex>

namespace QuorAudio
{

namespace
{
    // Two maps for the two directions: reading a file looks up the id by name, writing looks up
    // the name by id. The mutex covers both, so it must be held for any access to either.
    struct MotionAxisTables
    {
        std::mutex mutex;
        std::map<std::string, int> idsByName;
        std::map<int, std::string> namesById;
    };

    MotionAxisTables& axisTables()
    {
        // Built on the first call, so a patch constructed during static initialisation in another
        // source file still finds the tables ready.
        static MotionAxisTables tables;
        return tables;
    }

    void fillAxisTablesIfEmpty()
    {
        {
            // The inner block ends the lock before the registrations below. registerMotionAxis
            // takes the same mutex, which is not recursive, so holding it here would hang the
            // first constructor. Two threads may both find the tables empty and both register;
            // that does no harm, as they write the same pairs.
            auto& t = axisTables();
            const std::lock_guard<std::mutex> lock (t.mutex);
            if (! t.idsByName.empty())
                return;
        }

        PatchConfig::registerMotionAxis ("none", PatchConfig::axisNone);
        PatchConfig::registerMotionAxis ("xaxis", PatchConfig::axisX);
        PatchConfig::registerMotionAxis ("yaxis", PatchConfig::axisY);
        PatchConfig::registerMotionAxis ("yaxis_shake", PatchConfig::axisYShake);
        PatchConfig::registerMotionAxis ("xaxis_shake", PatchConfig::axisXShake);
        PatchConfig::registerMotionAxis ("zaxis_shake", PatchConfig::axisZShake);
        PatchConfig::registerMotionAxis ("vertical_tilt", PatchConfig::axisVerticalTilt);
        PatchConfig::registerMotionAxis ("lateral_tilt", PatchConfig::axisLateralTilt);
        PatchConfig::registerMotionAxis ("shake_intensity", PatchConfig::axisShakeIntensity);
        PatchConfig::registerMotionAxis ("finger", PatchConfig::axisFinger);
    }

    // Attribute codecs of the patch file.
    void writeFloat (juce::XmlElement& e, const juce::String& name, float v) { e.setAttribute (name, (double) v); }
    // Written as 1 or 0, which getBoolAttribute reads back as true or false.
    void writeBool (juce::XmlElement& e, const juce::String& name, bool v)   { e.setAttribute (name, v ? 1 : 0); }
    void writeString (juce::XmlElement& e, const juce::String& name, const std::string& v) { e.setAttribute (name, juce::String (v)); }

    // The current value is handed over as the fallback, which is how a missing attribute leaves
    // the field alone. The int and bool readers below work the same way.
    void readFloat (const juce::XmlElement& e, const juce::String& name, float& v) { v = (float) QuorAudio::SafeNumber::attribute (e, name, v); }
    void readInt (const juce::XmlElement& e, const juce::String& name, int& v)     { v = e.getIntAttribute (name, v); }
    void readBool (const juce::XmlElement& e, const juce::String& name, bool& v)   { v = e.getBoolAttribute (name, v); }

    void readString (const juce::XmlElement& e, const juce::String& name, std::string& v)
    {
        // Tests for the attribute itself, so that one present with empty text clears the string
        // while a missing one keeps it.
        if (e.hasAttribute (name))
            v = e.getStringAttribute (name).toStdString();
    }

    /** The C atol rule, for the attributes that the format reads that way; a value beyond
        the range of an int is held at its nearest end instead of wrapping (or, for atol
        itself, being undefined). */
    void readLong (const juce::XmlElement& e, const juce::String& name, int& v)
    {
        if (e.hasAttribute (name))
            v = parseLeadingInt (e.getStringAttribute (name));
    }

    /** Floats stored as whole numbers: the fraction is cut off when read. */
    void readWholeFloat (const juce::XmlElement& e, const juce::String& name, float& v)
    {
        if (e.hasAttribute (name))
            v = (float) e.getIntAttribute (name);
    }

    /** Written as whole numbers too (the fraction is lost on reading anyway): a large value
        written as a float ("4.43e+06") would read back as its leading digits. */
    void writeWholeFloat (juce::XmlElement& e, const juce::String& name, float v)
    {
        // The finite test comes first because converting a NaN or an infinity to int is undefined.
        // The limits are applied as doubles, since a float can't hold 2147483647 exactly. So 2.75
        // is written as 2, -2.75 as -2, 1e12 as 2147483647 and NaN as 0.
        const auto whole = std::isfinite (v) ? juce::jlimit (-2147483648.0, 2147483647.0, std::trunc ((double) v)) : 0.0;
        e.setAttribute (name, (int) whole);
    }

    // Attribute name for the second half of the key split: "root_note" becomes "root_note_1". The
    // first half uses the plain name.
    juce::String splitName (const char* base) { return juce::String (base) + "_1"; }

    // In these three tables the position of a name is its enum value, and the names are what the
    // file holds. Reordering an entry changes the meaning of stored patches, and a new mode needs
    // its name at the matching index. inputNone is -1 and so has no entry.
    const char* touchModeNames[] = { "single", "nearby", "chord" };
    const char* dragModeNames[] = { "off", "continuum", "glide", "retrigger" };
    const char* inputModeNames[] = { "nosnap", "scalesnap", "chromaticsnap" };
}

//==============================================================================
PatchConfig::PatchConfig (const std::string& patchName)
    : name (patchName)
{
    // Comes before anything can read or write this patch, so the axis names are known by then.
    fillAxisTablesIfEmpty();
    // A new patch, and so a new layer too, starts with its reverb switched on; a file changes that
    // through its "ReverbParams" element.
    reverb.active = true;
}

// Starts from a complete default patch and then assigns, so that the layer chain is copied by the
// one walk in operator= and the two patches share no layer.
PatchConfig::PatchConfig (const PatchConfig& other)
    : PatchConfig (std::string())
{
    *this = other;
}

PatchConfig::~PatchConfig() = default;

// Copies the fields of one patch and leaves out `layer`, which operator= handles level by level.
// The list is kept by hand: a field added to the class must be added here as well, or copies will
// silently hold its old value.
void PatchConfig::copyFieldsFrom (const PatchConfig& o)
{
    name = o.name;
    groupName = o.groupName;
    patch_id = o.patch_id;
    for (int i = 0; i < 2; ++i)
    {
        note_start[i] = o.note_start[i];
        note_range[i] = o.note_range[i];
        root_note[i] = o.root_note[i];
        scale_id[i] = o.scale_id[i];
    }
    auto_split = o.auto_split;
    num_splits = o.num_splits;
    category = o.category;
    filePath = o.filePath;
    match_key_scale = o.match_key_scale;
    keyScaleSlots = o.keyScaleSlots;
    vibrato_control = o.vibrato_control;
    volume_control = o.volume_control;
    master_volume_control = o.master_volume_control;
    pan_control = o.pan_control;
    tremolo_control = o.tremolo_control;
    pitchbend_control = o.pitchbend_control;
    lpf_resonance_control = o.lpf_resonance_control;
    lpf_cutoff_control = o.lpf_cutoff_control;
    touch_note_mode = o.touch_note_mode;
    quantize_scale = o.quantize_scale;
    round_rate = o.round_rate;
    inst_split = o.inst_split;
    drag_pitch_mode = o.drag_pitch_mode;
    input_pitch_mode = o.input_pitch_mode;
    input_octave_offset = o.input_octave_offset;
    ignore_release = o.ignore_release;
    polyphonic = o.polyphonic;
    humanize_time_value = o.humanize_time_value;
    sampleset_name = o.sampleset_name;
    max_voices = o.max_voices;
    glide_time = o.glide_time;
    retrigger_time = o.retrigger_time;
    input_glide_time = o.input_glide_time;
    attack_time = o.attack_time;
    release_time = o.release_time;
    master_level = o.master_level;
    min_level = o.min_level;
    master_min_level = o.master_min_level;
    max_vibrato_depth = o.max_vibrato_depth;
    max_tremolo_depth = o.max_tremolo_depth;
    max_pitchbend_depth = o.max_pitchbend_depth;
    lpf_cutoff_limit = o.lpf_cutoff_limit;
    lpf_low_cutoff_limit = o.lpf_low_cutoff_limit;
    lpf_resonance_limit = o.lpf_resonance_limit;
    lpf_q_limit = o.lpf_q_limit;
    lpf_active = o.lpf_active;
    glide_legato = o.glide_legato;
    trigger_legato = o.trigger_legato;
    order = o.order;
    min_pitch = o.min_pitch;
    max_pitch = o.max_pitch;
    pmin_pitch = o.pmin_pitch;
    pmax_pitch = o.pmax_pitch;
    default_octave = o.default_octave;
    transpose = o.transpose;
    reverb = o.reverb;
    reverb_send = o.reverb_send;
    delay = o.delay;
}

PatchConfig& PatchConfig::operator= (const PatchConfig& other)
{
    // Without this test the walk would copy the patch onto itself field by field for nothing.
    if (this == &other)
        return *this;

    // Copying a patch onto one of its own layers: take a copy first, so the walk below
    // never reads a chain it is growing.
    for (auto* p = other.layer.get(); p != nullptr; p = p->layer.get())
        if (p == this)
            return *this = PatchConfig (other);

    // Walk both chains level by level (no recursion, however long the chain).
    PatchConfig* dst = this;
    // The opposite case, assigning a layer to a patch above it, needs no copy, because the source
    // runs ahead of the target. With A -> B -> C and A = B, A takes B's fields, then B takes C's,
    // and the old C is cut off at the end: A -> B now holds what B -> C held.
    const PatchConfig* src = &other;
    dst->copyFieldsFrom (*src);

    while (src->layer.get() != nullptr)
    {
        // Reuses a layer the target already has and creates one where its chain is shorter.
        dst->layer.ensurePatch();
        dst = dst->layer.get();
        src = src->layer.get();
        dst->copyFieldsFrom (*src);
    }

    // Drops the layers by which the target was longer than the source. It has to follow the walk,
    // since the source may itself lie in the part that is deleted; neither src nor other may be
    // used after it.
    dst->layer.reset();
    return *this;
}

//==============================================================================
PatchConfig* PatchConfig::getLayerOrSelf()
{
    // Goes down one level and no further, and the result is not null. The pointer is borrowed:
    // this patch keeps ownership of the layer, and removing it leaves the pointer dangling.
    return layer.get() != nullptr ? layer.get() : this;
}

PatchConfig* PatchConfig::getOrCreateLayer()
{
    // An existing layer is kept with its contents; to get an empty one, call removeLayer first, as
    // readFromXml does.
    layer.ensurePatch();
    return layer.get();
}

bool PatchConfig::removeLayer()
{
    // Pointers obtained earlier from getLayerOrSelf or getOrCreateLayer must not be used after
    // this.
    layer.reset();
    return true;
}

int PatchConfig::getChainLength() const
{
    // Starts at one for this patch: a head with two layers below it gives 3. The count may exceed
    // maxPatchesWritten, which limits writing and not the chain in memory.
    int n = 1;
    for (auto* p = layer.get(); p != nullptr; p = p->layer.get())
        ++n;
    return n;
}

//==============================================================================
void PatchConfig::registerMotionAxis (const std::string& axisName, int id)
{
    auto& t = axisTables();
    const std::lock_guard<std::mutex> lock (t.mutex);
    // The two maps are updated independently. A second name for an id replaces the one that is
    // written, while the earlier name still reads: after registering "tilt" for 7, files get
    // "tilt", and "vertical_tilt" in an older file still gives 7.
    t.idsByName[axisName] = id;
    t.namesById[id] = axisName;
}

void PatchConfig::writeMotionAxisAttribute (juce::XmlElement& e, const juce::String& attributeName, int id)
{
    auto& t = axisTables();
    const std::lock_guard<std::mutex> lock (t.mutex);

    // An id without a name, such as 9, leaves the attribute out. On reading, a missing attribute
    // keeps the field, so a newly constructed patch then shows its default binding.
    if (auto it = t.namesById.find (id); it != t.namesById.end())
        e.setAttribute (attributeName, juce::String (it->second));
}

void PatchConfig::readMotionAxisAttribute (const juce::XmlElement& e, const juce::String& attributeName, int& id)
{
    // A missing attribute and an unknown name differ: the first keeps the binding the patch has,
    // the second unbinds the control.
    if (! e.hasAttribute (attributeName))
        return;

    const auto text = e.getStringAttribute (attributeName).toStdString();
    auto& t = axisTables();
    const std::lock_guard<std::mutex> lock (t.mutex);
    // The match is exact, including upper and lower case, so "XAxis" is not "xaxis" and gives
    // axisNone.
    const auto it = t.idsByName.find (text);
    id = it != t.idsByName.end() ? it->second : axisNone;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PatchConfig::createPatchElement() const
{
    // One element for this patch without its layers. filePath is left out because it says where
    // the patch was loaded from, and groupName because it belongs to the group element in
    // createXml. Each attribute name must match the one in readPatchElement.
    auto x = std::make_unique<juce::XmlElement> ("WrackelPatch");
    auto& e = *x;

    writeString (e, "name", name);
    e.setAttribute ("patch_id", patch_id);
    writeString (e, "sampleset_name", sampleset_name);
    writeString (e, "category", category);
    writeFloat (e, "root_note", root_note[0]);
    writeFloat (e, "note_range", note_range[0]);
    writeFloat (e, "note_start", note_start[0]);
    writeString (e, "scale_id", scale_id[0]);
    writeFloat (e, splitName ("root_note"), root_note[1]);
    writeFloat (e, splitName ("note_range"), note_range[1]);
    writeFloat (e, splitName ("note_start"), note_start[1]);
    writeString (e, splitName ("scale_id"), scale_id[1]);
    // The split attribute carries the suffix too, though the field is a single value; the reader
    // asks for "inst_split_1" as well.
    e.setAttribute (splitName ("inst_split"), inst_split);
    writeBool (e, "auto_split", auto_split);
    e.setAttribute ("num_splits", num_splits);

    writeMotionAxisAttribute (e, "vibrato_control", vibrato_control);
    writeMotionAxisAttribute (e, "volume_control", volume_control);
    writeMotionAxisAttribute (e, "master_volume_control", master_volume_control);
    writeMotionAxisAttribute (e, "pan_control", pan_control);
    writeMotionAxisAttribute (e, "tremolo_control", tremolo_control);
    writeMotionAxisAttribute (e, "pitchbend_control", pitchbend_control);
    writeMotionAxisAttribute (e, "lpf_resonance_control", lpf_resonance_control);
    writeMotionAxisAttribute (e, "lpf_cutoff_control", lpf_cutoff_control);

    // The range test guards the array index. A mode outside the table writes no attribute, and a
    // reader then keeps the mode it has.
    if (touch_note_mode >= touchSingle && touch_note_mode <= touchChord)
        e.setAttribute ("touch_note_mode", touchModeNames[touch_note_mode]);

    writeBool (e, "quantize_scale", quantize_scale);
    writeFloat (e, "round_rate", round_rate);
    // Unlike the touch mode, a drag mode outside the table is written under a name, that of
    // dragRetrigger, which is also the field's default.
    e.setAttribute ("drag_pitch_mode", (drag_pitch_mode >= dragOff && drag_pitch_mode <= dragRetrigger)
                                           ? dragModeNames[drag_pitch_mode] : "retrigger");
    // inputNone is -1 and would index before the start of the table, so the range is tested before
    // the lookup.
    e.setAttribute ("input_pitch_mode", (input_pitch_mode >= inputNoSnap && input_pitch_mode <= inputChromaticSnap)
                                            ? inputModeNames[input_pitch_mode] : "");
    e.setAttribute ("input_octave_offset", input_octave_offset);
    writeBool (e, "ignore_release", ignore_release);
    writeBool (e, "polyphonic", polyphonic);
    writeBool (e, "glide_legato", glide_legato);
    writeBool (e, "trigger_legato", trigger_legato);
    writeFloat (e, "humanize_time_value", humanize_time_value);
    e.setAttribute ("max_voices", max_voices);
    writeFloat (e, "glide_time", glide_time);
    writeFloat (e, "retrigger_time", retrigger_time);
    writeFloat (e, "input_glide_time", input_glide_time);
    writeFloat (e, "attack_time", attack_time);
    writeFloat (e, "release_time", release_time);
    writeFloat (e, "master_level", master_level);
    writeFloat (e, "master_min_level", master_min_level);
    writeFloat (e, "min_level", min_level);
    writeFloat (e, "max_vibrato_depth", max_vibrato_depth);
    writeFloat (e, "max_tremolo_depth", max_tremolo_depth);
    writeFloat (e, "max_pitchbend_depth", max_pitchbend_depth);
    writeBool (e, "lpf_active", lpf_active);
    writeFloat (e, "lpf_cutoff_limit", lpf_cutoff_limit);
    writeFloat (e, "lpf_low_cutoff_limit", lpf_low_cutoff_limit);
    writeFloat (e, "lpf_resonance_limit", lpf_resonance_limit);
    writeFloat (e, "lpf_q_limit", lpf_q_limit);
    writeFloat (e, "reverb_send", reverb_send);
    writeBool (e, "match_key_scale", match_key_scale);
    writeFloat (e, "min_pitch", min_pitch);
    writeFloat (e, "max_pitch", max_pitch);
    writeFloat (e, "pmin_pitch", pmin_pitch);
    writeFloat (e, "pmax_pitch", pmax_pitch);
    writeWholeFloat (e, "default_octave", default_octave);
    e.setAttribute ("order", order);
    writeWholeFloat (e, "transpose", transpose);

    // addChildElement takes ownership of the raw pointer, hence the release; the parent deletes
    // both children.
    e.addChildElement (reverb.writeToXml().release());
    e.addChildElement (delay.writeToXml().release());
    return x;
}

bool PatchConfig::readPatchElement (const juce::XmlElement& e)
{
    // Another tag is no error here; readFromXml decides which roots are acceptable.
    if (! e.hasTagName ("WrackelPatch"))
        return true;

    // Most missing attributes keep the value the patch already has, so the result depends on its
    // earlier contents. A caller that wants defaults for them must pass a newly constructed patch.
    readString (e, "name", name);
    readLong (e, "patch_id", patch_id);
    readString (e, "sampleset_name", sampleset_name);
    readString (e, "category", category);
    readFloat (e, "root_note", root_note[0]);
    readFloat (e, "note_range", note_range[0]);
    readFloat (e, "note_start", note_start[0]);
    readString (e, "scale_id", scale_id[0]);
    readBool (e, "auto_split", auto_split);
    readLong (e, "num_splits", num_splits);

    // Where the second half is missing it is derived from the first, so the first half must be
    // read before. The second root follows on from the first range: root 32 and range 36 give 32 +
    // 36 = 68. Range and start are taken over unchanged.
    root_note[1] = (float) QuorAudio::SafeNumber::attribute (e, splitName ("root_note"), root_note[0] + note_range[0]);
    note_range[1] = (float) QuorAudio::SafeNumber::attribute (e, splitName ("note_range"), note_range[0]);
    note_start[1] = (float) QuorAudio::SafeNumber::attribute (e, splitName ("note_start"), note_start[0]);
    // The second scale has no such derivation; when missing it keeps its value.
    readString (e, splitName ("scale_id"), scale_id[1]);
    // A missing split reads as 0 and does not keep the earlier value.
    inst_split = e.getIntAttribute (splitName ("inst_split"), 0);

    // Outside -6..6 reads as 0; so does a start that is not a number at all ("nan").
    for (auto& start : note_start)
        if (! (std::abs (start) <= 6.0f))
            start = 0.0f;

    readMotionAxisAttribute (e, "vibrato_control", vibrato_control);
    readMotionAxisAttribute (e, "volume_control", volume_control);
    readMotionAxisAttribute (e, "master_volume_control", master_volume_control);
    readMotionAxisAttribute (e, "pan_control", pan_control);
    readMotionAxisAttribute (e, "tremolo_control", tremolo_control);
    readMotionAxisAttribute (e, "pitchbend_control", pitchbend_control);
    readMotionAxisAttribute (e, "lpf_resonance_control", lpf_resonance_control);
    readMotionAxisAttribute (e, "lpf_cutoff_control", lpf_cutoff_control);

    // Compares with each name in turn. A name that is not in the table changes nothing, so the
    // earlier touch mode stays.
    const auto touch = e.getStringAttribute ("touch_note_mode");
    for (int i = 0; i < 3; ++i)
        if (e.hasAttribute ("touch_note_mode") && touch == touchModeNames[i])
            touch_note_mode = i;

    // Must come before the two corrections further down, which test the drag mode read here. An
    // unknown name keeps the earlier mode.
    if (e.hasAttribute ("drag_pitch_mode"))
    {
        const auto drag = e.getStringAttribute ("drag_pitch_mode");
        for (int i = 0; i < 4; ++i)
            if (drag == dragModeNames[i])
                drag_pitch_mode = i;
    }

    if (e.hasAttribute ("input_pitch_mode"))
    {
        const auto input = e.getStringAttribute ("input_pitch_mode");
        // Reset first, so that text matching none of the names gives inputNone and not the earlier
        // mode. The touch and drag modes above have no such reset.
        input_pitch_mode = inputNone;
        for (int i = 0; i < 3; ++i)
            if (input == inputModeNames[i])
                input_pitch_mode = i;
    }

    readInt (e, "input_octave_offset", input_octave_offset);
    readBool (e, "ignore_release", ignore_release);
    readBool (e, "polyphonic", polyphonic);
    readBool (e, "glide_legato", glide_legato);
    readBool (e, "trigger_legato", trigger_legato);

    // Older files: a continuous glide was a glide mode of its own.
    if (e.hasAttribute ("continuous_glide") && e.getBoolAttribute ("continuous_glide") && drag_pitch_mode == dragGlide)
        drag_pitch_mode = dragContinuum;

    // A glide without scale steps is the continuous one: quantize_scale="0" with
    // drag_pitch_mode="glide" ends as dragContinuum. Other drag modes stay, and without the
    // attribute neither field is touched.
    if (e.hasAttribute ("quantize_scale"))
    {
        quantize_scale = e.getBoolAttribute ("quantize_scale");
        if (! quantize_scale && drag_pitch_mode == dragGlide)
            drag_pitch_mode = dragContinuum;
    }

    readFloat (e, "round_rate", round_rate);
    readFloat (e, "humanize_time_value", humanize_time_value);
    readInt (e, "max_voices", max_voices);
    readFloat (e, "glide_time", glide_time);
    readFloat (e, "retrigger_time", retrigger_time);
    readFloat (e, "input_glide_time", input_glide_time);
    readFloat (e, "attack_time", attack_time);
    readFloat (e, "release_time", release_time);
    readFloat (e, "master_level", master_level);
    readFloat (e, "master_min_level", master_min_level);
    readFloat (e, "min_level", min_level);
    readFloat (e, "max_vibrato_depth", max_vibrato_depth);
    readFloat (e, "max_tremolo_depth", max_tremolo_depth);
    readFloat (e, "max_pitchbend_depth", max_pitchbend_depth);
    // Missing means off, whatever the patch held before, in contrast to the filter limits below,
    // which keep their values.
    lpf_active = e.getBoolAttribute ("lpf_active", false);
    readFloat (e, "lpf_cutoff_limit", lpf_cutoff_limit);
    readFloat (e, "lpf_low_cutoff_limit", lpf_low_cutoff_limit);
    readFloat (e, "lpf_resonance_limit", lpf_resonance_limit);
    readFloat (e, "lpf_q_limit", lpf_q_limit);
    readBool (e, "match_key_scale", match_key_scale);
    readFloat (e, "min_pitch", min_pitch);
    readFloat (e, "max_pitch", max_pitch);
    readFloat (e, "pmin_pitch", pmin_pitch);
    readFloat (e, "pmax_pitch", pmax_pitch);
    readWholeFloat (e, "default_octave", default_octave);
    readInt (e, "order", order);
    readWholeFloat (e, "transpose", transpose);

    // Without the child element the reverb keeps its settings, including the active flag set by
    // the constructor.
    if (auto* r = e.getChildByName ("ReverbParams"))
        reverb.readFromXml (*r);

    // Must follow the reverb, whose wet level stands in for a missing send: with a wet level of
    // 0.3 and no "reverb_send", the send becomes 0.3 and not the field's default of 0.2.
    reverb_send = (float) QuorAudio::SafeNumber::attribute (e, "reverb_send", reverb.wet);

    if (auto* d = e.getChildByName ("DelayParams"))
        delay.readFromXml (*d);

    // Elements fill the slots in file order from index 0. With three elements, slots 0 to 2 are
    // read and 3 to 7 are marked unused below.
    size_t slotsRead = 0;

    for (auto* child : e.getChildWithTagNameIterator ("KeyScaleSlot"))
    {
        // A ninth element would index past the array; it and those after it are ignored.
        if (slotsRead == keyScaleSlots.size())
            break;

        keyScaleSlots[slotsRead++].readFromXml (*child);
    }

    // Clears the flag alone; the name, notes and scale of such a slot keep their old contents, so
    // check `used` before relying on them.
    for (; slotsRead < keyScaleSlots.size(); ++slotsRead)
        keyScaleSlots[slotsRead].used = false;

    return true;
}

bool PatchConfig::readFromXml (const juce::XmlElement& e)
{
    if (e.hasTagName ("WrackelPatch"))
    {
        // The old layers go before reading, so that a single patch does not keep the chain of the
        // one it replaces.
        removeLayer();
        groupName.clear();
        return readPatchElement (e);
    }

    if (e.hasTagName ("WrackelPatchGroup"))
    {
        removeLayer();
        // Cleared first because readString leaves the string alone when the attribute is missing;
        // a group without a name thus ends with an empty groupName.
        groupName.clear();
        readString (e, "name", groupName);

        // Null until the first child, which goes into this patch; each later child goes into a
        // layer below the one before. Children A, B and C give this = A, its layer = B and that
        // one's layer = C. A group without patch children keeps this patch's own fields.
        PatchConfig* target = nullptr;

        for (auto* child : e.getChildWithTagNameIterator ("WrackelPatch"))
        {
            target = target == nullptr ? this : target->getOrCreateLayer();
            target->readPatchElement (*child);
        }

        return true;
    }

    // Reached before anything was changed, which is what lets loadFromFile leave the patch intact
    // when the root is a different element.
    return false;
}

std::unique_ptr<juce::XmlElement> PatchConfig::createXml() const
{
    // The root tag depends on the layer alone; for a single patch groupName is not stored.
    if (layer.get() == nullptr)
        return createPatchElement();

    auto group = std::make_unique<juce::XmlElement> ("WrackelPatchGroup");
    writeString (*group, "name", groupName);
    // The head's id is repeated on the group; readFromXml takes the id from the patch elements and
    // does not read this one.
    group->setAttribute ("patch_id", patch_id);

    int written = 0;
    // Stops at the end of the chain or at the limit, whichever comes first: of a chain of 20
    // patches, the first 18 are written and the last two left out.
    for (auto* p = this; p != nullptr && written < maxPatchesWritten; p = p->layer.get(), ++written)
        group->addChildElement (p->createPatchElement().release());

    return group;
}

//==============================================================================
namespace
{
    // Relative paths count from the working folder (juce::File wants absolute ones).
    juce::File fileForPath (const std::string& path)
    {
        // getChildFile returns an absolute path as it stands, so both kinds of path can be passed.
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    }
}

bool PatchConfig::loadFromFile (const std::string& path)
{
    const auto file = fileForPath (path);

    if (! file.existsAsFile())
        return false;

    // The document is parsed completely before the patch is touched, so a file that can't be
    // parsed changes nothing.
    const auto xml = SafeXml::parseFile (file);

    if (xml == nullptr || ! readFromXml (*xml))
        return false;

    // Set after success and exactly as passed, so a relative path stays relative and depends on
    // the working folder when used again.
    filePath = path;
    return true;
}

bool PatchConfig::saveToFile (const std::string& path) const
{
    // An empty path counts as nothing to do and not as a failure. Saving leaves filePath as it
    // was, even under a new path.
    if (path.empty())
        return true;

    // Through our own replace: the framework's misses a write that a full disk cuts short.
    return QuorAudio::replaceFileWithText (fileForPath (path), createXml()->toString());
}

} // namespace QuorAudio
