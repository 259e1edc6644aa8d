#pragma once

#include "widgets/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A picture component that fades by an opacity of its own instead of the component alpha:
    the picture is resampled and faded once, so a face shown over a live view costs a pixel
    copy per paint rather than a resampled layer.
*/
class FacePicture : public juce::ImageComponent
{
public:
    FacePicture() = default;

    /** The picture, drawn centred and fitted. */
    void setPicture (const juce::Image& picture);

    /** 0 (not drawn) to 1; repaints when it changes. */
    void setOpacity (float newOpacity);
    float getOpacity() const noexcept  { return opacity; }

    void paint (juce::Graphics&) override;

private:
    ScaledPicture picture;
    float opacity = 1.0f;
};
