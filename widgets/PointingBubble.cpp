#include "widgets/PointingBubble.h"

namespace
{
// The framework's defaults: the gap around the text body and the length of the arrow.
constexpr int margin = 15;
constexpr int arrowLength = 10;
// The arrow leaves the body this far from its corners at the least.
constexpr int cornerClearance = 8;

// The framework keeps the bubble's poll a private base; it is reached as the base it is.
juce::Timer& pollOf (juce::BubbleMessageComponent& bubble) noexcept { return (juce::Timer&) bubble; }
} // namespace

PointingBubble::PointingBubble (int fadeOutMs) : juce::BubbleMessageComponent (fadeOutMs) {}

PointingBubble::~PointingBubble()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    watch (nullptr, nullptr);
}

void PointingBubble::showPointingAt (juce::Component& newTarget, const juce::AttributedString& message,
                                     int durationMs, bool clickDismisses)
{
    pointsAtComponent = true;
    area = [this]
    {
        auto* parent = getParentComponent();
        return parent != nullptr && target != nullptr ? parent->getLocalArea (target, target->getLocalBounds())
                                                      : juce::Rectangle<int>();
    };
    watch (getParentComponent(), &newTarget);
    showAt (&newTarget, message, durationMs, clickDismisses, false);
    sleepUntilClickedOrDue (durationMs);
    place();
}

void PointingBubble::showPointingAt (std::function<juce::Rectangle<int>()> areaInParent,
                                     const juce::AttributedString& message, int durationMs, bool clickDismisses)
{
    pointsAtComponent = false;
    area = std::move (areaInParent);
    watch (getParentComponent(), nullptr);
    showAt (area(), message, durationMs, clickDismisses, false);
    sleepUntilClickedOrDue (durationMs);
    place();
}

juce::AttributedString PointingBubble::messageText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString message;
    message.setJustification (juce::Justification::centred);
    const juce::Font font (12.0f);
    message.append (breakWideWords (text, font, maxTextWidth), font, colour);
    return message;
}

juce::String PointingBubble::breakWideWords (const juce::String& text, const juce::Font& font, float maxWidth)
{
    juce::StringArray words;
    words.addTokens (text, " ", {});

    for (auto& word : words)
    {
        const float width = font.getStringWidthFloat (word);

        if (width <= maxWidth || word.length() < 2)
            continue;

        // Pieces end where a character's middle passes the even width, so the last one is not
        // a stray character; the room left under maxWidth takes that rounding.
        const float room = 2.0f * font.getHeight();
        const float target = width / std::ceil (width / juce::jmax (room, maxWidth - room));
        juce::String broken, piece;

        for (auto p = word.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto character = juce::String::charToString (*p);

            // Measured as a whole: a run of glyphs is not the sum of the single ones.
            if (piece.isNotEmpty()
                && 0.5f * (font.getStringWidthFloat (piece) + font.getStringWidthFloat (piece + character)) > target)
            {
                broken << piece << "\n";
                piece.clear();
            }

            piece << character;
        }

        word = broken + piece;
    }

    return words.joinIntoString (" ");
}

void PointingBubble::sleepUntilClickedOrDue (int durationMs)
{
    // The framework looks for a click or the end of the bubble's time every 77 ms for as long
    // as it shows. Here it looks only when woken: by a mouse press (every press in the
    // program reaches the global mouse listeners) and at the end of that time.
    dueAt = durationMs > 0 ? juce::Time::getMillisecondCounter() + (juce::uint32) durationMs : 0;

    auto& desktop = juce::Desktop::getInstance();
    desktop.removeGlobalMouseListener (this);
    desktop.addGlobalMouseListener (this);
    sleepUntilDue();
}

void PointingBubble::sleepUntilDue()
{
    if (dueAt == 0)
    {
        pollOf (*this).stopTimer();
        return;
    }

    // The framework ends the bubble only once its time is past, so the look comes just after.
    const auto now = juce::Time::getMillisecondCounter();
    pollOf (*this).startTimer (now < dueAt ? (int) (dueAt - now) + 1 : 1);
}

void PointingBubble::mouseDown (const juce::MouseEvent&)
{
    if (isVisible())
        pollOf (*this).startTimer (1);
}

void PointingBubble::timerCallback()
{
    juce::BubbleMessageComponent::timerCallback();

    // Still running: the bubble stays, and waits for the next click or its end.
    if (pollOf (*this).isTimerRunning())
        sleepUntilDue();
}

void PointingBubble::place()
{
    auto* parent = getParentComponent();

    if (parent == nullptr || ! area)
        return;

    const auto pointed = area();
    setPosition (pointed, margin, arrowLength);

    // Pushed back inside the parent: the arrow below keeps pointing at the target.
    const auto bounds = getBounds().constrainedWithin (parent->getLocalBounds());
    setBounds (bounds);
    body = getLocalBounds().reduced (margin);

    const auto local = pointed.translated (-bounds.getX(), -bounds.getY());
    const auto alongX = juce::jlimit (body.getX() + cornerClearance, juce::jmax (body.getX() + cornerClearance, body.getRight() - cornerClearance),
                                      local.getCentreX());
    const auto alongY = juce::jlimit (body.getY() + cornerClearance, juce::jmax (body.getY() + cornerClearance, body.getBottom() - cornerClearance),
                                      local.getCentreY());

    if (local.getY() >= body.getBottom())
        tip = { alongX, body.getBottom() + arrowLength };
    else if (local.getBottom() <= body.getY())
        tip = { alongX, body.getY() - arrowLength };
    else if (local.getX() >= body.getRight())
        tip = { body.getRight() + arrowLength, alongY };
    else
        tip = { body.getX() - arrowLength, alongY };

    repaint();
}

void PointingBubble::paint (juce::Graphics& g)
{
    getLookAndFeel().drawBubble (g, *this, tip.toFloat(), body.toFloat());

    g.reduceClipRegion (body);
    g.setOrigin (body.getPosition());
    paintContent (g, body.getWidth(), body.getHeight());
}

void PointingBubble::watch (juce::Component* parent, juce::Component* newTarget)
{
    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);
    if (target != nullptr)
        target->removeComponentListener (this);

    watchedParent = parent;
    target = newTarget;

    if (watchedParent != nullptr)
        watchedParent->addComponentListener (this);
    if (target != nullptr)
        target->addComponentListener (this);
}

void PointingBubble::followChange()
{
    if (! isVisible())
        return;

    // A bubble about a control that has left the screen has nothing to point at.
    if (pointsAtComponent && (target == nullptr || ! target->isShowing()))
    {
        hideWithoutPoll();
        return;
    }

    place();
}

void PointingBubble::visibilityChanged()
{
    juce::BubbleMessageComponent::visibilityChanged();

    // A hidden bubble waits for no click; while any global mouse listener is left, the desktop
    // looks at the mouse ten times a second.
    if (! isVisible())
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void PointingBubble::hideWithoutPoll()
{
    // Hidden for good: nothing is left for the framework's poll to end.
    setVisible (false);
    pollOf (*this).stopTimer();
}

void PointingBubble::componentMovedOrResized (juce::Component&, bool, bool)   { followChange(); }
void PointingBubble::componentVisibilityChanged (juce::Component&)            { followChange(); }
void PointingBubble::componentParentHierarchyChanged (juce::Component&)       { followChange(); }

void PointingBubble::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);

    if (&component == target.getComponent())
    {
        target = nullptr;
        hideWithoutPoll();
    }
}
