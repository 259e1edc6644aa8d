// A call-out box pointing at the button that opened it.

#include "Gallery.h"

#include "widgets/QuorCallOutBox.h"
#include "widgets/QuorChoiceLookAndFeel.h"
#include "widgets/QuorTextButton.h"

namespace
{
// Shows a call-out box over a small scene, pointing at the button below it. The scene owns the
// button, the panel shown in the box and the box itself, which is built last and deleted first
// because it refers to the panel. The second shot derives from the scene to give the box another
// look-and-feel.
struct CallOutScene : juce::Component
{
    explicit CallOutScene (juce::LookAndFeel* boxLookAndFeel)
    {
        setSize (360, 240);
        opener.setBounds (130, 190, 100, 36);
        addAndMakeVisible (opener);
        panel.setText (juce::translate ("Count-in"), juce::dontSendNotification);
        panel.setJustificationType (juce::Justification::centred);
        panel.setSize (180, 90);
        box = std::make_unique<QuorCallOutBox> (panel, opener.getBounds(), this, nullptr);
        if (boxLookAndFeel != nullptr)
            box->setLookAndFeel (boxLookAndFeel);
    }
    ~CallOutScene() override
    {
        if (box != nullptr)
            box->setLookAndFeel (nullptr);
        box.reset();
    }

    QuorTextButton opener { "Options" };
    juce::Label panel;
    std::unique_ptr<QuorCallOutBox> box;
};
} // namespace

ZV_GALLERY_FAMILY (calloutbox)
{
    family.add ("pointing-down", 360, 240, [] { return std::make_unique<CallOutScene> (nullptr); });
    family.add ("choice-border", 360, 240, []
    {
        // choiceLook is destroyed before the base destructor runs, so this destructor has to
        // detach it from the box itself.
        struct Scene : CallOutScene
        {
            // The position is worked out again after the new look-and-feel is set.
            Scene() : CallOutScene (nullptr) { box->setLookAndFeel (&choiceLook); box->updatePosition (opener.getBounds(), getLocalBounds()); }
            ~Scene() override { box->setLookAndFeel (nullptr); }
            QuorChoiceLookAndFeel choiceLook;
        };
        return std::make_unique<Scene>();
    });
}
