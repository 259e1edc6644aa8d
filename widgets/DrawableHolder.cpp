#include "widgets/DrawableHolder.h"

DrawableHolder::DrawableHolder()
{
    setInterceptsMouseClicks (false, false);
}

DrawableHolder::DrawableHolder (juce::Drawable& drawable) : DrawableHolder()
{
    shown = &drawable;
    addAndMakeVisible (drawable);
}

DrawableHolder::DrawableHolder (std::unique_ptr<juce::Drawable> drawable) : DrawableHolder()
{
    owned = std::move (drawable);
    shown = owned.get();

    if (shown != nullptr)
        addAndMakeVisible (*shown);
}

DrawableHolder::~DrawableHolder()
{
    if (shown != nullptr)
        removeChildComponent (shown);
}
