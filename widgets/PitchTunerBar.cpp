/*
 * Lays out and colours a horizontal tuner strip from child drawables and sounds the displayed note
 * while the strip is pressed. Owners push values through the setters, which turn cents into an
 * error value using the range table of displayMode; updateLayout then moves and recolours the
 * children from the stored fields. Settings and size changes go through updateDisplayScale and
 * resized, which both end by placing the in-tune zone again. The press handlers share toneHandle
 * and sustained: the handle marks a sounding slot and drives the highlight in paint, and the flag
 * makes the next press silence the tone instead of starting one.
 */
#include "widgets/PitchTunerBar.h"

#include "app/ZVConfig.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/TunerFacePictures.h"
#include "widgets/TunerModeThresholds.h"

#include <cmath>

namespace
{
    constexpr int slotLimit = 29;

    // Leaves a rectangle that has not moved alone, since owners lay out on a timer and most
    // layouts change little.
    void setRect (juce::DrawableRectangle& d, juce::Rectangle<float> r)
    {
        const juce::Parallelogram<float> p (r);

        if (d.getRectangle() != p)
            d.setRectangle (p);
    }

    /** A sign picture resampled once to the place it is shown in and faded to 0.7, so that the
        live repaints neither resample it nor composite a faded layer. */
    juce::Image signPicture (const char* name, const juce::ImageComponent& holder)
    {
        // The holder's bounds must already be set, because its placement rule fits the picture
        // into them and the result gives the pixel size to resample to.
        const auto source = TunerFacePictures::get (name);
        const auto fitted = holder.getImagePlacement().appliedTo (source.getBounds().toFloat(),
                                                                  holder.getLocalBounds().toFloat());
        const int w = juce::roundToInt (fitted.getWidth()), h = juce::roundToInt (fitted.getHeight());

        // A bar without a size yet, or a missing picture, yields a null image, which the holder
        // simply does not draw.
        if (! source.isValid() || w <= 0 || h <= 0)
            return {};

        auto picture = source.rescaled (w, h, juce::Graphics::highResamplingQuality);
        picture.multiplyAllAlphas (0.7f);
        return picture;
    }

    // Labels let clicks through so that a press on the note name still reaches the bar's
    // mouseDown. The border is removed because the label boxes are small and the text needs their
    // full area.
    void setupLabel (juce::Label& label, juce::Colour colour, juce::Justification justification)
    {
        label.setColour (juce::Label::textColourId, colour);
        label.setJustificationType (justification);
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize ({});
    }
}

