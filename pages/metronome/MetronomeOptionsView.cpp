// The metronome's options pages: main options, click sounds and count-in.

#include "pages/metronome/MetronomeOptionsView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"

namespace
{
ZVConfig& settings()                        { return AppState::getInstance()->config; }
QuorAudio::MetronomePresetGroup& group()    { return settings().getCurrentMetronomePresetGroup(); }

void announce()
{
    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->notifyMetronomeStateChanged();
}

void applyCountIn()
{
    if (auto* bridge = AppState::getInstance()->actionBridge; bridge != nullptr && AppState::getInstance()->metronome != nullptr)
        bridge->applyCountInSettings();
    announce();
}

/** The id of the toggle row that owns a button, or -1. */
int toggleRowOf (ConfigBaseView& page, juce::Button* b)
{
    for (int i = 0; i < page.getNumRows(); ++i)
        if (auto* row = page.getRowAt (i); row != nullptr && row->isParentOf (b))
            return row->rowId;
    return -1;
}

void setToggle (ConfigBaseView& page, int rowId, bool on)
{
    if (auto* row = page.getRow (rowId))
        for (auto* c : row->getChildren())
            if (auto* t = dynamic_cast<juce::ToggleButton*> (c); t != nullptr && t != &row->toggle)
                t->setToggleState (on, juce::dontSendNotification);
}

const char* const countInKinds[] { NEEDS_TRANS ("Start"), NEEDS_TRANS ("Each Preset"), NEEDS_TRANS ("Each Bar"),
                                   NEEDS_TRANS ("Range Start"), NEEDS_TRANS ("Count-In Only") };
} // namespace

//==============================================================================
MetronomeOptionsView::MetronomeOptionsView (PageKind first)
    : ConfigNavigationController (TRANS ("Metronome Options")), firstKind (first)
{
    setName ("metronomeOptionsView");
    showFirstPage (first);
}

void MetronomeOptionsView::showFirstPage (PageKind kind)
{
    if (kind == firstKind && getNumViews() == 1)
    {
        updateHeader();
        return;
    }

    viewport->setViewedComponent (nullptr, false);
    viewStack.clear();
    firstKind = kind;

    ConfigBaseView* page = nullptr;
    if (kind == soundPage)         page = new MetronomeSoundOptionsPage();
    else if (kind == countInPage)  page = new MetronomeCountInOptionsPage();
    else                           page = new MetronomeMainOptionsPage();

    pushView (nullptr, page);
}

//==============================================================================
MetronomeMainOptionsPage::MetronomeMainOptionsPage()
{
    title = TRANS ("Metronome Options");
    shortTitle = TRANS ("Options");
    addSectionHeader (TRANS ("Sound"));
    addLabelRow (MetronomeOptionsView::soundRow, TRANS ("Sound"));
    addToggleRow (MetronomeOptionsView::accentRow, TRANS ("Accents"));
    addToggleRow (MetronomeOptionsView::subdivBeatSoundRow, TRANS ("Subdivisions use the beat sound"));
    addSectionHeader (TRANS ("Count-In"));
    addToggleRow (MetronomeOptionsView::countInRow, TRANS ("Count-In"));
    addLabelRow (MetronomeOptionsView::countInOptionsRow, TRANS ("Count-In Options"));
    addToggleRow (MetronomeOptionsView::visualCountInRow, TRANS ("Visual Count-In"));
    addSectionHeader (TRANS ("Changes"));
    addToggleRow (MetronomeOptionsView::nextBarRow, TRANS ("Apply changes at the next bar"));
    addToggleRow (MetronomeOptionsView::tapAccuracyRow, TRANS ("Show tap accuracy"));
    addToggleRow (MetronomeOptionsView::pulseDeviceRow, TRANS ("Pulse device"));
    updateLayout();
    updateState();
}

