#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <array>
#include <memory>

/** "Key/Temperament": in one column, the key centre (as twelve piano-like key buttons), sharps
    or flats, equal or alternate temperament (and which alternate one), what a tap on the
    pages' temperament buttons does, the note-naming system and the concert-A reference.
    Everything goes straight into the settings (and the engines through the controller);
    the page reloads from the settings whenever its container refreshes.
*/
class KeyTemperamentView : public ConfigBaseView,
                           public juce::Value::Listener
{
public:
    /** A page over the context's configuration and controller. */
    explicit KeyTemperamentView (const ViewContext& context);
    ~KeyTemperamentView() override;

    void loadFromSettings();
    void refreshControls();

    /** Key button i (a written pitch class) chooses the key centre. */
    void selectKey (int index);
    void setUseSharps (bool sharps);
    void setMinor (bool minor);
    void setUseCustomTemperament (bool custom);
    void setTapSwitchesTemperament (bool switches);

    /** The naming system after choosing sharps or flats within its family. */
    static int notationForSpelling (int notation, bool sharps);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateState() override;
    void updateLayout() override;
    int getContentHeight() override  { return contentHeight; }
    void buttonClicked (juce::Button*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void valueChanged (juce::Value&) override;

    std::array<std::unique_ptr<QuorTextButton>, 12> keyButtons;
    std::unique_ptr<juce::TextButton> equalButton, alternateButton, flatButton, sharpButton, majorButton, minorButton,
                                      tapShowsPopupButton, tapChangesTemperamentButton;
    std::unique_ptr<QuorTextButton> editTemperamentButton, concertAButton;
    std::unique_ptr<juce::Label> refFreqLabel, hzLabel;
    std::unique_ptr<QuorChoiceButton> notationChooser;
    juce::Value refFreqValue;

    int getKeyIndex() const noexcept  { return keyIndex; }
    juce::Rectangle<int> getKeyPanelBounds() const noexcept          { return keyPanel; }
    juce::Rectangle<int> getTemperamentPanelBounds() const noexcept  { return temperamentPanel; }
    juce::Rectangle<int> getReferencePanelBounds() const noexcept    { return referencePanel; }

private:
    ZVConfig& config() const noexcept  { return context.config(); }
    void storeMirrors();
    void storeToSettings (bool normalise);
    std::unique_ptr<juce::Label> makeLabel (const juce::String& text, float height, float alpha,
                                            juce::Justification justification = juce::Justification::centredLeft);

    const ViewContext context;
    ZVTBigTextLookAndFeel tapButtonLookAndFeel { 13.0f };
    std::unique_ptr<juce::Label> temperamentHeader, alternateLabel, tapHeader, longPressHint, keyHeader,
                                 concertACaption, notationCaption;

    int keyIndex = -1;
    bool isMinor = false, useSharps = true, useCustomTemperament = false, tapSwitchesTemperament = false;
    bool ignoreRefFreqChange = true;
    juce::Rectangle<int> keyPanel, temperamentPanel, referencePanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyTemperamentView)
};
