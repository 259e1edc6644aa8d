// The preset strip's selection of presets, ranges, the preset and group menus, switching
// groups and adding presets.

#include "pages/metronome/MetroPresetsViewComponent.h"

#include "app/ViewContext.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/TimerDisplayView.h"
#include "widgets/GenericItemChooserItem.h"
#include "widgets/QuorDrawableButton.h"

namespace
{
    // The ident given to the chooser comes back through getIdent, which is how itemChosen tells
    // the two menus apart. Row numbers alone can't do it, as both menus count from 0.
    enum MenuIdents { presetMenu = 1, groupMenu = 2 };

    void launchMenu (const ViewContext& context, juce::Component& target, const juce::Array<GenericItemChooserItem>& items,
                     GenericItemChooser::Listener* listener, int ident)
    {
        auto* top = target.getTopLevelComponent();
        // The chooser gets the area together with top, so the target's bounds are converted to
        // top's coordinates. getTopLevelComponent returns the component itself when it has no
        // parent, so top is not null here.
        const auto area = top->getLocalArea (&target, target.getLocalBounds());
        GenericItemChooser::launchPopupChooser (context, items, area, top, listener, ident);
    }
}

// Without auto-advance the tapped preset is selected in the metronome at once. With it, the tap
// first settles what happens to the range, and the preset is selected directly only while the
// metronome is stopped.
void MetroPresetsViewComponent::choosePreset (MetroPresetViewButton* button)
{
    if (button == nullptr || presetViewport.isCurrentlyScrollingOnDrag())
        return;

    // Shift-click marks a range instead.
    if (juce::ModifierKeys::currentModifiers.isShiftDown())
    {
        presetButtonDragged (button);
        return;
    }

    auto& group = MetroPresetControl::currentGroup (context);
    const int i = button->presetIndex;

    if (i < 0 || i >= group.getNumPresets())
        return;

    if (MetroPresetControl::isAutoAdvance (context))
    {
        // Read before setCurrentPresetIndex overwrites it. In the other order i == c would hold
        // for every tap, and a tap on a new cell would pass for a second tap on the current one.
        const int c = MetroPresetControl::getCurrentPresetIndex (context);
        MetroPresetControl::setCurrentPresetIndex (context, i);
        const int s = group.rangeStart, e = group.rangeEnd;
        bool reload = true;

        // With range 2..5 and preset 3 current, tapping 3 keeps the range and reloads, tapping 4
        // keeps it without a reload, and tapping 7 clears it to -1 and reloads. A range of just
        // the current cell, such as 3..3, is cleared by tapping that cell again.
        if (i == c)
        {
            if ((s == i && e == i) || i > e || i < s)
                group.rangeStart = group.rangeEnd = -1;
        }
        else if (s <= i && i <= e)
        {
            reload = false;
        }
        else
        {
            group.rangeStart = group.rangeEnd = -1;
        }

        if (reload)
        {
            MetroPresetControl::loadPresetRangeIntoMetronome (context, 0, 0);
            MetroPresetControl::notifyMetronomeStateChanged (context);
        }

        if (! MetroPresetControl::isMetronomeRunning (context))
        {
            selectPresetAndNotify (i);
            ensurePresetVisible (i);
        }

        refresh();
    }
    else
    {
        MetroPresetControl::setCurrentPresetIndex (context, i);
        selectPresetAndNotify (i);
        updateGroupDisplay();
        MetroPresetControl::notifyMetronomeStateChanged (context);
        ensurePresetVisible (i);
    }
}

// Applies the preset before the listeners hear of it. The current index is not set here, so
// callers set it first with setCurrentPresetIndex.
void MetroPresetsViewComponent::selectPresetAndNotify (int i)
{
    MetroPresetControl::selectMetronomePreset (context, i);
    notifyPresetSelected (this, i);
}

