/*
 * Draws a pitch offset as a dot when in tune and as a half ring when off, with a level band, a
 * timbre arc and an onset mark around a bullseye. The pitch setters turn cents into an accuracy,
 * where 0 is on the note, 0.25 the edge of the in-tune range and 1 the far limit.
 * repaintWhatChanged then compares a pixel-rounded summary of the picture with the last one
 * requested and repaints as small an area as it can. paint works from the same members and
 * geometry, so it and currentlyShown must be changed together.
 */
#include "widgets/PitchTargetView.h"

#include "audio/pitch/PitchFunctions.h"
#include "widgets/TunerFacePictures.h"
#include "widgets/TunerModeThresholds.h"

#include <cmath>

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float inTuneLimit = 0.251f;   // a little above 0.25, so the edge of the range is in tune
}

PitchTargetView::PitchTargetView (ViewContext c) : context (c)
{
    // The points pair an offset in cents with an accuracy: in this table 30 cents goes with 1, 7.5
    // with 0.25 and 0 with 0. The four tables stand until applyRangeSettings replaces them.
    rangeTables[0] = PitchRangeTable::make ({ { 30.0f, 1.0f }, { 7.5f, 0.25f }, { 0.0f, 0.0f } });
    rangeTables[1] = PitchRangeTable::make ({ { 20.0f, 1.0f }, { 5.5f, 0.25f }, { 0.0f, 0.0f } });
    rangeTables[2] = PitchRangeTable::make ({ { 20.0f, 1.0f }, { 3.5f, 0.25f }, { 0.0f, 0.0f } });
    rangeTables[3] = PitchRangeTable::make ({ { 15.0f, 1.0f }, { 1.5f, 0.25f }, { 0.0f, 0.0f } });

    smileyImage = ScaledPicture (TunerFacePictures::get ("smiley_png"));
    smileyWideImage = ScaledPicture (TunerFacePictures::get ("smiley_wide_png"));
    bullseyeImage = ScaledPicture (TunerFacePictures::get ("tuner_bullseye_redorange_png"));

    thinkingFace.setPicture (TunerFacePictures::get ("thinkingface_png"));
    phantomInFace.setPicture (TunerFacePictures::get ("msfphantomin_png"));
    phantomOutFace.setPicture (TunerFacePictures::get ("msfphantomout_png"));

    for (auto* face : { &thinkingFace, &phantomInFace, &phantomOutFace })
    {
        face->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*face);
    }

    thinkingFace.setVisible (false);
    phantomInFace.setOpacity (0.0f);
    phantomOutFace.setOpacity (0.0f);
}

PitchTargetView::~PitchTargetView() = default;

//==============================================================================
void PitchTargetView::applyRangeSettings (const ZVConfig& config, int instrumentMode)
{
    const auto arrays = TunerModeThresholds::of (config, instrumentMode);
    displayMode = arrays.rangeIndex;

    for (int slot = 0; slot < 4; ++slot)
    {
        const auto i = (size_t) TunerModeThresholds::configIndexForSlot[slot];
        rangeTables[(size_t) slot] = PitchRangeTable::make ({ { arrays.far[i], 1.0f }, { arrays.inTune[i], 0.25f }, { 0.0f, 0.0f } });
        inTuneRanges[(size_t) slot] = arrays.inTune[i];
        smileThresholds[(size_t) slot] = arrays.face[i];
    }

    // Needs both the new displayMode and the rebuilt tables. The accuracy of the current pitch is
    // not worked out again here; it follows with the next setPitchOffset.
    updateDisplayScale();
}

void PitchTargetView::updateDisplayScale()
{
    if (displayMode < 0 || displayMode > 3)
        return;

    inTuneAccuracy = accuracyForOffset (inTuneRanges[(size_t) PitchRangeTable::slotForRange (displayMode)]);
}

float PitchTargetView::accuracyForOffset (float cents) const noexcept
{
    const float a = rangeTables[(size_t) PitchRangeTable::slotForRange (displayMode)].errorValue (cents);
    // A higher accuracy means further off. Values above 1 are kept, up to 2, because the far
    // drawing starts there; a result that is not finite counts as 0, on the note.
    return std::isfinite (a) ? juce::jlimit (0.0f, 2.0f, a) : 0.0f;
}

