#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** One line of an options page: a text with an optional control (slider, choice button,
    value label, toggle), an optional small value text, an optional detail line below and an
    accessory picture at the right (disclosure arrow, check mark or link arrow).

    Pages build rows through ConfigBaseView's builders and reach the members below directly
    through ConfigBaseView::getRow. After changing layout fields directly, call updateLayout()
    and then resized().

    Clickable rows show the pressed colour while a button is down and tell their listeners on
    release, unless the release ends a drag that scrolled the enclosing viewport.
*/
class ConfigurationRowView : public juce::Component
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x1009015,
        selectedBackgroundColourId = 0x1009016
    };

    enum RowType
    {
        normalRow = 0,
        descriptionRow = 1,
        sectionHeaderRow = 2
    };

    enum AccessoryType
    {
        noAccessory = 0,
        disclosureAccessory = 1,
        checkMarkAccessory = 2,
        linkAccessory = 3
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void rowClicked (ConfigurationRowView* /*row*/) {}
    };

    /** A row with an id; the row takes ownership of control (which may be null). With
        withToggle the text is shown on the row's toggle; with textOverControl the text label
        lies over the control (used for slider rows). */
    ConfigurationRowView (const juce::String& text, int rowId, juce::Component* control, int spacerBefore,
                          int rowHeight, bool withToggle, bool textOverControl);

    /** A section header or description row (rowType 2 or 1): no id, no control, not clickable. */
    ConfigurationRowView (const juce::String& text, int rowType, int rowHeight);

    ~ConfigurationRowView() override;

    /** Sets the text on both the label and the toggle. */
    void setText (const juce::String& text);
    /** Sets the text height of a normal row (clamped to 0.1 ... 10000) and the label's font. */
    void setTextHeight (float height);
    /** 0 none, 1 disclosure, 2 check mark (shown only while ticked), 3 link. */
    void setAccessoryType (int type);
    void setTicked (bool shouldBeTicked);
    void setClickable (bool shouldBeClickable);
    /** Shows the small value text right of the control; an empty text hides it. */
    void setValueText (const juce::String& text);
    void setValueLabelVisible (bool shouldBeVisible);
    /** Shows a second, smaller line below the row text; an empty text removes it. */
    void setDetailText (const juce::String& text);
    void setTextFraction (float fraction);
    void removeMinTextWidth();

    void updateStyle();
    void updateLayout();

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::FlexBox rowBox;
    juce::FlexBox outerBox;
    juce::FlexBox detailBox;
    std::unique_ptr<juce::Component> control;
    std::optional<juce::Font> font;
    bool textOverControl = false;
    juce::ImageComponent accessoryImage;
    juce::Label label;
    juce::ToggleButton toggle;
    juce::Label detailLabel;
    juce::Label valueLabel;
    bool showValueLabel = false;
    float textFraction = 0.4f;
    int minTextWidth = 80;
    float textHeight = 16.0f;
    int rowId = -1;
    bool clickable = true;
    int accessoryType = disclosureAccessory;
    int rowType = normalRow;
    bool pressed = false;
    bool ticked = false;
    int spacerBefore = 0;
    int rowHeight = 0;
    bool withToggle = false;
    juce::ListenerList<Listener> listeners;

private:
    juce::Font fontWithHeight (float height) const;
    void prepareLabels();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfigurationRowView)
};
