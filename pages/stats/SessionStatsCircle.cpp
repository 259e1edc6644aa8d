#include "pages/stats/SessionStatsCircle.h"
#include "pages/stats/GoalArc.h"
#include "pages/stats/PracticeGoal.h"

struct SessionStatsCircle::Shapes
{
    juce::Path face;
};

SessionStatsCircle::SessionStatsCircle (const ZVConfig& c, bool rings, std::optional<int>, bool isLarge)
    : config (c), showRings (rings), large (isLarge), ringWidth (isLarge ? 16.0f : 10.0f), ringBase (isLarge ? 50.0f : 28.0f),
      shapes (std::make_unique<Shapes>())
{
    addAndMakeVisible (metronomePicture);
    addAndMakeVisible (microphonePicture);
}

SessionStatsCircle::~SessionStatsCircle() = default;

void SessionStatsCircle::setData (const StatsPeriodSummary& d)
{
    data = d;
    updateLayout();
}

int SessionStatsCircle::countActiveGoals() const
{
    return countActivitiesWithProgress (data, config);
}

void SessionStatsCircle::updateLayout()
{
    juce::ignoreUnused (showRings, large, badge, ringWidth, ringBase, forcedAccessories);
    const auto w = (float) getWidth(), h = (float) getHeight();
    faceRadius = juce::jmax (0.3f * juce::jmin (w - 2.0f, h - 2.0f), 2.0f);
    shapes->face.clear();
    shapes->face.addEllipse (juce::Rectangle<float> (2.0f * faceRadius, 2.0f * faceRadius).withCentre ({ w / 2.0f, h / 2.0f }));
    repaint();
}

void SessionStatsCircle::resized()
{
    updateLayout();
}

void SessionStatsCircle::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff33ff33));
    g.fillPath (shapes->face);
}
