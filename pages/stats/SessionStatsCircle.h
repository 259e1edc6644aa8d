#pragma once

#include "app/stats/StatsRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class ZVConfig;
struct GoalArc;

/** The picture of one stretch of practice: a green smiling face that puts on headphones when
    tones were played, glasses when the analysis page was used, opens its mouth and shows a
    microphone when something was recorded and gets a metronome beside it when the metronome
    ran; optionally surrounded by the daily goal rings, or by the one ring of a single goal
    (the badge).

    It is drawn from one StatsPeriodSummary. Paths are rebuilt only on resize and new data;
    painting fills and strokes the stored paths. Message thread only.
*/
class SessionStatsCircle : public juce::Component
{
public:
    /** Accessory bits: which accessories the circle may wear. */
    enum Accessory : int
    {
        sound = 1,
        metronome = 2,
        recording = 4,
        analysis = 8,
        allAccessories = 31,
        noAccessory = 16
    };

    /** The goals come from config, which must outlive the circle. showRings: draw goal
        rings; goalKind: draw that goal's ring alone (the badge), with its icon when large;
        large: ring width 16 and base 50, else 10 and 28. */
    SessionStatsCircle (const ZVConfig& config, bool showRings, std::optional<int> goalKind, bool large);
    ~SessionStatsCircle() override;

    /** Copies the figures, lays out again and repaints. */
    void setData (const StatsPeriodSummary& data);
    const StatsPeriodSummary& getData() const noexcept  { return data; }

    /** Which accessories may be worn (Accessory bits); call updateLayout afterwards. */
    void setAccessoryFlags (int flags) noexcept         { accessoryFlags = flags; }
    int getAccessoryFlags() const noexcept              { return accessoryFlags; }

    /** While set, an allowed accessory is worn even without its activity; call updateLayout afterwards. */
    void setForcedAccessories (bool forced) noexcept    { forcedAccessories = forced; }

    /** Rebuilds the paths and the pictures' places from the size, the figures and the flags. */
    void updateLayout();

    /** How many of the four activity goals are set and have progress in the figures. */
    int countActiveGoals() const;

    /** The face's radius after the last layout. */
    float getFaceRadius() const noexcept                { return faceRadius; }

    /** The drawn shapes of the face, in painting order. */
    enum class Shape : int
    {
        face,
        smile,
        openMouth,
        eyes,
        headphones,
        glasses
    };

    /** Whether the shape is drawn after the last layout. */
    bool isShapeVisible (Shape shape) const noexcept;

    /** The shape's outline (before stroking) after the last layout. */
    const juce::Path& getShapePath (Shape shape) const noexcept;

    /** The two pictures beside the face; each is transparent while its accessory is off. */
    const juce::ImageComponent& getMetronomePicture() const noexcept   { return metronomePicture; }
    const juce::ImageComponent& getMicrophonePicture() const noexcept  { return microphonePicture; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Shapes;

    const ZVConfig& config;
    const bool showRings, large;
    std::unique_ptr<GoalArc> badge;
    const float ringWidth, ringBase;
    int accessoryFlags = allAccessories;
    StatsPeriodSummary data;
    bool forcedAccessories = false;
    float faceRadius = 2.0f;
    std::unique_ptr<Shapes> shapes;
    juce::ImageComponent metronomePicture, microphonePicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionStatsCircle)
};
