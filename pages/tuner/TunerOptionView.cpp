/*
 * Shows a tuner page in one of two forms, a round target over a tone wheel or a horizontal bar,
 * with a hint in place of both for other styles. The style, octave and touch times are kept in the
 * manager, and pageType picks which configuration values and broadcasts apply. Broadcasts from the
 * action bridge lead to new visibility and a new layout. Touching the wheel reveals the octave
 * controls and stamps the time, and the release compares that time with the hold limit to decide
 * about sustain.
 */
#include "pages/tuner/TunerOptionView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/pitch/PitchFunctions.h"
#include "pages/tuner/TargetOptionsViewNav.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/GenericItemChooser.h"

#include <cmath>

namespace
{
    // The empty border gives the text the label's full bounds. The last two colours apply to the
    // editor a label opens, not to the label itself.
    void styleLabel (juce::Label& l, float height, juce::Justification justification, juce::Colour text)
    {
        l.setFont (juce::Font (height, juce::Font::plain));
        l.setJustificationType (justification);
        l.setBorderSize ({});
        l.setColour (juce::Label::textColourId, text);
        l.setColour (juce::TextEditor::textColourId, juce::Colours::black);
        l.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    }
}

TunerOptionView::TunerOptionView (ViewContext c, TunerOptionViewManager* m, int type)
    : context (c), manager (m), pageType (type)
{
    // A manager is required: the constructor ends by reading its style, and most later calls use
    // it.
    jassert (manager != nullptr);

    juce::DrawableImage gear;
    gear.setImage (EmbeddedPictures::get ("gearwhite120_png"));
    targetOptionsButton.setImages (&gear);
    targetOptionsButton.setAlpha (0.4f);
    targetOptionsButton.setTitle (juce::translate ("Target Options"));
    targetOptionsButton.addListener (this);
    addAndMakeVisible (targetOptionsButton);

    toneWheel.setAlpha (1.0f);
    // The wheel and its mask lie under the target, which repaints on every readout: drawing
    // them from cached images keeps that cheap.
    toneWheel.setBufferedToImage (true);
    // Children stack in the order they are added, so the wheel ends up at the bottom, with the
    // mask, the target and the octave controls above it.
    addAndMakeVisible (toneWheel);
    toneWheel.addListener (this);

    wheelMask.setImage (EmbeddedPictures::get ("tonewheel_mask_png"));
    wheelMask.setInterceptsMouseClicks (false, false);
    wheelMask.setBufferedToImage (true);
    addAndMakeVisible (wheelMask);

    pitchTargetView.setComponentID ("pitchTargetView");
    pitchTargetView.showLevel = true;
    pitchTargetView.showLevelWhenIdle = true;
    addAndMakeVisible (pitchTargetView);

    for (auto* b : { &octaveDownButton, &octaveUpButton })
    {
        // The button keeps only a pointer to the look-and-feel, which is why the destructor clears
        // it.
        b->setLookAndFeel (b == &octaveDownButton ? &bigText40 : &bigText30);
        b->setButtonText (b == &octaveDownButton ? "-" : "+");
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
        b->setColour (QuorTextButton::outlineColourId, juce::Colour (0x00000000));
        b->setAlpha (0.7f);
        // Added hidden; the first touch on the wheel makes the octave buttons and their label
        // visible.
        addChildComponent (*b);
    }

    styleLabel (currOctLabel, 24.0f, juce::Justification::centred, juce::Colours::white);
    currOctLabel.setAlpha (0.7f);
    // It lies across both octave buttons; presses must reach them.
    currOctLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (currOctLabel);

    styleLabel (centsOffsetLabel, 28.0f, juce::Justification::centred, juce::Colours::white);
    centsOffsetLabel.setAlpha (0.8f);
    addChildComponent (centsOffsetLabel);

    const auto hiddenText = juce::translate ("Visual tuner is hidden.\nEnable in Preferences.");
    hiddenInfoLabel.setName ("hiddeninfolabel");
    hiddenInfoLabel.setText (hiddenText, juce::dontSendNotification);
    hiddenInfoLabel.setFont (juce::Font (15.0f, juce::Font::plain));
    hiddenInfoLabel.setJustificationType (juce::Justification::centred);
    hiddenInfoLabel.setColour (juce::Label::textColourId, juce::Colour (0x80e4e4e4));
    hiddenInfoLabel.setTitle (hiddenText);
    hiddenInfoLabel.setAccessible (false);
    addChildComponent (hiddenInfoLabel);

    addAndMakeVisible (pitchTunerBar);
    pitchTunerBar.setIdle (false);
    pitchTunerBar.addMouseListener (this, false);

    barNoteLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (barNoteLabel);

    styleLabel (dbLevelLabel, 16.0f, juce::Justification::centredRight, juce::Colour (0xffcccccc));
    addAndMakeVisible (dbLevelLabel);

    // The target covers the entire view and lies above the wheel, so without this it would take
    // the touches meant for the wheel.
    for (auto* c : std::initializer_list<juce::Component*> { &pitchTargetView, &pitchTunerBar, &barNoteLabel })
        c->setInterceptsMouseClicks (false, false);

    pitchTargetView.setIdle (true);
    pitchTunerBar.setIdle (true);

    // Without a bridge the view still works, but it follows style and level changes only when
    // called directly.
    if (auto* bridge = context.shared().actionBridge)
    {
        bridge->tunerStyleBroadcaster.addChangeListener (this);
        bridge->analysisStyleBroadcaster.addChangeListener (this);
        bridge->volumeCentreBroadcaster.addChangeListener (this);
    }

    // Forced because the manager already holds this style; an unforced call would return early and
    // leave the initial visibility and layout unset.
    setTunerStyle (manager->tunerStyle, true);
}

