// The metronome's sound page: click sets, random sets and the spoken counting.

#include "pages/metronome/MetronomeSoundOptionsPage.h"

#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetronomeOptionsRows.h"

#include <algorithm>
#include <cmath>

using namespace MetronomeOptionsRows;

namespace
{
// Entry k of the random list goes to slot k + 2, so entries 0 to 45 have a slot up to this limit.
constexpr int lastClickSlot = 47;

juce::String textOf (const std::string& s)  { return juce::String::fromUTF8 (s.c_str()); }

/** The library's description of a set, when the library holds it. */
bool findSet (const ViewContext& context, const std::string& name, QuorAudio::SampleSetInfo& info)
{
    auto* manager = context.sampleSetManager();
    return manager != nullptr && manager->getSampleSetInfo (name, info);
}

// Asks the metronome rather than the settings, so the answer is what the slot really holds: slot 0
// is the main click, slot 1 the polyrhythm click. Empty without a metronome or with nothing in the
// slot.
juce::String loadedName (const ViewContext& context, int slot)
{
    if (auto* m = metronome (context))
        if (auto* set = m->getClickSampleSet (slot))
            return textOf (set->info.name);
    return {};
}
} // namespace

MetronomeSoundOptionsPage::MetronomeSoundOptionsPage (ViewContext c, bool forPolySounds)
    : ConfigBaseView (c), context (c), polySounds (forPolySounds)
{
    title = shortTitle = TRANS ("Sound");

    if (auto* manager = context.sampleSetManager())
    {
        // Both lists are read only here. Their indexes double as row and item numbers, so they
        // must not be reordered afterwards. Without a manager they stay empty and the page has no
        // sound rows.
        manager->getSampleSetNamesInCategory ("Metronome", setNames);
        manager->getSampleSetNamesInCategory ("MetronomeCount", voiceNames);
    }

    // Set 2 gets row 1002; rowClicked subtracts firstSoundRow to get the index back.
    for (size_t i = 0; i < setNames.size(); ++i)
        addClickableRow (firstSoundRow + (int) i, textOf (setNames[i]), 1);
    addToggleRow (randomRow, TRANS ("Randomize Sounds"), 22);

    if (! polySounds)
    {
        addDescriptionRow (TRANS ("Select Sounds Above"), 24);
        addClickableRow (selectAllRow, TRANS ("Select All"), 1);
        addClickableRow (selectNoneRow, TRANS ("Select None"), 1);
        for (int id : { (int) selectAllRow, (int) selectNoneRow })
            getRow (id)->setAccessoryType (ConfigurationRowView::noAccessory);

        // Items carry ids from 1, but the handlers and updateState work with indexes from 0: Beat
        // is 0 and Bar is 1, which is stored as random_sound_everybar.
        auto* every = addChoiceRow (changeEveryRow, TRANS ("Change Every"), 1);
        every->addItem (TRANS ("Beat"), 1);
        every->addItem (TRANS ("Bar"), 2);
        auto* style = addChoiceRow (changeStyleRow, TRANS ("Change Style"), 1);
        style->addItem (TRANS ("Random"), 1);
        style->addItem (TRANS ("In Order"), 2);

        addDescriptionRow (TRANS ("VOICE COUNTING"), 32);
        auto* counting = addChoiceRow (voiceCountingRow, TRANS ("Voice Counting"), 1);
        counting->addItem (TRANS ("OFF"), 1);
        counting->addItem (TRANS ("VOICE ONLY"), 2);
        counting->addItem (TRANS ("VOICE + MET"), 3);
        auto* eighths = addChoiceRow (eighthMeterStyleRow, TRANS ("/8 Meter Style"), 1);
        eighths->addItem (TRANS ("AUTO"), 1);
        eighths->addItem (TRANS ("Beats"), 2);
        eighths->addItem (TRANS ("8ths"), 3);

        auto* level = addSliderRow (voiceVolumeRow, TRANS ("Voice Volume"), 1);
        // The lowest setting, -40 dB, still gives a gain of 0.01, so the slider turns the voice
        // down but not off.
        level->setRange (-40.0, 12.0, 1.0);
        level->setTextValueSuffix (" " + TRANS ("dB"));
        // A double-click, or a click with Alt held, returns to 0 dB, which is a gain of 1.
        level->setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);

        auto* voice = addChoiceRow (voiceSoundRow, TRANS ("Voice Sound"), 1);
        for (size_t i = 0; i < voiceNames.size(); ++i)
            voice->addItem (TRANS (textOf (voiceNames[i])), (int) i + 1);
    }

    updateState();
    updateLayout();
}

void MetronomeSoundOptionsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

