// The count-in page: when and how long the count-in plays, its voice, and its two pad grids.

#include "pages/metronome/MetronomeCountInOptionsPage.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetronomeOptionsRows.h"

#include <algorithm>

using namespace MetronomeOptionsRows;

namespace
{
// Lets the user edit the count-in of one preset group and passes the edits on to the running
// metronome. Row controls, pad presses and the spoken-value chooser write straight into the group
// that group() returns. If that group is the playing one, most edits then go through the bridge to
// the metronome and are announced to the other pages. updateState carries data the other way, from
// the group to the controls, and needs a metronome to do so. The rows must be built before it
// runs.
constexpr int firstWordValue = 500;
// Matches the top of the duration slider's range, so a length in beats or eighths set there has
// one pad per count.
constexpr int maxPads = 16;

// Indexed by the stored countin_type minus one. The texts are only marked here and translated when
// the menu is filled.
const char* const countInKinds[] { NEEDS_TRANS ("Start"), NEEDS_TRANS ("Each Preset"), NEEDS_TRANS ("Each Bar"),
                                   NEEDS_TRANS ("Range Start"), NEEDS_TRANS ("Count-In Only") };

// The range test comes first, so padBit is not asked for a bit outside the 64-bit mask. Such a bit
// counts as off.
bool hasBit (std::int64_t mask, int bit)  { return bit >= 0 && bit < 64 && ((std::uint64_t) mask & MetronomeBeatMath::padBit (bit)) != 0; }

// The component's alpha multiplies the 0.5 alpha of the text colour, so a label given 0.9 is drawn
// at about 0.45. Clicks pass through to whatever lies beneath.
void setupLabel (juce::Label& l, const juce::String& text, float alpha)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (12.0f));
    l.setJustificationType (juce::Justification::centredLeft);
    l.setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (0.9f, 0.9f, 0.9f, 0.5f));
    l.setAlpha (alpha);
    l.setInterceptsMouseClicks (false, false);
}
} // namespace

