/*
 * Runs the particle celebration step by step under a hand-moved clock and seeded random numbers,
 * and then the touch overlay with simulated mouse events. A burst adds particles on a ring; step
 * moves and ages them, switches gravity on when bursts stop, and marks the areas to repaint;
 * painting draws shared, cached pictures. The tests call step themselves and do not run the
 * message loop meanwhile, so no timer tick adds a step and counts are exact. The overlay test
 * gives the overlay a settings record of its own to show that the program's record has no effect.
 */
#include "SmallWidgetsTestSupport.h"

#include "widgets/ParticleSystem.h"
#include "widgets/VisualTouchInterface.h"

namespace
{
    // The system draws from random as it is constructed and reads now through the lambda, so both
    // are declared before it. A test moves time by adding milliseconds to now.
    struct Particles : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::Random random { 1234 };
        juce::int64 now = 1000000;
        ParticleSystem system { random, [this] { return now; } };

        Particles()  { system.setSize (600, 600); }

        // Bursts start from the centre of the 600 x 600 component. The default radius of 280 is
        // the one at which the size scale is 1.
        void burst (float radius = 280.0f)  { system.startBurst ({ 300.0f, 300.0f }, radius); }
    };
}

TEST_F (Particles, SizeScaleFollowsTheRadiusWithinLimits)
{
    struct Case { float radius, scale; };

    // The scale is radius / 280 held between 0.35 and 2. A radius of 140 gives 0.5; 98 lands on
    // the lower limit, where 50 would give about 0.18, and 1000 would give about 3.57.
    for (auto c : { Case { 280, 1.0f }, Case { 140, 0.5f }, Case { 50, 0.35f }, Case { 98, 0.35f },
                    Case { 560, 2.0f }, Case { 1000, 2.0f } })
    {
        burst (c.radius);
        EXPECT_FLOAT_EQ (system.getSizeScale(), c.scale) << c.radius;
    }
}

TEST_F (Particles, BurstSizesAndTheLimitOf240)
{
    struct Case { int style, alive, added; };

    // Style 4 adds four particles and the others two. With 238 alive a style 4 burst is cut to the
    // two that still fit, and at 240 nothing is added.
    for (auto c : { Case { 0, 0, 2 }, Case { 1, 0, 2 }, Case { 2, 0, 2 }, Case { 3, 0, 2 }, Case { 4, 0, 4 },
                    Case { 4, 238, 2 }, Case { 0, 240, 0 }, Case { 4, 240, 0 } })
    {
        ParticleSystem s (random, [this] { return now; });
        // Filling with style 0 adds two at a time, so the even counts wanted are met exactly;
        // style 4 would step from 236 to 240 and miss 238.
        s.setStyle (0);

        while (s.getNumParticles() < c.alive)
            s.startBurst ({ 100, 100 }, 280);

        ASSERT_EQ (s.getNumParticles(), c.alive);
        s.setStyle (c.style);
        s.startBurst ({ 100, 100 }, 280);
        EXPECT_EQ (s.getNumParticles() - c.alive, c.added) << "style " << c.style << " with " << c.alive << " alive";
        EXPECT_LE (s.getNumParticles(), ParticleSystem::maxParticles);
    }
}

TEST_F (Particles, EmittedOnTheRingFlyingOutwardAndClockwise)
{
    system.setStyle (2);   // random scale

    // 100 bursts of two stay below the limit of 240, so none is cut short.
    for (int i = 0; i < 100; ++i)
        burst (140.0f);

    ASSERT_EQ (system.getNumParticles(), 200);
    // The size scale for a radius of 140: 140 / 280.
    const float s = 0.5f;

    for (int i = 0; i < system.getNumParticles(); ++i)
    {
        const auto& p = system.getParticle (i);
        const auto offset = p.position - juce::Point<float> (300.0f, 300.0f);
        // The start may lie up to 20 pixels inside or outside the ring; the extra thousandth is
        // for float rounding.
        EXPECT_NEAR (offset.getDistanceFromOrigin(), 140.0f, 20.001f);

        // Speed grows with the square root of the scale. For 0.5 the middle value is about 63.6,
        // so the accepted range runs from about 44.5 to 76.4 pixels a second.
        const float speed = p.velocity.getDistanceFromOrigin();
        EXPECT_GE (speed, std::sqrt (s) * 90.0f * 0.7f - 1e-3f);
        EXPECT_LE (speed, std::sqrt (s) * 90.0f * 1.2f + 1e-3f);

        // Outward: the flight never points back towards the centre by more than the jitter allows.
        EXPECT_GT (offset.x * p.velocity.x + offset.y * p.velocity.y, 0.0f);

        EXPECT_GE (p.scale, 0.5f * s);
        EXPECT_LT (p.scale, 1.5f * s);
        EXPECT_FLOAT_EQ (p.angularVelocity, 0.0f);   // style 2 does not spin
        EXPECT_FLOAT_EQ (p.lifetime, 3.0f);
        EXPECT_FLOAT_EQ (p.gravity, 0.0f);
    }
}

