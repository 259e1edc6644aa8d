/*
 * Checks the overlay that marks the pointer with a disc while it lets clicks through to what lies
 * beneath. A small host puts the overlay over a button and registers it as a mouse listener, which
 * is how it learns of presses it does not receive itself. The tests call its mouse methods
 * directly with made-up events, then look at its state and at the pixels it paints. The setting
 * that enables it lives in the shared app state, so it is put back after each test.
 */
#include "app/AppState.h"
#include "widgets/VisualTouchInterface.h"

#include <gtest/gtest.h>

namespace
{
/** A host as the views build one: a button beneath, the overlay over all of it. */
struct Host final : juce::Component
{
    // The overlay is added after the button, so it lies in front. Passing true to
    // addMouseListener() includes events of nested children. setSize() comes after the overlay
    // exists because it calls resized(), which uses the pointer.
    Host()
    {
        addAndMakeVisible (button);
        overlay = makeVisualTouchInterface();
        addAndMakeVisible (*overlay);
        addMouseListener (overlay.get(), true);
        setSize (300, 200);
        setVisible (true);
    }

    // The overlay is a member and is destroyed before the Component base, so the listener pointer
    // is taken out while it is still valid.
    ~Host() override { removeMouseListener (overlay.get()); }

    void resized() override
    {
        button.setBounds (50, 20, 150, 80);
        overlay->setBounds (getLocalBounds());
    }

    juce::TextButton button { "Beneath" };
    std::unique_ptr<VisualTouchInterface> overlay;
};

struct TouchOverlay : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    Host host;
    juce::MouseInputSource mouse = juce::Desktop::getInstance().getMainMouseSource();

    // The app state is shared between tests; without this reset the first check of the disc test
    // could find the setting already on.
    void TearDown() override { AppState::getInstance()->config.enable_visual_touches = false; }

    // The position is relative to the component passed as on, and it also serves as the press
    // position, so each event looks like a single click without movement.
    juce::MouseEvent event (juce::Component& on, juce::Point<float> where, bool down)
    {
        return { mouse, where, down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(), 1.0f, 0, 0, 0, 0,
                 &on, &on, juce::Time::getCurrentTime(), where, juce::Time::getCurrentTime(), 1, false };
    }

    /** A press on the button, as the framework hands it to the button's listeners. */
    void press (juce::Point<float> inHost)
    {
        // Real button events carry button coordinates: { 100, 50 } in the host, less the button's
        // corner { 50, 20 }, becomes { 50, 30 }.
        const auto onButton = inHost - host.button.getPosition().toFloat();
        host.overlay->mouseDown (event (host.button, onButton, true));
    }

    // Paints the overlay alone on a transparent image and counts each pixel with any alpha,
    // whatever its colour.
    int pinkPixels()
    {
        juce::Image image (juce::Image::ARGB, 300, 200, true);
        juce::Graphics g (image);
        host.overlay->paintEntireComponent (g, true);
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F (TouchOverlay, APressShowsTheDiscCentredOnThePointerOnlyWhenEnabled)
{
    press ({ 100, 50 });
    EXPECT_FALSE (host.overlay->isIndicatorShown());
    EXPECT_EQ (pinkPixels(), 0);

    AppState::getInstance()->config.enable_visual_touches = true;
    press ({ 100, 50 });
    EXPECT_TRUE (host.overlay->isIndicatorShown());
    // The disc is 40 across and centred on the pointer, so its corner is 20 left and 20 above: {
    // 80, 30 }. The overlay has to turn the button's coordinates back into its own to get there.
    EXPECT_EQ (host.overlay->getIndicatorBounds(), juce::Rectangle<float> (80, 30, 40, 40));
    // A disc of radius 20 covers about 1257 pixels, so 1000 leaves room for its edge.
    EXPECT_GT (pinkPixels(), 1000);

    // Dragging moves it, releasing hides it.
    host.overlay->mouseDrag (event (host, { 200, 120 }, true));
    // This event was given in host coordinates, so no shift by the button's corner applies here.
    EXPECT_EQ (host.overlay->getIndicatorBounds(), juce::Rectangle<float> (180, 100, 40, 40));
    host.overlay->mouseUp (event (host, { 200, 120 }, false));
    EXPECT_FALSE (host.overlay->isIndicatorShown());
    EXPECT_EQ (pinkPixels(), 0);

    // Switched off while shown: nothing drawn, the flag kept.
    press ({ 100, 50 });
    AppState::getInstance()->config.enable_visual_touches = false;
    EXPECT_EQ (pinkPixels(), 0);
}

TEST_F (TouchOverlay, APushedViewHidesTheDiscEvenWhenSwitchedOff)
{
    AppState::getInstance()->config.enable_visual_touches = true;
    press ({ 100, 50 });
    // Switched off before the push, so hiding must not depend on the setting.
    AppState::getInstance()->config.enable_visual_touches = false;

    // A synchronous message calls the listeners before it returns, so no message loop is needed.
    AppState::getInstance()->viewPushedBroadcaster.sendSynchronousChangeMessage();
    EXPECT_FALSE (host.overlay->isIndicatorShown());
}

TEST_F (TouchOverlay, ClicksReachTheControlsBeneath)
{
    EXPECT_EQ (host.getComponentAt (100, 50), &host.button);
    // Both start as true, so the checks pass only if the call really writes false.
    bool allowsClick = true, allowsChildren = true;
    host.overlay->getInterceptsMouseClicks (allowsClick, allowsChildren);
    EXPECT_FALSE (allowsClick);
    EXPECT_FALSE (allowsChildren);
}