PitchTunerBar::PitchTunerBar (ViewContext c) : context (c), controllerTarget (ToneSlotTarget::controllerOf (c))
{
    // Start values in slot order, used until applyRangeSettings replaces them. Each table runs
    // from 0 at the exact pitch to 1 at its far threshold, so 10 cents in a 20 cent table give
    // 0.5.
    rangeTables[0] = PitchRangeTable::make ({ { 30.0f, 1.0f }, { 0.0f, 0.0f } });
    rangeTables[1] = PitchRangeTable::make ({ { 20.0f, 1.0f }, { 0.0f, 0.0f } });
    rangeTables[2] = PitchRangeTable::make ({ { 20.0f, 1.0f }, { 0.0f, 0.0f } });
    rangeTables[3] = PitchRangeTable::make ({ { 15.0f, 1.0f }, { 0.0f, 0.0f } });

    inTuneZone.setCornerSize ({ 8.0f, 8.0f });
    inTuneZone.setStrokeType (juce::PathStrokeType (0.75f));
    inTuneZone.setFill (panelColour);
    inTuneZone.setStrokeFill (juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 0.5f));

    background.setCornerSize ({ 8.0f, 8.0f });
    background.setStrokeType (juce::PathStrokeType (1.0f));
    background.setFill (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 0.7f));
    background.setStrokeFill (juce::Colour::fromFloatRGBA (0.5f, 0.5f, 0.5f, 0.5f));

    indicator.setStrokeType (juce::PathStrokeType (0.0f));
    indicator.setFill (panelColour);
    indicator.setStrokeFill (juce::Colours::transparentBlack);

    onsetIndicator.setCornerSize ({ 8.0f, 8.0f });
    onsetIndicator.setStrokeType (juce::PathStrokeType (1.0f));
    onsetIndicator.setFill (panelColour);

    noteCircle.setStrokeType (juce::PathStrokeType (1.0f));
    noteCircle.setStrokeFill (juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.7f));
    noteCircle.setFill (panelColour);

    // The order of adding is the drawing order: the zone lies under the translucent background,
    // the onset indicator over the main one, and the legend and labels, added later, above them
    // all.
    for (auto* d : std::initializer_list<juce::Drawable*> { &inTuneZone, &background, &indicator, &onsetIndicator })
        addAndMakeVisible (d);

    addAndMakeVisible (legend);
    addChildComponent (noteCircle);

    setupLabel (noteLabel, labelColour, juce::Justification::centredRight);
    // Long note names are squeezed to as little as 30 % of their width before they are cut short.
    noteLabel.setMinimumHorizontalScale (0.3f);
    addAndMakeVisible (noteLabel);

    setupLabel (hintLabel, juce::Colour (0xffcfcfcf), juce::Justification::topLeft);
    hintLabel.setFont (juce::Font (12.0f));
    addChildComponent (hintLabel);

    for (auto* label : { &accidentalLabel, &octaveLabel })
    {
        setupLabel (*label, labelColour, juce::Justification::centredLeft);
        label->setMinimumHorizontalScale (0.3f);
        addAndMakeVisible (*label);
    }

    for (auto* image : { &sharpImage, &flatImage })
    {
        image->setInterceptsMouseClicks (false, false);
        addChildComponent (*image);
    }

    for (auto* c : std::initializer_list<juce::Component*> { &inTuneZone, &background, &indicator, &onsetIndicator, &noteCircle })
        c->setInterceptsMouseClicks (false, false);

    setOpaque (false);
}

// The body runs while controllerTarget still exists, so the default target can take the stop. A
// target set by an owner has to outlive the bar.
PitchTunerBar::~PitchTunerBar()
{
    // A tone left sounding would have no bar to silence it.
    if (toneHandle.has_value() && toneTarget != nullptr)
        toneTarget->stopToneSlot (*toneHandle, false);
}

//==============================================================================
void PitchTunerBar::applyRangeSettings (const ZVConfig& config, int instrumentMode)
{
    const auto arrays = TunerModeThresholds::of (config, instrumentMode);
    displayMode = arrays.rangeIndex;

    for (int slot = 0; slot < 4; ++slot)
    {
        // Tables here are kept in slot order while the configuration has its own; one translated
        // index keeps the far, in-tune and face values of a slot together.
        const auto i = (size_t) TunerModeThresholds::configIndexForSlot[slot];
        rangeTables[(size_t) slot] = PitchRangeTable::make ({ { arrays.far[i], 1.0f }, { 0.0f, 0.0f } });
        inTuneRanges[(size_t) slot] = arrays.inTune[i];
        faceThresholds[(size_t) slot] = arrays.face[i];
    }

    // Comes last because it reads displayMode, the tables and the in-tune ranges set above.
    updateDisplayScale();
}

void PitchTunerBar::updateDisplayScale()
{
    // An index outside 0..3 keeps the previous scale and zone width; the zone is still placed
    // again below.
    if (displayMode >= 0 && displayMode <= 3)
    {
        const auto slot = (size_t) PitchRangeTable::slotForRange (displayMode);
        const auto& table = rangeTables[slot];
        legend.outerCents = table.pairs[0].cents;
        legend.innerCents = table.pairs[1].cents;
        // The zone's share of the width is the error value at the edge of the in-tune range: with
        // the start values, Medium gives 5.5 / 20 = 0.275.
        inTuneWidth = accuracyForOffset (inTuneRanges[slot]);
        legend.repaint();
    }

    placeInTuneZone();
}

void PitchTunerBar::placeInTuneZone()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The full width times inTuneWidth puts half of it on each side, matching indicatorX, where an
    // error of 1 spans half the bar. At 400 pixels and 0.275 the zone runs from 145 to 255, and an
    // indicator at the sharp limit is centred on 255.
    inTuneRect = { w / 2.0f - inTuneWidth * w / 2.0f, 1.0f, inTuneWidth * w, h - 2.0f };
    setRect (inTuneZone, inTuneRect);
}