// The voice names are read before the rows are made because the voice menu is filled from them.
// updateState comes after all rows and grids exist, since it writes into them.
MetronomeCountInOptionsPage::MetronomeCountInOptionsPage (ViewContext c) : ConfigBaseView (c), context (c)
{
    title = shortTitle = TRANS ("Count-In");

    // Without a manager the list stays empty: the voice menu has no items and updateState finds no
    // voice to select.
    if (auto* manager = context.sampleSetManager())
        manager->getSampleSetNamesInCategory ("MetronomeCount", voiceNames);

    auto* kind = addChoiceRow (countInRow, TRANS ("Count-In"), 8, true);
    getRow (countInRow)->textFraction = 0.3f;
    // The toggle sits beside the choice in the same row, so it needs this listener for its clicks
    // to reach buttonClicked.
    getRow (countInRow)->toggle.addListener (this);
    // The menu order differs from the id order: "Range Start" comes second but keeps id 4. The id
    // is what gets stored in countin_type, so reordering the menu is harmless while renumbering
    // would change the meaning of saved groups.
    for (int id : { 1, 4, 2, 3, 5 })
        kind->addItem (TRANS (countInKinds[id - 1]), id);

    auto* unit = addChoiceRow (unitRow, TRANS ("Duration Unit"), 1);
    getRow (unitRow)->textFraction = 0.3f;
    // Each id is the stored unit plus one, so Beats has id 2 and is saved as 1. The order matters
    // too, because updateState selects by index using the stored unit.
    unit->addItem (TRANS ("Bars"), 1);
    unit->addItem (TRANS ("Beats"), 2);
    unit->addItem (TRANS ("Eighths"), 3);

    auto* length = addSliderRow (durationRow, TRANS ("Duration"), 1);
    length->setSliderStyle (juce::Slider::IncDecButtons);
    length->setTextBoxStyle (juce::Slider::TextBoxLeft, true, 100, 24);
    length->setRange (1.0, 16.0, 1.0);
    // Only a starting text; updateState replaces it with the unit and the singular or plural form.
    length->setTextValueSuffix (" " + TRANS ("bars"));
    // The buttons need the row's width: the text sits beside them, not over them.
    getRow (durationRow)->textOverControl = false;
    getRow (durationRow)->textFraction = 0.3f;
    getRow (durationRow)->updateLayout();

    addToggleRow (beatQuarterRow, TRANS ("Optional Beat = Quarter"), 1);
    auto* voice = addChoiceRow (voiceRow, TRANS ("Counting Voice"), 1);
    // Items must stay in the order of voiceNames, since both the selection and the handler use the
    // item's index to look up the name.
    for (size_t i = 0; i < voiceNames.size(); ++i)
        voice->addItem (TRANS (juce::String::fromUTF8 (voiceNames[i].c_str())), (int) i + 1);

    auto* level = addSliderRow (voiceVolumeRow, TRANS ("Voice Volume"), 1);
    level->setRange (-40.0, 12.0, 1.0);
    level->setTextValueSuffix (" " + TRANS ("dB"));
    // A double click, or a single click with Alt held, returns the level to 0 dB.
    level->setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);

    addToggleRow (subdivisionSoundsRow, TRANS ("Allow Subdivision Sounds"), 1);
    addToggleRow (voiceAccentsRow, TRANS ("Allow Voice Accents"), 1);
    addToggleRow (barCountsRow, TRANS ("Use Bar Counts"), 1);

    setupLabel (voiceLabel, TRANS ("Voice Count Beats").toUpperCase(), 0.9f);
    setupLabel (hintLabel, TRANS ("Long press to change spoken number or word"), 0.6f);
    setupLabel (beatsLabel, TRANS ("Metronome Beats").toUpperCase(), 0.9f);
    // The grids start without segments; updateBeatGrid gives them their rows once the count-in is
    // known.
    for (auto* grid : { &voiceGrid, &beatGrid })
    {
        grid->setNumberOfSegments (0);
        grid->setNumberOfPads (maxPads);
        grid->setDelegate (this);
    }
    voiceGrid.setName ("countInVoiceGrid");
    beatGrid.setName ("countInBeatGrid");
    for (auto* c : std::initializer_list<juce::Component*> { &voiceLabel, &hintLabel, &voiceGrid, &beatsLabel, &beatGrid })
        addAndMakeVisible (c);

    updateState();
    updateLayout();
}

MetronomeCountInOptionsPage::~MetronomeCountInOptionsPage()
{
    // The call-out shows the chooser by reference, so it has to go before the chooser does.
    voiceChooserCallOut = nullptr;
    voiceChooser = nullptr;
    // The grids are members and outlive this body, so they are cut off from the page before it is
    // torn down.
    for (auto* grid : { &voiceGrid, &beatGrid })
        grid->setDelegate (nullptr);
}

void MetronomeCountInOptionsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
}

//==============================================================================
QuorAudio::MetronomePresetGroup& MetronomeCountInOptionsPage::group() const
{
    // Looked up anew on each call, so with a negative index the page follows a change of the
    // current group.
    return groupIndex < 0 ? settings (context).getCurrentMetronomePresetGroup() : settings (context).getMetronomePresetGroup (groupIndex);
}

bool MetronomeCountInOptionsPage::isPlayingGroup() const
{
    return groupIndex < 0 || groupIndex == settings (context).current_met_group;
}

void MetronomeCountInOptionsPage::applyCountIn()
{
    // Edits to a group that is not playing are only stored: the metronome is left alone and
    // nothing is announced.
    if (! isPlayingGroup())
        return;
    // Applying needs both a bridge and a metronome, but the announcement below goes out without
    // the metronome as well.
    if (auto* b = bridge (context); b != nullptr && metronome (context) != nullptr)
        b->applyCountInSettings();
    announce (context);
}

void MetronomeCountInOptionsPage::setGroupIndex (int index)
{
    groupIndex = index;
    updateState();
}

