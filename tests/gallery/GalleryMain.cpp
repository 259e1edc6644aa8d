// The gallery program: paints every registered shot into PNG files and, with --check,
// verifies that every expected picture is there and shows something.

#include "Gallery.h"

#include "widgets/ZVTLookAndFeel.h"

#include "tests/support/WindowManagerAtoms.h"

#include <algorithm>
#include <iostream>

namespace gallery
{

// Collects the widget families, paints their shots and writes them as PNG files with a contact
// sheet. Registrars fill one shared list during static initialisation; run then calls each chosen
// family's fill function, renders its shots at each scale and, if asked, reads the files back from
// disk. Errors are printed and counted rather than ending the run, and any failure makes the exit
// code 1. The list is a static inside its function because the order of static initialisation
// across source files is not fixed: the first registrar to run creates it.
std::vector<RegisteredFamily>& registeredFamilies()
{
    static std::vector<RegisteredFamily> families;
    return families;
}

// Sorting after every insertion keeps the list in name order whatever order the registrars run in.
// Two families with the same name would both stay and write into the same folder.
FamilyRegistrar::FamilyRegistrar (const char* familyName, FillFunction fill)
{
    auto& families = registeredFamilies();
    families.push_back ({ familyName, fill });
    std::sort (families.begin(), families.end(),
               [] (const RegisteredFamily& a, const RegisteredFamily& b) { return a.name < b.name; });
}

void setButtonState (juce::Button& button, juce::Button::ButtonState state)
{
    button.setState (state);
}

void addButtonStates (Family& family, const juce::String& prefix, int width, int height,
                      std::function<std::unique_ptr<juce::Button>()> make, LookAndFeelFactory lookAndFeel)
{
    struct State
    {
        const char* name;
        juce::Button::ButtonState mouse;
        bool on, enabled;
    };
    static constexpr State states[] = {
        { "normal", juce::Button::buttonNormal, false, true },
        { "hover", juce::Button::buttonOver, false, true },
        { "down", juce::Button::buttonDown, false, true },
        { "on", juce::Button::buttonNormal, true, true },
        { "disabled", juce::Button::buttonNormal, false, false },
    };
    // Each factory holds its own copies of make and state, as it is called long after this loop
    // has ended.
    for (auto& state : states)
        family.add (prefix + "-" + state.name, width, height, [make, state]() -> std::unique_ptr<juce::Component>
        {
            auto button = make();
            button->setToggleState (state.on, juce::dontSendNotification);
            button->setEnabled (state.enabled);
            // Set last, because a JUCE button works out its mouse state afresh when its enabled
            // flag changes.
            setButtonState (*button, state.mouse);
            return button;
        }, lookAndFeel);
}

namespace
{
// Drives both the rendering and the check. The contact sheet takes its cells from scale 1, so that
// value must stay in the list.
constexpr int scales[] = { 1, 2 };
constexpr int sheetLabelHeight = 18;
constexpr int sheetGap = 10;
constexpr int sheetMaxWidth = 1500;

// Used for writing and for checking, so both look for a shot under the same path.
juce::File shotFile (const juce::File& out, const juce::String& family, const Shot& shot, int scale)
{
    return out.getChildFile (family).getChildFile (shot.name + "@" + juce::String (scale) + "x.png");
}

/** The whole gallery's sheet sits in the output folder; one family's in that family's folder. */
juce::File contactSheetFile (const juce::File& out, const juce::String& only)
{
    return (only.isEmpty() ? out : out.getChildFile (only)).getChildFile ("contact-sheet.png");
}

juce::Colour backgroundFor (const Shot& shot, juce::LookAndFeel& lookAndFeel)
{
    // A default-constructed juce::Colour is transparent, so a shot that names no background takes
    // the look-and-feel's.
    if (! shot.background.isTransparent())
        return shot.background;
    return lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId);
}

// Returns an invalid image when the factory yields no component; run counts that as a failure.
juce::Image renderShot (const Shot& shot, int scale)
{
    // The look-and-feel is made first and released last: it must outlive the component.
    std::unique_ptr<juce::LookAndFeel> lookAndFeel = shot.lookAndFeel ? shot.lookAndFeel() : nullptr;
    auto component = shot.make();
    if (component == nullptr)
        return {};
    if (lookAndFeel != nullptr)
        component->setLookAndFeel (lookAndFeel.get());
    component->setBounds (0, 0, shot.width, shot.height);

    juce::Image image (juce::Image::ARGB, shot.width * scale, shot.height * scale, true);
    {
        juce::Graphics g (image);
        // Filled before the scale is applied. The component keeps its logical size and only the
        // drawing is enlarged: a shot of 120 by 36 becomes 240 by 72 pixels at scale 2, with the
        // same layout.
        g.fillAll (backgroundFor (shot, component->getLookAndFeel()));
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        component->paintEntireComponent (g, true);
    }
    component->setLookAndFeel (nullptr);
    component.reset();
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // juce::FileOutputStream appends to an existing file, so an old picture must be removed first
    // or the new data would land behind it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

struct SheetCell
{
    juce::String label;
    juce::Image image;
};

juce::Image makeContactSheet (const std::vector<SheetCell>& cells, juce::Colour background)
{
    // Cells flow left to right in rows no wider than sheetMaxWidth.
    struct Placed { int x, y; };
    std::vector<Placed> places;
    int x = sheetGap, y = sheetGap, rowHeight = 0, sheetWidth = 0;
    for (auto& cell : cells)
    {
        // Narrow pictures still take 140 pixels, which leaves room for their label.
        const int w = std::max (cell.image.getWidth(), 140);
        const int h = cell.image.getHeight() + sheetLabelHeight;
        // The first test keeps a picture that is too wide from leaving an empty row behind: at the
        // start of a row it is placed anyway. With one 140-wide cell placed, x is 160, and a
        // 1400-wide picture would need 1570, so it moves to the next row.
        if (x > sheetGap && x + w + sheetGap > sheetMaxWidth)
        {
            x = sheetGap;
            y += rowHeight + sheetGap;
            rowHeight = 0;
        }
        places.push_back ({ x, y });
        x += w + sheetGap;
        rowHeight = std::max (rowHeight, h);
        // x already includes the gap after the cell, which becomes the right margin.
        sheetWidth = std::max (sheetWidth, x);
    }
    const int sheetHeight = y + rowHeight + sheetGap;

    // Without cells the width would be 0, so it is raised to 1 to give a valid image.
    juce::Image sheet (juce::Image::ARGB, std::max (sheetWidth, 1), std::max (sheetHeight, 1), true);
    juce::Graphics g (sheet);
    g.fillAll (background.darker (0.4f));
    g.setFont (juce::Font (12.0f));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        auto& cell = cells[i];
        auto& place = places[i];
        g.setColour (juce::Colours::lightgrey);
        g.drawText (cell.label, place.x, place.y, std::max (cell.image.getWidth(), 140), sheetLabelHeight - 2,
                    juce::Justification::centredLeft, true);
        g.drawImageAt (cell.image, place.x, place.y + sheetLabelHeight);
    }
    return sheet;
}

// A picture is blank when every pixel has the same colour or nothing is opaque.
juce::String checkPicture (const juce::File& file, int expectedWidth, int expectedHeight)
{
    if (! file.existsAsFile())
        return "missing";
    auto image = juce::ImageFileFormat::loadFrom (file);
    if (! image.isValid())
        return "does not decode";
    // An expected width of 0 skips the size test, as for the contact sheet, whose size depends on
    // its cells.
    if (expectedWidth > 0 && (image.getWidth() != expectedWidth || image.getHeight() != expectedHeight))
        return "is " + juce::String (image.getWidth()) + "x" + juce::String (image.getHeight())
               + ", expected " + juce::String (expectedWidth) + "x" + juce::String (expectedHeight);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto first = pixels.getPixelColour (0, 0);
    bool varied = false, opaque = false;
    // Stops after the first row by which both a second colour and a visible pixel have been found.
    for (int y = 0; y < image.getHeight() && ! (varied && opaque); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            varied = varied || c != first;
            opaque = opaque || c.getAlpha() != 0;
        }
    if (! varied || ! opaque)
        return "is blank";
    return {};
}

struct Options
{
    juce::File out;
    bool check = false;
    juce::String only;
};

// Unknown arguments are ignored, and so is --out or --only as the last argument with no value
// after it.
Options parseOptions (const juce::StringArray& args)
{
    Options options;
    options.out = juce::File::getCurrentWorkingDirectory().getChildFile ("build/gallery");
    for (int i = 0; i < args.size(); ++i)
    {
        // getChildFile also accepts an absolute path, which then replaces the working directory.
        if (args[i] == "--out" && i + 1 < args.size())
            options.out = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (args[i] == "--check")
            options.check = true;
        else if (args[i] == "--only" && i + 1 < args.size())
            options.only = args[++i];
    }
    return options;
}

int run (const Options& options)
{
    ZVTLookAndFeel defaultLookAndFeel;
    // Must come before any shot is built, since components without a look-and-feel of their own
    // use the default.
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);