float PitchTunerBar::accuracyForOffset (float cents) const noexcept
{
    return rangeTables[(size_t) PitchRangeTable::slotForRange (displayMode)].errorValue (cents);
}

void PitchTunerBar::setPitchOffset (float cents)
{
    if (! std::isfinite (cents))
        cents = 0.0f;

    const float a = accuracyForOffset (cents);

    // The error value has no sign, so the product of old and new offset tells whether the pitch
    // crossed sides: going from 10 to -10 cents keeps the error but gives -100 and must lay out
    // again.
    if (a == accuracy && cents * pitchOffset >= 0.0f)
    {
        pitchOffset = cents;
        return;
    }

    // All three fields are stored before the layout, which reads them. While idle they are only
    // kept, and show once setIdle (false) lays out.
    accuracy = a;
    pitchOffset = cents;
    indicatorColour = PitchRangeTable::indicatorColour (a, cents, indicatorRgba[3]);
    updateLayout();
}

void PitchTunerBar::setSecondaryPitchOffset (float cents, float, float colourValue)
{
    if (! std::isfinite (cents))
        cents = 0.0f;

    const float a = accuracyForOffset (cents);

    // The colour is taken only when the error value or the side changes. The indicator itself
    // moves at the next updateLayout.
    if (a != onsetAccuracy || cents * onsetOffset < 0.0f)
    {
        onsetAccuracy = a;
        onsetColour = PitchRangeTable::onsetColour (colourValue, timbreLimit, onsetRgba);
        repaint();
    }

    // Stored after the test above, which needs the previous offset to detect a change of side.
    onsetOffset = cents;
}

void PitchTunerBar::setNote (int midiNote)
{
    // An empty noteNumber equals no note, so the first call always fills the labels.
    if (noteNumber == midiNote)
        return;

    noteNumber = midiNote;
    noteLabel.setText (QuorAudio::getNoteNameInCurrentSystem (midiNote, false, 0), juce::dontSendNotification);
    accidentalLabel.setText (QuorAudio::getNoteAccidental (midiNote), juce::dontSendNotification);
    // Integer division by 12 counts octaves from -1, so note 60 gives 60 / 12 - 1 = 4.
    octaveLabel.setText (juce::String (midiNote / 12 - 1), juce::dontSendNotification);
}

void PitchTunerBar::setIdle (bool isIdle)
{
    idle = isIdle;

    if (! idle)
        for (auto* label : { &noteLabel, &accidentalLabel, &octaveLabel })
            label->setColour (juce::Label::textColourId, labelColour);

    updateLayout();
}

//==============================================================================
void PitchTunerBar::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Side of the note square in the middle, leaving one pixel above and below and never negative
    // on a bar with no height.
    const float l = juce::jmax (h - 2.0f, 0.0f);

    // Font heights are kept at 0.1 or more, since a bar not yet sized would otherwise ask for a
    // height of zero.
    const float noteHeight = 0.6f * h;
    auto noteFont = QuorAudio::isJapaneseNamingSystem() ? makeCjkFont().withHeight (juce::jlimit (0.1f, 10000.0f, noteHeight))
                                                        : juce::Font (juce::jmax (0.1f, noteHeight));
    noteLabel.setFont (noteFont);
    accidentalLabel.setFont (juce::Font (juce::jmax (0.1f, 0.35f * h)));
    octaveLabel.setFont (juce::Font (juce::jmax (0.1f, 0.3f * h)));

    // Centres the square: a 400 by 50 bar gives gx = 176 and l = 48, so it spans 176 to 224. The
    // name takes the left 65 %, and the accidental and octave share a column to its right, pulled
    // in by 2 pixels.
    const float gx = (w / 2.0f - h / 2.0f) + 1.0f;
    noteLabel.setBounds ((int) gx, 1, (int) (0.65f * l), (int) l);
    const float tx = gx + 0.65f * l - 2.0f;
    accidentalLabel.setBounds ((int) tx, (int) (0.15f * l), (int) (0.35f * l), (int) (0.35f * l));
    octaveLabel.setBounds ((int) tx, (int) (0.5f * l), (int) (0.35f * l), (int) (0.35f * l));
    hintLabel.setBounds (0, 0, 320, 20);

    noteSquare = { gx, 1.0f, l, l };
    juce::Path circle;
    circle.addEllipse (noteSquare);
    noteCircle.setPath (circle);

    legend.setBounds (juce::Rectangle<float> (1.0f, 0.15f * h, w - 2.0f, 0.7f * h).toNearestInt());
    legend.noteSquareDiameter = l;
    setRect (background, { 1.0f, 0.15f * h, w - 2.0f, 0.7f * h });

    // The signs flank the square with a gap of 2 pixels, sharp on the right and flat on the left.
    // Their bounds are set before signPicture is called, as it measures the holder.
    const float ih = 0.7f * h, iw = 0.4f * ih;
    sharpImage.setBounds (juce::Rectangle<float> (gx + l + 2.0f, 0.15f * h, iw, ih).toNearestInt());
    flatImage.setBounds (juce::Rectangle<float> (gx - 2.0f - iw, 0.15f * h, iw, ih).toNearestInt());
    sharpImage.setImage (signPicture ("bigsharp_png", sharpImage));
    flatImage.setImage (signPicture ("bigflat_png", flatImage));

    placeInTuneZone();
    legend.repaint();
    updateLayout();
}

