// The metronome page's choosers and option call-outs: meter, subdivision, visual flash,
// polyrhythms, the options, sound and count-in pages and the tap tempo options.

#include "pages/metronome/MetronomePage.h"

#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "widgets/EmbeddedPictures.h"

//==============================================================================
// Choosers and option call-outs

bool MetronomePage::passesMainControls (const juce::Component* c) const
{
    // Each of the five controls matches itself and anything nested in it, so a press on the text
    // box inside a control counts as a press on the control. The null test guards isParentOf, and
    // a null component falls through to false.
    for (const juce::Component* main : { (const juce::Component*) &startStopButton, (const juce::Component*) &decreaseButton,
                                          (const juce::Component*) &increaseButton, (const juce::Component*) &tapButton,
                                          (const juce::Component*) &tempoLabel })
        if (c == main || (c != nullptr && main->isParentOf (c)))
            return true;
    return false;
}

// Shared by the page's choosers and option views. The first call builds the box around its
// content, and later calls reuse that box and ignore the content argument, so a caller has to pass
// the same component for as long as the box lives. The loop hides the other seven boxes, and a new
// call-out has to be added to that list to take part. Callers size their content first, because
// the box is placed around it here.
void MetronomePage::toggleCallOut (std::unique_ptr<QuorCallOutBox>& box, juce::Component& content,
                                   juce::Component& anchor, QuorCallOutBox::EventFilter filter)
{
    // A visible box means the request came a second time, so it closes and nothing below runs.
    // Code that wants an open box to move to another anchor has to hide it before calling.
    if (box != nullptr && box->isVisible())
    {
        box->dismiss();
        return;
    }

    // Only one of the page's call-outs is open at a time.
    for (auto* other : { &meterCallOut, &subdivCallOut, &visualCallOut, &optionsCallOut, &tapOptionsCallOut, &polyCallOut,
                         &presetModeCallOut, &tempoAdjustCallOut })
        if (other != &box && *other != nullptr && (*other)->isVisible())
            (*other)->setVisible (false);

    auto* top = getTopLevelComponent();
    // The box is placed within the top-level component, so the anchor's bounds are converted from
    // its own coordinates to that component's.
    const auto area = top->getLocalArea (&anchor, anchor.getLocalBounds());

    if (box == nullptr)
    {
        box = std::make_unique<QuorCallOutBox> (content, area, top, filter);
        // The click that closes the box by landing outside it is swallowed, so it does not also
        // press whatever lies there.
        box->setDismissalMouseClicksAreAlwaysConsumed (true);
    }

    // Set on each opening, as a reused box would otherwise keep the filter of an earlier call.
    box->modalEventFilter = std::move (filter);
    // Repeated for a reused box, since the window may have been resized or the anchor moved since
    // it was last open.
    box->updatePosition (area, top->getLocalBounds());
    box->setVisible (true);
    box->toFront (true);
    // Takes keyboard focus and has no callback. The final false stops JUCE deleting the box when
    // the modal state ends, which matters because the unique_ptr owns it.
    box->enterModalState (true, nullptr, false);
}

void MetronomePage::showMeterChooser()
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    juce::Array<GenericItemChooserItem> items;
    // Row i of the chooser stands for meterCodesShown[i], and itemChosen relies on that to turn a
    // row into a code. The two lists are therefore filled in the same loop.
    meterCodesShown.clearQuick();
    for (int code : vocabulary->getAllMeterCodes())
    {
        meterCodesShown.add (code);
        items.add (GenericItemChooserItem (vocabulary->getMeterCodeName (code)));
    }

    if (meterChooser == nullptr)
    {
        meterChooser = std::make_unique<GenericItemChooser> (context, items, 1);
        meterChooser->setName ("meterChooser");
        meterChooser->addListener (this);
    }
    else
        meterChooser->setItems (items);

    meterChooser->setRowHeight (32);
    // Leaves 120 pixels of the window free but allows at least 120 for the list: a window 700 high
    // gives 580, one 200 high gives 120 rather than 80.
    meterChooser->setMaxHeight (juce::jmax (120, getTopLevelComponent()->getHeight() - 120));
    // Changes the width alone by handing back the current height, so the row height and the height
    // limit are set before it.
    meterChooser->setSize (200, meterChooser->getHeight());
    // indexOf gives -1 when the current meter is not among the codes listed.
    meterChooser->setCurrentIndex (meterCodesShown.indexOf (settings().metro_meter_code));

    toggleCallOut (meterCallOut, *meterChooser, meterButton, [this] (const juce::Component* c)
    {
        // With subdivButton let through, one press goes straight from this chooser to the
        // subdivision chooser, and toggleCallOut hides this one on the way.
        return passesMainControls (c) || c == &subdivButton || subdivButton.isParentOf (c);
    });
}

