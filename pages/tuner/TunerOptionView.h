#pragma once

#include "pages/tonegen/ToneWheel.h"
#include "pages/tonegen/ToneWheelListener.h"
#include "pages/tuner/TunerOptionViewManager.h"
#include "widgets/PitchTargetView.h"
#include "widgets/PitchTunerBar.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TargetOptionsViewNav;

/** The visual tuner in the middle of a tuner page: the target display, the tuner bar, the
    pitch wheel with its octave controls, the cents and level read-outs, and a gear button
    that opens the "Target Options" panel in a call-out.

    It shows one of three styles (0 none, 1 target, 2 bar) and reads the target display's
    show/hide settings for its page type (0 tuner page, 1 analysis page). The owning page
    keeps the octave, the style and the touch times in a TunerOptionViewManager and writes the
    live values into the children on its timer. Presses on the view itself go on to the page.
*/
class TunerOptionView final : public juce::Component,
                              public ToneWheelListener,
                              private juce::Button::Listener,
                              private juce::ChangeListener
{
public:
    /** manager (not owned) must outlive the view. */
    TunerOptionView (ViewContext context, TunerOptionViewManager* manager, int pageType);
    ~TunerOptionView() override;

    /** Shows style 0 none, 1 target or 2 bar; without force nothing happens when the manager
        already holds the style. */
    void setTunerStyle (int style, bool force);

    /** Copies the target display's options for the page type from the settings. */
    void updateFromSettings();

    /** Applies the in-tune range index to the target display and the bar. */
    void setInTuneRange (int rangeIndex);

    /** Shows the manager's octave, the mask as the settings want it, the wheel's labels. */
    void updateOctaveDisplay();

    /** Opens (creating them on first use) or closes the target options call-out. */
    void showTargetOptions (bool show);

    // ToneWheelListener
    void toneWheelOctaveChanged (int octave) override;
    void toneWheelTouchBegan() override;
    void toneWheelTouchEnded() override;

    /** The end of a wheel touch at time now (seconds): a touch of 0.7 s or more switches
        the sustain latch on; nothing here switches it off. */
    void wheelTouchEndedAt (double now);
    /** The octave buttons' work at time now (seconds); delta is -1 or +1. */
    void shiftOctave (int delta, double now);

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    PitchTargetView& getTargetView() noexcept        { return pitchTargetView; }
    PitchTunerBar& getTunerBar() noexcept            { return pitchTunerBar; }
    ToneWheel& getToneWheel() noexcept               { return toneWheel; }
    juce::ImageComponent& getWheelMask() noexcept    { return wheelMask; }
    juce::Label& getBarNoteLabel() noexcept          { return barNoteLabel; }
    juce::Label& getCentsOffsetLabel() noexcept      { return centsOffsetLabel; }
    juce::Label& getHiddenInfoLabel() noexcept       { return hiddenInfoLabel; }
    juce::Label& getLevelLabel() noexcept            { return dbLevelLabel; }
    juce::Label& getOctaveLabel() noexcept           { return currOctLabel; }
    QuorTextButton& getOctaveDownButton() noexcept   { return octaveDownButton; }
    QuorTextButton& getOctaveUpButton() noexcept     { return octaveUpButton; }
    QuorDrawableButton& getTargetOptionsButton() noexcept  { return targetOptionsButton; }
    TargetOptionsViewNav* getTargetOptionsNav() const noexcept  { return targetOptionsNav.get(); }
    juce::CallOutBox* getCallOut() const noexcept    { return callOut.get(); }
    int getPageType() const noexcept                 { return pageType; }

    /** Holding the wheel this long (seconds) switches sustain on. */
    static constexpr double sustainHoldSeconds = 0.7;

private:
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool volumeInCentre() const;
    void setLevelFontHeight (float height);
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;
    ZVTBigTextLookAndFeel bigText30 { 30.0f }, bigText40 { 40.0f };
    ToneWheel toneWheel { context };
    juce::ImageComponent wheelMask;
    PitchTargetView pitchTargetView { context };
    PitchTunerBar pitchTunerBar { context };
    juce::Label barNoteLabel;
    QuorTextButton octaveDownButton { "Octave Down" }, octaveUpButton { "Octave Up" };
    juce::Label currOctLabel { "currOctLabel", "4" };
    QuorDrawableButton targetOptionsButton { "targopt", QuorDrawableButton::ImageOnButtonBackground };
    std::unique_ptr<TargetOptionsViewNav> targetOptionsNav;
    juce::Label centsOffsetLabel { "centsOffsetLabel", {} };
    juce::Label hiddenInfoLabel;
    juce::Label dbLevelLabel { "dblevellabel", {} };
    TunerOptionViewManager* manager;
    std::unique_ptr<juce::CallOutBox> callOut;
    const int pageType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerOptionView)
};
