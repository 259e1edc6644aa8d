/*
 * Lets the user pick an instrument mode and, for that mode, an in-tune range and a damping. The
 * choices live in config(), not in the buttons: buttonClicked writes a setting, passes the mode's
 * values on through applyToTuner and sends a change message, while updateState reads the settings
 * back into the buttons and texts. Each mode has its own range and damping, so a change of mode
 * also changes what the other two rows show. Nested flex boxes, filled once in the constructor,
 * place everything when the view is resized.
 */
#include "widgets/ModeRangeView.h"

#include "widgets/PanelClosing.h"
#include "widgets/TunerSettingsHooks.h"

#include <cmath>

namespace
{
    // Turns the buttons into one segmented control in which a single segment is on. JUCE applies a
    // radio group to sibling components with the same id, and all the rows share this view as
    // parent, so each row needs its own group number.
    void styleRow (std::initializer_list<juce::TextButton*> row, int group, juce::Colour colour)
    {
        const int n = (int) row.size();
        int i = 0;

        for (auto* b : row)
        {
            b->setRadioGroupId (group);
            b->setClickingTogglesState (true);
            // Joins neighbouring segments: in a row of three, the first is connected on its right,
            // the middle one on both sides and the last on its left.
            b->setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0)
                                  | (i < n - 1 ? juce::Button::ConnectedOnRight : 0));
            b->setColour (juce::TextButton::buttonOnColourId, colour);
            b->setColour (juce::TextButton::textColourOffId, colour);
            b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
            ++i;
        }
    }

    // The sizes are minimums; an item with grow 0 takes no share of the spare space along its
    // box's direction.
    juce::FlexItem item (juce::Component& c, float w, float h, float margin, float grow = 0.0f)
    {
        return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withMargin (margin).withFlex (grow);
    }

    // Nests a box in a box. The item refers to the given box instead of copying it, so that box
    // may be filled later but must stay alive for the layout.
    juce::FlexItem item (juce::FlexBox& b, float w, float h, float margin, float grow = 0.0f)
    {
        return juce::FlexItem (b).withMinWidth (w).withMinHeight (h).withMargin (margin).withFlex (grow);
    }

    // An item with no component or box, which only takes up room.
    juce::FlexItem spacer (float w, float h, float margin = 0.0f)
    {
        return juce::FlexItem().withMinWidth (w).withMinHeight (h).withMargin (margin);
    }
}

