// The polyrhythm page's pop-ups: beat unit, meter A or B, subdivision A or B and the sounds.

#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/MetronomeMeterMapInfo.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "pages/metronome/MetronomeConfigView.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "widgets/GenericItemChooser.h"

using QuorAudio::RhythmVocabulary;

namespace
{
/** The row's place in the beat-unit list, carried with a beat-unit row. */
struct BeatUnitItemData : public GenericItemChooserItem::UserData
{
    // The index refers to the list of scales, not to a scale value, so beatUnitChosen has to look
    // it up in a list built the same way.
    explicit BeatUnitItemData (int i) : index (i) {}
    int index;
};

/** The main meter's note value (bare counts: their note base). */
int mainNoteValue (const ZVConfig& c)
{
    // A meter code of 0 means a bare beat count, here and in the rest of these choosers.
    if (c.metro_meter_code != 0)
        return RhythmVocabulary::getNoteValue (c.metro_meter_code);
    // Only 2, 8 and 16 are taken over from a bare count; any other note base, for example 3,
    // counts as 4.
    return c.met_note_base == 2 || c.met_note_base == 8 || c.met_note_base == 16 ? c.met_note_base : 4;
}

double& beatScaleSettingFor (ZVConfig& c, int noteValue)
{
    // Each note value remembers its own scale. The result is a reference, so assigning to it
    // writes straight into the settings; a note value without a case shares the slot of 4.
    switch (noteValue)
    {
        case 2:  return c.metro_2beat_scale;
        case 8:  return c.metro_8beat_scale;
        case 16: return c.metro_16beat_scale;
        default: return c.metro_4beat_scale;
    }
}

// Scales are doubles, so they are compared with a tolerance: 0.666667 and 0.6666666 differ by
// 0.0000004 and count as equal. A scale below it counts as zero, the "Default" row.
constexpr double beatScaleEpsilon = 0.00001;
} // namespace

juce::Rectangle<int> MetroPolyrhythmConfigView::anchorInTopLevel (juce::Component& anchor) const
{
    auto* top = getTopLevelComponent();
    // The pop-ups are placed in the top-level component, so the anchor is converted to its
    // coordinates. The result holds only for the current scroll position and layout and is worked
    // out anew for each opening.
    return top->getLocalArea (&anchor, anchor.getLocalBounds());
}

//==============================================================================
void MetroPolyrhythmConfigView::showBeatUnitChooser (juce::Component* anchor)
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr || anchor == nullptr)
        return;

    const auto& c = settings();
    const int noteValue = mainNoteValue (c);
    const int pictureCode = c.metro_meter_code != 0 ? c.metro_meter_code : RhythmVocabulary::getDefaultMeterCode (noteValue);
    // The pictures are drawn for the meter's own code, but the choices come from the default meter
    // of its note value, so all meters with the same note value offer the same list.
    // beatUnitChosen uses the same expression; the two must stay alike for the row index to fit.
    const auto& scales = vocabulary->getMeterScaleChoices (RhythmVocabulary::getDefaultMeterCode (noteValue));

    juce::Array<GenericItemChooserItem> items;
    juce::SparseSet<int> selected;
    for (int i = 0; i < scales.size(); ++i)
    {
        const double v = scales[i];
        auto data = std::make_shared<BeatUnitItemData> (i);
        if (v < beatScaleEpsilon)
            items.add (GenericItemChooserItem (TRANS ("Default"), {}, data));
        else
            items.add (GenericItemChooserItem ({}, vocabulary->createMeterUnitImageScaled (pictureCode, v), data));
        if (std::abs (c.metro_beat_scale - v) < beatScaleEpsilon)
            selected.addRange ({ i, i + 1 });
    }

    auto chooser = std::make_unique<GenericItemChooser> (context, items, 0, false);
    chooser->setName ("beatUnitChooser");
    chooser->setSelectedRows (selected, true);
    const int rowHeight = context.shared().compactLayout ? 42 : 32;
    chooser->setRowHeight (rowHeight);
    // Two pixels are allowed per row on top of its height: five rows need 5 * 44 = 220 in the
    // compact layout and 5 * 34 = 170 otherwise.
    chooser->setSize (chooser->getNeededWidth(), items.size() * (rowHeight + 2));
    // The box belongs to the top-level component and may outlive the page.
    chooser->onItemChosen = [safe = juce::Component::SafePointer<MetroPolyrhythmConfigView> (this)] (GenericItemChooser* ch, int row)
    {
        if (safe != nullptr)
            safe->beatUnitChosen (ch, row);
    };

    auto* top = getTopLevelComponent();
    // Ownership of the chooser goes to the box and the local pointer is empty from here on, so its
    // size, selection and callback have to be set before this line.
    auto& box = QuorCallOutBox::launchAsynchronously (std::move (chooser), anchorInTopLevel (*anchor), top, {});
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    box.updatePosition (anchorInTopLevel (*anchor), getSafeDisplayArea (*top));
}

