#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/ConfigNavigationController.h"

#include <memory>

/** The options page of playback tempo and pitch. With no recording open for playback it says
    so; the playback transport fills it in when one is open. */
class PitchStretchView : public ConfigBaseView
{
public:
    /** A page over the context's playback transport. */
    explicit PitchStretchView (const ViewContext& context);

    void updateState() override;
    bool fillsViewport() override { return true; }
    void paint (juce::Graphics&) override;

    /** The note the page shows. */
    const juce::String& getMessage() const noexcept { return message; }

private:
    const ViewContext context;
    juce::String message;
};

/** The navigation page "Pitch Stretch Options" holding a PitchStretchView. */
class PitchStretchViewNav : public ConfigNavigationController
{
public:
    /** A container whose page works on the context. */
    explicit PitchStretchViewNav (const ViewContext& context);

    PitchStretchView* getPitchStretchView() const;
};

/** Creates the navigation page into out. */
void makeUniquePitchStretchViewNav (const ViewContext& context, std::unique_ptr<PitchStretchViewNav>& out);