TEST_F (Particles, LifetimeEndsOnThe181stStepAndTheTimerStops)
{
    system.setStyle (0);
    burst();
    ASSERT_TRUE (system.isRunning());

    // The age is a float sum of 1/60 steps, so the exact count matters: after 180 it is still just
    // below the lifetime of 3 and the particles live; one more step removes them.
    for (int tick = 1; tick <= 180; ++tick)
        system.step();

    EXPECT_EQ (system.getNumParticles(), 2) << "180 float steps of 1/60 stay just below 3.0";
    EXPECT_LT (system.getParticle (0).age, 3.0f);

    system.step();
    EXPECT_EQ (system.getNumParticles(), 0);
    // The timer stops with the last particle and the next burst has to start it again.
    EXPECT_FALSE (system.isRunning());
}

TEST_F (Particles, GravitySwitchesOnAQuarterSecondAfterTheLastBurst)
{
    system.setStyle (0);
    burst();
    // Index 0 remains the same particle throughout: the test makes 14 steps, far fewer than the
    // 181 that end a life.
    const auto y0 = system.getParticle (0).velocity.y;

    // The limit is strict: 250 ms after the burst gravity is still off, and 251 ms further down
    // switches it on.
    now += 250;
    system.step();
    EXPECT_FLOAT_EQ (system.getParticle (0).gravity, 0.0f);

    // Bursts every 50 ms keep everything flying without gravity.
    for (int i = 0; i < 10; ++i)
    {
        // A burst restarts the waiting time, so although 500 ms pass in this loop the quarter
        // second is not exceeded.
        now += 50;
        burst();
        system.step();
    }

    for (int i = 0; i < system.getNumParticles(); ++i)
        EXPECT_FLOAT_EQ (system.getParticle (i).gravity, 0.0f);

    now += 251;
    system.step();

    for (int i = 0; i < system.getNumParticles(); ++i)
        EXPECT_FLOAT_EQ (system.getParticle (i).gravity, ParticleSystem::fallGravity);

    // The next step pulls them down by gravity x dt; particles born after the switch fly free.
    const auto before = system.getParticle (0).velocity.y;
    system.step();
    EXPECT_NEAR (system.getParticle (0).velocity.y - before, 1500.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ (y0, before);   // no gravity until the switch

    burst();
    system.step();
    // New particles are added at the end, so the last index belongs to the burst just made.
    EXPECT_FLOAT_EQ (system.getParticle (system.getNumParticles() - 1).gravity, 0.0f);
}

TEST_F (Particles, TheSameSeedGivesTheSameCelebration)
{
    // Two generators with one seed, so that the draws of one system do not use up numbers of the
    // other.
    juce::Random a (77), b (77);
    ParticleSystem one (a, [this] { return now; }), two (b, [this] { return now; });
    EXPECT_EQ (one.getStyle(), two.getStyle());

    for (int i = 0; i < 5; ++i)
    {
        one.startBurst ({ 50, 50 }, 100);
        two.startBurst ({ 50, 50 }, 100);
    }

    ASSERT_EQ (one.getNumParticles(), two.getNumParticles());

    for (int i = 0; i < one.getNumParticles(); ++i)
    {
        EXPECT_EQ (one.getParticle (i).position, two.getParticle (i).position);
        EXPECT_EQ (one.getParticle (i).velocity, two.getParticle (i).velocity);
    }

    // Over many celebrations style 4 comes about one time in eight.
    juce::Random r (5);
    int style4 = 0;

    // The style is drawn in the constructor. The systems share one generator, so the draws go on
    // through its sequence, and the fixed seed makes the count repeatable: about 500 of 4000 are
    // expected, 420 to 580 accepted.
    for (int i = 0; i < 4000; ++i)
        if (ParticleSystem (r, [] { return (juce::int64) 0; }).getStyle() == 4)
            ++style4;

    EXPECT_NEAR (style4 / 4000.0, 0.125, 0.02);
}

TEST_F (Particles, TintKeepsShadingAndAlphaButTakesTheHue)
{
    // Three sample pixels: opaque white, transparent white and opaque mid grey.
    juce::Image sprite (juce::Image::ARGB, 3, 1, true);
    sprite.setPixelAt (0, 0, juce::Colour (0xffffffff));
    sprite.setPixelAt (1, 0, juce::Colour (0x00ffffff));
    sprite.setPixelAt (2, 0, juce::Colour (0xff808080));

    const auto tinted = ParticleSystem::makeTintedImage (sprite, juce::Colour (0xff008000));
    // The tint's own darkness is not used: white stays at full brightness and becomes ff green,
    // while the grey's 80 carries over as 80 green.
    EXPECT_EQ (tinted.getPixelAt (0, 0), juce::Colour (0xff00ff00));
    // Only alpha is compared, since an ARGB image stores premultiplied colours and keeps none
    // where alpha is zero.
    EXPECT_EQ (tinted.getPixelAt (1, 0).getAlpha(), 0);
    EXPECT_EQ (tinted.getPixelAt (2, 0), juce::Colour (0xff008000));

    for (auto sprite6 : { ParticleSystem::Sprite::smiley, ParticleSystem::Sprite::smileyWithHat, ParticleSystem::Sprite::beamedEighths,
                          ParticleSystem::Sprite::dot, ParticleSystem::Sprite::star, ParticleSystem::Sprite::shortBar })
        EXPECT_TRUE (ParticleSystem::getSpriteImage (sprite6).isValid());

    EXPECT_EQ (ParticleSystem::getSpriteImage (ParticleSystem::Sprite::smileyWithHat).getBounds(), juce::Rectangle<int> (0, 0, 64, 100));
    releaseParticleImages();
}

TEST_F (Particles, ParticlesShareAFewPicturesEachAboutItsOwnSize)
{
    // Fixed colours and sizes need one picture; random ones round to a few, each within half
    // a size step of the particle's own scale.
    struct Case { int style; ParticleSystem::Sprite sprite; int mostPictures; };

    // Style 2 varies colour and size, and its 240 particles may use at most 240 / 3 = 80 pictures.
    for (auto c : { Case { 0, ParticleSystem::Sprite::smiley, 1 }, Case { 1, ParticleSystem::Sprite::smileyWithHat, 1 },
                    Case { 2, ParticleSystem::Sprite::beamedEighths, ParticleSystem::maxParticles / 3 } })
    {
        ParticleSystem s (random, [this] { return now; });
        s.setStyle (c.style);

        while (s.getNumParticles() < ParticleSystem::maxParticles)
            s.startBurst ({ 300, 300 }, 280);

        EXPECT_LE (s.getNumCachedImages(), c.mostPictures) << "style " << c.style;
        const auto sprite = ParticleSystem::getSpriteImage (c.sprite);
        // Picture sizes are rounded to steps of the size scale divided by scaleSteps, so a picture
        // is off by half a step at most.
        const float halfStep = 0.5f * s.getSizeScale() / (float) ParticleSystem::scaleSteps;

        for (int i = 0; i < s.getNumParticles(); ++i)
        {
            const auto& p = s.getParticle (i);
            // The extra pixel allows for rounding the picture to whole pixels.
            EXPECT_NEAR ((float) p.image.getWidth(), (float) sprite.getWidth() * p.scale, (float) sprite.getWidth() * halfStep + 1.0f);
            EXPECT_NEAR ((float) p.image.getHeight(), (float) sprite.getHeight() * p.scale, (float) sprite.getHeight() * halfStep + 1.0f);
        }
    }

    releaseParticleImages();
}

TEST_F (Particles, TurningParticlesOfOnePictureShareEachTurnedCopy)
{
    // Stars have one picture (a fixed colour and size) and turn: after the first step every
    // star lies within the first turn step, and all are painted from one copy.
    system.setStyle (4);

    while (system.getNumParticles() < 60)
        burst();

    system.step();
    juce::Image image (juce::Image::ARGB, 600, 600, true);
    {
        // The graphics context ends with this block, so drawing is finished before the turned
        // copies are examined.
        juce::Graphics g (image);
        system.paintEntireComponent (g, false);
    }

    const auto star = ParticleSystem::getSpriteImage (ParticleSystem::Sprite::star);
    const juce::ImagePixelData* starCopy = nullptr;
    int stars = 0;

    for (int i = 0; i < system.getNumParticles(); ++i)
    {
        const auto& p = system.getParticle (i);

        // Style 4 mixes shapes, so the stars are picked out by their features: they turn, are in
        // the first turn step, and have the star's width at a scale of 0.8. The scale is compared
        // exactly because it is a fixed factor and not a random one.
        if (p.rotation == 0.0f || p.turnedStep != 0 || p.image.getWidth() != juce::roundToInt ((float) star.getWidth() * p.scale)
            || p.scale != 0.8f * system.getSizeScale())
            continue;

        if (starCopy == nullptr)
            starCopy = p.turned.getPixelData();

        // An Image is a handle to shared pixel data. Equal data pointers prove one copy in use,
        // where equal pixels could also come from two.
        EXPECT_EQ (p.turned.getPixelData(), starCopy) << "particle " << i;
        ++stars;
    }

    // With a single star the comparison above would prove nothing.
    EXPECT_GE (stars, 2);
    // After one step the pictures are in their first turn step, so there is at most one turned
    // copy for each.
    EXPECT_LE (system.getNumTurnedCopies(), system.getNumCachedImages());
    releaseParticleImages();
}

TEST_F (Particles, PaintsFadingSpritesOnATransparentLayer)
{
    system.setStyle (4);
    burst();

    auto render = [this]
    {
        // A new, cleared image for each rendering, so nothing of an earlier one adds to the alpha.
        juce::Image image (juce::Image::ARGB, 600, 600, true);
        juce::Graphics g (image);
        system.paintEntireComponent (g, false);
        return image;
    };

    auto maxAlpha = [] (const juce::Image& image)
    {
        int best = 0;

        // Every second pixel in both directions is enough to meet a sprite and reads a quarter of
        // the image.
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());

        return best;
    };

    const int fresh = maxAlpha (render());
    EXPECT_GT (fresh, 200);
    EXPECT_EQ (render().getPixelAt (300, 300).getAlpha(), 0);   // the centre stays clear

    // 135 steps are 2.25 of the 3 seconds. The clock is not moved, so gravity stays off and fading
    // is tested without a fall.
    for (int i = 0; i < 135; ++i)   // three quarters of the lifetime
        system.step();

    EXPECT_LT (maxAlpha (render()), fresh / 2);
}