    std::vector<Family> families;
    for (auto& registered : registeredFamilies())
        if (options.only.isEmpty() || options.only == registered.name)
        {
            // The reference from back() is used during this call alone; adding the next family may
            // move the vector's elements.
            families.emplace_back (registered.name);
            registered.fill (families.back());
        }

    int failures = 0;
    std::vector<SheetCell> cells;
    for (auto& family : families)
        for (auto& shot : family.shots)
            for (int scale : scales)
            {
                auto image = renderShot (shot, scale);
                const auto file = shotFile (options.out, family.name, shot, scale);
                if (! image.isValid() || ! writePng (image, file))
                {
                    std::cerr << "could not write " << file.getFullPathName() << "\n";
                    ++failures;
                }
                // juce::Image shares its pixel data, so keeping the picture for the sheet does not
                // copy it.
                if (scale == 1 && image.isValid())
                    cells.push_back ({ family.name + "/" + shot.name, image });
            }

    const auto background = defaultLookAndFeel.findColour (juce::ResizableWindow::backgroundColourId);
    if (! writePng (makeContactSheet (cells, background), contactSheetFile (options.out, options.only)))
    {
        std::cerr << "could not write the contact sheet\n";
        ++failures;
    }

    int shots = 0;
    for (auto& family : families)
        shots += (int) family.shots.size();
    std::cout << "gallery: " << shots << " shots of " << families.size() << " families in "
              << options.out.getFullPathName() << "\n";

