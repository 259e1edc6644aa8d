// The analysis page's children: their names, texts, fonts and colours, made once.

#include "pages/analysis/AnalysisPage.h"

#include "widgets/EmbeddedPictures.h"

namespace
{
    // These are the plain enum flags; juce::Justification converts implicitly from them when they
    // are passed to setUpLabel().
    const auto centred = juce::Justification::centred;
    const auto centredLeft = juce::Justification::centredLeft;
    const auto centredRight = juce::Justification::centredRight;

    /** A read-out label: a regular face of the given height, not editable, with the editor's
        colours set for the rare case it is made editable. Presses go through it: a label that
        shows a button's or a tap area's text lies over it and must act as a press on it. */
    void setUpLabel (juce::Label& label, const char* name, const juce::String& text, float height,
                     juce::Justification justification, juce::Colour colour)
    {
        label.setName (name);
        label.setComponentID (name);
        // Label listeners are not called for this starting text.
        label.setText (text, juce::dontSendNotification);
        // The height set here becomes the label's base size: storeLabelFonts() reads it back with
        // getFont() after the labels have been added.
        label.setFont (juce::Font (height).withTypefaceStyle ("Regular"));
        label.setJustificationType (justification);
        label.setEditable (false, false, false);
        // The second false covers child components too, so a press anywhere on the label goes to
        // whatever lies beneath it.
        label.setInterceptsMouseClicks (false, false);
        label.setColour (juce::Label::textColourId, colour);
        label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }

    // What differs between one slider and the next. It is filled by position from a braced list,
    // so adding or moving a field means changing the calls in createToolbar() as well.
    struct SliderLook
    {
        const char* name;
        // An untranslated key. The callers wrap it in NEEDS_TRANS, which marks it for the
        // translation files and yields the same literal; setUpSlider() translates it.
        const char* title;
        double minimum, maximum, step;
        int textBoxHeight;
        // ARGB with the alpha byte first: 0x636666ff has alpha 0x63, or 99 of 255, about 39%
        // opaque.
        juce::uint32 fill;
    };

    // Applies the common bar style and the values in the look. The look-and-feel is passed by
    // address and not owned, so it must outlive the slider's use of it. Skew, suffix and
    // double-click value are left to the caller, to be set afterwards.
    void setUpSlider (QuorSlider& slider, const SliderLook& look, juce::LookAndFeel& lookAndFeel)
    {
        slider.setName (look.name);
        slider.setComponentID (look.name);
        slider.setTitle (juce::translate (look.title));
        // The range has to be in place before a caller uses setSkewFactorFromMidPoint(), which
        // works the skew out from the current minimum and maximum.
        slider.setRange (look.minimum, look.maximum, look.step);
        slider.setSliderStyle (juce::Slider::LinearBar);
        // The true makes the text box read-only, so a value can't be typed into it.
        slider.setTextBoxStyle (juce::Slider::TextBoxAbove, true, 80, look.textBoxHeight);
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xb5ddddff));
        slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (look.fill));
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x5ae9e9e9));
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0x77101010));
        slider.setLookAndFeel (&lookAndFeel);
    }

    // What differs between the toolbar toggles, filled by position. The four colours are ARGB:
    // background off and on, then text off and on.
    struct ToggleLook
    {
        // connectedEdges is a set of juce::Button::ConnectedOn flags joined with |, naming the
        // sides that meet a neighbour. A radioGroup of 0 means no group.
        int connectedEdges, radioGroup;
        juce::uint32 button, on, text, textOn;
    };

    // The button must already have its name, because the component id is copied from it; an
    // unnamed button would get an empty id.
    void setUpToggle (juce::TextButton& button, const juce::String& text, const ToggleLook& look)
    {
        button.setComponentID (button.getName());
        button.setButtonText (text);
        button.setClickingTogglesState (true);
        button.setConnectedEdges (look.connectedEdges);
        // With a non-zero id, turning a button on turns off its siblings with the same id, and
        // clicking one that is already on leaves it on. With 0 each click simply flips the button.
        button.setRadioGroupId (look.radioGroup);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (look.button));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (look.on));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (look.text));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (look.textOn));
    }

    // Gives the button one picture for its normal state; the other states are left unset, and JUCE
    // then falls back to the normal one.
    void setImage (QuorDrawableButton& button, const char* picture)
    {
        // A local is enough here, because juce::DrawableButton::setImages() makes its own copies
        // of the drawables.
        juce::DrawableImage image;
        image.setImage (EmbeddedPictures::get (picture));
        button.setImages (&image);
    }

    // Fills a chooser from pairs of untranslated name and picture name, translating each name as
    // it is added.
    void addItems (QuorChoiceButton& chooser, std::initializer_list<std::pair<const char*, const char*>> namesAndIcons)
    {
        // Ids follow the list order from 1, so inserting or moving an entry renumbers those after
        // it. In the clef list, for example, Grand gets 1, Treble 2 and Bass 3.
        int ident = 1;

        for (const auto& [name, icon] : namesAndIcons)
            chooser.addItemWithImage (juce::translate (name), ident++, EmbeddedPictures::get (icon));
    }
}