void MetronomeMainOptionsPage::updateState()
{
    auto& config = settings();
    setToggle (*this, MetronomeOptionsView::accentRow, group().accent_allowed);
    setToggle (*this, MetronomeOptionsView::subdivBeatSoundRow, group().subdiv_beat_sound);
    setToggle (*this, MetronomeOptionsView::countInRow, group().do_countin);
    setToggle (*this, MetronomeOptionsView::visualCountInRow, config.countInViewFlag);
    setToggle (*this, MetronomeOptionsView::nextBarRow, config.quantize_metro_changes);
    setToggle (*this, MetronomeOptionsView::tapAccuracyRow, config.show_vantor_met);
    setToggle (*this, MetronomeOptionsView::pulseDeviceRow, config.pulsedevice_metro);

    if (auto* row = getRow (MetronomeOptionsView::soundRow))
        row->setValueText (group().samplesetName.isNotEmpty() ? group().samplesetName : juce::String (config.metro_sampleset));
}

void MetronomeMainOptionsPage::buttonClicked (juce::Button* b)
{
    const int rowId = toggleRowOf (*this, b);
    auto& config = settings();
    auto* metronome = AppState::getInstance()->metronome;
    const bool on = b->getToggleState();

    switch (rowId)
    {
        case MetronomeOptionsView::accentRow:
            group().accent_allowed = on;
            if (metronome != nullptr) metronome->accentsEnabled = on;
            break;
        case MetronomeOptionsView::subdivBeatSoundRow:
            group().subdiv_beat_sound = on;
            config.subdiv_beat_sound = on;
            if (metronome != nullptr) metronome->subdivisionUsesBeatSound = on;
            break;
        case MetronomeOptionsView::countInRow:
            group().do_countin = on;
            if (on && group().countin_type == 0)
                group().countin_type = 1;
            applyCountIn();
            return;
        case MetronomeOptionsView::visualCountInRow:   config.countInViewFlag = on; break;
        case MetronomeOptionsView::nextBarRow:
            config.quantize_metro_changes = on;
            if (metronome != nullptr) metronome->applyChangesImmediately = ! on;
            break;
        case MetronomeOptionsView::tapAccuracyRow:     config.show_vantor_met = on; break;
        // The toggle is stored (the row would otherwise flip back at the next refresh).
        case MetronomeOptionsView::pulseDeviceRow:     config.pulsedevice_metro = on; break;
        default: return;
    }

    announce();
}

void MetronomeMainOptionsPage::rowClicked (ConfigurationRowView* row)
{
    if (row->rowId == MetronomeOptionsView::soundRow)
        pushView (new MetronomeSoundOptionsPage());
    else if (row->rowId == MetronomeOptionsView::countInOptionsRow)
        pushView (new MetronomeCountInOptionsPage());
}

//==============================================================================
MetronomeSoundOptionsPage::MetronomeSoundOptionsPage (bool forPolySounds)
    : polySounds (forPolySounds)
{
    title = TRANS ("Metronome Sound");
    shortTitle = TRANS ("Sound");

    if (auto* manager = AppState::getInstance()->sampleSetManager)
        manager->getSampleSetNamesInCategory ("Metronome", setNames);

    addSectionHeader (TRANS ("Click Sound"));
    for (size_t i = 0; i < setNames.size(); ++i)
        addClickableRow (MetronomeOptionsView::firstSoundRow + (int) i, juce::String::fromUTF8 (setNames[i].c_str()));
    if (setNames.empty())
        addDescriptionRow (TRANS ("No click sounds are installed."));

    updateLayout();
    updateState();
}

void MetronomeSoundOptionsPage::updateState()
{
    auto current = group().samplesetName.isNotEmpty() ? group().samplesetName
                                                      : juce::String (settings().metro_sampleset);
    if (polySounds)
    {
        // The polyrhythm voice keeps its own set; without a choice, the one the metronome holds.
        const auto* metronome = AppState::getInstance()->metronome;
        const auto* loaded = metronome != nullptr ? metronome->getClickSampleSet (1) : nullptr;
        current = group().polySamplesetName.isNotEmpty() ? group().polySamplesetName
                                                         : (loaded != nullptr ? juce::String (loaded->info.name) : juce::String());
    }
    for (size_t i = 0; i < setNames.size(); ++i)
        if (auto* row = getRow (MetronomeOptionsView::firstSoundRow + (int) i))
            row->setTicked (juce::String::fromUTF8 (setNames[i].c_str()) == current);
}

