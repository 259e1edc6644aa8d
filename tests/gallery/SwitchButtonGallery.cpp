// The slide switch on and off, with the knob where painting slides it.

#include "Gallery.h"

#include "widgets/SwitchButton.h"

namespace
{
std::unique_ptr<juce::Component> makeSwitch (bool on, bool enabled)
{
    auto button = std::make_unique<SwitchButton> ("switch");
    button->setToggleState (on, juce::dontSendNotification);
    button->setEnabled (enabled);
    return button;
}
} // namespace

ZV_GALLERY_FAMILY (switchbutton)
{
    family.add ("off", 60, 30, [] { return makeSwitch (false, true); });
    family.add ("on", 60, 30, [] { return makeSwitch (true, true); });
    family.add ("big-on", 120, 56, [] { return makeSwitch (true, true); });
    family.add ("disabled", 60, 30, [] { return makeSwitch (false, false); });
}