void PitchTargetView::setPitchOffset (float cents, float newLevel)
{
    if (! std::isfinite (cents))
        cents = 0.0f;

    const float a = accuracyForOffset (cents);

    // The product is negative when the pitch has crossed the note: from +3 to -3 cents it is -9,
    // and the colour is refreshed even if the accuracy is equal. A negative newLevel keeps the old
    // level.
    if (a != accuracy || cents * pitchOffset < 0.0f || (newLevel >= 0.0f && newLevel != level))
    {
        accuracy = a;

        if (newLevel >= 0.0f)
            level = newLevel;

        indicatorColour = PitchRangeTable::indicatorColour (a, cents, indicatorRgba[3]);
    }

    pitchOffset = cents;
    repaintWhatChanged();
}

void PitchTargetView::setSecondaryPitchOffset (float cents, float, float colourValue)
{
    if (! std::isfinite (cents))
        cents = 0.0f;

    const float a = accuracyForOffset (cents);

    // With the same accuracy on the same side, the offset is noted and nothing is redrawn; a new
    // colourValue is not used until one of the two changes.
    if (a == onsetAccuracy && cents * onsetOffset >= 0.0f)
    {
        onsetOffset = cents;
        return;
    }

    onsetAccuracy = a;
    onsetColour = PitchRangeTable::onsetColour (colourValue, timbreLimit, onsetRgba);
    onsetOffset = cents;
    repaintWhatChanged();
}

void PitchTargetView::setTimbre (float newTimbre, float secondary)
{
    if (std::abs (newTimbre - timbre) <= 0.000001f && std::abs (secondary - timbreSecondary) <= 0.000001f)
        return;

    // No repaint is requested here. The new colour and marker position are picked up when a later
    // setPitchOffset or setLevel runs repaintWhatChanged.
    timbre = newTimbre;
    timbreSecondary = secondary;
    float rgb[3] = { 0.0f, 0.0f, 0.0f };
    QuorAudio::accuracyToColour (timbre, timbreLimit, rgb);
    timbreColour = juce::Colour::fromFloatRGBA (rgb[0], rgb[1], rgb[2], 1.0f);
}

void PitchTargetView::setLevel (float newLevel)
{
    if (newLevel == level)
        return;

    level = newLevel;
    repaintWhatChanged();
}

void PitchTargetView::setIdle (bool isIdle)
{
    idle = isIdle;
    // This must describe what the full repaint below will show, or the next live value would be
    // compared with the picture from before the switch.
    requested = currentlyShown();
    repaint();
}

//==============================================================================
// The live values change a little on every tick of the owner; most of those changes are
// below a pixel, and a repaint of the whole view also redraws the wheel under it.
PitchTargetView::Shown PitchTargetView::currentlyShown() const noexcept
{
    const auto geo = getGeometry();
    // Fields of things that are not drawn keep their defaults, so changes to them cost no repaint.
    // Sizes are rounded to pixels: with sh at 200, levels of 0.500 and 0.502 give bands of 75 and
    // 75.3, both stored as 75. Anything new that paint depends on has to be added here, or the
    // screen will go stale.
    Shown s;
    s.idle = idle;
    s.smile = useFaces && std::abs (pitchOffset) < smileThresholds[(size_t) PitchRangeTable::slotForRange (displayMode)]
              && context.config().show_smile;

    if (showLevel && (! idle || showLevelWhenIdle))
    {
        const float bandHeight = level * 0.75f * geo.sh;
        s.band = bandHeight > 2.0f ? juce::roundToInt (bandHeight) : 0;
    }

    showTimbreIn (s, geo);

    if (! idle)
    {
        showIndicatorsIn (s, geo);
        showOnsetIn (s, geo);
    }

    return s;
}

