#pragma once

#include "audio/sound/synth/DelayParams.h"
#include "audio/sound/synth/KeyScaleSlot.h"
#include "audio/sound/synth/PatchWrapper.h"
#include "audio/sound/synth/ReverbParams.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <string>

namespace QuorAudio
{

/** An instrument patch: the sample set that sounds, a two-way key split, the binding of eight
    performance controls to motion axes, touch, drag and input-pitch modes, glide and envelope
    times, level, filter and pitch limits, octave and transposition, reverb and delay
    settings and eight key/scale slots.

    A patch can head a chain of layered patches through `layer`. It is stored as a
    ".wrakpatch" file whose root is "WrackelPatch" (one patch) or "WrackelPatchGroup" (a
    patch with its layers). Only the head of a chain is applied to the synthesiser; the
    layers are read, copied and written with it. Message thread only.
*/
class PatchConfig
{
public:
    /** Motion-axis ids (there is no axis 9). */
    enum MotionAxis { axisNone = 0, axisX = 1, axisY = 2, axisZShake = 3, axisYShake = 4, axisXShake = 5,
                      axisShakeIntensity = 6, axisVerticalTilt = 7, axisLateralTilt = 8, axisFinger = 10 };

    enum TouchNoteMode { touchSingle = 0, touchNearby = 1, touchChord = 2 };
    enum DragPitchMode { dragOff = 0, dragContinuum = 1, dragGlide = 2, dragRetrigger = 3 };
    enum InputPitchMode { inputNone = -1, inputNoSnap = 0, inputScaleSnap = 1, inputChromaticSnap = 2 };

    static constexpr int numKeyScaleSlots = 8;

    /** Most patches a group file is written with; longer chains are cut there. */
    static constexpr int maxPatchesWritten = 18;

    explicit PatchConfig (const std::string& name);
    PatchConfig (const PatchConfig& other);
    virtual ~PatchConfig();

    /** Copies every field, the key/scale slots, both effect records and the whole layer
        chain (the target ends with exactly the source's layers).
    */
    PatchConfig& operator= (const PatchConfig& other);

    //==============================================================================
    /** Reads a file's root element: "WrackelPatch" replaces this patch (layers removed,
        groupName cleared); "WrackelPatchGroup" takes the group's name and reads its
        "WrackelPatch" children into this patch and a chain of layers. Any other tag
        returns false and changes nothing.
    */
    bool readFromXml (const juce::XmlElement& element);

    /** Reads one "WrackelPatch" element into this patch. Returns true; another tag changes nothing. */
    bool readPatchElement (const juce::XmlElement& element);

    /** The "WrackelPatch" element of this patch alone. */
    std::unique_ptr<juce::XmlElement> createPatchElement() const;

    /** "WrackelPatch", or "WrackelPatchGroup" with up to maxPatchesWritten patches when this
        patch has layers.
    */
    std::unique_ptr<juce::XmlElement> createXml() const;

    /** Parses the file and reads its root; on success remembers path in filePath. False when
        the file can't be read or parsed or its root is no patch; the patch then keeps its
        contents.
    */
    bool loadFromFile (const std::string& path);

    /** Writes createXml() as an XML document (UTF-8, 60-column lines, CR LF). The file is
        written beside the target and then moved over it, so a failed write leaves the old
        file in place. An empty path writes nothing and returns true.
    */
    bool saveToFile (const std::string& path) const;

    //==============================================================================
    /** The layer, or this patch when it has none. */
    PatchConfig* getLayerOrSelf();

    /** The layer, created empty (empty name) when needed. */
    PatchConfig* getOrCreateLayer();

    /** Deletes the layer chain. Always true. */
    bool removeLayer();

    /** Number of patches in the chain headed by this one (1 without layers). */
    int getChainLength() const;

    //==============================================================================
    /** Registers an axis name for an id in the process-wide tables (overwriting). */
    static void registerMotionAxis (const std::string& name, int id);

    /** Sets the attribute to the axis name of id; writes nothing for an id without a name. */
    static void writeMotionAxisAttribute (juce::XmlElement& element, const juce::String& attributeName, int id);

    /** When the attribute exists, id becomes the id of its text, or 0 for a text that is no
        axis name; otherwise id is left.
    */
    static void readMotionAxisAttribute (const juce::XmlElement& element, const juce::String& attributeName, int& id);

    //==============================================================================
    std::string name;
    std::string groupName;
    int patch_id = -1;
    float note_start[2] { 0.0f, 0.0f };
    float note_range[2] { 36.0f, 36.0f };
    float root_note[2] { 32.0f, 68.0f };
    bool auto_split = true;
    int num_splits = 1;
    std::string category;
    std::string filePath;
    bool match_key_scale = false;
    std::array<KeyScaleSlot, numKeyScaleSlots> keyScaleSlots;
    int vibrato_control = axisZShake;
    int volume_control = axisNone;
    int master_volume_control = axisNone;
    int pan_control = axisX;
    int tremolo_control = axisNone;
    int pitchbend_control = axisNone;
    int lpf_resonance_control = axisNone;
    int lpf_cutoff_control = axisX;
    int touch_note_mode = touchSingle;
    bool quantize_scale = true;
    float round_rate = 8.0f;
    std::string scale_id[2];
    int inst_split = 0;
    int drag_pitch_mode = dragRetrigger;
    int input_pitch_mode = inputNone;
    int input_octave_offset = -100;
    bool ignore_release = false;
    bool polyphonic = true;
    float humanize_time_value = 0.0f;
    std::string sampleset_name;
    int max_voices = 16;
    float glide_time = 0.025f;
    float retrigger_time = 0.065f;
    float input_glide_time = -1.0f;
    float attack_time = 0.0f;
    float release_time = 0.4f;
    float master_level = 0.0f;
    float min_level = -20.0f;
    float master_min_level = -20.0f;
    float max_vibrato_depth = 0.5f;
    float max_tremolo_depth = 0.25f;
    float max_pitchbend_depth = 2.0f;
    float lpf_cutoff_limit = 11025.0f;
    float lpf_low_cutoff_limit = 150.0f;
    float lpf_resonance_limit = 0.75f;
    float lpf_q_limit = 0.75f;
    bool lpf_active = false;
    bool glide_legato = true;
    bool trigger_legato = false;
    int order = 0;
    float min_pitch = 12.0f;
    float max_pitch = 120.0f;
    float pmin_pitch = 12.0f;
    float pmax_pitch = 120.0f;
    float default_octave = 3.0f;
    float transpose = 0.0f;
    ReverbParams reverb;
    float reverb_send = 0.2f;
    DelayParams delay;
    PatchWrapper layer;

private:
    void copyFieldsFrom (const PatchConfig& other);
};

} // namespace QuorAudio