void MetronomePage::showSubdivisionChooser()
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    const auto& config = settings();
    juce::Array<GenericItemChooserItem> items;
    subdivCodesShown.clearQuick();
    // The choice of subdivisions depends on the current meter, so the list and its codes are
    // rebuilt on each opening rather than kept from the last one.
    for (int code : vocabulary->getSubdivisionCodes (config.metro_meter_code))
    {
        subdivCodesShown.add (code);
        items.add (GenericItemChooserItem (vocabulary->getSubdivisionName (code), vocabulary->createSubdivisionImage (code)));
    }

    if (subdivChooser == nullptr)
    {
        subdivChooser = std::make_unique<GenericItemChooser> (context, items, 2);
        subdivChooser->setName ("subdivList");
        subdivChooser->addListener (this);
    }
    else
        subdivChooser->setItems (items);

    subdivChooser->setRowHeight (40);
    subdivChooser->setMaxHeight (juce::jmax (120, getTopLevelComponent()->getHeight() - 120));
    // Follows the button's width between 160 and 250: a button 100 wide gives 160, one 200 wide
    // gives 200 and one 400 wide gives 250.
    subdivChooser->setSize (juce::jmin (250, juce::jmax (160, subdivButton.getWidth())), subdivChooser->getHeight());
    subdivChooser->setCurrentIndex (subdivCodesShown.indexOf (config.metro_subdiv_code));

    toggleCallOut (subdivCallOut, *subdivChooser, subdivButton, [this] (const juce::Component* c)
    {
        return passesMainControls (c) || c == &meterButton;
    });
}

void MetronomePage::showVisualFlashChooser()
{
    // These four rows are fixed, so they are made once. Their order is a contract with the switch
    // in itemChosen, which works on the bare row number.
    if (visualChooser == nullptr)
    {
        juce::Array<GenericItemChooserItem> items;
        items.add (GenericItemChooserItem (TRANS ("Visual Flash OFF"), EmbeddedPictures::get ("bulb_png")));
        items.add (GenericItemChooserItem (TRANS ("Visual Flash Beats"), EmbeddedPictures::get ("bulb_lit_png")));
        items.add (GenericItemChooserItem (TRANS ("Visual Flash Bars"), EmbeddedPictures::get ("bulb_lit_png")));
        items.add (GenericItemChooserItem (TRANS ("Show Current Beat"), {}, nullptr, true));
        visualChooser = std::make_unique<GenericItemChooser> (context, items, 2, true);
        visualChooser->setName ("visualFlashChooser");
        visualChooser->addListener (this);
    }

    visualChooser->setRowHeight (isMobileLayoutMode (context) ? 42 : 32);
    visualChooser->setSize (220, visualChooser->getHeight());
    updateVisualFlashRows();
    toggleCallOut (visualCallOut, *visualChooser, visualMetButton, {});
    updateFromState (false);
}

void MetronomePage::updateVisualFlashRows()
{
    const auto& config = settings();
    juce::SparseSet<int> rows;
    rows.addRange ({ ! config.metro_visual_beat ? 0 : (config.metro_visual_bar ? 2 : 1), 1 });
    // The current-beat row is independent of the flash choice. A juce::Range leaves out its end,
    // so 3 to 4 covers row 3 alone.
    if (config.metro_curr_beat)
        rows.addRange ({ 3, 4 });
    if (visualChooser != nullptr)
        visualChooser->setSelectedRows (rows, false);
}

