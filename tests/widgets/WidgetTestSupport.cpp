/*
 * Starts JUCE once for the whole test program and gives the widget tests their shared tools:
 * running the message loop, painting into images, switching the interface language and sending
 * mouse input to a real window. The window hands events to its native peer, which reads presses
 * and releases from changes in the button state, so the order of calls matters. The language and
 * window helpers undo their changes in their destructors and are meant to live inside one scope.
 */
#include "WidgetTestSupport.h"

#include "app/AppState.h"

#include <gtest/gtest.h>

#include "support/WindowFocus.h"
#include "support/WindowManagerAtoms.h"

#include <cstdlib>

namespace
{
// The framework lives for the whole test program: its message manager, fonts and desktop.
class FrameworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The window-manager atoms must exist before the framework connects to the display.
        zvtest::createWindowManagerAtoms();
        framework = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override
    {
        // The app state goes first, while the framework it may still use is running.
        AppState::deleteInstance();
        framework.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> framework;
};

// Registered during static initialisation, before main() runs the tests. GoogleTest takes
// ownership, so the pointer must not be deleted.
[[maybe_unused]] auto* const frameworkEnvironment = ::testing::AddGlobalTestEnvironment (new FrameworkEnvironment);

// LANGUAGE, LC_ALL and LC_MESSAGES outrank LANG in the usual gettext lookup, so leaving one set
// would defeat a LANG chosen by a test.
constexpr const char* localeVariables[] = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };
} // namespace

namespace widgettest
{
void pump (int milliseconds)
{
    // Has to be called on the message thread; it returns after the given time even if nothing is
    // waiting.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Image paintToImage (juce::Component& component)
{
    // At least one pixel each way, because a component without a size would give an invalid image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

bool anyPainted (const juce::Image& image, juce::Rectangle<int> area)
{
    // Clipping keeps the reads inside the image. An area wholly outside becomes empty, and the
    // answer is false.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

ScopedUiLanguage::ScopedUiLanguage (const juce::String& configured, const char* systemLocale)
{
    auto& config = AppState::getInstance()->config;
    previous = config.uiLanguage;
    config.uiLanguage = configured.toStdString();
    for (auto* name : localeVariables)
    {
        // The value is copied before unsetenv() can invalidate the pointer. A variable that was
        // not set gets no entry, which is how the destructor knows to leave it unset.
        if (auto* value = std::getenv (name))
            savedEnvironment.set (name, value);
        ::unsetenv (name);
    }
    // Comes after the loop, which would otherwise clear it again.
    if (systemLocale != nullptr)
        ::setenv ("LANG", systemLocale, 1);
}

ScopedUiLanguage::~ScopedUiLanguage()
{
    AppState::getInstance()->config.uiLanguage = previous;
    for (auto* name : localeVariables)
    {
        ::unsetenv (name);
        // containsKey() tells a variable saved as empty from one that was not set.
        if (savedEnvironment.containsKey (name))
            ::setenv (name, savedEnvironment[name].toRawUTF8(), 1);
    }
}

TestWindow::TestWindow (juce::Component& c) : content (c)
{
    window.setBounds (30, 30, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()));
    content.setTopLeftPosition (0, 0);
    window.addAndMakeVisible (content);
    // No style flags means no title bar or border, so positions in the window equal positions in
    // the content, which sits at (0, 0).
    window.addToDesktop (0);
    window.setVisible (true);
    pump (50);
    if (! zvtest::focusNewWindow (window))
        ADD_FAILURE() << "the display never gave the test window the focus";
}

TestWindow::~TestWindow()
{
    // The content belongs to the caller and may outlive the window, so it is detached, not
    // deleted.
    window.removeChildComponent (&content);
    window.removeFromDesktop();
}

void TestWindow::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the test window has no peer";
        return;
    }
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

// Move and release send the same thing, a position without buttons. The framework sees a release
// only if a press came before it.
void TestWindow::move (juce::Point<float> position) { send (position, {}); }
void TestWindow::press (juce::Point<float> position, juce::ModifierKeys buttons) { send (position, buttons); }
void TestWindow::drag (juce::Point<float> position, juce::ModifierKeys buttons) { send (position, buttons); }
void TestWindow::release (juce::Point<float> position) { send (position, {}); }

void TestWindow::click (juce::Point<float> position, juce::ModifierKeys buttons)
{
    // Moving first puts the pointer over the target before the button goes down, as with a real
    // mouse.
    move (position);
    press (position, buttons);
    release (position);
}
} // namespace widgettest
