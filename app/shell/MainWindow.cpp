/*
 * Sets up the main window, restores its saved position and decides how closing it quits the
 * program. Construction installs the look-and-feel, creates the content and only then sets the
 * bounds, because the content would otherwise resize the window. Destruction runs the other way:
 * content first, then the look-and-feel. The close button quits at once while all pages are
 * attached and asks first otherwise.
 */
#include "app/shell/MainWindow.h"

#include "app/AppState.h"
#include "app/shell/MainComponent.h"
#include "app/shell/ShellLookAndFeel.h"

ZorventaTunerApplication::MainWindow::MainWindow()
    : DocumentWindow ("ZV Tuner", juce::Colour (0xffd3d3d3), DocumentWindow::allButtons, true)
{
    lookAndFeel = createShellLookAndFeel();

    setUsingNativeTitleBar (true);
    setResizable (true, false);
    setResizeLimits (320, 320, 10000, 10000);

    // Installed before the content is created, so that its components are built with this
    // look-and-feel as the default.
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    lookAndFeel->setUsingNativeAlertWindows (true);

    // The window owns the content and first takes its size; the bounds set below replace that.
    setContentOwned (new MainComponent(), true);

    auto& config = AppState::getInstance()->config;
    const auto& layout = config.mainWindowLayout;

    // A loaded layout with zero or negative size is ignored, and the window opens centred at 400 x
    // 600.
    if (config.windowLayoutLoaded && layout.mainWidth > 0 && layout.mainHeight > 0)
    {
        const juce::Rectangle<int> saved (layout.mainLeft, layout.mainTop, layout.mainWidth, layout.mainHeight);
        // Stays in force if no primary display is reported; otherwise the fitted bounds replace
        // it.
        setBounds (saved);

        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        {
            auto area = display->userArea;

            // The display area is converted into the window's own coordinate space, the one
            // setBounds uses.
            if (isTransformed())
                area = area.transformedBy (getTransform().inverted());

            setBounds (fitToUserArea (saved, area));
        }
    }
    else
    {
        centreWithSize (400, 600);
    }

    setVisible (true);
}

ZorventaTunerApplication::MainWindow::~MainWindow()
{
    // The content must go while lookAndFeel is still alive, as its components may be using it.
    clearContentComponent();

    // Resets the default only if it is still this object, which is about to be deleted.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

juce::Rectangle<int> ZorventaTunerApplication::MainWindow::fitToUserArea (juce::Rectangle<int> saved,
                                                                          juce::Rectangle<int> area)
{
    // If either side is too large, the rectangle is scaled in proportion and centred. A saved 2000
    // x 1000 in a 1000 x 1000 area at the origin becomes 1000 x 500 at (0, 250).
    if (saved.getWidth() > area.getWidth() || saved.getHeight() > area.getHeight())
        return juce::RectanglePlacement (juce::RectanglePlacement::centred)
                   .appliedTo (saved.toDouble(), area.toDouble())
                   .toNearestInt();

    // Limits the right and bottom edges without changing the size: 400 wide at x 1800 in an area
    // ending at 1920 moves to x 1520.
    auto x = juce::jmin (saved.getX(), area.getRight() - saved.getWidth());
    auto y = juce::jmin (saved.getY(), area.getBottom() - saved.getHeight());
    return saved.withPosition (x, y);
}

// One detached page or open analysis window is enough for false. Without a main component only the
// stored layout flags count.
bool ZorventaTunerApplication::MainWindow::allPagesAttached()
{
    const auto& layout = AppState::getInstance()->config.mainWindowLayout;

    for (auto* state : { &layout.tunerWindow, &layout.soundWheelWindow, &layout.soundGridWindow,
                         &layout.soundStringWindow, &layout.soundKeysWindow, &layout.metronomeWindow,
                         &layout.preferencesWindow })
        if (! state->attached)
            return false;

    auto* main = AppState::getInstance()->mainComponent;
    return main == nullptr || main->getNumAnalysisWindows() == 0;
}

void ZorventaTunerApplication::MainWindow::closeButtonPressed()
{
    if (allPagesAttached())
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
        return;
    }

    // With a callback the call returns at once, and the answer arrives later.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, {},
                                        TRANS ("Are you sure you want to quit?"),
                                        TRANS ("Quit"), TRANS ("Cancel"), this,
                                        juce::ModalCallbackFunction::create ([] (int result)
                                        {
                                            // JUCE reports 1 for the first button, here "Quit",
                                            // and 0 for "Cancel".
                                            if (result == 1)
                                                if (auto* app = juce::JUCEApplication::getInstance())
                                                    app->systemRequestedQuit();
                                        }));
}
