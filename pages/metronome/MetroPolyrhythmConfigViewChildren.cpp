// The polyrhythm page's children, made in named steps.

#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "widgets/EmbeddedPictures.h"

//==============================================================================
void MetroPolyrhythmConfigView::setUpPageLabel (juce::Label& l, const juce::String& text)
{
    l.setText (text, juce::dontSendNotification);
    // One text size and colour for the captions of all page sections; only the title label in
    // buildHeader is set up on its own, larger and bold.
    l.setFont (juce::Font (16.0f, juce::Font::plain));
    l.setJustificationType (juce::Justification::centredLeft);
    l.setColour (juce::Label::textColourId, juce::Colour (0xc8dcdcdc));
    // Captions let mouse events through to the component behind them, so a drag that starts on a
    // caption still reaches the scrolling content.
    l.setInterceptsMouseClicks (false, false);
}

void MetroPolyrhythmConfigView::setUpColouredButton (juce::TextButton& b, const juce::String& text, juce::uint32 colour)
{
    // The one colour is used twice: for the text while the button is off and for the fill while it
    // is on, where the text turns black. Callers whose text depends on the settings pass an empty
    // string here.
    b.setButtonText (text);
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (colour));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (colour));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

// The children are made in the order they lie on the page, bottom first: each step adds
// its children, to the page or to its scrolling content, on top of the ones before; the
// order is the focus order too.
void MetroPolyrhythmConfigView::buildChildren()
{
    buildHeader();
    buildBeatUnitAndMeterSwitch();
    buildMeterEntry();
    buildBalanceControls();
    buildSoundButtonsAndGrids();
    buildSubdivisionSection();
    buildTouchOverlay();
}

void MetroPolyrhythmConfigView::buildHeader()
{
    // The false keeps ownership with this class: content is a plain member, so a viewport that
    // deleted it would free it a second time.
    viewport.setViewedComponent (&content, false);
    // The mode "all" makes mouse drags scroll the page as touch drags do. Controls inside the
    // content that need the drag for themselves have to opt out, as the two switches do in
    // buildTouchOverlay.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);

    titleLabel.setName ("titleLabel");
    titleLabel.setText (TRANS ("Beat Chooser"), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xc8dcdcdc));
    addAndMakeVisible (titleLabel);

    if (auto d = EmbeddedPictures::getDrawable ("checkmark_png"))
        doneButton.setImages (d.get());
    doneButton.setTitle (TRANS ("Done"));
    // The callback is tested at click time, because the owner sets it after construction; until
    // then the button does nothing.
    doneButton.onClick = [this] { if (onDone) onDone(); };
    addAndMakeVisible (doneButton);

    {
        auto play = EmbeddedPictures::getDrawable ("play_white_png"), stop = EmbeddedPictures::getDrawable ("stop_white_png");
        metroToggleButton.setImages (play.get(), nullptr, nullptr, nullptr, stop.get());
    }
    metroToggleButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    // A click does not flip the toggle state, it only calls toggleMetronome. The on look therefore
    // has to be set by code, and a click alone cannot make the button show a running metronome.
    metroToggleButton.setClickingTogglesState (false);
    metroToggleButton.setTriggeredOnMouseDown (true);   // start and stop act at once
    metroToggleButton.setTitle (TRANS ("Start/Stop"));
    metroToggleButton.onClick = [this] { toggleMetronome(); };
    addAndMakeVisible (metroToggleButton);
}