//==============================================================================
void AnalysisPage::createChildren()
{
    // The order of these calls is also the stacking order, since a child added later is drawn in
    // front of earlier ones and is offered mouse events first. Moving a call can put a view over
    // something it used to lie under.
    createPlots();
    createReadouts();
    createToolbar();
    createHeaderRow();
    createSidePanel();
    createChoosers();
    createCounters();
    // Has to come last: it finds the labels by walking the page's children, so a label added after
    // it would have no stored font.
    storeLabelFonts();
}

// Adds the plot views at the back of the stack. Those added with addAndMakeVisible() show at once;
// addChildComponent() leaves a component's visibility alone, and a new component is invisible, so
// those stay hidden until they are shown.
void AnalysisPage::createPlots()
{
    tempoFlasher.setName ("tempoFlasher");
    tempoFlasher.setComponentID ("tempoFlasher");
    addAndMakeVisible (tempoFlasher);

    graphDummyParent.setName ("graphDummyParent");
    dummyParent.setName ("dummyParent");
    addChildComponent (graphDummyParent);
    addChildComponent (dummyParent);

    spectralView.setName ("spectralView");
    addAndMakeVisible (spectralView);
    intervalTrainerView.setName ("intervalTrainerView");
    addAndMakeVisible (intervalTrainerView);
    tunerOptionView.setComponentID ("tunerOptionView");
    addAndMakeVisible (tunerOptionView);

    setUpLabel (infoTextLabel, "infoTextLabel", juce::translate ("Recording a lot of stuff"), 14.0f, centred, juce::Colour (0xfffffed8));
    addAndMakeVisible (infoTextLabel);

    waveformScroller.setName ("waveformScroller");
    addAndMakeVisible (waveformScroller);
    staffScroller.setName ("staffScroller");
    staffScroller.setStaffMode();
    staffScroller.showWaveform = false;
    addAndMakeVisible (staffScroller);
    addAndMakeVisible (colourKey);

    harmonicsView.setName ("harmonicsView");
    addChildComponent (harmonicsView);
}

