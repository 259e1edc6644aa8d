/*
 * Builds the content view's parts, wires their events and supplies the section title and the
 * clock. The constructor only creates and styles the parts; updateLayout() later decides where
 * they go and which of them show. Events return through listeners on the four buttons, a change
 * listener on the statistics store, and callbacks of the grid and the text box. The destructor
 * ends the timers, the pending update and the store's listener before the members go.
 */
#include "pages/stats/SessionScrollableView.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
void styleHeaderButton (QuorTextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1a1a1a));
}

// The shared radio group makes the two buttons exclusive: pressing one releases the other, and
// pressing the lit one leaves it lit. The group works only among siblings, so both buttons need
// the same parent.
void styleViewButton (QuorDrawableButton& button, const char* picture)
{
    button.setClickingTogglesState (true);
    button.setRadioGroupId (1337);
    if (auto image = EmbeddedPictures::getDrawable (picture))
        button.setImages (image.get());
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0xff333333));
    button.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0xff0000ff));
}
} // namespace

// Only the pointer to the event id is kept, so the id must outlive the view; a null pointer counts
// as no event. The shown and the queried range start out equal.
SessionScrollableView::SessionScrollableView (ViewContext viewContext, SessionTimeRange range, const std::int64_t* id,
                                              bool deferFirstLoad, Clock clockToUse)
    : context (viewContext),
      clock (std::move (clockToUse)),
      shownRange (range),
      queryRange (range),
      eventId (id),
      gridViewButton ("gridViewButton", QuorDrawableButton::ImageOnButtonBackground),
      listViewButton ("listViewButton", QuorDrawableButton::ImageOnButtonBackground)
{
    // Added first, so that the panels lie behind all later children.
    for (auto* panel : { &livePanel, &sectionPanel })
        addAndMakeVisible (*panel);

    titleLabel.setFont (juce::Font (18.0f));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    practiceTimeLabel.setFont (juce::Font (16.0f));
    practiceTimeLabel.setJustificationType (juce::Justification::centredRight);
    practiceTimeLabel.setText (" ", juce::dontSendNotification);
    addAndMakeVisible (practiceTimeLabel);

    styleHeaderButton (useSessionStartButton, juce::translate ("Use Session Start Time"));
    styleHeaderButton (setStartToNowButton, juce::translate ("Set Start Time To Now"));
    for (auto* button : { &useSessionStartButton, &setStartToNowButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    addAndMakeVisible (performanceBar);

    addAndMakeVisible (liveStatsBar);
    liveSecondsLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (liveSecondsLabel);

    // The read-out changes the idle look only on a transition, so it needs a definite state to
    // start from.
    livePitchBar.setIdle (false);
    addAndMakeVisible (livePitchBar);
    liveCentsLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (liveCentsLabel);

    styleViewButton (gridViewButton, "grid_icon1_png");
    styleViewButton (listViewButton, "list_icon1_png");
    gridViewButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    // The text box and the page both hand the keyboard focus to this button.
    gridViewButton.setWantsKeyboardFocus (true);
    listViewButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    for (auto* button : { &gridViewButton, &listViewButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    sectionTitle.setJustificationType (juce::Justification::bottomLeft);
    sectionTitle.setText (sectionTitleText(), juce::dontSendNotification);
    addAndMakeVisible (sectionTitle);

    // The pads sit dark on the section's panel.
    auto& toneGrid = gridView.getToneGrid();
    toneGrid.padOffColour = toneGrid.accentColour = juce::Colour (0xff0d0d0d);
    toneGrid.updatePads();

    // The lambda looks up onContentChanged when it is called, because the page sets that callback
    // only after this constructor has returned.
    gridView.onContentChanged = [this]
    {
        if (onContentChanged)
            onContentChanged();
    };
    addAndMakeVisible (gridView);
    addAndMakeVisible (listView);

    textBox.setWantsKeyboardFocus (false);
    textBox.onDone = [this]
    {
        if (gridViewButton.isShowing())
            gridViewButton.grabKeyboardFocus();
    };
    addAndMakeVisible (textBox);

    // Besides the pitch bar, this sets the toggle states of the grid and list buttons and passes
    // the instrument mode and range on to the live tuner.
    configureTunerBar();
    updateHeaderText();

    if (auto* store = context.statsManager())
    {
        // Remembered so that the destructor removes the listener from the same store it was added
        // to; the store must therefore outlive the view.
        observedStore = store;
        store->getOpenedBroadcaster().addChangeListener (this);
    }

    // Comes last, when the parts and their callbacks are in place for whatever the load shows.
    if (! deferFirstLoad)
        reloadData (true);
}

SessionScrollableView::~SessionScrollableView()
{
    // Stops the callbacks into this object first. A load still running is not waited for, as it
    // holds no pointer to the view.
    stopTimer (liveReadoutTimer);
    stopTimer (pollTimer);
    cancelPendingUpdate();

    if (observedStore != nullptr)
        observedStore->getOpenedBroadcaster().removeChangeListener (this);
}

juce::String SessionScrollableView::sectionTitleText() const
{
    const auto& config = context.config();
    juce::String shift;

    // The Indian systems name the shift as a shruti, the others as a transposition.
    if (config.notation_type == 15 || config.notation_type == 16)
    {
        shift = juce::translate ("Shruti") + ": " + QuorAudio::getKeyDegreeLabel (config.getNotationShift (false));
    }
    else
    {
        int t = config.transpose_note;
        // Picks the nearer direction, so shifts of 0 to 11 become -5 to 6. A shift of 10 turns
        // into -2 and names note 58, while 6 stays and names note 66.
        if (t > 6)
            t -= 12;
        shift = juce::translate ("Transpose") + ": " + QuorAudio::getEnglishNoteName (60 + t, 0);
    }

    return juce::translate ("TUNING BY NOTE") + "  (" + shift + ")";
}

double SessionScrollableView::now() const
{
    // The cast comes before the division, which keeps the fraction: 1,500 ms gives 1.5 s, not 1.
    return clock ? clock() : (double) juce::Time::currentTimeMillis() / 1000.0;
}