void MetronomePage::itemChosen (GenericItemChooser* chooser, int index)
{
    // One listener serves several choosers, so the sender is told apart by comparing pointers, and
    // the row number has a different meaning for each.
    if (chooser == presetModeChooser.get())
    {
        presetOptionChosen (index);
        return;
    }

    if (chooser == visualChooser.get())
    {
        auto& config = settings();
        // Rows 0 to 2 write both flags together, so a choice here turns bar flashing on only along
        // with beat flashing. Row 3 flips its own flag and leaves those two alone. Another index
        // returns before anything is refreshed or closed.
        switch (index)
        {
            case 0:  config.metro_visual_beat = false; config.metro_visual_bar = false; break;
            case 1:  config.metro_visual_beat = true;  config.metro_visual_bar = false; break;
            case 2:  config.metro_visual_beat = true;  config.metro_visual_bar = true;  break;
            case 3:  config.metro_curr_beat = ! config.metro_curr_beat; break;
            default: return;
        }
        updateVisualFlashRows();
        visualMetButton.setColour (juce::DrawableButton::backgroundOnColourId, config.metro_visual_bar ? flashBarsColour : flashBeatsColour);
        // The state is set without a notification, so the button's listeners do not take this for
        // a click.
        visualMetButton.setToggleState (config.metro_visual_beat, juce::dontSendNotification);
        visualMetButton.repaint();
        tempoFlasher.updateFromSettings();
        if (visualCallOut != nullptr)
            visualCallOut->dismiss();
        return;
    }

    // The range check comes before the code lookup and turns away -1 as well as rows beyond the
    // codes last listed.
    if (chooser == meterChooser.get() && juce::isPositiveAndBelow (index, meterCodesShown.size()))
    {
        chooseMeter (meterCodesShown[index]);
        // Closing after a meter choice is up to the user's setting. With auto_hide_meter off the
        // list stays open for another try, whereas a subdivision choice closes its call-out
        // regardless.
        if (settings().auto_hide_meter && meterCallOut != nullptr)
            meterCallOut->dismiss();
    }
    else if (chooser == subdivChooser.get() && juce::isPositiveAndBelow (index, subdivCodesShown.size()))
    {
        chooseSubdivision (subdivCodesShown[index]);
        if (subdivCallOut != nullptr)
            subdivCallOut->dismiss();
    }
}

void MetronomePage::showPolyrhythmSettings()
{
    // toggleCallOut makes the same test, but doing it here first spares a closing press from
    // refreshing and resizing the view.
    if (polyCallOut != nullptr && polyCallOut->isVisible())
    {
        polyCallOut->dismiss();
        return;
    }

    if (polyView == nullptr)
    {
        polyView = std::make_unique<MetroPolyrhythmConfigView> (context);
        polyView->onContentChanged = [this] { updatePolyrhythmBounds(); };
        // The view exists before its call-out does, hence the null test.
        polyView->onDone = [this] { if (polyCallOut != nullptr) polyCallOut->dismiss(); };
        polyView->onSettingsApplied = [this] { updateFromState (true); };
        polyView->setSize (300, 300);
    }

    polyView->updateFromSettings();
    // The box is not visible yet, so this only sizes the view; toggleCallOut then places the box
    // around it.
    updatePolyrhythmBounds();
    toggleCallOut (polyCallOut, *polyView, polyButton, [this] (const juce::Component* c)
    {
        // A second press on the button reaches it and closes the call-out.
        return passesMainControls (c) || c == &polyButton || polyButton.isParentOf (c);
    });
    // The box is certain to exist here, since toggleCallOut has just opened it. The callback holds
    // a SafePointer, which turns null if the view is destroyed before the box is hidden.
    polyCallOut->onHidden = [safe = juce::Component::SafePointer<MetroPolyrhythmConfigView> (polyView.get())]
    {
        if (safe != nullptr)
            safe->clearBeatHighlights();
    };
}

void MetronomePage::updatePolyrhythmBounds()
{
    if (polyView == nullptr)
        return;

    const auto safe = getSafeDisplayArea (*getTopLevelComponent());
    const int w = safe.getWidth(), h = safe.getHeight();
    // The height follows the content up to 0.8 of the display, with a floor of 400 or the display
    // less 40. On a display 800 high, a preferred 700 gives 640 and a preferred 300 gives 400. On
    // one 420 high the floor of 380 wins over the 336 cap.
    polyView->setSize (juce::jmin (360, (int) (0.8 * w)),
                       juce::jmax (juce::jmin (h - 40, 400), juce::jmin ((int) (0.8 * h), polyView->getPreferredHeight())));

    if (polyCallOut != nullptr && polyCallOut->isVisible())
    {
        auto* top = getTopLevelComponent();
        // The view may change size while its box is open, so the box is placed again from the
        // button's present position.
        polyCallOut->updatePosition (top->getLocalArea (&polyButton, polyButton.getLocalBounds()), top->getLocalBounds());
    }
}