void PitchTargetView::showTimbreIn (Shown& s, const Geometry& geo) const noexcept
{
    const bool arcShown = showTimbre && ! idle;

    // The level band is filled with this colour too, so it counts even while the arc is hidden.
    if (s.band > 0 || arcShown)
        s.timbre = timbreColour.getARGB();

    if (! arcShown)
        return;

    const float ry = geo.bullseye.getHeight() / 2.0f + 1.2f * 0.03f * geo.sh;

    if (timbreLimit > 0.0f)
    {
        const float v = juce::jmax (0.0f, juce::jmin (timbre, timbreLimit));
        // The marker's angle times the radius gives its travel in pixels. The angle runs from
        // -pi/8 at 0 to pi/8 at the limit, so with ry at 100 the marker goes from -39 to 39.
        s.marker = juce::roundToInt ((v - timbreLimit / 2.0f) * (pi / 4.0f) / timbreLimit * ry);
    }

    if (timbreSecondary > 0.1f)
        s.secondaryArc = 1 + juce::roundToInt (timbreSecondary * pi / 8.0f * ry);
}

void PitchTargetView::showIndicatorsIn (Shown& s, const Geometry& geo) const noexcept
{
    const float tw = geo.bullseye.getWidth();
    s.inTune = accuracy >= 0.0f && accuracy <= inTuneLimit;
    // The ring below stops growing at 1, so passing that point needs its own flag to bring on the
    // thicker ring and the thinking face.
    s.far = accuracy > 1.0f;
    s.nearing = accuracy > 0.4f && accuracy < 1.0f && context.config().show_phantom_face;

    // The side counts only for the half ring and the phantom faces: in tune, the pitch
    // crosses the note on almost every tick.
    if (accuracy > inTuneLimit)
    {
        s.side = pitchOffset > 0.0f ? 1 : (pitchOffset < 0.0f ? -1 : 0);
        s.indicator = indicatorColour.getARGB();
        s.ring = juce::roundToInt (tw * juce::jmin (accuracy, 1.0f));
    }
    else if (s.inTune && (faceComponent == nullptr || showOnsets))
    {
        // A face over the view draws the dot itself; resizeFace keeps it in step.
        s.indicator = faceComponent == nullptr ? indicatorColour.getARGB() : 0;
        // The growing dot runs from 0.3 to 1.0 of the bullseye's width: with tw at 200 and a
        // progress of 0.5 it is 130 pixels wide.
        s.dot = juce::roundToInt (tw * (growInTuneDot ? 0.3f + 0.7f * inTuneProgress : 0.3f));
    }
}

void PitchTargetView::showOnsetIn (Shown& s, const Geometry& geo) const noexcept
{
    if (! showOnsets || onsetAccuracy < 0.0f)
        return;

    s.onset = onsetColour.getARGB();
    s.onsetInTune = onsetAccuracy <= inTuneLimit;
    s.onsetSide = s.onsetInTune ? 0 : (onsetOffset > 0.0f ? 1 : -1);
    s.onsetRing = juce::roundToInt (geo.bullseye.getWidth() * juce::jmin (onsetAccuracy, 1.0f));
}

void PitchTargetView::repaintWhatChanged()
{
    // Comes before the comparison because, with a face and no onsets, the dot is left out of
    // Shown, and the early return would miss its growth.
    resizeFace();
    const auto now = currentlyShown();

    if (now == requested)
        return;

    const auto before = requested;
    requested = now;

    // A held note moves the level band and the timbre arc on most ticks and nothing else:
    // only their strips are drawn again, not the whole view with the wheel under it.
    if (movedOnlyBandOrTimbre (before, now))
    {
        repaintBandAndArc (before, now);
    }
    else if (changedOnlyRoundTheDot (before, now))
    {
        // A held note grows the dot, and its ring (drawn here while the onsets show) takes the
        // timbre's colour: the dot's square is drawn again with the strips, not the whole view.
        repaintBandAndArc (before, now);
        repaintDotChange (before.dot, now.dot);
    }
    else
    {
        repaint();
    }
}