// Sets up each group of labels first and then adds it in a loop. The mode button is added before
// its labels, so that they are drawn over it while presses fall through to it.
void AnalysisPage::createReadouts()
{
    // The read-outs stay empty until a note is heard, as on the tuner page: a made-up note
    // there would read as the note just played.
    setUpLabel (noteNameLabel, "noteNameLabel", {}, 70.0f, centredRight, juce::Colours::white);
    // A long name may be squeezed to a fifth of its natural width before it is cut off with an
    // ellipsis: text 200 pixels wide can still fit in 40.
    noteNameLabel.setMinimumHorizontalScale (0.2f);
    setUpLabel (sharpFlatLabel, "sharpFlatLabel", {}, 34.0f, centredLeft, juce::Colours::white);
    sharpFlatLabel.setMinimumHorizontalScale (0.2f);
    setUpLabel (octaveNumLabel, "octaveNumLabel", {}, 33.7f, centredLeft, juce::Colours::white);
    setUpLabel (centsOffsetLabel, "centsOffsetLabel", {}, 30.0f, centredRight, juce::Colours::white);
    setUpLabel (centsStaticLabel, "centsStaticLabel", juce::translate ("cents"), 14.0f, centredRight, juce::Colour (0xffb5b5b5));
    setUpLabel (equalCentsOffsetLabel, "equalCentsOffsetLabel", {}, 14.0f, centredRight, juce::Colour (0xffdddddd));
    setUpLabel (hertzLabel, "hertzLabel", {}, 16.0f, centredRight, juce::Colour (0xffb8b99b));

    for (auto* l : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel, &centsStaticLabel,
                     &equalCentsOffsetLabel, &hertzLabel })
        addAndMakeVisible (l);

    modeButton.setComponentID ("modeButton");
    modeButton.setButtonText ({});   // its two labels carry the text
    modeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0071a1));
    // With its text empty, the button needs a title for screen readers. The last two words repeat
    // the starting texts of skillModeLabel and skillRangeLabel below, so change them together.
    modeButton.setTitle (juce::translate ("Mode and Range") + " " + juce::translate ("Wind") + " " + juce::translate ("Wide"));
    addAndMakeVisible (modeButton);

    // The id here is "skillStaticLabel", not the member's name; a lookup by component id has to
    // use that string.
    setUpLabel (skillModeLabel, "skillStaticLabel", juce::translate ("Wind"), 16.0f, centred, juce::Colour (0xff64c2ed));
    setUpLabel (skillRangeLabel, "skillRangeLabel", juce::translate ("Wide"), 16.0f, centred, juce::Colour (0xff39ff82));
    setUpLabel (transposeLabel, "transposeLabel", juce::translate ("Transpose: C"), 14.0f, centredRight, juce::Colour (0xffb5b5b5));
    setUpLabel (aRefLabel, "aRefLabel", "A = 440.0Hz", 12.0f, centredRight, juce::Colour (0xffb5b5b5));

    for (auto* l : { &skillModeLabel, &skillRangeLabel, &transposeLabel, &aRefLabel })
        addAndMakeVisible (l);
}

// Makes the two sliders, the freeze hint and the five plot toggles. The sliders and toggles share
// the bigText13 look-and-feel, which must outlive their use of it.
void AnalysisPage::createToolbar()
{
    setUpSlider (timeSpanSlider, { "timeSpanSlider", NEEDS_TRANS ("Time Span"), 0.02, 35.0, 0.01, 18, 0x636666ff }, bigText13);
    // Puts 9 seconds at the middle of the bar, giving short spans more room. The skew is log(0.5)
    // / log((9 - 0.02) / (35 - 0.02)), about 0.51; without it the middle would be about 17.5
    // seconds.
    timeSpanSlider.setSkewFactorFromMidPoint (9.0);
    timeSpanSlider.setTextValueSuffix (" " + juce::translate ("secs"));
    // This sets only the value a double-click returns to; the slider's starting value is not set
    // here.
    timeSpanSlider.setDoubleClickReturnValue (true, 10.0);
    addAndMakeVisible (timeSpanSlider);

    setUpLabel (freezeLabel, "freezeLabel", juce::translate ("Double-tap to freeze/unfreeze"), 12.0f, centred, juce::Colour (0x71b5b5b5));
    addAndMakeVisible (freezeLabel);

    setUpSlider (ampScaleSlider, { "ampScaleSlider", NEEDS_TRANS ("Amp Scale"), 0.5, 4.0, 0.1, 13, 0x63fff166 }, bigText13);
    ampScaleSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xb1d7d7d7));
    ampScaleSlider.setTextValueSuffix ("x Amp");
    // 1.0 lies on the slider's grid, five steps of 0.1 above the minimum of 0.5, so the return
    // value isn't rounded to a neighbour.
    ampScaleSlider.setDoubleClickReturnValue (true, 1.0);
    addAndMakeVisible (ampScaleSlider);

    using B = juce::Button;
    // This toggle and the next have group 0, so either can be on or off whatever the other does.
    // Their background is the same in both states, so among these colours only the text colour
    // marks the state.
    setUpToggle (showWaveformOnlyButton, juce::translate ("Show Wave"),
                 { B::ConnectedOnRight | B::ConnectedOnTop, 0, 0x9c333333, 0x9c333333, 0xc9dfdfdf, 0xff58beff });
    setUpToggle (showTuningOnlyButton, juce::translate ("Show Pitch"),
                 { B::ConnectedOnLeft | B::ConnectedOnBottom, 0, 0x9c333333, 0x9c333333, 0xc9dfdfdf, 0xffffa033 });
    // Shares radio group 1 with showHarmonicsButton below: turning either on turns the other off.
    // showFreqButton has group 2 and is not affected by them.
    setUpToggle (showBothWTButton, juce::translate ("Both"),
                 { B::ConnectedOnLeft | B::ConnectedOnTop, 1, 0x9c434343, 0x4d51fc75, 0xc9dfdfdf, 0xc9c1c1c1 });
    setUpToggle (showFreqButton, juce::translate ("Freq"),
                 { B::ConnectedOnRight | B::ConnectedOnBottom, 2, 0x9c434343, 0x4900d60b, 0xc9dfdfdf, 0xc9c1c1c1 });
    setUpToggle (showHarmonicsButton, juce::translate ("Harm"),
                 { B::ConnectedOnRight | B::ConnectedOnTop, 1, 0x9c434343, 0x5134caf8, 0xc9dfdfdf, 0xc9c1c1c1 });

    // The element type is spelt out so that each pointer converts to juce::TextButton*; a bare
    // braced list would need them all to have the same type.
    for (auto* b : std::initializer_list<juce::TextButton*> { &showWaveformOnlyButton, &showTuningOnlyButton, &showBothWTButton,
                                                              &showFreqButton, &showHarmonicsButton })
    {
        b->setLookAndFeel (&bigText13);
        addChildComponent (b);
    }

    // The loop added the five toggles hidden. showBothWTButton is not among those shown here, so
    // it is still hidden when this method returns.
    showWaveformOnlyButton.setVisible (true);
    showTuningOnlyButton.setVisible (true);
    showFreqButton.setVisible (true);
    showHarmonicsButton.setVisible (true);
}