TEST_F (Particles, EachStepRepaintsWhereParticlesWereAndAreButNotTheWholeSpread)
{
    // What a particle's picture can touch (turned by any angle).
    const auto coverOf = [this] (const ParticleSystem::Particle& p)
    {
        // Half the diagonal is the farthest a corner gets from the centre at any angle; one pixel
        // is added for soft edges and rounding.
        const float half = 0.5f * std::hypot ((float) p.image.getWidth(), (float) p.image.getHeight()) + 1.0f;
        return juce::Rectangle<float> (2.0f * half, 2.0f * half).withCentre (p.position).getSmallestIntegerContainer()
                   .getIntersection (system.getLocalBounds());
    };

    for (int style : { 0, 4 })
    {
        system.setStyle (style);
        double repainted = 0.0, spread = 0.0;

        // Bursts every third step for two seconds, then the fall until the last one dies.
        for (int i = 0; i < 400; ++i)
        {
            // The clock moves with the steps, so gravity sets in after the last burst as it would
            // in real use. That burst comes at step 117 and its particles are gone about 181 steps
            // later, well within the 400.
            now += ParticleSystem::tickMs;
            if (i < 120 && i % 3 == 0)
                burst (120.0f);

            // The covers are taken before the step, because the places the particles leave must be
            // cleared too. Those outside the component are empty after clipping and are skipped
            // below.
            std::vector<juce::Rectangle<int>> before;
            for (int k = 0; k < system.getNumParticles(); ++k)
                before.push_back (coverOf (system.getParticle (k)));

            system.step();
            const auto& region = system.getLastRepaintedRegion();

            for (auto& r : before)
                ASSERT_TRUE (r.isEmpty() || region.containsRectangle (r)) << "stale pixels left at " << r.toString() << ", step " << i;

            juce::Rectangle<int> all;
            for (int k = 0; k < system.getNumParticles(); ++k)
            {
                const auto r = coverOf (system.getParticle (k));
                ASSERT_TRUE (r.isEmpty() || region.containsRectangle (r)) << "not drawn at " << r.toString() << ", step " << i;
                all = all.getUnion (r);
            }

            for (auto& r : before)
                all = all.getUnion (r);

            // The rectangles of a RectangleList do not overlap, so their areas can be added
            // without counting a pixel twice.
            for (auto& r : region)
                repainted += (double) r.getWidth() * r.getHeight();
            // The price of the simple alternative: one rectangle around the old and new places
            // together.
            spread += (double) all.getWidth() * all.getHeight();
        }

        EXPECT_EQ (system.getNumParticles(), 0);
        EXPECT_TRUE (system.getLastRepaintedRegion().isEmpty());
        EXPECT_LT (repainted, 0.75 * spread) << "style " << style;
    }
}