// The position of a button in modeButtons, rangeButtons and dampingButtons is the value stored in
// the settings. The range array therefore differs from the order on screen: Medium is 0, Fine 1,
// Ultra-Fine 2 and Wide 3. Reordering an array would change the meaning of settings already
// stored.
ModeRangeView::ModeRangeView (ViewContext c)
    : context (c),
      doneButton (juce::translate ("Done")),
      wind (juce::translate ("Wind")), strings (juce::translate ("Strings")), voice (juce::translate ("Voice")),
      wide (juce::translate ("Wide")), medium (juce::translate ("Medium")), fine (juce::translate ("Fine")),
      ultraFine (juce::translate ("Ultra-Fine")),
      slow (juce::translate ("Slow")), normal (juce::translate ("Normal")), fast (juce::translate ("Fast")),
      modeButtons { &wind, &strings, &voice },
      rangeButtons { &medium, &fine, &ultraFine, &wide },
      dampingButtons { &slow, &normal, &fast }
{
    title.setText (juce::translate ("Mode and Range"), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    modeHeading.setText (juce::translate ("MODE"), juce::dontSendNotification);
    rangeHeading.setText (juce::translate ("IN-TUNE RANGE"), juce::dontSendNotification);
    dampingHeading.setText (juce::translate ("DAMPING"), juce::dontSendNotification);

    for (auto* l : { &modeHeading, &modeText, &rangeHeading, &rangeText, &dampingHeading, &dampingText })
    {
        l->setFont (juce::Font (13.0f));
        l->setColour (juce::Label::textColourId, juce::Colour (0xc8969696));
    }

    for (auto* l : { &modeHeading, &rangeHeading, &dampingHeading })
        l->setJustificationType (juce::Justification::centredLeft);

    for (auto* l : { &modeText, &rangeText, &dampingText })
        l->setJustificationType (juce::Justification::topLeft);

    for (auto* c : std::initializer_list<juce::Component*> { &title, &modeHeading, &modeText, &rangeHeading, &rangeText,
                                                              &dampingHeading, &dampingText, &doneButton })
        addAndMakeVisible (c);

    doneButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    doneButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff66ccff));
    doneButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff66ccff));
    doneButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff020202));
    doneButton.setColour (QuorTextButton::outlineColourId, juce::Colour (0x00000000));
    doneButton.setLookAndFeel (&doneLookAndFeel);
    doneButton.addListener (this);

    // On screen the range row reads Wide, Medium, Fine, Ultra-Fine.
    styleRow ({ &wind, &strings, &voice }, 1, juce::Colour (0xff65aacc));
    styleRow ({ &wide, &medium, &fine, &ultraFine }, 2, juce::Colour (0xff74bf7f));
    styleRow ({ &slow, &normal, &fast }, 3, juce::Colour (0xffaca7ea));

    for (auto* b : { &wind, &strings, &voice, &wide, &medium, &fine, &ultraFine, &slow, &normal, &fast })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }

    mainColumn.flexDirection = juce::FlexBox::Direction::column;
    // The header and button rows are still empty here and get their items below.
    mainColumn.items.add (item (headerRow, 100, 24, 2));
    mainColumn.items.add (item (modeHeading, 40, 16, 2));
    mainColumn.items.add (item (modeRow, 40, 36, 3));
    mainColumn.items.add (item (modeText, 40, 20, 2));
    mainColumn.items.add (spacer (40, 10));
    mainColumn.items.add (item (rangeHeading, 40, 16, 2));
    mainColumn.items.add (item (rangeRow, 40, 36, 3));
    mainColumn.items.add (item (rangeText, 40, 30, 2));
    mainColumn.items.add (spacer (40, 10));
    mainColumn.items.add (item (dampingHeading, 40, 16, 2));
    mainColumn.items.add (item (dampingRow, 40, 36, 3));
    mainColumn.items.add (item (dampingText, 40, 30, 2));

    headerRow.flexDirection = juce::FlexBox::Direction::row;
    headerRow.items.add (spacer (40, 20, 1));
    // Only the title grows, so it takes the width left between the spacer and the Done button.
    headerRow.items.add (item (title, 60, 20, 1, 1));
    headerRow.items.add (item (doneButton, 60, 20, 1));

    for (auto* b : { &wind, &strings, &voice })
        modeRow.items.add (item (*b, 40, 36, 0, 1));

    rangeRow.items.add (item (wide, 40, 36, 0, 1));
    // The spare width is shared out by the last argument, so Medium and Ultra-Fine become wider
    // than Wide and Fine.
    rangeRow.items.add (item (medium, 40, 36, 0, 1.5f));
    rangeRow.items.add (item (fine, 40, 36, 0, 1));
    rangeRow.items.add (item (ultraFine, 40, 36, 0, 1.6f));

    dampingRow.items.add (item (slow, 40, 36, 0, 1));
    dampingRow.items.add (item (normal, 40, 36, 0, 1.5f));
    dampingRow.items.add (item (fast, 40, 36, 0, 1));

    // Shows the stored settings without notifying listeners, so opening the view does not apply or
    // broadcast anything.
    updateState();
}

ModeRangeView::~ModeRangeView()
{
    // JUCE requires that no component still uses a look and feel when that object is destroyed.
    doneButton.setLookAndFeel (nullptr);
}