// Reads showHeaderControls, which must therefore be set before createChildren() runs. The flag
// governs only the two buttons: without it they are neither set up nor added to the page.
void AnalysisPage::createHeaderRow()
{
    if (showHeaderControls)
    {
        metronomeButton.setComponentID ("metronomeButton");
        metronomeButton.setButtonText ({});   // its two labels carry the text
        metronomeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xe61a6699));
        metronomeButton.setShapeStyle (2);
        addAndMakeVisible (metronomeButton);
    }

    // The labels are made whether or not the button was, so code that updates their text need not
    // test showHeaderControls. When the button is there, they come after it and so lie over it.
    setUpLabel (metroTempoLabel, "metroTempoLabel", "120 BPM", 16.0f, juce::Justification::topRight, juce::Colour (0xffdcdc87));
    setUpLabel (metroStaticLabel, "metroStaticLabel", juce::translate ("Metronome"), 15.0f, centred, juce::Colour (0xffe4e4e4));
    addAndMakeVisible (metroTempoLabel);
    addAndMakeVisible (metroStaticLabel);

    if (showHeaderControls)
    {
        temperamentButton.setComponentID ("temperamentButton");
        temperamentButton.setButtonText ({});
        temperamentButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff994c00));
        temperamentButton.setShapeStyle (1);
        addAndMakeVisible (temperamentButton);
    }

    setUpLabel (temperamentLabel, "temperamentLabel", juce::translate ("Equal"), 17.0f, centred, juce::Colour (0xffdcdc87));
    setUpLabel (temperamentStaticLabel, "temperamentStaticLabel", juce::translate ("Temperament"), 15.0f, centred, juce::Colour (0xffe4e4e4));
    setUpLabel (keyNoteLabel, "keyNoteLabel", "C", 15.0f, centredLeft, juce::Colour (0xffe4e4e4));

    for (auto* l : { &temperamentLabel, &temperamentStaticLabel, &keyNoteLabel })
        addAndMakeVisible (l);
}