TunerOptionView::~TunerOptionView()
{
    if (auto* bridge = context.shared().actionBridge)
    {
        bridge->tunerStyleBroadcaster.removeChangeListener (this);
        bridge->analysisStyleBroadcaster.removeChangeListener (this);
        bridge->volumeCentreBroadcaster.removeChangeListener (this);
    }

    pitchTunerBar.removeMouseListener (this);
    toneWheel.removeListener (this);
    // The call-out refers to the options view as its content, so it has to go first.
    callOut.reset();
    targetOptionsNav.reset();

    for (auto* b : { &octaveDownButton, &octaveUpButton })
        b->setLookAndFeel (nullptr);
}

// Page type 1 has its own setting; every other type uses the target one.
bool TunerOptionView::volumeInCentre() const
{
    return pageType == 1 ? config().show_analysis_volume_center : config().show_target_volume_center;
}

// Stores the style and shows the matching parts: 1 gives the target and wheel, 2 the bar, and any
// other value, such as 0, only the hint. Force applies it again when the number is unchanged, as
// needed at construction and after a settings broadcast.
void TunerOptionView::setTunerStyle (int style, bool force)
{
    if (style == manager->tunerStyle && ! force)
        return;

    manager->tunerStyle = style;
    const bool target = style == 1, bar = style == 2;

    pitchTargetView.setVisible (target);
    toneWheel.setVisible (target);
    // The wheel's note mark belongs to the wheel: without it the mark floats over the bar or the hint.
    wheelMask.setVisible (target && config().show_tuner_wheel_new);
    // The centre shows either the cents or the level, never both.
    centsOffsetLabel.setVisible (target && ! volumeInCentre() && pageType == 0);
    pitchTunerBar.setVisible (bar);
    barNoteLabel.setVisible (bar);
    pitchTargetView.setIdle (target && isVisible());
    pitchTunerBar.setIdle (bar && isVisible());
    hiddenInfoLabel.setVisible (! target && ! bar);
    // The layout also depends on volumeInCentre(), so it is worked out again along with the
    // visibility.
    resized();
}

