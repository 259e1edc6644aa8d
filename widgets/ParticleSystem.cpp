#include "widgets/ParticleSystem.h"

#include <cmath>

#include "widgets/ParticleSprites.h"

namespace
{
    const juce::Colour fixedGreen (0xff008000);
    const juce::Colour fixedYellow (0xffffff00);

    int roundToStep (float value, int steps) noexcept
    {
        return juce::roundToInt (value * (float) steps);
    }

    /** The tint a picture is made with: only its hue and saturation count, rounded so that
        the random colours of a celebration share a few pictures. */
    juce::Colour roundedTint (juce::Colour colour)
    {
        const auto steps = (float) ParticleSystem::tintSteps;
        return juce::Colour::fromHSV ((float) roundToStep (colour.getHue(), ParticleSystem::tintSteps * 3) / (steps * 3.0f),
                                      (float) roundToStep (colour.getSaturation(), ParticleSystem::tintSteps) / steps,
                                      1.0f, 1.0f);
    }
}

ParticleSystem::ParticleSystem()
    : ParticleSystem (juce::Random::getSystemRandom(), [] { return juce::Time::currentTimeMillis(); })
{
}

ParticleSystem::ParticleSystem (juce::Random& r, std::function<juce::int64()> c)
    : random (r), clock (std::move (c))
{
    chooseRandomStyle();
}

ParticleSystem::~ParticleSystem()
{
    stopTimer();

    while (! particles.isEmpty())
        particles.removeLast();
}

juce::Array<ParticleSystem::ParticleType> ParticleSystem::getStyleTypes (int s)
{
    const juce::Colour none;
    const ParticleType smiley { Sprite::smiley, true, false, fixedGreen, true };
    const ParticleType hat { Sprite::smileyWithHat, true, false, fixedGreen, true };
    const ParticleType hatColoured { Sprite::smileyWithHat, true, false, none, false };
    const ParticleType eighths { Sprite::beamedEighths, false, true, none, false };
    const ParticleType dot { Sprite::dot, true, true, none, false };
    const ParticleType star { Sprite::star, true, false, fixedYellow, true };
    const ParticleType bar { Sprite::shortBar, true, true, none, false };

    juce::Array<ParticleType> types;

    switch (s)
    {
        case 0:  types.add (smiley); break;
        case 1:  types.add (hat); break;
        case 2:  types.add (eighths); break;
        case 3:  types.add (smiley, hatColoured, eighths); break;
        default: types.add (dot, star, bar); break;
    }

    return types;
}

void ParticleSystem::chooseRandomStyle()
{
    style = random.nextInt (8) == 0 ? 4 : random.nextInt (4);
}

void ParticleSystem::startBurst (juce::Point<float> centre, float radius)
{
    sizeScale = juce::jlimit (0.35f, 2.0f, radius / 280.0f);
    burstStartMs = clock();
    emitParticles (getStyleTypes (style), getParticlesPerBurst (style), centre, radius, 90.0f, 3.0f);
}

void ParticleSystem::emitParticles (const juce::Array<ParticleType>& types, int count, juce::Point<float> centre,
                                    float radius, float baseSpeed, float lifetime)
{
    const float s = sizeScale;
    const float twoPi = juce::MathConstants<float>::twoPi;
    auto offset = [] (float angle, float distance)   // 0 points up, angles grow clockwise
    {
        return juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
    };

    // The random numbers are drawn in a fixed order, one statement each.
    for (int i = 0; i < count; ++i)
    {
        const float speed = std::sqrt (s) * baseSpeed * (0.7f + 0.5f * random.nextFloat());
        const float a1 = twoPi * random.nextFloat();
        const float a2 = twoPi * random.nextFloat();
        const float r2 = 20.0f * random.nextFloat();
        const auto birth = centre + offset (a1, radius) + offset (a2, r2);
        const float direction = a1 + 0.3f * juce::MathConstants<float>::pi * random.nextFloat();
        const auto velocity = offset (direction, speed);
        const auto& type = types.getReference (random.nextInt (types.size()));

        juce::Colour colour = type.colour;

        if (! type.fixedColour)
        {
            const float blend = random.nextFloat();
            const float saturation = 0.5f + 0.5f * random.nextFloat();
            const auto c = juce::Colour (0xff0000ff).interpolatedWith (juce::Colour (0xff008000), blend);
            colour = juce::Colour::fromHSV (c.getHue(), saturation, c.getBrightness(), c.getFloatAlpha());
        }

        const float spin = type.randomRotation ? (random.nextFloat() - 0.5f) * 0.8f : 0.0f;
        const float scale = (type.randomScale ? random.nextFloat() + 0.5f : 0.8f) * s;

        addParticle (type, colour, birth, velocity, spin, scale, lifetime);
    }
}

