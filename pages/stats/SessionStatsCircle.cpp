/*
 * Turns a practice summary into a face with accessories and paints it, with goal rings around it
 * if wanted. updateLayout does the geometry: the figures and flags decide which shapes are
 * visible, the size decides their paths, and both are stored in Shapes for paint. setData and
 * resized run it themselves. The goals are read from config both there, to make room for the
 * rings, and in paint, so a goal switched on or off moves the face only at the next layout.
 */
#include "pages/stats/SessionStatsCircle.h"

#include "app/ZVConfig.h"
#include "pages/stats/GoalArc.h"
#include "pages/stats/GoalArcs.h"
#include "pages/stats/PracticeGoal.h"
#include "widgets/EmbeddedPictures.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
    constexpr float degrees (float d) noexcept  { return juce::degreesToRadians (d); }

    /** One shape of the face: a path filled, then stroked, each in its own colour. */
    struct CircleShape
    {
        juce::Path path;
        juce::Colour fill, stroke;
        float thickness = 1.0f;
        bool visible = false;

        // A fully transparent colour means that the shape has no fill or no stroke. The stroke is
        // centred on the path, so half its thickness lies outside the outline.
        void draw (juce::Graphics& g) const
        {
            if (! visible)
                return;

            if (! fill.isTransparent())
            {
                g.setColour (fill);
                g.fillPath (path);
            }

            if (! stroke.isTransparent() && ! path.isEmpty() && ! g.getClipBounds().isEmpty())
            {
                g.setColour (stroke);
                g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered,
                                                          juce::PathStrokeType::butt));
            }
        }
    };
} // namespace

struct SessionStatsCircle::Shapes
{
    Shapes()
    {
        // Colours are ARGB, fill first and then stroke; 0x00000000 has no alpha, so the smile is
        // just a line and the eyes are just filled.
        set (Shape::face,       0xff33ff33, 0xff33ff33);
        set (Shape::smile,      0x00000000, 0xff000000);
        set (Shape::openMouth,  0xff000000, 0xff000000);
        set (Shape::eyes,       0xff000000, 0x00000000);
        set (Shape::headphones, 0x00000000, 0xff00ffff);
        set (Shape::glasses,    0x00000000, 0xffa622ff);
    }

    CircleShape& operator[] (Shape s) noexcept              { return all[(size_t) s]; }
    const CircleShape& operator[] (Shape s) const noexcept  { return all[(size_t) s]; }

    void set (Shape s, juce::uint32 fill, juce::uint32 stroke)
    {
        (*this)[s].fill = juce::Colour (fill);
        (*this)[s].stroke = juce::Colour (stroke);
    }

    // Indexed by the Shape values, so its size must match their number. The order is also the
    // painting order: the glasses come last and lie over the eyes.
    std::array<CircleShape, 6> all;
};

SessionStatsCircle::SessionStatsCircle (const ZVConfig& c, bool rings, std::optional<int> goalKind, bool isLarge)
    : config (c), showRings (rings), large (isLarge), ringWidth (isLarge ? 16.0f : 10.0f), ringBase (isLarge ? 50.0f : 28.0f),
      shapes (std::make_unique<Shapes>())
{
    // A badge takes the place of the rings of the active goals: paint draws it alone, and
    // updateLayout does not shrink the face for it.
    if (goalKind.has_value())
    {
        jassert (PracticeGoal::isValid (*goalKind));
        badge = std::make_unique<GoalArc>();
        // The badge's start colour is the kind's ring colour; the icon needs the large ring's room.
        initGoalArc (*badge, *goalKind, ringBase, ringWidth, large);
        badge->valid = showRings;
    }

    metronomePicture.setImage (EmbeddedPictures::get ("metronome_darker_png"));
    microphonePicture.setImage (EmbeddedPictures::get ("microphone_red_png"));
    addAndMakeVisible (metronomePicture);
    addAndMakeVisible (microphonePicture);
}

// Defined here because the unique pointers need the complete GoalArc and Shapes to delete them.
SessionStatsCircle::~SessionStatsCircle() = default;

void SessionStatsCircle::setData (const StatsPeriodSummary& d)
{
    data = d;
    updateLayout();
}