void MetroPolyrhythmConfigView::beatUnitChosen (GenericItemChooser* chooser, int row)
{
    auto* vocabulary = context.rhythmVocabulary();
    if (chooser == nullptr || vocabulary == nullptr || ! juce::isPositiveAndBelow (row, chooser->getNumRows()))
        return;
    auto* data = dynamic_cast<BeatUnitItemData*> (chooser->getItem (row).userData.get());
    if (data == nullptr)
        return;

    auto& c = settings();
    const int noteValue = mainNoteValue (c);
    // The list is looked up again from the current settings, not kept from the opening. The meter
    // may have changed while the box was open, which is why the index is checked against this
    // list's size.
    const auto& scales = vocabulary->getMeterScaleChoices (RhythmVocabulary::getDefaultMeterCode (noteValue));
    if (! juce::isPositiveAndBelow (data->index, scales.size()))
        return;

    const double v = scales[data->index];
    c.metro_beat_scale = v;
    // The scale is stored twice, as the one in use and as the one remembered for this note value.
    // Both must be in place before polyrhythmSettingsChanged re-applies the settings.
    beatScaleSettingFor (c, noteValue) = v;
    polyrhythmSettingsChanged (true);
}

//==============================================================================
void MetroPolyrhythmConfigView::prepareMeterChooser (bool poly)
{
    if (meterChooser == nullptr)
    {
        meterChooser = std::make_unique<MeterChooser> (context);
        meterChooser->setName ("meterChooser");
        meterChooser->addListener (this);
        // The chooser is made before its call-out on the first opening, hence the test for null.
        meterChooser->closeCallback = [this] { if (meterCallOut != nullptr) meterCallOut->dismiss(); };
    }

    const auto& c = settings();
    // meterChooserChanged and layoutMeterChooser read this flag later to find the meter to write
    // to and the button to point at, so it must be set at each opening.
    meterChooserForPoly = poly;
    meterChooser->meterCode = poly ? c.polymetercode : c.metro_meter_code;
    meterChooser->topCount = poly ? c.polybeats_per_bar : c.met_top_count;
    // Both meters get the note base of A, as B has none of its own.
    meterChooser->noteBase = c.met_note_base;
    meterChooser->autoHide = true;
    meterChooser->autoHideButtonVisible = false;
    meterChooser->listMode = c.meter_select_topbot;
    meterChooser->updateSelection();
}

void MetroPolyrhythmConfigView::showMeterChooser (bool poly)
{
    // This has to come first: it creates the chooser that is used without a check below.
    prepareMeterChooser (poly);
    auto* top = getTopLevelComponent();
    auto& anchor = poly ? meterBButton : meterAButton;

    if (meterCallOut == nullptr)
    {
        meterChooser->setSize (juce::jmin (juce::roundToInt (0.8 * top->getWidth()), 300),
                               juce::jmax (320, juce::jmin (juce::roundToInt (0.8 * top->getHeight()), 700)));
        // The call-out is made once and only refers to the chooser. It is declared after the
        // chooser in the class, so it is destroyed first.
        meterCallOut = std::make_unique<QuorCallOutBox> (*meterChooser, anchorInTopLevel (anchor), top, QuorCallOutBox::EventFilter {});
        meterCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);
    }
    layoutMeterChooser();
    meterCallOut->setVisible (true);
    // The last argument keeps the box from being deleted when it is dismissed; the unique_ptr owns
    // it and the next opening shows it again.
    meterCallOut->enterModalState (true, nullptr, false);
}

void MetroPolyrhythmConfigView::layoutMeterChooser()
{
    if (meterChooser == nullptr || meterCallOut == nullptr)
        return;
    auto* top = getTopLevelComponent();
    const auto anchor = anchorInTopLevel (meterChooserForPoly ? meterBButton : meterAButton);
    // The height is the room above the button less 40, at most 400, but not under the smaller of
    // 350 and 80 % of the window. With a window 800 high, a button at 420 gives 380, while one at
    // 200 gives 350.
    meterChooser->setSize (juce::jmin (juce::roundToInt (0.8 * top->getWidth()), 400),
                           juce::jmax (juce::jmin (anchor.getY() - 40, 400), juce::jmin (juce::roundToInt (0.8 * top->getHeight()), 350)));
    meterCallOut->updatePosition (anchor, top->getLocalBounds());
}

void MetroPolyrhythmConfigView::meterChooserChanged (MeterChooser* chooser)
{
    if (chooser == nullptr)
        return;
    auto& c = settings();

    if (meterChooserForPoly)
    {
        // Meter B keeps only its beat count and code: it always takes the note value of A.
        c.polybeats_per_bar = chooser->topCount;
        c.polymetercode = chooser->meterCode;
    }
    else
    {
        QuorAudio::MetronomeMeterMapInfo entry;
        entry.meter = chooser->meterCode;
        entry.topcount = chooser->topCount;
        entry.notebase = chooser->noteBase;
        // A chosen code of 0 is a bare count, so the entry is marked as beats only and the
        // controller is told the same.
        entry.beatsonly = chooser->meterCode == 0;
        entry.subdiv = 104;
        if (auto* b = bridge())
            b->applyMeterChoice (entry, chooser->meterCode == 0);
        else
        {
            // Without a controller the meter fields are written directly; the entry's subdiv is
            // not used on this path.
            c.metro_meter_code = entry.meter;
            c.met_top_count = entry.topcount;
            c.met_note_base = entry.notebase;
            c.met_use_beats_only = entry.beatsonly;
        }
    }
    polyrhythmSettingsChanged (true);
}

