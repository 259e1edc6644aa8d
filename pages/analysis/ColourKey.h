#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The legend beside the pitch trace and the staff: the five colours of the pitch scale from
    sharp (top) to flat (bottom), with "sharp" and "flat" written over it.
*/
class ColourKey final : public juce::Component
{
public:
    ColourKey();

    /** The colours, top to bottom as painted: far sharp, sharp, in tune, flat, far flat. */
    static constexpr juce::uint32 farSharpColour = 0xffff00af, sharpColour = 0xffb566c4, inTuneColour = 0xff00e600,
                                  flatColour = 0xffffa61a, farFlatColour = 0xffff1a1a;

    juce::Label& getSharpLabel() noexcept  { return sharpLabel; }
    juce::Label& getFlatLabel() noexcept   { return flatLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Label sharpLabel, flatLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourKey)
};
