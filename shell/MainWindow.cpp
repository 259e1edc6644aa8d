#include "shell/MainWindow.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/ShellLookAndFeel.h"

ZorventaTunerApplication::MainWindow::MainWindow()
    : DocumentWindow ("ZV Tuner", juce::Colour (0xffd3d3d3), DocumentWindow::allButtons, false)
{
    // The native window is made only once its style, content and bounds are set: every
    // change of style on a window already on the desktop makes a new one and maps it at once,
    // at a default place and size, and the bounds set after that reach the display server
    // late, undoing a size the user or the window manager gave the mapped window meanwhile.
    lookAndFeel = createShellLookAndFeel();

    setUsingNativeTitleBar (true);
    setResizable (true, false);
    setResizeLimits (320, 320, 10000, 10000);

    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    lookAndFeel->setUsingNativeAlertWindows (true);

    setContentOwned (new MainComponent(), true);

    // Building the engine keeps the message thread busy: the window's first frame comes first.
    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->holdEngineUntilWindowPainted();

    auto& config = AppState::getInstance()->config;
    const auto& layout = config.mainWindowLayout;

    if (config.windowLayoutLoaded && layout.mainWidth > 0 && layout.mainHeight > 0)
    {
        const juce::Rectangle<int> saved (layout.mainLeft, layout.mainTop, layout.mainWidth, layout.mainHeight);
        setBounds (saved);

        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        {
            auto area = display->userArea;

            if (isTransformed())
                area = area.transformedBy (getTransform().inverted());

            setBounds (fitToUserArea (saved, area));
        }
    }
    else
    {
        centreWithSize (400, 600);
    }

    addToDesktop();

    // The framework's first paint puts the native window back at the component's bounds.
    // Start-up keeps the message thread busy for a while after the window maps, so a late
    // first paint would undo a size given meanwhile: the first paint is made before mapping.
    if (auto* peer = getPeer())
    {
        peer->repaint (getLocalBounds());
        peer->performAnyPendingRepaintsNow();
    }

    setVisible (true);
}

ZorventaTunerApplication::MainWindow::~MainWindow()
{
    clearContentComponent();

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

juce::Rectangle<int> ZorventaTunerApplication::MainWindow::fitToUserArea (juce::Rectangle<int> saved,
                                                                          juce::Rectangle<int> area)
{
    if (saved.getWidth() > area.getWidth() || saved.getHeight() > area.getHeight())
        return juce::RectanglePlacement (juce::RectanglePlacement::centred)
                   .appliedTo (saved.toDouble(), area.toDouble())
                   .toNearestInt();

    auto x = juce::jmin (saved.getX(), area.getRight() - saved.getWidth());
    auto y = juce::jmin (saved.getY(), area.getBottom() - saved.getHeight());
    return saved.withPosition (x, y);
}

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

    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, {},
                                        TRANS ("Are you sure you want to quit?"),
                                        TRANS ("Quit"), TRANS ("Cancel"), this,
                                        juce::ModalCallbackFunction::create ([] (int result)
                                        {
                                            if (result == 1)
                                                if (auto* app = juce::JUCEApplication::getInstance())
                                                    app->systemRequestedQuit();
                                        }));
}