// Bars, beats and eighths each keep their own length, so changing the unit and back again brings
// the earlier length back.
int MetronomeCountInOptionsPage::lengthOfUnit() const
{
    const auto& c = group().countIn;
    return c.unit == 0 ? c.barcount : c.unit == 1 ? c.beatcount : c.eighthcount;
}

// The last row takes the remainder, so the sizes add up to n: 7 gives 4 and 3, 11 gives 4, 4 and
// 3, and 14 gives 4, 4, 4 and 2.
std::vector<int> MetronomeCountInOptionsPage::padRows (int n)
{
    if (n < 1 || n > maxPads)  return {};
    if (n <= 5)                return { n };
    if (n <= 8)                return { 4, n - 4 };
    if (n <= 10)               return { 5, n - 5 };
    if (n <= 13)               return { 4, 4, n - 8 };
    return { 4, 4, 4, n - 12 };
}

// Pads count from 0 but spoken numbers from 1. For pad 2, element 0 or 3 gives "3", element 7
// gives "7", and element 502 gives the word with index 2.
juce::String MetronomeCountInOptionsPage::voicePadLabel (int element, int pad)
{
    if (element == 0 || element == pad + 1)
        return juce::String (pad + 1);
    if (element >= firstWordValue)
        return juce::String (QuorAudio::countInWordName (element - firstWordValue)).toUpperCase();
    return juce::String (element);
}

// In bars the pads describe a single bar: a count-in of 3 bars with 4 beats per bar gives 4 pads,
// not 12.
int MetronomeCountInOptionsPage::padCount (int unit, int bars, int beats, int eighths, int beatsPerBar)
{
    juce::ignoreUnused (bars);
    return unit == 0 ? beatsPerBar : unit == 1 ? beats : eighths;
}

//==============================================================================
void MetronomeCountInOptionsPage::updateState()
{
    // Without a metronome nothing below runs, so the controls and both grids keep what they had.
    if (metronome (context) == nullptr)
        return;

    const auto& g = group();
    const auto& c = g.countIn;
    // Stored kinds below 2 are shown as "Start"; the stored value itself is not rewritten.
    if (auto* kind = controlOf<QuorChoiceButton> (*this, countInRow))
        kind->setSelectedId (g.countin_type < 2 ? 1 : g.countin_type);
    setToggle (*this, countInRow, g.do_countin);
    if (auto* unit = controlOf<QuorChoiceButton> (*this, unitRow))
        unit->setSelectedIndex (c.unit);

    if (auto* length = controlOf<juce::Slider> (*this, durationRow))
    {
        const int n = lengthOfUnit();
        // Set silently, because sliderValueChanged itself calls updateState and a notification
        // would lead back into it.
        length->setValue (n, juce::dontSendNotification);
        const char* word = c.unit == 0 ? (n < 2 ? " bar" : " bars") : c.unit == 1 ? (n < 2 ? " beat" : " beats")
                                                                                  : (n < 2 ? " eighth" : " eighths");
        length->setTextValueSuffix (word);
    }

    // A stored voice that is not in the list leaves the choice as it was.
    const auto found = std::find (voiceNames.begin(), voiceNames.end(), c.sampleset_name.toStdString());
    if (found != voiceNames.end())
        if (auto* voice = controlOf<QuorChoiceButton> (*this, voiceRow))
            voice->setSelectedIndex ((int) (found - voiceNames.begin()));

    setToggle (*this, beatQuarterRow, c.force_beat_quarter);
    setToggle (*this, subdivisionSoundsRow, c.use_subdiv);
    setToggle (*this, voiceAccentsRow, c.allow_accent);
    setToggle (*this, barCountsRow, c.use_barcount);
    if (auto* level = controlOf<juce::Slider> (*this, voiceVolumeRow))
        level->setValue (g.metro_countin_level, juce::dontSendNotification);

    // Unit and length decide the pad count of both grids, so both are rebuilt.
    updateBeatGrid (true);
    updateBeatGrid (false);
}

