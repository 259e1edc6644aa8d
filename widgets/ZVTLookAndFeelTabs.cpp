// ZVTLookAndFeel: the drawing and layout of tab bars.

#include "ZVTLookAndFeel.h"

// Draws tabs on any side of a tabbed component by handling text as if it were horizontal and then
// turning it. Text is laid out in a rectangle of length along the bar and depth across it, and
// tabTextTransform maps that rectangle onto the tab's real text area. Extra components are cut out
// of the text area, so the text gets what remains. The colour and transform helpers are shared by
// drawTabButton and drawTabButtonText, which otherwise size and fit their text separately.
int ZVTLookAndFeel::getTabButtonSpaceAroundImage() { return 0; }

// A fixed length, so neither the tab's text nor its extra component influences it.
int ZVTLookAndFeel::getTabButtonBestWidth (juce::TabBarButton&, int) { return 250; }

// Deliberately empty: it replaces the base class's painting, leaving whatever lies behind the bar
// visible.
void ZVTLookAndFeel::drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&) {}

juce::Rectangle<int> ZVTLookAndFeel::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                       juce::Rectangle<int>& textArea,
                                                                       juce::Component& extra)
{
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    // Limited to the text area, so an oversized component cannot be given more room than there is.
    const int w = juce::jmin (extra.getWidth(), textArea.getWidth());
    const int h = juce::jmin (extra.getHeight(), textArea.getHeight());

    // Icons above or below the text: the framework's placements know only before and after.
    const auto vertical = extra.getProperties()[tabExtraPlacementProperty].toString();
    // The cut changes the caller's text area, but the shift does not: an icon 20 high in an area
    // starting at y = 0 occupies 3 to 23, while the text area starts at 20.
    if (vertical == "above")
        return textArea.removeFromTop (h).translated (0, 3);
    if (vertical == "below")
        return textArea.removeFromBottom (h);

    // Before and after follow the reading direction. Text on left tabs runs upwards, so its
    // beginning is at the bottom; on right tabs it runs downwards and begins at the top.
    switch (button.getExtraComponentPlacement())
    {
        case juce::TabBarButton::beforeText:
            if (orientation == juce::TabbedButtonBar::TabsAtLeft)
                return textArea.removeFromBottom (h);
            if (orientation == juce::TabbedButtonBar::TabsAtRight)
                return textArea.removeFromTop (h);
            return textArea.removeFromLeft (w);
        case juce::TabBarButton::afterText:
            if (orientation == juce::TabbedButtonBar::TabsAtLeft)
                return textArea.removeFromTop (h);
            if (orientation == juce::TabbedButtonBar::TabsAtRight)
                return textArea.removeFromBottom (h);
            return textArea.removeFromRight (w);
        default:
            // Any other placement gets no room and leaves the text area whole.
            return {};
    }
}

juce::Colour ZVTLookAndFeel::tabTextColour (juce::TabBarButton& button, bool isMouseOver, bool isMouseDown)
{
    auto& bar = button.getTabbedButtonBar();
    const int id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                       : juce::TabbedButtonBar::tabTextColourId;
    // Specified colours are tested for explicitly because findColour alone does not tell whether
    // the colour was set on the bar.
    if (bar.isColourSpecified (id))
        return bar.findColour (id);
    if (isColourSpecified (id))
        return findColour (id);

    // Being disabled outranks the mouse state, so a disabled tab does not light up under the
    // pointer.
    const float alpha = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown) ? 1.0f : 0.8f;
    return button.getTabBackgroundColour().contrasting().withMultipliedAlpha (alpha);
}

juce::AffineTransform ZVTLookAndFeel::tabTextTransform (juce::TabBarButton& button, juce::Rectangle<float> area)
{
    // For an area at (10, 20), 30 wide and 100 high, the text's origin lands on (10, 120) for left
    // tabs and its far end (100, 0) on (10, 20). For right tabs the same points land on (40, 20)
    // and (40, 120).
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            return juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                .translated (area.getX(), area.getBottom());
        case juce::TabbedButtonBar::TabsAtRight:
            return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                .translated (area.getRight(), area.getY());
        default:
            return juce::AffineTransform::translation (area.getX(), area.getY());
    }
}

void ZVTLookAndFeel::layoutTabText (juce::TextLayout& layout, juce::TabBarButton& button, float length, float depth,
                                    juce::Colour colour)
{
    // A tab with an extra component gets larger type for its depth: at depth 20 the height is 17
    // instead of 10, before the font scale. Depth counts only up to 32.
    const float share = button.getExtraComponent() != nullptr ? 0.85f : 0.5f;
    auto font = scaledFont (juce::jmin (depth, 32.0f) * share);
    // The underline marks keyboard focus on the tab itself; focus in a child does not count.
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), font, colour);
    // The length is the wrapping width, so long names can take more than one line.
    layout.createLayout (text, length);
}

void ZVTLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto active = button.getActiveArea();
    const auto tabColour = button.getTabBackgroundColour();
    auto fill = tabColour;
    // A black tab keeps its own colour even in front, and then still brightens when pressed.
    if (button.isFrontTab() && tabColour != juce::Colours::black)
        fill = frontTabColour;
    else if (isMouseDown)
        fill = tabColour.brighter (0.1f);
    g.setColour (fill);
    // One pixel is left unpainted on each side, which separates neighbouring tabs.
    g.fillRect (active.getX() + 1, active.getY() + 1, juce::jmax (0, active.getWidth() - 2),
                juce::jmax (0, active.getHeight() - 2));

    const auto area = button.getTextArea().toFloat();
    const bool vertical = button.getTabbedButtonBar().isVertical();
    const float length = vertical ? area.getHeight() : area.getWidth();
    const float depth = vertical ? area.getWidth() : area.getHeight();

    juce::TextLayout layout;
    layoutTabText (layout, button, length, depth, tabTextColour (button, isMouseOver, isMouseDown));

    // Restores the context on return, so the rotation does not affect later drawing.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (tabTextTransform (button, area));
    layout.draw (g, { 0.0f, 0.0f, length, depth });
}

void ZVTLookAndFeel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                        bool isMouseDown)
{
    const auto area = button.getTextArea().toFloat();
    const bool vertical = button.getTabbedButtonBar().isVertical();
    const float length = vertical ? area.getHeight() : area.getWidth();
    const float depth = vertical ? area.getWidth() : area.getHeight();

    // drawTabButton does not pass through here, so a change to this sizing does not alter the tabs
    // it paints. The height is 60 percent of a depth of at most 30, giving 18 at most before the
    // font scale.
    auto font = scaledFont (juce::jmin (depth, 30.0f) * 0.6f);
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (tabTextTransform (button, area));
    g.setColour (tabTextColour (button, isMouseOver, isMouseDown));
    g.setFont (font);
    // Kept to one line, squeezed horizontally to no less than half width.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) length, (int) depth, juce::Justification::centred,
                      1, 0.5f);
}

void ZVTLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // The 1-pixel line goes on the edge facing the content: the bottom edge for tabs at the top,
    // the right edge for tabs at the left.
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop: g.fillRect (0, h - 1, w, 1); break;
        case juce::TabbedButtonBar::TabsAtBottom: g.fillRect (0, 0, w, 1); break;
        case juce::TabbedButtonBar::TabsAtLeft: g.fillRect (w - 1, 0, 1, h); break;
        case juce::TabbedButtonBar::TabsAtRight: g.fillRect (0, 0, 1, h); break;
        default: break;
    }
}