void MetroPolyrhythmConfigView::buildBeatUnitAndMeterSwitch()
{
    setUpPageLabel (beatUnitLabel, TRANS ("Beat Unit"));
    content.addAndMakeVisible (beatUnitLabel);
    beatUnitButton.setForegroundImageRatio (0.9f);
    // The button shows only a picture, so this title is the name that screen readers get.
    beatUnitButton.setTitle (TRANS ("Beat Unit"));
    beatUnitButton.onClick = [this] { showBeatUnitChooser (&beatUnitButton); };
    content.addAndMakeVisible (beatUnitButton);

    content.addAndMakeVisible (meterSeparator);
    content.addAndMakeVisible (meterPolySwitch);
    meterPolySwitch.setClickingTogglesState (true);
    // The button has already toggled itself when onClick runs, so the state read here is the new
    // one. Code that sets the switch from the settings must use dontSendNotification, or it would
    // run this handler as if the user had pressed.
    meterPolySwitch.onClick = [this] { setMeterPolyEnabled (meterPolySwitch.getToggleState()); };
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    setUpPageLabel (meterSectionLabel, TRANS ("Meter Polyrhythm"));
    // A long translation is squeezed to as little as 70 % of its width before it is cut off.
    meterSectionLabel.setMinimumHorizontalScale (0.7f);
    content.addAndMakeVisible (meterSectionLabel);
}

void MetroPolyrhythmConfigView::buildMeterEntry()
{
    setUpColouredButton (countButton, TRANS ("Count"), 0xff65aacc);
    setUpColouredButton (meterModeButton, TRANS ("Meter"), 0xff65aacc);
    // The group works among children of the same parent: switching one of the two on switches the
    // other off. Neither button toggles on a click, so setMeterByCount or a refresh has to set the
    // state.
    countButton.setRadioGroupId (1);
    meterModeButton.setRadioGroupId (1);
    countButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    meterModeButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    countButton.onClick = [this] { setMeterByCount (true); };
    meterModeButton.onClick = [this] { setMeterByCount (false); };
    for (auto* b : { &countButton, &meterModeButton })
    {
        b->setLookAndFeel (&smallLook);
        // Added hidden, unlike the beat unit row: this row, like the others added with
        // addChildComponent, depends on the settings and is shown only when they call for it.
        content.addChildComponent (*b);
    }

    for (auto* s : { &beatsASlider, &beatsBSlider })
    {
        s->setSliderStyle (juce::Slider::IncDecButtons);
        // The number boxes are on opposite sides, right of A's buttons and left of B's, so with A
        // to the left of the ratio sign the two numbers face each other across it.
        s->setTextBoxStyle (s == &beatsASlider ? juce::Slider::TextBoxRight : juce::Slider::TextBoxLeft, false, 40, 36);
        // Whole beats from 1 to 64; the upper end matches the 64 pads each beat grid is given in
        // buildSoundButtonsAndGrids, so raising one means raising the other.
        s->setRange (1.0, 64.0, 1.0);
        // With the wheel off, turning it over a slider scrolls the page and does not change the
        // beat count by accident.
        s->setScrollWheelEnabled (false);
        s->setLookAndFeel (&bigLook);
        content.addChildComponent (*s);
    }
    beatsASlider.setName ("beatsASlider");
    beatsBSlider.setName ("beatsBSlider");
    // This runs for changes made by code too, unless they are set with dontSendNotification, so a
    // refresh from the settings has to use that to avoid writing back what it has just read.
    beatsASlider.onValueChange = [this] { beatsAChanged(); };
    beatsBSlider.onValueChange = [this] { beatsBChanged(); };

    ratioLabel.setText (":", juce::dontSendNotification);
    ratioLabel.setFont (juce::Font (20.0f, juce::Font::plain));
    ratioLabel.setJustificationType (juce::Justification::centred);
    content.addChildComponent (ratioLabel);

    for (auto* b : { &meterAButton, &meterBButton })
    {
        setUpColouredButton (*b, {}, 0xffeeeeee);
        b->setLookAndFeel (&bigLook);
        content.addChildComponent (*b);
    }
    // Both meter buttons share one call-out. A press that arrives while it is visible closes it,
    // whichever meter it was opened for; otherwise the press opens the chooser for its own meter.
    meterAButton.onClick = [this] { if (meterCallOut != nullptr && meterCallOut->isVisible()) meterCallOut->dismiss(); else showMeterChooser (false); };
    meterBButton.onClick = [this] { if (meterCallOut != nullptr && meterCallOut->isVisible()) meterCallOut->dismiss(); else showMeterChooser (true); };
}