// Only showPlayRecButton is visible at first; the play/record view, the sidebar and the two hints
// are added hidden.
void AnalysisPage::createSidePanel()
{
    showPlayRecButton.setComponentID ("showPlayRecButton");
    showPlayRecButton.setButtonText (juce::translate ("new button"));
    // The flags mean: don't resize the button to the picture, do scale the picture with the
    // button, and keep its proportions. The hover image is left empty, so JUCE uses the normal
    // one. The faded picture therefore shows at rest and under the mouse, and the full one while
    // the button is pressed or toggled on.
    showPlayRecButton.setImages (false, true, true,
                                 EmbeddedPictures::get ("playrec_faded_png"), 1.0f, {},
                                 {}, 1.0f, {},
                                 EmbeddedPictures::get ("playrec_normal_png"), 1.0f, {});
    addAndMakeVisible (showPlayRecButton);

    playRecView.setName ("playRecView");
    playRecView.setComponentID ("playRecView");
    // The record-instruments button is hidden in this view and shown in recordPlaySidebar below.
    playRecView.setRecordInstrumentsButtonVisible (false);
    addChildComponent (playRecView);

    recordPlaySidebar.setComponentID ("recordPlaySidebar");
    recordPlaySidebar.showRecordInstrumentsButton();
    addChildComponent (recordPlaySidebar);

    // The escapes are UTF-8 bytes, so fromUTF8() is needed: juce::String's plain char constructor
    // expects ASCII.
    setUpLabel (recHintLabel, "recHintLabel", juce::String::fromUTF8 ("\xe2\x97\x8f >"), 24.0f, centredLeft, juce::Colour (0xffcc1a1a));
    addChildComponent (recHintLabel);

    optionsHintImage.setComponentID ("optionsHintImage");
    optionsHintImage.setImage (EmbeddedPictures::get ("mixer_icon_left_png"), juce::RectanglePlacement::centred);
    addChildComponent (optionsHintImage);
}

// The plot chooser depends on showHeaderControls, while the clef chooser and theme button are made
// in either case.
void AnalysisPage::createChoosers()
{
    if (showHeaderControls)
    {
        plotTypeChooser.setComponentID ("plotTypeChooser");
        addItems (plotTypeChooser, { { NEEDS_TRANS ("Waveform/Pitch"), "wavepitch_icon_clear_png" }, { NEEDS_TRANS ("Spectral"), "specplot_icon_clear_png" },
                                     { NEEDS_TRANS ("Harmonic"), "partials_icon_clear_png" }, { NEEDS_TRANS ("Note Staff"), "staff_icon_clear_png" },
                                     { NEEDS_TRANS ("Interval Trainer"), "interval_icon_png" } });
        plotTypeChooser.setSelectedIndex (0);
        plotTypeChooser.setTitle (juce::translate ("Plot Type"));
        addAndMakeVisible (plotTypeChooser);
    }

    clefChooser.setComponentID ("clefChooser");
    addItems (clefChooser, { { NEEDS_TRANS ("Grand"), "treble_bass_clef_png" }, { NEEDS_TRANS ("Treble"), "trebleclef_icon_png" },
                             { NEEDS_TRANS ("Bass"), "bassclef_icon_png" }, { NEEDS_TRANS ("Alto"), "altoclef_icon_png" }, { NEEDS_TRANS ("Tenor"), "tenorclef_icon_png" } });
    // An index, not one of the ids from addItems(): those start at 1, while plotTypeChooser above
    // is given index 0.
    clefChooser.setSelectedIndex (1);
    clefChooser.setTitle (juce::translate ("Clef Options"));
    addAndMakeVisible (clefChooser);

    themeButton.setComponentID ("themeButton");
    setImage (themeButton, "background_theme_png");
    themeButton.setClickingTogglesState (true);
    // The same tint goes under both colour ids, so the toggled-on background is the same whichever
    // of the two the drawing code looks up.
    themeButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0x994c4c4c));
    themeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x994c4c4c));
    themeButton.setTitle (juce::translate ("Light/Dark Background"));
    addAndMakeVisible (themeButton);
}