void MetronomePage::showMetronomeOptions()
{
    // One view and one box serve the main, sound and count-in pages. A request for the page
    // already open closes the box, while a request for a different page switches the view and
    // reopens the box at the other button.
    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::mainPage);
    else if (optionsCallOut != nullptr && optionsCallOut->isVisible() && optionsView->getFirstPageKind() == MetronomeOptionsView::mainPage)
    {
        optionsCallOut->dismiss();
        return;
    }

    optionsView->showFirstPage (MetronomeOptionsView::mainPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    // Sized after the page is chosen, so the preferred height is asked of the view in its new
    // state. The width is 0.8 of the display up to 280: 300 gives 240 and 400 gives 280.
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    // The shared box may be open on another page. Left visible, toggleCallOut would read this as a
    // second press and close it instead of moving it to configMetButton.
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    toggleCallOut (optionsCallOut, *optionsView, configMetButton, {});
}

void MetronomePage::showSoundOptions()
{
    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::soundPage);
    else if (optionsCallOut != nullptr && optionsCallOut->isVisible() && optionsView->getFirstPageKind() == MetronomeOptionsView::soundPage)
    {
        optionsCallOut->dismiss();
        return;
    }

    optionsView->showFirstPage (MetronomeOptionsView::soundPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    // Hidden first for the same reason as in showMetronomeOptions, so that the box can move to
    // soundButton.
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    toggleCallOut (optionsCallOut, *optionsView, soundButton, {});
}

void MetronomePage::showCountInOptions()
{
    // Whoever gets here has found the options, so the hint about holding the button goes away over
    // 300 ms.
    juce::Desktop::getInstance().getAnimator().fadeOut (&countInHintLabel, 300);

    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::countInPage);

    // There is no closing branch for this page: a call while it is open hides the box and opens it
    // again.
    optionsView->showFirstPage (MetronomeOptionsView::countInPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    // The main controls stay usable under this page, unlike the other two pages of the view, which
    // pass an empty filter.
    toggleCallOut (optionsCallOut, *optionsView, countInButton, [this] (const juce::Component* c) { return passesMainControls (c); });
}

void MetronomePage::showTapTempoOptions (bool show)
{
    // Passing true toggles: it opens a closed call-out and falls to the branch below when one is
    // open. Passing false only closes, and does nothing if the box was never made.
    if (show && (tapOptionsCallOut == nullptr || ! tapOptionsCallOut->isVisible()))
    {
        auto* top = getTopLevelComponent();
        if (tapOptions == nullptr)
            tapOptions = std::make_unique<TapTempoOptionsViewNav> (context);
        tapOptions->setSize (juce::jmin (250, top->getWidth() - 10),
                             juce::jmin (top->getHeight() - 24, tapOptions->getPreferredHeight()));
        tapOptions->updateHeader();
        toggleCallOut (tapOptionsCallOut, *tapOptions, tapButton, {});
    }
    else if (tapOptionsCallOut != nullptr)
        tapOptionsCallOut->dismiss();
}

// A dismissed box is kept for reuse, so existing is not enough and visibility decides. The caller
// gets null for a closed call-out, and the page keeps ownership of the pointer it hands out.
juce::CallOutBox* MetronomePage::getMeterCallOut() const
{
    return meterCallOut != nullptr && meterCallOut->isVisible() ? meterCallOut.get() : nullptr;
}

juce::CallOutBox* MetronomePage::getSubdivisionCallOut() const
{
    return subdivCallOut != nullptr && subdivCallOut->isVisible() ? subdivCallOut.get() : nullptr;
}

juce::CallOutBox* MetronomePage::getPolyrhythmCallOut() const
{
    return polyCallOut != nullptr && polyCallOut->isVisible() ? polyCallOut.get() : nullptr;
}

// The box is shared, so a non-null result can mean the main, sound or count-in page.
juce::CallOutBox* MetronomePage::getOptionsCallOut() const
{
    return optionsCallOut != nullptr && optionsCallOut->isVisible() ? optionsCallOut.get() : nullptr;
}