void MetroPolyrhythmConfigView::buildBalanceControls()
{
    // Balance buttons: A, B and A+B of each section, with their own text colours.
    const juce::uint32 onColour = 0xff1a3366;
    // Each pair holds the text colour while off, then while on. A and B keep their colour in both
    // states; only A+B changes, taking the colour of its section's B button when on, for example
    // 0xff33bc7d for the subdivision.
    const juce::uint32 meterColours[3][2] { { 0xffffb546, 0xffffb546 }, { 0xffa2ccff, 0xffa2ccff }, { 0xff65aacc, 0xffa2ccff } };
    const juce::uint32 subdivColours[3][2] { { 0xffd694ff, 0xffd694ff }, { 0xff33bc7d, 0xff33bc7d }, { 0xff65aacc, 0xff33bc7d } };
    const char* texts[3] { "A", "B", "A+B" };
    for (int i = 0; i < 3; ++i)
        for (bool subdivision : { false, true })
        {
            auto& b = subdivision ? subdivMix[i] : meterMix[i];
            const auto* colours = subdivision ? subdivColours[i] : meterColours[i];
            b.setButtonText (texts[i]);
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
            b.setColour (juce::TextButton::textColourOffId, juce::Colour (colours[0]));
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (colours[1]));
            // The loop index doubles as the mode number: 0 is A and 1 is B, while 2, A+B, has its
            // own handler. Both loop variables are captured by value, since they are gone by the
            // time of a click.
            b.onClick = [this, subdivision, i] { if (i == 2) bothPressed (subdivision); else mixModePressed (subdivision, i); };
            content.addChildComponent (b);
        }

    for (auto* s : { &meterMixSlider, &subdivMixSlider })
    {
        const bool subdivision = s == &subdivMixSlider;
        s->setSliderStyle (juce::Slider::LinearHorizontal);
        s->setTextBoxStyle (juce::Slider::NoTextBox, false, 66, 22);
        // The interval 0.0 makes the slider continuous; a double click returns it to 0.5, the
        // middle of the range.
        s->setRange (0.0, 1.0, 0.0);
        s->setScrollWheelEnabled (false);
        s->setDoubleClickReturnValue (true, 0.5);
        s->setColour (juce::Slider::trackColourId, juce::Colour (subdivision ? 0xff33bc7d : 0xff62a2ff));
        // The background repeats the text colour of the section's A button, and the track is the
        // blue or green of the B side, so the track's colour gains length as the thumb moves
        // right.
        s->setColour (juce::Slider::backgroundColourId, juce::Colour (subdivision ? 0xffd694ff : 0xffffb546));
        s->setColour (juce::Slider::thumbColourId, juce::Colour (0xffdddddd));
        s->onValueChange = [this, subdivision] { mixSliderMoved (subdivision); };
        content.addChildComponent (*s);
    }
    meterMixSlider.setName ("meterMixSlider");
    subdivMixSlider.setName ("subdivMixSlider");
}

