#pragma once

#include "pages/tonegen/KeyStringGridListener.h"
#include "pages/tonegen/StringPad.h"

#include <memory>

/** The string pads: one pad per string of a string tuning, side by side, optionally split
    into named sections with a row of section buttons above the pads (only the selected
    section's pads show). The grid does all hit testing and reports presses, moves and
    releases of each touch source to its listeners; it knows nothing of notes or sound.

    Its owner fills it (setNumPads, setSectionCount, the section sizes and names,
    rebuildPads (true), then each pad's label and picture); the grid lays its pads out again
    whenever its size changes. Pad and section counts come from tuning files and are capped
    at maxPads and maxSections.
*/
class KeyStringGrid : public juce::Component,
                      public juce::Button::Listener
{
public:
    KeyStringGrid();
    ~KeyStringGrid() override;

    static constexpr int maxPads = 64;
    static constexpr int maxSections = 64;

    /** The second half of the constructor: one section, no pads, a fresh section bar. */
    void initialise();

    void addListener (KeyStringGridListener* listener);
    void removeListener (KeyStringGridListener* listener);

    void setNumPads (int n);
    int getNumPads() const noexcept  { return numPads; }

    /** Creates pads up to the wanted number (removing them all first when asked), deletes
        extra ones, lays them out and repaints. */
    void rebuildPads (bool removeAll);
    void layoutPads();

    void setSectionCount (int n);
    int getSectionCount() const noexcept  { return numSections; }
    void setSectionSize (int size, int section);
    void setSectionName (const juce::String& name, int section);
    int getSelectedSection() const noexcept  { return selectedSection; }

    void setPadLabel (const juce::String& text, int pad);
    void setPadImage (int code, int pad);
    void setPadState (int state, int pad);
    void setPadHighlighted (bool highlighted, int pad);
    void setLastPad (int pad);
    int getLastPad() const noexcept  { return lastPad; }

    /** The visible pad containing the point (grid coordinates), or -1. */
    int getPadIndexAt (juce::Point<int> point) const;

    /** The picture resource of a string picture code. */
    static const char* pictureNameForCode (int code);

    StringPad* getPad (int index) const noexcept          { return pads[index]; }
    juce::TextButton* getSectionButton (int i) const       { return sectionButtons[i]; }
    juce::Component& getSectionBar() noexcept              { return *sectionBar; }

    /** The gesture steps of one touch source; the mouse handlers call them with the event's
        source index. */
    void handleTouchDown (int source, juce::Point<int> position, const juce::MouseEvent* event);
    void handleTouchDrag (int source, juce::Point<int> position, const juce::MouseEvent* event);
    void handleTouchUp (int source, const juce::MouseEvent* event);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    template <typename Callback>
    void notify (Callback&& callback)
    {
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, std::forward<Callback> (callback));
    }

    void touchPad (int pad);

    juce::OwnedArray<StringPad> pads;
    int numPads = 0;
    int lastPad = -1;
    juce::HashMap<int, int> touchPads { 101 };
    juce::ListenerList<KeyStringGridListener> listeners;
    int numSections = 1;
    juce::Array<int> sectionSizes;
    juce::StringArray sectionNames;
    juce::OwnedArray<juce::TextButton> sectionButtons;
    int selectedSection = 0;
    std::unique_ptr<juce::Component> sectionBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyStringGrid)
};
