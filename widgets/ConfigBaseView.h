#pragma once

#include "ConfigurationRowView.h"
#include "QuorChoiceButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>

class ConfigNavigationController;

/** An options page: a vertical list of ConfigurationRowView rows addressed by integer row id.

    A page builds its rows once (or again after clearRows, followed by updateLayout) with the
    add...Row builders, which also make the page the listener of each new control; every
    listener operation here has an empty body, so a page overrides only what it needs
    (buttonClicked, sliderValueChanged, labelTextChanged, rowClicked, the choice-button
    operations). Pages are shown in a ConfigNavigationController, which sizes them to
    getContentHeight(), shows their title and lets them push sub-pages with pushView.
*/
class ConfigBaseView : public juce::Component,
                       public juce::Button::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Slider::Listener,
                       public ConfigurationRowView::Listener,
                       public juce::Label::Listener,
                       public QuorChoiceButton::Listener
{
public:
    /** A page whose choice rows open their choosers in the context. */
    explicit ConfigBaseView (ViewContext context);
    ~ConfigBaseView() override;

    /** Pushes subView onto the nearest enclosing navigation controller, which takes
        ownership of it; without one (subView is then not taken) nothing happens. */
    virtual void pushView (ConfigBaseView* subView);
    /** Refreshes the controls from the settings; the controller calls it with its header. */
    virtual void updateState() {}
    /** Lays the rows out in a column and works out the content height. */
    virtual void updateLayout();
    /** True makes the controller size the page to its viewport, without scrolling. */
    virtual bool fillsViewport() { return false; }
    virtual void setRowHeight (int height) { defaultRowHeight = height; }
    virtual int getRowHeight() { return defaultRowHeight; }
    virtual int getContentHeight() { return contentHeight; }
    /** The title the controller shows while the page is on top. */
    virtual juce::String getTitle() { return title; }
    /** The text on the back button of the page pushed above this one. */
    virtual juce::String getShortTitle() { return shortTitle; }
    /** An optional component for the right end of the controller's header. */
    virtual juce::Component* getHeaderComponent() { return nullptr; }

    // Row builders. spacerBefore is empty space above the row; a rowHeight of 0 takes the
    // page's default row height. Each returns the control it made, owned by the row.

    /** A read-only linear bar with its value at the right; the text lies over the bar and lets
        drags through to it. */
    juce::Slider* addSliderRow (int rowId, const juce::String& text, int spacerBefore = 0);
    /** A choice button beside the text; withToggle shows the text on the row's toggle (the
        page adds itself to that toggle as its listener). */
    QuorChoiceButton* addChoiceRow (int rowId, const juce::String& text, int spacerBefore = 0, bool withToggle = false);
    /** A clickable row with a right-aligned value label and the disclosure arrow. The label
        lets presses through to the row; a page that makes it editable also lets it take clicks. */
    juce::Label* addLabelRow (int rowId, const juce::String& text, int spacerBefore = 0, int rowHeight = 0,
                              float textFraction = 0.4f);
    /** A toggle that carries the text and takes the whole row. */
    juce::ToggleButton* addToggleRow (int rowId, const juce::String& text, int spacerBefore = 0);
    /** A clickable text row that shows a check mark while ticked (a choice among rows). */
    void addClickableRow (int rowId, const juce::String& text, int spacerBefore = 0, int rowHeight = 0);
    /** A small heading; it has no id. */
    ConfigurationRowView* addSectionHeader (const juce::String& text, int rowHeight = 0);
    /** A small explanatory text; it has no id. */
    ConfigurationRowView* addDescriptionRow (const juce::String& text, int rowHeight = 0);

    /** The first row built with the id, or null. */
    ConfigurationRowView* getRow (int rowId);
    /** Deletes every row (and its control); pointers to them become invalid. */
    void clearRows();
    /** Returns to the page below, when this page has pushed through a controller. */
    void goBack();

    int getNumRows() const noexcept { return rows.size(); }
    ConfigurationRowView* getRowAt (int index) const noexcept { return rows[index]; }

    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;

    void buttonClicked (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void sliderValueChanged (juce::Slider*) override {}
    void labelTextChanged (juce::Label*) override {}

    /** The controller's scroll position while a sub-page covers this page. */
    int savedScrollY = 0;
    juce::FlexBox layoutBox;
    /** When set, every row built afterwards gets a copy (toggle rows excepted). */
    std::optional<juce::Font> rowFont;
    juce::String title;
    juce::String shortTitle;

protected:
    juce::OwnedArray<ConfigurationRowView> rows;
    std::map<int, int> rowIdToIndex;
    int contentHeight = 0;
    int defaultRowHeight = 36;
    ConfigNavigationController* navController = nullptr;

private:
    ConfigurationRowView* addRow (std::unique_ptr<ConfigurationRowView> row, bool copyFont = true);

    const ViewContext rowContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfigBaseView)
};