void MetroPolyrhythmConfigView::meterChooserListModeChanged (MeterChooser* chooser)
{
    if (chooser != nullptr)
        settings().meter_select_topbot = chooser->listMode;
}

//==============================================================================
void MetroPolyrhythmConfigView::showSubdivisionList (bool poly)
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;
    const auto& c = settings();

    subdivModel.polyFlag = poly;
    // Both subdivisions are chosen from the list of the main meter; a bare count borrows the
    // default meter of its note base.
    subdivModel.setMeterCode (c.metro_meter_code != 0 ? c.metro_meter_code : RhythmVocabulary::getDefaultMeterCode (c.met_note_base));
    const int current = poly ? c.polysubdiv_code : c.metro_subdiv_code;
    subdivList.updateContent();
    // This must follow updateContent, because the list box accepts only rows within the count it
    // last read from its model.
    subdivList.selectRow (vocabulary->indexOfSubdivision (subdivModel.getMeterCode(), current));

    auto* top = getTopLevelComponent();
    auto& anchorButton = poly ? subdivBButton : subdivAButton;
    const auto anchor = anchorInTopLevel (anchorButton);

    if (subdivCallOut == nullptr)
    {
        // The height below the anchor can vanish on a short window: never negative.
        subdivList.setSize (juce::jmin (anchor.getWidth(), 250), juce::jmax (0, top->getHeight() - anchor.getBottom() - 90));
        subdivCallOut = std::make_unique<juce::CallOutBox> (subdivList, anchor, top);
        subdivCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);
    }
    const int y = juce::jmin (anchor.getBottom(), top->getHeight());
    // The box may only use the area below the button. In a window 600 high, a button ending at 420
    // leaves 180; one scrolled down to 650 is capped at 600 and leaves 0, not a negative height.
    subdivCallOut->updatePosition (anchor, { 0, y, top->getWidth(), top->getHeight() - y });
    subdivCallOut->setVisible (true);
    subdivCallOut->enterModalState (true, nullptr, false);
}

void MetroPolyrhythmConfigView::closeChooserPopup()
{
    if (subdivCallOut != nullptr)
        subdivCallOut->dismiss();
}

//==============================================================================
void MetroPolyrhythmConfigView::showSoundOptions (bool polySound, bool subdivisionSection)
{
    // A page built for the other voice is built again; one the user has navigated away from
    // is shown as the user left it.
    if (soundView != nullptr)
        if (auto* sounds = dynamic_cast<MetronomeSoundOptionsPage*> (soundView->getCurrentView());
            sounds != nullptr && sounds->isForPolySounds() != polySound)
        {
            // The box goes before the view it refers to.
            soundCallOut = nullptr;
            soundView = nullptr;
        }
    if (soundView == nullptr)
        soundView = std::make_unique<MetronomeConfigView> (context, 1, polySound);

    // Done at each opening, since a view kept from the last one may show outdated settings.
    soundView->updateHeader();
    soundView->updateLayout();

    auto* top = getTopLevelComponent();
    auto& anchorButton = subdivisionSection ? (polySound ? subdivSoundB : subdivSoundA)
                                            : (polySound ? meterSoundB : meterSoundA);
    const auto anchor = anchorInTopLevel (anchorButton);

    // The options fill the room above the button; where that is less than the room below
    // (a button near the top), they take the room below instead.
    const int above = anchor.getY() - 40, below = top->getHeight() - anchor.getBottom() - 40;
    // For a window 700 high, a button from 150 to 180 has 110 above and 480 below, so the height
    // is 480. A button at 300 has 260 above, which is enough, and the room below is not
    // considered.
    soundView->setSize (250, juce::jmax (0, above >= 200 ? above : juce::jmax (above, below)));

    // Unlike the other two call-outs, this one is made anew each time. The old box is destroyed
    // first, so that it has let go of the view before the new box takes it.
    soundCallOut = nullptr;
    soundCallOut = std::make_unique<QuorCallOutBox> (*soundView, anchor, top, QuorCallOutBox::EventFilter {});
    soundCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);
    soundCallOut->updatePosition (anchor, getSafeDisplayArea (*top));
    soundCallOut->onHidden = [safe = juce::Component::SafePointer<MetroPolyrhythmConfigView> (this)]
    {
        if (safe != nullptr)
            safe->updateFromSettings();
    };
    soundCallOut->setVisible (true);
    soundCallOut->enterModalState (true, nullptr, false);
}
