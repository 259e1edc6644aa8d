// The running session's live read-out: the pitch bar with its cents and the current tuning
// group's statistics, from the live tuner's published results on timer 0. Colours and the
// idle look change only on transitions, so a steady note repaints only what moves.

#include "pages/stats/SessionScrollableView.h"

#include "app/ActionBridge.h"
#include "app/ZVConfig.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/common/TunerReadout.h"

#include <cmath>

namespace
{
    // A tuning group shows its figures once it has lasted longer than this.
    constexpr double groupShowSeconds = 0.8;

    /** The tuner's damping level of the instrument family (0 wind, 2 voice, else strings). */
    int dampingOf (const ZVConfig& config, int mode) noexcept
    {
        return ZVConfig::clampDampingLevel (mode == 0 ? config.wind_damp_mode
                                            : mode == 2 ? config.voice_damp_mode : config.string_damp_mode);
    }

    juce::String centsText (float cents)
    {
        return juce::String ((int) std::lrint (cents)) + " " + juce::String (juce::CharPointer_UTF8 ("\xc2\xa2"));
    }
}

int SessionScrollableView::inTuneRangeIndex() const
{
    // A mode the settings do not know counts as strings, as on the other pages.
    const auto& config = context.config();
    const int mode = config.damp_mode;
    return ZVConfig::clampSkillLevel (mode == 0 ? config.skill_mode
                                      : mode == 2 ? config.skill_mode_voice : config.skill_mode_string);
}

void SessionScrollableView::configureTunerBar()
{
    const auto& config = context.config();
    const int mode = config.damp_mode;
    const int range = inTuneRangeIndex();

    livePitchBar.timbreLimit = config.timbre_limit;
    livePitchBar.showOnsets = config.show_keyboard_onsets;
    livePitchBar.applyRangeSettings (config, mode);
    livePitchBar.displayMode = range;
    livePitchBar.updateDisplayScale();

    // The live tuner judges the session's notes with the same mode and range as the bar.
    if (auto* bridge = context.controller())
        bridge->applyTunerInstrumentMode (mode, dampingOf (config, mode), range);

    gridViewButton.setToggleState (showGrid, juce::dontSendNotification);
    listViewButton.setToggleState (! showGrid, juce::dontSendNotification);
}

void SessionScrollableView::updateLiveReadout()
{
    auto* tuner = context.liveTuner();

    if (tuner == nullptr)
        return;

    const auto& config = context.config();
    const auto* store = context.temperamentStore();
    const auto fields = TunerFields::read (*tuner);
    const auto readout = TunerReadout::compute (fields, config, store);

    if (readout.present && readout.stable)
    {
        // The bar follows the medium smoother, or the slow one for a calmer needle, whatever
        // the instrument mode; the onset marker is measured from the medium smoother's note.
        const float mean = (float) (config.use_slow_response ? fields.slowNote : fields.mediumNote);
        const float cents = (mean - TunerReadout::referenceNote (mean, config, store)) * 100.0f;

        livePitchBar.setNote (readout.displayNote);
        livePitchBar.setPitchOffset (cents);
        livePitchBar.setSecondaryPitchOffset (readout.onsetCents, 0.0f, juce::jmax (0.0f, fields.timbre));
        livePitchBar.updateLayout();
        liveCentsLabel.setText (centsText (cents), juce::dontSendNotification);

        const double groupSeconds = fields.sampleRate > 0.0 ? fields.groupSamples / fields.sampleRate : 0.0;

        if (config.show_percent_intune && groupSeconds > groupShowSeconds)
        {
            liveStatsBar.setRatios (fields.groupInTune, fields.groupNear, fields.groupFar);

            if (! liveStatsBar.showPercentages)
                liveStatsBar.setShowPercentages (true);

            liveSecondsLabel.setText (juce::String ((int) std::lrint (groupSeconds)) + " " + juce::translate ("sec"),
                                      juce::dontSendNotification);
        }
    }

    if (readout.present)
    {
        if (livePitchBar.idle)
            livePitchBar.setIdle (false);
    }
    else if (! livePitchBar.idle)
    {
        livePitchBar.setIdle (true);   // lays the idle look out
    }
}