// Centre of an indicator of width iw, held so that the whole of it stays on the bar. At 400 pixels
// a sharp error of 0.5 gives 300 and a flat one 100; an error of 1.2 asks for 440 and is held at
// 386 when iw is 28. The inner jmax keeps the upper limit from falling below the lower one on a
// bar narrower than the indicator.
float PitchTunerBar::indicatorX (float errorValue, float offset, float iw) const noexcept
{
    const float w = (float) getWidth();
    const float x = w / 2.0f + errorValue * w / 2.0f * (offset > 0.0f ? 1.0f : -1.0f);
    return juce::jlimit (iw / 2.0f, juce::jmax (iw / 2.0f, w - iw / 2.0f), x);
}

void PitchTunerBar::updateLayout()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const std::initializer_list<juce::Label*> noteLabels { &noteLabel, &accidentalLabel, &octaveLabel };

    if (idle)
    {
        indicator.setVisible (false);
        onsetIndicator.setVisible (false);
        inTuneZoneOpacity = 1.0f;
        inTuneZone.setFill (panelColour);
        inTuneZone.setStrokeFill (dimStrokeColour);
        sharpImage.setVisible (false);
        flatImage.setVisible (false);

        for (auto* label : noteLabels)
            label->setColour (juce::Label::textColourId, labelColour.withMultipliedAlpha (idleLabelOpacity));

        // Owners may call this on every timer tick, so the whole bar is repainted only on the
        // first idle layout; the flag is cleared as soon as a pitch is shown again.
        if (! labelsDimmed)
        {
            repaint();
            labelsDimmed = true;
        }

        return;
    }

    labelsDimmed = false;
    const float baseWidth = juce::jmin (0.035f * w, 16.0f);
    // Beyond the far threshold the indicator rests against the end of the bar, and its double
    // width tells off the scale from just inside it.
    const float iw = accuracy > 1.0f && thickenFarIndicator ? 2.0f * baseWidth : baseWidth;

    if (accuracy >= 0.0f)
    {
        // An error exactly at the edge of the range still counts as in tune.
        if (accuracy > inTuneWidth)
        {
            inTuneZoneOpacity = 0.5f;
            inTuneZone.setFill (panelColour.withMultipliedAlpha (inTuneZoneOpacity));
            inTuneZone.setStrokeFill (zoneStrokeColour.withMultipliedAlpha (inTuneZoneOpacity));
        }
        else
        {
            const float offset = std::abs (pitchOffset);
            const float threshold = faceThresholds[(size_t) PitchRangeTable::slotForRange (displayMode)];
            // The zone grows stronger in steps as the pitch closes in. With the start values for
            // Medium, 4 cents give 0.35, 2 cents 0.625 and 0.4 cents 0.95.
            inTuneZoneOpacity = offset <= 0.5f ? 0.95f : (offset > threshold ? 0.35f : 0.625f);
            inTuneZone.setFill (indicatorColour.withMultipliedAlpha (inTuneZoneOpacity));
            inTuneZone.setStrokeFill (indicatorColour.withMultipliedAlpha (inTuneZoneOpacity));
        }
    }

    const float x = indicatorX (accuracy, pitchOffset, iw);
    setRect (indicator, { x - iw / 2.0f, 0.15f * h, iw, 0.7f * h });
    indicator.setFill (indicatorColour.withMultipliedAlpha (indicatorOpacity));
    indicator.setVisible (true);

    for (auto* label : noteLabels)
        label->setColour (juce::Label::textColourId, labelColour);

    if (showSharpFlatImages)
    {
        // One sign shows at a time; an offset of exactly 0 goes with the flat side, as in
        // indicatorX.
        sharpImage.setVisible (pitchOffset > 0.0f);
        flatImage.setVisible (! (pitchOffset > 0.0f));
    }

    if (showOnsets)
    {
        // Uses baseWidth even when the main indicator is doubled, so the onset marker keeps its
        // size.
        const float ox = indicatorX (onsetAccuracy, onsetOffset, baseWidth);
        setRect (onsetIndicator, { ox - baseWidth / 2.0f, 0.15f * h, baseWidth, 0.7f * h });
        onsetIndicator.setStrokeFill (onsetColour.withMultipliedAlpha (onsetOpacity));
        // The fill is much fainter than the outline, about 0.35 times 0.9, so that the main
        // indicator underneath stays visible.
        onsetIndicator.setFill (onsetColour.withAlpha ((juce::uint8) 0x59).withMultipliedAlpha (onsetOpacity));
        onsetIndicator.setVisible (true);
    }
    else
    {
        onsetIndicator.setVisible (false);
    }

    for (auto* label : noteLabels)
        label->setVisible (showNoteLabels);

    repaint();
}

