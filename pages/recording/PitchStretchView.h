#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/ConfigNavigationController.h"

#include <memory>

/** The options page of playback tempo and pitch: the speed in percent, and the transposition
    in half-steps and cents. The values live in the shared record; the page writes them through
    the controller and reads them back whenever the record announces a change (a newly loaded
    file starts at 0 again). */
class PitchStretchView : public ConfigBaseView,
                         private juce::ChangeListener
{
public:
    enum RowIds { speedRow = 0, halfStepsRow = 1, fineTuneRow = 2 };

    explicit PitchStretchView (const ViewContext& context);
    ~PitchStretchView() override;

    void updateState() override;
    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override {}

    /** The slider of a row (speedRow, halfStepsRow, fineTuneRow). */
    juce::Slider& getSlider (int rowId) const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::Slider& addValueSlider (int rowId, const juce::String& text, int spacerBefore, double lowest, double highest);

    const ViewContext context;
    juce::Slider* speed = nullptr;
    juce::Slider* halfSteps = nullptr;
    juce::Slider* fineTune = nullptr;
};

/** The navigation page "Pitch Stretch Options" holding a PitchStretchView. */
class PitchStretchViewNav : public ConfigNavigationController
{
public:
    /** A container whose page works on the context. */
    explicit PitchStretchViewNav (const ViewContext& context);

    PitchStretchView* getPitchStretchView() const;
    void paint (juce::Graphics&) override;
};

/** Creates the navigation page into out. */
void makeUniquePitchStretchViewNav (const ViewContext& context, std::unique_ptr<PitchStretchViewNav>& out);
