#pragma once

#include "app/ViewContext.h"
#include "pages/metronome/MeterChooser.h"
#include "pages/metronome/MeterSubdivParent.h"
#include "pages/metronome/PolyBeatHighlight.h"
#include "pages/metronome/SubdivListModel.h"
#include "widgets/BeatToggleGrid.h"
#include "widgets/BeatToggleGridDelegate.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/SwitchButton.h"
#include "widgets/VisualTouchInterface.h"

class ZVConfig;
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <cstdint>
#include <functional>
#include <memory>

class GenericItemChooser;
class MetronomeConfigView;

/** The "Beat Chooser" pop-up page of the metronome: the beat unit of the main meter, a meter
    polyrhythm (meter B against the main meter A, with its beat pattern, balance and sound) and a
    subdivision polyrhythm (subdivision B against the main subdivision, with its balance and
    sound). Every change is stored in the configuration at once and the main metronome is
    re-applied through the controller, so a running metronome follows while the page is open.
    While the metronome runs, the pad of the beat being heard lights in both beat grids.

    The owner creates it once, sets the callbacks, calls updateFromSettings each time it shows
    it and sizes its call-out from getPreferredHeight.
*/
class MetroPolyrhythmConfigView : public juce::Value::Listener,
                                  public juce::Button::Listener,
                                  public BeatToggleGridDelegate,
                                  public MeterChooser::Listener,
                                  public juce::MultiTimer,
                                  public juce::ChangeListener,
                                  public MeterSubdivParent
{
public:
    /** The page over the context's settings, controller and metronome; it follows the
        context's suspension and metronome state broadcasts. */
    explicit MetroPolyrhythmConfigView (ViewContext context);
    ~MetroPolyrhythmConfigView() override;

    /** Redraws every control from the settings and starts or stops the beat highlight. */
    void updateFromSettings();

    /** The content height plus the header, as the last layout found it. */
    int getPreferredHeight() const noexcept  { return preferredHeight; }

    /** The meter code whose beat-unit picture stands for the main meter: its own code, or
        for a bare count the default meter of its note value (4/2, 6/8, 4/16, else 4/4). */
    static int beatUnitPictureCode (const ZVConfig& config);

    /** After every re-application of the settings (a control, a beat toggle). */
    std::function<void()> onSettingsApplied;
    /** The "done" button. */
    std::function<void()> onDone;
    /** A section switch or the "Count"/"Meter" choice changed which rows exist. */
    std::function<void()> onContentChanged;

    //==============================================================================
    // Beat grids and the highlight

    /** Shapes a grid from its meter and copies its beat pattern into the pads. */
    void configureBeatGrid (BeatToggleGrid& grid, bool polyGrid);
    /** Cycles one pad off -> on -> accented -> off and re-applies. */
    void toggleBeat (int pad, bool polyGrid);
    /** One tick of the beat highlight. */
    void updateBeatHighlights();
    /** Stops the highlight timer and clears every lit pad. */
    void clearBeatHighlights();

    /** The output latency the highlight allows for, in seconds; by default the open device's
        buffer and output latency. */
    std::function<double()> outputLatencySeconds;

    static constexpr int highlightTimerId = 1;
    static constexpr int doubleClickMs = 600;

    //==============================================================================
    // Choosers
    void showBeatUnitChooser (juce::Component* anchor);
    void beatUnitChosen (GenericItemChooser* chooser, int row);
    void prepareMeterChooser (bool polyMeter);
    void showMeterChooser (bool polyMeter);
    void layoutMeterChooser();
    void showSubdivisionList (bool polySubdivision);

    /** Opens the metronome's sound options for the main (polySound false) or the polyrhythm
        voice in a call-out at the sound button of the meter or the subdivision section. The
        options live on between openings, unless the other voice is asked for; dismissing them
        refreshes the page, so the sound names follow. */
    void showSoundOptions (bool polySound, bool subdivisionSection);

    //==============================================================================
    // MeterSubdivParent
    void polyrhythmSettingsChanged (bool refresh) override;
    void closeChooserPopup() override;

    // MeterChooser::Listener
    void meterChooserChanged (MeterChooser*) override;
    void meterChooserListModeChanged (MeterChooser*) override;
    void meterChooserAutoHideChanged (MeterChooser*) override {}

    // BeatToggleGridDelegate
    bool beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&) override;
    bool beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&) override;
    bool beatToggleGridReleased (BeatToggleGrid&, int, const juce::MouseEvent&, bool) override  { return true; }
    bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }
    bool beatToggleGridLongPressed (BeatToggleGrid&, int) override  { return true; }

    void valueChanged (juce::Value&) override {}
    void buttonClicked (juce::Button*) override {}
    void timerCallback (int timerID) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override {}
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    // Children, for the owner and the tests
    juce::Label& getTitleLabel() noexcept                { return titleLabel; }
    QuorDrawableButton& getDoneButton() noexcept         { return doneButton; }
    QuorDrawableButton& getMetroToggleButton() noexcept  { return metroToggleButton; }
    QuorDrawableButton& getBeatUnitButton() noexcept     { return beatUnitButton; }
    SwitchButton& getMeterPolySwitch() noexcept          { return meterPolySwitch; }
    SwitchButton& getSubdivPolySwitch() noexcept         { return subdivPolySwitch; }
    juce::TextButton& getCountButton() noexcept          { return countButton; }
    juce::TextButton& getMeterButton() noexcept          { return meterModeButton; }
    juce::TextButton& getMeterAButton() noexcept         { return meterAButton; }
    juce::TextButton& getMeterBButton() noexcept         { return meterBButton; }
    juce::Slider& getBeatsASlider() noexcept             { return beatsASlider; }
    juce::Slider& getBeatsBSlider() noexcept             { return beatsBSlider; }
    juce::TextButton& getMeterMixButton (int which) noexcept   { return meterMix[which]; }   ///< 0 "A", 1 "B", 2 "A+B"
    juce::TextButton& getSubdivMixButton (int which) noexcept  { return subdivMix[which]; }
    juce::Slider& getMeterMixSlider() noexcept           { return meterMixSlider; }
    juce::Slider& getSubdivMixSlider() noexcept          { return subdivMixSlider; }
    juce::TextButton& getMeterSoundButton (bool b) noexcept   { return b ? meterSoundB : meterSoundA; }
    juce::TextButton& getSubdivSoundButton (bool b) noexcept  { return b ? subdivSoundB : subdivSoundA; }
    QuorDrawableButton& getSubdivButton (bool b) noexcept     { return b ? subdivBButton : subdivAButton; }
    BeatToggleGrid& getBeatGrid (bool b) noexcept        { return b ? beatGridB : beatGridA; }
    juce::Viewport& getViewport() noexcept               { return viewport; }
    juce::Component& getContent() noexcept               { return content; }
    MeterChooser* getMeterChooser() const noexcept       { return meterChooser.get(); }
    QuorCallOutBox* getMeterCallOut() const noexcept     { return meterCallOut.get(); }
    juce::CallOutBox* getSubdivCallOut() const noexcept  { return subdivCallOut.get(); }
    juce::ListBox& getSubdivList() noexcept              { return subdivList; }
    SubdivListModel& getSubdivListModel() noexcept       { return subdivModel; }
    bool isMeterChooserForPoly() const noexcept          { return meterChooserForPoly; }
    MetronomeConfigView* getSoundView() const noexcept   { return soundView.get(); }
    QuorCallOutBox* getSoundCallOut() const noexcept     { return soundCallOut.get(); }
    const PolyBeatHighlight& getHighlightState() const noexcept  { return highlight; }

