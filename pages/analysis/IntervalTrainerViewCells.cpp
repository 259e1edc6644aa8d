// The trainer's cells: making one for a note event, naming its interval, and keeping the
// newest one following its note.

#include "pages/analysis/IntervalTrainerView.h"

#include "app/ZVConfig.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "widgets/TunerModeThresholds.h"

#include <cmath>

/** Two successive note events and what a cell shows of them, in notes and cents. */
struct IntervalTrainerView::NotePair
{
    QuorAudio::TunerNoteEvent cur, prev;
    bool idle = true, hasPrevious = false;
    // These begin as whole semitones but are replaced by the temperament's pitches when a custom
    // one is in use, so don't treat them as integers.
    double nearestPrev = 0, nearestLatest = 0, nearestStart = 0;
    // rawInterval is what was played; interval is the ideal size it is measured against.
    double rawInterval = 0, interval = 0;
    double latestCents = 0, startCents = 0, intervalCents = 0;
    int shownNote = 0;
};

namespace
{
double nearestNote (double note) noexcept
{
    return std::nearbyint (note);   // halves to even
}

juce::Colour tuneColour (float inTuneCents, double cents)
{
    // The limit itself counts as out of tune: with a range of 10 cents, -9.9 is in tune and 10.0
    // is not.
    return juce::Colour (inTuneCents > std::abs (cents) ? IntervalTrainerCell::inTuneColour
                                                        : IntervalTrainerCell::outOfTuneColour);
}
} // namespace

juce::String IntervalTrainerView::intervalName (long semitones)
{
    static const char* const names[] = { "P1", "m2", "M2", "m3", "M3", "P4", " T", "P5", "m6", "M6", "m7", "M7" };
    // The remainder keeps the sign of the dividend, so the index stays within the twelve names: 14
    // leaves 2 and reads "+M2", -3 reads "-m3", and -12 leaves 0, hence "+P1".
    const long k = semitones % 12;
    return juce::String (k >= 0 ? "+" : "-") + names[std::abs (k)];
}

IntervalTrainerView::InTuneRange IntervalTrainerView::currentInTuneRange() const
{
    const auto& config = context.config();
    const auto thresholds = TunerModeThresholds::of (config, config.damp_mode);
    const int skill = ZVConfig::clampSkillLevel (thresholds.rangeIndex);
    // The clamped skill is returned along with the cents, so a cell's colours and its target work
    // from the same level.
    return { thresholds.inTune[(size_t) skill], skill };
}

double IntervalTrainerView::temperedNote (double note) const
{
    const auto& config = context.config();
    auto* store = context.temperamentStore();

    // Without a custom temperament or a store the note comes back unchanged, so updateLastCell can
    // call this without checking the setting first.
    if (! config.use_custom_temperament || store == nullptr)
        return note;

    return store->getTemperedNote ((float) note, config.key_note);
}

//==============================================================================
void IntervalTrainerView::addCell (int index)
{
    auto* tuner = context.liveTuner();

    if (tuner == nullptr)
        return;

    // A missing event gives an idle cell of zeros; a missing previous one, no interval.
    NotePair pair;
    pair.idle = ! tuner->getNoteEvent (index, pair.cur);
    pair.hasPrevious = tuner->getNoteEvent (index - 1, pair.prev);
    // The label functions only read the pair's results, so the measuring has to come first.
    measureNotePair (pair);

    const auto range = currentInTuneRange();
    auto cell = std::make_unique<IntervalTrainerCell> (index, context);
    cell->showNote (pair.shownNote, (float) pair.latestCents, (float) pair.startCents, pair.cur.peak,
                    pair.cur.endBrightness, pair.cur.startBrightness, pair.idle, range.skill);
    labelNote (*cell, pair, range);

    if (pair.hasPrevious)
        labelInterval (*cell, pair, range);
    else
        cell->arrow.setVisible (false);

    // Ownership moves to the strip here and the local pointer is left empty; finish all work on
    // the cell before this.
    appendAndScroll (std::move (cell));
}

