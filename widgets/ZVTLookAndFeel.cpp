/*
 * Gives controls their colours, fonts and drawing. The constructor fixes the font scale from the
 * interface language, installs the colour table and builds the base font, and the drawing methods
 * derive their type from that font or from the label's own. The base font carries the generic
 * sans-serif name, which the typeface lookup later turns into a CJK or Latin face. Heights must be
 * multiplied by the font scale once only, so code that has already scaled a height sets it on the
 * base font directly.
 */
#include "ZVTLookAndFeel.h"

#include "EmbeddedFonts.h"
#include "QuorDrawableButton.h"
#include "QuorTextButton.h"
#include "Rounding.h"
#include "UiLanguage.h"
#include "app/ViewContext.h"

namespace
{
// Keeps heights between 0.1 and 10000, so a control with no height still yields a usable font.
float clampHeight (float h) { return juce::jlimit (0.1f, 10000.0f, h); }

bool isDisabled (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    return ! c.isEnabled() || (parent != nullptr && ! parent->isEnabled());
}

// The look is shared by every view whatever its context, so it follows the program's language.
juce::String uiLanguage() { return getUiLanguageCode (ViewContext::program().config()); }

// A text too long for its label even when squeezed to the label's minimum scale gets a smaller
// type, down to a legible floor, before anything is cut off: translations run much longer than
// the English texts the layouts were made for. Over several lines each word must fit a line.
juce::Font fittedLabelFont (const juce::Font& font, const juce::String& text, int width, int lines, float minScale)
{
    constexpr float floorHeight = 9.0f;

    // Text with its own line breaks is left alone, since the measuring below treats it as one line
    // or as loose words.
    if (font.getHeight() <= floorHeight || text.containsAnyOf ("\r\n"))
        return font;

    float widest = 0.0f;
    if (lines > 1)
    {
        for (const auto& word : juce::StringArray::fromTokens (text, false))
            widest = juce::jmax (widest, font.getStringWidthFloat (word));
    }
    else
    {
        widest = font.getStringWidthFloat (text.trim());
    }

    // A minimum scale of zero stands for the framework's default, the same reading drawFittedText
    // gives it, so the measurement here agrees with the later drawing.
    const float scale = minScale > 0.0f ? juce::jmin (1.0f, minScale) : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const float needed = widest * scale;

    // The second test covers empty text, whose width of zero would otherwise be a divisor below.
    if (needed <= (float) width || needed <= 0.0f)
        return font;

    // With a 20 high font, a widest text of 200, a scale of 0.7 and a width of 100, needed is 140
    // and the new height is 14. The factor 0.98 leaves a small margin for rounding. At a width of
    // 20 the result would be 2.8, so the floor of 9 applies.
    return font.withHeight (juce::jmax (floorHeight, 0.98f * font.getHeight() * (float) width / needed));
}
} // namespace

