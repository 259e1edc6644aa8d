#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's look: a dark scheme, the table of component colours, a base font scaled for
    the interface language, the embedded typefaces, and the drawing of the framework's widgets.

    The main window owns one and installs it as the default look-and-feel; every component
    without a look-and-feel of its own is drawn through it. Constructed, used and destroyed on
    the message thread; scheme, colours, font scale and base font are fixed at construction.
*/
class ZVTLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Colour ids of the drawable buttons, read from the look-and-feel itself: the overlay
        of a highlighted button, of a pressed one, and the outline of the side-text styles. */
    enum ColourIds
    {
        drawableButtonOverColourId = 0x1004015,
        drawableButtonDownColourId = 0x1004016,
        drawableButtonOutlineColourId = 0x1004017,
        /** Not read by any widget; kept with the other state colours. */
        stateNeutralColourId = 0x1011111,
        /** The background of a button in its "on" state. */
        stateOnColourId = 0x1011112,
        /** The background of a button in its held (drone play) state. */
        stateHeldColourId = 0x1011113,
    };

    /** The translucent grey some displays paint their backgrounds with. */
    static constexpr juce::uint32 translucentGreyArgb = 0x80333333;

    ZVTLookAndFeel();
    ~ZVTLookAndFeel() override;

    /** A tab's extra component whose properties hold this key with the value "above" or
        "below" is placed above or below the tab's text (an icon over the tab name) instead of
        before or after it; one above the text sits 3 pixels lower. */
    static constexpr const char* tabExtraPlacementProperty = "tabExtraPlacement";

    /** Stores a text copied into look-and-feels made later, and whether every default font
        uses the CJK typeface whatever the language. */
    void setTypefaceOptions (const juce::String& text, bool forceCjk);

    float getFontScale() const noexcept { return fontScale; }
    const juce::Font& getBaseFont() const noexcept { return baseFont; }
    const juce::String& getTypefaceText() const noexcept { return typefaceText; }

    /** The base font at the given height times the font scale, clamped to 0.1..10000. */
    juce::Font scaledFont (float height) const;

    /** Text drawing of a text button with a chosen justification (drawButtonText centres). */
    void drawButtonTextWithJustification (juce::Graphics&, juce::TextButton&, bool highlighted, bool down,
                                          juce::Justification);

    //==============================================================================
    /** Default sans-serif fonts get the embedded typeface for the interface language (CJK
        for Chinese, Japanese and Korean, else DejaVu Sans); named typefaces are the system's. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool highlighted, bool down) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool highlighted, bool down) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour background,
                                   bool isOpen, bool isMouseOver) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    /** Menu bar names keep the framework's size while they fit the bar. In a narrower bar
        the space around the names shrinks first (down to a third), then the type, so that
        every menu stays on the bar and can be opened. */
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    int getMenuBarItemWidth (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>& textArea,
                                                           juce::Component& extraComp) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;

protected:
    /** Lays out a tab's text as one centred run in the base font, for (0, 0, length, depth). */
    void layoutTabText (juce::TextLayout&, juce::TabBarButton&, float length, float depth, juce::Colour);

    /** The colour of a tab's text: the bar's or look-and-feel's text colour when one is
        specified, else the tab colour's contrast colour dimmed by state. */
    juce::Colour tabTextColour (juce::TabBarButton&, bool isMouseOver, bool isMouseDown);

    /** The transform that turns (0, 0, length, depth) into the tab's text area. */
    static juce::AffineTransform tabTextTransform (juce::TabBarButton&, juce::Rectangle<float> textArea);

private:
    juce::Font baseFont;
    float fontScale = 1.0f;
    float cornerRadius = 6.0f;
    juce::Colour frontTabColour { 0xff003366 };
    juce::String typefaceText;
    bool forceCjkTypeface = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZVTLookAndFeel)
};