void MetronomeCountInOptionsPage::updateBeatGrid (bool voice)
{
    const auto& c = group().countIn;
    auto& grid = voice ? voiceGrid : beatGrid;
    // A negative count becomes 0, for which padRows returns no rows.
    const int n = juce::jmax (0, padCount (c.unit, c.barcount, c.beatcount, c.eighthcount, settings (context).metro_meter));
    const auto rows = padRows (n);

    grid.setNumberOfSegments ((int) rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        grid.setSegmentSize (rows[r], (int) r);
    grid.setNumberOfPads (juce::jmin (n, maxPads));

    // Bit i of each mask belongs to pad i. The voice and the clicks have separate pairs of masks,
    // so one grid can change without the other.
    const auto onMask = voice ? c.voicemask : c.beatmask;
    const auto accentMask = voice ? c.voiceaccentmask : c.accentmask;
    for (int i = 0; i < grid.getNumberOfPads(); ++i)
    {
        grid.setPadOn (hasBit (onMask, i), i);
        grid.setPadAccent (hasBit (accentMask, i), i);
        grid.setPadHighlight (false, i, false);
        // voiceValues may be shorter than the grid. A pad without an entry is treated as 0 and
        // shows its own number.
        if (voice)
            grid.setPadLabel (voicePadLabel (juce::isPositiveAndBelow (i, (int) c.voiceValues.size()) ? c.voiceValues[(size_t) i] : 0, i), i);
        else
            grid.setPadLabel (juce::String (i + 1), i);
    }
    grid.layoutPads();
    grid.refreshAllPads();
}

void MetronomeCountInOptionsPage::cycleBeatPad (int pad, bool voice)
{
    // The masks hold 64 bits, so a pad outside 0 to 63 has no state to change.
    if (pad < 0 || pad >= 64)
        return;
    auto& c = group().countIn;
    // The masks are stored signed but cycled as unsigned copies. Both are written back, since one
    // step of the cycle can change the on state and the accent together.
    auto on = (std::uint64_t) (voice ? c.voicemask : c.beatmask);
    auto accent = (std::uint64_t) (voice ? c.voiceaccentmask : c.accentmask);
    MetronomeBeatMath::cycleBeat (on, accent, pad);
    (voice ? c.voicemask : c.beatmask) = (std::int64_t) on;
    (voice ? c.voiceaccentmask : c.accentmask) = (std::int64_t) accent;

    auto& grid = voice ? voiceGrid : beatGrid;
    // Only the touched pad is redrawn; the layout cannot change here, so a full rebuild is not
    // needed.
    if (pad < grid.getNumberOfPads())
    {
        grid.setPadOn (hasBit ((std::int64_t) on, pad), pad);
        grid.setPadAccent (hasBit ((std::int64_t) accent, pad), pad);
        grid.refreshPad (pad);
    }
    applyCountIn();
}

bool MetronomeCountInOptionsPage::beatToggleGridPressed (BeatToggleGrid& grid, int padIndex, const juce::MouseEvent&)
{
    // Both grids share this delegate and are told apart by address.
    cycleBeatPad (padIndex, &grid == &voiceGrid);
    return true;
}

bool MetronomeCountInOptionsPage::beatToggleGridDragged (BeatToggleGrid& grid, int, int toPad, const juce::MouseEvent&)
{
    // Dragging onto a pad cycles it just as a press would; the pad the drag came from is left as
    // it is.
    cycleBeatPad (toPad, &grid == &voiceGrid);
    return true;
}

bool MetronomeCountInOptionsPage::beatToggleGridLongPressed (BeatToggleGrid& grid, int padIndex)
{
    // Only voice pads have a spoken value to choose, so the beat grid reports the long press as
    // not handled.
    if (&grid != &voiceGrid)
        return false;
    showVoiceChooser (padIndex);
    return true;
}

//==============================================================================
void MetronomeCountInOptionsPage::showVoiceChooser (int pad)
{
    // The item order is a contract with itemChosen: index 0 resets all, 1 is the default, 2 to 21
    // are the numbers 1 to 20, and words start at 22.
    juce::Array<GenericItemChooserItem> items;
    items.add ({ TRANS ("Reset All") });
    items.add ({ TRANS ("Default") });
    for (int i = 1; i <= 20; ++i)
        items.add ({ juce::String (i) });
    for (int w = 0; w < QuorAudio::numCountInWords; ++w)
        items.add ({ juce::String (QuorAudio::countInWordName (w)).toUpperCase() });

    const auto& values = group().countIn.voiceValues;
    const int element = juce::isPositiveAndBelow (pad, (int) values.size()) ? values[(size_t) pad] : 0;
    // Turns the stored element into its item index: 0 gives 1, 7 gives 8, and 503 gives 25.
    const int selected = element >= firstWordValue ? 22 + element - firstWordValue : element + 1;

    choosingPad = pad;
    // An earlier call-out still refers to the old chooser, so it is dropped before the chooser is
    // replaced.
    voiceChooserCallOut = nullptr;
    voiceChooser = std::make_unique<GenericItemChooser> (context, items);
    voiceChooser->addListener (this);
    voiceChooser->setMaxHeight (300);
    voiceChooser->setCurrentIndex (selected);

    // A page with no parent is its own top-level component; the chooser is then made but no
    // call-out is opened.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
    {
        // The call-out lives in the top-level component, so the pad's bounds are converted to that
        // component's coordinates.
        const auto area = top->getLocalArea (&voiceGrid, voiceGrid.getPadBounds (pad));
        voiceChooserCallOut = std::make_unique<QuorCallOutBox> (*voiceChooser, area, top, QuorCallOutBox::EventFilter {});
        voiceChooserCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);
        voiceChooserCallOut->setVisible (true);
        voiceChooserCallOut->toFront (true);
        // The last argument keeps the modal manager from deleting the box, which the unique_ptr
        // owns.
        voiceChooserCallOut->enterModalState (true, nullptr, false);
    }
}

