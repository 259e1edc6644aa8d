// The metronome's options pages: main options, click sounds and count-in.

#include "pages/metronome/MetronomeOptionsView.h"

#include "app/LinkSession.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "pages/metronome/MetronomeOptionsRows.h"

#include <cmath>

using namespace MetronomeOptionsRows;

namespace
{
// Runs the options stack and its main page. showFirstPage puts one of three pages at the bottom of
// the stack, and clicks on two of the main page's rows push the sound or count-in page on top. The
// main page's handlers write to the shared configuration or to the current preset group, and hand
// some values directly to the metronome if there is one. Most changes are then announced to the
// other pages. updateState reads everything back into the rows, but only while a metronome exists.
void applyCountIn (const ViewContext& context)
{
    if (auto* b = bridge (context); b != nullptr && metronome (context) != nullptr)
        b->applyCountInSettings();
    announce (context);
}

// The position is the stored kind minus one, so entries must not be reordered; the menu order is
// set where the items are added.
const char* const countInKinds[] { NEEDS_TRANS ("Start"), NEEDS_TRANS ("Each Preset"), NEEDS_TRANS ("Each Bar"),
                                   NEEDS_TRANS ("Range Start"), NEEDS_TRANS ("Count-In Only") };
} // namespace

//==============================================================================
MetronomeOptionsView::MetronomeOptionsView (ViewContext c, PageKind first)
    : ConfigNavigationController (c, TRANS ("Metronome Options")), firstKind (first)
{
    setName ("metronomeOptionsView");
    // firstKind already equals first here, so it is the view count tested in showFirstPage that
    // lets the first page be built.
    showFirstPage (first);
}

void MetronomeOptionsView::showFirstPage (PageKind kind)
{
    // The shortcut holds only while the first page is alone on the stack. If another page lies on
    // top of it, the stack is rebuilt, which brings the user back to the first page.
    if (kind == firstKind && getNumViews() == 1)
    {
        updateHeader();
        return;
    }

    // The viewport lets go of its page before the stack is emptied, so it is not left showing a
    // page that has been removed. The false argument tells it not to take over deletion.
    viewport->setViewedComponent (nullptr, false);
    viewStack.clear();
    firstKind = kind;

    ConfigBaseView* page = nullptr;
    // The sound page opened here is the one for the main sound; a kind that is neither sound nor
    // count-in gets the main page.
    if (kind == soundPage)         page = new MetronomeSoundOptionsPage (context, false);
    else if (kind == countInPage)  page = new MetronomeCountInOptionsPage (context);
    else                           page = new MetronomeMainOptionsPage (context);

    pushView (nullptr, page);
}

//==============================================================================
MetronomeMainOptionsPage::MetronomeMainOptionsPage (ViewContext c) : ConfigBaseView (c), context (c)
{
    using V = MetronomeOptionsView;
    title = TRANS ("Metronome Options");
    shortTitle = TRANS ("Met Options");

    addLabelRow (V::soundRow, TRANS ("Metronome Sound"), 12);
    addToggleRow (V::subdivBeatSoundRow, TRANS ("Subdivision Uses Beat Sound"), 1);
    addToggleRow (V::singleAccentRow, TRANS ("Use Single Accent Sound"), 1);

    auto* countIn = addChoiceRow (V::countInRow, TRANS ("Count-In"), 12, true);
    getRow (V::countInRow)->textFraction = 0.3f;
    // The toggle next to the choice switches the count-in on and off, and reports to buttonClicked
    // through this listener.
    getRow (V::countInRow)->toggle.addListener (this);
    for (int id : { 1, 4, 2, 3, 5 })
        countIn->addItem (TRANS (countInKinds[id - 1]), id);
    addLabelRow (V::countInOptionsRow, TRANS ("Count-In Settings"), 1);
    addToggleRow (V::visualCountInRow, TRANS ("Show Visual Count-In"), 1);

    addToggleRow (V::presetTempoRow, TRANS ("Presets Change Tempo"), 12);
    auto* adjuster = addChoiceRow (V::tempoAdjusterRow, TRANS ("Tempo Adjuster"), 1);
    getRow (V::tempoAdjusterRow)->textFraction = 0.3f;
    // These ids are stored unchanged in tempo_popup_mode, starting from 0, unlike the count-in
    // kinds, which start from 1.
    adjuster->addItem (TRANS ("Auto"), 0);
    adjuster->addItem (TRANS ("Wheel"), 1);
    adjuster->addItem (TRANS ("Slider"), 2);
    addToggleRow (V::basicOwnSettingsRow, TRANS ("Simple Met uses own settings"), 1);

    addToggleRow (V::nextBarRow, TRANS ("Change on Next Measure"), 12);
    addSectionHeader (TRANS ("Enable for changes to meter, subdivisions, and tempo to occur on the next measure boundary."));

    // The pointer is kept because updateState and sliderValueChanged use the slider directly
    // instead of looking up its row.
    avSyncSlider = addSliderRow (V::avSyncRow, TRANS ("A/V Sync Offset"), 12);
    // The slider works in milliseconds while the configuration holds seconds, so this range is
    // stored as -2.0 to 2.0.
    avSyncSlider->setRange (-2000.0, 2000.0, 1.0);
    avSyncSlider->setTextValueSuffix (" " + TRANS ("ms"));
    avSyncSlider->setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    // While the metronome plays, the call-out turns see-through so the flashing shows.
    avSyncSlider->onDragStart = [this]
    {
        auto* b = bridge (context);
        // About three quarters opaque. Outside a call-out, or with the metronome stopped, nothing
        // is dimmed.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>(); box != nullptr && b != nullptr && b->isMetronomeRunning())
            box->setAlpha (191.0f / 255.0f);
    };
    avSyncSlider->onDragEnd = [this]
    {
        // Restored without asking whether the metronome runs, since it may have stopped during the
        // drag and the box would stay see-through.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->setAlpha (1.0f);
    };
    addSectionHeader (TRANS ("If the audio and video of the metronome are not in sync in your setup, you can adjust that here."));

    addToggleRow (V::linkRow, TRANS ("Ableton Link"), 12);
    addSectionHeader (TRANS ("Provides metronome tempo syncing across participating devices on a WiFi network."));
    addToggleRow (V::pulseDeviceRow, TRANS ("Pulse Device Mode"), 12);
    addSectionHeader (TRANS ("Enables different feel for accents and subdivisions when connected to a wearable pulse metronome."));
    updateLayout();
    // Must follow the creation of the rows, since updateState uses avSyncSlider without a null
    // check.
    updateState();
}

void MetronomeMainOptionsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

// With click set "Wood" and voice set "English" the result is "Wood", "English Voice" or "Wood +
// English Voice". countOnly has no effect unless useCount is set.
juce::String MetronomeMainOptionsPage::describeSound (const juce::String& clickSet, const juce::String& voiceSet,
                                                      bool useCount, bool countOnly)
{
    if (! useCount)
        return clickSet;
    if (countOnly)
        return voiceSet + " " + TRANS ("Voice");
    return clickSet + " + " + voiceSet + " " + TRANS ("Voice");
}

// Only the length that belongs to the unit is used: unit 1 with 4 beats gives "4 beats". Lengths
// below 2 take the singular word, and the word is translated separately from the number.
juce::String MetronomeMainOptionsPage::describeCountIn (int unit, int bars, int beats, int eighths)
{
    const int n = unit == 0 ? bars : unit == 1 ? beats : eighths;
    const char* word = unit == 0 ? (n < 2 ? NEEDS_TRANS ("bar") : NEEDS_TRANS ("bars"))
                     : unit == 1 ? (n < 2 ? NEEDS_TRANS ("beat") : NEEDS_TRANS ("beats"))
                                 : (n < 2 ? NEEDS_TRANS ("eighth") : NEEDS_TRANS ("eighths"));
    return juce::String (n) + " " + TRANS (word);
}

void MetronomeMainOptionsPage::updateState()
{
    using V = MetronomeOptionsView;
    auto* m = metronome (context);
    // The sound names below come from the metronome itself, so without one the rows keep their
    // earlier contents.
    if (m == nullptr)
        return;

    auto& config = settings (context);
    const auto& g = group (context);
    // A set that is not there gives an empty name.
    auto setName = [] (const QuorAudio::SampleSet* set)
    {
        return set != nullptr ? juce::String::fromUTF8 (set->info.name.c_str()) : juce::String();
    };
    // Shows the sets the metronome holds now, combined with the current group's choice of clicks,
    // voice or both.
    if (auto* label = controlOf<juce::Label> (*this, V::soundRow))
        label->setText (describeSound (setName (m->getClickSampleSet (0)), setName (m->getCountingVoiceSampleSet()),
                                       g.metro_use_count, g.metro_count_only), juce::dontSendNotification);

    setToggle (*this, V::subdivBeatSoundRow, config.subdiv_beat_sound);
    setToggle (*this, V::singleAccentRow, g.secondary_accent_primary);
    if (auto* label = controlOf<juce::Label> (*this, V::countInOptionsRow))
        label->setText (describeCountIn (g.countIn.unit, g.countIn.barcount, g.countIn.beatcount, g.countIn.eighthcount),
                        juce::dontSendNotification);
    // Kinds 0 and 1 both appear as "Start".
    if (auto* choice = controlOf<QuorChoiceButton> (*this, V::countInRow))
        choice->setSelectedId (g.countin_type < 2 ? 1 : g.countin_type);
    setToggle (*this, V::countInRow, g.do_countin);
    setToggle (*this, V::visualCountInRow, config.countInViewFlag);
    setToggle (*this, V::presetTempoRow, config.restore_preset_tempo);
    if (auto* choice = controlOf<QuorChoiceButton> (*this, V::tempoAdjusterRow))
        choice->setSelectedId (config.tempo_popup_mode);
    setToggle (*this, V::basicOwnSettingsRow, config.basic_keeps_state);
    setToggle (*this, V::nextBarRow, config.quantize_metro_changes);
    // Seconds become whole milliseconds: 0.035 shows as 35 even if the product falls slightly
    // short of it. Setting the value silently keeps the rounded number from being written back to
    // the configuration.
    avSyncSlider->setValue (std::nearbyint ((float) (config.avsync_offset * 1000.0)), juce::dontSendNotification);

    auto* b = bridge (context);
    auto* link = b != nullptr ? b->getLinkSession() : nullptr;
    // The toggle shows the state of the session, not the stored flag, so without a bridge or
    // session it reads off.
    setToggle (*this, V::linkRow, link != nullptr && link->isEnabled());
    setToggle (*this, V::pulseDeviceRow, config.pulsedevice_metro);
}

