// The daily goal rings around a dark circle, as the statistics circle draws them: one goal at a
// quarter, half, nearly closed (the shadowed overlap) and a turn and a half, and all five goals.

#include "SessionNotesShots.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/GoalArcs.h"
#include "pages/stats/PracticeGoal.h"

#include <initializer_list>
#include <utility>

namespace
{
    /** A dark inner circle with the goal rings of its own configuration and summary around it. */
    struct GoalRingsShot : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            const auto centre = getLocalBounds().toFloat().getCentre();
            g.setColour (juce::Colour (0xff1f1f24));
            g.fillEllipse (juce::Rectangle<float> (innerDiameter, innerDiameter).withCentre (centre));
            drawGoalArcs ({ innerDiameter, ringWidth }, g, summary, config, centre);
        }

        /** Sets the goal and practice enough to reach that fraction of it. */
        void reach (int goal, float fraction)
        {
            switch (goal)
            {
                case PracticeGoal::Total:      config.daily_goal_minutes_new = 60;      summary.sessions.duration = fraction * 3600.0; break;
                case PracticeGoal::Metronome:  config.daily_met_goal_minutes = 20;      summary.metronome.total_duration = fraction * 1200.0; break;
                case PracticeGoal::Sound:      config.daily_sound_goal_minutes = 10;    summary.tones.duration = fraction * 600.0f; break;
                case PracticeGoal::Recording:  config.daily_record_goal_count = 4;      summary.recordings.recording_count = (int) (fraction * 4.0f + 0.5f); break;
                case PracticeGoal::Analysis:   config.daily_analysis_goal_minutes = 30; summary.sessions.analysis_page_duration = fraction * 1800.0; break;
                default: break;
            }
        }

        float innerDiameter = 130.0f, ringWidth = 16.0f;
        ZVConfig config;
        StatsPeriodSummary summary;
    };

    std::unique_ptr<juce::Component> rings (std::initializer_list<std::pair<int, float>> reached)
    {
        auto shot = std::make_unique<GoalRingsShot>();
        for (const auto& [goal, fraction] : reached)
            shot->reach (goal, fraction);
        return shot;
    }
} // namespace

void sessionnotes::addGoalRingShots (gallery::Family& family)
{
    family.add ("goal-ring-quarter", 200, 200, [] { return rings ({ { PracticeGoal::Metronome, 0.25f } }); });
    family.add ("goal-ring-half", 200, 200, [] { return rings ({ { PracticeGoal::Metronome, 0.5f } }); });
    family.add ("goal-ring-closing", 200, 200, [] { return rings ({ { PracticeGoal::Metronome, 0.96f } }); });
    family.add ("goal-ring-exceeded", 200, 200, [] { return rings ({ { PracticeGoal::Metronome, 1.5f } }); });
    family.add ("goal-rings-all", 320, 320, []
    {
        return rings ({ { PracticeGoal::Sound, 0.75f }, { PracticeGoal::Recording, 0.5f }, { PracticeGoal::Metronome, 1.0f },
                        { PracticeGoal::Analysis, 0.35f }, { PracticeGoal::Total, 0.85f } });
    });
}