    if (options.check)
    {
        for (auto& family : families)
            for (auto& shot : family.shots)
                for (int scale : scales)
                {
                    const auto file = shotFile (options.out, family.name, shot, scale);
                    const auto problem = checkPicture (file, shot.width * scale, shot.height * scale);
                    if (problem.isNotEmpty())
                    {
                        std::cerr << file.getFullPathName() << " " << problem << "\n";
                        ++failures;
                    }
                }
        const auto problem = checkPicture (contactSheetFile (options.out, options.only), 0, 0);
        if (problem.isNotEmpty())
        {
            std::cerr << "contact sheet " << problem << "\n";
            ++failures;
        }
        // Catches a --only name that matches no family, which would otherwise leave nothing to
        // check but the sheet.
        if (shots == 0)
        {
            std::cerr << "no shots registered\n";
            ++failures;
        }
    }

    // Cleared before defaultLookAndFeel goes out of scope, so that JUCE does not keep a pointer to
    // it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return failures == 0 ? 0 : 1;
}
} // namespace
} // namespace gallery

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The framework's windows use window-manager atoms that only a window manager creates.
    zvtest::createWindowManagerAtoms();

    // Declared outside the block so that the framework is shut down before the result is returned.
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI framework;
        result = gallery::run (gallery::parseOptions (args));
    }
    return result;
}