void MetronomeMainOptionsPage::buttonClicked (juce::Button* b)
{
    using V = MetronomeOptionsView;
    auto& config = settings (context);
    auto* m = metronome (context);
    const bool on = b->getToggleState();

    switch (rowOf (*this, b))
    {
        case V::subdivBeatSoundRow:
            config.subdiv_beat_sound = on;
            group (context).subdiv_beat_sound = on;   // a group load hands the group's value on
            // Passed on directly, so the playing metronome follows without a group load.
            if (m != nullptr) m->subdivisionUsesBeatSound = on;
            break;
        case V::singleAccentRow:
            group (context).secondary_accent_primary = on;
            if (m != nullptr) m->singleAccentSound = on;
            break;
        case V::visualCountInRow:     config.countInViewFlag = on; break;
        case V::presetTempoRow:       config.restore_preset_tempo = on; break;
        case V::nextBarRow:
            config.quantize_metro_changes = on;
            // The two flags are opposites: waiting for the next bar means that changes are not
            // applied immediately.
            if (m != nullptr) m->applyChangesImmediately = ! on;
            break;
        case V::basicOwnSettingsRow:  config.basic_keeps_state = on; break;
        case V::countInRow:
            group (context).do_countin = on;
            // applyCountIn makes the announcement itself, so this case returns instead of falling
            // through to a second one.
            applyCountIn (context);
            return;
        case V::linkRow:
            // With a bridge the switch goes through it; without one only the configuration records
            // the choice.
            if (auto* bridgeNow = bridge (context))
                bridgeNow->setLinkEnabled (on);
            else
                config.ableton_link_enabled = on;
            break;
        // Stored, so that the toggle does not flip back at the next refresh; the metronome
        // takes it when it is made.
        case V::pulseDeviceRow:       config.pulsedevice_metro = on; break;
        // A button in no known row, for which rowOf gives -1, changes nothing and is not
        // announced.
        default: return;
    }

    announce (context);
}

void MetronomeMainOptionsPage::choiceButtonSelected (QuorChoiceButton* button, int, int ident)
{
    using V = MetronomeOptionsView;
    const int rowId = rowOf (*this, button);
    if (rowId == V::countInRow)
    {
        // The id is the stored kind, so no conversion is needed. The tempo adjuster below is only
        // stored, without an announcement.
        group (context).countin_type = ident;
        applyCountIn (context);
    }
    else if (rowId == V::tempoAdjusterRow)
        settings (context).tempo_popup_mode = ident;
}

void MetronomeMainOptionsPage::sliderValueChanged (juce::Slider* s)
{
    // Milliseconds go back to seconds: -35 is stored as -0.035. The value is only stored here,
    // with no announcement while the slider moves.
    if (s == avSyncSlider)
        settings (context).avsync_offset = s->getValue() * 0.001;
}

void MetronomeMainOptionsPage::rowClicked (ConfigurationRowView* row)
{
    // Only these two label rows open a page; clicks on other rows are ignored. Each click builds a
    // new page, which reads the current settings as it is made.
    if (row->rowId == MetronomeOptionsView::soundRow)
        pushView (new MetronomeSoundOptionsPage (context, false));
    else if (row->rowId == MetronomeOptionsView::countInOptionsRow)
        pushView (new MetronomeCountInOptionsPage (context));
}