ZVTLookAndFeel::ZVTLookAndFeel()
{
    // This has to come before the base font is built, because that font's height includes the
    // scale.
    if (uiLanguage().startsWith ("zh"))
        fontScale = 1.3f;

    // Installing a scheme resets the framework's colour ids, so it must precede both the scheme
    // edits and the table, which would otherwise be overwritten.
    setColourScheme (getDarkColourScheme());
    // Only drawing that reads the scheme at paint time sees these two; the colour ids keep
    // the dark scheme's values.
    getCurrentColourScheme().setUIColour (ColourScheme::widgetBackground, juce::Colour (0xff1a1a1a));
    getCurrentColourScheme().setUIColour (ColourScheme::outline, juce::Colour (0x804c4c4c));

    // Values are ARGB with alpha first, so 0xb2262626 is a dark grey at about 70 percent opacity.
    const std::pair<int, juce::uint32> table[] = {
        { juce::Label::textColourId, 0xffe9e9e9 },
        { juce::Label::textWhenEditingColourId, 0xffe9e9e9 },
        { juce::TextButton::buttonColourId, 0xb2262626 },
        { juce::TextButton::buttonOnColourId, 0xff3d70c8 },
        { juce::TextButton::textColourOnId, 0xffffffff },
        { juce::TextButton::textColourOffId, 0xffe9e9e9 },
        { QuorTextButton::outlineColourId, 0x804c4c4c },
        { juce::ScrollBar::thumbColourId, 0x99666666 },
        { juce::ComboBox::backgroundColourId, 0xb2262626 },
        { juce::ComboBox::textColourId, 0xffe9e9e9 },
        { juce::ComboBox::outlineColourId, 0x804c4c4c },
        { juce::TextEditor::backgroundColourId, 0xff050505 },
        { juce::TextEditor::textColourId, 0xffe9e9e9 },
        { juce::TextEditor::highlightColourId, 0xff5959f9 },
        { juce::TextEditor::outlineColourId, 0x99666666 },
        { juce::TextEditor::focusedOutlineColourId, 0xcc666666 },
        { juce::Slider::backgroundColourId, 0xb21a1a1a },
        { juce::Slider::textBoxTextColourId, 0xffffffff },
        { juce::Slider::textBoxBackgroundColourId, 0xb21a1a1a },
        { juce::Slider::textBoxHighlightColourId, 0xaa555555 },
        { juce::Slider::textBoxOutlineColourId, 0x804c4c4c },
        { juce::Slider::trackColourId, 0x661a6699 },
        { juce::Slider::thumbColourId, 0xe61a6699 },
        { juce::Slider::rotarySliderFillColourId, 0xe6806699 },
        { juce::TabbedButtonBar::tabOutlineColourId, 0x804c4c4c },
        { juce::ListBox::backgroundColourId, 0xb2262626 },
        { juce::ListBox::outlineColourId, 0x804c4c4c },
        { drawableButtonOverColourId, 0x14cccccc },
        { drawableButtonDownColourId, 0x4ccccccc },
        { drawableButtonOutlineColourId, 0x804c4c4c },
        { stateNeutralColourId, 0xff000000 },
        { stateOnColourId, 0xff008000 },
        { stateHeldColourId, 0xffd2691e },
        { juce::DrawableButton::textColourId, 0xffb9b9b9 },
        { juce::DrawableButton::textColourOnId, 0xffe9e9e9 },
        { 0x1009015, 0xff0d0d0d },   // options row background
        { 0x1009016, 0xff262626 },   // pressed options row background
        { juce::ToggleButton::tickColourId, 0xff66ccff },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xe61a6699 },
        { juce::DirectoryContentsDisplayComponent::textColourId, 0xffe9e9e9 },
    };
    for (auto& [id, argb] : table)
        setColour (id, juce::Colour (argb));

    // The generic sans-serif name matters: getTypefaceForFont compares against it, and a font with
    // any other name would bypass the choice of typeface there.
    baseFont = juce::Font (juce::Font::getDefaultSansSerifFontName(), clampHeight (16.0f * fontScale),
                           juce::Font::plain);

    // Takes over the text of the current default look when that is of this class. The forced CJK
    // flag is not carried over and has to be set on each object.
    if (auto* current = dynamic_cast<ZVTLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
        typefaceText = current->typefaceText;
}

ZVTLookAndFeel::~ZVTLookAndFeel() = default;

void ZVTLookAndFeel::setTypefaceOptions (const juce::String& text, bool forceCjk)
{
    // Only stores the values; getTypefaceForFont reads the flag the next time it is asked for the
    // generic sans-serif face.
    typefaceText = text;
    forceCjkTypeface = forceCjk;
}

juce::Font ZVTLookAndFeel::scaledFont (float height) const
{
    return baseFont.withHeight (clampHeight (height * fontScale));
}

juce::Typeface::Ptr ZVTLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() != juce::Font::getDefaultSansSerifFontName())
        return LookAndFeel_V4::getTypefaceForFont (font);

    const auto language = uiLanguage();
    // The flag wins over the language, and any language other than these three gets the Latin
    // face.
    if (forceCjkTypeface || language.startsWith ("ja") || language.startsWith ("ko") || language.startsWith ("zh"))
        return createCjkTypeface();
    return createLatinTypeface();
}

//==============================================================================
juce::Font ZVTLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The limit of 16 applies before scaling: a button 24 high gets 12 and one 40 high gets 16,
    // which a scale of 1.3 turns into 20.8.
    return scaledFont (juce::jmin ((float) buttonHeight * 0.5f, 16.0f));
}

void ZVTLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    drawButtonTextWithJustification (g, button, highlighted, down, juce::Justification::centred);
}

void ZVTLookAndFeel::drawButtonTextWithJustification (juce::Graphics& g, juce::TextButton& button, bool, bool,
                                                      juce::Justification justification)
{
    // Asking the overridable method lets a derived look change the text size without repeating
    // this drawing.
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const int width = button.getWidth(), height = button.getHeight();
    const int yIndent = juce::jmin (4, roundHalfEven (height * 0.3));
    const int cornerSize = juce::jmin (width, height) / 2;
    const int textIndent = roundHalfEven (font.getHeight() * 0.3);
    // The side indent follows the type size but is capped by the corner size, with a lower cap on
    // a side joined to another button. A free button of 100 by 20 with a 10 high font has a text
    // indent of 3 and a cap of 7, so it keeps 3 on each side and 94 for the text.
    const int leftIndent = juce::jmin (textIndent, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (textIndent, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = width - leftIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, height - yIndent * 2,
                          justification, 2, 0.7f);
}

void ZVTLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const float height = (float) button.getHeight();
    // A button 20 high at scale 1 gets type of 15, a tick box of 16.5 and text starting at x = 26.
    const float fontSize = juce::jmin (height * 0.75f, 15.0f) * fontScale;
    const float tickWidth = fontSize * 1.1f;
    const bool disabled = isDisabled (button);

    drawTickBox (g, button, 4.0f, (height - tickWidth) * 0.5f, tickWidth, tickWidth, button.getToggleState(),
                 ! disabled, highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // fontSize already includes the font scale, so scaledFont would apply it a second time.
    g.setFont (baseFont.withHeight (clampHeight (fontSize)));
    // The opacity must be set after the colour, because setting a colour replaces the opacity.
    if (disabled)
        g.setOpacity (0.5f);

    const int textX = (int) tickWidth + 10;
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void ZVTLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                  bool ticked, bool isEnabled, bool, bool)
{
    // The box is a square of side w, centred vertically when h differs.
    const juce::Rectangle<float> box (x, y + (h - w) * 0.5f, w, w);
    g.setColour (component.findColour (juce::TextEditor::focusedOutlineColourId));
    g.drawRect (box, 1.0f);

    if (ticked)
    {
        juce::Path tick;
        tick.startNewSubPath (1.5f, 3.0f);
        tick.lineTo (3.0f, 6.0f);
        tick.lineTo (6.0f, 0.0f);
        // The tick is laid out in small units and scaled by a ninth of the box. At a size of 16.5
        // the factor is about 1.83, which puts its right tip 13 pixels from x, inside the box.
        tick.applyTransform (juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x + 2.0f, y + 1.0f));
        g.setColour (isEnabled ? component.findColour (juce::ToggleButton::tickColourId) : juce::Colour (0xff808080));
        g.strokePath (tick, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void ZVTLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const bool on = button.getToggleState();
    g.setColour (button.findColour (on ? juce::DrawableButton::backgroundOnColourId
                                       : juce::DrawableButton::backgroundColourId));
    g.fillRoundedRectangle (bounds, 6.0f);

    // Pressed takes precedence over hovered, so only one wash is laid over the background. Both
    // are translucent in the default table and come from this look, whereas the background can be
    // set on the button itself.
    if (down)
    {
        g.setColour (findColour (drawableButtonDownColourId));
        g.fillRoundedRectangle (bounds, 6.0f);
    }
    else if (highlighted)
    {
        g.setColour (findColour (drawableButtonOverColourId));
        g.fillRoundedRectangle (bounds, 6.0f);
    }

    // The style is held as a plain number, so that the framework's value and the derived button's
    // own value can go through the same tests.
    int style = (int) button.getStyle();
    float ratio = 0.75f;
    if (auto* quor = dynamic_cast<QuorDrawableButton*> (&button))
    {
        style = (int) quor->getButtonStyle();
        ratio = quor->getForegroundImageRatio();
    }
    const bool sideText = style == QuorDrawableButton::ImageLeftOfTextLabel
                          || style == QuorDrawableButton::ImageRightOfTextLabel;
    if (sideText)
    {
        g.setColour (findColour (drawableButtonOutlineColourId));
        g.drawRoundedRectangle (bounds, 6.0f, 1.0f);
    }

    const int width = button.getWidth(), height = button.getHeight();
    // Text above or below takes a fifth of the height, at most 14: 12 for a button 60 high. Text
    // at the side takes the share of the width the image leaves: at ratio 0.75 and width 200 that
    // is 50. Other styles keep a height of 0 and return before any text is drawn.
    int textHeight = 0, sideWidth = 0;
    if (style == QuorDrawableButton::ImageAboveTextLabel || style == QuorDrawableButton::ImageBelowTextLabel)
        textHeight = juce::jmin (14, roundHalfEven (height * 0.2));
    else if (sideText)
    {
        textHeight = juce::jmin (14, roundHalfEven (height * 0.8));
        sideWidth = juce::jmax (20, roundHalfEven ((1.0 - ratio) * width));
    }
    if (textHeight < 1)
        return;

    g.setFont (scaledFont ((float) textHeight));
    g.setColour (button.findColour (on ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.4f));

    const auto text = button.getButtonText();
    switch (style)
    {
        case QuorDrawableButton::ImageAboveTextLabel:
            g.drawFittedText (text, 2, height - textHeight - 1, width - 4, textHeight, juce::Justification::centred, 1);
            break;
        case QuorDrawableButton::ImageBelowTextLabel:
            g.drawFittedText (text, 2, 1, width - 4, textHeight, juce::Justification::centred, 1);
            break;
        case QuorDrawableButton::ImageRightOfTextLabel:
            g.drawFittedText (text, 2, 1, sideWidth, height - 2, juce::Justification::centred, 2, 0.6f);
            break;
        // Only the style with the image on the left gets here, so the text goes to the right end:
        // for width 200 and a side width of 50 it spans 146 to 196.
        default:
            g.drawFittedText (text, width - sideWidth - 4, 1, sideWidth, height - 2, juce::Justification::centred, 2,
                              0.6f);
            break;
    }
}

//==============================================================================
juce::Font ZVTLookAndFeel::getLabelFont (juce::Label& label)
{
    // The scale is applied to a copy, so the label's own font stays unscaled and repeated painting
    // does not enlarge it.
    auto font = label.getFont();
    if (fontScale != 1.0f)
        font = font.withHeight (clampHeight (font.getHeight() * fontScale));
    return font;
}

void ZVTLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The half-pixel inset keeps a one-pixel outline inside the label, and the lower limit of zero
    // prevents negative sizes in tiny labels.
    const auto inner = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, (float) label.getWidth() - 1.0f),
                                               juce::jmax (0.0f, (float) label.getHeight() - 1.0f));
    const auto background = label.findColour (juce::Label::backgroundColourId);
    if (background.getAlpha() != 0)
    {
        g.setColour (background);
        if (cornerRadius > 0.0f)
            g.fillRoundedRectangle (inner, cornerRadius);
        else
            g.fillAll();
    }

    // A default colour is fully transparent, so a disabled label that is being edited reaches the
    // last test with no outline to draw.
    juce::Colour outline;
    const bool disabled = isDisabled (label);
    if (! label.isBeingEdited())
    {
        const float alpha = disabled ? 0.5f : 1.0f;
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        const auto labelFont = getLabelFont (label);
        // Counts the whole lines that fit at the unshrunk size: an area 40 high with a 16 high
        // font holds 2. An area lower than one line still counts as 1, so its text is drawn.
        const int lines = juce::jmax (1, (int) ((float) area.getHeight() / labelFont.getHeight()));
        const auto font = fittedLabelFont (labelFont, label.getText(), area.getWidth(), lines,
                                           label.getMinimumHorizontalScale());
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        g.drawFittedText (label.getText(), area, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
        outline = label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha);
    }
    else if (! disabled)
    {
        outline = label.findColour (juce::Label::outlineColourId);
    }

    if (outline.getAlpha() != 0)
    {
        g.setColour (outline);
        if (cornerRadius > 0.0f)
            g.drawRoundedRectangle (inner, cornerRadius, 1.0f);
        else
            g.drawRect (label.getLocalBounds());
    }
}