void ParticleSystem::addParticle (const ParticleType& type, juce::Colour colour, juce::Point<float> position,
                                  juce::Point<float> velocity, float angularVelocity, float scale, float lifetime)
{
    if (particles.size() >= maxParticles)
        return;

    auto* p = new Particle();
    // The particle keeps its scale for life: its picture is drawn at that size, so each of
    // the sixty paints a second draws it unscaled.
    p->image = getParticleImage (type.sprite, colour, scale);
    p->position = position;
    p->velocity = velocity;
    p->lifetime = lifetime;
    p->angularVelocity = angularVelocity;
    p->scale = scale;
    particles.add (p);

    if (! isTimerRunning())
        startTimer (tickMs);
}

juce::Image ParticleSystem::getParticleImage (Sprite sprite, juce::Colour colour, float scale)
{
    // Random sizes (half to one and a half of the size scale) round to a fifth of it; the
    // fixed 0.8 of the smileys and stars is one of the steps.
    const float unit = sizeScale / (float) scaleSteps;
    const float rounded = unit > 0.0f ? unit * (float) juce::roundToInt (scale / unit) : scale;
    const auto tint = roundedTint (colour);
    const auto key = ((juce::uint64) tint.getARGB() << 32) | ((juce::uint64) juce::roundToInt (rounded * 4096.0f) << 4) | (juce::uint64) sprite;

    if (const auto cached = imageCache.find (key); cached != imageCache.end())
        return cached->second;

    if ((int) imageCache.size() >= maxCachedImages)
        imageCache.clear();

    auto image = makeTintedImage (getSpriteImage (sprite), tint);

    if (rounded != 1.0f && image.isValid())
        image = image.rescaled (juce::jmax (1, juce::roundToInt ((float) image.getWidth() * rounded)),
                                juce::jmax (1, juce::roundToInt ((float) image.getHeight() * rounded)),
                                juce::Graphics::highResamplingQuality);

    return imageCache[key] = image;
}

juce::Image ParticleSystem::makeTintedImage (const juce::Image& sprite, juce::Colour tint)
{
    juce::Image out (juce::Image::ARGB, juce::jmax (1, sprite.getWidth()), juce::jmax (1, sprite.getHeight()), true);
    const float hue = tint.getHue(), saturation = tint.getSaturation();

    if (! sprite.isValid())
        return out;

    // One pass over the pixels through a single bitmap access each (a pixel call per pixel
    // locks the whole bitmap every time).
    const juce::Image::BitmapData src (sprite, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < sprite.getHeight(); ++y)
    {
        for (int x = 0; x < sprite.getWidth(); ++x)
        {
            const auto px = src.getPixelColour (x, y);
            dst.setPixelColour (x, y, juce::Colour::fromHSV (hue, saturation, px.getBrightness(), px.getFloatAlpha()));
        }
    }

    return out;
}

juce::Image ParticleSystem::getSpriteImage (Sprite sprite)
{
    return ParticleSprites::get ((int) sprite);
}

//==============================================================================
void ParticleSystem::timerCallback()
{
    step();
}