// Copies the display options into both views, including the hidden one, so a later style switch
// finds them in place. The analysis page has its own switches for timbre, level and onsets, while
// the timbre limit and range settings are shared.
void TunerOptionView::updateFromSettings()
{
    const auto& c = config();
    const bool analysis = pageType == 1;

    pitchTargetView.showTimbre = analysis ? c.show_analysis_target_timbre : c.show_target_timbre;
    pitchTargetView.showLevel = analysis ? c.show_analysis_target_volume : c.show_target_volume;
    pitchTargetView.showLevelWhenIdle = true;
    pitchTargetView.showOnsets = pitchTunerBar.showOnsets = analysis ? c.show_onsets : c.show_target_onsets;
    dbLevelLabel.setVisible (pitchTargetView.showLevel);
    pitchTargetView.timbreLimit = pitchTunerBar.timbreLimit = c.timbre_limit;
    pitchTargetView.applyRangeSettings (c, c.damp_mode);
    pitchTunerBar.applyRangeSettings (c, c.damp_mode);
}

// Both displays get the same range, whichever is showing. The scale is updated last, after the
// range settings and displayMode are in place.
void TunerOptionView::setInTuneRange (int rangeIndex)
{
    const auto& c = config();
    wheelMask.setTransform ({});

    pitchTargetView.applyRangeSettings (c, c.damp_mode);
    pitchTargetView.displayMode = rangeIndex;
    pitchTargetView.updateDisplayScale();

    pitchTunerBar.applyRangeSettings (c, c.damp_mode);
    pitchTunerBar.displayMode = rangeIndex;
    pitchTunerBar.updateDisplayScale();
}

void TunerOptionView::updateOctaveDisplay()
{
    currOctLabel.setText (juce::String::formatted ("%d", manager->octave), juce::dontSendNotification);
    // The same condition as in setTunerStyle; change both together, or the mask could appear
    // without its wheel.
    wheelMask.setVisible (config().show_tuner_wheel_new && manager->tunerStyle == 1);
    toneWheel.updateNoteNameLabels();
}

// Moves the octave by delta within 0 to 8 and takes the sounding tones along. At octave 8 a delta
// of 1 gives 9, which is refused: label, wheel and tones all stay as they are.
void TunerOptionView::shiftOctave (int delta, double now)
{
    const int octave = manager->octave + delta;

    if (octave >= 0 && octave <= 8)
    {
        currOctLabel.setText (juce::String::formatted ("%d", octave), juce::dontSendNotification);
        manager->octave = octave;
        toneWheel.octave = octave;

        if (auto* slots = context.toneSlots())
            slots->shiftAllTones (12.0f * (float) delta);
    }

    // Outside the range check, so a refused press still counts as a touch.
    manager->lastTouchTime = now;
}

void TunerOptionView::buttonClicked (juce::Button* b)
{
    if (b == &octaveDownButton || b == &octaveUpButton)
    {
        shiftOctave (b == &octaveUpButton ? 1 : -1, QuorAudio::currentTimeSeconds());
    }
    else if (b == &targetOptionsButton)
    {
        // The gear works as a toggle: a second press closes the open box.
        if (callOut != nullptr && callOut->isVisible())
            callOut->dismiss();
        else
            showTargetOptions (true);
    }
}

// Asking to show the options while they are open closes them instead. The options view and its box
// are created on first use and kept for the next opening.
void TunerOptionView::showTargetOptions (bool show)
{
    if (! show || (callOut != nullptr && callOut->isVisible()))
    {
        if (callOut != nullptr)
            callOut->dismiss();
        return;
    }

    if (targetOptionsNav == nullptr)
        targetOptionsNav = std::make_unique<TargetOptionsViewNav> (context, pageType);

    auto* top = getTopLevelComponent();
    // Sized before the box is placed, because the box fits itself around its content. A window 240
    // wide gives a width of 230, and from 260 upwards it stays at 250.
    targetOptionsNav->setSize (juce::jmin (top->getWidth() - 10, 250),
                               juce::jmin (top->getHeight() - 24, targetOptionsNav->getPreferredHeight()));
    targetOptionsNav->setVisible (true);

    // The box is a child of the top-level component, so the gear's bounds are converted to that
    // component's coordinates.
    const auto area = top->getLocalArea (this, targetOptionsButton.getBounds());
    const auto safe = getSafeDisplayArea (*top);
    targetOptionsNav->updateHeader();

    if (callOut != nullptr)
        callOut->updatePosition (area, safe);
    else
        callOut = std::make_unique<juce::CallOutBox> (*targetOptionsNav, area, top);

    callOut->setVisible (true);
    // The final false keeps JUCE from deleting the box when it is dismissed, since callOut owns it
    // and shows it again later.
    callOut->enterModalState (true, nullptr, false);
}