// Adds the front of the stack: highlight, statistics, counters, transpose buttons, and last the
// touch layer.
void AnalysisPage::createCounters()
{
    highlightShape.setName ("highlightShape");
    highlightShape.setCornerSize ({ 4.0f, 4.0f });
    highlightShape.setFill (juce::Colour (0x73336699));
    // The shape counts as visible but is fully transparent, so showing it means raising its alpha.
    // That alpha multiplies the fill's own 0x73: even at 1.0 the shape is about 45% opaque.
    highlightShape.setAlpha (0.0f);
    highlightShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (highlightShape);

    pitchStatsBar.setComponentID ("pitchStatsBar");
    pitchStatsBar.setAlpha (0.4f);
    pitchStatsBar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (pitchStatsBar);

    setUpLabel (tapStatsLabel, "tapstats", juce::translate ("Tap for Activity"), 12.0f, centred, juce::Colour (0xffe4e4e4));
    tapStatsLabel.setAlpha (0.8f);
    tapStatsLabel.setTitle (juce::translate ("Tap for Activity"));
    setUpLabel (totalDurationLabel, "totalDurationLabel", {}, 16.0f, centred, juce::Colour (0xffe4e4e4));
    // Visible but transparent, like highlightShape: setVisible (true) alone would not make it
    // appear.
    totalDurationLabel.setAlpha (0.0f);
    addAndMakeVisible (tapStatsLabel);
    addAndMakeVisible (totalDurationLabel);

    setUpLabel (timeCounterLabel, "timeCounterLabel", {}, 13.0f, centredLeft, juce::Colour (0xaae4e4e4));
    timeCounterLabel.setTitle ("0" + juce::translate ("Seconds"));
    timeCounterLabel.setMinimumHorizontalScale (0.3f);
    setUpLabel (streakDaysLabel, "streakdayslabel", {}, 13.0f, centredLeft, juce::Colour (0xaae4e4e4));
    streakDaysLabel.setTitle ("0" + juce::translate ("Days"));
    streakDaysLabel.setMinimumHorizontalScale (0.4f);
    addChildComponent (timeCounterLabel);
    addChildComponent (streakDaysLabel);

    streakImage.setComponentID ("streakImage");
    streakImage.setImage (EmbeddedPictures::get ("lightning_color_png"), juce::RectanglePlacement::centred);
    streakImage.setInterceptsMouseClicks (false, false);
    addChildComponent (streakImage);

    // Called at this point so that the transpose buttons lie in front of the counters but behind
    // plotConfigButton and visualTouchInterface.
    createQuickTransposeButtons();

    plotConfigButton.setComponentID ("plotConfigButton");
    setImage (plotConfigButton, "page_corner_png");
    plotConfigButton.setAlpha (0.75f);
    plotConfigButton.setTitle (juce::translate ("Plot Configuration"));
    addAndMakeVisible (plotConfigButton);

    // The last child added, and so the frontmost. A child added after this would cover it and be
    // offered mouse events before it.
    visualTouchInterface.setComponentID ("visualTouchInterface");
    addAndMakeVisible (visualTouchInterface);
}

// Appends four hidden buttons to quickTransposeButtons. Nothing is cleared first, so a second call
// would add four more with the same names and ids.
void AnalysisPage::createQuickTransposeButtons()
{
    for (int slot = 0; slot < 4; ++slot)
    {
        // Slots count from 0 and names from 1: slot 0 makes "quickTranspose1" and slot 3
        // "quickTranspose4". The container owns the button; the reference is to the button itself,
        // not to the pointer stored there.
        auto& button = *quickTransposeButtons.emplace_back (std::make_unique<QuorTextButton> ("quickTranspose" + juce::String (slot + 1)));
        button.setComponentID (button.getName());
        button.setLookAndFeel (&quickTransposeLook);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1a3366));
        // The page's own mouse callbacks now also receive these buttons' events, so they have to
        // check eventComponent to tell a button from the page. The false leaves out events from
        // components nested inside a button.
        button.addMouseListener (this, false);
        addChildComponent (button);
    }
}

// Looks at direct children only, so labels inside the nested views are not stored; hidden and
// transparent ones on the page are. noteNameLabel, for instance, is stored at height 70. Run it
// before any scaling: a later run would store the scaled fonts as the base sizes, and the scaling
// would build up.
void AnalysisPage::storeLabelFonts()
{
    // The layout scales every label from the font it was made with.
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labelFonts.set (label, label->getFont());
}
