#include "pages/ReferenceDroneButtons.h"

#include "audio/metronome/RhythmVocabulary.h"

#include <cmath>

void ReferenceDroneButtons::refresh (const ViewContext& context, juce::Button& button, int drone)
{
    // Intervals are not clamped where they are set: anything beyond the name table reads as
    // its number of semitones rather than indexing past it.
    const auto& settings = context.config().getReferenceDrone (drone);
    const int semitones = (int) std::nearbyint (settings.interval);
    juce::String text;

    if (auto* vocabulary = context.rhythmVocabulary())
        text = vocabulary->getIntervalStepName (semitones);

    if (text.isEmpty())
        text = (semitones > 0 ? "+" : "") + juce::String (semitones);

    button.setButtonText (text);
    button.setTitle (text);
    button.setToggleState (settings.enabled, juce::dontSendNotification);
}