float MetronomeSoundOptionsPage::voiceGainForLevel (float decibels)
{
    // Twenty dB are a factor of ten in amplitude: 0 gives 1, -20 gives 0.1 and 6 gives about 2.
    // The cut-off makes very low levels exactly 0 instead of a tiny gain.
    return decibels > -90.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

// The two pages have separate switches but share one randomSampleSets list.
bool MetronomeSoundOptionsPage::isRandomMode() const
{
    return polySounds ? group (context).poly_random_sound : group (context).random_sound;
}

void MetronomeSoundOptionsPage::copyRandomFlags()
{
    // All four flags go over in one call, so either page also passes on the other page's switch as
    // the group holds it. The group must be updated first.
    const auto& g = group (context);
    if (auto* m = metronome (context))
        m->setRandomSoundModes (g.random_sound, g.poly_random_sound, g.random_sound_everybar, g.random_sound_in_order);
}

//==============================================================================
void MetronomeSoundOptionsPage::updateState()
{
    // Without a metronome nothing is refreshed and the controls keep what they last showed.
    if (metronome (context) == nullptr)
        return;

    const auto& g = group (context);
    const auto loaded = loadedName (context, polySounds ? 1 : 0);
    const bool random = isRandomMode();

    for (size_t i = 0; i < setNames.size(); ++i)
    {
        auto* row = getRow (firstSoundRow + (int) i);
        const auto name = textOf (setNames[i]);
        // Each page's check of its single sound follows its own random flag.
        const bool single = name == loaded && ! random;
        bool ticked = single;
        juce::String badge;

        if (random)
        {
            // With the list B, D and changes in order, row B shows #1 and row D #2; with random
            // changes both are ticked without a number.
            const int position = g.randomSampleSets.indexOf (name);
            if (position >= 0)
            {
                ticked = true;
                if (g.random_sound_in_order)
                    badge = "#" + juce::String (position + 1);
            }
            else if (single)
                badge = "#1";
        }

        row->setTicked (ticked);
        row->setValueText (badge);
    }

    setToggle (*this, randomRow, random);
    if (polySounds)
        return;

    // metro_count_only matters only while counting is on: off gives 0, on with voice only 1, on
    // with clicks 2.
    if (auto* c = controlOf<QuorChoiceButton> (*this, voiceCountingRow))
        c->setSelectedIndex (! g.metro_use_count ? 0 : g.metro_count_only ? 1 : 2);
    if (auto* c = controlOf<QuorChoiceButton> (*this, eighthMeterStyleRow))
        c->setSelectedIndex (g.metro_count_unit == 0 ? 0 : g.metro_count_unit == 1 ? 1 : 2);
    // Rounded to the slider's whole-dB steps. Without notification, loading the value does not run
    // sliderValueChanged and write it back.
    if (auto* s = controlOf<juce::Slider> (*this, voiceVolumeRow))
        s->setValue (std::nearbyint (g.metro_count_level), juce::dontSendNotification);
    if (auto* c = controlOf<QuorChoiceButton> (*this, changeEveryRow))
        c->setSelectedIndex (g.random_sound_everybar ? 1 : 0);
    if (auto* c = controlOf<QuorChoiceButton> (*this, changeStyleRow))
        c->setSelectedIndex (g.random_sound_in_order ? 1 : 0);
    for (int id : { (int) selectAllRow, (int) selectNoneRow, (int) changeEveryRow, (int) changeStyleRow })
        if (auto* row = getRow (id))
            row->setEnabled (g.random_sound);

    // A group without a stored voice shows as Female. A voice that is not in the list leaves the
    // selection as it was.
    const auto voice = g.countIn.sampleset_name.isNotEmpty() ? g.countIn.sampleset_name : juce::String ("Female");
    const auto found = std::find (voiceNames.begin(), voiceNames.end(), voice.toStdString());
    if (found != voiceNames.end())
        if (auto* c = controlOf<QuorChoiceButton> (*this, voiceSoundRow))
            c->setSelectedIndex ((int) (found - voiceNames.begin()));
}

//==============================================================================
void MetronomeSoundOptionsPage::rowClicked (ConfigurationRowView* row)
{
    const int id = row->rowId;
    const auto* random = toggleOf (*this, randomRow);
    const bool randomOn = random != nullptr && random->getToggleState();

    if (id == selectAllRow)
    {
        if (randomOn)
            selectAllRandomSounds();
    }
    else if (id == selectNoneRow)
    {
        if (randomOn)
            selectNoRandomSounds();
    }
    else if (id >= firstSoundRow && id - firstSoundRow < (int) setNames.size())
        chooseSound (id - firstSoundRow);
}

// In random mode a click adds the set to the list or takes it out; otherwise the set becomes the
// single sound of this page. The index must lie inside setNames, which rowClicked checks.
void MetronomeSoundOptionsPage::chooseSound (int index)
{
    const auto& name = setNames[(size_t) index];
    QuorAudio::SampleSetInfo info;
    // Looked up before the modes part because they treat an unknown set differently: random mode
    // ignores the click, single mode stores and ticks the name but loads nothing.
    const bool known = findSet (context, name, info);
    auto& g = group (context);

    if (isRandomMode())
    {
        // A set the library no longer holds is neither added nor removed.
        if (! known)
            return;
        // A new set goes to the end of the list. Removing B from A, B, C moves C from #3 to #2 and
        // from slot 4 to slot 3, so the slots are loaded again below.
        const int position = g.randomSampleSets.indexOf (textOf (name));
        if (position >= 0)
            g.randomSampleSets.remove (position);
        else
            g.randomSampleSets.add (textOf (name));
        loadRandomSoundSets();
        announce (context);
        return;
    }

    if (polySounds)
        g.polySamplesetName = textOf (name);
    else
    {
        g.samplesetName = textOf (name);
        settings (context).metro_sampleset = name;
    }

    if (known)
        if (auto* m = metronome (context))
            m->setClickSampleSet (info, polySounds ? 1 : 0);

    // Ticks are set from the index because updateState returns early without a metronome and would
    // leave the old tick.
    for (size_t i = 0; i < setNames.size(); ++i)
        if (auto* r = getRow (firstSoundRow + (int) i))
            r->setTicked ((int) i == index);
    announce (context);
}

void MetronomeSoundOptionsPage::loadRandomSoundSets()
{
    const auto& list = group (context).randomSampleSets;
    if (auto* m = metronome (context))
    {
        for (int k = 0; k < list.size() && k + 2 <= lastClickSlot; ++k)
        {
            QuorAudio::SampleSetInfo info;
            // An entry the library lacks is passed over, while later entries still go to their own
            // slot k + 2.
            if (! findSet (context, list[k].toStdString(), info))
                continue;
            const auto* inSlot = m->getClickSampleSet (k + 2);
            // A slot that already holds a set of that name is left alone, so appending a set need
            // not reload the earlier ones.
            if (inSlot == nullptr || inSlot->info.name != info.name)
                m->setClickSampleSet (info, k + 2);
        }
        m->setNumRandomSoundSets (list.size());
    }
    updateState();
}

void MetronomeSoundOptionsPage::selectAllRandomSounds()
{
    auto& list = group (context).randomSampleSets;
    list.clear();
    for (const auto& name : setNames)
        list.add (textOf (name));
    loadRandomSoundSets();
    announce (context);
}

void MetronomeSoundOptionsPage::selectNoRandomSounds()
{
    group (context).randomSampleSets.clear();
    loadRandomSoundSets();
    announce (context);
}

//==============================================================================
void MetronomeSoundOptionsPage::buttonClicked (juce::Button* b)
{
    if (rowOf (*this, b) != randomRow)
        return;

    (polySounds ? group (context).poly_random_sound : group (context).random_sound) = b->getToggleState();
    copyRandomFlags();
    updateState();
    updateLayout();
    announce (context);
}

void MetronomeSoundOptionsPage::choiceButtonSelected (QuorChoiceButton* button, int index, int)
{
    auto& g = group (context);
    // The counting choices are applied by the bridge, and only when a metronome exists; the change
    // is announced either way.
    auto applyMain = [this]
    {
        if (auto* b = bridge (context); b != nullptr && metronome (context) != nullptr)
            b->applyMainMetronomeSettings();
        announce (context);
    };

    switch (rowOf (*this, button))
    {
        case voiceCountingRow:
            // Off clears both flags, voice only sets both, and voice with clicks sets just the
            // first.
            g.metro_use_count = index > 0;
            g.metro_count_only = index == 1;
            applyMain();
            break;

        case eighthMeterStyleRow:
            g.metro_count_unit = index;
            applyMain();
            break;

        case voiceSoundRow:
        {
            if (voiceNames.empty())
                return;
            // The index is clamped to the list, so with 3 voices an index of 5 takes the last one.
            // The empty list had to be excluded first, as it has no last entry.
            const auto& name = voiceNames[(size_t) juce::jlimit (0, (int) voiceNames.size() - 1, index)];
            QuorAudio::SampleSetInfo info;
            if (! findSet (context, name, info))
                return;
            // Stored only after the lookup succeeded, so an unknown voice leaves the old choice in
            // the group.
            g.countIn.sampleset_name = textOf (name);
            if (auto* m = metronome (context))
                m->setCountingVoiceSampleSet (info);
            announce (context);
            break;
        }

        case changeEveryRow:
            g.random_sound_everybar = button->getSelectedIndex() != 0;
            copyRandomFlags();
            updateState();
            updateLayout();
            announce (context);
            break;

        case changeStyleRow:
            g.random_sound_in_order = button->getSelectedIndex() != 0;
            copyRandomFlags();
            // The numbers on the sound rows appear or vanish with this choice, so the rows are
            // refreshed.
            updateState();
            updateLayout();
            announce (context);
            break;

        default:
            break;
    }
}

void MetronomeSoundOptionsPage::sliderValueChanged (juce::Slider* s)
{
    if (rowOf (*this, s) != voiceVolumeRow)
        return;

    // Rounded as in updateState, so the stored level and the shown one agree. The gain is set
    // directly on the metronome: -6 dB becomes about 0.5.
    const float level = std::nearbyint ((float) s->getValue());
    group (context).metro_count_level = level;
    if (auto* m = metronome (context))
        m->runVoiceGain = voiceGainForLevel (level);
}
