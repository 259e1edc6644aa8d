#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A component that shows one drawable at the drawable's own coordinates, owned or not. It
    takes no mouse clicks, so it can lie over controls as a highlight.
*/
class DrawableHolder final : public juce::Component
{
public:
    DrawableHolder();
    /** Shows a drawable it does not own (the caller keeps it alive while it is shown). */
    explicit DrawableHolder (juce::Drawable& drawable);
    /** Shows a drawable it owns. */
    explicit DrawableHolder (std::unique_ptr<juce::Drawable> drawable);
    ~DrawableHolder() override;

    juce::Drawable* getDrawable() const noexcept { return shown; }

private:
    std::unique_ptr<juce::Drawable> owned;
    juce::Drawable* shown = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawableHolder)
};
