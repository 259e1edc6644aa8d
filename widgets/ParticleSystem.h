#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

/** A transparent overlay that plays a short celebration: bursts of smileys, beamed eighth notes,
    stars, dots or bars that shoot out from a ring around a point, then fall and fade.

    Each startBurst adds two or four particles (240 at most alive); a quarter second after the
    last burst every particle starts to fall. The look (one of five styles) is picked at random,
    kept for the whole celebration and picked again when the last particle has died. The
    simulation advances by a fixed step of 1/60 s per 16 ms tick, whatever time really passed.
*/
class ParticleSystem : public juce::Component,
                       private juce::Timer
{
public:
    /** One sprite in flight (pixels, seconds and clockwise radians of the component). */
    struct Particle
    {
        juce::Image image;   ///< the sprite recoloured for this particle and drawn at its scale (shared)
        juce::Point<float> position, velocity;
        float lifetime = 3.0f, age = 0.0f, rotation = 0.0f, angularVelocity = 0.0f;
        float scale = 1.0f, drag = 1.0f, gravity = 0.0f;
        juce::Image turned;        ///< the picture at the angle step turnedStep, for painting
        int turnedStep = -1000000;
    };

    /** A turning sprite is painted from a copy turned to the nearest step of this many radians:
        at the slowest spin of a second a step lasts several frames, so the copy is made far
        less often than it is drawn. Particles of one picture share the copy of each step. */
    static constexpr float turnStepRadians = 0.04f;
    static constexpr int maxTurnedCopies = 512;
    int getNumTurnedCopies() const noexcept  { return (int) turnedCopies.size(); }

    /** The six sprites the styles draw from. */
    enum class Sprite { smiley, smileyWithHat, beamedEighths, dot, star, shortBar };

    /** Uses the system random generator and the wall clock. */
    ParticleSystem();

    /** For tests and previews: random numbers from random (which must outlive the component)
        and milliseconds from clock.
    */
    ParticleSystem (juce::Random& random, std::function<juce::int64()> clock);

    ~ParticleSystem() override;

    /** Emits one burst on the circle of radius around centre (component coordinates). */
    void startBurst (juce::Point<float> centre, float radius);

    /** One simulation step (normally run by the 16 ms timer). */
    void step();

    int getNumParticles() const noexcept                 { return particles.size(); }
    const Particle& getParticle (int index) const        { return *particles.getUnchecked (index); }
    int getStyle() const noexcept                        { return style; }
    float getSizeScale() const noexcept                  { return sizeScale; }
    bool isRunning() const noexcept                      { return isTimerRunning(); }

    /** Replaces the random style, for previews; 0 to 4. */
    void setStyle (int newStyle)  { style = juce::jlimit (0, 4, newStyle); }

    /** Particles per burst of a style. */
    static int getParticlesPerBurst (int style) noexcept  { return style == 4 ? 4 : 2; }

    /** A copy of sprite with every pixel given tint's hue and saturation, keeping the sprite's
        brightness and alpha.
    */
    static juce::Image makeTintedImage (const juce::Image& sprite, juce::Colour tint);

    /** The shared image of a sprite (decoded on first use). */
    static juce::Image getSpriteImage (Sprite sprite);

    /** Particles share their pictures: a tint is rounded to one of tintSteps hues and
        saturations and a scale to a scaleSteps-th of the size scale, and each picture is made
        the first time it is needed. */
    static constexpr int tintSteps = 4, scaleSteps = 5, maxCachedImages = 256;
    int getNumCachedImages() const noexcept  { return (int) imageCache.size(); }

    /** What the last step repainted: the boxes the particles covered before it and cover
        after it, as the cells of a grid of dirtyGrid pixels they touch, merged. */
    const juce::RectangleList<int>& getLastRepaintedRegion() const noexcept  { return lastRepainted; }
    static constexpr int dirtyGrid = 32;

    static constexpr int maxParticles = 240;
    static constexpr int tickMs = 16;
    static constexpr float stepSeconds = 1.0f / 60.0f;
    static constexpr juce::int64 fallDelayMs = 250;
    static constexpr float fallGravity = 1500.0f;

    void paint (juce::Graphics&) override;

private:
    struct ParticleType
    {
        Sprite sprite;
        bool randomRotation, randomScale;
        juce::Colour colour;
        bool fixedColour;
    };

    static juce::Array<ParticleType> getStyleTypes (int style);

    void timerCallback() override;
    void chooseRandomStyle();
    void emitParticles (const juce::Array<ParticleType>& types, int count, juce::Point<float> centre,
                        float radius, float baseSpeed, float lifetime);
    void addParticle (const ParticleType& type, juce::Colour colour, juce::Point<float> position,
                      juce::Point<float> velocity, float angularVelocity, float scale, float lifetime);
    juce::Image getParticleImage (Sprite sprite, juce::Colour colour, float scale);
    juce::Image getTurnedCopy (const juce::Image& picture, int step);

    juce::OwnedArray<Particle> particles;
    std::map<juce::uint64, juce::Image> imageCache;

    /** A turned copy keeps its picture alive, so no other picture can take its pixels' address. */
    struct TurnedCopy { juce::Image picture, turned; };
    std::map<std::pair<const juce::ImagePixelData*, int>, TurnedCopy> turnedCopies;
    juce::RectangleList<int> lastRepainted;
    std::vector<juce::uint8> dirtyCells;
    juce::int64 burstStartMs = 0;
    int style = 0;
    float sizeScale = 1.0f;
    juce::Random& random;
    std::function<juce::int64()> clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticleSystem)
};

/** Frees the shared sprite images; the last step of the application's shutdown. */
void releaseParticleImages();
