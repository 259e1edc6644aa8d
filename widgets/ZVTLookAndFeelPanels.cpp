// ZVTLookAndFeel: popup menus, the menu bar, tree views, bubbles, call-out boxes and file browsers.

#include "ZVTLookAndFeel.h"

#include <cmath>

#include "Rounding.h"

// Draws and lays out the panel-like widgets: menus, tree arrows, bubbles, call-out boxes and file
// browser rows. The painting methods work from their arguments and colours looked up at paint
// time, so a repaint is enough to show a changed colour. The two menu bar overrides must agree
// with each other, so both take their numbers from fitMenuBar, which measures the whole bar again
// on each call. The file browser is covered by three hooks: one makes the up button, one places
// the children, and one paints a row.
void ZVTLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (findColour (juce::PopupMenu::textColourId).brighter (0.1f).withAlpha ((juce::uint8) 0x1a));
    g.drawRect (0, 0, width, height);
}

namespace
{
/** How the menu bar's names share its width: a scale for the type and the space around each. */
struct MenuBarFit
{
    // Multiplies the height of the framework's menu bar font; 1 leaves it as it is.
    float typeScale = 1.0f;
    // Pixels added to the width of one name, covering both of its sides together.
    float padding = 0.0f;
};

// Tries three steps in order: full padding, reduced padding, then smaller type. With a bar 24 high
// and five names measuring 200 in total, full padding needs 200 + 5 * 24 = 320. A bar 300 wide
// therefore gets padding (300 - 200) / 5 = 20 at full type size. A bar 220 wide cannot hold even
// 200 + 5 * 8 = 240, so the type scale becomes (220 - 40) / 200 = 0.9 with padding 8.
MenuBarFit fitMenuBar (juce::MenuBarComponent& bar, const juce::Font& font)
{
    const float padding = (float) bar.getHeight();
    const auto names = bar.getModel() != nullptr ? bar.getModel()->getMenuBarNames() : juce::StringArray();

    // Leaving here on an empty list, which also stands for a bar without a model, keeps the
    // divisions by count below away from zero.
    if (names.isEmpty())
        return { 1.0f, padding };

    float text = 0.0f;
    for (auto& name : names)
        text += font.getStringWidthFloat (name);

    const auto count = (float) names.size();
    const auto width = (float) bar.getWidth();

    if (text + count * padding <= width)
        return { 1.0f, padding };

    const float leastPadding = padding / 3.0f;

    if (text + count * leastPadding <= width)
        return { 1.0f, (width - text) / count };

    // The lower limit keeps the scale positive when the least padding alone is wider than the bar
    // and the subtraction goes negative.
    return { juce::jmax (0.05f, (width - count * leastPadding) / text), leastPadding };
}
} // namespace

juce::Font ZVTLookAndFeel::getMenuBarFont (juce::MenuBarComponent& bar, int itemIndex, const juce::String& itemText)
{
    // The unscaled font must come from the base class. Asking this override instead would recurse,
    // and fitMenuBar has to measure the names at their full size.
    const auto font = LookAndFeel_V4::getMenuBarFont (bar, itemIndex, itemText);
    return font.withHeight (font.getHeight() * fitMenuBar (bar, font).typeScale);
}

int ZVTLookAndFeel::getMenuBarItemWidth (juce::MenuBarComponent& bar, int itemIndex, const juce::String& itemText)
{
    // Starts from the same unscaled font as getMenuBarFont and applies the scale to the measured
    // width, so the item's width matches the type it will be drawn in.
    const auto font = LookAndFeel_V4::getMenuBarFont (bar, itemIndex, itemText);
    const auto fit = fitMenuBar (bar, font);
    // Rounded down, so the widths never add up to more than the bar.
    return (int) std::floor (font.getStringWidthFloat (itemText) * fit.typeScale + fit.padding);
}

void ZVTLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                               bool isOpen, bool isMouseOver)
{
    // The arrow is built in a unit square, pointing down when open and right when closed, and is
    // scaled into place at the end.
    juce::Path triangle;
    if (isOpen)
        triangle.addTriangle (0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f);
    else
        triangle.addTriangle (0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 1.0f);

    // The box is inset 2 pixels at the sides and uses the middle half of the height. An area of 20
    // by 20 gives a box of 16 by 10, in which the arrow, keeping its proportions, becomes 10 by
    // 10.
    const juce::Rectangle<float> box (area.getX() + 2.0f, area.getY() + area.getHeight() / 4.0f,
                                      juce::jmax (0.0f, area.getWidth() - 4.0f), juce::jmax (0.0f, area.getHeight() / 2.0f));
    g.setColour (juce::Colours::white.withAlpha (isMouseOver ? 0.5f : 0.3f));
    g.fillPath (triangle, triangle.getTransformToScaleToFit (box, true));
}

void ZVTLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                 const juce::Rectangle<float>& body)
{
    // Half a pixel is taken off on each side so that the 1-pixel outline, which straddles the
    // path, stays inside the body.
    const auto inner = juce::Rectangle<float> (body.getX() + 0.5f, body.getY() + 0.5f,
                                               juce::jmax (0.0f, body.getWidth() - 1.0f),
                                               juce::jmax (0.0f, body.getHeight() - 1.0f));
    juce::Path path;
    // The second rectangle is the room the arrow may use, so it has to include the tip, which can
    // lie outside the body. The arrow's base shrinks with small bubbles: a body of 30 by 20 gives
    // min(10, 6, 4) = 4.
    path.addBubble (inner, inner.getUnion (juce::Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)), tip, 5.0f,
                    juce::jmin (10.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void ZVTLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                               juce::Image& cachedImage)
{
    // The shadow is rendered only while the caller's image is null, then reused through the
    // reference. A caller whose path or size has changed must pass a null image again to get a
    // matching shadow.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0xb2), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Images are drawn with the opacity of the current colour, so an opaque one is set before the
    // shadow goes down.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    auto& scheme = getCurrentColourScheme();
    // The alpha is forced to full so that the shadow beneath the box cannot show through its body.
    g.setColour (scheme.getUIColour (ColourScheme::widgetBackground).withAlpha (1.0f));
    g.fillPath (path);
    g.setColour (scheme.getUIColour (ColourScheme::outline).withAlpha ((juce::uint8) 0xcc));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

//==============================================================================
void ZVTLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                         const juce::String& filename, juce::Image* icon,
                                         const juce::String& fileSizeDescription,
                                         const juce::String& fileTimeDescription, bool isDirectory,
                                         bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    // The list interface is not itself a Component, hence the cast. When it succeeds, colours set
    // on the list take precedence over those of the look-and-feel.
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    auto colourOf = [&] (int id) { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    if (isItemSelected)
        g.fillAll (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));

    // Text starts at 4 for files; directories move it to 32 to clear the icon, even if neither the
    // given icon nor a default folder image is available.
    int x = 4;
    if (isDirectory)
    {
        const juce::Rectangle<float> iconArea (2.0f, 2.0f, 28.0f, (float) height - 4.0f);
        if (icon != nullptr && icon->isValid())
            g.drawImageWithin (*icon, 2, 2, 28, height - 4,
                               juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
        else if (auto* folder = getDefaultFolderImage())
            folder->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                                1.0f);
        x = 32;
    }

    const auto textColour = colourOf (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                                     : juce::DirectoryContentsDisplayComponent::textColourId);
    g.setColour (textColour);
    // Type is 40 percent of the row height up to 18, so a row of 30 gives 12. The lower limit
    // keeps the height positive for a row of no height.
    g.setFont (baseFont.withHeight (juce::jlimit (0.1f, 10000.0f, juce::jmin ((float) height * 0.4f, 18.0f))));

    if (width > 450 && ! isDirectory)
    {
        // At a width of 500 the name ends at 350, the size is right-aligned in 350 to 392, and the
        // date in 400 to 492. Directories and rows up to 450 wide give the name the whole row.
        const int sizeX = roundHalfEven (width * 0.7), dateX = roundHalfEven (width * 0.8);
        g.drawFittedText (filename, x, 0, sizeX - x, height, juce::Justification::centredLeft, 1);
        g.setColour (textColour.withMultipliedAlpha (0.6f));
        g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
    }
}

juce::Button* ZVTLookAndFeel::createFileBrowserGoUpButton()
{
    // Returned as a raw pointer; the caller takes ownership.
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    // The line runs from y = 100 to y = 0, and y grows downwards, so the arrow points up.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath image;
    image.setFill (juce::Colours::white.withAlpha ((juce::uint8) 0x66));
    image.setPath (arrow);
    // The button keeps its own copy of the drawable, so the local image may go out of scope.
    button->setImages (&image);
    return button;
}

void ZVTLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                 juce::DirectoryContentsDisplayComponent* fileList,
                                                 juce::FilePreviewComponent* preview, juce::ComboBox* currentPathBox,
                                                 juce::TextEditor* filenameBox, juce::Button* goUpButton)
{
    // From here on, 8 + w is the right edge shared by the path row, the list and the name box. The
    // preview has to be placed first because it reduces w. In a browser 616 wide, w is 600; a
    // preview takes 200 at x = 408 and leaves w = 396, so the other children end at 404.
    int w = browser.getWidth() - 16;
    if (preview != nullptr)
    {
        preview->setBounds (8 + w - w / 3, 0, w / 3, browser.getHeight());
        w -= w / 3 + 4;
    }
    if (currentPathBox != nullptr)
        currentPathBox->setBounds (8, 4, w - 56, 22);
    if (goUpButton != nullptr)
        goUpButton->setBounds (w - 42, 4, 50, 22);

    // Used as it stands only when there is no list component; otherwise the name box goes 4 pixels
    // below the list, inside the 30 pixels left free at the bottom.
    int nameY = 30;
    if (auto* listComponent = dynamic_cast<juce::Component*> (fileList))
    {
        listComponent->setBounds (8, 30, w, browser.getHeight() - 60);
        nameY = listComponent->getBottom() + 4;
    }
    if (filenameBox != nullptr)
        filenameBox->setBounds (58, nameY, w - 50, 22);
}