bool PitchTargetView::changedOnlyRoundTheDot (const Shown& before, const Shown& now) noexcept
{
    if (! (before.inTune && now.inTune && before.dot > 0 && now.dot > 0))
        return false;

    // Takes the old picture, overwrites the fields that the small repaints cover, and compares. A
    // difference elsewhere, such as in the smile or the dot's own colour, makes the test fail and
    // leads to a full repaint.
    auto withDotOf = before;
    withDotOf.dot = now.dot;
    withDotOf.band = now.band;
    withDotOf.timbre = now.timbre;
    withDotOf.marker = now.marker;
    withDotOf.secondaryArc = now.secondaryArc;

    // An onset in tune with the note draws nothing of its own colour.
    if (before.onsetInTune && now.onsetInTune)
        withDotOf.onset = now.onset;

    return withDotOf == now;
}

void PitchTargetView::repaintDotChange (int dotBefore, int dotNow)
{
    // The radii about the two dots' edges: the onset's 5-pixel pen, the rounding of a width
    // and the antialiasing.
    const auto geo = getGeometry();
    const float tw = geo.bullseye.getWidth(), th = geo.bullseye.getHeight();
    const auto radiiOf = [&] (int dotWidth, float margin)
    {
        const float scale = tw > 0.0f ? (float) dotWidth / tw : 1.0f;
        return juce::Point<float> (juce::jmax (0.0f, tw * scale / 2.0f + margin), juce::jmax (0.0f, th * scale / 2.0f + margin));
    };

    // For a round 200-pixel bullseye and a dot growing from 80 to 84, the outer radius is 42 + 5 =
    // 47, so the area is 94 pixels wide.
    const auto outer = radiiOf (juce::jmax (dotBefore, dotNow), 5.0f);
    const auto outerArea = juce::Rectangle<float> (outer.x * 2.0f, outer.y * 2.0f).withCentre (geo.centre).getSmallestIntegerContainer();

    // Without a face the dot's picture is drawn here, stretched to the dot: all of it changes.
    if (faceComponent == nullptr)
    {
        repaint (outerArea);
        return;
    }

    // The face draws the disc; here only the ring about its edge moves: the square round the
    // outer circle less the square inside the inner one.
    const auto inner = radiiOf (juce::jmin (dotBefore, dotNow), -5.0f) / juce::MathConstants<float>::sqrt2;
    // Dividing by the square root of 2 has given half the sides of the largest rectangle inside
    // the inner ellipse. A dot of 80 has an inner radius of 35, which leaves a hole of about 49
    // pixels that need not be redrawn.
    const auto hole = juce::Rectangle<float> (inner.x * 2.0f, inner.y * 2.0f).withCentre (geo.centre).toNearestIntEdges();

    if (hole.getWidth() <= 2 || hole.getHeight() <= 2)
    {
        repaint (outerArea);
        return;
    }

    repaint (outerArea.withBottom (hole.getY()));
    repaint (outerArea.withTop (hole.getBottom()));
    repaint (outerArea.withTop (hole.getY()).withBottom (hole.getBottom()).withRight (hole.getX()));
    repaint (outerArea.withTop (hole.getY()).withBottom (hole.getBottom()).withLeft (hole.getRight()));
}

bool PitchTargetView::movedOnlyBandOrTimbre (const Shown& before, const Shown& now) noexcept
{
    // In tune, the onset ring round the dot takes the timbre colour too.
    if (before.timbre != now.timbre && now.inTune && now.onsetInTune && now.onset != 0)
        return false;

    auto withTimbreOf = before;
    withTimbreOf.band = now.band;
    withTimbreOf.timbre = now.timbre;
    withTimbreOf.marker = now.marker;
    withTimbreOf.secondaryArc = now.secondaryArc;
    return withTimbreOf == now;
}

void PitchTargetView::repaintBandAndArc (const Shown& before, const Shown& now)
{
    const bool colourChanged = before.timbre != now.timbre;
    // The larger height covers both pictures, so a shrinking band is erased as well as drawn.
    const int band = juce::jmax (before.band, now.band);

    if (colourChanged && band > 0)
        repaintBandSides (band);

    if (before.band != now.band)
        repaintBandEdges (juce::jmin (before.band, now.band), band);

    if (showTimbre && ! idle && (colourChanged || before.marker != now.marker || before.secondaryArc != now.secondaryArc))
        repaint (timbreArcArea());
}