void MetronomeCountInOptionsPage::itemChosen (GenericItemChooser*, int index)
{
    auto& c = group().countIn;
    if (index == 0)
    {
        // Every count-in beat back to its own number.
        c.voiceValues.assign ((size_t) juce::jmax (0, lengthOfUnit()), 0);
    }
    else if (index > 0 && choosingPad >= 0)
    {
        // The reverse of the mapping in showVoiceChooser: index 1 gives 0, 8 gives 7, 21 gives 20,
        // and 25 gives 503.
        const int value = index == 1 ? 0 : index <= 21 ? index - 1 : firstWordValue + index - 22;
        // Grows the list just far enough for this pad; the pads skipped over get 0 and keep their
        // own numbers.
        if ((int) c.voiceValues.size() <= choosingPad)
            c.voiceValues.resize ((size_t) choosingPad + 1, 0);
        c.voiceValues[(size_t) choosingPad] = value;
    }
    // The box is dismissed but not destroyed, since this call comes from the chooser it contains.
    // The next showVoiceChooser replaces both.
    if (voiceChooserCallOut != nullptr)
        voiceChooserCallOut->dismiss();
    updateBeatGrid (true);
    applyCountIn();
}

//==============================================================================
void MetronomeCountInOptionsPage::buttonClicked (juce::Button* b)
{
    auto& c = group().countIn;
    const bool on = b->getToggleState();

    switch (rowOf (*this, b))
    {
        case countInRow:            group().do_countin = on; break;
        case subdivisionSoundsRow:  c.use_subdiv = on; break;
        case voiceAccentsRow:       c.allow_accent = on; break;
        case barCountsRow:          c.use_barcount = on; break;
        case beatQuarterRow:
            c.force_beat_quarter = on;
            // This flag takes a different route from the others: the presets are reloaded before
            // the main settings are applied. It therefore returns without applyCountIn and makes
            // its own announcement, even for a group that is not playing.
            if (auto* bridgeNow = bridge (context); bridgeNow != nullptr && metronome (context) != nullptr && isPlayingGroup())
            {
                bridgeNow->reloadAllPresetsIntoMetronome();
                bridgeNow->applyMainMetronomeSettings();
            }
            announce (context);
            return;
        default: return;
    }
    applyCountIn();
}

