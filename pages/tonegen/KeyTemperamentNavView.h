#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigNavigationController.h"

#include <memory>

/** The "Key/Temperament" pop-up: a navigation container whose first page is a
    KeyTemperamentView; the page reloads its settings whenever the container is shown or
    hidden.
*/
class KeyTemperamentNavView : public ConfigNavigationController
{
public:
    /** A container whose page works on the context. */
    explicit KeyTemperamentNavView (const ViewContext& context);
    ~KeyTemperamentNavView() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void updateLayout() override;
    void updateHeader() override;
    void buttonClicked (juce::Button*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyTemperamentNavView)
};

/** A new container with its key and temperament page. */
std::unique_ptr<KeyTemperamentNavView> makeKeyTemperamentNavView (const ViewContext& context);