void PitchTargetView::resizeFace()
{
    if (faceComponent == nullptr || idle || ! (accuracy >= 0.0f && accuracy <= inTuneLimit))
        return;

    const auto b = getGeometry().bullseye;
    const float s = growInTuneDot ? 0.3f + 0.7f * inTuneProgress : 0.3f;
    // Worked out by the same steps as the dot in drawIndicators, so both arrive at exactly the
    // same diameter and the face is not notified again over a rounding difference.
    const float diameter = juce::Rectangle<float> (b.getWidth() * s, b.getHeight() * s).withCentre (b.getCentre()).getWidth();

    if (faceComponent->dotDiameter != diameter)
    {
        const float previous = faceComponent->dotDiameter;
        faceComponent->dotDiameter = diameter;
        faceComponent->dotDiameterChanged (previous);
    }
}

void PitchTargetView::repaintBandSides (int bandHeight)
{
    // The bullseye's disc is cut out of the band, so a new colour shows only left and right
    // of it; the disc is narrowest at the strip's outer rows.
    const auto geo = getGeometry();
    const auto strip = bandStrip (bandHeight);
    const float rx = geo.bullseye.getWidth() / 2.0f, ry = geo.bullseye.getHeight() / 2.0f;
    // How far up the disc the strip's outer rows lie. With both radii at 80 and a band of 60, the
    // strip is 68 high, reach is 35 / 80 = 0.4375 and halfWidth is about 72 - 3 = 69, so the
    // middle 138 pixels are left alone. A strip as tall as the disc gives a negative halfWidth and
    // is repainted whole.
    const float reach = ry > 0.0f ? juce::jmin (1.0f, ((float) strip.getHeight() / 2.0f + 1.0f) / ry) : 1.0f;
    const float halfWidth = rx * std::sqrt (1.0f - reach * reach) - 3.0f;

    if (halfWidth <= 0.0f)
    {
        repaint (strip);
        return;
    }

    repaint (strip.withRight ((int) std::ceil (geo.centre.x - halfWidth)));
    repaint (strip.withLeft ((int) std::floor (geo.centre.x + halfWidth)));
}

void PitchTargetView::repaintBandEdges (int lower, int higher)
{
    // Between its rounded ends the band is the same straight strip whatever its height, so a
    // band that grew or shrank changes only the rows about its ends.
    const auto strip = bandStrip (higher);
    const float radius = juce::jmin (0.75f * getGeometry().sh * 0.3f, 0.3f * (float) higher);
    // Rows this close to the centre look the same in both bands. Going from 60 to 64 with sh at
    // 200, radius is 19.2 and inner is 30 - 4 - 20 - 1 = 5. A band that was absent before gives a
    // negative value, so the whole strip is redrawn.
    const int inner = lower / 2 - 4 - (int) std::ceil (radius) - 1;

    if (inner <= 0)
    {
        repaint (strip);
        return;
    }

    const int cy = juce::roundToInt (getGeometry().centre.y);
    repaint (strip.withBottom (cy - inner));
    repaint (strip.withTop (cy + inner));
}

juce::Rectangle<int> PitchTargetView::bandStrip (int bandHeight) const noexcept
{
    // Half a pixel of rounding, the clip's two pixels and the edge's antialiasing around it.
    const int half = bandHeight / 2 + 4;
    const int cy = juce::roundToInt (getGeometry().centre.y);
    return juce::Rectangle<int> (0, cy - half, getWidth(), 2 * half).getIntersection (getLocalBounds());
}

juce::Rectangle<int> PitchTargetView::timbreArcArea() const noexcept
{
    // The arc and its marker keep within an eighth of a turn either side of the bottom of
    // the ring drawTimbreArc strokes; the marker's radius, the pen and the antialiasing around.
    const auto geo = getGeometry();
    const float t = 0.03f * geo.sh;
    const auto arcArea = geo.bullseye.expanded (1.2f * t);
    const float rx = arcArea.getWidth() / 2.0f, ry = arcArea.getHeight() / 2.0f;
    // The bullseye may be an ellipse, while the marker turns about the centre at a fixed radius.
    // Taking the larger radius for the width and the bottom, and the smaller for the top, covers
    // both shapes.
    const float halfWidth = juce::jmax (rx, ry) * std::sin (pi / 8.0f) + t;
    const float top = geo.centre.y + juce::jmin (rx, ry) * std::cos (pi / 8.0f) - t;
    const float bottom = geo.centre.y + juce::jmax (rx, ry) + t;
    return juce::Rectangle<float>::leftTopRightBottom (geo.centre.x - halfWidth, top, geo.centre.x + halfWidth, bottom)
        .getSmallestIntegerContainer()
        .expanded (3)
        .getIntersection (getLocalBounds());
}