//==============================================================================
namespace
{
    // A button with the overlay on top. The overlay also listens to the host and its nested
    // children, so it learns of presses that the button receives.
    struct TouchHost : juce::Component
    {
        explicit TouchHost (ViewContext context) : overlay (context)
        {
            addAndMakeVisible (button);
            button.onClick = [this] { ++clicks; };
            addAndMakeVisible (overlay);
            addMouseListener (&overlay, true);
        }

        // The listener is taken away here, while the overlay still exists; members are destroyed
        // after this body.
        ~TouchHost() override  { removeMouseListener (&overlay); }

        void resized() override
        {
            // Covers the points pressed in the test, (100, 50) and (130, 70).
            button.setBounds (50, 20, 150, 60);
            overlay.setBounds (getLocalBounds());
        }

        juce::TextButton button { "Under" };
        VisualTouchInterface overlay;
        int clicks = 0;
    };
}

TEST (VisualTouchInterface, ShowsTheDiscOnlyWhileEnabledAndPressed)
{
    juce::ScopedJuceInitialiser_GUI gui;
    smallwidgets_test::FreshAppState program;
    AppState record;   // the overlay's own context: the program's settings do not reach it
    TouchHost host { ViewContext (record) };
    smallwidgets_test::TestWindow window (host, 300, 200);

    // Switched on in the program's settings only, so the first click shows whether the overlay
    // reads the record it was given.
    program.config().enable_visual_touches = true;

    // Off: nothing changes, and the control under the overlay still works.
    window.mouse ({ 100, 50 }, true);
    window.mouse ({ 100, 50 }, false);
    EXPECT_FALSE (host.overlay.isIndicatorShown());
    EXPECT_EQ (host.clicks, 1);

    record.config.enable_visual_touches = true;
    window.mouse ({ 100, 50 }, true);
    EXPECT_TRUE (host.overlay.isIndicatorShown());
    // The indicator's position lies 20 pixels left of and above the pointer: (100, 50) gives (80,
    // 30).
    EXPECT_EQ (host.overlay.getIndicatorPosition(), juce::Point<float> (80.0f, 30.0f));
    window.mouse ({ 100, 50 }, false);
    EXPECT_FALSE (host.overlay.isIndicatorShown());
    EXPECT_EQ (host.clicks, 2);

    window.mouse ({ 100, 50 }, true);

    // The button is still down from the call before, so this is a drag and not a second press.
    window.mouse ({ 130, 70 }, true);   // dragging moves it
    EXPECT_EQ (host.overlay.getIndicatorPosition(), juce::Point<float> (110.0f, 50.0f));
    window.mouse ({ 130, 70 }, false);
    EXPECT_FALSE (host.overlay.isIndicatorShown());

    // A pushed view hides a disc still shown, even with the setting off.
    window.mouse ({ 100, 50 }, true);
    // Switching the setting off does not hide a disc already shown; it takes the release or a
    // pushed view.
    record.config.enable_visual_touches = false;
    // Change messages are delivered asynchronously, so the loop is pumped before the check.
    // Without that, a disc still shown would not prove that this message was ignored.
    AppState::getInstance()->viewPushedBroadcaster.sendChangeMessage();   // another context's push
    smallwidgets_test::pump (50);
    EXPECT_TRUE (host.overlay.isIndicatorShown());
    record.viewPushedBroadcaster.sendChangeMessage();
    smallwidgets_test::pump (50);
    EXPECT_FALSE (host.overlay.isIndicatorShown());
    // Ends the press begun above, so no mouse button is left down.
    window.mouse ({ 100, 50 }, false);
}