private:
    /** A component that draws one filled rectangle over its bounds. */
    class Separator : public juce::Component
    {
    public:
        Separator();
        void resized() override;
        juce::DrawableRectangle rectangle;
    };

    void buildChildren();
    /** The viewport over the content, the title, "Done" and start/stop. */
    void buildHeader();
    /** The beat unit caption and button, and the meter section's separator, switch and caption. */
    void buildBeatUnitAndMeterSwitch();
    /** The count/meter choice, the beats A and B sliders with their ratio sign and the meter A and B buttons. */
    void buildMeterEntry();
    /** The A, B and A+B balance buttons and the balance slider of both sections. */
    void buildBalanceControls();
    /** The sound buttons of both sections and the beat grids A and B with their captions. */
    void buildSoundButtonsAndGrids();
    /** The subdivision section's separator, switch, caption and A and B buttons, and its pop-up list. */
    void buildSubdivisionSection();
    /** The switches' drag rule and the overlay that shows where the page is pressed. */
    void buildTouchOverlay();
    void setUpPageLabel (juce::Label&, const juce::String& text);
    void setUpColouredButton (juce::TextButton&, const juce::String& text, juce::uint32 colour);

    void toggleMetronome();
    void setMeterPolyEnabled (bool on);
    void setSubdivPolyEnabled (bool on);
    void setMeterByCount (bool byCount);
    void beatsAChanged();
    void beatsBChanged();
    void mixModePressed (bool subdivision, int mode);
    void bothPressed (bool subdivision);
    void mixSliderMoved (bool subdivision);
    void soundPressed (bool polySound, bool subdivisionSection);
    void refreshMix (bool subdivision);
    juce::String soundName (bool poly) const;
    void startHighlightTimer();
    void reapplyToMetronome();

    juce::Rectangle<int> anchorInTopLevel (juce::Component& anchor) const;

    ZVConfig& settings() const noexcept     { return context.config(); }
    ActionBridge* bridge() const noexcept   { return context.controller(); }

    // Before every child that is made with it.
    const ViewContext context;

    // Look-and-feels before every child, so the children go first.
    ZVTBigTextLookAndFeel bigLook { 20.0f }, smallLook { 13.0f };

    juce::Viewport viewport;
    juce::Component content;
    juce::Label titleLabel;
    QuorDrawableButton doneButton { "done", QuorDrawableButton::ImageFitted };
    QuorDrawableButton metroToggleButton { "metroToggle", QuorDrawableButton::ImageFitted };
    juce::Label beatUnitLabel;
    QuorDrawableButton beatUnitButton { "beatunit", QuorDrawableButton::ImageOnButtonBackground };
    juce::Label meterSectionLabel;
    SwitchButton meterPolySwitch { "meterPolySwitch" };
    juce::TextButton countButton, meterModeButton;
    juce::Slider beatsASlider, beatsBSlider;
    juce::Label ratioLabel;
    juce::TextButton meterAButton, meterBButton;
    juce::TextButton meterMix[3];
    juce::Slider meterMixSlider;
    juce::TextButton meterSoundA, meterSoundB;
    juce::Label gridCaptionA, gridCaptionB;
    BeatToggleGrid beatGridA, beatGridB;
    SwitchButton subdivPolySwitch { "subdivPolySwitch" };
    juce::Label subdivSectionLabel;
    QuorDrawableButton subdivAButton { "suba", QuorDrawableButton::ImageOnButtonBackground };
    QuorDrawableButton subdivBButton { "subb", QuorDrawableButton::ImageOnButtonBackground };
    juce::TextButton subdivMix[3];
    juce::Slider subdivMixSlider;
    juce::TextButton subdivSoundA, subdivSoundB;
    Separator meterSeparator, subdivSeparator;
    VisualTouchInterface touchOverlay { context };

    SubdivListModel subdivModel { context, 2, *this };
    juce::ListBox subdivList { "subdivList" };
    std::unique_ptr<juce::CallOutBox> subdivCallOut;
    std::unique_ptr<MeterChooser> meterChooser;
    std::unique_ptr<QuorCallOutBox> meterCallOut;
    bool meterChooserForPoly = false;
    std::unique_ptr<MetronomeConfigView> soundView;
    std::unique_ptr<QuorCallOutBox> soundCallOut;

    juce::uint32 lastBothClickMs = 0;
    PolyBeatHighlight highlight;
    int preferredHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetroPolyrhythmConfigView)
};