void MetronomeCountInOptionsPage::choiceButtonSelected (QuorChoiceButton* button, int index, int ident)
{
    auto& g = group();
    switch (rowOf (*this, button))
    {
        case unitRow:
            g.countIn.unit = ident - 1;
            if (auto* b = bridge (context); b != nullptr && metronome (context) != nullptr && isPlayingGroup())
                b->applyMainMetronomeSettings();
            announce (context);
            break;

        case voiceRow:
        {
            QuorAudio::SampleSetInfo info;
            auto* manager = context.sampleSetManager();
            // The index is checked before it is used on voiceNames. On failure the stored name
            // stays, and updateState below puts the menu back to it.
            if (! juce::isPositiveAndBelow (index, (int) voiceNames.size()) || manager == nullptr
                || ! manager->getSampleSetInfo (voiceNames[(size_t) index], info))
                break;
            g.countIn.sampleset_name = juce::String::fromUTF8 (voiceNames[(size_t) index].c_str());
            if (auto* m = metronome (context); m != nullptr && isPlayingGroup())
                m->setCountingVoiceSampleSet (info);
            announce (context);
            break;
        }

        case countInRow:
            g.countin_type = ident;
            applyCountIn();
            break;

        default:
            break;
    }
    // A new unit changes the duration's value and suffix as well as the number of pads, so the
    // whole page is refreshed.
    updateState();
}

void MetronomeCountInOptionsPage::sliderValueChanged (juce::Slider* s)
{
    auto& g = group();
    const int row = rowOf (*this, s);
    if (row == durationRow)
    {
        auto& c = g.countIn;
        (c.unit == 0 ? c.barcount : c.unit == 1 ? c.beatcount : c.eighthcount) = (int) s->getValue();
        applyCountIn();
        // The new length may need another suffix, as from "1 bar" to "2 bars", and another number
        // of pads.
        updateState();
    }
    else if (row == voiceVolumeRow)
    {
        // Heard at the next count-in application.
        g.metro_countin_level = (float) s->getValue();
    }
}

//==============================================================================
void MetronomeCountInOptionsPage::updateLayout()
{
    // Starts from an empty box, so that repeated calls do not add the same rows again.
    column = juce::FlexBox();
    column.flexDirection = juce::FlexBox::Direction::column;
    auto spacer = [this] (int h) { column.items.add (juce::FlexItem().withMinWidth (80).withHeight ((float) h)); };
    auto row = [this] (juce::Component* c, int h, float margin = 0.0f)
    {
        // The margin applies on every side, so a label 14 high with margin 2 takes up 18.
        column.items.add (juce::FlexItem (*c).withMinWidth (80).withHeight ((float) h).withMargin (margin));
    };

    spacer (4);
    row (getRow (countInRow), 44);     spacer (10);
    row (getRow (unitRow), 44);        spacer (1);
    row (getRow (durationRow), 44);    spacer (1);
    row (getRow (beatQuarterRow), 44); spacer (10);
    row (getRow (voiceRow), 44);       spacer (1);
    row (getRow (voiceVolumeRow), 44); spacer (1);
    row (getRow (subdivisionSoundsRow), 44); spacer (1);
    row (getRow (voiceAccentsRow), 44); spacer (1);
    row (getRow (barCountsRow), 44);   spacer (10);
    row (&voiceLabel, 14, 2.0f);
    row (&hintLabel, 14, 2.0f);
    row (&voiceGrid, 100, 2.0f);
    spacer (8);
    row (&beatsLabel, 14, 2.0f);
    row (&beatGrid, 100, 2.0f);
    // The sum of the items above: 396 for nine rows of 44, 48 for the spacers, and 262 for labels
    // and grids with their margins. It must be changed along with them.
    contentHeight = 706;
    // Called directly because the new layout has to be applied even when the page's size stays the
    // same.
    resized();
}

void MetronomeCountInOptionsPage::resized()
{
    column.performLayout (getLocalBounds());
}
