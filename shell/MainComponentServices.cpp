// MainComponent: layout, painting and the services pages call (bubble messages, activity
// spinner, page refresh, pitch-statistics options).

#include "shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/AnalysisWindow.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/LayoutManagerWindow.h"
#include "shell/MetronomeWindow.h"
#include "widgets/CallOutsInWindow.h"
#include "widgets/ImageSpinner.h"
#include "shell/SoundWindow.h"
#include "shell/SwipeOutMixerView.h"
#include "shell/TunerWindow.h"
#include "pages/metronome/CountInView.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StreaksOnboardView.h"
#include "widgets/PitchStatsOptionsView.h"
#include "widgets/PointingBubble.h"
#include "widgets/VisualTouchInterface.h"

// Arranges the main window's children and offers the shell services that pages call. Everything
// geometric goes through resized(): the menu bar, record sidebar and tabs share out the client
// area, while overlays, the metronome panel and the mixer are placed over them from the full width
// and height. The panel and hint rectangles worked out there are kept in members, which tabChanged
// uses to put the panel away. Bubble messages are owned by one member, so one exists at a time.
// refreshAllPages pokes the page in the current tab and those in detached windows, and needs the
// tabs to exist.
void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    // The engine waits for the first frame the user can see.
    if (auto* bridge = AppState::getInstance()->actionBridge; bridge != nullptr && isShowing())
        bridge->windowPainted();
}

// Works in two ways: strips are cut from rest in order, so the tabs get what the menu bar and
// sidebar leave, and everything after that is placed from w and h and may cover the tabs. Null
// checks let it run before the children have been created.
void MainComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    auto rest = getLocalBounds();

    if (menuBar != nullptr)
        menuBar->setBounds (rest.removeFromTop (juce::jmin (h, getLookAndFeel().getDefaultMenuBarHeight())));

    // A hidden sidebar takes no width, so showing or hiding it needs another layout pass before
    // the tabs move.
    if (recordSidebar != nullptr && recordSidebar->isVisible())
        recordSidebar->setBounds (rest.removeFromLeft (juce::jmin (rest.getWidth(), 44)));

    if (tabs != nullptr)
        tabs->setBounds (rest);

    if (activitySpinner != nullptr)
        activitySpinner->setBounds (w / 2 - 30, 136, 60, 60);

    if (touchOverlay != nullptr)
        touchOverlay->setBounds (0, 0, w, h);

    if (countInView != nullptr)
        countInView->setBounds (w / 2 - 75, h / 2 - 75, 150, 150);

    for (juce::Component* overlay : { (juce::Component*) statsPage.get(), (juce::Component*) sessionPage.get(),
                                      (juce::Component*) streaksPanel.get() })
        if (overlay != nullptr)
            overlay->setBounds (0, 0, w, h);

    // A square window counts as portrait. The panel's mode is renewed only when this value flips,
    // and then only if the panel is not already in panel mode for that orientation.
    const bool p = w <= h;

    if (p != portrait)
    {
        portrait = p;

        if (metronomePanel != nullptr && ! (metronomePanel->isPanel && metronomePanel->panelPortrait == p))
        {
            metronomePanel->isPanel = true;
            metronomePanel->panelPortrait = p;
            metronomePanel->updateLayoutMode();
        }
    }

    const int pw = juce::jmin (w, 450);
    // The height depends on the metronome type as well as the orientation, so a change of
    // use_basic_met shows here only after the next layout. A full metronome in portrait gets 340,
    // a basic one in landscape 225.
    const int ph = config().use_basic_met ? (portrait ? 220 : 225) : (portrait ? 340 : 265);
    panelBoundsShown = { w - pw, 0, pw, ph };
    // Same place, moved up by its own height, so its bottom edge touches the window's top. With w
    // = 1000 and ph = 340 the panel is 450 wide at x = 550, shown at y = 0 and hidden at y = -340.
    panelBoundsHidden = { w - pw, -ph, pw, ph };

    if (metronomePanel != nullptr)
        metronomePanel->setBounds (metronomePanel->isVisible() ? panelBoundsShown : panelBoundsHidden);

    hintBoundsShown = { w / 2 - 14, 4, 28, 36 };
    // At y = -40 with a height of 36 the hint ends 4 pixels above the window. A layout pass puts
    // it back here even if it was in view.
    hintBoundsHidden = { w / 2 - 14, -40, 28, 36 };

    if (panelHintLabel != nullptr)
        panelHintLabel->setBounds (hintBoundsHidden);

    if (levelMixer != nullptr)
        levelMixer->setBounds (mixerBounds (mixerShown));

    if (dropHighlight != nullptr)
    {
        const juce::Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);

        // The rectangle is set only when it differs, which spares the drawable needless work.
        // dropHighlightComponent is used without a check of its own, so it must exist whenever
        // dropHighlight does.
        if (dropHighlight->getRectangle() != juce::Parallelogram<float> (area))
            dropHighlight->setRectangle (area);

        dropHighlightComponent->setBounds (0, 0, w, h);
    }

    // The pages have laid out (and moved their own call-outs): close what no longer fits.
    if (auto* window = getTopLevelComponent())
        CallOutsInWindow::closeThoseOutside (*window);
}

ZVConfig& MainComponent::config()
{
    return AppState::getInstance()->config;
}