void ParticleSystem::step()
{
    const float dt = stepSeconds;

    // Only what the particles covered and now cover is redrawn: the system lies over a whole
    // page, and one box around all of them soon spans most of it. The boxes mark the cells of
    // a coarse grid, which merge into a few rectangles (each one is a blit of its own to the
    // window).
    const auto coverOf = [] (const Particle& p)
    {
        const float half = 0.5f * std::hypot ((float) p.image.getWidth(), (float) p.image.getHeight()) + 2.0f;
        return juce::Rectangle<float> (2.0f * half, 2.0f * half).withCentre (p.position).getSmallestIntegerContainer();
    };
    const int columns = (getWidth() + dirtyGrid - 1) / dirtyGrid, rows = (getHeight() + dirtyGrid - 1) / dirtyGrid;
    dirtyCells.assign ((size_t) juce::jmax (0, columns * rows), 0);
    const auto mark = [&] (juce::Rectangle<int> r)
    {
        r = r.getIntersection (getLocalBounds());
        for (int y = r.getY() / dirtyGrid; y <= (r.getBottom() - 1) / dirtyGrid && ! r.isEmpty(); ++y)
            for (int x = r.getX() / dirtyGrid; x <= (r.getRight() - 1) / dirtyGrid; ++x)
                dirtyCells[(size_t) (y * columns + x)] = 1;
    };

    // Where they are now, before they move (and some die).
    for (auto* p : particles)
        mark (coverOf (*p));

    for (auto* p : particles)
    {
        p->velocity.x = p->velocity.x * p->drag;
        p->velocity.y = p->velocity.y * p->drag + p->gravity * dt;
        p->position += p->velocity * dt;
        p->rotation += p->angularVelocity * dt;
        p->age += dt;
    }

    for (int i = particles.size(); --i >= 0;)
        if (particles.getUnchecked (i)->age >= particles.getUnchecked (i)->lifetime)
            particles.remove (i);

    // A quarter second after the last burst everything falls; the far-future stamp makes the
    // switch happen once per burst.
    if (clock() - burstStartMs > fallDelayMs)
    {
        for (auto* p : particles)
            p->gravity = fallGravity;

        burstStartMs = juce::Time (3000, 1, 1, 0, 0, 0, 0, true).toMilliseconds();
    }

    // The next celebration turns another style's pictures.
    if (particles.isEmpty() && isTimerRunning())
    {
        stopTimer();
        chooseRandomStyle();
        turnedCopies.clear();
    }

    for (auto* p : particles)
        mark (coverOf (*p));

    // Runs of marked cells along each row, then runs that repeat in the next rows, as one each.
    lastRepainted.clear();

    for (int y = 0; y < rows; ++y)
    {
        for (int x = 0; x < columns;)
        {
            if (dirtyCells[(size_t) (y * columns + x)] == 0)
            {
                ++x;
                continue;
            }

            int end = x;
            while (end < columns && dirtyCells[(size_t) (y * columns + end)] != 0)
                ++end;

            lastRepainted.addWithoutMerging (juce::Rectangle<int> (x * dirtyGrid, y * dirtyGrid, (end - x) * dirtyGrid, dirtyGrid));
            x = end;
        }
    }

    lastRepainted.consolidate();
    lastRepainted.clipTo (getLocalBounds());

    for (auto& r : lastRepainted)
        repaint (r);
}

void ParticleSystem::paint (juce::Graphics& g)
{
    for (auto* p : particles)
    {
        if (p->age >= p->lifetime)
            continue;

        const float cx = (float) p->image.getWidth() / 2.0f, cy = (float) p->image.getHeight() / 2.0f;
        g.setOpacity (1.0f - p->age / p->lifetime);

        // A sprite that does not turn is copied at the nearest whole pixel, which is much
        // cheaper than a resampled draw and looks the same in flight.
        if (p->rotation == 0.0f)
        {
            g.drawImageAt (p->image, juce::roundToInt (p->position.x - cx), juce::roundToInt (p->position.y - cy));
            continue;
        }

        const int step = juce::roundToInt (p->rotation / turnStepRadians);

        if (step != p->turnedStep || ! p->turned.isValid())
        {
            p->turned = getTurnedCopy (p->image, step);
            p->turnedStep = step;
        }

        g.drawImageAt (p->turned, juce::roundToInt (p->position.x - (float) p->turned.getWidth() / 2.0f),
                       juce::roundToInt (p->position.y - (float) p->turned.getHeight() / 2.0f));
    }
}

juce::Image ParticleSystem::getTurnedCopy (const juce::Image& picture, int step)
{
    const auto key = std::make_pair (picture.getPixelData(), step);

    if (const auto cached = turnedCopies.find (key); cached != turnedCopies.end())
        return cached->second.turned;

    if ((int) turnedCopies.size() >= maxTurnedCopies)
        turnedCopies.clear();

    const float cx = (float) picture.getWidth() / 2.0f, cy = (float) picture.getHeight() / 2.0f;
    const int side = (int) std::ceil (std::hypot ((float) picture.getWidth(), (float) picture.getHeight())) + 2;
    juce::Image turned (juce::Image::ARGB, side, side, true);

    {
        juce::Graphics tg (turned);
        tg.drawImageTransformed (picture, juce::AffineTransform::rotation ((float) step * turnStepRadians, cx, cy)
                                              .translated ((float) side / 2.0f - cx, (float) side / 2.0f - cy), false);
    }

    turnedCopies[key] = { picture, turned };
    return turned;
}

void releaseParticleImages()
{
    ParticleSprites::release();
}