// One callback serves three broadcasters, told apart by address. Each style broadcast concerns one
// page type, while the volume position matters to both.
void TunerOptionView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* bridge = context.shared().actionBridge;
    if (bridge == nullptr)
        return;

    if (source == &bridge->tunerStyleBroadcaster && pageType == 0)
        setTunerStyle (config().tuner_page_tuner_style, true);
    else if (source == &bridge->analysisStyleBroadcaster && pageType == 1)
        setTunerStyle (config().analysis_page_tuner_style, true);
    else if (source == &bridge->volumeCentreBroadcaster)
    {
        // The cents give way when the level moves into the centre, and resized() then moves the
        // level label to its new place.
        centsOffsetLabel.setVisible (manager->tunerStyle == 1 && ! volumeInCentre() && pageType == 0);
        resized();
    }
}

// The change comes from the wheel itself, so only the manager and the label follow; unlike
// shiftOctave, this shifts no tones.
void TunerOptionView::toneWheelOctaveChanged (int octave)
{
    manager->octave = octave;
    currOctLabel.setText (juce::String::formatted ("%d", octave), juce::dontSendNotification);
}

void TunerOptionView::toneWheelTouchBegan()
{
    if (config().show_tuner_wheel_new && toneWheel.getAlpha() < 1.0f)
        toneWheel.setAlpha (1.0f);
    // Uses alpha and not visibility, so the visible flag set from the style and configuration
    // stays intact during a touch.
    if (wheelMask.getAlpha() > 0.0f)
        wheelMask.setAlpha (0.0f);

    octaveDownButton.setVisible (true);
    octaveUpButton.setVisible (true);
    currOctLabel.setVisible (true);

    // Both times start equal; the release measures the hold from touchStartTime.
    manager->touchStartTime = manager->lastTouchTime = QuorAudio::currentTimeSeconds();
}

void TunerOptionView::toneWheelTouchEnded()
{
    wheelTouchEndedAt (QuorAudio::currentTimeSeconds());
}

// Sorts a release into a tap or a hold. With sustain off, a short touch only records its time and
// clears the start; a longer one switches sustain on. With sustain already on, the length does not
// matter and sustain stays on.
void TunerOptionView::wheelTouchEndedAt (double now)
{
    auto* slots = context.toneSlots();
    const bool sustain = slots != nullptr && slots->isSustainOn();

    // Half a millisecond of slack: the clock counts whole milliseconds.
    if (! sustain && now - manager->touchStartTime < sustainHoldSeconds - 0.0005)
    {
        manager->lastTouchTime = now;
        manager->touchStartTime = 0.0;
        return;
    }

    if (! sustain && slots != nullptr)
        slots->setSustain (true);

    // A start of zero means no touch is being timed, so the release becomes the last touch.
    // Otherwise lastTouchTime is left as it was.
    if (manager->touchStartTime <= 0.0)
        manager->lastTouchTime = now;
}

// Runs on every layout, so the font is replaced only when the height differs by more than a
// rounding error.
void TunerOptionView::setLevelFontHeight (float height)
{
    if (std::abs (dbLevelLabel.getFont().getHeight() - height) > 0.001f)
        dbLevelLabel.setFont (dbLevelLabel.getFont().withHeight (height));
}