void MetroPolyrhythmConfigView::buildSoundButtonsAndGrids()
{
    for (auto* b : { &meterSoundA, &meterSoundB, &subdivSoundA, &subdivSoundB })
    {
        setUpColouredButton (*b, {}, 0xff65aacc);
        b->setLookAndFeel (&smallLook);
        // The sound buttons act on the press itself; the balance buttons keep the default and act
        // on release.
        b->setTriggeredOnMouseDown (true);
        content.addChildComponent (*b);
    }
    // The first flag picks the voice, the second the section. Both A buttons stand for the same
    // main voice and both B buttons for the same polyrhythm voice; in showSoundOptions the section
    // only decides which button the call-out points at.
    meterSoundA.onClick = [this] { soundPressed (false, false); };
    meterSoundB.onClick = [this] { soundPressed (true, false); };
    subdivSoundA.onClick = [this] { soundPressed (false, true); };
    subdivSoundB.onClick = [this] { soundPressed (true, true); };

    setUpPageLabel (gridCaptionA, TRANS ("Beats") + " A");
    setUpPageLabel (gridCaptionB, TRANS ("Beats") + " B");
    for (auto* g : { &beatGridA, &beatGridB })
    {
        // Both grids report to this page, and each callback is passed the grid it came from, which
        // is how A and B are told apart.
        g->setDelegate (this);
        g->setNumberOfSegments (0);
        g->setNumberOfPads (64);
        g->updateGrid (false);
        g->updateGrid (true);
        g->setTriggersOnMouseDown (false);
    }
    beatGridA.setName ("beatGridA");
    beatGridB.setName ("beatGridB");
    // A braced list needs a single element type, so the labels and the grids are both cast to
    // Component.
    for (juce::Component* c : { (juce::Component*) &gridCaptionA, (juce::Component*) &beatGridA,
                                (juce::Component*) &gridCaptionB, (juce::Component*) &beatGridB })
        content.addChildComponent (c);
}

void MetroPolyrhythmConfigView::buildSubdivisionSection()
{
    // Separator, switch and caption are visible from the start, as in the meter section, so the
    // section can be switched on while its other rows are hidden.
    content.addAndMakeVisible (subdivSeparator);
    subdivPolySwitch.setClickingTogglesState (true);
    subdivPolySwitch.onClick = [this] { setSubdivPolyEnabled (subdivPolySwitch.getToggleState()); };
    content.addAndMakeVisible (subdivPolySwitch);
    setUpPageLabel (subdivSectionLabel, TRANS ("Subdivision Polyrhythm"));
    content.addAndMakeVisible (subdivSectionLabel);

    for (auto* b : { &subdivAButton, &subdivBButton })
    {
        b->setForegroundImageRatio (0.9f);
        b->setTitle (TRANS ("Subdivision"));
        content.addChildComponent (*b);
    }
    // The list fitted out below gets no parent here; showSubdivisionList places it in a call-out
    // when one of these two buttons is first pressed.
    subdivAButton.onClick = [this] { showSubdivisionList (false); };
    subdivBButton.onClick = [this] { showSubdivisionList (true); };

    // The list of the subdivision pop-up and the colours its rows take from the page.
    subdivList.setModel (&subdivModel);
    subdivList.setRowHeight (40);
    subdivList.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    subdivList.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    subdivList.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));
    subdivList.setOutlineThickness (1);
    setColour (SubdivListModel::selectedRowColourId, juce::Colour (0x800066cc));
    setColour (SubdivListModel::rowColourId, juce::Colour (0xff0b2e2e));
    setColour (SubdivListModel::separatorColourId, juce::Colour (0x4c4c4c4c));
    setColour (SubdivListModel::autoHideOffColourId, juce::Colour (0xe6ffffff));
    setColour (SubdivListModel::autoHideOnColourId, juce::Colour (0xe61a99cc));
}

void MetroPolyrhythmConfigView::buildTouchOverlay()
{
    // A drag that starts on a switch toggles it instead of scrolling the page.
    meterPolySwitch.setViewportIgnoreDragFlag (true);
    subdivPolySwitch.setViewportIgnoreDragFlag (true);

    // Added last, so it lies above everything else on the page.
    addAndMakeVisible (touchOverlay);
    // Lying on top, the overlay would otherwise swallow every press meant for the controls below
    // it.
    touchOverlay.setInterceptsMouseClicks (false, false);
    // As the overlay takes no clicks itself, it learns of presses as a mouse listener; the true
    // extends this to all nested children, including those inside the viewport.
    addMouseListener (&touchOverlay, true);
}
