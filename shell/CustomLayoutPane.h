#pragma once

#include "shell/CustomLayoutView.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/QuorDrawableButton.h"

#include <memory>

/** One pane of a custom layout: a row with the split, display and close controls over the
    page it hosts. An empty pane also shows the display chooser in its middle.

    Display kinds: 0 none, 1 target tuner, 2 string tuner, 3 pitch wheel, 4 pitch grid,
    5 keyboard, 6-10 the analysis plots (waveform and pitch, spectral, harmonic, note staff,
    interval trainer), 11 metronome.
*/
class CustomLayoutView::Pane final : public juce::Component,
                                     public juce::Button::Listener,
                                     public QuorChoiceButton::Listener
{
public:
    Pane();
    ~Pane() override;

    /** Stores the kind; for 1 to 11 the pane gets a new page of that kind. */
    void setDisplay (int pageType);
    /** Removes and deletes the centred chooser and the hosted page. */
    void clearContent();
    void setTopLeft (bool isTopLeft);
    bool isTopLeft() const noexcept { return topLeft; }

    int getPageType() const noexcept { return pageType; }
    juce::Component* getContent() const noexcept { return content.get(); }

    bool canSplitHorizontally() const { return getWidth() > splitLimit; }
    bool canSplitVertically() const { return getHeight() > splitLimit; }

    QuorDrawableButton& getCloseButton() noexcept { return closeButton; }
    QuorDrawableButton& getSplitHorizontalButton() noexcept { return splitHorizontalButton; }
    QuorDrawableButton& getSplitVerticalButton() noexcept { return splitVerticalButton; }
    QuorChoiceButton& getDisplayChooser() noexcept { return displayChooser; }
    QuorChoiceButton* getCentredChooser() const noexcept { return centredChooser.get(); }

    /** A new page of a display kind (1 to 11), or null for any other value. */
    static std::unique_ptr<juce::Component> createPage (int pageType);
    /** The untranslated chooser texts of kinds 1 to 11. */
    static const char* const displayNames[11];

    void resized() override;
    void visibilityChanged() override;
    void buttonClicked (juce::Button*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;

    static constexpr int splitLimit = 640;
    static constexpr int topLeftGap = 130;

private:
    static void addDisplayItems (QuorChoiceButton& chooser);
    CustomLayoutView* findView() const;

    QuorDrawableButton closeButton, splitHorizontalButton, splitVerticalButton;
    QuorChoiceButton displayChooser;
    std::unique_ptr<QuorChoiceButton> centredChooser;
    std::unique_ptr<juce::Component> content;
    int pageType = 0;
    bool topLeft = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pane)
};