void MainComponent::setMenuBarModel (juce::MenuBarModel* model)
{
    if (menuBar != nullptr)
        menuBar->setModel (model);

    resized();
}

//==============================================================================
void MainComponent::showBubbleMessage (const juce::String& text, int durationMs, juce::Component* target, int width)
{
    lastBubbleText = text;

    // The new bubble replaces the old one at once, never queues behind it.
    currentBubble = nullptr;
    // The local pointer is empty once ownership moves to currentBubble, so shown is kept for the
    // calls on PointingBubble further down.
    auto bubble = std::make_unique<PointingBubble> (150);
    auto* shown = bubble.get();
    currentBubble = std::move (bubble);
    // Kept as a picture: its drop shadow is a blur, which live views repainting beneath the
    // bubble would otherwise recompute on every frame.
    currentBubble->setBufferedToImage (true);

    juce::Component* parent = this;

    // With a target the bubble goes into the window holding that target, which may be a detached
    // one. The window's content component is preferred as parent, since a ResizableWindow manages
    // its own direct children.
    if (target != nullptr)
    {
        parent = target->getTopLevelComponent();

        if (auto* window = dynamic_cast<juce::ResizableWindow*> (parent); window != nullptr
                                                                         && window->getContentComponent() != nullptr)
            parent = window->getContentComponent();
    }

    // addChildComponent leaves the bubble invisible at this point, and toFront (false) raises it
    // without taking the keyboard focus.
    parent->addChildComponent (*currentBubble);
    currentBubble->toFront (false);

    const auto message = PointingBubble::messageText (text, getLookAndFeel().findColour (juce::TextButton::textColourOffId));

    const bool clickDismisses = true;

    // width matters only without a target. The area is then a strip 2 pixels high at the top
    // centre: a component 800 wide and a width of 300 give x = 250. It is passed as a function, so
    // each call uses the current component width. A negative duration becomes 0 in both cases.
    if (target != nullptr)
        shown->showPointingAt (*target, message, juce::jmax (0, durationMs), clickDismisses);
    else
        shown->showPointingAt ([this, width] { return juce::Rectangle<int> (getWidth() / 2 - width / 2, 0, width, 2); },
                               message, juce::jmax (0, durationMs), clickDismisses);
}

void MainComponent::setActivitySpinnerVisible (bool visible)
{
    if (activitySpinner == nullptr)
        return;

    activitySpinner->setSpinning (visible, -20.0f);
    activitySpinner->setVisible (visible);
}

// Calls visibilityChanged() directly, so pages refresh although their visibility has not changed.
// With relayout set, the layout is forced to run as well.
void MainComponent::refreshAllPages (bool relayout)
{
    auto nudge = [relayout] (juce::Component* c)
    {
        if (c == nullptr)
            return;

        c->visibilityChanged();

        if (! relayout)
            return;

        // The same bounds would not run the layout: shrink by one pixel and restore.
        const auto b = c->getBounds();
        // JUCE calls resized() only when the size changes. Bounds of 0, 0, 400, 300 become 1, 1,
        // 398, 298 and then go back, so the layout runs twice; jmax keeps tiny components from
        // getting a negative size.
        c->setBounds (b.getX() + 1, b.getY() + 1, juce::jmax (0, b.getWidth() - 2), juce::jmax (0, b.getHeight() - 2));
        c->setBounds (b);
    };

    notifyPageShown (tabs->getCurrentTabIndex());

    for (auto& window : analysisWindows)
        nudge (window->getPage());

    auto contentOf = [] (juce::ResizableWindow* window) { return window != nullptr ? window->getContentComponent() : nullptr; };

    nudge (contentOf (tunerWindow.get()));
    nudge (contentOf (pitchWheelWindow.get()));
    nudge (contentOf (keyboardWindow.get()));

    // The layout manager's content is refreshed but not laid out again, whatever relayout says.
    if (auto* content = contentOf (layoutManagerWindow.get()))
        content->visibilityChanged();

    nudge (contentOf (stringTunerWindow.get()));
    nudge (contentOf (pitchGridWindow.get()));
    nudge (contentOf (metronomeWindow.get()));

    if (levelMixer != nullptr && mixerShown)
        levelMixer->refreshLevels();

    if (relayout)
    {
        const auto b = tabs->getBounds();
        tabs->setBounds (b.getX() + 1, b.getY() + 1, juce::jmax (0, b.getWidth() - 2), juce::jmax (0, b.getHeight() - 2));
        tabs->setBounds (b);
    }
}

void MainComponent::showPitchStatsOptions (juce::Component* source)
{
    if (source == nullptr)
        return;

    auto* top = source->getTopLevelComponent();
    auto view = std::make_unique<PitchStatsOptionsView> (ViewContext::program());
    // The size must be set before launching, because the call-out box takes its size from its
    // content. It is capped by this component: a width of 240 gives 220 instead of 256.
    view->setSize (juce::jmin (getWidth() - 20, 256), juce::jmin (getHeight() - 26, 200));
    // The box becomes a child of top, so the source's area has to be expressed in top's
    // coordinates.
    const auto area = top->getLocalArea (source, source->getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (view), area, top);
    // The click that closes the box is swallowed, so it does not also press whatever lies beneath
    // it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}
