#pragma once

// The widget gallery: a program that paints every registered widget in its states into
// PNG files, so that the look of the controls can be checked by eye and by a test.
//
// Each widget family registers its pictures ("shots") in a file of its own,
// tests/gallery/<Family>Gallery.cpp, with one block:
//
//     #include "Gallery.h"
//
//     ZV_GALLERY_FAMILY (buttons)
//     {
//         family.add ("text-normal", 120, 36, []
//         {
//             auto b = std::make_unique<QuorTextButton> ("Start");
//             return b;
//         });
//         family.add ("text-down", 120, 36, []
//         {
//             auto b = std::make_unique<QuorTextButton> ("Start");
//             gallery::setButtonState (*b, juce::Button::buttonDown);
//             return b;
//         });
//         family.add ("big-text", 160, 48, makeButton,
//                     [] { return std::make_unique<ZVTBigTextLookAndFeel> (24.0f); });
//     }
//
// The block runs once the framework is initialised, so factories may build anything. For
// every shot the program builds the component with its factory, gives it the shot's size,
// paints it over the look-and-feel's window background at scale 1 and 2 and writes
//
//     <out>/<family>/<shot>@1x.png and <out>/<family>/<shot>@2x.png
//
// and finally one contact sheet of every shot at scale 1, <out>/contact-sheet.png (with
// --only, <out>/<family>/contact-sheet.png). With
// --check the program then reads every expected file back and fails (exit code 1) when one
// is missing, does not decode, has the wrong size or shows nothing but the background.
//
// Command line: zv_gallery [--out folder] [--check] [--only family]
// (default folder: build/gallery). A real X display is available (each family's test runs the
// program on an Xvfb of its own), so shots may use windows, call-out boxes and desktop components.
//
// Family and shot names become folder and file names: use lower case, digits and dashes.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace gallery
{

/** One picture: a component built in one state, painted at the given logical size. */
struct Shot
{
    juce::String name;
    int width = 0;
    int height = 0;

    /** Builds the component in the state to show; called once per scale. */
    std::function<std::unique_ptr<juce::Component>()> make;

    /** Optional look-and-feel set on the component; without one the component uses the
        program's default look-and-feel (ZVTLookAndFeel). It outlives the component. */
    std::function<std::unique_ptr<juce::LookAndFeel>()> lookAndFeel;

    /** The colour under the component; transparent means the look-and-feel's
        window background. */
    juce::Colour background;
};

/** The shots of one widget family, filled by its ZV_GALLERY_FAMILY block. */
class Family
{
public:
    explicit Family (juce::String familyName) : name (std::move (familyName)) {}

    void add (Shot shot) { shots.push_back (std::move (shot)); }

    void add (const juce::String& shotName, int width, int height,
              std::function<std::unique_ptr<juce::Component>()> make,
              std::function<std::unique_ptr<juce::LookAndFeel>()> lookAndFeel = {},
              juce::Colour background = {})
    {
        add (Shot { shotName, width, height, std::move (make), std::move (lookAndFeel), background });
    }

    const juce::String name;
    std::vector<Shot> shots;
};

using FillFunction = void (*) (Family&);

/** Registers a family's fill function at static initialisation; use ZV_GALLERY_FAMILY. */
struct FamilyRegistrar
{
    FamilyRegistrar (const char* familyName, FillFunction fill);
};

/** The registered families in name order (filled by the registrars). */
struct RegisteredFamily
{
    juce::String name;
    FillFunction fill;
};
std::vector<RegisteredFamily>& registeredFamilies();

using LookAndFeelFactory = std::function<std::unique_ptr<juce::LookAndFeel>()>;

/** Adds five shots of a button, <prefix>-normal, -hover, -down, -on (toggled on) and
    -disabled, each from a new button made by make. */
void addButtonStates (Family& family, const juce::String& prefix, int width, int height,
                      std::function<std::unique_ptr<juce::Button>()> make, LookAndFeelFactory lookAndFeel = {});

/** Puts a button into a mouse state (normal, over, down) for a picture, as a real mouse
    would; the state stays until a mouse event changes it. */
void setButtonState (juce::Button& button, juce::Button::ButtonState state);

} // namespace gallery

#define ZV_GALLERY_FAMILY(familyName)                                                              \
    static void zvGalleryFill_##familyName (::gallery::Family& family);                            \
    static const ::gallery::FamilyRegistrar zvGalleryRegistrar_##familyName { #familyName,          \
                                                                             &zvGalleryFill_##familyName }; \
    static void zvGalleryFill_##familyName ([[maybe_unused]] ::gallery::Family& family)
