#pragma once

#include "app/ZVConfig.h"
#include "pages/ZorventaTunerPage.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class TunerPage;
class MetronomePage;
class ToneGenPage;
class AnalysisPage;
class PreferencesView;
class CustomLayoutView;
class VisualTouchInterface;

/** The content of the main window: the six tabs ("Tuner", "Sound", "Analysis", "Metro",
    "Custom", "Prefs") with their pages and the menu bar.

    Its constructor registers it in AppState, runs ActionBridge's start-up, installs the
    interface translation and then builds the tabs and pages, so the first frame is painted
    before any engine exists.
*/
class MainComponent final : public juce::Component,
                            public juce::ApplicationCommandTarget,
                            public ZorventaTunerPage,
                            public WindowLayoutSource
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

    /** The menu bar's model (the application). */
    void setMenuBarModel (juce::MenuBarModel* model);

    /** The number of open analysis windows. */
    int getNumAnalysisWindows() const noexcept { return 0; }

    /** Copies the page windows into the layout (the main window's bounds are copied by the
        caller). */
    void saveWindowStates (WindowLayoutState& layout);
    void captureWindowLayout (WindowLayoutState& layout) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo&) override { return false; }

    /** Shows a short message over the window for the given time; a new one replaces the
        previous. Without a target it points at the centre of the tabs. */
    void showBubbleMessage (const juce::String& text, int milliseconds, juce::Component* target, int width);

    /** The text of the bubble shown last (empty before the first). */
    const juce::String& getLastBubbleText() const noexcept { return lastBubbleText; }

    /** The tab component (for tests and the shell's own windows). */
    juce::TabbedComponent& getTabs() noexcept { return *tabs; }

private:
    std::unique_ptr<TunerPage> tunerPage;
    std::unique_ptr<MetronomePage> metronomePage;
    std::unique_ptr<AnalysisPage> analysisPage;
    std::unique_ptr<ToneGenPage> soundPage;
    std::unique_ptr<ToneGenPage> stringTunerPage;
    std::unique_ptr<PreferencesView> preferencesView;
    std::unique_ptr<CustomLayoutView> customLayoutView;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<juce::MenuBarComponent> menuBar;
    std::unique_ptr<juce::BubbleMessageComponent> currentBubble;
    std::unique_ptr<VisualTouchInterface> touchOverlay;
    juce::String lastBubbleText;

    void rebuildTabs();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