void MetronomeSoundOptionsPage::rowClicked (ConfigurationRowView* row)
{
    const int index = row->rowId - MetronomeOptionsView::firstSoundRow;
    if (index < 0 || index >= (int) setNames.size())
        return;

    if (polySounds)
    {
        group().polySamplesetName = juce::String::fromUTF8 (setNames[(size_t) index].c_str());
    }
    else
    {
        group().samplesetName = juce::String::fromUTF8 (setNames[(size_t) index].c_str());
        settings().metro_sampleset = setNames[(size_t) index];
    }

    if (auto* bridge = AppState::getInstance()->actionBridge; bridge != nullptr && AppState::getInstance()->metronome != nullptr)
        bridge->loadMetronomeSoundsOfCurrentGroup();

    updateState();
    announce();
}

//==============================================================================
MetronomeCountInOptionsPage::MetronomeCountInOptionsPage()
{
    title = TRANS ("Count-In Options");
    shortTitle = TRANS ("Count-In");
    addToggleRow (MetronomeOptionsView::countInRow, TRANS ("Count-In"));
    addSectionHeader (TRANS ("Count-In Plays"));
    for (int kind = 1; kind <= 5; ++kind)
        addClickableRow (MetronomeOptionsView::countInKindRow + kind, TRANS (countInKinds[kind - 1]));
    addSectionHeader (TRANS ("Length"));
    addToggleRow (MetronomeOptionsView::countInUnitBarsRow, TRANS ("Count in bars"));
    lengthSlider = addSliderRow (MetronomeOptionsView::countInLengthRow, TRANS ("Length"));
    lengthSlider->setRange (1.0, 16.0, 1.0);
    updateLayout();
    updateState();
}

void MetronomeCountInOptionsPage::updateState()
{
    const auto& g = group();
    setToggle (*this, MetronomeOptionsView::countInRow, g.do_countin);
    setToggle (*this, MetronomeOptionsView::countInUnitBarsRow, g.countIn.use_barcount);
    for (int kind = 1; kind <= 5; ++kind)
        if (auto* row = getRow (MetronomeOptionsView::countInKindRow + kind))
            row->setTicked (g.countin_type == kind);
    lengthSlider->setValue (g.countIn.use_barcount ? g.countIn.barcount : g.countIn.beatcount, juce::dontSendNotification);
}

void MetronomeCountInOptionsPage::buttonClicked (juce::Button* b)
{
    const int rowId = toggleRowOf (*this, b);
    auto& g = group();
    if (rowId == MetronomeOptionsView::countInRow)
    {
        g.do_countin = b->getToggleState();
        if (g.do_countin && g.countin_type == 0)
            g.countin_type = 1;
    }
    else if (rowId == MetronomeOptionsView::countInUnitBarsRow)
        g.countIn.use_barcount = b->getToggleState();
    else
        return;

    applyCountIn();
    updateState();
}

void MetronomeCountInOptionsPage::rowClicked (ConfigurationRowView* row)
{
    const int kind = row->rowId - MetronomeOptionsView::countInKindRow;
    if (kind < 1 || kind > 5)
        return;

    group().countin_type = kind;
    applyCountIn();
    updateState();
}

void MetronomeCountInOptionsPage::sliderValueChanged (juce::Slider* s)
{
    if (s != lengthSlider)
        return;

    auto& g = group();
    (g.countIn.use_barcount ? g.countIn.barcount : g.countIn.beatcount) = (int) s->getValue();
    applyCountIn();
}