// Also runs when there is no previous event. The interval fields are then filled in but not shown,
// because addCell skips labelInterval.
void IntervalTrainerView::measureNotePair (NotePair& pair) const
{
    const auto& config = context.config();
    pair.nearestPrev = nearestNote (pair.prev.endNote);
    pair.nearestLatest = nearestNote (pair.cur.endNote);
    pair.nearestStart = nearestNote (pair.cur.startNote);
    // The interval runs from where the previous note ended to where this one started. An end at
    // 60.1 and a start at 64.3 give 4.2, which rounds to 4 and leaves 20 cents.
    pair.rawInterval = (double) pair.cur.startNote - (double) pair.prev.endNote;
    pair.interval = nearestNote (pair.rawInterval);

    if (config.use_custom_temperament)
    {
        pair.nearestPrev = temperedNote (pair.nearestPrev);
        pair.nearestLatest = temperedNote (pair.nearestLatest);
        pair.nearestStart = temperedNote (pair.nearestStart);
        // The ideal interval is now the distance between the two target notes, not the rounded raw
        // one, so both must be tempered before this line. An end at 60.4 and a start at 62.6 are
        // 2.2 apart, which rounds to 2; their nearest notes, 60 and 63, are 3 apart if the store
        // leaves them as they are, and the deviation becomes -80 cents.
        pair.interval = pair.nearestStart - pair.nearestPrev;
    }

    pair.latestCents = ((double) pair.cur.endNote - pair.nearestLatest) * 100.0;
    pair.startCents = ((double) pair.cur.startNote - pair.nearestStart) * 100.0;
    pair.intervalCents = (pair.rawInterval - pair.interval) * 100.0;
    // A tempered note may be fractional, so the shift is subtracted first and the result rounded
    // to a note number last.
    pair.shownNote = (int) std::lrint (pair.nearestLatest - config.getNotationShift (false));
}

void IntervalTrainerView::labelNote (IntervalTrainerCell& cell, const NotePair& pair, const InTuneRange& range) const
{
    cell.nameLabel.setText (QuorAudio::getNoteNameWithOctave (pair.shownNote, 0), juce::dontSendNotification);
    // The colour judges the end of the note, not its start.
    cell.nameLabel.setColour (juce::Label::textColourId, tuneColour (range.cents, pair.latestCents));
}

void IntervalTrainerView::labelInterval (IntervalTrainerCell& cell, const NotePair& pair, const InTuneRange& range)
{
    const auto colour = tuneColour (range.cents, pair.intervalCents);
    const auto semitones = std::lrint ((double) pair.cur.endNote - (double) pair.prev.endNote);

    cell.intervalLabel.setText (intervalName (semitones), juce::dontSendNotification);
    cell.centsLabel.setText (juce::String (std::lrint (pair.intervalCents)) + juce::String (juce::CharPointer_UTF8 ("\xc2\xa2")),
                             juce::dontSendNotification);
    cell.intervalLabel.setColour (juce::Label::textColourId, colour);
    cell.centsLabel.setColour (juce::Label::textColourId, colour);

    // A repeated note passes 0 as its direction even when it drifted: a raw interval of 0.3 has an
    // ideal of 0. The tolerance absorbs the small remainders that tempered differences can carry.
    cell.setArrowDirection (std::abs (pair.interval) < 0.001 ? 0.0 : pair.rawInterval);
    cell.arrow.setVisible (true);
}

void IntervalTrainerView::appendAndScroll (std::unique_ptr<IntervalTrainerCell> cell)
{
    component.appendCell (std::move (cell));
    resized();
    updateVisibleCells();
    // The scroll position depends on the strip's width, so it is set after the append and the
    // layout. A strip of 1000 pixels in a viewport of 400 scrolls to 600; one narrower than the
    // viewport stays at 0.
    viewport.setViewPosition (juce::jmax (0, component.getWidth() - viewport.getWidth()), 0);
}

//==============================================================================
void IntervalTrainerView::updateLastCell()
{
    auto* tuner = context.liveTuner();
    auto* cell = component.getLastCell();

    if (eventCount == 0 || cell == nullptr || tuner == nullptr)
        return;

    const auto& config = context.config();
    const double goal = config.steadyTargetSeconds[(size_t) currentInTuneRange().skill];
    const double rate = tuner->getSampleRate();
    // Samples divided by the rate give seconds in tune; a rate of zero counts as no time held.
    const double held = rate > 0.0 ? (double) tuner->inTuneSamples.get() / rate : 0.0;
    auto& target = cell->target;
    // Half a second held towards a goal of two seconds gives 0.25; a longer hold stops at 1.
    target.inTuneProgress = (float) juce::jmin (held / goal, 1.0);

    // The medium smoother follows the note as it moves.
    const double f = tuner->windNote.get();
    // The pitch is rounded to a semitone before tempering, so the cents below are measured from
    // the note's target in the temperament.
    const double n = temperedNote (nearestNote (f));
    target.noteNumber = (int) std::lrint (f - config.getNotationShift (false));
    cell->followPitch ((float) ((f - n) * 100.0));
}