//==============================================================================
PitchTargetView::Geometry PitchTargetView::getGeometry() const noexcept
{
    const float w = (float) getWidth(), h = (float) getHeight();
    Geometry geo;
    // Without keepSquare the bullseye stretches with the view. With it, a 300 by 200 view and a
    // targetScale of 0.8 give a bullseye of 160 whose left edge is at 20, moved by 50 when
    // alignment is 0, by 100 when it is 2 and otherwise not at all.
    geo.sw = keepSquare ? juce::jmin (w, h) : w;
    geo.sh = keepSquare ? juce::jmin (w, h) : h;

    const float tw = targetScale * geo.sw, th = targetScale * geo.sh;
    float x0 = (geo.sw - tw) / 2.0f, y0 = (geo.sh - th) / 2.0f;

    if (keepSquare)
    {
        if (alignment == 0)
            x0 += (w - geo.sw) / 2.0f;
        else if (alignment == 2)
            x0 += w - geo.sw;

        y0 += (h - geo.sh) / 2.0f;
    }

    geo.bullseye = { x0, y0, tw, th };
    geo.centre = { x0 + tw / 2.0f, y0 + th / 2.0f };
    return geo;
}

void PitchTargetView::resized()
{
    const auto geo = getGeometry();
    const float tw = geo.bullseye.getWidth(), th = geo.bullseye.getHeight();
    const float left = geo.centre.x - 0.2f * tw, top = geo.centre.y - 0.2f * th;
    const auto area = juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (left), juce::roundToInt (top),
                                                                juce::roundToInt (left + 0.4f * tw),
                                                                juce::roundToInt (top + 0.4f * th));

    for (auto* face : { &thinkingFace, &phantomInFace, &phantomOutFace })
        face->setBounds (area);
}

// Positive offsets take the upper half and 0 goes to the lower one. Callers clip to this area and
// then draw the full ellipse.
juce::Rectangle<int> PitchTargetView::halfFor (float offset) const noexcept
{
    const int half = getHeight() / 2;
    return offset > 0.0f ? juce::Rectangle<int> (0, 0, getWidth(), half)
                         : juce::Rectangle<int> (0, half, getWidth(), half);
}

void PitchTargetView::drawLevelBand (juce::Graphics& g, const Geometry& geo)
{
    const float bandHeight = level * 0.75f * geo.sh;

    if (! (bandHeight > 2.0f))
        return;

    const auto& b = geo.bullseye;
    const auto band = juce::Rectangle<float> (b.getX() - 0.05f * b.getWidth(), geo.centre.y - bandHeight / 2.0f,
                                              1.1f * b.getWidth(), bandHeight)
                          .constrainedWithin (getLocalBounds().toFloat());
    const float radius = juce::jmin (0.75f * geo.sh * 0.3f, 0.3f * band.getHeight());

    juce::Path p;
    p.addEllipse (b);
    p.addRoundedRectangle (band, radius);
    // Even-odd filling leaves out the overlap of disc and band, which cuts the bullseye out of the
    // band. It would also fill the disc above and below the band, so the clip that follows is
    // needed to hide those parts.
    p.setUsingNonZeroWinding (false);

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (band.expanded (2.0f, -2.0f).toNearestInt());
    g.setColour (timbreColour);
    // setColour brings its own alpha, so the opacity has to be set after it.
    g.setOpacity (0.8f);
    g.fillPath (p);
}

