/*
 * Fills the three lists of the chooser and turns a clicked row into a stored transposition. Each
 * click handler checks the row, converts it to a semitone and octave pair and passes that to
 * apply, which stores it, has the chooser reselect its rows and then announces the change. The
 * semitone and octave lists fill in the other half of the pair from the configuration, while an
 * instrument preset replaces both halves.
 */
#include "pages/common/TransposeListModels.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/common/TransposeChooser.h"

TransposeListModelBase::TransposeListModelBase (TransposeChooser& o) : owner (o) {}

void TransposeListModelBase::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox also asks for rows beyond the last item when it is taller than its content; those
    // stay blank.
    if (row < 0 || row >= items.size())
        return;

    if (selected)
        g.fillAll (selectedFill);

    g.setFont (font);
    g.setColour (textColour);
    g.drawText (items[row], 4, 0, width - 4, height, justification, true);
}

void TransposeListModelBase::apply (int semitones, int octaves, bool syncInstrumentList)
{
    auto* state = &owner.getContext().shared();
    auto& config = state->config;

    // A row whose value is already in force is not applied again; any other is, even the
    // row clicked last, after another list has changed the setting in between.
    if (config.transpose_note == semitones && config.transposeoctave == octaves)
        return;

    // Both values must be stored before updateSelections runs, because it is given no values and
    // selects the rows of the stored transposition.
    config.transpose_note = semitones;
    config.transposeoctave = octaves;
    owner.updateSelections (syncInstrumentList);
    state->pitchSettingsBroadcaster.sendChangeMessage();
}

//==============================================================================
TransposeListModel::TransposeListModel (TransposeChooser& o) : TransposeListModelBase (o)
{
    // Read once, so the row texts do not follow a later change of naming system while this model
    // lives.
    const int system = QuorAudio::getCurrentNamingSystem();

    // Row 0 is -11, row 11 is 0 and row 22 is +11; the row - 11 in listBoxItemClicked depends on
    // this order.
    for (int s = -11; s <= 11; ++s)
        items.add (system == 15 || system == 16 ? QuorAudio::getKeyDegreeLabel (60 + s) : describe (s));
}

juce::String TransposeListModel::describe (int semitones)
{
    // Counts from middle C, note 60: +5 names note 65 and gives "F (+5)". juce::String writes only
    // a minus sign, so the plus is added here, and zero gets neither.
    return QuorAudio::getEnglishNoteName (60 + semitones, 0) + " (" + (semitones > 0 ? "+" : "")
           + juce::String (semitones) + ")";
}

void TransposeListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < items.size())
        apply (row - 11, owner.getContext().shared().config.transposeoctave, true);
}

//==============================================================================
TransposeOctaveListModel::TransposeOctaveListModel (TransposeChooser& o) : TransposeListModelBase (o)
{
    // The position is the value: row 3 is no shift and row 6 gives 6 - 3 = +3 octaves, so rows
    // cannot be added or reordered without changing the click handler.
    items = { "-3 8ve", "-2 8ve", "-1 8ve", "", "+1 8ve", "+2 8ve", "+3 8ve" };
}

void TransposeOctaveListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < items.size())
        apply (owner.getContext().shared().config.transpose_note, row - 3, true);
}

//==============================================================================
TransposeInstrListModel::TransposeInstrListModel (TransposeChooser& o) : TransposeListModelBase (o)
{
    justification = juce::Justification::centred;

    struct Preset { const char* name; int semitones, octaves; };
    // Order matters where presets share values, since findPreset returns the first match.
    static const Preset table[] {
        { "[By Instrument]", 0, 0 },        { "Concert Instrs", 0, 0 },       { "Piccolo", 0, 1 },
        { "Flute", 0, 0 },                  { "Alto Flute (G)", -5, 0 },       { "Bass Flute", 0, -1 },
        { "Oboe", 0, 0 },                   { "English Horn", -7, 0 },         { "Bassoon", 0, 0 },
        { "Contrabassoon", 0, -1 },         { "E\xe2\x99\xad Clarinet", 3, 0 }, { "B\xe2\x99\xad Clarinet", -2, 0 },
        { "A Clarinet", -3, 0 },            { "Alto Clarinet", -9, 0 },        { "Bass Clarinet", -2, -1 },
        { "Contra-Alto Clarinet", 3, -2 },  { "Contrabass Clarinet", -2, -2 }, { "Soprano Sax", -2, 0 },
        { "Alto Sax", -9, 0 },              { "Tenor Sax", -2, -1 },           { "Baritone Sax", -9, -1 },
        { "B\xe2\x99\xad Trumpet", -2, 0 }, { "French Horn", -7, 0 },          { "Violin", 0, 0 },
        { "Viola", 0, 0 },                  { "Cello", 0, 0 },                 { "String Bass", 0, -1 },
        { "Guitar", 0, -1 },                { "Glockenspiel", 0, 2 },
    };

    for (const auto& p : table)
    {
        // The flat signs are raw UTF-8 bytes, which the plain char pointer constructor of
        // juce::String does not accept.
        items.add (juce::String (juce::CharPointer_UTF8 (p.name)));
        // Grows in step with items, so one row number indexes both.
        presets.emplace_back (p.semitones, p.octaves);
    }
}

int TransposeInstrListModel::findPreset (int semitones, int octaves) const
{
    // Starts after the heading, which also holds (0, 0) and would otherwise be found before
    // "Concert Instrs". For (-9, 0) the result is row 13, "Alto Clarinet", not the later "Alto
    // Sax".
    for (size_t i = 1; i < presets.size(); ++i)
        if (presets[i] == std::make_pair (semitones, octaves))
            return (int) i;

    return -1;
}

void TransposeInstrListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row <= 0 || row >= (int) presets.size())
        return;

    // Passing false keeps the clicked row selected. With a sync, a click on "Alto Sax" would jump
    // to "Alto Clarinet", the first row with the same values.
    apply (presets[(size_t) row].first, presets[(size_t) row].second, false);
}