void TunerOptionView::resized()
{
    const int w = getWidth(), h = getHeight();
    const int cx = w / 2, cy = h / 2;

    pitchTargetView.setBounds (0, 0, w, h);

    // The bar takes 40 percent of the height around the middle: with h at 400 it starts at 120 and
    // is 160 high, ending at 280.
    const int barTop = h - juce::jmin (h, (int) ((double) h * 0.7));
    const int barHeight = juce::jmax (0, (int) ((double) h * 0.4));
    pitchTunerBar.setBounds (0, barTop, w, barHeight);
    barNoteLabel.setBounds (0, barTop, w, barHeight);

    const auto target = pitchTargetView.getBounds();
    centsOffsetLabel.setBounds (juce::Rectangle<int> (target.getWidth() / 4, 50).withCentre ({ cx, cy }));
    hiddenInfoLabel.setBounds (juce::Rectangle<int> (target.getWidth() / 2, 100).withCentre ({ cx, cy }));

    // The octave controls fill the bottom third of a centred square with 46 percent of the shorter
    // side. For m at 300, u is 138 and third2 is 92, so the strip starts 23 below the centre and
    // is 46 high, with two buttons 69 wide.
    const int m = juce::jmin (target.getWidth(), target.getHeight());
    const int u = (int) ((double) m * 0.46);
    const int half = u / 2;
    const int third2 = juce::jmin (u, 2 * u / 3);
    const int y0 = cy + third2 - half;
    octaveDownButton.setBounds (cx - half, y0, half, u - third2);
    octaveUpButton.setBounds (cx, y0, half, u - third2);
    currOctLabel.setBounds (cx - half, y0, u, u - third2);

    const int wheelSide = (int) ((double) m * 0.85);
    const auto wheelArea = juce::Rectangle<int> (wheelSide, wheelSide).withCentre ({ cx, cy });
    toneWheel.setBounds (wheelArea);
    // A leftover transform would act on top of the new bounds and move the mask off the wheel, so
    // it is cleared first.
    wheelMask.setTransform ({});
    wheelMask.setBounds (wheelArea);

    const int e = w < 601 ? 32 : 38;
    // The gear sits to the upper right of the target, held back so that its right edge stays
    // inside. In a 300 by 300 view the offset is 118 instead of 138, so it spans 268 to 300.
    const int gearX = cx + (int) juce::jmin ((double) m * 0.46, (double) w * 0.5 - (double) e);
    const int gearY = cy - (int) ((double) m * 0.46);
    targetOptionsButton.setBounds (gearX, gearY, e, e);

    if (volumeInCentre())
    {
        // The centred level scales with the height: at 400 the square is 120 wide and the font 45
        // high.
        const int k = (int) ((double) target.getHeight() * 0.3);
        dbLevelLabel.setBounds (juce::Rectangle<int> (k, k).withCentre ({ cx, cy }));
        setLevelFontHeight (juce::jlimit (0.1f, 10000.0f, (float) k * 0.5f) * 0.75f);
    }
    else
    {
        const int lw = (int) ((double) target.getWidth() * 0.4);
        const int lh = pageType == 1 ? (int) juce::jlimit (18.0, 24.0, (double) target.getHeight() * 0.08) : 24;
        // The level sits at the right, below the centre but never past the bottom edge. In a 400
        // by 400 view, page type 0 puts it at 344, while type 1 works out 420 and is held to 376.
        const double below = (double) m * (pageType == 1 ? 0.55 : 0.36) + (double) cy;
        const int y = (int) juce::jmin ((double) (h - lh), below);
        dbLevelLabel.setBounds (target.getRight() - lw, y, lw, lh);
        setLevelFontHeight ((float) juce::roundToInt ((float) lh * 0.9f));
    }
}

// Presses, drags and releases are all passed on in the parent's coordinates, so the parent can
// follow a gesture that began on this view.
void TunerOptionView::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void TunerOptionView::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void TunerOptionView::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}