// Marks or extends the range with one cell, also for shift-clicks passed on by choosePreset. -1
// stands for an unset end. Whatever the range was, auto-advance is on afterwards.
void MetroPresetsViewComponent::presetButtonDragged (MetroPresetViewButton* button)
{
    if (button == nullptr)
        return;

    auto& group = MetroPresetControl::currentGroup (context);
    const int c = button->presetIndex;
    // References into the group, so the assignments below change the stored range directly, before
    // it is reloaded.
    int& s = group.rangeStart;
    int& e = group.rangeEnd;
    bool makeCurrent = false;

    if (! MetroPresetControl::isAutoAdvance (context) || (s < 0 && e < 0))
    {
        s = e = c;
        makeCurrent = true;
    }
    else if (s >= 0 && (e < 0 || e == s))
    {
        // One cell is marked so far, and the new one becomes the other end on whichever side it
        // lies: from 3..3, cell 1 gives 1..3 and cell 5 gives 3..5. The old start must move to e
        // before s is overwritten.
        if (c < s) { e = s; s = c; }
        else       { e = c; }
    }
    else if (s < 0)   // end only
    {
        if (c > e) { s = e; e = c; }
        else       { s = c; }
    }
    else if (c > e)  { e = c; }
    else if (c < s)  { s = c; }
    else
    {
        // The cell lies within a complete range, its ends included, so the range collapses to it:
        // 3..6 with cell 4 becomes 4..4. Cells outside only stretch the range and leave the
        // current preset alone.
        s = e = c;
        makeCurrent = true;
    }

    MetroPresetControl::reloadAllPresetsIntoMetronome (context);

    if (makeCurrent)
    {
        MetroPresetControl::setCurrentPresetIndex (context, c);
        if (! MetroPresetControl::isMetronomeRunning (context))
            selectPresetAndNotify (c);
    }

    // Switched on only now because the first test above needs the earlier setting: without
    // auto-advance, an old range is replaced by the single cell, not extended.
    if (! MetroPresetControl::isAutoAdvance (context))
        MetroPresetControl::setAutoAdvance (context, true);

    ensurePresetVisible (c);
    updateGroupDisplay();
    rebuildPresetButtons();
}

void MetroPresetsViewComponent::presetButtonTapped (MetroPresetViewButton* button)
{
    // The tapped cell's array position is compared with presetIndex, so this relies on cells being
    // stored in preset order. For a button not in the array indexOf gives -1, and every cell with
    // an index from 0 up is reset.
    const int k = presetButtons.indexOf (button);

    for (auto* b : presetButtons)
        if (b->presetIndex != k)
        {
            b->clearDronePlay();
            b->handleTap (false);
        }
}

void MetroPresetsViewComponent::presetButtonDoubleClicked (MetroPresetViewButton* button)
{
    if (button != nullptr)
        openPresetEditor (button->presetIndex);
}

void MetroPresetsViewComponent::presetButtonMenuRequested (MetroPresetViewButton* button)
{
    if (button == nullptr)
        return;

    // Kept for itemChosen, which receives only the chooser and a row number. The order of the rows
    // added below is what its index tests 0 to 3 refer to.
    menuPresetIndex = button->presetIndex;
    juce::Array<GenericItemChooserItem> items;
    items.add (GenericItemChooserItem (juce::translate ("Set Range Start")));
    items.add (GenericItemChooserItem (juce::translate ("Set Range End")));
    items.add (GenericItemChooserItem (juce::translate ("Clear Range")));
    items.add (GenericItemChooserItem (juce::translate ("Edit Preset")));
    launchMenu (context, *button, items, this, presetMenu);
}

// The rows must stay in the order of the cases 0 to 3 in itemChosen's switch.
void MetroPresetsViewComponent::showGroupMenu()
{
    juce::Array<GenericItemChooserItem> items;
    items.add (GenericItemChooserItem (juce::translate ("All Preset Groups")));
    items.add (GenericItemChooserItem (juce::translate ("Edit Current Group")));
    items.add (GenericItemChooserItem (juce::translate ("Edit Current Preset")));
    items.add (GenericItemChooserItem (juce::translate ("Add New Preset"), {}, nullptr, true));
    launchMenu (context, *groupEditorButton, items, this, groupMenu);
}

void MetroPresetsViewComponent::itemChosen (GenericItemChooser* chooser, int index)
{
    if (chooser == nullptr)
        return;

    auto& group = MetroPresetControl::currentGroup (context);
    const int m = menuPresetIndex;

    if (chooser->getIdent() == presetMenu)
    {
        if (index >= 0 && index <= 2)
        {
            // Moving one end past the other drags the other along, so a complete range never runs
            // backwards: with 2..4, a start of 6 gives 6..6 and an end of 1 gives 1..1. Setting an
            // end while no start is set leaves the start at -1, a case presetButtonDragged handles
            // as end only.
            if (index == 0)
            {
                group.rangeStart = m;
                if (group.rangeEnd < m)
                    group.rangeEnd = m;
            }
            else if (index == 1)
            {
                group.rangeEnd = m;
                if (m < group.rangeStart)
                    group.rangeStart = m;
            }
            else
            {
                group.rangeStart = group.rangeEnd = -1;
            }

            MetroPresetControl::reloadAllPresetsIntoMetronome (context);
            if (! MetroPresetControl::isAutoAdvance (context))
            {
                MetroPresetControl::setAutoAdvance (context, true);
                updateGroupDisplay();
            }
            rebuildPresetButtons();
        }
        else if (index == 3)
        {
            openPresetEditor (m);
        }
    }
    else if (chooser->getIdent() == groupMenu)
    {
        switch (index)
        {
            case 0: openPresetGroups (true); break;
            case 1: openPresetGroups (false); break;
            case 2: openPresetEditor (MetroPresetControl::getCurrentPresetIndex (context)); break;
            case 3:
            {
                // The cell has to be rebuilt into the strip before it can be scrolled into view,
                // so the index is held across the rebuild.
                const int n = addNewPreset();
                rebuildPresetButtons();
                ensurePresetVisible (n);
                break;
            }
            default: break;
        }
    }

    dismissEnclosingCallOutBox (chooser);
}