//==============================================================================
void PitchTunerBar::paint (juce::Graphics& g)
{
    // The grey highlight means that a tone is sounding. It is painted before the children, so it
    // lies behind them, and anything that sets or clears toneHandle has to repaint.
    if (! toneHandle.has_value())
        return;

    g.setColour (juce::Colour ((juce::uint8) 128, (juce::uint8) 128, (juce::uint8) 128));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void PitchTunerBar::mouseDown (const juce::MouseEvent& e)
{
    LongPressableComponent::mouseDown (e);

    // A press on a sustained tone only silences it; a new tone needs another press.
    if (sustained)
    {
        tapped();
    }
    else if (noteNumber.has_value() && toneTarget != nullptr)
    {
        // The note is read at the moment of the press, so a later setNote does not change the tone
        // already sounding.
        const int slot = toneTarget->startTone ((float) *noteNumber, 1.0f, -1, false, slotLimit, false);

        // Without a free slot nothing sounds: the bar keeps its silent look and no hint.
        if (slot >= 0)
        {
            toneHandle = slot;
            hintLabel.setText (juce::translate ("Long press to sustain"), juce::dontSendNotification);
            hintLabel.setVisible (true);
            repaint();
        }
    }

    // Cleared only after the test above has used it, so that each press must earn its own sustain
    // through longPressed.
    sustained = false;
}

void PitchTunerBar::mouseUp (const juce::MouseEvent& e)
{
    LongPressableComponent::mouseUp (e);

    // The hint changes on release of the long press; after a silencing press the flag is already
    // false and the hint stays hidden.
    if (sustained)
        hintLabel.setText (juce::translate ("Tap to silence note"), juce::dontSendNotification);
}

void PitchTunerBar::longPressed()
{
    // Only a sounding tone can be kept; a long press that silenced the note keeps nothing.
    if (toneHandle.has_value())
        sustained = true;
}

void PitchTunerBar::tapped()
{
    // Does nothing without a sounding tone, so a second call after the tone was silenced is
    // harmless.
    if (! toneHandle.has_value())
        return;

    if (toneTarget != nullptr)
        toneTarget->stopToneSlot (*toneHandle, false);

    // The slot number is needed for the stop above, so the handle is dropped afterwards; without a
    // target it is still dropped and the bar returns to its silent look.
    toneHandle.reset();
    hintLabel.setVisible (false);
    repaint();
}