void PitchTargetView::drawTimbreArc (juce::Graphics& g, const Geometry& geo)
{
    const float t = 0.03f * geo.sh, gap = 1.2f * t;
    const auto arcArea = geo.bullseye.expanded (gap);
    const float rx = arcArea.getWidth() / 2.0f, ry = arcArea.getHeight() / 2.0f;
    const auto c = geo.centre;
    const juce::PathStrokeType pen (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path arc;
    // Angles run clockwise from the top, so pi is the bottom and the arc reaches pi/8, or 22.5
    // degrees, to either side of it.
    arc.addCentredArc (c.x, c.y, rx, ry, 0.0f, 9.0f * pi / 8.0f, 7.0f * pi / 8.0f, true);
    g.setColour (timbreColour);
    g.setOpacity (0.9f);
    g.strokePath (arc, pen);
    g.setOpacity (1.0f);

    if (timbreSecondary > 0.1f)
    {
        const float half = timbreSecondary * pi / 8.0f;
        juce::Path inner;
        inner.addCentredArc (c.x, c.y, rx, ry, 0.0f, pi + half, pi - half, true);
        g.setColour (timbreSecondaryColour);
        g.strokePath (inner, juce::PathStrokeType (t / 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    const float limit = timbreLimit;

    if (! (limit > 0.0f))
        return;

    const float v = juce::jmax (0.0f, juce::jmin (timbre, limit));
    // The marker is built at the bottom and then turned. A timbre of 0 gives pi/8, clockwise and
    // so to the left; half the limit gives 0; the limit itself gives -pi/8, to the right.
    const float angle = (v - limit / 2.0f) * (-pi / 4.0f) / limit;
    juce::Path marker;
    marker.addEllipse (c.x - t, c.y + ry - t, 2.0f * t, 2.0f * t);
    marker.applyTransform (juce::AffineTransform::rotation (angle, c.x, c.y));
    g.setColour (timbreColour);
    g.fillPath (marker);
}

void PitchTargetView::paint (juce::Graphics& g)
{
    const auto& config = context.config();
    const auto geo = getGeometry();
    const auto& b = geo.bullseye;
    const float smileThreshold = smileThresholds[(size_t) PitchRangeTable::slotForRange (displayMode)];
    // The same test as in currentlyShown; if the two differ, the smile can come or go without a
    // repaint.
    const bool smile = useFaces && std::abs (pitchOffset) < smileThreshold && config.show_smile;

    if (showLevel && (! idle || showLevelWhenIdle))
        drawLevelBand (g, geo);

    if (showTimbre && ! idle)
        drawTimbreArc (g, geo);

    {
        const auto placement = keepSquare && alignment == 2
                                   ? juce::RectanglePlacement (juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid)
                                   : juce::RectanglePlacement (juce::RectanglePlacement::centred);
        bullseyeImage.draw (g, getLocalBounds().toFloat(), placement, (float) 0x1a / 255.0f);
    }

    g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.2f));
    g.drawEllipse (b, 0.75f);

    if (faceComponent != nullptr && idle)
        faceComponent->setVisible (false);

    if (idle)
    {
        // The faces are child components and would stay on screen by themselves, so idling has to
        // hide them before returning.
        thinkingFace.setVisible (false);
        phantomInFace.setOpacity (0.0f);
        phantomOutFace.setOpacity (0.0f);
        return;
    }

    // Up to 0.4 the pitch goes without a phantom face, and above 1 drawIndicators can show the
    // thinking face instead. The face for the other side is cleared when the pitch crosses over.
    if (accuracy > 0.4f && accuracy < 1.0f && config.show_phantom_face)
    {
        auto& shown = pitchOffset < 0.0f ? phantomInFace : phantomOutFace;
        auto& other = pitchOffset < 0.0f ? phantomOutFace : phantomInFace;

        if (shown.getOpacity() < 1.0f)
        {
            shown.setOpacity (0.6f);
            other.setOpacity (0.0f);
        }
    }
    else if (phantomInFace.getOpacity() > 0.0f || phantomOutFace.getOpacity() > 0.0f)
    {
        phantomInFace.setOpacity (0.0f);
        phantomOutFace.setOpacity (0.0f);
    }

    drawIndicators (g, geo, smile);
}

void PitchTargetView::drawIndicators (juce::Graphics& g, const Geometry& geo, bool smile)
{
    const auto& config = context.config();
    const auto& b = geo.bullseye;
    const float tw = b.getWidth(), th = b.getHeight();
    const float ringWidth = geo.sw * 0.035f * ringThicknessScale;
    float r = ringWidth, ringScale = accuracy;

    if (accuracy > 1.0f)
    {
        // With sw at 200 and a ringThicknessScale of 1, ringWidth is 7, so r becomes 14, or 9.8
        // while the level shows. ringWidth itself stays unchanged for the onset ring.
        if (thickenFarRing)
            r *= showLevel ? 1.4f : 2.0f;

        ringScale = 1.0f;
        thinkingFace.setVisible (config.show_thinking);
    }
    else if (thinkingFace.isVisible())
    {
        thinkingFace.setVisible (false);
    }

    const float onsetScale = juce::jmin (onsetAccuracy, 1.0f);

    {
        // The scope drops the half-view clip of the pitch ring before the onset ring sets its own,
        // which may be the other half.
        juce::Graphics::ScopedSaveState saved (g);

        if (accuracy >= 0.0f && accuracy <= inTuneLimit)
        {
            const float s = growInTuneDot ? 0.3f + 0.7f * inTuneProgress : 0.3f;
            const auto dot = juce::Rectangle<float> (tw * s, th * s).withCentre (geo.centre);

            if (showOnsets && onsetAccuracy <= inTuneLimit)
            {
                // Drawn before the disc, which then covers the inner half of the 5-pixel line.
                g.setColour (timbreColour);
                g.drawEllipse (dot, 5.0f);
            }

            if (faceComponent == nullptr)
            {
                g.setColour (indicatorColour);
                g.setOpacity (0.9f);
                g.fillEllipse (dot);
                g.setOpacity (1.0f);

                if (smile)
                {
                    auto& picture = inTuneProgress > 0.5f ? smileyWideImage : smileyImage;
                    picture.draw (g, dot, juce::RectanglePlacement::stretchToFit);
                }
            }
            else
            {
                // Repainting the face from here on every paint would make the two repaint
                // each other without end; it lies over this view, so it is redrawn with it.
                if (faceComponent->dotDiameter != dot.getWidth())
                {
                    const float previous = faceComponent->dotDiameter;
                    faceComponent->dotDiameter = dot.getWidth();
                    faceComponent->dotDiameterChanged (previous);
                }

                faceComponent->setVisible (smile);
            }
        }
        else if (accuracy > inTuneLimit)
        {
            // The smile threshold is separate from the in-tune range, so smile can be true here.
            // The half ring is then left out if sw is below 80 or fineTuningBar is off.
            if (! (smile && (geo.sw < 80.0f || ! config.fineTuningBar)))
            {
                g.reduceClipRegion (halfFor (pitchOffset));
                g.setColour (indicatorColour);
                g.drawEllipse (juce::Rectangle<float> (tw * ringScale, th * ringScale).withCentre (geo.centre), r);
            }

            if (faceComponent != nullptr)
                faceComponent->setVisible (false);
        }
    }

    if (! showOnsets || onsetAccuracy < 0.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.setColour (onsetColour);

    if (onsetAccuracy <= inTuneLimit)
    {
        // When the pitch is in tune as well, the ring round the dot has already been drawn above.
        // Otherwise this circle, at the dot's smallest size, marks the onset alone.
        if (accuracy > inTuneLimit)
            g.drawEllipse (juce::Rectangle<float> (0.3f * tw, 0.3f * th).withCentre (geo.centre), 2.0f);

        return;
    }

    g.reduceClipRegion (halfFor (onsetOffset));
    juce::Path ring, outline;
    ring.addEllipse (juce::Rectangle<float> (tw * onsetScale, th * onsetScale).withCentre (geo.centre));
    // Turns the circle into a band of ringWidth and then draws that band's outline, so the onset
    // appears as a hollow half ring, unlike the solid one of the pitch.
    juce::PathStrokeType (ringWidth, juce::PathStrokeType::beveled).createStrokedPath (outline, ring);
    g.strokePath (outline, juce::PathStrokeType (tw < 80.0f ? 1.0f : 2.0f, juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
}