// Sets how far updateLayout shrinks the face. A goal counts with a target above 0 and some
// progress, whether or not it is reached: a sound goal with tones played and a metronome goal
// without any metronome time give 1.
int SessionStatsCircle::countActiveGoals() const
{
    // The recording goal counts recordings, but a day counts once its recordings have length.
    const bool active[] = {
        config.daily_sound_goal_minutes > 0 && data.tones.duration > 0.0f,
        config.daily_record_goal_count > 0 && data.recordings.total_duration > 0.0,
        config.daily_met_goal_minutes > 0 && data.metronome.total_duration > 0.0,
        config.daily_analysis_goal_minutes > 0 && data.sessions.analysis_page_duration > 0.0
    };

    return (int) std::count (std::begin (active), std::end (active), true);
}

bool SessionStatsCircle::isShapeVisible (Shape shape) const noexcept
{
    return (*shapes)[shape].visible;
}

const juce::Path& SessionStatsCircle::getShapePath (Shape shape) const noexcept
{
    return (*shapes)[shape].path;
}

void SessionStatsCircle::updateLayout()
{
    // Forcing replaces the activity but not the permission: the accessory's bit must be set in
    // either case. The default flags, 31, contain all four bits, while noAccessory, 16, contains
    // none of them.
    const auto wears = [this] (int bit, bool practised)
    {
        return (accessoryFlags & bit) != 0 && (practised || forcedAccessories);
    };

    const bool soundOn = wears (sound, data.tones.group_count > 0 && data.tones.duration > 0.0f);
    const bool metronomeOn = wears (metronome, data.metronome.total_duration > 0.0);
    const bool recordingOn = wears (recording, data.recordings.total_duration > 0.0);
    const bool analysisOn = wears (analysis, data.sessions.analysis_page_duration > 0.0);

    float w = (float) getWidth(), h = (float) getHeight();
    float inset = 0.0f;

    // Without a badge the rings of the active goals need room: the face shrinks into the middle.
    if (showRings && badge == nullptr)
    {
        const float d = 20.0f * (float) countActiveGoals();

        // Three active goals give d = 60 and an inset of 55, so 300 by 300 leaves 190 by 190. No
        // goals, or a component no larger than d, leave the size alone. At 100 by 100 the result
        // would be -10, which jmax raises to 0.
        if (d < w && d < h && d > 5.0f)
        {
            inset = d - 5.0f;
            w = juce::jmax (w - 2.0f * inset, 0.0f);
            h = juce::jmax (h - 2.0f * inset, 0.0f);
        }
    }

    // The inset is added back because w and h are already reduced: 190 / 2 + 55 is still 150, the
    // middle of 300.
    const float cx = w / 2.0f + inset, cy = h / 2.0f + inset;
    // The face spans about 0.6 of the shorter side. That leaves room for the ear cups, which reach
    // 1.14 r + 0.3 r = 1.44 r from the centre, or about 0.43 of the side. The floor of 2 keeps the
    // radius positive when there is no size yet.
    const float r = juce::jmax (0.3f * juce::jmin (w - 2.0f, h - 2.0f), 2.0f);
    faceRadius = r;

    auto& face = (*shapes)[Shape::face];
    face.visible = true;
    face.path.clear();
    face.path.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);

    auto& smile = (*shapes)[Shape::smile];
    smile.visible = ! recordingOn;
    smile.thickness = 0.08f * r;
    smile.path.clear();
    smile.path.startNewSubPath (cx - 0.6f * r, cy + 0.2f * r);
    // The curve does not touch its control point at cy + r; its lowest point is halfway there, at
    // cy + 0.6 r.
    smile.path.quadraticTo (cx, cy + r, cx + 0.6f * r, cy + 0.2f * r);

    auto& mouth = (*shapes)[Shape::openMouth];
    // The same flag hides the smile, so exactly one mouth is drawn.
    mouth.visible = recordingOn;
    mouth.thickness = 0.08f * r;
    mouth.path.clear();
    mouth.path.addEllipse (cx - 0.5f * r, cy + 0.15f * r, r, 0.5f * r);

    const float eyeY = cy - r / 3.0f, eyeSize = 0.2f * r;
    auto& eyes = (*shapes)[Shape::eyes];
    eyes.visible = true;
    eyes.thickness = 0.2f * r;
    eyes.path.clear();
    eyes.path.addEllipse (cx - r / 3.0f - eyeSize / 2.0f, eyeY - eyeSize / 2.0f, eyeSize, eyeSize);
    eyes.path.addEllipse (cx + r / 3.0f - eyeSize / 2.0f, eyeY - eyeSize / 2.0f, eyeSize, eyeSize);

    const float band = 1.15f * r, cup = 0.3f * r;
    auto& headphones = (*shapes)[Shape::headphones];
    headphones.visible = soundOn;
    headphones.thickness = 0.09f * band;
    headphones.path.clear();
    // JUCE measures these angles clockwise from the top, so the band runs over the head and ends
    // slightly below the middle on both sides.
    headphones.path.addCentredArc (cx, cy, band, band, 0.0f, degrees (-99.0f), degrees (99.0f), true);
    // Going from 9 back to -171 degrees draws the outer left half of the cup; the next line is its
    // mirror image.
    headphones.path.addCentredArc (cx - 1.14f * r, cy - 0.15f * r, cup, cup, 0.0f, degrees (9.0f), degrees (-171.0f), true);
    headphones.path.addCentredArc (cx + 1.14f * r, cy - 0.15f * r, cup, cup, 0.0f, degrees (-9.0f), degrees (171.0f), true);

    const float metronomeSide = 2.0f * juce::jmax (0.7f * r, 2.0f);
    metronomePicture.setBounds (juce::roundToInt (cx + 0.8f * r - metronomeSide / 2.0f),
                                juce::roundToInt (cy + 0.8f * r - metronomeSide / 2.0f),
                                juce::roundToInt (metronomeSide), juce::roundToInt (metronomeSide));
    // The pictures stay visible as components and are hidden through their alpha.
    metronomePicture.setAlpha (metronomeOn ? 1.0f : 0.0f);

    const float microphoneSide = juce::jmax (1.9f * r, 2.0f);
    microphonePicture.setBounds (juce::roundToInt (cx - 0.9f * r - microphoneSide / 2.0f),
                                 juce::roundToInt (cy + r - microphoneSide / 2.0f),
                                 juce::roundToInt (microphoneSide), juce::roundToInt (microphoneSide));
    microphonePicture.setAlpha (recordingOn ? 1.0f : 0.0f);

    const float p = 0.28f * r, lensWidth = 1.2f * 2.0f * p;
    // Each lens reaches p from its eye towards the nose and 1.4 p outwards, 2.4 p in all, so the
    // two mirror each other. The gap between them is 2 (r / 3 - p), about 0.11 r.
    const float leftLensX = cx - r / 3.0f - 1.4f * p, rightLensX = cx + r / 3.0f - p;
    auto& glasses = (*shapes)[Shape::glasses];
    glasses.visible = analysisOn;
    glasses.thickness = 0.08f * r;
    glasses.path.clear();
    glasses.path.addRoundedRectangle (leftLensX, eyeY - p, lensWidth, 2.0f * p, 0.3f * p);
    glasses.path.addRoundedRectangle (rightLensX, eyeY - p, lensWidth, 2.0f * p, 0.3f * p);
    // The side pieces end at 0.95 r, close to the face's edge at eye height, which is sqrt (1 -
    // 1/9) r, about 0.94 r. The last line is the bridge across the gap.
    glasses.path.startNewSubPath (rightLensX + lensWidth, eyeY);
    glasses.path.lineTo (cx + 0.95f * r, eyeY);
    glasses.path.startNewSubPath (leftLensX, eyeY);
    glasses.path.lineTo (cx - 0.95f * r, eyeY);
    glasses.path.startNewSubPath (leftLensX + lensWidth, eyeY);
    glasses.path.lineTo (rightLensX, eyeY);

    repaint();
}

void SessionStatsCircle::resized()
{
    updateLayout();
}

void SessionStatsCircle::paint (juce::Graphics& g)
{
    if (showRings)
    {
        // Taken from the stored path, so the rings surround the face as it was last laid out.
        const auto faceBounds = (*shapes)[Shape::face].path.getBounds();
        const auto centre = faceBounds.getCentre();

        if (badge != nullptr)
            badge->draw (g, data, config, centre);
        else
            drawGoalArcs ({ faceBounds.getWidth(), ringWidth }, g, data, config, centre);
    }

    // Drawn after the rings and so over them. The two pictures are child components, which JUCE
    // paints after this method, on top of the shapes.
    for (const auto& shape : shapes->all)
        shape.draw (g);
}