juce::CallOutBox& ModeRangeView::launchInCallOut (ViewContext context, juce::Component& button, int pageHeight)
{
    auto panel = std::make_unique<ModeRangeView> (context);
    panel->setSize (280, 340);

    auto viewport = std::make_unique<juce::Viewport>();
    viewport->setScrollBarsShown (true, false);
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // Ownership passes to the viewport, which deletes the panel along with itself.
    viewport->setViewedComponent (panel.release(), true);
    // The panel keeps its height of 340 and scrolls in a lower viewport: a page height of 300
    // gives a viewport of 274, while 366 or more shows the whole panel. The extra width leaves
    // room for the vertical scroll bar.
    viewport->setSize (282 + viewport->getScrollBarThickness(), juce::jmin (340, pageHeight - 26));

    auto* parent = button.getParentComponent();
    // The button's bounds are relative to its parent, so that same parent has to be passed with
    // them. The box deletes itself once dismissed, so the returned reference is good only until
    // then.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (viewport), button.getBounds(), parent);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    return box;
}

//==============================================================================
int& ModeRangeView::rangeSettingOf (int mode)
{
    // Returns a reference into the settings, so assigning to the result stores the value. Modes
    // other than 0 and 2 use the string setting.
    auto& c = config();
    return mode == 0 ? c.skill_mode : mode == 2 ? c.skill_mode_voice : c.skill_mode_string;
}

int& ModeRangeView::dampingSettingOf (int mode)
{
    // Works like rangeSettingOf: the result can be assigned to, and modes other than 0 and 2 share
    // the string setting.
    auto& c = config();
    return mode == 0 ? c.wind_damp_mode : mode == 2 ? c.voice_damp_mode : c.string_damp_mode;
}

void ModeRangeView::updateState()
{
    const int m = config().damp_mode;

    // These static tables hold the untranslated texts; juce::translate runs at each update, so the
    // language in use at that time applies.
    static const char* const modeTexts[] { NEEDS_TRANS ("Best for brass and woodwind instruments."),
                                           NEEDS_TRANS ("Best for fretted and non-fretted stringed instruments."),
                                           NEEDS_TRANS ("Best for vocal use.") };

    // A stored mode outside 0..2 changes nothing at all.
    if (! juce::isPositiveAndBelow (m, 3))
        return;

    modeText.setText (juce::translate (modeTexts[m]), juce::dontSendNotification);
    // Switching this one on is enough, as its radio group switches the others off.
    modeButtons[m]->setToggleState (true, juce::dontSendNotification);

    const int r = rangeSettingOf (m);

    // Range and damping are checked separately: a stored range outside 0..3 leaves the range row
    // and its text as they were, and the damping row is still updated.
    if (juce::isPositiveAndBelow (r, 4))
    {
        for (int i = 0; i < 4; ++i)
            rangeButtons[i]->setToggleState (i == r, juce::dontSendNotification);

        // Both tables follow the stored range value, as rangeButtons does, so the text for Wide
        // comes last.
        static const char* const windTexts[] {
            NEEDS_TRANS ("cents - For intermediate students or for players refining extreme register skills."),
            NEEDS_TRANS ("cents - For advanced control of tone and vibrato."),
            NEEDS_TRANS ("cents - For professional control of tone and vibrato."),
            NEEDS_TRANS ("cents - For beginning level students or for players developing extreme register skills.") };
        static const char* const voiceTexts[] {
            NEEDS_TRANS ("Moderate level tuning parameters and more control of tone."),
            NEEDS_TRANS ("Advanced level tuning parameters, narrow or no vibrato, and strong control of tone."),
            NEEDS_TRANS ("Professional level tuning parameters, narrow or no vibrato, masterful control of tone."),
            NEEDS_TRANS ("To identify the correct note is being sung without regard to fine-tuning and/or tone quality.") };

        // The numbers round halves away from zero.
        juce::String text;

        // Wind shows a number and a description, strings a number only, and voice a description
        // only. A wind value of 2.5 gives "±3 cents - ..." and the same string value "± 3 cents".
        // The number stays outside the translated part, so one translation serves for any value.
        if (m == 0)
            text = juce::String (juce::CharPointer_UTF8 ("\xc2\xb1"))
                 + juce::String::formatted ("%d ", (int) std::round (config().windInTuneView[(size_t) r]))
                 + juce::translate (windTexts[r]);
        else if (m == 1)
            text = juce::String (juce::CharPointer_UTF8 ("\xc2\xb1"))
                 + juce::String::formatted (" %d ", (int) std::round (config().stringInTuneLimits[(size_t) r]))
                 + juce::translate ("cents");
        else
            text = juce::translate (voiceTexts[r]);

        rangeText.setText (text, juce::dontSendNotification);
    }

    const int d = dampingSettingOf (m);

    if (juce::isPositiveAndBelow (d, 3))
    {
        for (int i = 0; i < 3; ++i)
            dampingButtons[i]->setToggleState (i == d, juce::dontSendNotification);

        static const char* const dampingTexts[3][3] {
            { NEEDS_TRANS ("Averages pitch over a longer time span."),
              NEEDS_TRANS ("The default setting and can be used for most purposes."),
              NEEDS_TRANS ("Responds to pitch more quickly and can be used when playing short notes.") },
            { NEEDS_TRANS ("Averages pitch over a longer time span and can be used for bowed string instruments."),
              NEEDS_TRANS ("The default setting and can be used for guitar, bass and other plucked stringed instruments."),
              NEEDS_TRANS ("Responds to pitch more quickly and can be used when playing short notes.") },
            { NEEDS_TRANS ("Recommended when using faster and/or wider vibrato."),
              NEEDS_TRANS ("This setting smooths response for most vocal purposes."),
              NEEDS_TRANS ("Responds to pitch more quickly can be used for short notes and/or a pure, steady tone with little to no vibrato.") } };

        // The mode comes first and the damping second; both have been checked against the table's
        // size of three by now.
        dampingText.setText (juce::translate (dampingTexts[m][d]), juce::dontSendNotification);
    }
}