void MetroPresetsViewComponent::openPresetGroups (bool showGroupList)
{
    // The group editor over the page: while the metronome runs it plays the group in sequence.
    if (! showGroupList && MetroPresetControl::isMetronomeRunning (context))
    {
        MetroPresetControl::setSinglePresetHold (false);
        MetroPresetControl::setPresetAutoAdvance (context, MetroPresetControl::isAutoAdvance (context), false);
    }
}

void MetroPresetsViewComponent::openPresetEditor (int) {}

void MetroPresetsViewComponent::switchPresetGroup (bool next)
{
    const int g = config().current_met_group;

    // Stops at either end without wrapping: with three groups, next does nothing at group 2 and
    // previous does nothing at group 0.
    if (next)
    {
        if (g + 1 < MetroPresetControl::getNumGroups (context))
            MetroPresetControl::selectMetronomePresetGroup (context, g + 1);
    }
    else if (g - 1 >= 0)
    {
        MetroPresetControl::selectMetronomePresetGroup (context, g - 1);
    }
}

// Appends a preset built from the metronome's present settings in the config and returns its
// index. It does not make the new preset the current one.
int MetroPresetsViewComponent::addNewPreset()
{
    auto& c = config();
    auto& group = MetroPresetControl::currentGroup (context);
    QuorAudio::MetronomePreset preset (203, 104);

    // front() needs at least one entry, so a new preset must come with a meter and a tempo entry.
    // Only the poly meter map is allowed to be empty and is tested first.
    auto& meter = preset.meterMap.front();
    meter.meter = c.metro_meter_code;
    meter.subdiv = c.metro_subdiv_code;
    meter.beatmask = static_cast<std::int64_t> (c.mainBeatMask);
    meter.accentmask = static_cast<std::int64_t> (c.mainAccentMask);
    meter.voicemask = static_cast<std::int64_t> (c.mainVoiceMask);
    meter.beatscale = c.metro_beat_scale;
    preset.tempoMap.front().tempo = c.tempo;

    if (! preset.polyMeterMap.empty())
    {
        preset.polyMeterMap.front().meter = c.polymetercode;
        preset.polyMeterMap.front().topcount = c.polybeats_per_bar;
    }

    preset.usePolybeat = c.polybeat_enabled;
    preset.usePolysubdiv = c.polysubdiv_enabled;
    preset.poly_beat_mixmod = c.polybeat_mix_mode;
    preset.poly_beat_mix = c.polybeat_mix;
    preset.poly_subdiv_mixmod = c.polysubdiv_mix_mode;
    preset.poly_subdiv_mix = c.polysubdiv_mix;
    // Not a config value: whether the preset uses its own tempo follows the current preset of the
    // group, read before the new one is appended.
    preset.usetempo = group.getPreset (MetroPresetControl::getCurrentPresetIndex (context)).usetempo;

    group.presets.push_back (preset);
    group.updatePresetNumbering();
    // Taken after the append, so a group of four presets gives the new one index 4.
    const int index = group.getNumPresets() - 1;
    MetroPresetControl::loadPresetRangeIntoMetronome (context, index, 1);
    return index;
}

bool MetroPresetsViewComponent::copyPresetsInOverlay()  { return false; }
bool MetroPresetsViewComponent::pastePresetsInOverlay() { return false; }
bool MetroPresetsViewComponent::canCopyPresets()        { return false; }
bool MetroPresetsViewComponent::canPastePresets()       { return false; }
bool MetroPresetsViewComponent::handleBackNavigation()  { return false; }
void MetroPresetsViewComponent::resizeOverlays()        {}