void ModeRangeView::applyToTuner (int mode)
{
    // Reads the range and damping from the settings, so callers must store a new choice before
    // calling this. An empty hook is skipped, and the choice then stays in the settings alone. The
    // hook takes damping before range.
    if (auto& apply = TunerSettingsHooks::applyInstrumentMode())
        apply (mode, dampingSettingOf (mode), rangeSettingOf (mode));
}

void ModeRangeView::buttonClicked (juce::Button* b)
{
    // Must come before the toggle check below: Done is not set to toggle, so that check would drop
    // its click.
    if (b == &doneButton)
    {
        closePanel();
        return;
    }

    // Switching a segment on also reports the one its radio group switched off: only the
    // button now on is a choice.
    if (! b->getToggleState())
        return;

    auto& c = config();
    auto& pitchSettings = context.shared().pitchSettingsBroadcaster;

    for (int mode = 0; mode < 3; ++mode)
    {
        if (b == modeButtons[mode])
        {
            // Has to be worked out before the assignment below overwrites the old mode. A click on
            // the mode already in use still applies it and sends the message, but needs no
            // refresh.
            const bool changed = c.damp_mode != mode;
            c.damp_mode = mode;
            applyToTuner (mode);
            pitchSettings.sendChangeMessage();

            // The new mode brings its own range and damping, so all three rows and their texts are
            // refreshed.
            if (changed)
                updateState();

            return;
        }
    }

    for (int range = 0; range < 4; ++range)
    {
        if (b == rangeButtons[range])
        {
            // Stores the button's array position for the current mode only: clicking Wide in voice
            // mode sets the voice range to 3 and leaves wind and strings alone.
            rangeSettingOf (c.damp_mode) = range;
            applyToTuner (c.damp_mode);
            updateState();
            pitchSettings.sendChangeMessage();
            return;
        }
    }

    for (int damping = 0; damping < 3; ++damping)
    {
        if (b == dampingButtons[damping])
        {
            // As with the range, only the current mode's damping changes, and it is stored before
            // applyToTuner reads it.
            dampingSettingOf (c.damp_mode) = damping;
            applyToTuner (c.damp_mode);
            updateState();
            pitchSettings.sendChangeMessage();
            return;
        }
    }
}

void ModeRangeView::closePanel()
{
    closeEnclosingPanel (*this);
}

void ModeRangeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1a1a));
}

void ModeRangeView::resized()
{
    // Lays out the nested rows too. The column's minimum heights and margins add up to 326, so
    // they fit the 340 pixels that launchInCallOut gives the panel.
    mainColumn.performLayout (juce::Rectangle<int> (0, 0, getWidth(), getHeight()));
}
